#include "search_engine.h"

#include "conjugated_forms.h"
#include "english_search.h"
#include "japanese_search.h"
#include "kanji_search.h"
#include "kept_summaries.h"
#include "paced_host.h"
#include "search_run.h"
#include "sort_modes.h"

#include "jtext/char_class.h"
#include "jtext/file_replace.h"
#include "jtext/terms.h"

#if defined(__GLIBC__)
#include <malloc.h>
#endif

namespace lexi::search {

const dictdata::DataSource& ChooseDataSource(const dictdata::DictionaryFile& file,
                                             bool inMemory) noexcept {
    if ((inMemory || !file.isOpen()) && file.memory() != nullptr)
        return *file.memory();
    return file.source();
}

namespace {

// Texts from this length on leave enough freed working memory to be worth
// giving back (a search holds some tens of bytes per byte of its text).
constexpr std::size_t kLongText = 16 * 1024;

// Gives the memory a search freed back to the system. The C library keeps
// freed blocks for reuse, so without this a long text's working memory would
// stay with the process after the search.
void returnFreedMemory() noexcept {
#if defined(__GLIBC__)
    ::malloc_trim(0);
#endif
}

} // namespace

// Marks the engine running for its lifetime and returns it to idle at the end,
// also when the search throws.
class SearchEngine::RunGuard {
  public:
    RunGuard(SearchEngine& engine, bool showDone) : m_engine(engine), m_showDone(showDone) {
        m_engine.m_searchRunning = true;
        m_engine.m_ui.buttons.showSearchRunning(true);
    }
    ~RunGuard() {
        // The window calls must not keep the engine from returning to idle.
        try {
            if (m_showDone) {
                m_engine.m_ui.host.showSimpleStatus();
                m_engine.m_ui.host.setStatusText("Done.");
            }
            m_engine.m_ui.buttons.showSearchRunning(false);
        } catch (...) { // NOLINT(bugprone-empty-catch): idle state matters more
        }
        m_engine.m_searchRunning = false;
        m_engine.m_abortRequested = false;
    }
    RunGuard(const RunGuard&) = delete;
    RunGuard& operator=(const RunGuard&) = delete;

  private:
    SearchEngine& m_engine;
    bool m_showDone;
};

SearchEngine::SearchEngine(SearchData data, ResultList& kanjiList, ResultList& dictList,
                           const SearchOptions& options, SearchUi ui)
    : m_data(data), m_kanjiList(kanjiList), m_dictList(dictList), m_options(options), m_ui(ui) {}

void SearchEngine::requestAbort() noexcept {
    if (m_searchRunning)
        m_abortRequested = true;
}

bool SearchEngine::runExclusive(const std::function<void()>& work) {
    if (m_searchRunning)
        return false;
    RunGuard guard(*this, false);
    work();
    return true;
}

void SearchEngine::prepareForSearches() {
    if (m_searchRunning || !m_data.edict.isOpen())
        return;
    const dictdata::DataSource& edict = ChooseDataSource(m_data.edict, m_options.loadInMemory());
    prepareKeptSummaries(edict);
    if (m_keptPath.empty())
        return;
    // Everything the first search of either kind would otherwise wait for.
    takeKeptSummaries(true, edict);
    takeKeptSummaries(false, edict);
    (void)m_data.edictIndex.arrangement(dictdata::EdictIndexOrder::GlossLength);
    (void)m_data.edictIndex.arrangement(dictdata::EdictIndexOrder::HeadwordLength);
    m_data.edictIndex.copyArrangedRecords();
    (void)m_keyCache.headwordKeys();
    if (m_options.commonFirst())
        m_rankIndex.update(m_data.edictIndex, edict);
}

void SearchEngine::prepareKeptSummaries(const dictdata::DataSource& edict) {
    dictdata::EdictIndex& index = m_data.edictIndex;
    if (m_keptPath.empty() || !m_data.edict.isOpen() || m_keptFor == index.identity())
        return;
    m_keptFor = index.identity();
    m_kept.reset();
    const dictdata::FileDataSource& data = m_data.edict.file();
    m_keptOwner = {data.size(), data.changedNs(), index.recordsChecksum(), index.size()};
    if (auto file = dictdata::FileDataSource::open(m_keptPath);
        file && dictdata::WrittenAfterData(file.value()->writtenNs(), m_keptOwner.dataChanged)) {
        if (auto bytes = file.value()->loadAll()) {
            std::shared_ptr<const dictdata::MemoryDataSource> kept = std::move(bytes).value();
            auto parts = ParseKeptSummaries(kept->bytes(), m_keptOwner);
            // The arrangements are checked when a search first reads them
            // (takeKeptSummaries).
            if (parts && index.adoptKeptArrangements(parts->glossOrder, parts->glossOrderChecksum,
                                                     parts->headwordOrder,
                                                     parts->headwordOrderChecksum, kept)) {
                m_kept = std::move(parts);
                m_keptBytes = std::move(kept);
                return;
            }
        }
    }
    // Missing, stale or damaged: make everything now and keep it.
    makeAndKeepSummaries(edict);
}

void SearchEngine::takeKeptSummaries(bool japanese, const dictdata::DataSource& edict) {
    if (!m_kept)
        return;
    std::span<const EntryKeyInfo>& keys = m_kept->keys;
    std::span<const GlossSignature>& signatures = m_kept->signatures;
    std::span<const std::uint64_t>& headwords = m_kept->headwordEntries;
    const bool forms = japanese && m_options.conjugatedForms();
    const bool intact =
        m_data.edictIndex.checkArrangement(japanese ? dictdata::EdictIndexOrder::HeadwordLength
                                                    : dictdata::EdictIndexOrder::GlossLength) &&
        (japanese ? keys.empty() || m_kept->keysIntact()
                  : signatures.empty() || m_kept->signaturesIntact()) &&
        (!forms || headwords.empty() || m_kept->headwordEntriesIntact());
    if (!intact) {
        m_kept.reset();
        makeAndKeepSummaries(edict);
        return;
    }
    if (forms && !headwords.empty()) {
        m_formLookup.adopt(m_data.edictIndex, headwords);
        headwords = {};
    }
    if (japanese && !keys.empty()) {
        m_keyCache.adopt(m_data.edictIndex, keys);
        keys = {};
    } else if (!japanese && !signatures.empty()) {
        m_glossCache.adopt(m_data.edictIndex, signatures);
        signatures = {};
    }
}

void SearchEngine::makeAndKeepSummaries(const dictdata::DataSource& edict) {
    dictdata::EdictIndex& index = m_data.edictIndex;
    m_keyCache.update(index, edict);
    m_glossCache.update(index, edict);
    m_formLookup.update(index, edict);
    const jtext::SjisBytes bytes =
        EncodeKeptSummaries(m_keptOwner, index.arrangement(dictdata::EdictIndexOrder::GlossLength),
                            index.arrangement(dictdata::EdictIndexOrder::HeadwordLength),
                            m_keyCache.all(), m_glossCache.all(), m_formLookup.entries());
    (void)jtext::ReplaceDerivedFile(m_keptPath, bytes);
}

namespace {

// "Searching for: " + the term (its first 20 bytes, whole characters only) + "...".
SjisBytes termStatus(SjisView term) {
    SjisBytes text = "Searching for: ";
    if (term.size() <= 20) {
        text.append(term);
    } else {
        std::size_t i = 0;
        while (i < term.size() && i + jtext::charLength(term, i) <= 20)
            i += jtext::charLength(term, i);
        text.append(term.substr(0, i));
    }
    text += "...";
    return text;
}

// Every kanji of a kanji or kanji-kana term, looked up one by one.
void lookupTermKanji(SearchRun& run, SjisView term) {
    const std::size_t length = term.size();
    // 1-based j from 1 while j < length: the last byte never starts a character.
    std::size_t j = 1;
    while (j < length) {
        run.host.setGauge(static_cast<int>(j * 100 / length));
        run.host.processPendingMessages();
        if (run.aborted())
            break;
        if (jtext::IsSjisLeadByte(term[j - 1])) {
            if (jtext::IsKanjiChar(jtext::charCode(term, j - 1)))
                LookupKanji(run, term.substr(j - 1, 2));
            j += 2;
        } else {
            ++j;
        }
    }
}

} // namespace

void SearchEngine::RunSearch(SjisView text, bool autoSelect, SearchTarget target) {
    if (text.empty())
        return;
    if (m_searchRunning) {
        if (m_ui.prompt.confirm("Abort search..."))
            m_abortRequested = true;
        return;
    }
    RunGuard guard(*this, true);
    const SjisBytes request(text); // the caller's text may change while pumping
    PacedSearchHost host(m_ui.host);

    const bool toKanji = target == SearchTarget::Kanji || target == SearchTarget::Both;
    const bool toDict = target == SearchTarget::Dictionary || target == SearchTarget::Both;
    if (m_options.autoClearKanji() && target != SearchTarget::Dictionary)
        m_kanjiList.clear();
    if (m_options.autoClearDict() && target != SearchTarget::Kanji)
        m_dictList.clear();

    const bool inMemory = m_options.loadInMemory();
    SearchRun run{m_options,
                  host,
                  m_abortRequested,
                  ChooseDataSource(m_data.edict, inMemory),
                  ChooseDataSource(m_data.kanjidic, inMemory),
                  m_data.edictIndex,
                  m_data.kanjidicIndex,
                  m_kanjiList,
                  m_dictList,
                  target,
                  {},
                  {},
                  &m_keyCache,
                  &m_glossCache};
    // One full scan costs less than making the rank summaries: a one-shot
    // lookup scans, and the tables are made before a second ranked search
    // (or while the window is idle, prepareForSearches).
    if (m_englishRanked || m_rankIndex.describes(m_data.edictIndex))
        run.rankIndex = &m_rankIndex;

    jtext::SearchTerms terms =
        jtext::MakeSearchTerms(request, m_options.romajiInput(), m_options.caseSensitive());
    const bool japanese = terms.japanese;
    jtext::TermList& japaneseTerms = terms.japaneseTerms;
    jtext::TermList& required = terms.required;
    jtext::TermList& optional = terms.optional;

    if (toKanji) {
        ResultListUpdate batch(m_kanjiList);
        if (japanese && !japaneseTerms.empty()) {
            host.showStatusPanels();
            for (const jtext::Term& term : japaneseTerms) {
                if (run.aborted())
                    break;
                host.setPanelText(termStatus(term.text));
                host.processPendingMessages();
                if (term.kind == jtext::tkKatakana || term.kind == jtext::tkHiragana)
                    optional.push_back(term);
                else if (term.kind == jtext::tkKanji || term.kind == jtext::tkKanjiKana)
                    lookupTermKanji(run, term.text);
            }
            if (optional.size() >= japaneseTerms.size() && !run.aborted()) {
                const std::size_t before = m_kanjiList.rowCount();
                SearchKanjidicByTerms(run, required, optional, false);
                if (m_options.tryRemovedMatch() && m_kanjiList.rowCount() == before)
                    SearchKanjidicByTerms(run, required, optional, true);
            }
        } else if (!required.empty() || !optional.empty()) {
            SearchKanjidicByTerms(run, required, optional, false);
        }
        const ListSortMode mode = m_options.kanjiSortMode();
        ApplyKanjiSortMode(m_kanjiList, mode,
                           mode == ListSortMode::Position ? m_ui.input.wholeText() : SjisBytes{});
    }

    host.showSimpleStatus();

    if (toDict) {
        ResultListUpdate batch(m_dictList);
        const bool forms = m_options.conjugatedForms();
        m_dictList.setColumnCaptions(DictColumnCaptions(forms));
        const std::size_t firstRow = m_dictList.rowCount();
        prepareKeptSummaries(run.edict);
        takeKeptSummaries(japanese, run.edict);
        // A one-shot lookup reads the records through the arrangement's
        // positions; from the second search on they are read in turn.
        if (m_dictSearches++ > 0)
            m_data.edictIndex.copyArrangedRecords();
        // After an abort no phase starts (neither the index sort nor a scan);
        // the rows found so far are still sorted below.
        const bool start = !run.aborted();
        if (start && japanese && !japaneseTerms.empty()) {
            // One scan over the summaries costs less than sorting their
            // needles: a one-shot lookup does not sort them. A window
            // makes them while idle (prepareForSearches).
            run.headwordLookup = m_japaneseScanned || m_keyCache.headwordKeysMade();
            m_japaneseScanned = true;
            JapaneseDictionaryScan(run, japaneseTerms);
            if (forms)
                AddConjugatedForms(run, japaneseTerms, firstRow, m_formLookup);
        } else if (start && !japanese && (!required.empty() || !optional.empty())) {
            host.setStatusText("Sorting...");
            m_data.edictIndex.ensureOrder(dictdata::EdictIndexOrder::GlossLength);
            m_englishRanked = m_englishRanked || m_options.commonFirst();
            host.setStatusText("Searching...            ");
            host.showStatusPanels();
            SearchDictionaryByTerms(run, required, optional);
        }
        const ListSortMode mode = m_options.dictSortMode();
        ApplyDictSortMode(m_dictList, mode,
                          mode == ListSortMode::Position ? m_ui.input.wholeText() : SjisBytes{});
    }

    host.flush();
    if (autoSelect && m_options.autoSelectAll())
        m_ui.input.selectAll();
    if (request.size() >= kLongText)
        returnFreedMemory();
}

} // namespace lexi::search
