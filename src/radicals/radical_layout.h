#pragma once
// Where the radical buttons go in the button panel, and the scroll bar that
// moves the panel when it is taller than the area showing it.

#include <vector>

namespace lexi::radicals {

// Every radical button is a square of this many pixels.
inline constexpr int kRadicalButtonSize = 21;

struct ButtonSpot {
    int x = 0;
    int y = 0;
    friend bool operator==(const ButtonSpot&, const ButtonSpot&) = default;
};

// Positions of count buttons placed row by row from the top left corner in
// steps of 21 pixels: after a button at x the next goes to x + 21 unless
// x + 42 would exceed width, in which case the next row starts at x = 0, 21
// pixels lower. A panel narrower than 42 pixels holds one button per row.
[[nodiscard]] std::vector<ButtonSpot> LayoutRadicalButtons(int count, int width);

struct ScrollSetting {
    bool visible = false;
    int maximum = 0;    // button panel height - area height
    int pageStep = 0;   // area height - 21
    int singleStep = 0; // 21
    friend bool operator==(const ScrollSetting&, const ScrollSetting&) = default;
};

// The whole arrangement for an area of areaWidth x areaHeight pixels whose
// vertical scroll bar, when shown, takes scrollBarWidth pixels at the right.
struct RadicalPanelLayout {
    std::vector<ButtonSpot> spots;
    int buttonsWidth = 0;  // width the buttons were laid out in
    int buttonsHeight = 0; // last row's top + 21 (0 without buttons)
    ScrollSetting scroll;
};

// Lays count buttons out in the area's width; when they come out taller than
// the area, lays them out again beside the scroll bar (so that no column
// hides under it) and shows the scroll bar with maximum = the height
// difference, page step = area height - 21 (at least 1) and step 21.
[[nodiscard]] RadicalPanelLayout LayoutRadicalPanel(int count, int areaWidth, int areaHeight,
                                                    int scrollBarWidth);

} // namespace lexi::radicals
