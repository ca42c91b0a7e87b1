// bench-libs: lexi_study
// The Study List's header sort over 20,000 rows: cells compared by
// CompareStudyCells at every comparison (a plain cell order) beside the
// Study List's own sort, which reads each cell once. Columns: Date Added
// (dates and times), Frequency (numbers, some blank) and Word (text).

#include "study/study_column_sort.h"
#include "study/study_dates.h"
#include "study/study_file.h"
#include "study/study_list.h"

#include <benchmark/benchmark.h>

#include <optional>
#include <random>
#include <string>
#include <vector>

namespace {

using lexi::search::ResultList;
using lexi::search::ResultRow;
using lexi::study::DateTime;
using lexi::study::FixedStudyLocale;

constexpr std::size_t kRows = 20000;

const FixedStudyLocale& locale() {
    static const FixedStudyLocale us("M/d/yyyy", "h:mm:ss AP t", DateTime{2024, 3, 14, 9, 5, 7, 0});
    return us;
}

std::vector<ResultRow> rows() {
    std::mt19937 rng(12345);
    auto pick = [&](int n) { return static_cast<int>(rng() % static_cast<unsigned>(n)); };
    std::vector<ResultRow> out;
    out.reserve(kRows);
    for (std::size_t i = 0; i < kRows; ++i) {
        const DateTime when{
            2015 + pick(10), 1 + pick(12), 1 + pick(28), pick(24), pick(60), pick(60), 0};
        std::string word(1, 'w');
        word += std::to_string(rng());
        std::string frequency = pick(10) == 0 ? "" : std::to_string(pick(10000));
        out.push_back({std::move(word),
                       {"reading", "definition", std::move(frequency),
                        lexi::study::FormatDateAdded(when, locale())},
                       false});
    }
    return out;
}

// Sorts a fresh copy of the rows by column each iteration.
void sortColumn(benchmark::State& state, bool readOnce) {
    const auto column = static_cast<std::size_t>(state.range(0));
    const std::vector<ResultRow> source = rows();
    for (auto _ : state) {
        state.PauseTiming();
        ResultList list(lexi::search::ListId::Study, lexi::study::StudyColumnCaptions());
        for (const ResultRow& r : source) {
            list.addRow(r);
        }
        std::optional<lexi::study::StudyList> study;
        if (readOnce) {
            study.emplace(list, locale());
        } else {
            list.setCellOrder([](lexi::jtext::SjisView a, lexi::jtext::SjisView b) {
                return lexi::study::CompareStudyCells(a, b, locale());
            });
        }
        state.ResumeTiming();
        list.setSortColumn(column, true);
        benchmark::DoNotOptimize(list.row(0).caption.data());
    }
}

void BM_StudySortComparingEachTime(benchmark::State& state) {
    sortColumn(state, false);
}
void BM_StudySortReadingOnce(benchmark::State& state) {
    sortColumn(state, true);
}

BENCHMARK(BM_StudySortComparingEachTime)->Arg(4)->Arg(3)->Arg(0)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_StudySortReadingOnce)->Arg(4)->Arg(3)->Arg(0)->Unit(benchmark::kMillisecond);

} // namespace

BENCHMARK_MAIN();
