// Lines of the Input Area's Shift-JIS text.

#include "input/input_text.h"

namespace lexi::input {

std::vector<SjisBytes> splitLines(SjisView text) {
    std::vector<SjisBytes> lines;
    std::size_t start = 0;
    std::size_t i = 0;
    while (i < text.size()) {
        const char c = text[i];
        if (c == '\r' || c == '\n') {
            lines.emplace_back(text.substr(start, i - start));
            // A CR right before an LF is taken with it as one break, so "a\r\nb" gives "a","b"
            // while "a\r\rb" gives "a","","b".
            i += (c == '\r' && i + 1 < text.size() && text[i + 1] == '\n') ? 2 : 1;
            start = i;
        } else {
            ++i;
        }
    }
    // Only a non-empty tail is added, which is why a break at the very end starts no further line.
    if (start < text.size()) {
        lines.emplace_back(text.substr(start));
    }
    return lines;
}

SjisBytes joinLines(const std::vector<SjisBytes>& lines, bool finalBreak) {
    std::size_t total = 0;
    for (const SjisBytes& line : lines) {
        // Two bytes are reserved per line even without finalBreak, so the reserve may be two bytes
        // too many.
        total += line.size() + 2;
    }
    SjisBytes out;
    out.reserve(total);
    for (std::size_t k = 0; k < lines.size(); ++k) {
        out += lines[k];
        if (finalBreak || k + 1 < lines.size()) {
            out += "\r\n";
        }
    }
    return out;
}

SjisBytes caretLineOf(const std::vector<SjisBytes>& lines, std::size_t caret) {
    std::size_t sum = 0;
    for (const SjisBytes& line : lines) {
        // Example: lines "ab","cd", caret 5: first 0+2+2=4 < 5, sum becomes 4; second 4+2+2=8 >=
        // 5, want = 1, result "c".
        if (sum + line.size() + 2 >= caret) {
            const std::size_t want = caret - std::min(caret, sum);
            std::size_t end = 0;
            while (end < line.size() && end < want) {
                const std::size_t len = jtext::charLength(line, end);
                // A two-byte character crossing want is left out, so want 1 on a line that begins
                // with one gives an empty text.
                if (end + len > want) {
                    break;
                }
                end += len;
            }
            return line.substr(0, end);
        }
        sum += line.size() + 2;
    }
    return {};
}

} // namespace lexi::input
