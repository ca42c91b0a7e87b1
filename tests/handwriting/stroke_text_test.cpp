// The text form of strokes: what is read, what is refused (with the line and
// point named), the limits, reading a stream only up to the end of the
// character, and writing strokes back.

#include "handwriting/stroke_text.h"

#include <gtest/gtest.h>

#include <sstream>
#include <string>

namespace {

using namespace lexi::handwriting;

// 'n' strokes of 'perStroke' points each, one line per stroke.
std::string strokeLines(std::size_t n, std::size_t perStroke) {
    // The x values cycle through p mod 300 and the y values through s mod 300, so every point is
    // on the canvas. Each line ends with a blank before the line feed, and the reader accepts it.
    std::string text;
    for (std::size_t s = 0; s < n; ++s) {
        for (std::size_t p = 0; p < perStroke; ++p) {
            text += std::to_string(p % 300) + ',' + std::to_string(s % 300) + ' ';
        }
        text += '\n';
    }
    return text;
}

// Shared by the string reader and the stream reader, which must agree on every case.
struct ReadCase {
    const char* what;
    std::string text;
    Strokes strokes;
};

// A blank line ends the character, and anything after it is not read. Leading blank lines are
// skipped, and empty or all-blank text gives no strokes.
const ReadCase kReadCases[] = {
    {"one stroke", "10,20 30,40\n", {{{10, 20}, {30, 40}}}},
    {"no line feed at the end", "10,20\n30,40", {{{10, 20}}, {{30, 40}}}},
    {"tabs, runs of blanks and CR LF", "  1,2\t\t3,4  \r\n5,6\r\n", {{{1, 2}, {3, 4}}, {{5, 6}}}},
    {"blank lines before the first stroke", "\n \t\r\n1,2\n", {{{1, 2}}}},
    {"a blank line ends the character", "1,2\n\n3,4\n", {{{1, 2}}}},
    {"nothing after the end is read", "1,2\n  \nnot a point\n", {{{1, 2}}}},
    {"the canvas's corners", "0,0 299,299 0,299 299,0", {{{0, 0}, {299, 299}, {0, 299}, {299, 0}}}},
    {"leading zeros", "007,0299\n", {{{7, 299}}}},
    {"a one-point stroke", "150,150\n", {{{150, 150}}}},
    {"empty text", "", {}},
    {"only blank lines", "\n\n  \n", {}},
};

TEST(StrokeText, ReadsStrokes) {
    for (const ReadCase& c : kReadCases) {
        const auto parsed = ParseStrokeText(c.text);
        ASSERT_TRUE(parsed.ok()) << c.what << ": " << parsed.error();
        EXPECT_EQ(parsed.value(), c.strokes) << c.what;
    }
}

struct ErrorCase {
    std::string text;
    std::string message;
};

// A digit run of 33 is refused as not a number, while the 20-digit value is read and then refused
// as off the canvas.
const ErrorCase kErrorCases[] = {
    {"1,2 x\n", "line 1: point 2 is not x,y (two whole numbers)"},
    {"1,2\n3;4\n", "line 2: point 1 is not x,y (two whole numbers)"},
    {"\n\n1,2\n3,4 5,6 7\n", "line 4: point 3 is not x,y (two whole numbers)"},
    {"1,\n", "line 1: point 1 is not x,y (two whole numbers)"},
    {",1\n", "line 1: point 1 is not x,y (two whole numbers)"},
    {"1,2,3\n", "line 1: point 1 is not x,y (two whole numbers)"},
    {"-1,2\n", "line 1: point 1 is not x,y (two whole numbers)"},
    {"+1,2\n", "line 1: point 1 is not x,y (two whole numbers)"},
    {"1.5,2\n", "line 1: point 1 is not x,y (two whole numbers)"},
    {"1 ,2\n", "line 1: point 1 is not x,y (two whole numbers)"},
    {"\xef\xbc\x91,\xef\xbc\x92\n", "line 1: point 1 is not x,y (two whole numbers)"}, // １,２
    {std::string("1,2\0", 4) + "\n", "line 1: point 1 is not x,y (two whole numbers)"},
    {"1,2\v3,4\n", "line 1: point 1 is not x,y (two whole numbers)"},
    {std::string(33, '1') + ",1\n", "line 1: point 1 is not x,y (two whole numbers)"},
    {"300,1\n", "line 1: point 1 (300,1) is off the canvas (0 to 299)"},
    {"1,2\n5,300\n", "line 2: point 1 (5,300) is off the canvas (0 to 299)"},
    {"1,99999999999999999999\n",
     "line 1: point 1 (1,99999999999999999999) is off the canvas (0 to 299)"},
    // The first fault is the one named, even when the character ends later.
    {"1,2 x\n\n", "line 1: point 2 is not x,y (two whole numbers)"},
};

TEST(StrokeText, NamesTheLineAndPointOfAFault) {
    for (const ErrorCase& c : kErrorCases) {
        const auto parsed = ParseStrokeText(c.text);
        ASSERT_FALSE(parsed.ok()) << c.text;
        EXPECT_EQ(parsed.error(), c.message) << c.text;
    }
}

TEST(StrokeText, RefusesMoreThanTheLimits) {
    struct Case {
        const char* what;
        std::string text;
        const char* error; // nullptr: read
    };
    const Case cases[] = {
        {"100 strokes", strokeLines(100, 1), nullptr},
        {"101 strokes", strokeLines(101, 1), "line 101: more than 100 strokes"},
        {"100 strokes, then the end", strokeLines(100, 1) + "\n1,1\n", nullptr},
        {"10000 points", strokeLines(100, 100), nullptr},
        {"10001 points",
         strokeLines(100, 100).substr(0, strokeLines(100, 100).size() - 1) + "5,5\n",
         "line 100: more than 10000 points"},
        {"10001 points on one line", strokeLines(1, 10001), "line 1: more than 10000 points"},
    };
    for (const Case& c : cases) {
        const auto parsed = ParseStrokeText(c.text);
        if (c.error == nullptr) {
            ASSERT_TRUE(parsed.ok()) << c.what << ": " << parsed.error();
            EXPECT_LE(parsed.value().size(), kMaxStrokes) << c.what;
            EXPECT_LE(pointCount(parsed.value()), kMaxPoints) << c.what;
        } else {
            ASSERT_FALSE(parsed.ok()) << c.what;
            EXPECT_EQ(parsed.error(), c.error) << c.what;
        }
    }
}

// The stream reader must accept and refuse exactly what the string reader does, with the same
// messages.
TEST(StrokeText, StreamReadsTheSameAndStopsAtTheEndOfTheCharacter) {
    for (const ReadCase& c : kReadCases) {
        std::istringstream in(c.text);
        const auto read = ReadStrokeText(in);
        ASSERT_TRUE(read.ok()) << c.what;
        EXPECT_EQ(read.value(), c.strokes) << c.what;
    }
    for (const ErrorCase& c : kErrorCases) {
        std::istringstream in(c.text);
        const auto read = ReadStrokeText(in);
        ASSERT_FALSE(read.ok()) << c.text;
        EXPECT_EQ(read.error(), c.message) << c.text;
    }

    // What follows the blank line is left in the stream for its next reader.
    std::istringstream in("1,2 3,4\n\n5,6\n");
    ASSERT_TRUE(ReadStrokeText(in).ok());
    std::string rest;
    std::getline(in, rest);
    EXPECT_EQ(rest, "5,6");

    // A run of bytes longer than any point is refused where it is, not
    // gathered to its end.
    std::istringstream endless("1,2 " + std::string(1 << 20, '7'));
    const auto read = ReadStrokeText(endless);
    ASSERT_FALSE(read.ok());
    EXPECT_EQ(read.error(), "line 1: point 2 is not x,y (two whole numbers)");
    EXPECT_GT(endless.rdbuf()->in_avail(), (1 << 20) - 100);
}

// Points are joined by one blank and every stroke ends with a line feed. No strokes give the empty
// string, and reading the output gives the strokes back.
TEST(StrokeText, WritesWhatItReads) {
    const Strokes strokes = {{{0, 0}, {299, 299}}, {{150, 7}}, {{1, 2}, {3, 4}, {5, 6}}};
    const std::string text = FormatStrokeText(strokes);
    EXPECT_EQ(text, "0,0 299,299\n150,7\n1,2 3,4 5,6\n");
    EXPECT_EQ(ParseStrokeText(text).value(), strokes);
    EXPECT_EQ(FormatStrokeText({}), "");
}

} // namespace
