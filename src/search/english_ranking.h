#pragma once
// The order "Common Words First" gives an English search: an entry with a
// sense that is exactly a search term, then a priority entry (its glosses
// hold the field "(P)"), then the rest.

#include "jtext/sjis.h"
#include "jtext/terms.h"

#include <cstdint>

namespace lexi::search {

enum EnglishRank : std::uint8_t {
    erExactSense = 0, // a sense reads exactly as a term ("water", or "to eat" for "eat")
    erPriority = 1,   // "(P)" entry
    erOther = 2,
};

// The word a sense reads as: its leading tags ("(n)", "(1)", "{comp}"),
// blanks and closing notes ("water (esp. cool or cold)") set aside.
[[nodiscard]] jtext::SjisView SenseWord(jtext::SjisView sense) noexcept;

// True when pred(word) holds for the word of one "/"-field of gloss
// (SenseWord), the fields in turn; false when it holds for none.
template <typename Pred> bool AnySenseWord(jtext::SjisView gloss, Pred&& pred) {
    std::size_t start = 0;
    while (start < gloss.size()) {
        std::size_t end = gloss.find('/', start);
        if (end == jtext::SjisView::npos)
            end = gloss.size();
        if (pred(SenseWord(gloss.substr(start, end - start))))
            return true;
        start = end + 1;
    }
    return false;
}

// True when one sense of gloss (an entry's glosses "/sense/sense/.../", as
// the scan compares them: lowered when the search is not case sensitive)
// reads exactly as term once its leading tags ("(n)", "(1)", "{comp}") are
// set aside; a verb sense "to X" also reads as "X".
[[nodiscard]] bool HasExactSense(jtext::SjisView gloss, jtext::SjisView term) noexcept;

// True when gloss holds the field "(P)" (or "(p)", lowered) between slashes
// or last.
[[nodiscard]] bool HasPriorityField(jtext::SjisView gloss) noexcept;

// The rank of an entry whose glosses matched the terms.
[[nodiscard]] EnglishRank RankEnglishEntry(jtext::SjisView gloss, const jtext::TermList& required,
                                           const jtext::TermList& optional) noexcept;

} // namespace lexi::search
