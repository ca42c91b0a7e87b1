// The Study List's header sort order: date-times, then numbers, then text.

#include "study/study_column_sort.h"

#include "jtext/ascii.h"
#include "study/study_dates.h"

#include <algorithm>
#include <charconv>
#include <numeric>

namespace lexi::study {

std::optional<double> ParseNumber(SjisView text) {
    const SjisView s = jtext::TrimBlanks(text, jtext::Blanks::SpaceOrTab);
    // [+-] digits [. digits] [e [+-] digits], at least one digit before the
    // exponent; nothing else (no "inf", no "nan", no hex).
    std::size_t i = 0;
    if (i < s.size() && (s[i] == '+' || s[i] == '-')) {
        ++i;
    }
    std::size_t digits = 0;
    while (i < s.size() && s[i] >= '0' && s[i] <= '9') {
        ++i;
        ++digits;
    }
    if (i < s.size() && s[i] == '.') {
        ++i;
        while (i < s.size() && s[i] >= '0' && s[i] <= '9') {
            ++i;
            ++digits;
        }
    }
    // Digits on either side of the point count, so ".5" and "5." pass, while "-", "." and "" are
    // rejected.
    if (digits == 0) {
        return std::nullopt;
    }
    if (i < s.size() && (s[i] == 'e' || s[i] == 'E')) {
        ++i;
        if (i < s.size() && (s[i] == '+' || s[i] == '-')) {
            ++i;
        }
        std::size_t expDigits = 0;
        while (i < s.size() && s[i] >= '0' && s[i] <= '9') {
            ++i;
            ++expDigits;
        }
        // An exponent needs digits, so "1e" and "2e+" are rejected.
        if (expDigits == 0) {
            return std::nullopt;
        }
    }
    // Any trailing text, for example "12px", makes the cell text, not a number.
    if (i != s.size()) {
        return std::nullopt;
    }
    // A leading '+' is skipped because from_chars accepts '-' but not '+'.
    const std::size_t start = !s.empty() && s[0] == '+' ? 1 : 0;
    double value = 0;
    const auto [end, ec] = std::from_chars(s.data() + start, s.data() + s.size(), value);
    // from_chars can still fail on range, for example "1e999", and such a cell then sorts as text.
    if (ec != std::errc() || end != s.data() + s.size()) {
        return std::nullopt;
    }
    return value;
}

// The tests run in a fixed order. A date compared with a number, or a number compared with a word,
// falls through to the text order, because each test needs both cells to read the same way.
int CompareStudyCells(SjisView a, SjisView b, const StudyLocale& locale) {
    const auto da = ParseDateAdded(a, locale);
    if (da) {
        if (const auto db = ParseDateAdded(b, locale)) {
            // Only < is used, so equal date-times give 0.
            return *da < *db ? -1 : (*db < *da ? 1 : 0);
        }
    }
    const auto na = ParseNumber(a);
    if (na) {
        if (const auto nb = ParseNumber(b)) {
            return *na < *nb ? -1 : (*nb < *na ? 1 : 0);
        }
    }
    return locale.compareText(a, b);
}

StudyColumnOrder::StudyColumnOrder(std::vector<SjisView> cells, const StudyLocale& locale) {
    DateAddedReader dates(locale);
    m_keys.reserve(cells.size());
    for (const SjisView cell : cells) {
        // Each cell is parsed once here instead of once per comparison. The DateAddedReader is
        // shared across the column's cells.
        m_keys.push_back(Key{dates.read(cell), ParseNumber(cell)});
    }
    // cells is moved only after every key is read, and the text order keeps the positions i used
    // by compare.
    m_text = locale.prepareTexts(std::move(cells));
}

int StudyColumnOrder::compare(std::size_t i, std::size_t j) const {
    // The steps of CompareStudyCells, on what was read before.
    const Key& a = m_keys[i];
    const Key& b = m_keys[j];
    if (a.date && b.date) {
        return *a.date < *b.date ? -1 : (*b.date < *a.date ? 1 : 0);
    }
    if (a.number && b.number) {
        return *a.number < *b.number ? -1 : (*b.number < *a.number ? 1 : 0);
    }
    // The text order indexes the cells in the same positions as m_keys.
    return m_text->compare(i, j);
}

std::vector<std::size_t> SortStudyCells(std::vector<SjisView> cells, bool ascending,
                                        const StudyLocale& locale) {
    std::vector<std::size_t> order(cells.size());
    // order starts as 0 .. n - 1; the sort rearranges these indices, not the cells.
    std::iota(order.begin(), order.end(), std::size_t{0});
    const StudyColumnOrder keys(std::move(cells), locale);
    std::stable_sort(order.begin(), order.end(), [&keys, ascending](std::size_t a, std::size_t b) {
        const int c = keys.compare(a, b);
        // A descending sort tests c > 0 instead of reversing an ascending result. Ties stay false
        // both ways, so stable_sort keeps equal cells in their first order, for example cells 2
        // and 5 both "3".
        return ascending ? c < 0 : c > 0;
    });
    return order;
}

} // namespace lexi::study
