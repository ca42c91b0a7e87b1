// Encoding of pasted, copied, loaded and saved Input Area text.

#include "input/input_codec.h"

#include "input/input_text.h"
#include "jtext/unicode_bridge.h"

#include <algorithm>

namespace lexi::input {
namespace {

// Compared against the first three bytes of a file; substr clamps the length, so input shorter
// than the mark simply fails the comparison.
constexpr std::string_view kUtf8Bom = "\xEF\xBB\xBF";

} // namespace

DecodedText decodePastedText(std::string_view cfText, int defaultCodeIndex) {
    DecodedText out;
    // Detection runs first, then ResolveUndecided settles an undecided result with the default
    // index (0 or 1), and only that resolved code is given to ConvertEncoding.
    out.code = jtext::ResolveUndecided(jtext::DetectEncoding(cfText), defaultCodeIndex);
    out.text = jtext::ConvertEncoding(cfText, out.code, jtext::encSjis);
    return out;
}

std::optional<SjisBytes> decodeLinkText(std::string_view cfText, int defaultCodeIndex,
                                        bool ignoreAscii) {
    const jtext::EncodingCode code = jtext::DetectEncoding(cfText);
    // Checked on the raw detected code before any resolving: binary bytes are never linked, and
    // pure ASCII is dropped only while ignoreAscii is on.
    if (code == jtext::encBinary || (ignoreAscii && code == jtext::encAscii)) {
        return std::nullopt;
    }
    const jtext::EncodingCode resolved = jtext::ResolveUndecided(code, defaultCodeIndex);
    return jtext::ConvertEncoding(cfText, resolved, jtext::encSjis);
}

std::optional<SjisBytes> decodeUnicodeLinkText(std::string_view utf8, bool ignoreAscii) {
    // One byte below 0x08 anywhere rejects the whole clipboard text before any conversion is done.
    const auto control = [](char c) { return jtext::ubyte(c) < 0x08; };
    if (std::any_of(utf8.begin(), utf8.end(), control)) {
        return std::nullopt;
    }
    SjisBytes sjis = jtext::Utf8ToSjis(utf8);
    const auto japanese = [](char c) { return jtext::ubyte(c) > 0x7F; };
    // The test runs on the converted Shift-JIS, where a byte above 0x7F means a two-byte character
    // came through; ASCII-only input therefore yields nothing while ignoreAscii is on.
    if (ignoreAscii && std::none_of(sjis.begin(), sjis.end(), japanese)) {
        return std::nullopt;
    }
    return sjis;
}

DecodedText decodeFileText(std::string_view bytes, int defaultCodeIndex) {
    // Binary bytes come back untouched, tagged encBinary with utf8 false.
    if (jtext::DetectEncoding(bytes) == jtext::encBinary) {
        return DecodedText{jtext::encBinary, false, SjisBytes(bytes)};
    }
    const bool bom = bytes.substr(0, kUtf8Bom.size()) == kUtf8Bom;
    // The mark is tested first, so a file that starts with it is taken as UTF-8 even where
    // LooksLikeUtf8 would not accept it; the mark is cut off before conversion.
    if (bom || jtext::LooksLikeUtf8(bytes)) {
        DecodedText out;
        out.utf8 = true;
        out.code = jtext::encSjis;
        out.text = jtext::Utf8ToSjis(bom ? bytes.substr(kUtf8Bom.size()) : bytes);
        return out;
    }
    return decodePastedText(bytes, defaultCodeIndex);
}

// filterIndex is 1-based as chooseSaveFile builds it; 1, 0 (an unmatched filter gives -1 + 1) and
// any other value fall to Shift-JIS.
SaveEncoding saveEncodingForFilter(int filterIndex) noexcept {
    switch (filterIndex) {
    case 2:
        return SaveEncoding::Jis;
    case 3:
        return SaveEncoding::Euc;
    case 4:
        return SaveEncoding::Utf8;
    default:
        return SaveEncoding::Sjis;
    }
}

std::string utf8TextForSave(std::string_view utf8) {
    // Line breaks are single bytes that never occur inside a UTF-8 sequence.
    return joinLines(splitLines(utf8), true);
}

std::string encodeLinesForSave(const std::vector<SjisBytes>& lines, SaveEncoding target) {
    // The lines are joined in Shift-JIS first so the text is converted in one call; the Shift-JIS
    // target returns this joined text as it is.
    const SjisBytes text = joinLines(lines, true);
    switch (target) {
    case SaveEncoding::Jis:
        return jtext::ConvertEncoding(text, jtext::encSjis, jtext::encJisNew);
    case SaveEncoding::Euc:
        return jtext::ConvertEncoding(text, jtext::encSjis, jtext::encEuc);
    case SaveEncoding::Utf8:
        return jtext::SjisToUtf8(text);
    case SaveEncoding::Sjis:
        break;
    }
    return text;
}

} // namespace lexi::input
