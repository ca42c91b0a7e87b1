#pragma once
// Encoding detection and conversion between Shift-JIS, EUC-JP and 7-bit JIS.
// Every routine takes bytes and returns new bytes; none reads past the end of
// its input.

#include "sjis.h"

#include <cstddef>
#include <cstdint>

namespace lexi::jtext {

enum EncodingCode : int {
    encAscii = 0,      // nothing Japanese seen
    encBinary = 1,     // a control byte below 0x08, or 0xFF: not text
    encJisNew = 2,     // ESC $ B
    encJisOld = 3,     // ESC $ @
    encEuc = 4,
    encSjis = 5,
    encEucOrSjis = 6,  // the bytes fit both; resolved by the default input type
};

// Guesses the encoding of text (codes 0-6).
[[nodiscard]] EncodingCode DetectEncoding(std::string_view text);

// Resolves the undecided code 6 by the default input type index
// (0 = "SJIS" gives 5, 1 = "EUC" gives 4); other codes are returned as they are.
[[nodiscard]] EncodingCode ResolveUndecided(EncodingCode code, int defaultInputIndex);

// Converts text from one code to another (targets 2, 4, 5). Returns the text
// unchanged for from < 2, from == to, from == 6, or an unsupported target.
[[nodiscard]] std::string ConvertEncoding(std::string_view text, int from, int to);

[[nodiscard]] std::string JisToEuc(std::string_view text);
[[nodiscard]] std::string JisToSjis(std::string_view text);
[[nodiscard]] std::string EucToJis(std::string_view text);
[[nodiscard]] std::string EucToSjis(std::string_view text);
[[nodiscard]] std::string SjisToJis(std::string_view text);
[[nodiscard]] std::string SjisToEuc(std::string_view text);

// A string of 16-bit JIS codes stored low byte first, as Shift-JIS. A final
// odd byte is ignored.
[[nodiscard]] SjisBytes JisWordsToSjis(std::string_view words);

struct BytePair {
    std::uint8_t first;
    std::uint8_t second;
    friend bool operator==(const BytePair&, const BytePair&) = default;
};
[[nodiscard]] BytePair JisPairToSjis(std::uint8_t j1, std::uint8_t j2) noexcept;
[[nodiscard]] BytePair SjisPairToJis(std::uint8_t s1, std::uint8_t s2) noexcept;

// Half-width katakana at text[i] (0-based) as one full-width JIS pair (row,
// cell), joining a following voicing mark where one applies; advances i past
// what was consumed.
[[nodiscard]] BytePair HalfwidthKanaToJis(std::string_view text, std::size_t& i) noexcept;
// The same for EUC, where text[i] is the 0x8E before the kana byte.
[[nodiscard]] BytePair EucHalfwidthKanaToJis(std::string_view text, std::size_t& i) noexcept;

}  // namespace lexi::jtext
