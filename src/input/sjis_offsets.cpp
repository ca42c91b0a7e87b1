// Mapping between the Input Area's UTF-16 text and Shift-JIS byte offsets.

#include "input/sjis_offsets.h"

namespace lexi::input {

SjisBytes sjisOfCodePoint(char32_t) { return {}; }
std::size_t sjisWidth(char32_t) { return 1; }
SjisBytes utf16ToSjis(std::u16string_view) { return {}; }
std::size_t sjisOffsetAt(std::u16string_view, std::size_t) { return 0; }
std::size_t utf16IndexAt(std::u16string_view, std::size_t) { return 0; }

}  // namespace lexi::input
