#pragma once
// Which window titles the display-system setting "Window Name:" names.
//
// The setting is a comma-separated list of title fragments. Titles and
// fragments are platform text (UTF-8, as the window system and the dialog give
// them); only the letters A-Z are compared without case, every other
// character (accented letters, full-width letters, kana) as it is.

#include <string>
#include <string_view>
#include <vector>

namespace lexi::imelaunch {

// The fragments of `setting`: the whole text is trimmed of blanks and control
// characters at both ends and its letters A-Z lowered, then split at every
// comma; each piece is trimmed the same way and empty pieces are dropped.
// " Japanese , jwin " gives {"japanese", "jwin"}; "," and "" give none.
[[nodiscard]] std::vector<std::string> SplitTitleFragments(std::string_view setting);

// True when `title`, with its letters A-Z lowered, holds one of `fragments`
// (as given by SplitTitleFragments) anywhere. No fragments: false.
[[nodiscard]] bool TitleHoldsFragment(std::string_view title,
                                      const std::vector<std::string>& fragments);

} // namespace lexi::imelaunch
