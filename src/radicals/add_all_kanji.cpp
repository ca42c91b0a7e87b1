/*
 * Fills the Kanji Info list with a row for every KANJIDIC index entry, showing progress through
 * the search host's status panels and gauge and checking the abort callback between entries.
 */
#include "add_all_kanji.h"

#include "dictdata/kanji_row.h"
#include "search/kanji_search.h"

namespace lexi::radicals {

std::size_t AddAllKanji(const dictdata::DataSource& kanjidic, const dictdata::KanjidicIndex& index,
                        search::ResultList& kanjiList, search::SearchHost& host,
                        const std::function<bool()>& aborted) {
    host.showStatusPanels();
    host.setPanelText("Adding kanji...");
    std::size_t added = 0;
    {
        // The inner scope ends the batch update, which covers both the clear and every add, before
        // the status bar switches to "Done.".
        search::ResultListUpdate batch(kanjiList);
        kanjiList.clear();
        search::KanjiListSink sink(kanjiList);
        const std::size_t total = index.size();
        for (std::size_t i = 0; i < total; ++i) {
            if (i % 100 == 0) {
                // With 4000 entries, i = 200 gives 200 * 100 / 4000 = 5 percent.
                host.setGauge(static_cast<int>(i * 100 / total));
                host.processPendingMessages();
            }
            if (aborted())
                break;
            if (dictdata::AddKanjiRow(kanjidic, index, i, sink, false, false))
                ++added;
        }
    }
    host.showSimpleStatus();
    host.setStatusText("Done.");
    return added;
}

} // namespace lexi::radicals
