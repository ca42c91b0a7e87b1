// bench-libs: lexi_search lexi_dictdata lexi_jtext
// Searches with common words first and with conjugated forms, against the
// same searches without (the window's defaults against the plain lookups),
// on the real dictionaries read from $LEXI_DATA_DIR (as bench_search). Each
// is the Dictionary part of one RunSearch, data in memory. Before an English
// search with common words first is timed, its rows are checked against a
// scan that reads every matching gloss (the benchmark fails when they differ).

#include "bench_dictionaries.h"
#include "jtext/unicode_bridge.h"
#include "search/english_rank_index.h"
#include "search/english_search.h"
#include "search/result_list.h"
#include "search/search_engine.h"
#include "search/search_run.h"

#include <benchmark/benchmark.h>

#include <string>

namespace {

using namespace lexi;

// An English search with common words first gives the rows, in the order
// added, of a scan that reads every matching gloss (no signatures, no rank
// summaries), in every match mode and case, cut or not: empty, or what
// differs.
std::string rankedRowsMismatch(const jtext::SjisBytes& text) {
    dictdata::Dictionaries& d = benchDictionaries();
    for (const bool caseSensitive : {false, true}) {
        for (const search::MatchMode mode :
             {search::MatchMode::Start, search::MatchMode::Anywhere, search::MatchMode::End,
              search::MatchMode::WholeWord}) {
            for (const int maxMatches : {20, 100000}) {
                search::PlainSearchOptions options;
                options.common = true;
                options.caseSens = caseSensitive;
                options.match = mode;
                options.maxMatches = maxMatches;
                options.dictSort = search::ListSortMode::None;
                search::QuietSearchUi ui(text);
                search::ResultList kanji(search::ListId::Kanji, search::KanjiColumnCaptions());
                search::ResultList dict(search::ListId::Dict, search::DictColumnCaptions());
                search::SearchEngine engine(
                    search::SearchData{d.edictIndex, d.kanjidicIndex, d.edict, d.kanjidic}, kanji,
                    dict, options, search::SearchUi{ui, ui, ui, ui});
                engine.RunSearch(text, true, search::SearchTarget::Dictionary);

                search::ResultList full(search::ListId::Dict, search::DictColumnCaptions());
                const bool notAborted = false;
                search::SearchRun run{options,
                                      ui,
                                      notAborted,
                                      d.edict.source(),
                                      d.kanjidic.source(),
                                      d.edictIndex,
                                      d.kanjidicIndex,
                                      kanji,
                                      full,
                                      search::SearchTarget::Dictionary,
                                      {},
                                      {},
                                      nullptr,
                                      nullptr};
                const jtext::SearchTerms terms = jtext::MakeSearchTerms(text, false, caseSensitive);
                search::SearchDictionaryByTerms(run, terms.required, terms.optional);
                bool same = dict.rowCount() == full.rowCount();
                for (std::size_t i = 0; same && i < full.rowCount(); ++i)
                    same = dict.row(i).caption == full.row(i).caption &&
                           dict.row(i).subItems == full.row(i).subItems;
                if (!same)
                    return "rows differ from the full scan (case " + std::to_string(caseSensitive) +
                           ", mode " + std::to_string(mode) + ", max " +
                           std::to_string(maxMatches) + ")";
            }
        }
    }
    return {};
}

// arg 0: option off, 1: on.
void runSearch(benchmark::State& state, const char* utf8, bool english) {
    dictdata::Dictionaries& d = benchDictionaries();
    search::PlainSearchOptions options;
    const bool on = state.range(0) != 0;
    if (english)
        options.common = on;
    else
        options.forms = on;
    const jtext::SjisBytes text = jtext::Utf8ToSjis(utf8);
    if (english && on) {
        const std::string mismatch = rankedRowsMismatch(text);
        if (!mismatch.empty()) {
            state.SkipWithError(mismatch.c_str());
            return;
        }
    }
    search::ResultList kanji(search::ListId::Kanji, search::KanjiColumnCaptions());
    search::ResultList dict(search::ListId::Dict, search::DictColumnCaptions());
    search::QuietSearchUi ui(text);
    search::SearchEngine engine(
        search::SearchData{d.edictIndex, d.kanjidicIndex, d.edict, d.kanjidic}, kanji, dict,
        options, search::SearchUi{ui, ui, ui, ui});
    engine.RunSearch(text, true,
                     search::SearchTarget::Dictionary); // index order, lookups made once
    for (auto _ : state) {
        engine.RunSearch(text, true, search::SearchTarget::Dictionary);
        benchmark::DoNotOptimize(dict.rowCount());
    }
    state.counters["dict_rows"] = static_cast<double>(dict.rowCount());
}

void BM_EnglishWater(benchmark::State& state) {
    runSearch(state, "water", true);
}
void BM_EnglishEat(benchmark::State& state) {
    runSearch(state, "eat", true);
}
void BM_EnglishGreenBlackTea(benchmark::State& state) {
    runSearch(state, "green black +tea", true);
}
void BM_SentenceForms(benchmark::State& state) {
    runSearch(state, "うまく翻訳できるかやってみよう。", false);
}
void BM_ConjugatedSentenceForms(benchmark::State& state) {
    runSearch(state, "昨日は寒かったので、友達と映画を見に行きました。", false);
}

// What the first English search with common words first adds once per
// index: the rank summaries of every entry.
void BM_EnglishRankSummaries(benchmark::State& state) {
    dictdata::Dictionaries& d = benchDictionaries();
    for (auto _ : state) {
        search::EnglishRankIndex rankIndex;
        rankIndex.update(d.edictIndex, d.edict.source());
        benchmark::DoNotOptimize(rankIndex.priorityEntries().size());
    }
}
BENCHMARK(BM_EnglishRankSummaries)->Unit(benchmark::kMillisecond);

#define OPTION_BENCH(fn)                                                                           \
    BENCHMARK(fn)->ArgName("on")->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond)->MinTime(1.0)

OPTION_BENCH(BM_EnglishWater);
OPTION_BENCH(BM_EnglishEat);
OPTION_BENCH(BM_EnglishGreenBlackTea);
OPTION_BENCH(BM_SentenceForms);
OPTION_BENCH(BM_ConjugatedSentenceForms);

} // namespace

BENCHMARK_MAIN();
