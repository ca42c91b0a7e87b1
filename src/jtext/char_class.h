#pragma once
// Character tests on two-byte Shift-JIS characters and the classification of
// a text into a term kind. The kind numbers are stored in edict.ndx.

#include "sjis.h"

#include <cstdint>

namespace lexi::jtext {

enum TermKind : std::uint8_t {
    tkKatakana = 1,
    tkEnglish = 3,
    tkHiragana = 4,
    tkKanji = 6,
    tkKanjiKana = 7,
    tkCode = 8,
    tkOther = 99,
};

// c is the two bytes as a 16-bit value, first byte high.
[[nodiscard]] constexpr bool IsKanjiChar(std::uint16_t c) noexcept {
    return (c >= 0x889F && c <= 0x9872) || (c >= 0x989F && c <= 0xEAA4);
}
[[nodiscard]] constexpr bool IsKanaMark(std::uint16_t c) noexcept {
    return c == 0x8145 || c == 0x814A || c == 0x814B || c == 0x815B;
}
[[nodiscard]] constexpr bool IsKatakanaChar(std::uint16_t c) noexcept {
    return (c >= 0x8340 && c <= 0x8396) || IsKanaMark(c);
}
[[nodiscard]] constexpr bool IsHiraganaChar(std::uint16_t c) noexcept {
    return (c >= 0x82A0 && c <= 0x82F1) || IsKanaMark(c);
}

// The two bytes at s[i], s[i+1] as a 16-bit value. Requires i + 1 < s.size().
[[nodiscard]] constexpr std::uint16_t charCode(SjisView s, std::size_t i) noexcept {
    return static_cast<std::uint16_t>((ubyte(s[i]) << 8) | ubyte(s[i + 1]));
}

// 1, 4, 6, 7 or 99 from the counts of kanji, katakana and hiragana characters
// (the last byte is never taken as a lead byte).
[[nodiscard]] TermKind ClassifyTextKind(SjisView text) noexcept;

} // namespace lexi::jtext
