/*
 * Holds the Kanji Info searches. LookupKanji finds one kanji's KANJIDIC record and adds its row,
 * copied from a row that is built at most once per search run. SearchKanjidicByTerms prepares the
 * terms and shows them in the status panel. It then reads one section of every KANJIDIC record,
 * chosen by the kind of the deciding term, and adds each matching record's row through
 * KanjiListSink until the search is aborted or the maximum is reached. KanjiListSink lets
 * dictdata's row builder look up and add rows in the Kanji Info ResultList.
 */
#include "kanji_search.h"

#include "term_match.h"

#include "jtext/dbcs.h"

#include <optional>

namespace lexi::search {

namespace {

// The row is taken by value, so moving its caption and sub-items empties only this function's own
// copy.
ResultRow toResultRow(dictdata::KanjiRow row) {
    ResultRow r;
    r.caption = std::move(row.caption);
    r.subItems.reserve(row.subItems.size());
    for (SjisBytes& s : row.subItems)
        r.subItems.push_back(std::move(s));
    return r;
}

} // namespace

int KanjiListSink::findRowByCaption(SjisView caption) const {
    return static_cast<int>(m_list.FindRowByCaption(caption));
}

void KanjiListSink::addKanjiRow(dictdata::KanjiRow row) {
    m_list.addRow(toResultRow(std::move(row)));
}

namespace {

// The row of KANJIDIC record n, read and built once per search: a kanji met
// again (every kanji of a long text is looked up) gets a copy.
const std::optional<ResultRow>& kanjiRowOf(SearchRun& run, std::size_t n) {
    // The table is created on first use, with one entry per record; 0 means "not built yet", so
    // each filled entry holds the row's index plus one.
    if (run.kanjiRowOfRecord.empty())
        run.kanjiRowOfRecord.assign(run.kanjidicIndex.size(), 0);
    // Example: the first record ever looked up gets kanjiRows[0], and its entry becomes 1; a later
    // lookup of the same record returns kanjiRows[1 - 1] without reading KANJIDIC again.
    std::uint32_t& slot = run.kanjiRowOfRecord[n];
    if (slot == 0) {
        SjisBytes scratch;
        std::optional<dictdata::KanjiRow> row = dictdata::BuildKanjiRow(
            dictdata::readKanjidicLineView(run.kanjidic, run.kanjidicIndex, n, scratch));
        // An empty optional is kept even when BuildKanjiRow gives no row, so a record without a
        // row is remembered too and is not read again.
        run.kanjiRows.emplace_back();
        if (row)
            run.kanjiRows.back() = toResultRow(std::move(*row));
        slot = static_cast<std::uint32_t>(run.kanjiRows.size());
    }
    return run.kanjiRows[slot - 1];
}

bool addKanjiRow(SearchRun& run, std::size_t n) {
    KanjiListSink sink(run.kanjiList);
    // The result counts as "a row was added" for the caller.
    return dictdata::AddKanjiRow(run.kanjidic, run.kanjidicIndex, n, sink, true,
                                 run.options.autoClearKanji());
}

// text cut to at most max bytes without splitting a two-byte character.
SjisView cutText(SjisView text, std::size_t max) noexcept {
    // Steps one whole character at a time and stops before any character that would end past max.
    // Example: with max 50 and a two-byte character at bytes 49 and 50, the text is cut to 49
    // bytes.
    std::size_t i = 0;
    while (i < text.size()) {
        const std::size_t len = jtext::charLength(text, i);
        if (i + len > max)
            break;
        i += len;
    }
    return text.substr(0, i);
}

} // namespace

void LookupKanji(SearchRun& run, SjisView kanji) {
    if (run.aborted())
        return;
    run.host.setStatusText("Searching for kanji...");
    run.host.processPendingMessages();
    const int n = dictdata::FindKanjidicRecord(run.kanjidicIndex, kanji);
    // No KANJIDIC record for this kanji: nothing is added and no message is shown.
    if (n < 0)
        return;
    // As AddKanjiRow with the duplicate check; the row is copied from the one
    // kept for this search, which shares its texts.
    const std::optional<ResultRow>& row = kanjiRowOf(run, static_cast<std::size_t>(n));
    const KanjiListSink sink(run.kanjiList);
    // KanjiRowWanted makes the duplicate decision from the caption and the sink's view of the
    // list; only then is the kept row copied into the list.
    if (row && dictdata::KanjiRowWanted(row->caption, sink, true, run.options.autoClearKanji()))
        run.kanjiList.addRow(*row);
}

dictdata::KanjidicSection SectionForKind(jtext::TermKind kind) noexcept {
    switch (kind) {
    case jtext::tkCode:
        return dictdata::KanjidicSection::Codes;
    case jtext::tkKatakana:
    case jtext::tkHiragana:
        return dictdata::KanjidicSection::Readings;
    default:
        return dictdata::KanjidicSection::Meanings;
    }
}

void SearchKanjidicByTerms(SearchRun& run, jtext::TermList& required, jtext::TermList& optional,
                           bool remove) {
    if ((required.empty() && optional.empty()) || run.aborted())
        return;
    run.host.showStatusPanels();
    SjisBytes panel = "Searching for: ";
    run.host.setPanelText(panel);

    // Stays empty unless remove is set, so the match rules strip nothing in that case.
    const SjisBytes stripChars = remove ? run.options.charsToStrip() : SjisBytes{};
    auto prepare = [&](jtext::Term& term) {
        if (remove)
            term.text = jtext::DbcsStripChars(term.text, stripChars);
        term.text = jtext::StripSingleByteChars(term.text, "*?");
    };
    jtext::TermKind kind = jtext::tkEnglish;
    for (std::size_t i = 0; i < required.size(); ++i) {
        // Overwritten by the loop over the optional terms, so an optional term's kind wins. Both
        // lists cannot be empty here, so kind is always taken from a term.
        kind = required.front().kind;
        prepare(required[i]);
        if (i > 0)
            panel += " & ";
        panel += required[i].text;
    }
    if (!required.empty() && !optional.empty())
        panel += " with ";
    for (std::size_t i = 0; i < optional.size(); ++i) {
        kind = optional.front().kind;
        prepare(optional[i]);
        if (i > 0)
            panel += " or ";
        panel += optional[i].text;
    }
    // "..." is added even when the panel text is shorter than 50 bytes.
    SjisBytes shown(cutText(panel, 50));
    shown += "...";
    run.host.setPanelText(shown);

    const dictdata::KanjidicSection section = SectionForKind(kind);
    TermMatchRules rules;
    rules.mode = run.options.matchMode();
    rules.caseSensitive = run.options.caseSensitive();
    rules.charsToStrip = stripChars;

    // Repeated terms change nothing in a match; each is compared once.
    const jtext::TermList uniqueRequired = UniqueTerms(required);
    const jtext::TermList uniqueOptional = UniqueTerms(optional);
    const std::size_t count = run.kanjidicIndex.size();
    int added = 0;
    for (std::size_t n = 0; n < count; ++n) {
        if (run.aborted())
            break;
        // Every 100 records the gauge is updated and messages are pumped. Example: with 6000
        // records, n = 100 gives 1 percent; at n = 0 the percent is 0, so the gauge is not set.
        if (n % 100 == 0) {
            const auto percent = static_cast<int>(n * 100 / count);
            if (percent > 0)
                run.host.setGauge(percent);
            run.host.processPendingMessages();
        }
        SjisView text =
            dictdata::readKanjidicSection(run.kanjidic, run.kanjidicIndex, n, section, run.scratch);
        if (section == dictdata::KanjidicSection::Readings) {
            // Kept in run.scratch2 so that text still points at live bytes during the match.
            run.scratch2 = jtext::StripSingleByteChars(text, ".");
            text = run.scratch2;
        }
        // addKanjiRow runs only after a match. added counts only the rows actually added, so
        // duplicates do not bring the maximum closer.
        if (LineMatchesTerms(text, uniqueRequired, uniqueOptional, remove, rules) &&
            addKanjiRow(run, n)) {
            ++added;
            if (run.reachedMaximum(added))
                break;
        }
    }
}

} // namespace lexi::search
