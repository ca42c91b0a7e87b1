/*
 * Turns the line-per-stroke text form into strokes and back. StrokeTextParser takes one byte at a
 * time: point text gathers in m_point, a blank ends the point, and a line feed ends the point and
 * then the stroke. The first error is stored in m_error, and every later step reports Failed.
 * ParseStrokeText and ReadStrokeText feed bytes while the parser answers More, call finish only
 * when the input runs out first, and then take result. FormatStrokeText writes the form that the
 * parser reads.
 */
#include "handwriting/stroke_text.h"

#include <charconv>
#include <istream>
#include <iterator>

namespace lexi::handwriting {

namespace {

// Longer than any point worth reading ("299,299" with a few leading zeros);
// a longer run of non-blank bytes is refused before it is kept.
constexpr std::size_t kMaxPointText = 32;

bool allDigits(std::string_view s) {
    if (s.empty()) {
        return false;
    }
    for (const char c : s) {
        if (c < '0' || c > '9') {
            return false;
        }
    }
    return true;
}

// A coordinate's digits as a number; kCanvasSize for anything at or past the
// canvas's edge (too many digits included).
int coordinate(std::string_view digits) {
    int value = 0;
    // A run of digits too long for int makes from_chars report an error, so it becomes kCanvasSize
    // like any other value past the edge. For example, "0000299" gives 299, while "300" and
    // "99999999999" both give 300, which onCanvas then refuses.
    const auto [end, ec] = std::from_chars(digits.data(), digits.data() + digits.size(), value);
    if (ec != std::errc() || end != digits.data() + digits.size() || value >= kCanvasSize) {
        return kCanvasSize;
    }
    return value;
}

// Reads the text form byte by byte, so that a stream is read only up to the
// end of the character and nothing unbounded is ever kept.
class StrokeTextParser {
  public:
    // More asks for the next byte, Done means a blank line ended a character that has strokes, and
    // Failed means m_error holds the message.
    enum class Step { More, Done, Failed };

    Step feed(char c) {
        if (c == '\n') {
            // The pending point has to be closed first; otherwise its text would stay in m_point
            // and join the first point of the next line.
            if (endPoint() == Step::Failed) {
                return Step::Failed;
            }
            return endLine();
        }
        if (c == ' ' || c == '\t' || c == '\r') {
            return endPoint();
        }
        // The check comes before the push, so m_point never grows past 32 bytes. The point has not
        // been counted yet, so its number on the line is one more than m_pointOnLine.
        if (m_point.size() == kMaxPointText) {
            return fail(pointAt(m_pointOnLine + 1) + " is not x,y (two whole numbers)");
        }
        m_point.push_back(c);
        return Step::More;
    }

    Step finish() {
        if (endPoint() == Step::Failed) {
            return Step::Failed;
        }
        // A last stroke with no line feed after it is kept here. Callers ignore the Step that
        // finish returns and read any error through result.
        if (!m_stroke.empty()) {
            m_strokes.push_back(std::move(m_stroke));
            m_stroke.clear();
        }
        return Step::Done;
    }

    Result<Strokes> result() && {
        if (!m_error.empty()) {
            return Error{std::move(m_error)};
        }
        return std::move(m_strokes);
    }

  private:
    std::string lineText() const { return "line " + std::to_string(m_line); }
    std::string pointAt(std::size_t k) const { return lineText() + ": point " + std::to_string(k); }

    Step fail(std::string message) {
        m_error = std::move(message);
        return Step::Failed;
    }

    Step endPoint() {
        if (m_point.empty()) {
            return Step::More;
        }
        ++m_pointOnLine;
        const std::string_view text(m_point);
        // A missing comma leaves ys empty, and a second comma lands inside ys. Both fail
        // allDigits: "12,40" splits into "12" and "40", but "12,4,0" gives ys "4,0".
        const std::size_t comma = text.find(',');
        const std::string_view xs = text.substr(0, comma);
        const std::string_view ys =
            comma == std::string_view::npos ? std::string_view() : text.substr(comma + 1);
        if (!allDigits(xs) || !allDigits(ys)) {
            return fail(pointAt(m_pointOnLine) + " is not x,y (two whole numbers)");
        }
        const Point p{coordinate(xs), coordinate(ys)};
        if (!onCanvas(p.x) || !onCanvas(p.y)) {
            // Only digits and one comma: safe to show as it was written.
            return fail(pointAt(m_pointOnLine) + " (" + m_point + ") is off the canvas (0 to " +
                        std::to_string(kCanvasSize - 1) + ")");
        }
        // The first point of a new stroke, when kMaxStrokes strokes are already kept, would start
        // stroke 101. The error names the line that holds it.
        if (m_stroke.empty() && m_strokes.size() == kMaxStrokes) {
            return fail(lineText() + ": more than " + std::to_string(kMaxStrokes) + " strokes");
        }
        // m_points counts points across all strokes, so the limit is reached by the 10001st point
        // of the whole character.
        if (m_points == kMaxPoints) {
            return fail(lineText() + ": more than " + std::to_string(kMaxPoints) + " points");
        }
        ++m_points;
        m_stroke.push_back(p);
        m_point.clear();
        return Step::More;
    }

    Step endLine() {
        ++m_line;
        m_pointOnLine = 0;
        // A line holding only blanks also arrives here with an empty stroke. m_line has already
        // moved on, so errors on later lines still count it.
        if (m_stroke.empty()) {
            // A blank line: skipped before the first stroke, the end after it.
            return m_strokes.empty() ? Step::More : Step::Done;
        }
        m_strokes.push_back(std::move(m_stroke));
        m_stroke.clear();
        return Step::More;
    }

    Strokes m_strokes;
    Stroke m_stroke;
    std::string m_point;
    std::string m_error;
    std::size_t m_line = 1;
    std::size_t m_pointOnLine = 0;
    std::size_t m_points = 0;
};

} // namespace

Result<Strokes> ParseStrokeText(std::string_view text) {
    StrokeTextParser parser;
    auto step = StrokeTextParser::Step::More;
    // The loop stops at the first Done or Failed, so text after the ending blank line is never
    // looked at.
    for (std::size_t i = 0; i < text.size() && step == StrokeTextParser::Step::More; ++i) {
        step = parser.feed(text[i]);
    }
    if (step == StrokeTextParser::Step::More) {
        parser.finish();
    }
    return std::move(parser).result();
}

Result<Strokes> ReadStrokeText(std::istream& in) {
    StrokeTextParser parser;
    auto step = StrokeTextParser::Step::More;
    // istreambuf_iterator reads raw bytes without skipping whitespace. Incrementing it after each
    // feed consumes the ending line feed but nothing beyond it.
    std::istreambuf_iterator<char> it(in);
    const std::istreambuf_iterator<char> end;
    while (step == StrokeTextParser::Step::More && it != end) {
        step = parser.feed(*it);
        ++it;
    }
    if (step == StrokeTextParser::Step::More) {
        parser.finish();
    }
    return std::move(parser).result();
}

// For example, strokes {(1,2),(3,4)} and {(5,6)} give "1,2 3,4\n5,6\n".
std::string FormatStrokeText(const Strokes& strokes) {
    std::string text;
    for (const Stroke& stroke : strokes) {
        for (std::size_t i = 0; i < stroke.size(); ++i) {
            if (i > 0) {
                text += ' ';
            }
            text += std::to_string(stroke[i].x) + ',' + std::to_string(stroke[i].y);
        }
        text += '\n';
    }
    return text;
}

} // namespace lexi::handwriting
