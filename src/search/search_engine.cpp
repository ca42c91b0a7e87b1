#include "search_engine.h"

namespace lexi::search {

SearchEngine::SearchEngine(SearchData data, ResultList& kanjiList, ResultList& dictList,
                           const SearchOptions& options, SearchUi ui)
    : m_data(data), m_kanjiList(kanjiList), m_dictList(dictList), m_options(options), m_ui(ui) {}

void SearchEngine::RunSearch(SjisView text, bool autoSelect, SearchTarget target) {
    (void)text;
    (void)autoSelect;
    (void)target;
}

void SearchEngine::requestAbort() noexcept {
    if (m_searchRunning)
        m_abortRequested = true;
}

bool SearchEngine::runExclusive(const std::function<void()>& work) {
    if (m_searchRunning)
        return false;
    work();
    return true;
}

} // namespace lexi::search
