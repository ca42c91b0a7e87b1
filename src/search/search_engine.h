#pragma once
// The one search operation of the program and its run/abort protocol.
// A SearchEngine is owned by the main window; it fills the Kanji Info and
// Dictionary lists from the dictionaries, talks to the window only through
// the interfaces of search_ui.h and reads its options through SearchOptions.

#include "conjugated_forms.h"
#include "edict_key_cache.h"
#include "english_rank_index.h"
#include "gloss_filter.h"
#include "kept_summaries.h"
#include "result_list.h"
#include "search_data.h"
#include "search_options.h"
#include "search_ui.h"

#include <functional>
#include <memory>
#include <optional>
#include <string>

namespace lexi::search {

// The window-side collaborators of a search (not owned).
struct SearchUi {
    SearchHost& host;
    SearchPrompt& prompt;
    InputArea& input;
    SearchButtons& buttons;
};

class SearchEngine {
  public:
    // All references must outlive the engine. kanjiList and dictList are
    // elstKanji and elstDict.
    SearchEngine(SearchData data, ResultList& kanjiList, ResultList& dictList,
                 const SearchOptions& options, SearchUi ui);

    // Runs one search of text (Shift-JIS) into the lists of target. An empty
    // text does nothing. While a search is running (the request came in
    // through message pumping) it asks "Abort search..." and, on OK, requests
    // the abort; the request itself is dropped. After the search (also after
    // an abort or an exception, which is passed on) the engine is idle again:
    // flags cleared, buttons swapped back, status "Done.". With autoSelect and
    // "Auto Select All" the whole Input Area text is selected.
    void RunSearch(SjisView text, bool autoSelect, SearchTarget target);

    // SearchRunning: a search (or an exclusive run) is in progress.
    [[nodiscard]] bool searchRunning() const noexcept { return m_searchRunning; }
    // AbortRequested: the running search stops at its next check.
    [[nodiscard]] bool abortRequested() const noexcept { return m_abortRequested; }

    // The Abort button and closing the window: requests the abort when a
    // search is running, else does nothing.
    void requestAbort() noexcept;

    // Runs work under the same guard as a search (for "Add All Kanji"):
    // returns false at once when a search is running; otherwise marks the
    // engine running, swaps the buttons, runs work, and returns to idle as
    // RunSearch does (without touching the status text). work may check
    // abortRequested().
    bool runExclusive(const std::function<void()>& work);

    // Keeps the EDICT arrangements and summaries in the file at path (see
    // kept_summaries.h): the first dictionary search takes them from there
    // when the file belongs to the open EDICT file and its index, else makes
    // them all and writes the file (a failed write only costs time). An
    // empty path (the default) keeps nothing on disk.
    void keepSummariesIn(std::string path) { m_keptPath = std::move(path); }
    // Takes or makes the kept arrangements and summaries, and arranges the
    // index both ways, now rather than in the first dictionary search of
    // each kind (the window calls it once it is idle after start-up). Does
    // nothing while a search runs or without a kept file path; what is ready
    // for the current index is not done again.
    void prepareForSearches();

  private:
    class RunGuard;

    // Takes or makes the kept arrangements and summaries once per index.
    void prepareKeptSummaries(const dictdata::DataSource& edict);
    // Takes the kept summaries a Japanese (or English) scan reads, checked
    // now; makes and keeps everything again when they are damaged.
    void takeKeptSummaries(bool japanese, const dictdata::DataSource& edict);
    // Makes the arrangements and summaries from the data and writes them.
    void makeAndKeepSummaries(const dictdata::DataSource& edict);

    SearchData m_data;
    ResultList& m_kanjiList;
    ResultList& m_dictList;
    const SearchOptions& m_options;
    SearchUi m_ui;
    EdictKeyCache m_keyCache;
    GlossFilterCache m_glossCache;
    // Made while idle, or by the second English search with common words
    // first (the first scans in full, as a one-shot lookup should).
    EnglishRankIndex m_rankIndex;
    bool m_englishRanked = false;
    HeadwordLookup m_formLookup;
    std::string m_keptPath;
    std::uint64_t m_keptFor = 0; // identity of the index last prepared
    std::shared_ptr<const dictdata::MemoryDataSource> m_keptBytes;
    std::optional<KeptSummaries> m_kept; // summaries not taken yet
    KeptSummariesOwner m_keptOwner;
    // A Japanese scan ran: the ones after it use (and make) the sorted
    // needles of the key summaries.
    bool m_japaneseScanned = false;
    int m_dictSearches = 0;
    bool m_searchRunning = false;
    bool m_abortRequested = false;
};

} // namespace lexi::search
