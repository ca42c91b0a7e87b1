#pragma once
// Double-byte aware string helpers for Shift-JIS text: a two-byte character is
// never split and a needle or delimiter is never matched at a second byte.
// Positions are 1-based; 0 means "not found".

#include "sjis.h"

#include <cstdint>
#include <string_view>

namespace lexi::jtext {

// Position (1-based) of the first occurrence of needle in text that starts on
// a character boundary, or 0. Empty needle, empty text, or a needle longer
// than the text give 0. Texts longer than 65,535 bytes are searched in full
// (the result is then a size_t position).
[[nodiscard]] std::size_t DbcsPos(SjisView needle, SjisView text) noexcept;

// Removes the first token from text, together with the delimiter byte that
// ends it, and returns the token. A two-byte character is never split, even
// when its second byte is a delimiter; a lead byte in the last position is a
// one-byte character. Empty text gives an empty token; an empty delimiter set
// or no delimiter in text gives the whole text and leaves text empty.
SjisBytes DbcsSplitToken(SjisBytes& text, std::string_view delimiters);
// Same, on a view that is advanced past the token and its delimiter.
SjisView DbcsSplitToken(SjisView& text, std::string_view delimiters) noexcept;

// Copy with A-Z lowered; second bytes of two-byte characters are kept (also
// when they are letters). A lead byte in the last position is kept.
[[nodiscard]] SjisBytes DbcsLowerCase(SjisView text);
// Same, written into out (its capacity is reused; text must not alias out).
void DbcsLowerCase(SjisView text, SjisBytes& out);

// Copy without the characters (one- or two-byte) that DbcsPos finds in set.
// A lead byte in the last position of text is a one-byte character.
[[nodiscard]] SjisBytes DbcsStripChars(SjisView text, SjisView set);

// Copy without the one-byte characters that occur in set; all two-byte
// characters are kept.
[[nodiscard]] SjisBytes StripSingleByteChars(SjisView text, std::string_view set);

} // namespace lexi::jtext
