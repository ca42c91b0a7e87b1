#pragma once
// Encoding detection and conversion between Shift-JIS, EUC-JP and 7-bit JIS.
// Every routine takes bytes and returns new bytes; none reads past the end of
// its input.
//
// Text that ends inside a character or an escape sequence: the bytes that are
// left (a lead byte, a 0x8E or 0x8F with too few bytes after it, an ESC with
// fewer than two bytes after it) are copied to the output unchanged, and no
// mode switch is written for them. A JIS word string of odd length loses its
// final byte.
//
// EUC three-byte characters (0x8F and two bytes, JIS X 0212) cannot be held by
// Shift-JIS or by JIS X 0208: the converters write the geta mark in their place
// (Shift-JIS 0x81 0xAC, JIS 0x22 0x2E).

#include "sjis.h"

#include <array>
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

namespace lexi::jtext {

enum EncodingCode : int {
    encAscii = 0,  // nothing Japanese seen
    encBinary = 1, // a control byte below 0x08, or 0xFF: not text
    encJisNew = 2, // ESC $ B
    encJisOld = 3, // ESC $ @
    encEuc = 4,
    encSjis = 5,
    encEucOrSjis = 6, // the bytes fit both; resolved by the default input type
};

// The geta mark 〓, written for characters the target cannot hold.
inline constexpr std::uint8_t kGetaSjis[2] = {0x81, 0xAC};
inline constexpr std::uint8_t kGetaJis[2] = {0x22, 0x2E};

// For each half-width katakana byte 0xA1-0xDF with its high bit cleared
// (index 0x21-0x5F), the JIS cell of its full-width equivalent. Entries below
// 0x21 are 0. The JIS row is 0x21 for indexes 0x21-0x25, 0x30, 0x5E, 0x5F and
// 0x25 for all others.
inline constexpr std::array<std::uint8_t, 0x60> HalfwidthKanaTable = {
    0,    0,    0,    0,    0,    0,    0,    0,    0,    0,    0,    0,    0,    0,    0,    0,
    0,    0,    0,    0,    0,    0,    0,    0,    0,    0,    0,    0,    0,    0,    0,    0,
    0,    0x23, 0x56, 0x57, 0x22, 0x26, 0x72, 0x21, 0x23, 0x25, 0x27, 0x29, 0x63, 0x65, 0x67, 0x43,
    0x3C, 0x22, 0x24, 0x26, 0x28, 0x2A, 0x2B, 0x2D, 0x2F, 0x31, 0x33, 0x35, 0x37, 0x39, 0x3B, 0x3D,
    0x3F, 0x41, 0x44, 0x46, 0x48, 0x4A, 0x4B, 0x4C, 0x4D, 0x4E, 0x4F, 0x52, 0x55, 0x58, 0x5B, 0x5E,
    0x5F, 0x60, 0x61, 0x62, 0x64, 0x66, 0x68, 0x69, 0x6A, 0x6B, 0x6C, 0x6D, 0x6F, 0x73, 0x2B, 0x2C,
};

// Guesses the encoding of text (codes 0-6). Empty and one-byte texts are 0.
// Only the first 512 bytes are checked for binary bytes, and the last byte is
// never examined as the first byte of a character.
[[nodiscard]] EncodingCode DetectEncoding(std::string_view text) noexcept;

// Resolves the undecided code 6 by the default input type index
// (0 = "SJIS" gives 5, 1 = "EUC" gives 4; any other index gives 5); other
// codes are returned as they are.
[[nodiscard]] EncodingCode ResolveUndecided(EncodingCode code, int defaultInputIndex) noexcept;

// Converts text from one code to another (targets 2, 4, 5). Returns the text
// unchanged for from < 2, from == to, from == 6, an unknown code, or an
// unsupported target; JIS (2 or 3) to JIS is unchanged, escapes included.
[[nodiscard]] std::string ConvertEncoding(std::string_view text, int from, int to);

// JIS to EUC: escape sequences are consumed ("$" enters, "(" leaves two-byte
// mode); in two-byte mode bytes 0x21-0x7E get their high bit set.
[[nodiscard]] std::string JisToEuc(std::string_view text);
// JIS to Shift-JIS: escapes as JisToEuc; any two bytes in two-byte mode form a
// pair. A lone byte left at the end of two-byte mode is copied.
[[nodiscard]] std::string JisToSjis(std::string_view text);
// EUC to JIS: ESC $ B before two-byte characters, ESC ( J before CR, LF and
// one-byte characters; none added at the end. Half-width katakana become
// full-width; 0x8F characters become the geta mark.
[[nodiscard]] std::string EucToJis(std::string_view text);
// EUC to Shift-JIS: half-width katakana stay half-width (0x8E dropped);
// 0x8F characters become the geta mark.
[[nodiscard]] std::string EucToSjis(std::string_view text);
// Shift-JIS to JIS, as EucToJis; half-width katakana become full-width.
[[nodiscard]] std::string SjisToJis(std::string_view text);
// Shift-JIS to EUC: half-width katakana are written as 0x8E and the byte.
[[nodiscard]] std::string SjisToEuc(std::string_view text);

// A string of 16-bit JIS codes stored low byte first (the second byte of each
// pair is the JIS row), as Shift-JIS. A final odd byte is ignored.
[[nodiscard]] SjisBytes JisWordsToSjis(std::string_view words);

struct BytePair {
    std::uint8_t first;
    std::uint8_t second;
    friend bool operator==(const BytePair&, const BytePair&) = default;
};
// The Shift-JIS bytes of the JIS pair (j1, j2); arithmetic modulo 256, no range
// check.
[[nodiscard]] BytePair JisPairToSjis(std::uint8_t j1, std::uint8_t j2) noexcept;
// The JIS pair of the Shift-JIS bytes (s1, s2); arithmetic modulo 256, no range
// check.
[[nodiscard]] BytePair SjisPairToJis(std::uint8_t s1, std::uint8_t s2) noexcept;

// Half-width katakana at text[i] (0-based) as one full-width JIS pair (row,
// cell), joining a following voicing mark where one applies; advances i past
// what was consumed. A byte at i outside 0xA1-0xDF gives the geta mark and
// consumes that byte. Requires i < text.size().
[[nodiscard]] BytePair HalfwidthKanaToJis(std::string_view text, std::size_t& i) noexcept;
// The same for EUC, where text[i] is the 0x8E before the kana byte and a
// voicing mark is 0x8E 0xDE or 0x8E 0xDF. A kana byte outside 0xA1-0xDF gives
// the geta mark and consumes both bytes; a 0x8E at the end gives the geta mark
// and consumes it. Requires i < text.size().
[[nodiscard]] BytePair EucHalfwidthKanaToJis(std::string_view text, std::size_t& i) noexcept;

} // namespace lexi::jtext
