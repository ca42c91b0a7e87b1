#pragma once
// The English search of EDICT: the glosses of every entry, shortest first,
// against the required and optional terms.

#include "search_run.h"

#include "jtext/terms.h"

namespace lexi::search {

// The status text of a term search: "Searching for: " with the required terms
// joined by " & ", " with ", the optional terms joined by " or ", then "...".
// codeTermAt is set to true when a term of kind tkCode was reached: the text
// then ends after that term, without "...".
[[nodiscard]] SjisBytes EnglishSearchStatus(const jtext::TermList& required,
                                            const jtext::TermList& optional, bool& codeTermAt);

// Adds a Dictionary row for every EDICT entry whose glosses match the terms
// (LineMatchesTerms, match mode and case of the options), scanning the index
// in its current order, up to Maximum Matches. A code term in either list
// means no scan at all. Does nothing once an abort was requested.
void SearchDictionaryByTerms(SearchRun& run, const jtext::TermList& required,
                             const jtext::TermList& optional);

} // namespace lexi::search
