#pragma once
// The one mapping between the Unicode text the Input Area shows (UTF-16 code
// units, a line break being one unit '\n' or U+2029) and the Shift-JIS text
// the program works on (a line break being the two bytes CR LF). Every
// character is converted on its own, so the mapping and the text agree byte
// for byte and no character is ever split.

#include "jtext/sjis.h"

#include <cstddef>
#include <string_view>

namespace lexi::input {

using jtext::SjisBytes;
using jtext::SjisView;

// Shift-JIS bytes of one code point as the Input Area counts it: CR LF for a
// line break, the byte for ASCII, code page 932 for the rest (characters it
// cannot hold become their base letters or the geta mark, see Utf8ToSjis).
[[nodiscard]] SjisBytes sjisOfCodePoint(char32_t cp);

// Byte length of sjisOfCodePoint(cp).
[[nodiscard]] std::size_t sjisWidth(char32_t cp);

// The whole UTF-16 text as Shift-JIS with CR LF line breaks. A lone surrogate
// counts as one character that cannot be held.
[[nodiscard]] SjisBytes utf16ToSjis(std::u16string_view text);

// Byte offset in utf16ToSjis(text) of the character that starts at UTF-16
// index `index`; an index inside a surrogate pair counts from the pair's
// start; an index at or past the end gives the total length.
[[nodiscard]] std::size_t sjisOffsetAt(std::u16string_view text, std::size_t index);

// UTF-16 index of the character whose bytes contain byte offset `offset`
// (an offset inside a two-byte character gives that character's start, so no
// character is split); an offset at or past the end gives text.size().
[[nodiscard]] std::size_t utf16IndexAt(std::u16string_view text, std::size_t offset);

} // namespace lexi::input
