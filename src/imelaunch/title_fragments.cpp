// Title fragments of the display-system setting and the title test.

#include "imelaunch/title_fragments.h"

#include <algorithm>

namespace lexi::imelaunch {

namespace {

// Blanks and control characters: every byte up to the space. In UTF-8 these
// bytes never occur inside a multi-byte character.
bool isBlankOrControl(char c) noexcept {
    return static_cast<unsigned char>(c) <= 0x20;
}

std::string_view trimmed(std::string_view text) noexcept {
    while (!text.empty() && isBlankOrControl(text.front())) {
        text.remove_prefix(1);
    }
    while (!text.empty() && isBlankOrControl(text.back())) {
        text.remove_suffix(1);
    }
    return text;
}

// A-Z lowered, every other byte kept: UTF-8 multi-byte characters hold no
// byte below 0x80, so they pass unchanged.
std::string lowerAsciiLetters(std::string_view text) {
    std::string out(text);
    std::transform(out.begin(), out.end(), out.begin(), [](char c) {
        return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c;
    });
    return out;
}

} // namespace

std::vector<std::string> SplitTitleFragments(std::string_view setting) {
    const std::string lowered = lowerAsciiLetters(trimmed(setting));
    std::vector<std::string> fragments;
    std::string_view rest = lowered;
    while (true) {
        const std::size_t comma = rest.find(',');
        const std::string_view piece = trimmed(rest.substr(0, comma));
        if (!piece.empty()) {
            fragments.emplace_back(piece);
        }
        if (comma == std::string_view::npos) {
            break;
        }
        rest.remove_prefix(comma + 1);
    }
    return fragments;
}

bool TitleHoldsFragment(std::string_view title, const std::vector<std::string>& fragments) {
    if (fragments.empty()) {
        return false;
    }
    // A whole UTF-8 character sequence is only found where a character starts,
    // so a plain byte search never matches inside a character.
    const std::string lowered = lowerAsciiLetters(title);
    return std::any_of(fragments.begin(), fragments.end(),
                       [&](const std::string& f) { return lowered.find(f) != std::string::npos; });
}

} // namespace lexi::imelaunch
