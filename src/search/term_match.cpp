/*
 * Tests a line against a search's required and optional terms. LineMatchesTerms strips and lowers
 * the text as the rules ask. PreparedLineMatchesTerms finds each term's first occurrence with
 * DbcsPos and passes it to OccurrenceFitsMatchMode, which checks the bytes around it according to
 * the term's kind. Positions are 1-based, and 0 means not found.
 */
#include "term_match.h"

#include "jtext/dbcs.h"

#include <string>
#include <unordered_set>

namespace lexi::search {

using jtext::TermKind;
using jtext::TermList;

namespace {

bool checksBefore(MatchMode mode) noexcept {
    return mode == MatchMode::Start || mode == MatchMode::WholeWord;
}
bool checksAfter(MatchMode mode) noexcept {
    return mode == MatchMode::End || mode == MatchMode::WholeWord;
}

} // namespace

bool OccurrenceFitsMatchMode(SjisView term, SjisView text, TermKind kind, std::size_t p,
                             MatchMode mode) noexcept {
    const std::size_t len = term.size();
    const std::size_t n = text.size();
    if (p == 0)
        return false;
    // The occurrence begins at text[p-1]. So text[p-3] is where a two-byte character just before
    // it would start, and text[p+len-1] is the first byte after it.
    if (kind == jtext::tkKatakana || kind == jtext::tkHiragana) {
        // Two-byte neighbours: the byte two before p and the byte right after
        // the occurrence when a whole two-byte character fits there.
        if (checksBefore(mode) && p > 2 && jtext::IsSjisLeadByte(text[p - 3]))
            return false;
        if (checksAfter(mode) && n >= p + len + 1 && jtext::IsSjisLeadByte(text[p + len - 1]))
            return false;
        return true;
    }
    if (kind == jtext::tkEnglish || kind == jtext::tkCode) {
        // Example: "cat" at p 4 in "concat" (n 6). Start mode sees text[2] 'n', a word byte, and
        // rejects. End mode finds n below p+len (7), so nothing follows and it fits.
        if (checksBefore(mode) && p > 1 && IsWordByte(text[p - 2]))
            return false;
        if (checksAfter(mode) && n >= p + len && IsWordByte(text[p + len - 1]))
            return false;
        return true;
    }
    return true;
}

bool PreparedLineMatchesTerms(SjisView text, const TermList& required, const TermList& optional,
                              MatchMode mode) noexcept {
    for (const jtext::Term& term : required) {
        std::size_t p = jtext::DbcsPos(term.text, text);
        // Only the first occurrence of each term is tested against the mode.
        if (p == 0 || !OccurrenceFitsMatchMode(term.text, text, term.kind, p, mode))
            return false;
    }
    if (!optional.empty()) {
        for (const jtext::Term& term : optional) {
            std::size_t p = jtext::DbcsPos(term.text, text);
            if (p != 0 && OccurrenceFitsMatchMode(term.text, text, term.kind, p, mode))
                return true;
        }
        return false;
    }
    // Reached only when there are no optional terms, so the line matches when every required term
    // fits; two empty lists give false.
    return !required.empty();
}

bool LineMatchesTerms(SjisView text, const TermList& required, const TermList& optional,
                      bool remove, const TermMatchRules& rules) {
    // Without stripping and with case sensitivity, the text is searched as given, with no copy.
    if (!remove && rules.caseSensitive)
        return PreparedLineMatchesTerms(text, required, optional, rules.mode);
    SjisBytes work;
    // Stripping comes before lowering, so charsToStrip meets the text in its original case.
    if (remove)
        work = jtext::DbcsStripChars(text, rules.charsToStrip);
    else
        work.assign(text);
    if (!rules.caseSensitive)
        work = jtext::DbcsLowerCase(work);
    return PreparedLineMatchesTerms(work, required, optional, rules.mode);
}

jtext::TermList UniqueTerms(const jtext::TermList& terms) {
    jtext::TermList unique;
    std::unordered_set<std::string> seen;
    for (const jtext::Term& t : terms) {
        // The key is the kind byte followed by the text, so the same text under two kinds stays as
        // two terms.
        std::string key(1, static_cast<char>(t.kind));
        key += t.text;
        if (seen.insert(std::move(key)).second)
            unique.push_back(t);
    }
    return unique;
}

} // namespace lexi::search
