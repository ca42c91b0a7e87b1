// bench-libs: lexi_search lexi_dictdata lexi_jtext lexi_app_gui
// Find on a binary file as the window runs it, on the real dictionaries: a
// search of 2 MB of binary bytes (and 200 KB of Japanese, for comparison)
// through a host built like the main window's: the status bar widget and the
// two list views, shown, with a message pump that processes the events at
// most every 15 ms. The pump interval the host reports to the engine is the
// argument: 0 passes every status change and pump request on to the window
// (the host alone throttles), 15 lets the engine pace them.
//
//   BM_FindInWindow/text/interval_ms   wall and CPU time of one search;
//                                      pumps: event loop runs; abort_ms:
//                                      the longest time from an Abort click
//                                      (taken at a pump, spread over the run)
//                                      to the end of the search.
//
// Run under Xvfb (DISPLAY) or with QT_QPA_PLATFORM=offscreen. The dictionaries
// are read from $LEXI_DATA_DIR (default: the data folder ./run prepares).

#include "app/result_list_widget.h"
#include "app/status_bar_widget.h"
#include "bench_dictionaries.h"
#include "dictdata/dict_lines.h"
#include "jtext/qt_text.h"
#include "search/result_list.h"
#include "search/search_engine.h"

#include <benchmark/benchmark.h>

#include <QApplication>
#include <QVBoxLayout>
#include <QWidget>

#include <algorithm>
#include <chrono>
#include <memory>

namespace {

using namespace lexi;
using Clock = std::chrono::steady_clock;

jtext::SjisBytes binaryText(std::size_t bytes) {
    std::uint32_t x = 12345;
    jtext::SjisBytes t(bytes, '\0');
    for (char& c : t) {
        x = x * 1103515245u + 12345u;
        c = static_cast<char>(x >> 16);
    }
    return t;
}

// Headwords of the EDICT entries joined by "の", about bytes long.
jtext::SjisBytes japaneseText(std::size_t bytes) {
    dictdata::Dictionaries& d = benchDictionaries();
    const dictdata::DataSource& src = *d.edict.memory();
    jtext::SjisBytes scratch;
    jtext::SjisBytes t;
    std::size_t k = 0;
    while (t.size() < bytes) {
        const dictdata::EdictIndexRecord& r = d.edictIndex[(k++ * 7919) % d.edictIndex.size()];
        t += dictdata::edictHeadword(dictdata::edictKeyPart(src, r, scratch));
        t += "\x82\xCC";
    }
    return t;
}

// The window's side of a search: its status bar and list views, and a pump
// like MainWindow::processPendingMessages.
class WindowHost final : public search::SearchHost,
                         public search::SearchPrompt,
                         public search::InputArea,
                         public search::SearchButtons {
  public:
    WindowHost(search::ResultList& kanji, search::ResultList& dict) {
        auto* layout = new QVBoxLayout(&m_window);
        layout->addWidget(new app::ResultListWidget(QStringLiteral("elstKanji"), kanji));
        layout->addWidget(new app::ResultListWidget(QStringLiteral("elstDict"), dict));
        m_status = new app::StatusBarWidget;
        layout->addWidget(m_status);
        m_window.resize(900, 700);
        m_window.show();
        QApplication::processEvents();
    }

    search::SearchEngine* engine = nullptr;
    std::chrono::nanoseconds interval{};
    jtext::SjisBytes input;
    long pumps = 0;
    long abortAtPump = -1;
    Clock::time_point abortClicked;

    void start() {
        pumps = 0;
        m_lastPump = {};
    }

    void setStatusText(jtext::SjisView text) override {
        m_status->setSimpleText(jtext::toQString(text));
    }
    void showSimpleStatus() override { m_status->showSimple(); }
    void showStatusPanels() override { m_status->showPanels(); }
    void setPanelText(jtext::SjisView text) override {
        m_status->setPanelText(jtext::toQString(text));
    }
    void setGauge(int percent) override { m_status->setGauge(percent); }
    void processPendingMessages() override {
        const auto now = Clock::now();
        if (now - m_lastPump < std::chrono::milliseconds(15))
            return;
        QApplication::processEvents();
        if (pumps++ == abortAtPump && engine != nullptr) {
            abortClicked = Clock::now();
            engine->requestAbort();
        }
        m_lastPump = Clock::now();
    }
    std::chrono::nanoseconds pumpInterval() const override { return interval; }
    bool confirm(std::string_view) override { return true; }
    jtext::SjisBytes wholeText() const override { return input; }
    void selectAll() override {}
    void showSearchRunning(bool) override {}

  private:
    QWidget m_window;
    app::StatusBarWidget* m_status = nullptr;
    Clock::time_point m_lastPump{};
};

double ms(Clock::duration d) {
    return std::chrono::duration<double, std::milli>(d).count();
}

void BM_FindInWindow(benchmark::State& state) {
    const jtext::SjisBytes text =
        state.range(0) == 0 ? binaryText(2u << 20) : japaneseText(200u * 1024);
    search::PlainSearchOptions options;
    search::ResultList kanji{search::ListId::Kanji, search::KanjiColumnCaptions()};
    search::ResultList dict{search::ListId::Dict, search::DictColumnCaptions()};
    WindowHost host(kanji, dict);
    dictdata::Dictionaries& d = benchDictionaries();
    search::SearchEngine engine{
        search::SearchData{d.edictIndex, d.kanjidicIndex, d.edict, d.kanjidic}, kanji, dict,
        options, search::SearchUi{host, host, host, host}};
    host.engine = &engine;
    host.input = text;
    host.interval = std::chrono::milliseconds(state.range(1));
    // Warm, as after a few searches in the window.
    engine.RunSearch("water", false, search::SearchTarget::Both);
    engine.RunSearch("\x93\xFA\x96\x7B", false, search::SearchTarget::Both); // "日本"

    long pumps = 0;
    for (auto _ : state) {
        host.start();
        engine.RunSearch(text, false, search::SearchTarget::Both);
        QApplication::processEvents(); // the lists and status bar repaint
        pumps = host.pumps;
    }
    state.counters["pumps"] = static_cast<double>(pumps);
    state.counters["kanji_rows"] = static_cast<double>(kanji.rowCount());
    state.counters["dict_rows"] = static_cast<double>(dict.rowCount());

    double worstAbort = 0;
    for (const long at : {0L, pumps / 4, pumps / 2, 3 * pumps / 4, std::max(0L, pumps - 1)}) {
        host.start();
        host.abortAtPump = at;
        engine.RunSearch(text, false, search::SearchTarget::Both);
        worstAbort = std::max(worstAbort, ms(Clock::now() - host.abortClicked));
    }
    host.abortAtPump = -1;
    state.counters["abort_ms"] = worstAbort;
    state.SetLabel(state.range(0) == 0 ? "binary 2 MB" : "japanese 200 KB");
}

BENCHMARK(BM_FindInWindow)
    ->ArgNames({"text", "interval_ms"})
    ->Args({0, 0})
    ->Args({0, 15})
    ->Args({1, 0})
    ->Args({1, 15})
    ->Iterations(3)
    ->Unit(benchmark::kMillisecond)
    ->MeasureProcessCPUTime()
    ->UseRealTime();

} // namespace

int main(int argc, char** argv) {
    QApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv))
        return 1;
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
