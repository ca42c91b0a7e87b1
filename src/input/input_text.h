#pragma once
// Lines of the Input Area's Shift-JIS text.

#include "jtext/sjis.h"

#include <cstddef>
#include <vector>

namespace lexi::input {

using jtext::SjisBytes;
using jtext::SjisView;

// Splits text into lines; CR LF, LF and CR each end a line. Empty text has no
// line, and a break at the very end does not start another line.
[[nodiscard]] std::vector<SjisBytes> splitLines(SjisView text);

// Joins lines with CR LF; with finalBreak, a CR LF follows the last line too.
// No lines give an empty text.
[[nodiscard]] SjisBytes joinLines(const std::vector<SjisBytes>& lines, bool finalBreak);

// The Enter-key text: with a running sum of the lines passed (each counting
// its length + 2), the caret's line is the first line for which
// sum + length + 2 >= caret, and the result is its first (caret - sum)
// bytes, never half of a two-byte character. No lines, or a caret beyond all
// lines, give an empty text.
[[nodiscard]] SjisBytes caretLineOf(const std::vector<SjisBytes>& lines, std::size_t caret);

} // namespace lexi::input
