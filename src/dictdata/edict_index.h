#pragma once
// The EDICT index list: the records in file order and the two sorted
// arrangements the searches read them in. Each arrangement is made once (or
// taken from a kept copy) and then kept, so switching between a Japanese and
// an English search never sorts again.

#include "index_records.h"

#include <cstddef>
#include <cstdint>
#include <iterator>
#include <memory>
#include <span>
#include <vector>

namespace lexi::dictdata {

class EdictIndex {
  public:
    EdictIndex() = default;
    // Takes records in file order; the arrangement is FileOrder.
    explicit EdictIndex(std::vector<EdictIndexRecord> records);
    // Reads the records in place from bytes that hold them as an index file
    // does (little-endian records, nothing else), which backing keeps alive.
    // Where the host's byte order or the bytes' alignment does not allow it
    // they are decoded into a list instead. Trailing bytes short of a record
    // are ignored.
    EdictIndex(SjisView bytes, std::shared_ptr<const void> backing);
    EdictIndex(const EdictIndex& other);
    EdictIndex(EdictIndex&& other) noexcept;
    EdictIndex& operator=(const EdictIndex& other);
    EdictIndex& operator=(EdictIndex&& other) noexcept;
    ~EdictIndex() = default;

    [[nodiscard]] std::size_t size() const noexcept { return m_records.size(); }
    [[nodiscard]] bool empty() const noexcept { return m_records.empty(); }
    // Record i of the current arrangement; requires i < size().
    [[nodiscard]] const EdictIndexRecord& operator[](std::size_t i) const noexcept {
        switch (m_order) {
        case EdictIndexOrder::GlossLength:
            return m_gloss.records.empty() ? m_records[m_gloss.positions[i]] : m_gloss.records[i];
        case EdictIndexOrder::HeadwordLength:
            return m_headword.records.empty() ? m_records[m_headword.positions[i]]
                                              : m_headword.records[i];
        case EdictIndexOrder::FileOrder:
            break;
        }
        return m_records[i];
    }
    // The file-order position of record i of the current arrangement.
    [[nodiscard]] std::size_t fileIndex(std::size_t i) const noexcept {
        switch (m_order) {
        case EdictIndexOrder::GlossLength:
            return m_gloss.positions[i];
        case EdictIndexOrder::HeadwordLength:
            return m_headword.positions[i];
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
    // sort and a first Japanese search give). Each is made (or a kept one
    // checked) on first use and kept; FileOrder goes back to file order.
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
    // Takes kept arrangements read in place (backing keeps them alive), each
    // with the checksum (KeptChecksum) its bytes must have. Nothing of them
    // is read now: each is checked as adoptArrangements checks them, and its
    // checksum, when it is first used or checkArrangement asks; one that
    // fails is made by sorting instead. Counts other than size() are not
    // taken (false).
    bool adoptKeptArrangements(std::span<const std::uint32_t> glossOrder,
                               std::uint64_t glossChecksum,
                               std::span<const std::uint32_t> headwordOrder,
                               std::uint64_t headwordChecksum, std::shared_ptr<const void> backing);
    // Checks the kept arrangement of order now when it is not checked yet.
    // False when it failed, now or before (it is then made by sorting).
    bool checkArrangement(EdictIndexOrder order);

    // Copies the records of the arrangements made so far into their order,
    // so that a scan reads them one after another instead of through the
    // positions (worth it for a run that scans many times; a one-shot
    // lookup reads through the positions).
    void copyArrangedRecords();

    // Differs between two indexes made from different records (a copy or a
    // move keeps it): what summaries of the entries are matched against.
    [[nodiscard]] std::uint64_t identity() const noexcept { return m_identity; }
    // KeptChecksum of the records in their index file form, worked out once.
    [[nodiscard]] std::uint64_t recordsChecksum() const;
    // Gives that checksum when the caller already worked it out.
    void knowRecordsChecksum(std::uint64_t checksum) noexcept {
        m_checksum = checksum;
        m_checksumKnown = true;
    }

  private:
    struct Arrangement {
        std::vector<std::uint32_t> made;
        std::span<const std::uint32_t> positions; // made, or kept bytes
        // The records in the arrangement, so that a scan reads them in turn
        // (empty until copyArrangedRecords).
        std::vector<EdictIndexRecord> records;
        bool unchecked = false; // kept positions not checked yet
        bool rejected = false;  // kept positions that failed their check
        std::uint64_t checksum = 0;
    };
    [[nodiscard]] bool validArrangement(std::span<const std::uint32_t> positions,
                                        EdictIndexOrder order) const;
    Arrangement& slot(EdictIndexOrder order) noexcept {
        return order == EdictIndexOrder::GlossLength ? m_gloss : m_headword;
    }
    std::span<const std::uint32_t> make(EdictIndexOrder order);
    // Points the views at this object's own lists after a copy or a move.
    void takeViews(const EdictIndex& from) noexcept;
    // The records in the arrangement positions gives.
    [[nodiscard]] std::vector<EdictIndexRecord>
    arranged(std::span<const std::uint32_t> positions) const;

    std::vector<EdictIndexRecord> m_ownRecords;
    std::span<const EdictIndexRecord> m_records; // m_ownRecords, or bytes backed below
    std::shared_ptr<const void> m_recordsBacking;
    std::shared_ptr<const void> m_keptBacking;
    Arrangement m_gloss;
    Arrangement m_headword;
    EdictIndexOrder m_order = EdictIndexOrder::FileOrder;
    std::uint64_t m_identity = 0;
    mutable std::uint64_t m_checksum = 0;
    mutable bool m_checksumKnown = false;
};

} // namespace lexi::dictdata
