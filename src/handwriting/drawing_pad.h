#pragma once
// The drawing pad without its window: the ink of the strokes drawn so far,
// the stroke being drawn, and the candidates asked for after each change.
// The pad widget feeds it pointer positions in canvas units and paints what
// it holds; tests drive it directly.

#include "handwriting/recognizer.h"
#include "handwriting/strokes.h"

#include <string>
#include <vector>

namespace lexi::handwriting {

// The most candidates the pad shows.
inline constexpr std::size_t kPadCandidates = 20;

// A pointer position in canvas units (0 to kCanvasSize), kept as it came so
// that the ink is drawn smoothly at any size; the recognizer gets it as the
// whole-numbered canvas point it falls in.
struct InkPoint {
    double x = 0.0;
    double y = 0.0;
};

using InkStroke = std::vector<InkPoint>;

// The canvas point an ink point falls in: each coordinate cut to a whole
// number and held to 0 to kCanvasSize - 1 (so the right and bottom edges
// and anything outside the canvas land on the nearest border point; NaN
// lands on 0).
[[nodiscard]] Point canvasPoint(InkPoint p) noexcept;

// Why the pad refused ink.
enum class PadLimit {
    None,
    TooManyStrokes, // kMaxStrokes strokes are drawn: no stroke can begin
    TooManyPoints,  // kMaxPoints points are drawn: the stroke stopped growing
};

class DrawingPad {
  public:
    // recognizer must outlive the pad.
    explicit DrawingPad(StrokeRecognizer& recognizer, std::size_t maxCandidates = kPadCandidates);

    // A stroke begins at p. False (and limit() says why) when the strokes or
    // the points are used up; a stroke still being drawn is ended first.
    bool beginStroke(InkPoint p);
    // The stroke being drawn reaches p. Ignored when no stroke is being
    // drawn, when p falls in the same canvas point as the stroke's last
    // point, or when the points are used up (limit() is then TooManyPoints).
    void extendStroke(InkPoint p);
    // The stroke being drawn is finished and recognition runs on all
    // strokes. False when no stroke was being drawn.
    bool endStroke();
    // Drops the stroke being drawn (a cancelled press), keeping the others.
    void cancelStroke() noexcept;
    // Removes the last finished stroke and recognizes the rest (no strokes
    // left: no candidates). False when there was none.
    bool undoStroke();
    // Removes every stroke, the candidates and the last problem.
    void clear() noexcept;

    [[nodiscard]] const std::vector<InkStroke>& ink() const noexcept { return m_ink; }
    [[nodiscard]] const InkStroke& currentStroke() const noexcept { return m_current; }
    [[nodiscard]] bool drawing() const noexcept { return m_drawing; }
    // The finished strokes as the recognizer gets them.
    [[nodiscard]] Strokes strokes() const;
    // Points of the finished strokes and of the stroke being drawn.
    [[nodiscard]] std::size_t pointCount() const noexcept { return m_points; }
    [[nodiscard]] PadLimit limit() const noexcept { return m_limit; }

    // The candidates of the last recognition, best first.
    [[nodiscard]] const Candidates& candidates() const noexcept { return m_candidates; }
    // The last recognition's error (what to install), or empty.
    [[nodiscard]] const std::string& problem() const noexcept { return m_problem; }

  private:
    void recognize();

    StrokeRecognizer& m_recognizer;
    std::size_t m_maxCandidates;
    std::vector<InkStroke> m_ink;
    InkStroke m_current;
    bool m_drawing = false;
    std::size_t m_points = 0;
    PadLimit m_limit = PadLimit::None;
    Candidates m_candidates;
    std::string m_problem;
};

} // namespace lexi::handwriting
