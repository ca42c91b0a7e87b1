// The drawing pad's stroke logic without a window: ink to canvas points,
// recognition after each stroke and each Undo Stroke, Clear, the limits, and
// a recognizer that cannot be used.

#include "handwriting/drawing_pad.h"

#include "fake_recognizer.h"

#include "jtext/unicode_bridge.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>

namespace {

using namespace lexi::handwriting;
using lexi::handwriting::testing::FakeRecognizer;

std::string firstCandidate(const DrawingPad& pad) {
    return pad.candidates().empty() ? std::string()
                                    : lexi::jtext::SjisToUtf8(pad.candidates().front().kanji);
}

// Draws a stroke through the ink points.
void draw(DrawingPad& pad, std::initializer_list<InkPoint> points) {
    auto it = points.begin();
    ASSERT_TRUE(pad.beginStroke(*it));
    for (++it; it != points.end(); ++it) {
        pad.extendStroke(*it);
    }
    ASSERT_TRUE(pad.endStroke());
}

TEST(DrawingPad, InkFallsInWholeCanvasPoints) {
    const double nan = std::numeric_limits<double>::quiet_NaN();
    struct Case {
        InkPoint ink;
        Point point;
    };
    const Case cases[] = {
        {{0, 0}, {0, 0}},
        {{12.7, 0.2}, {12, 0}},
        {{299.9, 150}, {299, 150}},
        {{300, 300}, {299, 299}},
        {{-5, 12.5}, {0, 12}},
        {{nan, 1}, {0, 1}},
        {{1e300, -1e300}, {299, 0}},
        {{150, nan}, {150, 0}},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(canvasPoint(c.ink), c.point) << c.ink.x << ',' << c.ink.y;
    }
}

TEST(DrawingPad, RecognizesAfterEachStroke) {
    FakeRecognizer recognizer;
    DrawingPad pad(recognizer);
    EXPECT_TRUE(pad.candidates().empty());
    EXPECT_TRUE(recognizer.calls.empty()); // nothing asked before a stroke

    ASSERT_TRUE(pad.beginStroke({10.2, 20.9}));
    EXPECT_TRUE(pad.drawing());
    pad.extendStroke({10.8, 20.1}); // the same canvas point: not kept
    pad.extendStroke({40.5, 20.5});
    pad.extendStroke({80, 21});
    EXPECT_EQ(pad.currentStroke().size(), 3u);
    EXPECT_TRUE(recognizer.calls.empty()); // not while the stroke is drawn
    ASSERT_TRUE(pad.endStroke());
    EXPECT_FALSE(pad.drawing());

    ASSERT_EQ(recognizer.calls.size(), 1u);
    EXPECT_EQ(recognizer.calls[0], (Strokes{{{10, 20}, {40, 20}, {80, 21}}}));
    EXPECT_EQ(recognizer.maxAsked[0], kPadCandidates);
    EXPECT_EQ(pad.candidates().size(), kPadCandidates);
    EXPECT_EQ(firstCandidate(pad), "一");
    EXPECT_EQ(pad.pointCount(), 3u);
    // The ink keeps the positions as they came.
    EXPECT_DOUBLE_EQ(pad.ink()[0][1].x, 40.5);

    draw(pad, {{150, 10}, {150, 290}});
    ASSERT_EQ(recognizer.calls.size(), 2u);
    EXPECT_EQ(recognizer.calls[1].size(), 2u);
    EXPECT_EQ(firstCandidate(pad), "二");
    EXPECT_EQ(pad.strokes(), recognizer.calls[1]);

    // Without a stroke begun, moves and ends change nothing.
    pad.extendStroke({5, 5});
    EXPECT_FALSE(pad.endStroke());
    EXPECT_EQ(recognizer.calls.size(), 2u);
    EXPECT_EQ(pad.pointCount(), 5u);

    // A new press while a stroke is drawn ends that stroke first.
    ASSERT_TRUE(pad.beginStroke({1, 1}));
    ASSERT_TRUE(pad.beginStroke({2, 2}));
    EXPECT_EQ(pad.ink().size(), 3u);
    EXPECT_EQ(recognizer.calls.size(), 3u);
}

TEST(DrawingPad, UndoStrokeAndClear) {
    FakeRecognizer recognizer;
    DrawingPad pad(recognizer);
    EXPECT_FALSE(pad.undoStroke());
    EXPECT_TRUE(recognizer.calls.empty());

    draw(pad, {{10, 10}, {20, 10}});
    draw(pad, {{10, 50}, {20, 50}, {30, 50}});
    draw(pad, {{10, 90}});
    EXPECT_EQ(firstCandidate(pad), "三");
    EXPECT_EQ(pad.pointCount(), 6u);

    // Undo recognizes the strokes that are left.
    ASSERT_TRUE(pad.undoStroke());
    EXPECT_EQ(recognizer.calls.back(),
              (Strokes{{{10, 10}, {20, 10}}, {{10, 50}, {20, 50}, {30, 50}}}));
    EXPECT_EQ(firstCandidate(pad), "二");
    EXPECT_EQ(pad.pointCount(), 5u);

    // A stroke being drawn is dropped by Undo along with the last finished one.
    ASSERT_TRUE(pad.beginStroke({200, 200}));
    pad.extendStroke({210, 200});
    ASSERT_TRUE(pad.undoStroke());
    EXPECT_EQ(pad.ink().size(), 1u);
    EXPECT_EQ(pad.pointCount(), 2u);
    EXPECT_FALSE(pad.drawing());
    EXPECT_EQ(firstCandidate(pad), "一");

    // Undoing the last stroke leaves no candidates and asks nothing.
    const std::size_t asked = recognizer.calls.size();
    ASSERT_TRUE(pad.undoStroke());
    EXPECT_TRUE(pad.candidates().empty());
    EXPECT_EQ(recognizer.calls.size(), asked);
    EXPECT_EQ(pad.pointCount(), 0u);

    // Cancel drops only the stroke being drawn.
    draw(pad, {{10, 10}, {20, 10}});
    ASSERT_TRUE(pad.beginStroke({100, 100}));
    pad.cancelStroke();
    EXPECT_FALSE(pad.drawing());
    EXPECT_EQ(pad.ink().size(), 1u);
    EXPECT_EQ(pad.pointCount(), 2u);

    pad.clear();
    EXPECT_TRUE(pad.ink().empty());
    EXPECT_TRUE(pad.candidates().empty());
    EXPECT_EQ(pad.pointCount(), 0u);
    EXPECT_FALSE(pad.undoStroke());
}

TEST(DrawingPad, StopsAtTheLimits) {
    FakeRecognizer recognizer;
    DrawingPad pad(recognizer);
    for (std::size_t i = 0; i < kMaxStrokes; ++i) {
        draw(pad, {{double(i), 0}});
    }
    EXPECT_EQ(pad.limit(), PadLimit::None);
    EXPECT_FALSE(pad.beginStroke({5, 5}));
    EXPECT_EQ(pad.limit(), PadLimit::TooManyStrokes);
    EXPECT_FALSE(pad.drawing());
    EXPECT_EQ(recognizer.calls.back().size(), kMaxStrokes);
    // Undo makes room again.
    ASSERT_TRUE(pad.undoStroke());
    EXPECT_EQ(pad.limit(), PadLimit::None);
    EXPECT_TRUE(pad.beginStroke({5, 5}));
    EXPECT_TRUE(pad.endStroke());

    pad.clear();
    ASSERT_TRUE(pad.beginStroke({0, 0}));
    for (std::size_t i = 1; i < kMaxPoints + 50; ++i) {
        pad.extendStroke({double(i % 300), double(i / 300)});
    }
    EXPECT_EQ(pad.pointCount(), kMaxPoints);
    EXPECT_EQ(pad.limit(), PadLimit::TooManyPoints);
    ASSERT_TRUE(pad.endStroke());
    EXPECT_EQ(pointCount(recognizer.calls.back()), kMaxPoints);
    EXPECT_FALSE(pad.beginStroke({1, 1}));
    EXPECT_EQ(pad.limit(), PadLimit::TooManyPoints);
}

TEST(DrawingPad, KeepsTheRecognizersProblem) {
    bool broken = true;
    FakeRecognizer recognizer([&broken](const Strokes& s,
                                        std::size_t max) -> lexi::Result<Candidates> {
        if (broken) {
            return lexi::Error{"Handwriting recognition needs the package tegaki-zinnia-japanese"};
        }
        return FakeRecognizer::countingAnswer(s, max);
    });
    DrawingPad pad(recognizer, 3);
    draw(pad, {{10, 10}, {20, 10}});
    EXPECT_TRUE(pad.candidates().empty());
    EXPECT_EQ(pad.problem(), "Handwriting recognition needs the package tegaki-zinnia-japanese");

    // The next stroke asks again; once it works the problem is gone.
    broken = false;
    draw(pad, {{10, 50}, {20, 50}});
    EXPECT_TRUE(pad.problem().empty());
    EXPECT_EQ(pad.candidates().size(), 3u);
    EXPECT_EQ(recognizer.maxAsked.back(), 3u);

    broken = true;
    ASSERT_TRUE(pad.undoStroke());
    EXPECT_FALSE(pad.problem().empty());
    pad.clear();
    EXPECT_TRUE(pad.problem().empty());
}

} // namespace
