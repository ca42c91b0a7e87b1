/*
 * Reduces each "/"-field of an EDICT gloss to its bare word by stripping leading "(...)" and
 * "{...}" tags and trailing parenthesised notes, then ranks a matched entry on those words.
 * HasExactSense and RankEnglishEntry both go through AnySenseWord with SenseWord, so every rule
 * about what a sense "reads as" lives in untagged and trimmedEnd.
 */
#include "english_ranking.h"

namespace lexi::search {

namespace {

// sense without its leading tags and blanks: "(n) (1) (pol) water" -> "water".
jtext::SjisView untagged(jtext::SjisView sense) noexcept {
    for (;;) {
        while (!sense.empty() && sense.front() == ' ')
            sense.remove_prefix(1);
        if (sense.empty() || (sense.front() != '(' && sense.front() != '{'))
            return sense;
        const char close = sense.front() == '(' ? ')' : '}';
        const std::size_t end = sense.find(close);
        // An unclosed tag ends the stripping: "(n water" is returned as it stands.
        if (end == jtext::SjisView::npos)
            return sense;
        sense.remove_prefix(end + 1);
    }
}

// s without blanks and closing notes at its end: "water (esp. cool or cold)"
// -> "water".
jtext::SjisView trimmedEnd(jtext::SjisView s) noexcept {
    for (;;) {
        while (!s.empty() && s.back() == ' ')
            s.remove_suffix(1);
        if (s.empty() || s.back() != ')')
            return s;
        const std::size_t open = s.rfind('(');
        // A sense that begins with its note, such as "(esp. cool)", is kept whole rather than cut
        // to nothing.
        if (open == jtext::SjisView::npos || open == 0)
            return s;
        s = s.substr(0, open);
    }
}

} // namespace

jtext::SjisView SenseWord(jtext::SjisView sense) noexcept {
    return trimmedEnd(untagged(sense));
}

bool HasExactSense(jtext::SjisView gloss, jtext::SjisView term) noexcept {
    if (term.empty())
        return false;
    return AnySenseWord(gloss, [term](jtext::SjisView word) {
        // "to eat" matches the term "eat", but a bare "to " (three bytes) never matches an empty
        // remainder.
        return word == term ||
               (word.size() > 3 && word.substr(0, 3) == "to " && word.substr(3) == term);
    });
}

bool HasPriorityField(jtext::SjisView gloss) noexcept {
    for (std::size_t at = gloss.find("/("); at != jtext::SjisView::npos;
         at = gloss.find("/(", at + 1)) {
        // Up to four bytes after the slash: "(P)/" inside the gloss, or just "(P)" when it ends
        // the gloss (size 3); "/(Pol)/" gives "(Po" and fails.
        const jtext::SjisView field = gloss.substr(at + 1, 4);
        if ((field.starts_with("(P)") || field.starts_with("(p)")) &&
            (field.size() == 3 || field[3] == '/'))
            return true;
    }
    return false;
}

EnglishRank RankEnglishEntry(jtext::SjisView gloss, const jtext::TermList& required,
                             const jtext::TermList& optional) noexcept {
    // Any one term from either list with an exact sense is enough; the required list is only
    // checked first.
    for (const jtext::TermList* list : {&required, &optional}) {
        for (const jtext::Term& t : *list) {
            if (HasExactSense(gloss, t.text))
                return erExactSense;
        }
    }
    return HasPriorityField(gloss) ? erPriority : erOther;
}

} // namespace lexi::search
