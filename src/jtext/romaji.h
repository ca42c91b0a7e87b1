#pragma once
// Romaji <-> kana conversion by the fixed romaji table.

#include "sjis.h"

#include <array>
#include <string_view>

namespace lexi::jtext {

struct RomajiRow {
    std::string_view romaji; // 1-3 ASCII characters
    std::string_view kana;   // Shift-JIS, up to two two-byte characters
};

// The 169 rows in their fixed order; lookups in both directions take the
// first row that matches.
extern const std::array<RomajiRow, 169> RomajiTable;

// ASCII romaji to kana (hiragana, katakana for the v-rows, xka and the second
// "si"), read right to left, longest window first, doubled consonants as "っ".
// Empty when any part cannot be converted, or for empty input.
[[nodiscard]] SjisBytes RomajiToHiragana(std::string_view romaji);

// Shifts every two-byte character except "ー" into the katakana block (or back).
// Empty for input shorter than 2 bytes. A lead byte in the last position is
// copied as a one-byte character.
[[nodiscard]] SjisBytes HiraganaToKatakana(SjisView text);
[[nodiscard]] SjisBytes KatakanaToHiragana(SjisView text);

// Romaji for every kana in the table (two-character rows preferred, katakana
// read as hiragana); one-byte characters are copied, other two-byte
// characters dropped.
[[nodiscard]] std::string KanaToRomaji(SjisView text);

} // namespace lexi::jtext
