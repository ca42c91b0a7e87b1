#pragma once
// Per-entry summaries of the EDICT index in one of its arrangements (the one
// the scan that reads them runs in), so that the scan reads them in turn.
// They are made in one pass over the data (start to end) and then arranged,
// or taken from a copy kept on disk.

#include "dictdata/data_source.h"
#include "dictdata/edict_index.h"

#include <cstdint>
#include <span>
#include <vector>

namespace lexi::search {

template <typename Info, dictdata::EdictIndexOrder Order> class EntrySummaries {
  public:
    EntrySummaries() = default;
    EntrySummaries(const EntrySummaries&) = delete;
    EntrySummaries& operator=(const EntrySummaries&) = delete;
    EntrySummaries(EntrySummaries&&) noexcept = default;
    EntrySummaries& operator=(EntrySummaries&&) noexcept = default;

    // Brings the summaries in line with index (arranged by Order). make(record,
    // src, scratch) gives the summary of one entry; it is called in file
    // order, and only when the summaries belong to no index or to another one.
    template <typename Make>
    void update(dictdata::EdictIndex& index, const dictdata::DataSource& src, Make&& make) {
        if (m_identity == index.identity() && m_all.size() == index.size())
            return;
        std::vector<Info> inFileOrder;
        inFileOrder.reserve(index.size());
        jtext::SjisBytes scratch;
        for (const dictdata::EdictIndexRecord& rec : index.records())
            inFileOrder.push_back(make(rec, src, scratch));
        std::vector<Info> made;
        made.reserve(index.size());
        for (const std::uint32_t p : index.arrangement(Order))
            made.push_back(inFileOrder[p]);
        m_made = std::move(made);
        m_all = m_made;
        m_identity = index.identity();
        ++m_builds;
    }
    // Takes summaries of index's records arranged by Order that outlive this
    // object (a kept copy), instead of making them. Ignored when the count
    // differs from index.size().
    void adopt(const dictdata::EdictIndex& index, std::span<const Info> kept) {
        if (kept.size() != index.size())
            return;
        m_made.clear();
        m_all = kept;
        m_identity = index.identity();
    }
    // The summary of record i of the Order arrangement; requires i < size().
    [[nodiscard]] const Info& operator[](std::size_t i) const noexcept { return m_all[i]; }
    // All summaries, arranged by Order.
    [[nodiscard]] std::span<const Info> all() const noexcept { return m_all; }
    [[nodiscard]] std::size_t size() const noexcept { return m_all.size(); }
    // How many times the data was read to make the summaries.
    [[nodiscard]] int builds() const noexcept { return m_builds; }

  private:
    std::vector<Info> m_made;
    std::span<const Info> m_all;
    std::uint64_t m_identity = 0;
    int m_builds = 0;
};

} // namespace lexi::search
