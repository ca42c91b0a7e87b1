#include "sort_modes.h"

#include "jtext/dbcs.h"

#include <algorithm>

namespace lexi::search {

namespace {

constexpr long kNotInInput = 99999;

void sortByPosition(ResultList& list, SjisView inputText) {
    std::vector<long> keys;
    keys.reserve(list.rowCount());
    for (const ResultRow& row : list.rows())
        keys.push_back(PositionKey(row, inputText));
    list.sortByKeys(keys);
}

} // namespace

long PositionKey(const ResultRow& row, SjisView sortText) noexcept {
    std::size_t p = jtext::DbcsPos(row.caption, sortText);
    if (p == 0) {
        SjisView caption = row.caption;
        SjisView stem = caption.substr(0, caption.size() >= 2 ? caption.size() - 2 : 0);
        p = jtext::DbcsPos(stem, sortText);
    }
    if (p == 0 && !row.subItems.empty())
        p = jtext::DbcsPos(row.subItems[0], sortText);
    return p == 0 ? kNotInInput : static_cast<long>(p);
}

long LengthKey(const ResultRow& row) noexcept {
    std::size_t first = row.subItems.empty() ? 0 : row.subItems[0].size();
    return static_cast<long>(std::max(row.caption.size(), first));
}

void ApplyKanjiSortMode(ResultList& list, ListSortMode mode, SjisView inputText) {
    switch (mode) {
    case smAuto:
        list.resort();
        break;
    case smPosition:
        sortByPosition(list, inputText);
        break;
    default:
        break;
    }
}

void ApplyDictSortMode(ResultList& list, ListSortMode mode, SjisView inputText) {
    if (mode != smLength) {
        ApplyKanjiSortMode(list, mode, inputText);
        return;
    }
    // Longest first: negated keys in an ascending stable sort.
    std::vector<long> keys;
    keys.reserve(list.rowCount());
    for (const ResultRow& row : list.rows())
        keys.push_back(-LengthKey(row));
    list.sortByKeys(keys);
}

} // namespace lexi::search
