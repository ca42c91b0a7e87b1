#pragma once
// "Add All Kanji": every KANJIDIC kanji into the Kanji Info list.

#include "dictdata/data_source.h"
#include "dictdata/index_records.h"
#include "search/result_list.h"
#include "search/search_ui.h"

#include <functional>

namespace lexi::radicals {

// Clears kanjiList and adds the Kanji Info row of every entry of index, in
// index order, from kanjidic (no duplicate check), all in one batch update.
// Before entry i it stops when aborted() says so (the rows added so far
// stay); when i is a multiple of 100 it first sets the gauge to i * 100 /
// entries (truncated) and pumps messages. The status bar shows its panels
// with "Adding kanji..." while it runs and the simple text "Done." after.
// Returns the number of rows added. The caller runs it under the search
// guard (SearchEngine::runExclusive), which swaps the Find and Abort buttons.
std::size_t AddAllKanji(const dictdata::DataSource& kanjidic, const dictdata::KanjidicIndex& index,
                        search::ResultList& kanjiList, search::SearchHost& host,
                        const std::function<bool()>& aborted);

} // namespace lexi::radicals
