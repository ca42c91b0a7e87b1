// bench-libs: lexi_handwriting
// Handwriting recognition with Debian's recognizer and Japanese model
// (packages libzinnia0 and tegaki-zinnia-japanese):
//
//   BM_ModelLoad         opening the library and reading the model, as the
//                        drawing pad's first stroke does. Counters:
//                        resident_MB, how much more memory the process holds
//                        with the model loaded; resident_used_MB, the same
//                        once a character was recognized (the pages of the
//                        model that recognition reads); first_stroke_ms, load
//                        and the first recognition of the 10-stroke 時 on a
//                        fresh recognizer (what the first stroke costs).
//   BM_Recognize/<kanji> one recognition of a stroke fixture (tests/data/
//                        strokes) for the pad's 20 candidates, the model
//                        loaded. Target: the 10-stroke 時 at most 20 ms.

#include "handwriting/drawing_pad.h"
#include "handwriting/stroke_text.h"
#include "handwriting/zinnia_recognizer.h"

#include <benchmark/benchmark.h>

#include <chrono>
#include <cstdio>
#include <fstream>
#include <iterator>
#include <stdexcept>
#include <string>

namespace {

using namespace lexi::handwriting;
using Clock = std::chrono::steady_clock;

// The resident memory of this process in MB (Linux), 0 when unknown.
double residentMb() {
    std::FILE* f = std::fopen("/proc/self/statm", "r");
    if (f == nullptr) {
        return 0;
    }
    long size = 0;
    long resident = 0;
    const int got = std::fscanf(f, "%ld %ld", &size, &resident);
    std::fclose(f);
    return got == 2 ? static_cast<double>(resident) * 4096.0 / 1048576.0 : 0;
}

Strokes fixture(const std::string& name) {
    const std::string path = std::string(LEXI_SOURCE_DIR) + "/tests/data/strokes/" + name + ".txt";
    std::ifstream in(path, std::ios::binary);
    const std::string text{std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
    auto strokes = ParseStrokeText(text);
    if (!strokes || strokes.value().empty()) {
        throw std::runtime_error("no strokes in " + path);
    }
    return strokes.value();
}

void loadOrSkip(benchmark::State& state, ZinniaRecognizer& recognizer) {
    if (const auto loaded = recognizer.load(); !loaded) {
        state.SkipWithError(loaded.error().c_str());
    }
}

void BM_ModelLoad(benchmark::State& state) {
    double residentDelta = 0;
    for (auto _ : state) {
        const double before = residentMb();
        ZinniaRecognizer recognizer;
        loadOrSkip(state, recognizer);
        residentDelta = residentMb() - before;
        state.PauseTiming();
        benchmark::DoNotOptimize(recognizer.modelSize());
        state.ResumeTiming();
    }

    const Strokes toki = fixture("toki");
    const double before = residentMb();
    const auto start = Clock::now();
    ZinniaRecognizer recognizer;
    const auto first = recognizer.recognize(toki, kPadCandidates);
    const double firstMs = std::chrono::duration<double, std::milli>(Clock::now() - start).count();
    if (!first) {
        state.SkipWithError(first.error().c_str());
        return;
    }
    state.counters["resident_MB"] = residentDelta;
    state.counters["resident_used_MB"] = residentMb() - before;
    state.counters["first_stroke_ms"] = firstMs;
}
BENCHMARK(BM_ModelLoad)->Unit(benchmark::kMillisecond);

void BM_Recognize(benchmark::State& state, const char* name) {
    const Strokes strokes = fixture(name);
    ZinniaRecognizer recognizer;
    loadOrSkip(state, recognizer);
    for (auto _ : state) {
        auto candidates = recognizer.recognize(strokes, kPadCandidates);
        benchmark::DoNotOptimize(candidates);
    }
    state.counters["strokes"] = double(strokes.size());
    state.counters["points"] = double(pointCount(strokes));
}
BENCHMARK_CAPTURE(BM_Recognize, ichi_1_stroke, "ichi")->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_Recognize, hi_4_strokes, "hi")->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_Recognize, toki_10_strokes, "toki")->Unit(benchmark::kMillisecond);

} // namespace

BENCHMARK_MAIN();
