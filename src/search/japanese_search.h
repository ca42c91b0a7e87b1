#pragma once
// The Japanese text search: the EDICT entries whose headword or reading occurs
// in the terms of a Japanese text, longest entries first; the Dictionary rows
// and their Frequency Average.

#include "japanese_terms.h"
#include "search_run.h"

#include "jtext/terms.h"

#include <cstdint>
#include <functional>
#include <vector>

namespace lexi::search {

// Steps before the scan: the match-mode patterns (term + "*", "*" + term + "*",
// "*" + term, none for MatchMode::WholeWord and MatchMode::None) appended after the terms when
// the first term has no wildcard; the wildcard flags (all false when the
// Clipboard Link is on and target is not SearchTarget::Dictionary, else HasWildcard of
// each term); and, with remove, every term stripped of the characters of
// stripChars (after its flag was taken). mergeIdentical and keepGoing as for
// JapaneseScanState.
[[nodiscard]] JapaneseScanState PrepareJapaneseScan(const jtext::TermList& terms, MatchMode mode,
                                                    bool clipboardLink, SearchTarget target,
                                                    bool remove, SjisView stripChars,
                                                    bool mergeIdentical = true,
                                                    const std::function<bool()>& keepGoing = {});

// Whether an entry with this key (the key part without its final blank,
// already stripped when removal is on), headword kind and index key length
// matches a term of state, under the headword, verb-stem, hiragana-entry and
// reading rules. The first matching term (by position) decides; without
// substrings the match is cut out of that term. Only the candidates of state
// are compared: `listed` when given (what EntryMayMatch listed for this
// entry, the state unchanged since), else state.candidates of the key.
[[nodiscard]] bool MatchDictionaryKey(SjisView key, std::uint8_t entryKind, std::size_t keyLength,
                                      JapaneseScanState& state, bool substrings,
                                      const std::vector<std::uint32_t>* listed = nullptr);

// False when no term of state can match an entry with this key summary, kind
// and index key length (so MatchDictionaryKey would return false and change
// nothing); true when the entry must be read and matched. Only for scans
// without character removal. When it had to list the entry's candidates to
// decide, and listed is given, *listed is set to that list (valid until the
// next candidates call on state) for MatchDictionaryKey; else it is left as
// it is.
[[nodiscard]] bool EntryMayMatch(const EntryKeyInfo& info, std::uint8_t entryKind,
                                 std::size_t keyLength, JapaneseScanState& state,
                                 const std::vector<std::uint32_t>** listed = nullptr);

// MatchDictionaryKey for entry n of run.edictIndex, read from run.edict. The
// entry is not read when no term is of a compatible kind. listed as for
// MatchDictionaryKey (only without removal: it was found from the key as
// read).
[[nodiscard]] bool MatchDictionaryEntry(SearchRun& run, std::size_t n, bool remove,
                                        SjisView stripChars, JapaneseScanState& state,
                                        const std::vector<std::uint32_t>* listed = nullptr);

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
