#pragma once
// The EDICT index list: the records in file order and the two sorted
// arrangements the searches read them in. Each arrangement is made once (or
// taken from a kept copy) and then kept, so switching between a Japanese and
// an English search never sorts again.

#include "index_records.h"

#include <cstddef>
#include <cstdint>
#include <iterator>
#include <span>
#include <vector>

namespace lexi::dictdata {

class EdictIndex {
  public:
    EdictIndex() = default;
    // Takes records in file order; the arrangement is FileOrder.
    explicit EdictIndex(std::vector<EdictIndexRecord> records);

    [[nodiscard]] std::size_t size() const noexcept { return m_records.size(); }
    [[nodiscard]] bool empty() const noexcept { return m_records.empty(); }
    // Record i of the current arrangement; requires i < size().
    [[nodiscard]] const EdictIndexRecord& operator[](std::size_t i) const noexcept {
        switch (m_order) {
        case EdictIndexOrder::GlossLength:
            return m_glossRecords[i];
        case EdictIndexOrder::HeadwordLength:
            return m_headwordRecords[i];
        case EdictIndexOrder::FileOrder:
            break;
        }
        return m_records[i];
    }
    // The file-order position of record i of the current arrangement.
    [[nodiscard]] std::size_t fileIndex(std::size_t i) const noexcept {
        switch (m_order) {
        case EdictIndexOrder::GlossLength:
            return m_glossOrder[i];
        case EdictIndexOrder::HeadwordLength:
            return m_headwordOrder[i];
        case EdictIndexOrder::FileOrder:
            break;
        }
        return i;
    }
    // The records in file order, whatever the arrangement.
    [[nodiscard]] std::span<const EdictIndexRecord> records() const noexcept { return m_records; }

    // Iterates the current arrangement.
    class Iterator {
      public:
        using iterator_category = std::forward_iterator_tag;
        using value_type = EdictIndexRecord;
        using difference_type = std::ptrdiff_t;
        using pointer = const EdictIndexRecord*;
        using reference = const EdictIndexRecord&;
        Iterator() = default;
        Iterator(const EdictIndex* index, std::size_t i) : m_index(index), m_i(i) {}
        reference operator*() const noexcept { return (*m_index)[m_i]; }
        pointer operator->() const noexcept { return &(*m_index)[m_i]; }
        Iterator& operator++() noexcept {
            ++m_i;
            return *this;
        }
        Iterator operator++(int) noexcept {
            Iterator before = *this;
            ++m_i;
            return before;
        }
        friend bool operator==(const Iterator& a, const Iterator& b) noexcept {
            return a.m_i == b.m_i;
        }

      private:
        const EdictIndex* m_index = nullptr;
        std::size_t m_i = 0;
    };
    [[nodiscard]] Iterator begin() const noexcept { return {this, 0}; }
    [[nodiscard]] Iterator end() const noexcept { return {this, size()}; }

    // The current arrangement (EdictIndexOrder in the window's terms).
    [[nodiscard]] EdictIndexOrder order() const noexcept { return m_order; }
    // Arranges the records by order. GlossLength is SortIndexList by gloss
    // length from file order; HeadwordLength is SortIndexList by headword
    // length from the GlossLength arrangement (the arrangements the start-up
    // sort and a first Japanese search give). Each is made on first use and
    // kept; FileOrder goes back to file order.
    void sortBy(EdictIndexOrder order);
    // The same; kept for the callers that only need the order in place.
    void ensureOrder(EdictIndexOrder order) { sortBy(order); }

    // The arrangement of order as file-order positions, made now when it was
    // not made yet; empty for FileOrder.
    [[nodiscard]] std::span<const std::uint32_t> arrangement(EdictIndexOrder order);
    // Takes arrangements kept from an earlier run instead of sorting. Each
    // must hold every file-order position once and list the records in
    // ascending key order; else nothing is taken and the result is false.
    // The current order stays (with its arrangement as taken).
    bool adoptArrangements(std::vector<std::uint32_t> glossOrder,
                           std::vector<std::uint32_t> headwordOrder);

    // Differs between two indexes made from different records (a copy or a
    // move keeps it): what summaries of the entries are matched against.
    [[nodiscard]] std::uint64_t identity() const noexcept { return m_identity; }

  private:
    [[nodiscard]] bool validArrangement(std::span<const std::uint32_t> positions,
                                        EdictIndexOrder order) const;
    std::vector<std::uint32_t>& make(EdictIndexOrder order);
    // The records in the arrangement positions gives.
    [[nodiscard]] std::vector<EdictIndexRecord>
    arranged(std::span<const std::uint32_t> positions) const;

    std::vector<EdictIndexRecord> m_records;
    std::vector<std::uint32_t> m_glossOrder;
    std::vector<std::uint32_t> m_headwordOrder;
    // The records in each arrangement, so that a scan reads them in turn.
    std::vector<EdictIndexRecord> m_glossRecords;
    std::vector<EdictIndexRecord> m_headwordRecords;
    EdictIndexOrder m_order = EdictIndexOrder::FileOrder;
    std::uint64_t m_identity = 0;
};

} // namespace lexi::dictdata
