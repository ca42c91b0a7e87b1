// The pane arrangement: hide, show, maximise, Show All, splitters and the
// remembered pane sizes.

#include "app/pane_layout.h"

#include <gtest/gtest.h>

namespace lexi::app {
namespace {

// The designed pane area; the expected rectangles below all follow from these two numbers, with a
// 3-pixel splitter under the Input Area and under the Dictionary and a 2-pixel splitter beside the
// Kanji pane.
constexpr int kW = 570;
constexpr int kH = 380;

// Each test starts from a new layout, so no splitter move or hidden pane carries over from another
// test.
PaneLayout freshLayout() {
    return PaneLayout(kW, kH);
}

TEST(PaneLayout, DesignedArrangement) {
    const PaneLayout l = freshLayout();
    const PaneArrangement a = l.arrange();
    // Input takes 143 rows and its splitter 3, so the lower panes start at 146 with 380 - 146 =
    // 234 rows; Kanji is 233 wide plus a 2-pixel splitter, leaving 570 - 235 = 335 for the
    // right-hand pane.
    EXPECT_EQ(a.input, (PaneRect{0, 0, kW, 143, true}));
    EXPECT_EQ(a.spltInput, (PaneRect{0, 143, kW, 3, true}));
    EXPECT_EQ(a.kanji, (PaneRect{0, 146, 233, kH - 146, true}));
    EXPECT_EQ(a.spltKanji, (PaneRect{233, 146, 2, kH - 146, true}));
    EXPECT_EQ(a.dictStudy, (PaneRect{235, 146, kW - 235, kH - 146, true}));
    // Dictionary and Study List are placed relative to the right-hand pane, so they start at 0, 0;
    // the Study List gets 234 - 147 = 87 rows under the 144-row Dictionary and its splitter.
    EXPECT_EQ(a.dict, (PaneRect{0, 0, kW - 235, 144, true}));
    EXPECT_EQ(a.spltDict, (PaneRect{0, 144, kW - 235, 3, true}));
    EXPECT_EQ(a.study, (PaneRect{0, 147, kW - 235, kH - 146 - 147, true}));
    // The remembered sizes, in the order of the expected values, are 570, 143, 233, 234, 335 and
    // 144.
    EXPECT_EQ(l.paneSizes(), (PaneSizes{kW, 143, 233, kH - 146, kW - 235, 144}));
}

TEST(PaneLayout, HidingTheLowerPanesLeavesInputFillingAndShowAllRestoresThem) {
    PaneLayout l = freshLayout();
    // The drag only moves the splitter; splitterMoved then records 100 as the Input height, which
    // Show All must bring back.
    l.dragSplitter(Splitter::Input, 100);
    l.splitterMoved(Splitter::Input);
    const PaneArrangement before = l.arrange();
    for (Pane p : {Pane::Kanji, Pane::Dict, Pane::Study}) {
        l.hide(p);
    }
    const PaneArrangement alone = l.arrange();
    EXPECT_EQ(alone.input, (PaneRect{0, 0, kW, kH, true}));
    EXPECT_FALSE(alone.spltInput.visible);
    EXPECT_FALSE(alone.kanji.visible);
    EXPECT_FALSE(alone.dictStudy.visible);
    // Show All restores every pane with the sizes recorded before the hides, so each rectangle
    // equals the one from before.
    l.showAll();
    const PaneArrangement after = l.arrange();
    EXPECT_EQ(after.input, before.input);
    EXPECT_EQ(after.kanji, before.kanji);
    EXPECT_EQ(after.dict, before.dict);
    EXPECT_EQ(after.study, before.study);
    EXPECT_EQ(after.spltKanji, before.spltKanji);
    EXPECT_EQ(after.spltDict, before.spltDict);
}

TEST(PaneLayout, MaximiseHidesTheListedPanesOnly) {
    struct Case {
        Pane button;
        bool input, kanji, dict, study;
    };
    // Each row lists which panes remain shown after maximising the named pane; the Input Area
    // stays shown in every case.
    const Case cases[] = {
        {Pane::Input, true, false, false, false},
        {Pane::Kanji, true, true, false, false},
        {Pane::Dict, true, false, true, false},
        {Pane::Study, true, false, false, true},
    };
    for (const Case& c : cases) {
        PaneLayout l = freshLayout();
        l.maximise(c.button);
        EXPECT_EQ(l.isShown(Pane::Input), c.input);
        EXPECT_EQ(l.isShown(Pane::Kanji), c.kanji);
        EXPECT_EQ(l.isShown(Pane::Dict), c.dict);
        EXPECT_EQ(l.isShown(Pane::Study), c.study);
        // The one lower pane left fills everything below the Input Area.
        const PaneArrangement a = l.arrange();
        // With one lower pane left it spans the full 570 width and the 234 rows under Input and
        // its splitter; maximising Input gives it the whole 380 height.
        if (c.button != Pane::Input) {
            const PaneRect filled = c.button == Pane::Kanji  ? a.kanji
                                    : c.button == Pane::Dict ? a.dict
                                                             : a.study;
            EXPECT_EQ(filled.width, kW);
            EXPECT_EQ(filled.height, kH - 146);
        } else {
            EXPECT_EQ(a.input.height, kH);
        }
    }
}

TEST(PaneLayout, MaximisedDictionaryGetsItsHeightBackWhenStudyListReturns) {
    PaneLayout l = freshLayout();
    // The Dictionary height of 90 is recorded before maximising; once the Study List returns the
    // Dictionary no longer fills and gets that 90 back with its splitter, while Kanji stays
    // hidden.
    l.dragSplitter(Splitter::Dict, 90);
    l.splitterMoved(Splitter::Dict);
    l.maximise(Pane::Dict);
    EXPECT_TRUE(l.fills(Pane::Dict));
    l.show(Pane::Study);
    EXPECT_EQ(l.arrange().dict.height, 90);
    EXPECT_TRUE(l.arrange().spltDict.visible);
    EXPECT_FALSE(l.isShown(Pane::Kanji));
}

TEST(PaneLayout, KanjiPaneComesBackWithTheWidthOfTheLastSplitterMove) {
    PaneLayout l = freshLayout();
    l.dragSplitter(Splitter::Kanji, 300);
    EXPECT_EQ(l.paneSizes().kanjiWidth, 233) << "a drag alone does not touch PaneSizes";
    l.splitterMoved(Splitter::Kanji);
    EXPECT_EQ(l.paneSizes().kanjiWidth, 300);
    // The right-hand pane gets what the 300-wide Kanji pane and its 2-pixel splitter leave: 570 -
    // 302 = 268.
    EXPECT_EQ(l.paneSizes().dictWidth, kW - 302);
    // While Kanji is hidden the right-hand pane spans all 570; showing Kanji again uses the 300
    // recorded by splitterMoved.
    l.hide(Pane::Kanji);
    EXPECT_EQ(l.arrange().dictStudy.width, kW);
    l.show(Pane::Kanji);
    EXPECT_EQ(l.arrange().kanji.width, 300);
}

TEST(PaneLayout, PaneSizesKeepTheNormalSizeOfAFillingPane) {
    PaneLayout l = freshLayout();
    l.hide(Pane::Study); // the Dictionary fills the right-hand pane
    EXPECT_EQ(l.arrange().dict.height, kH - 146);
    // The arrangement shows the filling height of 234, but PaneSizes keeps the 144 the Dictionary
    // has beside the Study List.
    EXPECT_EQ(l.paneSizes().dictHeight, 144);
    // Window resizes do not change the remembered heights of filling panes.
    l.resizeArea(kW + 100, kH + 50, false);
    EXPECT_EQ(l.paneSizes().dictHeight, 144);
    // Sizes of panes that are not filling follow the new area: 430 - 146 = 284 rows and 670 - 235
    // = 435 columns.
    EXPECT_EQ(l.paneSizes().kanjiHeight, kH + 50 - 146);
    EXPECT_EQ(l.paneSizes().dictWidth, kW + 100 - 235);
}

TEST(PaneLayout, ResizingWhileStartingLeavesPaneSizesAlone) {
    PaneLayout l = freshLayout();
    const PaneSizes before = l.paneSizes();
    // With the starting flag set the resize records no sizes, so the remembered sizes stay the
    // designed ones.
    l.resizeArea(900, 700, true);
    EXPECT_EQ(l.paneSizes(), before);
}

TEST(PaneLayout, HidingTheLastRightPaneLetsKanjiFillAndRemembersItsSize) {
    PaneLayout l = freshLayout();
    l.hide(Pane::Study);
    l.hide(Pane::Dict);
    // With both right-hand panes hidden, the right pane and the Kanji splitter go away and Kanji
    // spans all 570, yet its remembered width stays 233 for when a right-hand pane returns.
    EXPECT_FALSE(l.rightPaneShown());
    EXPECT_FALSE(l.splitterShown(Splitter::Kanji));
    EXPECT_TRUE(l.fills(Pane::Kanji));
    EXPECT_EQ(l.arrange().kanji.width, kW);
    EXPECT_EQ(l.paneSizes().kanjiWidth, 233);
    l.show(Pane::Dict);
    EXPECT_EQ(l.arrange().kanji.width, 233);
    EXPECT_TRUE(l.fills(Pane::Dict)) << "the Study List is still hidden";
}

TEST(PaneLayout, InputAreaHiddenLetsLowerPanesMoveUp) {
    PaneLayout l = freshLayout();
    // Without the Input Area and its splitter the Kanji pane moves to the top and takes all 380
    // rows; showing Input again restores the designed 143.
    l.hide(Pane::Input);
    const PaneArrangement a = l.arrange();
    EXPECT_FALSE(a.input.visible);
    EXPECT_FALSE(a.spltInput.visible);
    EXPECT_EQ(a.kanji.y, 0);
    EXPECT_EQ(a.kanji.height, kH);
    l.show(Pane::Input);
    EXPECT_EQ(l.arrange().input.height, 143);
    EXPECT_TRUE(l.splitterShown(Splitter::Input));
}

TEST(PaneLayout, InputShownAloneFillsTheWindow) {
    PaneLayout l = freshLayout();
    // Input is shown last, after every lower pane is hidden, so it fills all 380 rows and its
    // splitter stays hidden.
    l.hide(Pane::Input);
    for (Pane p : {Pane::Kanji, Pane::Dict, Pane::Study}) {
        l.hide(p);
    }
    l.show(Pane::Input);
    EXPECT_TRUE(l.fills(Pane::Input));
    EXPECT_EQ(l.arrange().input.height, kH);
    EXPECT_FALSE(l.splitterShown(Splitter::Input));
}

TEST(PaneLayout, SplittersLeaveEveryNeighbourItsLeastSize) {
    PaneLayout l = freshLayout();
    // Drags past either end are clamped: Input keeps at least kMinPane, and the panes below keep
    // kMinPane after the 3-pixel splitter, so the largest Input height is 380 - 3 - kMinPane.
    l.dragSplitter(Splitter::Input, 5);
    EXPECT_EQ(l.arrange().input.height, PaneLayout::kMinPane);
    l.dragSplitter(Splitter::Input, 10000);
    EXPECT_EQ(l.arrange().input.height, kH - 3 - PaneLayout::kMinPane);
    // The Kanji splitter clamps the same way on both sides, even for a negative position.
    l.dragSplitter(Splitter::Kanji, -40);
    EXPECT_EQ(l.arrange().kanji.width, PaneLayout::kMinPane);
    l.dragSplitter(Splitter::Kanji, 10000);
    EXPECT_EQ(l.arrange().dictStudy.width, PaneLayout::kMinPane);
}

TEST(PaneLayout, StoredSizesAreAppliedAndCaptured) {
    PaneLayout l = freshLayout();
    // The stored Input height, Kanji width and Dictionary height are applied and the derived sizes
    // follow: 380 - 123 = 257 for the lower panes and 570 - 262 = 308 for the right-hand pane.
    l.applyStoredSizes(120, 260, 80);
    const PaneArrangement a = l.arrange();
    EXPECT_EQ(a.input.height, 120);
    EXPECT_EQ(a.kanji.width, 260);
    EXPECT_EQ(a.dict.height, 80);
    EXPECT_EQ(l.paneSizes(), (PaneSizes{kW, 120, 260, kH - 123, kW - 262, 80}));
}

TEST(PaneLayout, TinyAreaGivesNoNegativeSizes) {
    // An area smaller than the least pane sizes must still give zero or positive widths and
    // heights for every rectangle, visible or not.
    PaneLayout l(10, 5);
    const PaneArrangement a = l.arrange();
    for (const PaneRect& r :
         {a.input, a.spltInput, a.kanji, a.spltKanji, a.dictStudy, a.dict, a.spltDict, a.study}) {
        EXPECT_GE(r.width, 0);
        EXPECT_GE(r.height, 0);
    }
}

// With nothing stored the window takes about two thirds of the available
// area, centred, with the panes in the designed proportions; it never
// shrinks below the designed window.
TEST(FirstStartGeometry, TwoThirdsOfTheAvailableAreaCentred) {
    // Each case gives the available area's left, top, width and height, then the expected window
    // position and size and the Input height, Kanji width and Dictionary height.
    const struct {
        const char* what;
        int left, top, width, height;
        FirstStartGeometry expected;
    } cases[] = {
        {"1920 x 1080 less a panel", 0, 30, 1920, 1050, {320, 205, 1280, 700, 222, 523, 224}},
        {"a second screen at the right",
         1920,
         0,
         2560,
         1440,
         {2347, 240, 1706, 960, 305, 697, 307}},
        {"the offscreen 800 x 600", 0, 0, 800, 600, {115, 75, 570, 450, 143, 233, 144}},
        {"a screen smaller than the design", 0, 0, 500, 400, {0, 0, 570, 450, 143, 233, 144}},
    };
    // Worked case: 1920 x 1050 gives 1280 x 700, placed at (1920 - 1280) / 2 = 320 and 30 + (1050
    // - 700) / 2 = 205; the panes scale from the 570 x 450 design, 143 * 700 / 450 = 222.4 kept as
    // 222. On 500 x 400 the window stays 570 x 450 and is placed at the area's origin.
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        EXPECT_EQ(firstStartGeometry(c.left, c.top, c.width, c.height), c.expected);
    }
}

} // namespace
} // namespace lexi::app
