// fuzz-libs: lexi_jtext
// Detection and every conversion on arbitrary bytes: no read or write out of
// bounds, and the structural promises of the converters hold.

#include "jtext/encoding.h"
#include "jtext/unicode_bridge.h"

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string_view>

using namespace lexi::jtext;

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
    // Every character code page 932 defines comes back as itself.
    if (utf8.find("\uFFFD") == std::string::npos && SjisToUtf8(Utf8ToSjis(utf8)) != utf8)
        std::abort();
    (void)Utf8ToSjis(text);
    (void)EucJpToSjisViaUnicode(text);
    return 0;
}
