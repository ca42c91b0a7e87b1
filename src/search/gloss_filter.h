#pragma once
// A 128-bit signature of the byte pairs of every EDICT entry's gloss text,
// in the index's gloss-length arrangement. The English scan reads only the
// glosses whose signature holds every byte pair of the terms they need, which
// spares one scattered memory (or file) access for most entries.

#include "entry_summaries.h"

#include "dictdata/data_source.h"
#include "dictdata/index_records.h"
#include "jtext/sjis.h"

#include <array>
#include <cstdint>
#include <vector>

namespace lexi::search {

// Signature bits of the byte pairs of text, ASCII letters folded to lower case
// (so the signature of a text also covers its lowered form).
using GlossSignature = std::array<std::uint64_t, 2>;
[[nodiscard]] GlossSignature SignatureOf(jtext::SjisView text) noexcept;

// True when every bit of need is in have.
[[nodiscard]] constexpr bool Covers(const GlossSignature& have,
                                    const GlossSignature& need) noexcept {
    return (have[0] & need[0]) == need[0] && (have[1] & need[1]) == need[1];
}

class GlossFilterCache {
  public:
    // Brings the signatures in line with index, reading the gloss texts from
    // src when they belong to another index (or none).
    void update(dictdata::EdictIndex& index, const dictdata::DataSource& src);
    // Takes kept signatures of index's records in that arrangement instead.
    void adopt(const dictdata::EdictIndex& index, std::span<const GlossSignature> kept) {
        m_cache.adopt(index, kept);
    }
    // The signature of record i of the gloss-length arrangement.
    [[nodiscard]] const GlossSignature& operator[](std::size_t i) const noexcept {
        return m_cache[i];
    }
    [[nodiscard]] std::span<const GlossSignature> all() const noexcept { return m_cache.all(); }
    [[nodiscard]] std::size_t size() const noexcept { return m_cache.size(); }
    // How many times the data was read to make the signatures (for tests).
    [[nodiscard]] int builds() const noexcept { return m_cache.builds(); }

  private:
    EntrySummaries<GlossSignature, dictdata::EdictIndexOrder::GlossLength> m_cache;
};

} // namespace lexi::search
