#pragma once
// Per-entry summaries of the EDICT index kept in the index's current
// arrangement. The summaries are made once, reading the data in file order
// (one pass from start to end), and re-arranged without reading the data
// again whenever the index is sorted into another arrangement.

#include "dictdata/data_source.h"
#include "dictdata/index_records.h"

#include <algorithm>
#include <cstdint>
#include <utility>
#include <vector>

namespace lexi::search {

template <typename Info> class ArrangedCache {
  public:
    // Brings the summaries in line with index's arrangement. make(record, src,
    // scratch) gives the summary of one entry; it is called in file order,
    // and only when the index holds entries not summarised yet.
    template <typename Make>
    void update(const dictdata::EdictIndex& index, const dictdata::DataSource& src, Make&& make) {
        const std::size_t n = index.size();
        bool same = m_offsets.size() == n;
        for (std::size_t i = 0; same && i < n; ++i)
            same = m_offsets[i] == index[i].lineOffset;
        if (same)
            return;
        if (!arrange(index)) {
            summarise(index, src, make);
            (void)arrange(index);
        }
    }
    [[nodiscard]] const Info& operator[](std::size_t i) const noexcept { return m_arranged[i]; }
    [[nodiscard]] std::size_t size() const noexcept { return m_arranged.size(); }
    // How many times the data was read to make the summaries.
    [[nodiscard]] int builds() const noexcept { return m_builds; }

  private:
    static constexpr int kBucketShift = 6;

    template <typename Make>
    void summarise(const dictdata::EdictIndex& index, const dictdata::DataSource& src, Make& make) {
        std::vector<std::pair<std::int32_t, std::uint32_t>> byOffset;
        byOffset.reserve(index.size());
        for (std::size_t i = 0; i < index.size(); ++i)
            byOffset.emplace_back(index[i].lineOffset, static_cast<std::uint32_t>(i));
        std::sort(byOffset.begin(), byOffset.end());
        m_fileOffsets.clear();
        m_fileInfo.clear();
        m_fileOffsets.reserve(byOffset.size());
        m_fileInfo.reserve(byOffset.size());
        jtext::SjisBytes scratch;
        for (const auto& [offset, i] : byOffset) {
            m_fileOffsets.push_back(offset);
            m_fileInfo.push_back(make(index[i], src, scratch));
        }
        // m_buckets[b]: the first file-order entry whose offset >> shift is >= b,
        // for the offsets inside the data (a record outside it is found by
        // a search of all offsets instead).
        const std::int64_t last = m_fileOffsets.empty() ? 0 : m_fileOffsets.back();
        const std::int64_t covered = std::clamp<std::int64_t>(last, 0, src.size());
        m_buckets.assign(static_cast<std::size_t>((covered >> kBucketShift) + 2), 0);
        std::size_t j = 0;
        for (std::size_t b = 0; b < m_buckets.size(); ++b) {
            while (j < m_fileOffsets.size() && (static_cast<std::int64_t>(m_fileOffsets[j]) >>
                                                kBucketShift) < static_cast<std::int64_t>(b))
                ++j;
            m_buckets[b] = static_cast<std::uint32_t>(j);
        }
        ++m_builds;
    }

    // Re-arranges the file-order summaries; false when an entry of index has
    // no summary (new or changed index).
    bool arrange(const dictdata::EdictIndex& index) {
        const std::size_t n = index.size();
        if (m_fileOffsets.size() != n)
            return false;
        std::vector<Info> arranged(n);
        for (std::size_t i = 0; i < n; ++i) {
            const std::int32_t offset = index[i].lineOffset;
            std::size_t j = 0;
            std::size_t end = m_fileOffsets.size();
            const std::size_t b = static_cast<std::size_t>(std::max(offset, 0)) >> kBucketShift;
            if (offset >= 0 && b + 1 < m_buckets.size()) {
                j = m_buckets[b];
                end = m_buckets[b + 1];
                while (j < end && m_fileOffsets[j] < offset)
                    ++j;
            } else {
                j = static_cast<std::size_t>(
                    std::lower_bound(m_fileOffsets.begin(), m_fileOffsets.end(), offset) -
                    m_fileOffsets.begin());
            }
            if (j >= end || m_fileOffsets[j] != offset)
                return false;
            arranged[i] = m_fileInfo[j];
        }
        m_arranged = std::move(arranged);
        m_offsets.resize(n);
        for (std::size_t i = 0; i < n; ++i)
            m_offsets[i] = index[i].lineOffset;
        return true;
    }

    std::vector<std::int32_t> m_offsets; // the arrangement of m_arranged
    std::vector<Info> m_arranged;
    std::vector<std::int32_t> m_fileOffsets; // ascending
    std::vector<Info> m_fileInfo;
    std::vector<std::uint32_t> m_buckets;
    int m_builds = 0;
};

} // namespace lexi::search
