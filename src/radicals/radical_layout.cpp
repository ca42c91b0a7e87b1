/*
 * Computes where the radical buttons go and how the scroll bar is set. LayoutRadicalPanel tries
 * the full width first, and lays the buttons out again in a narrower width beside a scroll bar
 * only when they overflow the height.
 */
#include "radical_layout.h"

#include <algorithm>

namespace lexi::radicals {

std::vector<ButtonSpot> LayoutRadicalButtons(int count, int width) {
    std::vector<ButtonSpot> spots;
    spots.reserve(static_cast<std::size_t>(std::max(count, 0)));
    ButtonSpot at;
    for (int i = 0; i < count; ++i) {
        spots.push_back(at);
        // The wrap test looks one button ahead. With width 60, buttons go at x 0 and 21, and then
        // 21 + 42 > 60 sends the third one to the next row.
        if (at.x + 2 * kRadicalButtonSize > width) {
            at.x = 0;
            at.y += kRadicalButtonSize;
        } else {
            at.x += kRadicalButtonSize;
        }
    }
    return spots;
}

namespace {

int heightOf(const std::vector<ButtonSpot>& spots) {
    return spots.empty() ? 0 : spots.back().y + kRadicalButtonSize;
}

} // namespace

RadicalPanelLayout LayoutRadicalPanel(int count, int areaWidth, int areaHeight,
                                      int scrollBarWidth) {
    RadicalPanelLayout out;
    out.buttonsWidth = areaWidth;
    out.spots = LayoutRadicalButtons(count, areaWidth);
    out.buttonsHeight = heightOf(out.spots);
    if (out.buttonsHeight <= areaHeight)
        return out;
    // The narrower width can add rows, so the height is recomputed before the scroll maximum is
    // derived from it.
    out.buttonsWidth = std::max(areaWidth - scrollBarWidth, 0);
    out.spots = LayoutRadicalButtons(count, out.buttonsWidth);
    out.buttonsHeight = heightOf(out.spots);
    out.scroll.visible = true;
    out.scroll.maximum = out.buttonsHeight - areaHeight;
    out.scroll.pageStep = std::max(areaHeight - kRadicalButtonSize, 1);
    out.scroll.singleStep = kRadicalButtonSize;
    return out;
}

} // namespace lexi::radicals
