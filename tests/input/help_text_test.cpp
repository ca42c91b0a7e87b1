// The help text of the Input Area.

#include "input/help_text.h"
#include "input/input_text.h"

#include <gtest/gtest.h>

namespace lexi::input {
namespace {

// splitLines breaks HelpText() into its lines; twenty are expected and only sample lines are
// compared.
TEST(HelpText, TwentyLinesWithTheJapaneseExamples) {
    const std::vector<SjisBytes> lines = splitLines(HelpText());
    ASSERT_EQ(lines.size(), 20u);
    EXPECT_EQ(lines[0], "English Searches:");
    EXPECT_EQ(lines[1],
              "     green black +tea\t\t(which means: (\"green\" or \"black\") and \"tea\")");
    // 自？車 and the large question mark in Shift-JIS
    EXPECT_EQ(lines[6],
              "     \x8E\xA9\x81\x48\x8E\xD4\t(use the large \"\x81\x48\" or \"?\" to match "
              "any one character)");
    // うまく翻訳できるかやってみよう。
    EXPECT_EQ(lines[7],
              "     \x82\xA4\x82\xDC\x82\xAD\x96\x7C\x96\xF3\x82\xC5\x82\xAB\x82\xE9\x82"
              "\xA9\x82\xE2\x82\xC1\x82\xC4\x82\xDD\x82\xE6\x82\xA4\x81\x42\t(enter whole "
              "sentences, longest words matched first)");
    EXPECT_EQ(
        lines[12],
        "     #S10\t(Add all kanji with a \"(S)troke Count\" of 10, use Match Whole Words mode)");
    // Indices 13, 15 and 17 are the empty separator lines, while the last two lines hold a single
    // space each.
    for (const std::size_t empty : {13u, 15u, 17u}) {
        EXPECT_EQ(lines[empty], "") << "line " << empty + 1;
    }
    EXPECT_EQ(lines[18], " ");
    EXPECT_EQ(lines[19], " ");
    // The text ends with CRLF, a space, CRLF and a space, so it has no trailing break and
    // splitting yields no twenty-first line.
    EXPECT_EQ(HelpText().substr(HelpText().size() - 6), "\r\n \r\n "); // no break after line 20
}

} // namespace
} // namespace lexi::input
