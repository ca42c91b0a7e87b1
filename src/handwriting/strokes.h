#pragma once
// A handwritten character as the recognizer takes it: strokes of points on a
// square canvas of kCanvasSize units, origin at the top left, x to the
// right, y downwards, in the order and direction they were drawn.

#include <cstddef>
#include <vector>

namespace lexi::handwriting {

// The side of the canvas; coordinates run from 0 to kCanvasSize - 1.
inline constexpr int kCanvasSize = 300;
// The most strokes and points (all strokes together) one character may hold.
inline constexpr std::size_t kMaxStrokes = 100;
inline constexpr std::size_t kMaxPoints = 10000;

struct Point {
    int x = 0;
    int y = 0;
    friend bool operator==(const Point&, const Point&) = default;
};

using Stroke = std::vector<Point>;
using Strokes = std::vector<Stroke>;

// True when 0 <= v < kCanvasSize.
[[nodiscard]] constexpr bool onCanvas(int v) noexcept {
    return v >= 0 && v < kCanvasSize;
}

// The number of points of all strokes together.
[[nodiscard]] std::size_t pointCount(const Strokes& strokes) noexcept;

} // namespace lexi::handwriting
