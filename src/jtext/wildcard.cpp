#include "wildcard.h"

namespace lexi::jtext {

namespace {

// The bytes before the first 0 byte.
[[nodiscard]] inline SjisView untilZero(SjisView s) noexcept {
    const std::size_t z = s.find('\0');
    return z == SjisView::npos ? s : s.substr(0, z);
}

// Anchored glob match: "*" any run of bytes (empty included), "?" any one
// byte. Backtracks only to the most recent star, so the cost is at most
// pattern length x text length and no memory is allocated.
[[nodiscard]] bool globMatch(SjisView pattern, SjisView text) noexcept {
    const std::size_t pn = pattern.size();
    const std::size_t tn = text.size();
    std::size_t p = 0;
    std::size_t t = 0;
    std::size_t starP = SjisView::npos; // pattern index of the last star seen
    std::size_t starT = 0;              // text index that star's run ends at
    while (t < tn) {
        if (p < pn && pattern[p] == '*') {
            starP = p++;
            starT = t;
        } else if (p < pn && (pattern[p] == '?' || pattern[p] == text[t])) {
            ++p;
            ++t;
        } else if (starP != SjisView::npos) {
            p = starP + 1;
            t = ++starT;
        } else {
            return false;
        }
    }
    while (p < pn && pattern[p] == '*')
        ++p;
    return p == pn;
}

} // namespace

SjisBytes PrepareWildcardPattern(SjisView text) {
    SjisBytes out;
    out.reserve(text.size() + 8);
    const std::size_t n = text.size();
    std::size_t i = 0;
    while (i < n) {
        if (charLength(text, i) == 2) {
            const std::uint8_t b1 = ubyte(text[i]);
            const std::uint8_t b2 = ubyte(text[i + 1]);
            if (b1 == 0x81 && b2 == 0x48) // full-width question mark
                out.append("??");
            else if (b1 == 0x81 && b2 == 0x96) // full-width asterisk
                out.push_back('*');
            else
                out.append(text.substr(i, 2));
            i += 2;
            continue;
        }
        if (text[i] == '?')
            out.append("??");
        else
            out.push_back(text[i]);
        ++i;
    }
    return out;
}

// The matcher's rules, read as a recursion M(t, p) over the two positions:
// the rest of the pattern being exactly "*" matches; at the end of the text
// only the end of the pattern matches; a star matches nothing or takes one
// more byte; "?" takes any byte; any other byte must be equal.
// Apart from the end of the text this is an ordinary glob match. At the end
// of the text a rest made of two or more stars fails, so a pattern Q + "**..."
// (Q not ending in a star) matches exactly when Q matches a proper prefix of
// the text, that is when Q + "*" matches the text without its last byte.
bool WildcardMatch(SjisView pattern, SjisView text) {
    if (pattern.empty() || text.empty())
        return false;
    pattern = untilZero(pattern);
    text = untilZero(text);

    std::size_t stars = 0;
    while (stars < pattern.size() && pattern[pattern.size() - 1 - stars] == '*')
        ++stars;
    if (stars >= 2) {
        if (text.empty())
            return false;
        return globMatch(pattern.substr(0, pattern.size() - stars + 1),
                         text.substr(0, text.size() - 1));
    }
    return globMatch(pattern, text);
}

} // namespace lexi::jtext
