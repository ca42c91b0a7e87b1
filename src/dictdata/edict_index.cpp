#include "edict_index.h"

#include <atomic>
#include <numeric>

namespace lexi::dictdata {

namespace {

std::uint64_t nextIdentity() noexcept {
    static std::atomic<std::uint64_t> last{0};
    return ++last;
}

} // namespace

EdictIndex::EdictIndex(std::vector<EdictIndexRecord> records)
    : m_records(std::move(records)), m_identity(nextIdentity()) {}

std::vector<std::uint32_t>& EdictIndex::make(EdictIndexOrder order) {
    const auto keyOf = [this, order](std::uint32_t p) { return EdictSortKey(m_records[p], order); };
    if (order == EdictIndexOrder::GlossLength) {
        if (m_glossOrder.size() != m_records.size()) {
            m_glossOrder.resize(m_records.size());
            std::iota(m_glossOrder.begin(), m_glossOrder.end(), std::uint32_t{0});
            SortIndexList(m_glossOrder, keyOf);
        }
        if (m_glossRecords.size() != m_records.size())
            m_glossRecords = arranged(m_glossOrder);
        return m_glossOrder;
    }
    if (m_headwordOrder.size() != m_records.size()) {
        m_headwordOrder = make(EdictIndexOrder::GlossLength);
        SortIndexList(m_headwordOrder, keyOf);
    }
    if (m_headwordRecords.size() != m_records.size())
        m_headwordRecords = arranged(m_headwordOrder);
    return m_headwordOrder;
}

std::vector<EdictIndexRecord> EdictIndex::arranged(std::span<const std::uint32_t> positions) const {
    std::vector<EdictIndexRecord> out;
    out.reserve(positions.size());
    for (const std::uint32_t p : positions)
        out.push_back(m_records[p]);
    return out;
}

void EdictIndex::sortBy(EdictIndexOrder order) {
    if (order != EdictIndexOrder::FileOrder)
        (void)make(order);
    m_order = order;
}

std::span<const std::uint32_t> EdictIndex::arrangement(EdictIndexOrder order) {
    if (order == EdictIndexOrder::FileOrder)
        return {};
    return make(order);
}

bool EdictIndex::validArrangement(std::span<const std::uint32_t> positions,
                                  EdictIndexOrder order) const {
    const std::size_t n = m_records.size();
    if (positions.size() != n)
        return false;
    std::vector<bool> seen(n, false);
    int lastKey = 0;
    for (std::size_t i = 0; i < n; ++i) {
        const std::uint32_t p = positions[i];
        if (p >= n || seen[p])
            return false;
        seen[p] = true;
        const int key = EdictSortKey(m_records[p], order);
        if (i > 0 && key < lastKey)
            return false;
        lastKey = key;
    }
    return true;
}

bool EdictIndex::adoptArrangements(std::vector<std::uint32_t> glossOrder,
                                   std::vector<std::uint32_t> headwordOrder) {
    if (!validArrangement(glossOrder, EdictIndexOrder::GlossLength) ||
        !validArrangement(headwordOrder, EdictIndexOrder::HeadwordLength))
        return false;
    m_glossOrder = std::move(glossOrder);
    m_headwordOrder = std::move(headwordOrder);
    // The records are arranged when an arrangement is first used.
    m_glossRecords.clear();
    m_headwordRecords.clear();
    if (m_order != EdictIndexOrder::FileOrder)
        (void)make(m_order);
    return true;
}

} // namespace lexi::dictdata
