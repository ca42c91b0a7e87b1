#pragma once
// The Japanese text search: the EDICT entries whose headword or reading occurs
// in the terms of a Japanese text, longest entries first; the Dictionary rows
// and their Frequency Average.

#include "search_run.h"

#include "jtext/terms.h"

#include <cstdint>
#include <vector>

namespace lexi::search {

// Which characters start at the character boundaries of a text. An exact
// quick test: mayContain(needle) is false only when DbcsPos(needle, text) is 0.
class BoundaryCharFilter {
  public:
    BoundaryCharFilter();
    // Records the characters of text (replacing what was recorded before).
    void build(SjisView text);
    // False when needle cannot occur at a character boundary of the text.
    [[nodiscard]] bool mayContain(SjisView needle) const noexcept;
    // mayContain for a needle of length bytes whose first min(length, 4)
    // bytes are at first.
    [[nodiscard]] bool mayContainPrefix(const char* first, std::size_t length) const noexcept;

  private:
    std::vector<std::uint64_t> m_pairs; // 65536 bits: first two bytes at a boundary
    std::vector<std::uint64_t> m_quads; // 65536 bits: hashes of four bytes at a boundary
    std::uint64_t m_first[4] = {};      // 256 bits: first byte at a boundary
    std::size_t m_size = 0;
};

// True when a term of kind termKind is compared with an entry of entryKind:
// 1 with 1; 4 with 4, 6, 7; 6 with 6; 7 with 7, 4, 6; 99 with 99.
[[nodiscard]] bool KindsCompatible(jtext::TermKind termKind, std::uint8_t entryKind) noexcept;

// The terms of one Japanese dictionary scan with their wildcard flags. Terms
// change when a match is cut out of them (Match Substrings off).
class JapaneseScanState {
  public:
    // flags must have one entry per term (missing ones count as false).
    JapaneseScanState(jtext::TermList terms, std::vector<bool> wildcardFlags);

    [[nodiscard]] const jtext::TermList& terms() const noexcept { return m_terms; }
    [[nodiscard]] const std::vector<bool>& wildcardFlags() const noexcept { return m_flags; }
    // True when some term is compared with entries of entryKind.
    [[nodiscard]] bool anyCompatible(std::uint8_t entryKind) const noexcept;

    // Term i with len bytes from the 1-based position p replaced by one blank;
    // its kind becomes ClassifyTextKind of the new text.
    void cutOut(std::size_t i, std::size_t p, std::size_t len);

    // Derived per-term data (for the matcher).
    [[nodiscard]] const BoundaryCharFilter& filter(std::size_t i) const { return m_filters[i]; }
    [[nodiscard]] std::size_t nonStarBytes(std::size_t i) const { return m_nonStar[i]; }

  private:
    void refresh(std::size_t i);
    void refreshKinds();

    jtext::TermList m_terms;
    std::vector<bool> m_flags;
    std::vector<BoundaryCharFilter> m_filters;
    std::vector<std::size_t> m_nonStar;
    bool m_kindUsed[256] = {};
};

// Steps before the scan: the match-mode patterns (term + "*", "*" + term + "*",
// "*" + term, none for mmWholeWord and mmNone) appended after the terms when
// the first term has no wildcard; the wildcard flags (all false when the
// Clipboard Link is on and target is not stDictionary, else HasWildcard of
// each term); and, with remove, every term stripped of the characters of
// stripChars (after its flag was taken).
[[nodiscard]] JapaneseScanState PrepareJapaneseScan(const jtext::TermList& terms, MatchMode mode,
                                                    bool clipboardLink, SearchTarget target,
                                                    bool remove, SjisView stripChars);

// Whether an entry with this key (the key part without its final blank,
// already stripped when removal is on), headword kind and index key length
// matches a term of state, under the headword, verb-stem, hiragana-entry and
// reading rules. The first matching term decides; without substrings the
// match is cut out of that term.
[[nodiscard]] bool MatchDictionaryKey(SjisView key, std::uint8_t entryKind, std::size_t keyLength,
                                      JapaneseScanState& state, bool substrings);

// False when no term of state can match an entry with this key summary, kind
// and index key length (so MatchDictionaryKey would return false and change
// nothing); true when the entry must be read and matched. Only for scans
// without character removal.
[[nodiscard]] bool EntryMayMatch(const EntryKeyInfo& info, std::uint8_t entryKind,
                                 std::size_t keyLength, const JapaneseScanState& state) noexcept;

// MatchDictionaryKey for entry n of run.edictIndex, read from run.edict. The
// entry is not read when no term is of a compatible kind.
[[nodiscard]] bool MatchDictionaryEntry(SearchRun& run, std::size_t n, bool remove,
                                        SjisView stripChars, JapaneseScanState& state);

// Adds the Dictionary row of entry n of run.edictIndex: word, reading,
// definition (glosses joined by ", ") and Frequency Average. Refuses (false)
// a word already listed when the Dictionary's Auto Clear is off.
bool AddDictionaryRow(SearchRun& run, std::size_t n);

// The average KANJIDIC frequency rank of the kanji of word (2500 for a kanji
// without one; kanji missing from KANJIDIC are ignored), or -1 when the word
// has no known kanji.
[[nodiscard]] long FrequencyAverage(SearchRun& run, SjisView word);

// The Dictionary part of a Japanese search: sorts the EDICT index by headword
// length, scans it from the longest entries down and adds the matching rows,
// up to Maximum Matches. terms are the Japanese terms of the search.
void JapaneseDictionaryScan(SearchRun& run, const jtext::TermList& terms);

} // namespace lexi::search
