// Lines of the Input Area's text and the Enter-key text.

#include "input/input_text.h"

#include <gtest/gtest.h>

namespace lexi::input {
namespace {

using Lines = std::vector<SjisBytes>;

TEST(InputText, SplitLinesOnEveryKindOfBreak) {
    struct Case {
        SjisBytes text;
        Lines lines;
    };
    const Case cases[] = {
        {"", {}},
        {"a", {"a"}},
        {"a\r\nb", {"a", "b"}},
        {"a\nb\rc", {"a", "b", "c"}},
        {"a\r\n", {"a"}},
        {"\r\n", {""}},
        {"a\r\n\r\nb", {"a", "", "b"}},
        {"a\r\r\n", {"a", ""}},
        {"\x82\xA0\r\n\x82\x0A",
         {"\x82\xA0", "\x82"}}, // a break ends a line even after a lead byte
    };
    for (const Case& c : cases) {
        EXPECT_EQ(splitLines(c.text), c.lines) << c.text;
    }
}

TEST(InputText, JoinLines) {
    EXPECT_EQ(joinLines({}, true), "");
    EXPECT_EQ(joinLines({"a", "b"}, false), "a\r\nb");
    EXPECT_EQ(joinLines({"a", "b"}, true), "a\r\nb\r\n");
    EXPECT_EQ(joinLines({""}, true), "\r\n");
}

TEST(InputText, CaretLineTakesTheFirstLineThatReachesTheCaret) {
    const Lines lines{"abc", "\x93\xFA\x96\x7B", "xy"}; // 日本 in the middle
    struct Case {
        std::size_t caret;
        SjisBytes text;
    };
    const Case cases[] = {
        {0, ""},
        {2, "ab"},
        {3, "abc"},
        {5, "abc"},               // start of line 2: the whole previous line
        {6, ""},                  // inside 日: never half a character
        {7, "\x93\xFA"},          // 日
        {8, "\x93\xFA"},          // inside 本
        {9, "\x93\xFA\x96\x7B"},  // end of line 2
        {11, "\x93\xFA\x96\x7B"}, // start of line 3
        {13, "xy"},
        {16, ""}, // beyond all lines
    };
    for (const Case& c : cases) {
        EXPECT_EQ(caretLineOf(lines, c.caret), c.text) << "caret " << c.caret;
    }
    EXPECT_EQ(caretLineOf({}, 0), "");
}

} // namespace
} // namespace lexi::input
