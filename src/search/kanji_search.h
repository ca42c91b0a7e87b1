#pragma once
// The Kanji Info searches: one kanji by its KANJIDIC record, and the term
// search over one section (codes, readings or meanings) of every KANJIDIC
// line.

#include "search_run.h"

#include "dictdata/dict_lines.h"
#include "dictdata/kanji_row.h"
#include "jtext/terms.h"

namespace lexi::search {

// The Kanji Info list as the row builder (dictdata::AddKanjiRow) sees it.
class KanjiListSink final : public dictdata::KanjiRowSink {
  public:
    explicit KanjiListSink(ResultList& list) : m_list(list) {}
    [[nodiscard]] int findRowByCaption(SjisView caption) const override;
    void addKanjiRow(dictdata::KanjiRow row) override;

  private:
    ResultList& m_list;
};

// Adds the Kanji Info row of the two-byte kanji when KANJIDIC has it (with the
// duplicate check). Does nothing once an abort was requested. Sets the status
// text "Searching for kanji..." and pumps messages first.
void LookupKanji(SearchRun& run, SjisView kanji);

// The section a term search reads for the kind of its deciding term: codes
// for tkCode, readings for tkKatakana and tkHiragana, meanings otherwise.
[[nodiscard]] dictdata::KanjidicSection SectionForKind(jtext::TermKind kind) noexcept;

// Adds the rows of the KANJIDIC lines whose section matches the terms
// (LineMatchesTerms), up to Maximum Matches. The terms in both lists are
// changed in place: with remove, stripped of the characters to strip; always
// without the bytes "*" and "?". The section is chosen by the kind of the
// first optional term, or of the first required term when there is none;
// readings sections are matched without their "." marks. Does nothing when
// both lists are empty or an abort was requested.
void SearchKanjidicByTerms(SearchRun& run, jtext::TermList& required, jtext::TermList& optional,
                           bool remove);

} // namespace lexi::search
