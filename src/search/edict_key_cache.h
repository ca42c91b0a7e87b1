#pragma once
// A compact summary of every EDICT entry's key (the first bytes and lengths of
// its headword and reading), in the index's headword-length arrangement. The
// Japanese scan uses it to pass over entries that cannot match without
// reading their lines, which would otherwise cost one scattered memory (or
// file) access per entry.

#include "entry_summaries.h"

#include "dictdata/data_source.h"
#include "dictdata/index_records.h"

#include <algorithm>
#include <cstdint>
#include <span>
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

// The entries of the headword-length arrangement by the first bytes of the
// needles they are compared by (headword, verb stem, reading; see
// EntryNeedles), sorted by those bytes. A short text can match only the
// entries whose needles begin as one of its keys does, and this finds them by
// binary search instead of passing over every entry.
class HeadwordKeys {
  public:
    // Sorts the needles of the summaries (in the headword-length
    // arrangement). Leaves the index unbuilt (built() false) for more entries
    // than the positions it holds can tell.
    void build(std::span<const EntryKeyInfo> summaries);
    void clear() noexcept;
    [[nodiscard]] bool built() const noexcept { return m_built; }

    // Calls fn(i) for every entry i with a needle of at most maxLength bytes
    // whose key (as NeedleKey makes it: byte count in the high half, the
    // first bytes in the low half, first byte lowest) is key (an entry may
    // come more than once). Needle lengths count as at most 255, as the
    // summaries keep them.
    template <typename Fn>
    void forNeedleKey(std::uint64_t key, std::size_t maxLength, Fn&& fn) const;
    // Calls fn(i) for every entry i with a needle that begins with the n
    // bytes (1 or 2) at prefix (an entry may come more than once).
    template <typename Fn> void forPrefix(const char* prefix, std::size_t n, Fn&& fn) const;
    // The entries without a summary, which every scan reads.
    [[nodiscard]] std::span<const std::uint32_t> unsummarized() const noexcept {
        return m_unsummarized;
    }

  private:
    static constexpr unsigned kPositionBits = 22;
    static constexpr std::uint64_t kPositionMask = (std::uint64_t{1} << kPositionBits) - 1;
    template <typename Fn>
    void forRange(std::uint32_t firstBytes, std::uint32_t lastBytes, unsigned lengthClass,
                  std::size_t maxLength, Fn&& fn) const;

    // (first four bytes, big-endian, zero-padded) << 32 | length class << 30
    // | length << 22 | position; sorted by the bytes, positions ascending
    // among equal bytes.
    std::vector<std::uint64_t> m_needles;
    std::vector<std::uint32_t> m_unsummarized;
    bool m_built = false;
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
        m_headwordKeys.clear();
    }
    // The summaries' needles sorted for lookup, made on first use after the
    // summaries changed.
    [[nodiscard]] const HeadwordKeys& headwordKeys();
    // True when the sorted needles of the current summaries are made.
    [[nodiscard]] bool headwordKeysMade() const noexcept { return m_headwordKeys.built(); }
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
    HeadwordKeys m_headwordKeys;
};

// Summary of one key (the key part without its final blank, unstripped).
[[nodiscard]] EntryKeyInfo SummarizeKey(jtext::SjisView key, std::uint8_t entryKind) noexcept;

// ---------------------------------------------------------------------------

template <typename Fn>
void HeadwordKeys::forRange(std::uint32_t firstBytes, std::uint32_t lastBytes, unsigned lengthClass,
                            std::size_t maxLength, Fn&& fn) const {
    const std::uint64_t low = std::uint64_t{firstBytes} << 32;
    auto it = std::lower_bound(m_needles.begin(), m_needles.end(), low);
    for (; it != m_needles.end() && (*it >> 32) <= lastBytes; ++it) {
        if (lengthClass != 0 && ((*it >> 30) & 3) != lengthClass)
            continue;
        if (((*it >> kPositionBits) & 0xFF) > maxLength)
            continue;
        fn(static_cast<std::uint32_t>(*it & kPositionMask));
    }
}

template <typename Fn>
void HeadwordKeys::forNeedleKey(std::uint64_t key, std::size_t maxLength, Fn&& fn) const {
    const auto length = static_cast<std::uint32_t>(key >> 32);
    const auto bytes = static_cast<std::uint32_t>(key);
    std::uint32_t be = (bytes & 0xFF) << 24;
    if (length >= 2)
        be |= ((bytes >> 8) & 0xFF) << 16;
    if (length >= 4)
        be |= ((bytes >> 16) & 0xFF) << 8 | ((bytes >> 24) & 0xFF);
    const unsigned lengthClass = length >= 4 ? 3 : length >= 2 ? 2 : 1;
    forRange(be, be, lengthClass, maxLength, fn);
}

template <typename Fn>
void HeadwordKeys::forPrefix(const char* prefix, std::size_t n, Fn&& fn) const {
    std::uint32_t be = std::uint32_t{static_cast<unsigned char>(prefix[0])} << 24;
    std::uint32_t free = 0x00FFFFFF;
    if (n >= 2) {
        be |= std::uint32_t{static_cast<unsigned char>(prefix[1])} << 16;
        free = 0x0000FFFF;
    }
    forRange(be, be | free, 0, 255, fn);
}

} // namespace lexi::search
