#pragma once
// "Find Conjugated Forms": after the Japanese scan, the entries that the
// conjugated words of the text come from get their form in the Form column;
// those the scan did not list are added, under the same Maximum Matches.

#include "deinflect.h"
#include "search_run.h"

#include "jtext/terms.h"

#include <cstdint>
#include <span>
#include <utility>
#include <vector>

namespace lexi::search {

// The entries of an EDICT index by headword and by reading, for finding the
// dictionary forms a deinflection gives. Made once per index.
class HeadwordLookup {
  public:
    // Brings the lookup in line with index (read from src) when it was made
    // for another index or none.
    void update(const dictdata::EdictIndex& index, const dictdata::DataSource& src);
    // Takes the entries of a lookup of index kept from an earlier run (as
    // entries() gives them; they must outlive this object) instead of
    // making them.
    void adopt(const dictdata::EdictIndex& index, std::span<const std::uint64_t> kept);
    // File-order positions of the entries whose headword or reading is word.
    [[nodiscard]] std::vector<std::uint32_t> find(jtext::SjisView word,
                                                  const dictdata::EdictIndex& index,
                                                  const dictdata::DataSource& src,
                                                  jtext::SjisBytes& scratch) const;
    // The lookup's entries, ascending: the hash of a headword or reading
    // (WordHash) in the high 32 bits, the entry's file position in the low.
    [[nodiscard]] std::span<const std::uint64_t> entries() const noexcept { return m_keys; }
    // The hash the entries are sorted by; the same in every run.
    [[nodiscard]] static std::uint32_t WordHash(jtext::SjisView word) noexcept;

  private:
    std::vector<std::uint64_t> m_made;
    std::span<const std::uint64_t> m_keys; // m_made, or kept entries
    std::uint64_t m_identity = 0;
    std::size_t m_size = 0;
};

// An entry explained by a word of the text.
struct ExplainedEntry {
    std::uint32_t filePosition = 0;
    jtext::SjisBytes headword;
    jtext::SjisBytes reading;
    jtext::SjisBytes form; // "行きました: polite past"
};

// The entries the words of terms come from, each once (the first word of the
// text that explains it, its longest reading), in text order.
[[nodiscard]] std::vector<ExplainedEntry>
ExplainConjugatedWords(SearchRun& run, const jtext::TermList& terms, const HeadwordLookup& lookup);

// The Form column's cells: rows [firstRow, end) of run.dictList (the rows of
// this search) whose entry is explained get the form as sub-item 3, the
// explained entries not among them are added while the rows of this search
// stay under Maximum Matches, and the explained rows move before the others
// of this search (keeping their order otherwise).
void AddConjugatedForms(SearchRun& run, const jtext::TermList& terms, std::size_t firstRow,
                        HeadwordLookup& lookup);

} // namespace lexi::search
