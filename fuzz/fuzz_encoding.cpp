// fuzz-libs: lexi_jtext
// Detection and every conversion on arbitrary bytes: no read or write out of
// bounds, and the structural promises of the converters hold.

#include "jtext/encoding.h"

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
    return 0;
}
