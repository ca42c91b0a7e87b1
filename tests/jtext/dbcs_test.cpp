#include "jtext/dbcs.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace lexi::jtext {
namespace {

// Shift-JIS characters used below.
const std::string kA = "\x82\xA0";    // あ
const std::string kKo = "\x82\xB1";   // こ
const std::string kNi = "\x82\xC9";   // に
const std::string kBar = "\x81\x5B";  // ー (second byte is '[')
const std::string kKatA = "\x83\x41"; // ア (second byte is 'A')

TEST(SjisLeadByte, Bounds) {
    for (int b : {0x80, 0xA0, 0xDF, 0xF0, 0x00, 0x41, 0xFC})
        EXPECT_FALSE(IsSjisLeadByte(static_cast<std::uint8_t>(b))) << b;
    for (int b : {0x81, 0x9F, 0xE0, 0xEF})
        EXPECT_TRUE(IsSjisLeadByte(static_cast<std::uint8_t>(b))) << b;
}

struct PosCase {
    std::string needle, text;
    std::size_t expected;
};

TEST(DbcsPos, FindsOnlyAtCharacterStarts) {
    const std::vector<PosCase> cases = {
        {"ab", "aab", 2},
        {kKo + kNi, kKo + kKo + kNi, 3}, // a failed candidate does not hide a later one
        {"[", kBar, 0},                  // '[' is the second byte of ー
        {"[", kBar + "[", 3},
        {"A", kKatA + "A", 3},
        {"", "abc", 0},
        {"a", "", 0},
        {"abcd", "abc", 0},
        {"abc", "abc", 1},
        {"c", "abc", 3},
        {"x", "abc", 0},
        {"\x82", kA, 1}, // a byte needle still matches at a character start
        {"\xA0", kA, 0},
        {kA, "x\x82", 0}, // lead byte at the end: no read past it
        {"\x82", "x\x82", 2},
        {"b", kA.substr(0, 1) + "b", 0}, // "\x82" "b" is one character
    };
    for (const auto& c : cases)
        EXPECT_EQ(DbcsPos(c.needle, c.text), c.expected) << c.needle << " in " << c.text;
}

TEST(DbcsPos, SearchesTextsLongerThan65535Bytes) {
    std::string text(70000, 'a');
    text += "xyz";
    EXPECT_EQ(DbcsPos("xyz", text), 70001u);
    std::string kana;
    for (int i = 0; i < 40000; ++i)
        kana += kBar; // every odd byte is '['
    EXPECT_EQ(DbcsPos("[", kana), 0u);
}

TEST(DbcsSplitToken, SplitsAtDelimitersOutsideTwoByteCharacters) {
    struct Case {
        std::string text, delimiters;
        std::vector<std::string> tokens; // successive tokens until the text is empty
    };
    const std::vector<Case> cases = {
        {kBar + "[abc", "[", {kBar, "abc"}},
        {"a  b", " ", {"a", "", "b"}},
        {"abc", "/", {"abc"}},
        {"a/b c", "/ ", {"a", "b", "c"}},
        {"abc", "", {"abc"}},
        {"a/", "/", {"a"}}, // the delimiter at the end is eaten with the token
        {"ab\x82", "/", {"ab\x82"}},
        {"\x82/x", "/", {"\x82/x"}}, // '/' is the second byte of a character
    };
    for (const auto& c : cases) {
        std::string rest = c.text;
        SjisView view = c.text;
        std::vector<std::string> got, gotView;
        for (int guard = 0; !rest.empty() && guard < 10; ++guard)
            got.push_back(DbcsSplitToken(rest, c.delimiters));
        for (int guard = 0; !view.empty() && guard < 10; ++guard)
            gotView.emplace_back(DbcsSplitToken(view, c.delimiters));
        EXPECT_EQ(got, c.tokens) << c.text;
        EXPECT_EQ(gotView, c.tokens) << c.text;
    }
}

TEST(DbcsSplitToken, EmptyTextGivesEmptyToken) {
    std::string empty;
    EXPECT_EQ(DbcsSplitToken(empty, "/"), "");
    SjisView view;
    EXPECT_EQ(DbcsSplitToken(view, "/"), "");
    std::string one = "a/b";
    EXPECT_EQ(DbcsSplitToken(one, "/"), "a");
    EXPECT_EQ(one, "b");
}

TEST(DbcsLowerCase, LowersOnlyAsciiOutsideTwoByteCharacters) {
    EXPECT_EQ(DbcsLowerCase("AB" + kKatA + "C"), "ab" + kKatA + "c");
    EXPECT_EQ(DbcsLowerCase("Hello, World! [Z]"), "hello, world! [z]");
    EXPECT_EQ(DbcsLowerCase(""), "");
    EXPECT_EQ(DbcsLowerCase("A\x82"), "a\x82");
    std::string out = "previous content";
    DbcsLowerCase("XY", out);
    EXPECT_EQ(out, "xy");
}

TEST(DbcsStripChars, RemovesCharactersOfTheSet) {
    // The default strip set: っうッウー.
    const std::string set = "\x82\xC1\x82\xA4\x83\x62\x83\x45\x81\x5B.";
    const std::string ki = "\x82\xAB";  // き
    const std::string tsu = "\x82\xC1"; // っ
    const std::string te = "\x82\xC4";  // て
    EXPECT_EQ(DbcsStripChars(ki + tsu + te, set), ki + te);
    EXPECT_EQ(DbcsStripChars("a.b" + kBar, set), "ab");
    EXPECT_EQ(DbcsStripChars("[", kBar), "["); // '[' inside ー is not in the set
    EXPECT_EQ(DbcsStripChars("", set), "");
    EXPECT_EQ(DbcsStripChars("abc", ""), "abc");
    // A lead byte at the end of the text is a one-byte character.
    EXPECT_EQ(DbcsStripChars("a\x83", "b"), "a\x83");
}

TEST(StripSingleByteChars, KeepsEveryTwoByteCharacter) {
    const std::string ka = "\x82\xA9"; // か
    EXPECT_EQ(StripSingleByteChars("a." + ka + ".b", "."), "a" + ka + "b");
    EXPECT_EQ(StripSingleByteChars(kBar + "[", "["), kBar); // ー kept, its '[' not taken alone
    EXPECT_EQ(StripSingleByteChars("x\x82", "\x82"), "x");
    EXPECT_EQ(StripSingleByteChars("abc", ""), "abc");
}

} // namespace
} // namespace lexi::jtext
