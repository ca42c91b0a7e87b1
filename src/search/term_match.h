#pragma once
// Matching a text (EDICT glosses, a KANJIDIC section) against the required
// and optional terms of a search under the match mode.

#include "search_options.h"

#include "jtext/terms.h"

namespace lexi::search {

// True for the bytes of an English or code word: A-Z, a-z, '-', 0-9.
[[nodiscard]] constexpr bool IsWordByte(char c) noexcept {
    return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || c == '-' || (c >= '0' && c <= '9');
}

// Whether the occurrence of term at the 1-based position p of text fits the
// match mode. Kana kinds (1, 4) look at the two-byte neighbours (a lead byte
// before at p-2 or after at p+L rejects), English and code kinds (3, 8) at
// the one-byte neighbours (a word byte rejects); other kinds always fit.
// MatchMode::Start checks before, MatchMode::End after, MatchMode::WholeWord both, anything else
// nothing.
[[nodiscard]] bool OccurrenceFitsMatchMode(SjisView term, SjisView text, jtext::TermKind kind,
                                           std::size_t p, MatchMode mode) noexcept;

// How LineMatchesTerms compares: match mode, case and the characters removed
// on "try removed match".
struct TermMatchRules {
    MatchMode mode = MatchMode::Start;
    bool caseSensitive = true;
    SjisView charsToStrip; // used only when remove is true
};

// True when every required term and (if there are optional terms) at least
// one optional term occur in text with their first occurrence fitting the
// match mode. With remove, the characters of charsToStrip are dropped from
// text first; without case sensitivity text is lowered (terms are expected
// lowered already). No terms at all never match.
[[nodiscard]] bool LineMatchesTerms(SjisView text, const jtext::TermList& required,
                                    const jtext::TermList& optional, bool remove,
                                    const TermMatchRules& rules);

// terms without repeats (the same text and kind), in the order of their first
// occurrence. LineMatchesTerms gives the same answer for them as for the
// terms, so a text that repeats a word is compared once per line.
[[nodiscard]] jtext::TermList UniqueTerms(const jtext::TermList& terms);

// The same test on a text already stripped and lowered as the rules ask;
// scratch buffers are not needed. Used by the scans that prepare the text.
[[nodiscard]] bool PreparedLineMatchesTerms(SjisView text, const jtext::TermList& required,
                                            const jtext::TermList& optional,
                                            MatchMode mode) noexcept;

} // namespace lexi::search
