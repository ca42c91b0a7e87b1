/*
 * Lookups by entry number over a radical table, plus the pair check, which reads kRadicalPairs
 * rather than the table.
 */
#include "radical_table.h"

#include <algorithm>

namespace lexi::radicals {

bool isRadicalEntry(RadicalTable table, int n) noexcept {
    return n >= 1 && n <= kRadicalEntryCount && isRadical(entryOf(table, n));
}

int radicalOrdinal(RadicalTable table, int n) noexcept {
    if (!isRadicalEntry(table, n))
        return 0;
    // Counts the radicals among entries 1 to n, n included: with separators at entries 1 and 4,
    // entry 5 gets ordinal 3.
    return static_cast<int>(std::count_if(table.begin(), table.begin() + n,
                                          [](const RadicalEntry& e) { return isRadical(e); }));
}

bool isVariantMember(int n) noexcept {
    return std::any_of(kRadicalPairs.begin(), kRadicalPairs.end(),
                       [n](const RadicalPair& p) { return p.variant == n; });
}

} // namespace lexi::radicals
