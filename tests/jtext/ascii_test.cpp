// ASCII letter case and blank trimming.

#include "jtext/ascii.h"

#include <gtest/gtest.h>

#include <string>
#include <string_view>
#include <vector>

namespace lexi::jtext {
namespace {

TEST(Ascii, LetterCase) {
    struct Case {
        std::string_view text;
        std::string_view lower;
        std::string_view upper;
    };
    const std::vector<Case> cases = {
        {"", "", ""},
        {"AZaz@[`{09", "azaz@[`{09", "AZAZ@[`{09"}, // the neighbours of each range stay
        {"#Separator:Tab", "#separator:tab", "#SEPARATOR:TAB"},
        // UTF-8 "Ä" and "ß" stay as they are: no byte of theirs is ASCII.
        {"\xC3\x84x\xC3\x9F", "\xC3\x84x\xC3\x9F", "\xC3\x84X\xC3\x9F"},
        {std::string_view("A\0b", 3), std::string_view("a\0b", 3), std::string_view("A\0B", 3)},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(LowerAscii(c.text), c.lower) << c.text;
        EXPECT_EQ(UpperAscii(c.text), c.upper) << c.text;
    }
    static_assert(LowerAscii('Q') == 'q' && LowerAscii('\xC4') == '\xC4');
}

TEST(Ascii, TrimBlanks) {
    struct Case {
        std::string_view text;
        Blanks which;
        std::string_view want;
    };
    const std::vector<Case> cases = {
        {"", Blanks::Space, ""},
        {"   ", Blanks::Space, ""},
        {"  a b  ", Blanks::Space, "a b"},
        {"\ta\t", Blanks::Space, "\ta\t"},
        {" \ta\t ", Blanks::SpaceOrTab, "a"},
        {"\r\na\n", Blanks::SpaceOrTab, "\r\na\n"},
        {std::string_view("\r\n\x01 a \0", 7), Blanks::SpaceOrControl, "a"},
        // A Shift-JIS character whose second byte is 0x40 ("@"), next to blanks.
        {" \x81\x40 ", Blanks::Space, "\x81\x40"},
        {"\x81\x40", Blanks::SpaceOrControl, "\x81\x40"},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(TrimBlanks(c.text, c.which), c.want) << '"' << c.text << '"';
    }
    static_assert(TrimBlanks(" x ") == "x");
}

} // namespace
} // namespace lexi::jtext
