// Where the flashcard window opens.

#include "study/flashcard_bounds.h"

#include <algorithm>

namespace lexi::study {

namespace keys = settings::keys;

namespace {

// The overlapping area of two rectangles in square pixels (0 when apart).
long long overlap(const WindowRect& a, const WindowRect& b) {
    // Right edges are summed in long long, so left + width cannot overflow int. A w or h of zero
    // or less means the rectangles miss or only touch on that axis, and the overlap is then 0.
    const long long w = std::min<long long>(static_cast<long long>(a.left) + a.width,
                                            static_cast<long long>(b.left) + b.width) -
                        std::max(a.left, b.left);
    const long long h = std::min<long long>(static_cast<long long>(a.top) + a.height,
                                            static_cast<long long>(b.top) + b.height) -
                        std::max(a.top, b.top);
    return w > 0 && h > 0 ? w * h : 0;
}

// One side of the rectangle: length at most `areaLength`, start within the
// area.
void fit(int& start, int& length, int areaStart, int areaLength) {
    // The length is first cut to the area's length, or to 0 for a negative area. start is then
    // clamped so the side ends at or before the area's end: area 0..1920, left 1800, width 364
    // gives left 1556.
    length = std::clamp(length, 0, std::max(areaLength, 0));
    const long long last = static_cast<long long>(areaStart) + areaLength - length;
    start = static_cast<int>(std::clamp<long long>(start, areaStart, last));
}

} // namespace

WindowRect ReadFlashcardBounds(const settings::SettingsStore& ini, const WindowRect& current) {
    WindowRect r = current;
    r.width = ini.ReadInteger(keys::flashcardWidth, current.width);
    r.top = ini.ReadInteger(keys::flashcardTop, current.top);
    r.left = ini.ReadInteger(keys::flashcardLeft, current.left);
    return r;
}

void WriteFlashcardBounds(settings::SettingsStore& ini, const WindowRect& bounds) {
    ini.WriteInteger(keys::flashcardWidth, bounds.width);
    ini.WriteInteger(keys::flashcardLeft, bounds.left);
    ini.WriteInteger(keys::flashcardTop, bounds.top);
}

WindowRect ClampToScreens(const WindowRect& rect, const std::vector<WindowRect>& areas,
                          std::size_t fallback) {
    if (areas.empty()) {
        return rect;
    }
    const WindowRect* best = nullptr;
    long long bestOverlap = 0;
    for (const WindowRect& a : areas) {
        const long long o = overlap(rect, a);
        // Only a strictly larger overlap replaces best. Among equal overlaps the first area wins,
        // and an area with no overlap is never chosen here.
        if (o > bestOverlap) {
            best = &a;
            bestOverlap = o;
        }
    }
    // areas is not empty at this point, so size() - 1 cannot wrap, and a fallback past the end
    // picks the last area.
    const WindowRect& area = best ? *best : areas.at(std::min(fallback, areas.size() - 1));
    WindowRect r = rect;
    fit(r.left, r.width, area.left, area.width);
    // The height is fitted too, so a window taller than its area shrinks to fit, even though only
    // width, left and top are stored.
    fit(r.top, r.height, area.top, area.height);
    return r;
}

} // namespace lexi::study
