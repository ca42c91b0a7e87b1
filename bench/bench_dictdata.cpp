// bench-libs: lexi_dictdata lexi_jtext
// Index files on the real dictionaries from $LEXI_DATA_DIR (default: the
// data folder ./run prepares): building edict.ndx (records and the file), loading a valid
// edict.ndx (its records checked against the data, included), the check of
// both indexes alone, building kanjidic.ndx, and FindKanjidicRecord for every
// kanji of KANJIDIC. Index files are written to a temporary folder, never
// beside the data.

#include "bench_data.h"
#include "dictdata/index_builder.h"
#include "dictdata/index_check.h"
#include "dictdata/index_files.h"
#include "dictdata/index_records.h"

#include <benchmark/benchmark.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <stdexcept>
#include <string>

namespace {

using namespace lexi;
namespace fs = std::filesystem;

std::string dataDir() {
    return benchDataDir();
}

// Each file's bytes are read once into a function-local static and reused by later calls. Any name
// other than "edict" uses the kanjidic slot. A missing or empty file leaves the bytes empty and
// throws, so a benchmark never runs on no data.
const std::string& dataFile(const std::string& name) {
    static std::string edict;
    static std::string kanjidic;
    std::string& bytes = name == "edict" ? edict : kanjidic;
    if (bytes.empty()) {
        std::ifstream in(fs::path(dataDir()) / name, std::ios::binary);
        bytes.assign(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
        if (bytes.empty()) {
            throw std::runtime_error("cannot read " + dataDir() + "/" + name);
        }
    }
    return bytes;
}

// A temporary current folder for the index files of one benchmark.
class BenchFolder {
  public:
    // The current folder is switched to a new empty temporary folder, so index files written
    // relative to it stay out of the data folder.
    BenchFolder() : m_old(fs::current_path()) {
        std::string tmpl = (fs::temp_directory_path() / "lexi-bench-XXXXXX").string();
        // mkdtemp rewrites the XXXXXX in the buffer itself, so tmpl then holds the created path.
        if (::mkdtemp(tmpl.data()) == nullptr) {
            throw std::runtime_error("mkdtemp failed");
        }
        m_dir = tmpl;
        fs::current_path(m_dir);
    }
    // The old folder is restored before the temporary one is removed, so the process is never left
    // inside a deleted folder.
    ~BenchFolder() {
        fs::current_path(m_old);
        fs::remove_all(m_dir);
    }

  private:
    fs::path m_old;
    fs::path m_dir;
};

void BM_BuildEdictIndexFile(benchmark::State& state) {
    const std::string& data = dataFile("edict");
    BenchFolder folder;
    dictdata::NoProgress progress;
    std::size_t records = 0;
    for (auto _ : state) {
        dictdata::MemoryFileStatusStore store; // no stored size: always builds
        dictdata::EdictIndex index;
        auto report = dictdata::LoadOrBuildIndex(data, 0, store, progress, index);
        // An iteration counts only when the index was built and the report has no warning;
        // otherwise the benchmark stops with an error.
        if (!report || !report.value().built || !report.value().warning.empty()) {
            state.SkipWithError("edict.ndx was not built and saved");
            break;
        }
        // Only the last iteration's record count is kept for the counter.
        records = index.size();
        benchmark::DoNotOptimize(index);
    }
    state.counters["records"] = static_cast<double>(records);
    // Throughput is iterations times file size: for example, 5 iterations over a 20 MB file report
    // 100 MB processed.
    state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations() * data.size()));
}
BENCHMARK(BM_BuildEdictIndexFile)->Unit(benchmark::kMillisecond);

void BM_BuildEdictRecords(benchmark::State& state) {
    const std::string& data = dataFile("edict");
    dictdata::NoProgress progress;
    for (auto _ : state) {
        auto built = dictdata::buildEdictRecords(data, progress);
        benchmark::DoNotOptimize(built);
    }
    state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations() * data.size()));
}
BENCHMARK(BM_BuildEdictRecords)->Unit(benchmark::kMillisecond);

void BM_LoadEdictIndexFile(benchmark::State& state) {
    const std::string& data = dataFile("edict");
    BenchFolder folder;
    dictdata::NoProgress progress;
    // One store is shared by the priming call and the loop, so the loop can take the load path
    // instead of building.
    dictdata::MemoryFileStatusStore store;
    {
        dictdata::EdictIndex index;
        (void)dictdata::LoadOrBuildIndex(data, 0, store, progress, index);
    }
    for (auto _ : state) {
        dictdata::EdictIndex index;
        auto report = dictdata::LoadOrBuildIndex(data, 0, store, progress, index);
        // A report with built set means the saved file was not used, so the timing would not be a
        // load.
        if (!report || report.value().built) {
            state.SkipWithError("edict.ndx was not loaded");
            break;
        }
        benchmark::DoNotOptimize(index);
    }
}
BENCHMARK(BM_LoadEdictIndexFile)->Unit(benchmark::kMillisecond);

// What loading adds to reading the file: the check that the records fit the
// data (the figure start-up pays on every start).
void BM_CheckEdictRecords(benchmark::State& state) {
    const std::string& data = dataFile("edict");
    dictdata::NoProgress progress;
    // The records are built once, outside the timed loop, so only the check is measured.
    const auto records = dictdata::buildEdictRecords(data, progress).records;
    for (auto _ : state) {
        const std::string problem = dictdata::CheckEdictRecords(records, data);
        if (!problem.empty()) {
            state.SkipWithError(problem.c_str());
            break;
        }
    }
}
BENCHMARK(BM_CheckEdictRecords)->Unit(benchmark::kMillisecond);

void BM_CheckKanjidicRecords(benchmark::State& state) {
    const std::string& data = dataFile("kanjidic");
    dictdata::NoProgress progress;
    // As for EDICT, only CheckKanjidicRecords is timed; the records are built beforehand.
    const auto records = dictdata::buildKanjidicRecords(data, progress).records;
    for (auto _ : state) {
        const std::string problem = dictdata::CheckKanjidicRecords(records, data);
        if (!problem.empty()) {
            state.SkipWithError(problem.c_str());
            break;
        }
    }
}
BENCHMARK(BM_CheckKanjidicRecords)->Unit(benchmark::kMillisecond);

void BM_BuildKanjidicIndexFile(benchmark::State& state) {
    const std::string& data = dataFile("kanjidic");
    BenchFolder folder;
    dictdata::NoProgress progress;
    for (auto _ : state) {
        dictdata::MemoryFileStatusStore store;
        dictdata::KanjidicIndex index;
        auto report = dictdata::LoadOrBuildIndex(data, 0, store, progress, index);
        // No build result is checked here; the report is only kept from being optimized away.
        benchmark::DoNotOptimize(report);
    }
    state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations() * data.size()));
}
BENCHMARK(BM_BuildKanjidicIndexFile)->Unit(benchmark::kMillisecond);

void BM_FindEveryKanji(benchmark::State& state) {
    dictdata::NoProgress progress;
    // The index is built in memory from the records, with no index file involved.
    const dictdata::KanjidicIndex index(
        dictdata::buildKanjidicRecords(dataFile("kanjidic"), progress).records);
    for (auto _ : state) {
        int found = 0;
        for (const auto& r : index) {
            // A result of zero or more counts as found, so each hit adds 1 to found.
            found += dictdata::FindKanjidicRecord(index, r.kanjiView()) >= 0;
        }
        // Every record's own kanji must be found, so found must equal the record count.
        if (found != static_cast<int>(index.size())) {
            state.SkipWithError("a kanji was not found");
            break;
        }
        benchmark::DoNotOptimize(found);
    }
    // Items are lookups: iterations times records, for example 3 iterations over 13,000 kanji give
    // 39,000.
    state.SetItemsProcessed(static_cast<std::int64_t>(state.iterations() * index.size()));
}
BENCHMARK(BM_FindEveryKanji)->Unit(benchmark::kMicrosecond);

void BM_SortEdictIndex(benchmark::State& state) {
    dictdata::NoProgress progress;
    const auto records = dictdata::buildEdictRecords(dataFile("edict"), progress).records;
    for (auto _ : state) {
        // Each iteration copies the unsorted records, so both sorts start from the same order
        // every time.
        dictdata::EdictIndex index(records);
        index.sortBy(dictdata::EdictIndexOrder::GlossLength);
        index.sortBy(dictdata::EdictIndexOrder::HeadwordLength);
        benchmark::DoNotOptimize(index);
    }
}
BENCHMARK(BM_SortEdictIndex)->Unit(benchmark::kMillisecond);

} // namespace

// BENCHMARK_MAIN supplies main, which runs every benchmark registered above.
BENCHMARK_MAIN();
