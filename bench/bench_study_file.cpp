// bench-libs: lexi_study
// Reading study list files of 10 MB: one of empty lines (every line but the
// first is a repeated Word, so the list holds one row) and one of distinct
// Words (about 780,000 rows), read into rows as the window opens a file, and
// streamed as lexidori-cli study export reads one. Bytes processed and the
// rows given are reported.

#include "study/study_exchange.h"
#include "study/study_file.h"
#include "study/study_list.h"

#include <benchmark/benchmark.h>

#include <string>

namespace {

constexpr std::size_t kFileBytes = 10 * 1024 * 1024;

const std::string& emptyLines() {
    static const std::string file = [] {
        std::string s;
        while (s.size() < kFileBytes) {
            s += "\r\n";
        }
        return s;
    }();
    return file;
}

const std::string& distinctWords() {
    static const std::string file = [] {
        std::string s;
        for (std::size_t i = 0; s.size() < kFileBytes; ++i) {
            s += 'w' + std::to_string(i) + "@r@d@@\r\n";
        }
        return s;
    }();
    return file;
}

const std::string& fileOf(const benchmark::State& state) {
    return state.range(0) == 0 ? emptyLines() : distinctWords();
}

// The window's open: the rows of the file added to an empty Study List.
void BM_OpenIntoTheList(benchmark::State& state) {
    const std::string& file = fileOf(state);
    std::size_t rows = 0;
    for (auto _ : state) {
        lexi::search::ResultList list(lexi::search::ListId::Study,
                                      lexi::study::StudyColumnCaptions());
        rows = lexi::study::AppendDistinctStudyRows(list, lexi::study::ParseStudyFile(file).rows)
                   .added;
        benchmark::DoNotOptimize(list.rowCount());
    }
    state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations() * file.size()));
    state.counters["rows"] = static_cast<double>(rows);
}
BENCHMARK(BM_OpenIntoTheList)
    ->Arg(0)
    ->Arg(1)
    ->ArgNames({"distinct"})
    ->Unit(benchmark::kMillisecond);

// study export: each row written as it is read.
void BM_ExportAsRead(benchmark::State& state) {
    const std::string& file = fileOf(state);
    std::size_t written = 0;
    for (auto _ : state) {
        lexi::study::StudyExport exporter(lexi::study::ExchangeFormat::Tsv);
        written = exporter.begin().size();
        (void)lexi::study::ReadStudyRows(
            file, [&](lexi::search::ResultRow&& row) { written += exporter.row(row).size(); });
        benchmark::DoNotOptimize(written);
    }
    state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations() * file.size()));
    state.counters["bytes out"] = static_cast<double>(written);
}
BENCHMARK(BM_ExportAsRead)->Arg(0)->Arg(1)->ArgNames({"distinct"})->Unit(benchmark::kMillisecond);

} // namespace

BENCHMARK_MAIN();
