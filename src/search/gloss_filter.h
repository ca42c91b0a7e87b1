#pragma once
// A 128-bit signature of the byte pairs of every EDICT entry's gloss text,
// kept in the index's current arrangement. The English scan reads only the
// glosses whose signature holds every byte pair of the terms they need, which
// spares one scattered memory (or file) access for most entries.

#include "arranged_cache.h"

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
    // Brings the signatures in line with index's current arrangement, reading
    // the gloss texts from src when the arrangement changed since the last
    // call.
    void update(const dictdata::EdictIndex& index, const dictdata::DataSource& src);
    [[nodiscard]] const GlossSignature& operator[](std::size_t i) const noexcept {
        return m_cache[i];
    }
    [[nodiscard]] std::size_t size() const noexcept { return m_cache.size(); }
    // How many times the data was read to make the signatures (for tests).
    [[nodiscard]] int builds() const noexcept { return m_cache.builds(); }

  private:
    ArrangedCache<GlossSignature> m_cache;
};

} // namespace lexi::search
