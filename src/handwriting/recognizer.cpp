/*
 * Converts one recognizer answer from UTF-8 to Shift-JIS and keeps it only when converting back
 * reproduces exactly the same UTF-8.
 */
#include "handwriting/recognizer.h"

#include "jtext/unicode_bridge.h"

namespace lexi::handwriting {

std::optional<jtext::SjisBytes> CandidateText(std::string_view utf8) {
    if (utf8.empty()) {
        return std::nullopt;
    }
    jtext::SjisBytes sjis = jtext::Utf8ToSjis(utf8);
    if (jtext::SjisToUtf8(sjis) != utf8) {
        return std::nullopt;
    }
    return sjis;
}

} // namespace lexi::handwriting
