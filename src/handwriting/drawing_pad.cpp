/*
 * Keeps the ink as the raw pointer positions it was given and hands the recognizer whole-numbered
 * canvas points only when the finished strokes change. A stroke counts only after beginStroke, any
 * extendStroke calls and endStroke, in that order. m_points counts the finished strokes' points
 * and the current stroke's points, and each path that drops points subtracts them, so the
 * kMaxPoints limit stays exact. Each change to the finished strokes reruns recognize, which
 * replaces both the candidates and the problem.
 */
#include "handwriting/drawing_pad.h"

#include <algorithm>
#include <cmath>

namespace lexi::handwriting {

namespace {

int canvasCoordinate(double v) noexcept {
    constexpr double kLast = kCanvasSize - 1;
    // Floors first, then holds to kLast: kCanvasSize itself becomes kLast, and -0.5 becomes 0
    // rather than flooring to -1.
    const double held = v >= 0.0 ? std::min(std::floor(v), kLast) : 0.0; // NaN >= 0 is false
    return static_cast<int>(held);
}

} // namespace

Point canvasPoint(InkPoint p) noexcept {
    return Point{canvasCoordinate(p.x), canvasCoordinate(p.y)};
}

DrawingPad::DrawingPad(StrokeRecognizer& recognizer, std::size_t maxCandidates)
    : m_recognizer(recognizer), m_maxCandidates(maxCandidates) {}

bool DrawingPad::beginStroke(InkPoint p) {
    if (m_drawing) {
        endStroke();
    }
    if (m_ink.size() >= kMaxStrokes) {
        m_limit = PadLimit::TooManyStrokes;
        return false;
    }
    if (m_points >= kMaxPoints) {
        m_limit = PadLimit::TooManyPoints;
        return false;
    }
    m_limit = PadLimit::None;
    m_drawing = true;
    m_current.assign(1, p);
    ++m_points;
    return true;
}

void DrawingPad::extendStroke(InkPoint p) {
    // Comparing canvas points rather than raw ones drops moves the recognizer could not see, so
    // they use none of the point budget.
    if (!m_drawing || canvasPoint(p) == canvasPoint(m_current.back())) {
        return;
    }
    if (m_points >= kMaxPoints) {
        m_limit = PadLimit::TooManyPoints;
        return;
    }
    m_current.push_back(p);
    ++m_points;
}

bool DrawingPad::endStroke() {
    if (!m_drawing) {
        return false;
    }
    m_drawing = false;
    m_ink.push_back(std::move(m_current));
    // A moved-from vector is valid but unspecified; the clear makes it empty for the next stroke.
    m_current.clear();
    recognize();
    return true;
}

void DrawingPad::cancelStroke() noexcept {
    if (m_drawing) {
        m_points -= m_current.size();
        m_current.clear();
        m_drawing = false;
    }
}

bool DrawingPad::undoStroke() {
    cancelStroke();
    if (m_ink.empty()) {
        return false;
    }
    // Undoing frees room, so the count drops and any limit is reset.
    m_points -= m_ink.back().size();
    m_ink.pop_back();
    m_limit = PadLimit::None;
    recognize();
    return true;
}

void DrawingPad::clear() noexcept {
    m_ink.clear();
    m_current.clear();
    m_drawing = false;
    m_points = 0;
    m_limit = PadLimit::None;
    m_candidates.clear();
    m_problem.clear();
}

Strokes DrawingPad::strokes() const {
    Strokes out;
    out.reserve(m_ink.size());
    for (const InkStroke& ink : m_ink) {
        Stroke& stroke = out.emplace_back();
        stroke.reserve(ink.size());
        for (const InkPoint& p : ink) {
            stroke.push_back(canvasPoint(p));
        }
    }
    return out;
}

void DrawingPad::recognize() {
    m_candidates.clear();
    m_problem.clear();
    if (m_ink.empty()) {
        return;
    }
    auto result = m_recognizer.recognize(strokes(), m_maxCandidates);
    if (result) {
        m_candidates = std::move(result).value();
    } else {
        m_problem = result.error();
    }
}

} // namespace lexi::handwriting
