// bench-libs: lexi_search lexi_dictdata lexi_jtext
// Searches with common words first and with conjugated forms, against the
// same searches without (the window's defaults against the plain lookups),
// on the real dictionaries read from $LEXI_DATA_DIR (as bench_search). Each
// is the Dictionary part of one RunSearch, data in memory.

#include "bench_dictionaries.h"
#include "jtext/unicode_bridge.h"
#include "search/result_list.h"
#include "search/search_engine.h"

#include <benchmark/benchmark.h>

namespace {

using namespace lexi;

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
    search::ResultList kanji(search::kKanjiListTag, search::KanjiColumnCaptions());
    search::ResultList dict(search::kDictListTag, search::DictColumnCaptions());
    search::QuietSearchUi ui(text);
    search::SearchEngine engine(
        search::SearchData{d.edictIndex, d.kanjidicIndex, d.edict, d.kanjidic}, kanji, dict,
        options, search::SearchUi{ui, ui, ui, ui});
    engine.RunSearch(text, true, search::stDictionary); // index order, lookups made once
    for (auto _ : state) {
        engine.RunSearch(text, true, search::stDictionary);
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

#define OPTION_BENCH(fn)                                                                           \
    BENCHMARK(fn)->ArgName("on")->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond)->MinTime(1.0)

OPTION_BENCH(BM_EnglishWater);
OPTION_BENCH(BM_EnglishEat);
OPTION_BENCH(BM_EnglishGreenBlackTea);
OPTION_BENCH(BM_SentenceForms);
OPTION_BENCH(BM_ConjugatedSentenceForms);

} // namespace

BENCHMARK_MAIN();
