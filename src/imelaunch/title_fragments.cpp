// Title fragments of the display-system setting and the title test.

#include "imelaunch/title_fragments.h"

#include "jtext/ascii.h"

#include <algorithm>

namespace lexi::imelaunch {

using jtext::Blanks;

std::vector<std::string> SplitTitleFragments(std::string_view setting) {
    // Blanks and control characters: every byte up to the space. In UTF-8
    // these bytes never occur inside a multi-byte character.
    const std::string lowered =
        jtext::LowerAscii(jtext::TrimBlanks(setting, Blanks::SpaceOrControl));
    std::vector<std::string> fragments;
    std::string_view rest = lowered;
    while (true) {
        const std::size_t comma = rest.find(',');
        const std::string_view piece =
            jtext::TrimBlanks(rest.substr(0, comma), Blanks::SpaceOrControl);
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
    const std::string lowered = jtext::LowerAscii(title);
    return std::any_of(fragments.begin(), fragments.end(),
                       [&](const std::string& f) { return lowered.find(f) != std::string::npos; });
}

} // namespace lexi::imelaunch
