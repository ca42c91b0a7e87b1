#pragma once
// Where the flashcard window opens: its height from the label font, its
// width and position kept in the settings section "FlashcardConfig", and a
// restored rectangle brought back onto a screen.

#include "settings/ini_plus.h"

#include <vector>

namespace lexi::study {

// A rectangle in pixels of the virtual desktop (left and top of the frame,
// width and height of the window).
struct WindowRect {
    int left = 0;
    int top = 0;
    int width = 0;
    int height = 0;

    friend bool operator==(const WindowRect&, const WindowRect&) = default;
};

// The flashcard window's designed width.
inline constexpr int kFlashcardDesignWidth = 364;

// The window's height: the toolbar's height + 3 label lines + 60.
[[nodiscard]] constexpr int FlashcardHeight(int toolbarHeight, int labelFontHeight) noexcept {
    return toolbarHeight + 3 * labelFontHeight + 60;
}

// The rectangle with width, top and left read from "FlashcardConfig", each
// defaulting to the value in `current` (whose height is kept).
[[nodiscard]] WindowRect ReadFlashcardBounds(const settings::SettingsStore& ini,
                                             const WindowRect& current);

// Stores the window's width, left and top, in this order, under
// "FlashcardConfig" (the height is not kept). The caller flushes the store.
void WriteFlashcardBounds(settings::SettingsStore& ini, const WindowRect& bounds);

// `rect` moved (and shrunk where it is larger) into the available area of a
// screen, so that a window restored from the settings can always be seen:
// the area `rect` overlaps most, or areas[fallback] when it overlaps none
// (the last area for a fallback past the end). No areas: `rect` unchanged.
[[nodiscard]] WindowRect ClampToScreens(const WindowRect& rect,
                                        const std::vector<WindowRect>& areas, std::size_t fallback);

} // namespace lexi::study
