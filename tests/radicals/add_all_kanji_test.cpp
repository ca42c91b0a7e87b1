// "Add All Kanji" on the KANJIDIC fixture: every line in file order, the
// status and gauge, an abort that keeps the rows, and the search guard.

#include "radicals/add_all_kanji.h"

#include "search/search_fixture.h"

#include <gtest/gtest.h>

namespace {

using lexi::search::testing::EngineFixture;
using lexi::search::testing::ScriptedUi;
namespace rad = lexi::radicals;

// Counts the list's reports, to show the rows arrive in one batch.
struct ResetCounter final : lexi::search::ResultListObserver {
    void listReset() override { ++resets; }
    void rowsInserted(std::size_t, std::size_t) override { ++other; }
    void rowsRemoved(std::size_t, std::size_t) override { ++other; }
    void rowChanged(std::size_t) override { ++other; }
    int resets = 0;
    int other = 0;
};

class AddAllKanjiTest : public EngineFixture {
  protected:
    std::size_t addAll(const std::function<bool()>& aborted = [] { return false; }) {
        return rad::AddAllKanji(dicts().kanjidic.source(), dicts().kanjidicIndex, kanji, ui,
                                aborted);
    }
};

TEST_F(AddAllKanjiTest, AddsEveryKanjiInFileOrderInOneBatch) {
    kanji.addRow({"stale", {}, false});
    ResetCounter counter;
    kanji.addObserver(&counter);
    const std::size_t total = dicts().kanjidicIndex.size();
    ASSERT_GT(total, 100u) << "the fixture must cross a gauge step";

    EXPECT_EQ(addAll(), total);
    kanji.removeObserver(&counter);

    ASSERT_EQ(kanji.rowCount(), total);
    EXPECT_NE(kanji.row(0).caption, "stale");
    for (std::size_t i = 0; i + 1 < total; ++i)
        ASSERT_LT(kanji.row(i).caption, kanji.row(i + 1).caption) << i; // KANJIDIC order
    EXPECT_EQ(counter.resets, 1);
    EXPECT_EQ(counter.other, 0);
    EXPECT_EQ(ui.panelTexts, std::vector<std::string>{"Adding kanji..."});
    EXPECT_EQ(ui.gauges, (std::vector<int>{0, static_cast<int>(100 * 100 / total)}));
    EXPECT_EQ(ui.pumps, 2);
    EXPECT_FALSE(ui.panels);
    EXPECT_EQ(ui.statusTexts.back(), "Done.");
}

TEST_F(AddAllKanjiTest, AbortKeepsTheRowsAddedSoFar) {
    // The abort arrives while messages are pumped at row 100.
    bool abort = false;
    ui.onPump = [&abort](int pumps) { abort = pumps == 2; };
    EXPECT_EQ(addAll([&abort] { return abort; }), 100u);
    EXPECT_EQ(kanji.rowCount(), 100u);
    EXPECT_EQ(ui.statusTexts.back(), "Done.");
}

// Under the search guard: nothing happens while a search runs; otherwise the
// buttons swap and the engine is idle again afterwards.
TEST_F(AddAllKanjiTest, RunsOnlyWhenNoSearchRuns) {
    bool inner = true;
    ui.onPump = [&](int) {
        if (inner) {
            inner = false;
            EXPECT_FALSE(engine.runExclusive([&] { addAll(); }));
        }
    };
    EXPECT_TRUE(engine.runExclusive([&] { addAll(); }));
    EXPECT_FALSE(inner);
    EXPECT_EQ(kanji.rowCount(), dicts().kanjidicIndex.size());
    EXPECT_EQ(ui.buttons, (std::vector<bool>{true, false}));
    EXPECT_FALSE(engine.searchRunning());
}

} // namespace
