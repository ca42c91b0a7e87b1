// Placing the radical buttons: the row rule at the widths where it changes,
// and the scroll bar taking its strip at the right.

#include "radicals/radical_layout.h"

#include <gtest/gtest.h>

#include <vector>

namespace {

using namespace lexi::radicals;

TEST(RadicalLayout, ButtonsPerRowByWidth) {
    struct Case {
        int width;
        int perRow;
    };
    // A row holds another button only while x + 42 stays within the width.
    const Case cases[] = {{0, 1},  {20, 1}, {41, 1},   {42, 2},  {62, 2},
                          {63, 3}, {84, 4}, {233, 11}, {250, 11}};
    for (const Case& c : cases) {
        const std::vector<ButtonSpot> spots = LayoutRadicalButtons(25, c.width);
        ASSERT_EQ(spots.size(), 25u);
        for (std::size_t i = 0; i < spots.size(); ++i) {
            const int row = static_cast<int>(i) / c.perRow;
            const int column = static_cast<int>(i) % c.perRow;
            EXPECT_EQ(spots[i], (ButtonSpot{column * 21, row * 21}))
                << "width " << c.width << " button " << i;
        }
    }
    EXPECT_TRUE(LayoutRadicalButtons(0, 100).empty());
}

TEST(RadicalLayout, ScrollBarOnlyWhenTheButtonsAreTaller) {
    // 258 buttons in 233 x 400: 11 per row, 24 rows = 504 pixels; beside a
    // 16-pixel scroll bar the width is 217, 10 per row, 26 rows = 546.
    const RadicalPanelLayout tall = LayoutRadicalPanel(258, 233, 400, 16);
    EXPECT_EQ(tall.buttonsWidth, 217);
    EXPECT_EQ(tall.buttonsHeight, 546);
    EXPECT_EQ(tall.spots[10], (ButtonSpot{0, 21}));
    for (const ButtonSpot& s : tall.spots)
        EXPECT_LE(s.x + 21, tall.buttonsWidth);
    EXPECT_EQ(tall.scroll, (ScrollSetting{true, 546 - 400, 400 - 21, 21}));

    // Exactly as tall as the area: no scroll bar, the full width.
    const RadicalPanelLayout fits = LayoutRadicalPanel(22, 233, 42, 16);
    EXPECT_EQ(fits.buttonsWidth, 233);
    EXPECT_EQ(fits.buttonsHeight, 42);
    EXPECT_FALSE(fits.scroll.visible);

    // An area lower than one button still gets a usable page step.
    const RadicalPanelLayout flat = LayoutRadicalPanel(3, 30, 10, 16);
    EXPECT_TRUE(flat.scroll.visible);
    EXPECT_EQ(flat.buttonsHeight, 63);
    EXPECT_EQ(flat.scroll.maximum, 53);
    EXPECT_EQ(flat.scroll.pageStep, 1);
    EXPECT_EQ(LayoutRadicalPanel(0, 100, 0, 16).buttonsHeight, 0);
}

} // namespace
