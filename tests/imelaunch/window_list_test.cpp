// The title fragments of "Window Name:" and the walk that asks the display
// program's windows to close.

#include "fake_window_list.h"
#include "imelaunch/title_fragments.h"
#include "imelaunch/window_list.h"

#include <gtest/gtest.h>

using namespace lexi::imelaunch;
using lexi::imelaunch::test::FakeWindowList;

namespace {

// Splits at commas, trims blanks, tabs, CR and LF, lowers A to Z and drops pieces left empty.
TEST(TitleFragments, SplitTrimsLowersAndDropsEmptyPieces) {
    const struct {
        const char* setting;
        std::vector<std::string> fragments;
    } cases[] = {
        {" Japanese , jwin ", {"japanese", "jwin"}},
        {",", {}},
        {"", {}},
        {" \t, ,\r\n", {}},
        {"\tKanji Viewer\n", {"kanji viewer"}},
        {"a,,b,", {"a", "b"}},
        // Only A-Z are lowered: full-width and accented letters stay.
        {"ＩＭＥ,Éditeur", {"ＩＭＥ", "Éditeur"}},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(SplitTitleFragments(c.setting), c.fragments) << '"' << c.setting << '"';
    }
}

// A fragment matches as one substring, inner blanks included. So "my jwin" does not match a title
// with two blanks, and "japanese" does not match "Japan".
TEST(TitleFragments, TitleHoldsAFragmentAnywhereIgnoringTheCaseOfAToZ) {
    const struct {
        const char* setting;
        const char* title;
        bool holds;
    } cases[] = {
        {" Japanese , jwin ", "JAPANESE Viewer", true},
        {" Japanese , jwin ", "my jwin 2", true},
        {" Japanese , jwin ", "Japan", false},
        {",", "Japan, jwin", false},
        {"", "anything", false},
        {"\tjwin\r\n", "MY JWIN", true},
        {"my jwin", "my  jwin", false},
        {"日本", "日本語入力", true},
        {"ＩＭＥ", "ｉｍｅ パッド", false},
        {"ＩＭＥ", "ＩＭＥ パッド", true},
        {"éditeur", "Éditeur", false},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(TitleHoldsFragment(c.title, SplitTitleFragments(c.setting)), c.holds)
            << '"' << c.setting << "\" in \"" << c.title << '"';
    }
}

class CloseWindowsTest : public ::testing::Test {
  protected:
    void SetUp() override {
        // Windows 4 and 7 are own through the list passed in close. Windows 5 and 6 set the later
        // fields and are expected to be skipped although their titles hold jwin.
        desktop.windows = {
            {1, "JAPANESE Viewer"},
            {2, "Japan"},
            {3, "my jwin 2"},
            {4, "Lexidori - jwin"},
            {5, "jwin desktop", false, true},
            {6, "jwin that only a kill would close", false, false, false},
            {7, "Lexidori"},
        };
    }

    // Passes own ids 4 and 7 and a pump that only counts its calls.
    std::size_t close(bool autoClose, const char* fragments) {
        return CloseDisplaySystemWindows(autoClose, fragments, desktop, {4, 7},
                                         [this] { ++pumps; });
    }

    FakeWindowList desktop;
    int pumps = 0;
};

TEST_F(CloseWindowsTest, AsksTheMatchingWindowsOfOtherProgramsOnly) {
    // Window 1 matches japanese and window 3 matches jwin. Window 2 matches nothing, 4 is own, and
    // 5 and 6 are skipped.
    EXPECT_EQ(close(true, " Japanese , jwin "), 2u);
    EXPECT_EQ(desktop.closed, (std::vector<WindowId>{1, 3}));
    // The own ids reach the list unchanged and in order.
    EXPECT_EQ(desktop.ownSeen, (std::vector<WindowId>{4, 7}));
}

TEST_F(CloseWindowsTest, OwnWindowsAreNeverAsked) {
    // The fragment names Lexidori itself: its windows stay, the request does
    // not come back to the window that is closing.
    EXPECT_EQ(close(true, "lexidori"), 0u);
    EXPECT_TRUE(desktop.closed.empty());
}

// Each of the three early exits returns before any listing, request or pump.
TEST_F(CloseWindowsTest, NothingWithoutAutoCloseFragmentsOrAWindowList) {
    EXPECT_EQ(close(false, "jwin"), 0u);
    EXPECT_EQ(close(true, " , "), 0u);
    desktop.isAvailable = false;
    EXPECT_EQ(close(true, "jwin"), 0u);
    EXPECT_EQ(desktop.listings, 0);
    EXPECT_TRUE(desktop.closed.empty());
    EXPECT_EQ(pumps, 0);
}

TEST_F(CloseWindowsTest, PumpsAfterEveryWindowAndGoesOnToTheLast) {
    std::vector<int> pumpsAtRequest;
    desktop.onClose = [&](const TopLevelWindow&) { pumpsAtRequest.push_back(pumps); };
    EXPECT_EQ(close(true, "japanese,my jwin"), 2u);
    // One pump per listed window, asked or not, seven in all.
    EXPECT_EQ(pumps, static_cast<int>(desktop.windows.size()));
    // Window 1 is asked before any pump, and window 3 after the pumps for windows 1 and 2. So each
    // pump follows its window's request.
    EXPECT_EQ(pumpsAtRequest, (std::vector<int>{0, 2}));
}

} // namespace
