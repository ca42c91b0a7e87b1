// fuzz-libs: lexi_jtext
// Detection and every conversion on arbitrary bytes: no read or write out of
// bounds, and the structural promises of the converters hold.

#include "jtext/encoding.h"
#include "jtext/unicode_bridge.h"

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>
#include <string_view>

using namespace lexi::jtext;

namespace {

// Valid UTF-8 with every character of the user-defined area (U+E000-U+E757,
// three bytes EE 80 80 - EE 9D 97) replaced by the geta mark.
std::string withUserDefinedAsGeta(std::string_view utf8) {
    std::string out;
    for (std::size_t i = 0; i < utf8.size();) {
        const std::uint8_t b = ubyte(utf8[i]);
        const std::size_t n = b < 0x80 ? 1 : b < 0xE0 ? 2 : b < 0xF0 ? 3 : 4;
        if (n == 3) {
            const char32_t cp = (char32_t(b & 0x0F) << 12) |
                                (char32_t(ubyte(utf8[i + 1]) & 0x3F) << 6) |
                                char32_t(ubyte(utf8[i + 2]) & 0x3F);
            if (cp >= 0xE000 && cp <= 0xE757) {
                out += "\u3013";
                i += n;
                continue;
            }
        }
        out.append(utf8.substr(i, n));
        i += n;
    }
    return out;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string_view text(reinterpret_cast<const char*>(data), size);

    const EncodingCode code = DetectEncoding(text);
    if (code < encAscii || code > encEucOrSjis)
        std::abort();

    for (int from = 0; from <= 6; ++from) {
        for (const int to : {encJisNew, encEuc, encSjis}) {
            const std::string out = ConvertEncoding(text, from, to);
            if ((from < encJisNew || from == to || from == encEucOrSjis) && out != text)
                std::abort();
            // These never grow the text.
            if ((from == encEuc && to == encSjis) && out.size() > size)
                std::abort();
        }
    }

    const SjisBytes words = JisWordsToSjis(text);
    if (words.size() != size / 2 * 2)
        std::abort();

    // The Unicode bridge: decoding always gives valid UTF-8, and whatever
    // comes back from encoding decodes again.
    const std::string utf8 = SjisToUtf8(text);
    const bool ascii =
        std::all_of(utf8.begin(), utf8.end(), [](char c) { return ubyte(c) < 0x80; });
    if (!ascii && !LooksLikeUtf8(utf8))
        std::abort();
    // Every character code page 932 defines comes back as itself, but the
    // user-defined ones (U+E000-U+E757), which become the geta mark.
    if (utf8.find("\uFFFD") == std::string::npos &&
        SjisToUtf8(Utf8ToSjis(utf8)) != withUserDefinedAsGeta(utf8))
        std::abort();
    // Whatever the bridge writes, the text routines walk in step: every
    // lead byte is one IsSjisLeadByte accepts.
    for (const SjisBytes& sjis :
         {Utf8ToSjis(text), Utf8ToSjis(utf8), EucJpToSjisViaUnicode(text)}) {
        for (std::size_t i = 0; i < sjis.size(); i += charLength(sjis, i)) {
            if (ubyte(sjis[i]) >= 0xF0)
                std::abort();
        }
    }
    return 0;
}
