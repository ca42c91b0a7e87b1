// fuzz-libs: lexi_jtext
// WildcardMatch on prepared patterns, cross-checked on short inputs against
// the matcher's rules written out as a literal recursion (with a step budget).

#include "jtext/wildcard.h"

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>
#include <string_view>

namespace {

// The recursion M(t, p) over zero-terminated strings. Returns 0 or 1, or -1
// when the step budget ran out.
int reference(const char* t, const char* p, long& budget) {
    if (--budget < 0)
        return -1;
    if (p[0] == '*' && p[1] == '\0')
        return 1;
    if (*t == '\0')
        return *p == '\0';
    if (*p == '*') {
        const int r = reference(t, p + 1, budget);
        return r != 0 ? r : reference(t + 1, p, budget);
    }
    if (*p == '?')
        return reference(t + 1, p + 1, budget);
    return *p == *t ? reference(t + 1, p + 1, budget) : 0;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    if (size == 0)
        return 0;
    // First byte: how many of the following bytes form the search text the
    // pattern is prepared from; the rest is the text matched.
    const std::size_t split = data[0] % (size);
    const std::string_view rest(reinterpret_cast<const char*>(data + 1), size - 1);
    const std::string_view raw = rest.substr(0, split);
    const std::string text(rest.substr(split));

    const std::string pattern = lexi::jtext::PrepareWildcardPattern(raw);
    const bool fast = lexi::jtext::WildcardMatch(pattern, text);
    const bool plain = lexi::jtext::WildcardMatch(raw, text);

    if (pattern.size() <= 24 && text.size() <= 24) {
        for (const auto& [p, result] :
             {std::pair{pattern, fast}, std::pair{std::string(raw), plain}}) {
            long budget = 200000;
            const int expected =
                (p.empty() || text.empty()) ? 0 : reference(text.c_str(), p.c_str(), budget);
            if (expected >= 0 && (expected == 1) != result)
                std::abort();
        }
    }
    return 0;
}
