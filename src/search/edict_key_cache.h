#pragma once
// A compact summary of every EDICT entry's key (the first bytes and lengths of
// its headword and reading), in the index's headword-length arrangement. The
// Japanese scan uses it to pass over entries that cannot match without
// reading their lines, which would otherwise cost one scattered memory (or
// file) access per entry.

#include "entry_summaries.h"

#include "dictdata/data_source.h"
#include "dictdata/index_records.h"

#include <cstdint>
#include <vector>

namespace lexi::search {

struct EntryKeyInfo {
    enum Flags : std::uint8_t {
        kStemRule = 1, // kind 7 and the headword ends in a u-row ending
        kSlow = 2,     // no summary: always read the entry
    };
    char head[4] = {};    // first bytes of the headword (valid up to headLength)
    char reading[4] = {}; // first bytes of the reading (valid up to readingLength)
    std::uint8_t headLength = 0;
    std::uint8_t readingLength = 0;
    std::uint8_t flags = 0;
    std::uint8_t unused = 0;
};

class EdictKeyCache {
  public:
    // Brings the summaries in line with index, reading the keys from src
    // when they belong to another index (or none). src must hold the data
    // the index was built from.
    void update(dictdata::EdictIndex& index, const dictdata::DataSource& src);
    // Takes kept summaries of index's records in that arrangement instead.
    void adopt(const dictdata::EdictIndex& index, std::span<const EntryKeyInfo> kept) {
        m_cache.adopt(index, kept);
    }
    // The summary of record i of the headword-length arrangement.
    [[nodiscard]] const EntryKeyInfo& operator[](std::size_t i) const noexcept {
        return m_cache[i];
    }
    [[nodiscard]] std::span<const EntryKeyInfo> all() const noexcept { return m_cache.all(); }
    [[nodiscard]] std::size_t size() const noexcept { return m_cache.size(); }
    // How many times the data was read to make the summaries (for tests).
    [[nodiscard]] int builds() const noexcept { return m_cache.builds(); }

  private:
    EntrySummaries<EntryKeyInfo, dictdata::EdictIndexOrder::HeadwordLength> m_cache;
};

// Summary of one key (the key part without its final blank, unstripped).
[[nodiscard]] EntryKeyInfo SummarizeKey(jtext::SjisView key, std::uint8_t entryKind) noexcept;

} // namespace lexi::search
