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

// True when one sense of gloss (an entry's glosses "/sense/sense/.../", as
// the scan compares them: lowered when the search is not case sensitive)
// reads exactly as term once its leading tags ("(n)", "(1)", "{comp}") are
// set aside; a verb sense "to X" also reads as "X".
[[nodiscard]] bool HasExactSense(jtext::SjisView gloss, jtext::SjisView term) noexcept;

// The rank of an entry whose glosses matched the terms.
[[nodiscard]] EnglishRank RankEnglishEntry(jtext::SjisView gloss, const jtext::TermList& required,
                                           const jtext::TermList& optional) noexcept;

} // namespace lexi::search
