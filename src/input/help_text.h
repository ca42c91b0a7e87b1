#pragma once
// The help text the Input Area shows until the user first works in it.

#include "jtext/sjis.h"

#include <array>
#include <string_view>

namespace lexi::input {

// The 20 lines, Shift-JIS (lines 7 and 8 hold Japanese), without breaks.
extern const std::array<std::string_view, 20> kHelpTextLines;

// The 20 lines joined with CR LF (no break after the last).
[[nodiscard]] jtext::SjisBytes HelpText();

} // namespace lexi::input
