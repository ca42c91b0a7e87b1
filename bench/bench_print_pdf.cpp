// bench-libs: lexi_printing_gui lexi_radicals lexi_search lexi_dictdata lexi_jtext
// Export PDF of the lists users print the most rows of, on the real
// dictionaries: the Kanji Info list after "Add All Kanji" (every KANJIDIC
// kanji) and a Dictionary list of 1,000 rows. Each iteration lays the list
// out and writes the whole document to a file, as the Export PDF command
// does. Needs a Qt platform: run with QT_QPA_PLATFORM=offscreen. With
// LEXI_BENCH_PDF_DIR set, the PDFs are left there (kanji.pdf, dict.pdf) to
// compare pages and text across changes.

#include "bench_dictionaries.h"
#include "jtext/unicode_bridge.h"
#include "printing/print_job.h"
#include "printing/print_output_widget.h"
#include "radicals/add_all_kanji.h"
#include "search/result_list.h"
#include "search/search_engine.h"

#include <benchmark/benchmark.h>

#include <QApplication>
#include <QTemporaryDir>

#include <cstdlib>
#include <filesystem>
#include <memory>
#include <stdexcept>
#include <string>

namespace {

using namespace lexi;

// No dialog is ever asked: the export is driven directly.
class NoPrintPrompts final : public printing::PrinterPrompts {
  public:
    bool choosePrinter(QPrinter&, int) override { return false; }
    bool pageSetup(QPrinter&) override { return false; }
    std::optional<printing::PrintSettings> printOptions(const printing::PrintSettings&,
                                                        const std::string&) override {
        return std::nullopt;
    }
    std::optional<std::filesystem::path> choosePdfFile(const std::string&) override {
        return std::nullopt;
    }
    void showError(const std::string&) override {}
};

// The job of list with every column shown at its width (100 pixels, a
// header's default, where widthsPx has none) and the default settings.
printing::PrintJob jobOf(const search::ResultList& list, const std::vector<int>& widthsPx) {
    printing::ListOnScreen screen{&list, {}};
    for (std::size_t c = 0; c < list.columnCount(); ++c) {
        screen.columns.push_back({c, c < widthsPx.size() ? widthsPx[c] : 100, false});
    }
    return printing::MakePrintJob(list.id(), screen, printing::PrintSettings{});
}

search::ResultList& allKanji() {
    static search::ResultList list = [] {
        dictdata::Dictionaries& d = benchDictionaries();
        search::ResultList kanji(search::ListId::Kanji, search::KanjiColumnCaptions());
        search::QuietSearchUi ui;
        radicals::AddAllKanji(*d.kanjidic.memory(), d.kanjidicIndex, kanji, ui,
                              [] { return false; });
        return kanji;
    }();
    return list;
}

search::ResultList& thousandWords() {
    static search::ResultList list = [] {
        dictdata::Dictionaries& d = benchDictionaries();
        search::ResultList kanji(search::ListId::Kanji, search::KanjiColumnCaptions());
        search::ResultList dict(search::ListId::Dict, search::DictColumnCaptions());
        search::PlainSearchOptions options;
        options.maxMatches = 1000;
        const jtext::SjisBytes text = jtext::Utf8ToSjis("to");
        search::QuietSearchUi ui(text);
        search::SearchEngine engine(
            search::SearchData{d.edictIndex, d.kanjidicIndex, d.edict, d.kanjidic}, kanji, dict,
            options, search::SearchUi{ui, ui, ui, ui});
        engine.RunSearch(text, true, search::SearchTarget::Dictionary);
        return dict;
    }();
    return list;
}

void exportPdf(benchmark::State& state, const search::ResultList& list,
               const std::vector<int>& widthsPx, const char* keepAs) {
    QTemporaryDir dir;
    NoPrintPrompts prompts;
    printing::PrinterOutput output(prompts);
    const printing::PrintJob job = jobOf(list, widthsPx);
    const std::filesystem::path path = dir.filePath(QStringLiteral("list.pdf")).toStdString();
    for (auto _ : state) {
        if (const Status written = output.writePdf(job, path); !written) {
            state.SkipWithError(written.error().c_str());
            return;
        }
    }
    state.counters["rows"] = static_cast<double>(list.rowCount());
    if (const char* keep = std::getenv("LEXI_BENCH_PDF_DIR"); keep && *keep) {
        (void)output.writePdf(job, std::filesystem::path(keep) / keepAs);
    }
}

void BM_ExportPdfAllKanji(benchmark::State& state) {
    exportPdf(state, allKanji(), {}, "kanji.pdf");
}

void BM_ExportPdfDictionary1000(benchmark::State& state) {
    exportPdf(state, thousandWords(), {120, 120, 480, 60}, "dict.pdf");
}

} // namespace

BENCHMARK(BM_ExportPdfAllKanji)->Unit(benchmark::kMillisecond)->Iterations(3);
BENCHMARK(BM_ExportPdfDictionary1000)->Unit(benchmark::kMillisecond)->Iterations(3);

int main(int argc, char** argv) {
    QApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
