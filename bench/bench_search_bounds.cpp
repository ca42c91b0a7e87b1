// bench-libs: lexi_search lexi_dictdata lexi_jtext
// Bounds of one search on long and hostile texts, on the real dictionaries:
//
//   BM_Text/...      one search (default options; both lists, and for the
//                    long text each list alone) of a text made from the
//                    dictionaries and held in the Input Area: 1 MB of
//                    Japanese, 10,000 characters of kana, kanji, romaji
//                    (romaji input on), mixed Japanese or English, 20,000
//                    repeated terms, 20,000 binary bytes; and 2 MB of
//                    binary bytes (a binary file in the Input Area). Targets: a
//                    10,000-character text under 2 s; the 1 MB text under
//                    200 MB of extra peak memory (peak_extra_MB); heap kept
//                    after the search (kept_MB) near 0.
//   BM_TextMode/...  the Dictionary part of a search of the kana and the
//                    mixed text under the Anywhere and End match modes, up
//                    to 20 matches and over the whole dictionary.
//   BM_Abort/...     the longest time between two message pumps of a whole
//                    search (max_gap_ms: how long an Abort click can wait),
//                    and the time from an abort requested at a pump to the
//                    end of the search, over aborts spread through the run
//                    (abort_ms). Target: both under 500 ms in every phase.
//
// The dictionaries are read from $LEXI_DATA_DIR (default: the data folder
// ./run prepares); their indexes are built in memory. Heap figures count
// the bytes of operator new: peak_extra_MB during the search, rows_MB held
// by the result lists after it, kept_MB left once the lists are emptied.
// resident_after_MB is how much more memory the process holds after the
// search than before it (rows included): near rows_MB when the search gave
// its working memory back to the system.

#include "bench_dictionaries.h"
#include "dictdata/data_files.h"
#include "dictdata/dict_lines.h"
#include "dictdata/index_builder.h"
#include "jtext/romaji.h"
#include "jtext/unicode_bridge.h"
#include "search/result_list.h"
#include "search/search_engine.h"

#include <benchmark/benchmark.h>

#include <malloc.h>

#include <cstdio>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <cstdlib>
#include <memory>
#include <new>
#include <stdexcept>
#include <string>
#include <vector>

// ---- Heap accounting: every operator new of this program is counted --------

namespace {
std::atomic<std::int64_t> g_heapNow{0};
std::atomic<std::int64_t> g_heapPeak{0};

void* countedAlloc(std::size_t n) {
    void* p = std::malloc(n == 0 ? 1 : n);
    if (p == nullptr)
        throw std::bad_alloc();
    const auto now = g_heapNow += static_cast<std::int64_t>(malloc_usable_size(p));
    auto peak = g_heapPeak.load();
    while (now > peak && !g_heapPeak.compare_exchange_weak(peak, now)) {
    }
    return p;
}

void countedFree(void* p) noexcept {
    if (p == nullptr)
        return;
    g_heapNow -= static_cast<std::int64_t>(malloc_usable_size(p));
    std::free(p);
}
} // namespace

void* operator new(std::size_t n) {
    return countedAlloc(n);
}
void* operator new[](std::size_t n) {
    return countedAlloc(n);
}
void operator delete(void* p) noexcept {
    countedFree(p);
}
void operator delete[](void* p) noexcept {
    countedFree(p);
}
void operator delete(void* p, std::size_t) noexcept {
    countedFree(p);
}
void operator delete[](void* p, std::size_t) noexcept {
    countedFree(p);
}

namespace {

using namespace lexi;
using Clock = std::chrono::steady_clock;

dictdata::Dictionaries& dicts() {
    return benchDictionaries();
}

// ---- Texts made from the dictionaries (fixed seed) -------------------------

struct Lcg {
    std::uint32_t x = 12345;
    std::uint32_t next(std::uint32_t n) {
        x = x * 1103515245u + 12345u;
        return (x >> 8) % n;
    }
};

// Headwords and readings of the EDICT entries, in file order.
struct Words {
    std::vector<jtext::SjisBytes> kanjiKana; // headwords of kind 6 and 7
    std::vector<jtext::SjisBytes> kanji;     // headwords of kind 6
    std::vector<jtext::SjisBytes> readings;  // readings in hiragana
    std::vector<jtext::SjisBytes> english;   // words of the glosses
};

const Words& words() {
    static const Words w = [] {
        Words out;
        dictdata::Dictionaries& d = dicts();
        const dictdata::DataSource& src = *d.edict.memory();
        jtext::SjisBytes scratch;
        for (const dictdata::EdictIndexRecord& r : d.edictIndex) {
            const jtext::SjisView key = dictdata::edictKeyPart(src, r, scratch);
            const jtext::SjisView head = dictdata::edictHeadword(key);
            if (r.headwordKind == jtext::tkKanji || r.headwordKind == jtext::tkKanjiKana)
                out.kanjiKana.emplace_back(head);
            if (r.headwordKind == jtext::tkKanji)
                out.kanji.emplace_back(head);
            const std::size_t open = key.find('[');
            const std::size_t close = key.find(']');
            if (open != jtext::SjisView::npos && close != jtext::SjisView::npos && close > open)
                out.readings.emplace_back(key.substr(open + 1, close - open - 1));
            const jtext::SjisView gloss = dictdata::edictGlossPart(src, r, scratch);
            std::size_t i = 0;
            while (i < gloss.size() && out.english.size() < 200000) {
                std::size_t j = i;
                while (j < gloss.size() && gloss[j] >= 'a' && gloss[j] <= 'z')
                    ++j;
                if (j - i >= 3)
                    out.english.emplace_back(gloss.substr(i, j - i));
                i = j + 1;
            }
        }
        return out;
    }();
    return w;
}

// "は", "が", "を", "に", "で", "の", "と", "も"
const char* const kParticles[] = {"\x82\xCD", "\x82\xAA", "\x82\xF0", "\x82\xC9",
                                  "\x82\xC5", "\x82\xCC", "\x82\xC6", "\x82\xE0"};
const char* const kComma = "\x81\x41";  // "、"
const char* const kPeriod = "\x81\x42"; // "。"

// Japanese sentences of headwords and particles, bytes long.
jtext::SjisBytes japaneseText(std::size_t bytes) {
    Lcg rng;
    const auto& w = words().kanjiKana;
    jtext::SjisBytes t;
    while (t.size() < bytes) {
        t += w[rng.next(static_cast<std::uint32_t>(w.size()))];
        t += kParticles[rng.next(8)];
        const std::uint32_t p = rng.next(6);
        if (p == 0)
            t += kPeriod;
        else if (p == 1)
            t += kComma;
    }
    return t;
}

// chars characters taken from the list, pieces joined by sep.
jtext::SjisBytes joinedText(const std::vector<jtext::SjisBytes>& list, std::size_t bytes,
                            const char* sep) {
    Lcg rng;
    jtext::SjisBytes t;
    while (t.size() < bytes) {
        t += list[rng.next(static_cast<std::uint32_t>(list.size()))];
        t += sep;
    }
    return t;
}

jtext::SjisBytes romajiText(std::size_t chars) {
    Lcg rng;
    const auto& r = words().readings;
    jtext::SjisBytes t;
    while (t.size() < chars) {
        t += jtext::KanaToRomaji(r[rng.next(static_cast<std::uint32_t>(r.size()))]);
        t += ' ';
    }
    return t;
}

jtext::SjisBytes binaryText(std::size_t bytes) {
    Lcg rng;
    jtext::SjisBytes t(bytes, '\0');
    for (char& c : t)
        c = static_cast<char>(rng.next(256));
    return t;
}

jtext::SjisBytes repeatedTerms() {
    jtext::SjisBytes t;
    for (int i = 0; i < 20000; ++i)
        t += "\x82\xA0\x81\x41"; // "あ、"
    return t;
}

enum TextKind {
    kJapanese1MB,
    kKana10k,
    kKanji10k,
    kRomaji10k,
    kMixed10k,
    kRepeated,
    kBinary10k,
    kEnglish10k,
    kBinary2MB
};

const char* textName(TextKind kind) {
    static const char* const kNames[] = {
        "japanese 1 MB",       "kana 10,000 chars",    "kanji 10,000 chars",
        "romaji 10,000 chars", "mixed 10,000 chars",   "\"a,\" x 20,000",
        "binary 20,000 bytes", "english 10,000 chars", "binary 2 MB"};
    return kNames[kind];
}

jtext::SjisBytes makeText(TextKind kind) {
    switch (kind) {
    case kJapanese1MB:
        return japaneseText(1u << 20);
    case kKana10k:
        return joinedText(words().readings, 20000, "");
    case kKanji10k:
        return joinedText(words().kanji, 20000, "");
    case kRomaji10k:
        return romajiText(10000);
    case kMixed10k:
        return japaneseText(20000);
    case kRepeated:
        return repeatedTerms();
    case kBinary10k:
        return binaryText(20000);
    case kEnglish10k:
        return joinedText(words().english, 10000, " ");
    case kBinary2MB:
        return binaryText(2u << 20);
    }
    return {};
}

// A quiet window that notes the time of every pump and can request an abort
// at a given pump.
class TimedUi final : public search::SearchHost,
                      public search::SearchPrompt,
                      public search::InputArea,
                      public search::SearchButtons {
  public:
    search::SearchEngine* engine = nullptr;
    jtext::SjisBytes input; // the Input Area: the searched text
    long abortAtPump = -1;
    long pumps = 0;
    Clock::time_point last;
    Clock::duration maxGap{};
    std::string maxGapAfter; // the status text shown when the longest gap began
    Clock::time_point abortRequestedAt;

    void start() {
        pumps = 0;
        maxGap = {};
        maxGapAfter.clear();
        last = Clock::now();
        m_shownAtLast = "(start)";
    }
    void finish() { note(); }

    void setStatusText(jtext::SjisView text) override { m_shown.assign(text.substr(0, 24)); }
    void showSimpleStatus() override {}
    void showStatusPanels() override {}
    void setPanelText(jtext::SjisView text) override { m_shown.assign(text.substr(0, 24)); }
    void setGauge(int) override {}
    void processPendingMessages() override {
        note();
        if (pumps++ == abortAtPump && engine != nullptr) {
            abortRequestedAt = Clock::now();
            engine->requestAbort();
        }
    }
    bool confirm(std::string_view) override { return true; }
    jtext::SjisBytes wholeText() const override { return input; }
    void selectAll() override {}
    void showSearchRunning(bool) override {}

  private:
    void note() {
        const Clock::time_point now = Clock::now();
        if (now - last > maxGap) {
            maxGap = now - last;
            maxGapAfter = m_shownAtLast;
        }
        last = now;
        m_shownAtLast = m_shown;
    }
    std::string m_shown;
    std::string m_shownAtLast;
};

// The resident memory of this process in MB (Linux), 0 when unknown.
double residentMb() {
    std::FILE* f = std::fopen("/proc/self/statm", "r");
    if (f == nullptr)
        return 0;
    long size = 0;
    long resident = 0;
    const int got = std::fscanf(f, "%ld %ld", &size, &resident);
    std::fclose(f);
    return got == 2 ? static_cast<double>(resident) * 4096.0 / 1048576.0 : 0;
}

double ms(Clock::duration d) {
    return std::chrono::duration<double, std::milli>(d).count();
}

struct Harness {
    search::PlainSearchOptions options;
    search::ResultList kanji{search::ListId::Kanji, search::KanjiColumnCaptions()};
    search::ResultList dict{search::ListId::Dict, search::DictColumnCaptions()};
    TimedUi ui;
    dictdata::Dictionaries& d = dicts();
    search::SearchEngine engine{
        search::SearchData{d.edictIndex, d.kanjidicIndex, d.edict, d.kanjidic}, kanji, dict,
        options, search::SearchUi{ui, ui, ui, ui}};

    explicit Harness(bool romaji) {
        options.romaji = romaji;
        ui.engine = &engine;
        // Warm: the entry summaries of both orders exist, as after a few
        // searches in the window.
        engine.RunSearch("water", false, search::SearchTarget::Both);
        engine.RunSearch("\x93\xFA\x96\x7B", false, search::SearchTarget::Both); // "日本"
    }
};

void runText(benchmark::State& state, TextKind kind, search::SearchTarget target,
             search::MatchMode mode, int maximumMatches = 20) {
    const jtext::SjisBytes text = makeText(kind);
    Harness h(kind == kRomaji10k);
    h.options.match = mode;
    h.options.maxMatches = maximumMatches;
    h.ui.input = text;
    double peakMb = 0;
    double rowsMb = 0;
    double keptMb = 0;
    double residentMbAfter = 0;
    for (auto _ : state) {
        const std::int64_t before = g_heapNow.load();
        const double residentBefore = residentMb();
        g_heapPeak = before;
        h.ui.start();
        h.engine.RunSearch(text, false, target);
        h.ui.finish();
        peakMb = static_cast<double>(g_heapPeak.load() - before) / 1048576.0;
        rowsMb = static_cast<double>(g_heapNow.load() - before) / 1048576.0;
        residentMbAfter = residentMb() - residentBefore;
        h.kanji.clear();
        h.dict.clear();
        keptMb = static_cast<double>(g_heapNow.load() - before) / 1048576.0;
    }
    state.SetLabel(std::string(textName(kind)) +
                   "; longest gap after: " + jtext::SjisToUtf8(h.ui.maxGapAfter));
    state.counters["text_bytes"] = static_cast<double>(text.size());
    state.counters["peak_extra_MB"] = peakMb;
    state.counters["rows_MB"] = rowsMb;
    state.counters["resident_after_MB"] = residentMbAfter;
    state.counters["kept_MB"] = keptMb;
    state.counters["max_gap_ms"] = ms(h.ui.maxGap);
    h.engine.RunSearch(text, false, target);
    state.counters["kanji_rows"] = static_cast<double>(h.kanji.rowCount());
    state.counters["dict_rows"] = static_cast<double>(h.dict.rowCount());
}

void BM_Text(benchmark::State& state) {
    runText(state, static_cast<TextKind>(state.range(0)),
            static_cast<search::SearchTarget>(state.range(1)), search::MatchMode::Start);
}

// The Dictionary alone under another match mode: Anywhere and End add a
// pattern with a leading "*" for every term, which no first byte of an entry
// rules out.
void BM_TextMode(benchmark::State& state) {
    runText(state, static_cast<TextKind>(state.range(0)), search::SearchTarget::Dictionary,
            static_cast<search::MatchMode>(state.range(1)), static_cast<int>(state.range(2)));
}

void BM_Abort(benchmark::State& state) {
    const auto kind = static_cast<TextKind>(state.range(0));
    const jtext::SjisBytes text = makeText(kind);
    Harness h(kind == kRomaji10k);
    h.ui.input = text;
    double worstAbort = 0;
    double worstGap = 0;
    for (auto _ : state) {
        h.ui.abortAtPump = -1;
        h.ui.start();
        h.engine.RunSearch(text, false, search::SearchTarget::Both);
        h.ui.finish();
        worstGap = ms(h.ui.maxGap);
        const long pumps = h.ui.pumps;
        for (const long at : {0L, pumps / 4, pumps / 2, 3 * pumps / 4, pumps - 1}) {
            h.ui.abortAtPump = std::max(0L, at);
            h.ui.start();
            h.engine.RunSearch(text, false, search::SearchTarget::Both);
            worstAbort = std::max(worstAbort, ms(Clock::now() - h.ui.abortRequestedAt));
        }
    }
    state.SetLabel(textName(kind));
    state.counters["max_gap_ms"] = worstGap;
    state.counters["abort_ms"] = worstAbort;
}

void textArgs(benchmark::internal::Benchmark* b) {
    b->ArgName("text");
    for (const int k : {kJapanese1MB, kKana10k, kKanji10k, kRomaji10k, kMixed10k, kRepeated,
                        kBinary10k, kEnglish10k})
        b->Arg(k);
}

// Both lists, and for the long text each list alone (target 1 Kanji Info,
// 2 Dictionary, 3 both).
void textTargetArgs(benchmark::internal::Benchmark* b) {
    b->ArgNames({"text", "target"});
    for (const int k : {kJapanese1MB, kKana10k, kKanji10k, kRomaji10k, kMixed10k, kRepeated,
                        kBinary10k, kEnglish10k})
        b->Args({k, search::SearchTarget::Both});
    b->Args({kJapanese1MB, search::SearchTarget::Kanji});
    b->Args({kJapanese1MB, search::SearchTarget::Dictionary});
    b->Args({kBinary2MB, search::SearchTarget::Both}); // Find on a binary file
}

// Texts under the Anywhere (2) and End (3) match modes, with the default
// Maximum Matches and with one so high that every entry is compared.
void textModeArgs(benchmark::internal::Benchmark* b) {
    b->ArgNames({"text", "mode", "max"});
    for (const int k : {kKana10k, kMixed10k})
        for (const int m : {search::MatchMode::Anywhere, search::MatchMode::End})
            for (const int max : {20, 1000000})
                b->Args({k, m, max});
}

BENCHMARK(BM_Text)->Apply(textTargetArgs)->Iterations(1)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_TextMode)->Apply(textModeArgs)->Iterations(1)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_Abort)->Apply(textArgs)->Iterations(1)->Unit(benchmark::kMillisecond);

} // namespace

BENCHMARK_MAIN();
