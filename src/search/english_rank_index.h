#pragma once
// What "Common Words First" needs to know of every EDICT entry so that an
// English search need not read every matching gloss: the priority entries,
// and the entries with a sense that reads as a given word. Made in memory in
// one pass over the data, once per index, in the gloss-length arrangement the
// English scan runs in.

#include "dictdata/data_source.h"
#include "dictdata/edict_index.h"
#include "jtext/sjis.h"

#include <cstdint>
#include <span>
#include <vector>

namespace lexi::search {

class EnglishRankIndex {
  public:
    // Brings the summaries in line with index, reading its glosses from src
    // when they belong to another index (or none).
    void update(dictdata::EdictIndex& index, const dictdata::DataSource& src);
    // True when the summaries were made for index.
    [[nodiscard]] bool describes(const dictdata::EdictIndex& index) const noexcept {
        return m_built && m_identity == index.identity() && m_size == index.size();
    }
    // The gloss-length positions of the entries whose glosses hold the field
    // "(P)" (HasPriorityField), ascending.
    [[nodiscard]] std::span<const std::uint32_t> priorityEntries() const noexcept {
        return m_priority;
    }
    // Appends the gloss-length positions of the entries that may have a sense
    // reading exactly as word, in either case (HasExactSense of the gloss, or
    // of the gloss lowered, with word or word lowered): every such entry, and
    // rarely one more.
    void appendExactSenseCandidates(jtext::SjisView word, std::vector<std::uint32_t>& out) const;
    // How many times the data was read to make the summaries (for tests).
    [[nodiscard]] int builds() const noexcept { return m_builds; }

  private:
    std::vector<std::uint32_t> m_priority;
    // (key of a sense word << 32) | position, ascending by key.
    std::vector<std::uint64_t> m_senses;
    std::uint64_t m_identity = 0;
    std::size_t m_size = 0;
    bool m_built = false;
    int m_builds = 0;
};

} // namespace lexi::search
