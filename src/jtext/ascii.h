#pragma once
// Letter case and blank trimming on the ASCII range only, the same under
// every C locale. Header-only, so that the lowest layers can use it too.

#include <string>
#include <string_view>

namespace lexi::jtext {

// A-Z as a-z; every other byte unchanged.
[[nodiscard]] constexpr char LowerAscii(char c) noexcept {
    return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c;
}

// a-z as A-Z; every other byte unchanged.
[[nodiscard]] constexpr char UpperAscii(char c) noexcept {
    return c >= 'a' && c <= 'z' ? static_cast<char>(c - 'a' + 'A') : c;
}

// The text with A-Z lowered and every other byte kept. Meant for ASCII and
// UTF-8 text, whose multi-byte characters hold no byte below 0x80; in
// Shift-JIS a second byte may be a letter and would change.
[[nodiscard]] inline std::string LowerAscii(std::string_view text) {
    std::string out(text);
    for (char& c : out) {
        c = LowerAscii(c);
    }
    return out;
}

// The text with a-z raised and every other byte kept (same caveat).
[[nodiscard]] inline std::string UpperAscii(std::string_view text) {
    std::string out(text);
    for (char& c : out) {
        c = UpperAscii(c);
    }
    return out;
}

// Which bytes TrimBlanks takes off the ends.
enum class Blanks {
    Space,          // ' ' only
    SpaceOrTab,     // ' ' and '\t'
    SpaceOrControl, // every byte up to 0x20 (line breaks, NUL and the like)
};

// True when c is one of the blanks of `which`.
[[nodiscard]] constexpr bool IsBlank(char c, Blanks which) noexcept {
    switch (which) {
    case Blanks::Space:
        return c == ' ';
    case Blanks::SpaceOrTab:
        return c == ' ' || c == '\t';
    case Blanks::SpaceOrControl:
        return static_cast<unsigned char>(c) <= 0x20;
    }
    return false;
}

// The text without the blanks of `which` at either end; empty when it holds
// nothing else. None of these bytes is ever the second byte of a Shift-JIS or
// a UTF-8 character, so the cut never splits one.
[[nodiscard]] constexpr std::string_view TrimBlanks(std::string_view text,
                                                    Blanks which = Blanks::Space) noexcept {
    while (!text.empty() && IsBlank(text.front(), which)) {
        text.remove_prefix(1);
    }
    while (!text.empty() && IsBlank(text.back(), which)) {
        text.remove_suffix(1);
    }
    return text;
}

} // namespace lexi::jtext
