#include "sort_modes.h"

#include "jtext/char_class.h"
#include "jtext/dbcs.h"

#include <algorithm>
#include <cstdint>
#include <vector>

namespace lexi::search {

namespace {

constexpr long kNotInInput = 99999;

// PositionKey with the text searched by find(needle) (DbcsPos or the same
// answer found another way).
template <typename Find> long positionKey(const ResultRow& row, Find&& find) {
    std::size_t p = find(SjisView(row.caption));
    if (p == 0) {
        SjisView caption = row.caption;
        SjisView stem = caption.substr(0, caption.size() >= 2 ? caption.size() - 2 : 0);
        p = find(stem);
    }
    if (p == 0 && !row.subItems.empty())
        p = find(SjisView(row.subItems[0]));
    return p == 0 ? kNotInInput : static_cast<long>(p);
}

// DbcsPos of every two-byte needle in one text, found in one walk over it: a
// Kanji Info list of a long text holds a row per kanji of the text, and
// searching the text once per row would take time in rows x text length.
class PairPositions {
  public:
    explicit PairPositions(SjisView text) : m_text(text), m_first(65536, 0) {
        std::size_t k = 0;
        while (k + 1 < text.size()) {
            std::uint32_t& first = m_first[jtext::charCode(text, k)];
            if (first == 0)
                first = static_cast<std::uint32_t>(k + 1);
            k += jtext::IsSjisLeadByte(text[k]) ? 2 : 1;
        }
    }
    // DbcsPos(needle, text).
    [[nodiscard]] std::size_t find(SjisView needle) const noexcept {
        if (needle.size() == 2 && m_text.size() < 0xFFFFFFFFu)
            return m_first[jtext::charCode(needle, 0)];
        return jtext::DbcsPos(needle, m_text);
    }

  private:
    SjisView m_text;
    std::vector<std::uint32_t> m_first;
};

void sortByPosition(ResultList& list, SjisView inputText) {
    const PairPositions positions(inputText);
    std::vector<long> keys;
    keys.reserve(list.rowCount());
    for (const ResultRow& row : list.rows())
        keys.push_back(positionKey(row, [&](SjisView n) { return positions.find(n); }));
    list.sortByKeys(keys);
}

} // namespace

long PositionKey(const ResultRow& row, SjisView sortText) noexcept {
    return positionKey(row, [&](SjisView n) { return jtext::DbcsPos(n, sortText); });
}

long LengthKey(const ResultRow& row) noexcept {
    std::size_t first = row.subItems.empty() ? 0 : row.subItems[0].size();
    return static_cast<long>(std::max(row.caption.size(), first));
}

void ApplyKanjiSortMode(ResultList& list, ListSortMode mode, SjisView inputText) {
    switch (mode) {
    case ListSortMode::Auto:
        list.resort();
        break;
    case ListSortMode::Position:
        sortByPosition(list, inputText);
        break;
    default:
        break;
    }
}

void ApplyDictSortMode(ResultList& list, ListSortMode mode, SjisView inputText) {
    if (mode != ListSortMode::Length) {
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
