// bench-libs: lexi_search lexi_dictdata lexi_jtext
// One whole search (RunSearch, both lists unless noted) on the real
// dictionaries, with the data read from memory (arg 1) or from the files
// (arg 0). The dictionaries are read from $LEXI_DATA_DIR (default: the data
// folder ./run prepares); their indexes are built in memory, so no .ndx file is written there.

#include "bench_dictionaries.h"
#include "dictdata/data_files.h"
#include "dictdata/index_builder.h"
#include "jtext/unicode_bridge.h"
#include "search/edict_key_cache.h"
#include "search/result_list.h"
#include "search/search_engine.h"

#include <benchmark/benchmark.h>

#include <cstdlib>
#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

namespace {

using namespace lexi;

void runSearch(benchmark::State& state, const char* utf8, search::PlainSearchOptions options,
               search::SearchTarget target = search::SearchTarget::Both) {
    dictdata::Dictionaries& d = benchDictionaries();
    options.inMemory = state.range(0) != 0;
    const jtext::SjisBytes text = jtext::Utf8ToSjis(utf8);
    search::ResultList kanji(search::ListId::Kanji, search::KanjiColumnCaptions());
    search::ResultList dict(search::ListId::Dict, search::DictColumnCaptions());
    search::QuietSearchUi ui(text);
    search::SearchEngine engine(
        search::SearchData{d.edictIndex, d.kanjidicIndex, d.edict, d.kanjidic}, kanji, dict,
        options, search::SearchUi{ui, ui, ui, ui});
    engine.RunSearch(text, true, target); // brings the EDICT index into this search's order
    for (auto _ : state) {
        engine.RunSearch(text, true, target);
        benchmark::DoNotOptimize(dict.rowCount());
    }
    state.counters["kanji_rows"] = static_cast<double>(kanji.rowCount());
    state.counters["dict_rows"] = static_cast<double>(dict.rowCount());
}

void BM_Sentence(benchmark::State& state) {
    runSearch(state, "うまく翻訳できるかやってみよう。", {});
}
void BM_GreenBlackTea(benchmark::State& state) {
    runSearch(state, "green black +tea", {});
}
void BM_Water(benchmark::State& state) {
    runSearch(state, "water", {});
}
void BM_CodeS10(benchmark::State& state) {
    search::PlainSearchOptions o;
    o.match = search::MatchMode::WholeWord;
    o.maxMatches = 10000;
    runSearch(state, "#S10", o);
}
void BM_Mizu(benchmark::State& state) {
    runSearch(state, "みず", {});
}

// Japanese sentences one after another (default options), each searched as
// a user would: the time of one sentence is the figure over "sentences".
void BM_Sentences(benchmark::State& state) {
    const char* const sentences[] = {
        "うまく翻訳できるかやってみよう。",
        "日本語の本を読むのが好きです",
        "今日は天気がいいので、公園まで散歩に行きましょう。",
        "彼女は毎朝コーヒーを飲んでから会社へ出かける。",
        "東京駅で友達と待ち合わせをしたが、電車が遅れてしまった。",
        "この漢字の読み方を教えてください。",
    };
    dictdata::Dictionaries& d = benchDictionaries();
    search::PlainSearchOptions options;
    options.inMemory = state.range(0) != 0;
    std::vector<jtext::SjisBytes> texts;
    for (const char* s : sentences)
        texts.push_back(jtext::Utf8ToSjis(s));
    search::ResultList kanji(search::ListId::Kanji, search::KanjiColumnCaptions());
    search::ResultList dict(search::ListId::Dict, search::DictColumnCaptions());
    search::QuietSearchUi ui;
    search::SearchEngine engine(
        search::SearchData{d.edictIndex, d.kanjidicIndex, d.edict, d.kanjidic}, kanji, dict,
        options, search::SearchUi{ui, ui, ui, ui});
    engine.RunSearch(texts.front(), true, search::SearchTarget::Both);
    std::size_t rows = 0;
    for (auto _ : state) {
        rows = 0;
        for (const jtext::SjisBytes& text : texts) {
            engine.RunSearch(text, true, search::SearchTarget::Both);
            rows += dict.rowCount();
        }
        benchmark::DoNotOptimize(rows);
    }
    state.counters["dict_rows"] = static_cast<double>(rows);
    state.counters["sentences"] = static_cast<double>(texts.size());
}

// A Japanese and an English search in turn: every search re-sorts the EDICT
// index and rebuilds the entry summaries of its order (the worst case).
void BM_AlternateSentenceAndTea(benchmark::State& state) {
    dictdata::Dictionaries& d = benchDictionaries();
    search::PlainSearchOptions options;
    options.inMemory = state.range(0) != 0;
    const jtext::SjisBytes sentence = jtext::Utf8ToSjis("うまく翻訳できるかやってみよう。");
    const jtext::SjisBytes tea = jtext::Utf8ToSjis("green black +tea");
    search::ResultList kanji(search::ListId::Kanji, search::KanjiColumnCaptions());
    search::ResultList dict(search::ListId::Dict, search::DictColumnCaptions());
    search::QuietSearchUi ui;
    search::SearchEngine engine(
        search::SearchData{d.edictIndex, d.kanjidicIndex, d.edict, d.kanjidic}, kanji, dict,
        options, search::SearchUi{ui, ui, ui, ui});
    for (auto _ : state) {
        engine.RunSearch(sentence, true, search::SearchTarget::Both);
        engine.RunSearch(tea, true, search::SearchTarget::Both);
        benchmark::DoNotOptimize(dict.rowCount());
    }
}

// Switching the EDICT index between the two orders, as alternating Japanese
// and English searches do (not part of the figures above).
void BM_EdictOrderSwitch(benchmark::State& state) {
    dictdata::Dictionaries& d = benchDictionaries();
    for (auto _ : state) {
        d.edictIndex.sortBy(dictdata::EdictIndexOrder::HeadwordLength);
        d.edictIndex.sortBy(dictdata::EdictIndexOrder::GlossLength);
    }
}

// Sorting the needles of the key summaries, which a window does once while
// idle after start-up (and a search engine before its second Japanese scan).
void BM_HeadwordKeysBuild(benchmark::State& state) {
    dictdata::Dictionaries& d = benchDictionaries();
    d.edictIndex.ensureOrder(dictdata::EdictIndexOrder::HeadwordLength);
    search::EdictKeyCache cache;
    cache.update(d.edictIndex, *d.edict.memory());
    for (auto _ : state) {
        search::HeadwordKeys keys;
        keys.build(cache.all());
        benchmark::DoNotOptimize(keys.built());
    }
}

#define SEARCH_BENCH(fn)                                                                           \
    BENCHMARK(fn)->ArgName("memory")->Arg(1)->Arg(0)->Unit(benchmark::kMillisecond)->MinTime(1.0)

SEARCH_BENCH(BM_Sentence);
SEARCH_BENCH(BM_GreenBlackTea);
SEARCH_BENCH(BM_Water);
SEARCH_BENCH(BM_CodeS10);
SEARCH_BENCH(BM_Mizu);
SEARCH_BENCH(BM_Sentences);
BENCHMARK(BM_AlternateSentenceAndTea)
    ->ArgName("memory")
    ->Arg(1)
    ->Arg(0)
    ->Unit(benchmark::kMillisecond);
BENCHMARK(BM_EdictOrderSwitch)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_HeadwordKeysBuild)->Unit(benchmark::kMillisecond);

} // namespace

BENCHMARK_MAIN();
