#pragma once
// Shift-JIS text as the program holds it inside. UTF-8 only appears at the
// display and command-line edges (see unicode_bridge.h).

#include <cstdint>
#include <string>
#include <string_view>

namespace lexi::jtext {

using SjisBytes = std::string;     // Shift-JIS bytes, owned
using SjisView = std::string_view; // Shift-JIS bytes, borrowed

// The byte as an unsigned value 0..255.
[[nodiscard]] constexpr std::uint8_t ubyte(char c) noexcept {
    return static_cast<std::uint8_t>(c);
}

// True for 0x81-0x9F and 0xE0-0xEF: the first byte of a two-byte character.
// 0x80, 0xA0-0xDF (half-width kana) and 0xF0-0xFC are one-byte characters here.
[[nodiscard]] constexpr bool IsSjisLeadByte(std::uint8_t b) noexcept {
    return (b >= 0x81 && b <= 0x9F) || (b >= 0xE0 && b <= 0xEF);
}
[[nodiscard]] constexpr bool IsSjisLeadByte(char c) noexcept {
    return IsSjisLeadByte(ubyte(c));
}

// Length in bytes of the character starting at index i (0-based) of s:
// 2 for a lead byte with a following byte, else 1. A lead byte in the last
// position is a one-byte character. Requires i < s.size().
[[nodiscard]] constexpr std::size_t charLength(SjisView s, std::size_t i) noexcept {
    return (IsSjisLeadByte(s[i]) && i + 1 < s.size()) ? 2 : 1;
}

} // namespace lexi::jtext
