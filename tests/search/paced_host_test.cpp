// The paced status bar and pump of a search: what reaches the window and
// when (on a clock the test moves), and whole searches through a window that
// processes its messages rarely: the same rows, the same final status, and
// an abort still heard.

#include "search_fixture.h"

#include "search/paced_host.h"

#include <cstdint>
#include <stdexcept>

namespace lexi::search::testing {
namespace {

using namespace std::chrono_literals;
using Clock = PacedSearchHost::Clock;

// A window that writes every call it gets into one log, and whose message
// processing takes `pumpTakes` on the test's clock.
class LoggingWindow final : public SearchHost {
  public:
    explicit LoggingWindow(std::chrono::nanoseconds interval) : m_interval(interval) {}
    void setStatusText(jtext::SjisView text) override {
        log.push_back("status " + std::string(text));
    }
    void showSimpleStatus() override { log.emplace_back("simple"); }
    void showStatusPanels() override { log.emplace_back("panels"); }
    void setPanelText(jtext::SjisView text) override {
        log.push_back("panel " + std::string(text));
    }
    void setGauge(int percent) override {
        log.push_back("gauge " + std::to_string(percent));
        if (throwAtGauge)
            throw std::runtime_error("window gone");
    }
    void processPendingMessages() override {
        log.emplace_back("pump");
        now += pumpTakes;
    }
    std::chrono::nanoseconds pumpInterval() const override { return m_interval; }

    std::vector<std::string> log;
    Clock::time_point now{};
    Clock::duration pumpTakes{};
    bool throwAtGauge = false;

  private:
    std::chrono::nanoseconds m_interval;
};

using Log = std::vector<std::string>;

TEST(PacedHost, WithoutAnIntervalEverythingPassesAtOnce) {
    LoggingWindow window(0ns);
    PacedSearchHost host(window, [&] { return window.now; });
    host.setStatusText("a");
    host.setGauge(10);
    host.setGauge(20);
    host.processPendingMessages();
    host.processPendingMessages();
    host.setPanelText("b");
    host.flush();
    EXPECT_EQ(window.log, (Log{"status a", "gauge 10", "gauge 20", "pump", "pump", "panel b"}));
}

TEST(PacedHost, ChangesWaitForAPumpThatPasses) {
    LoggingWindow window(15ms);
    PacedSearchHost host(window, [&] { return window.now; });
    EXPECT_EQ(host.pumpInterval(), 15ms);

    // The first pump passes at once, with the latest change of each kind.
    host.setStatusText("Searching for kanji...");
    host.setGauge(25);
    host.setGauge(75);
    host.setPanelText("Searching for: x...");
    EXPECT_TRUE(window.log.empty());
    host.processPendingMessages();
    EXPECT_EQ(window.log, (Log{"status Searching for kanji...", "panel Searching for: x...",
                               "gauge 75", "pump"}));

    // Within the interval pumps are dropped and changes kept.
    window.log.clear();
    window.now += 14ms;
    host.setGauge(50);
    host.processPendingMessages();
    EXPECT_TRUE(window.log.empty());

    // Once it has passed, the next pump brings what was kept; nothing is
    // passed on twice.
    window.now += 1ms;
    host.processPendingMessages();
    EXPECT_EQ(window.log, (Log{"gauge 50", "pump"}));
    window.log.clear();
    window.now += 15ms;
    host.processPendingMessages();
    EXPECT_EQ(window.log, (Log{"pump"}));
}

TEST(PacedHost, TheIntervalCountsFromTheEndOfTheWindowsWork) {
    LoggingWindow window(15ms);
    window.pumpTakes = 10ms;
    PacedSearchHost host(window, [&] { return window.now; });
    host.processPendingMessages(); // ends at 10 ms
    window.now += 14ms;
    host.processPendingMessages(); // 24 ms: only 14 ms of search since
    window.now += 1ms;
    host.processPendingMessages(); // 25 ms
    EXPECT_EQ(window.log, (Log{"pump", "pump"}));
}

TEST(PacedHost, ModeSwitchesAndFlushPassOnWhatIsKept) {
    LoggingWindow window(1h);
    PacedSearchHost host(window, [&] { return window.now; });
    host.processPendingMessages();
    host.setPanelText("p");
    host.showStatusPanels();
    host.setStatusText("s");
    host.showSimpleStatus();
    host.setGauge(3);
    host.processPendingMessages(); // dropped
    host.flush();
    host.flush();
    EXPECT_EQ(window.log, (Log{"pump", "panel p", "panels", "status s", "simple", "gauge 3"}));
}

TEST(PacedHost, AChangeTheWindowRefusedIsNotPassedOnAgain) {
    LoggingWindow window(15ms);
    PacedSearchHost host(window, [&] { return window.now; });
    window.throwAtGauge = true;
    host.setGauge(40);
    EXPECT_THROW(host.processPendingMessages(), std::runtime_error);
    window.throwAtGauge = false;
    window.log.clear();
    host.flush();
    EXPECT_TRUE(window.log.empty());
}

// Whole searches through a window whose pump interval is longer than any
// search here: only the first pump of each search passes.
class PacedEngine : public EngineFixture {
  protected:
    struct Lists {
        std::vector<std::vector<std::string>> kanji, dict;
        bool operator==(const Lists&) const = default;
    };
    Lists lists() const { return {cells(kanji), cells(dict)}; }
    static std::vector<std::vector<std::string>> cells(const ResultList& list) {
        std::vector<std::vector<std::string>> out;
        for (const ResultRow& r : list.rows()) {
            out.emplace_back();
            for (std::size_t c = 0; c <= r.subItems.size(); ++c)
                out.back().emplace_back(r.cell(c));
        }
        return out;
    }
    void searchBytes(const jtext::SjisBytes& text) {
        ui.input = text;
        engine.RunSearch(text, false, SearchTarget::Both);
    }
};

// Bytes of every value, as a binary file gives them (fixed seed).
jtext::SjisBytes binaryBytes(std::size_t n) {
    jtext::SjisBytes out(n, '\0');
    std::uint32_t x = 12345;
    for (char& c : out) {
        x = x * 1103515245u + 12345u;
        c = static_cast<char>(x >> 16);
    }
    return out;
}

TEST_F(PacedEngine, RowsAndFinalStatusAreThoseOfEveryPump) {
    const jtext::SjisBytes texts[] = {
        binaryBytes(20000),
        jtext::Utf8ToSjis("日本語を勉強する。水、みず、ミズ"),
        jtext::Utf8ToSjis("water"),
        jtext::Utf8ToSjis("#S10"),
    };
    options.kanjiSort = ListSortMode::Position;
    for (const jtext::SjisBytes& text : texts) {
        ui.interval = 0ns;
        ui.pumps = 0;
        searchBytes(text);
        const Lists everyPump = lists();
        ASSERT_FALSE(ui.panelTexts.empty());
        const std::string panel = ui.panelTexts.back();
        const bool panels = ui.panels;
        const int pumps = ui.pumps;

        ui.interval = 1h;
        ui.pumps = 0;
        ui.panelTexts.clear();
        searchBytes(text);
        EXPECT_EQ(lists(), everyPump) << jtext::SjisToUtf8(text.substr(0, 20));
        ASSERT_FALSE(ui.panelTexts.empty());
        EXPECT_EQ(ui.panelTexts.back(), panel);
        EXPECT_EQ(ui.statusTexts.back(), "Done.");
        EXPECT_EQ(ui.panels, panels);
        EXPECT_EQ(ui.pumps, 1); // the first pump only
        EXPECT_GE(pumps, 1);
        if (&text == &texts[0]) {
            EXPECT_GT(pumps, 1000); // a binary text asks at every character
        }
    }
}

TEST_F(PacedEngine, AnAbortAtAPumpThatPassesIsHeard) {
    ui.interval = 1h;
    ui.onPump = [&](int) { engine.requestAbort(); };
    searchBytes(binaryBytes(20000));
    ui.onPump = nullptr;
    EXPECT_EQ(kanji.rowCount(), 0u);
    EXPECT_EQ(dict.rowCount(), 0u);
    EXPECT_EQ(ui.pumps, 1);
    EXPECT_EQ(ui.statusTexts.back(), "Done.");
    EXPECT_FALSE(engine.searchRunning());
}

} // namespace
} // namespace lexi::search::testing
