#pragma once
// "Find Conjugated Forms": after the Japanese scan, the entries that the
// conjugated words of the text come from get their form in the Form column;
// those the scan did not list are added, under the same Maximum Matches.

#include "deinflect.h"
#include "search_run.h"

#include "jtext/terms.h"

#include <cstdint>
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
    // File-order positions of the entries whose headword or reading is word.
    [[nodiscard]] std::vector<std::uint32_t> find(jtext::SjisView word,
                                                  const dictdata::EdictIndex& index,
                                                  const dictdata::DataSource& src,
                                                  jtext::SjisBytes& scratch) const;

  private:
    std::vector<std::pair<std::uint64_t, std::uint32_t>> m_keys; // hash, file position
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
