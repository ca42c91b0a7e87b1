// The readers of radkanji.dat and radimi.txt, on short hand-made inputs:
// trimming, odd and truncated files, lists past the end, and every kind of
// radimi.txt line.

#include "radicals/radical_data.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <filesystem>
#include <string>

namespace {

using namespace lexi::radicals;
using namespace std::string_literals;

// Shift-JIS of JIS 0x3021 (亜) and 0x3022 (唖).
const std::string kA = "\x88\x9F";
const std::string kB = "\x88\xA0";

// RadicalKanjiFromFile turns radkanji.dat's two-byte JIS codes, stored low byte first, into
// Shift-JIS; blanks and control bytes at both ends go before pairing, and a lone leftover byte is
// lost.
TEST(RadkanjiDat, ConvertsTrimmedJisWords) {
    struct Case {
        const char* name;
        std::string file;
        std::string want;
    };
    const Case cases[] = {
        {"empty", "", ""},
        {"two codes, low byte first", "\x21\x30\x22\x30", kA + kB},
        {"line break and blanks at both ends", " \r\n\x21\x30\x22\x30\r\n \t", kA + kB},
        {"odd length drops the last byte", "\x21\x30\x22", kA},
        {"only control bytes", "\n\r\x00\x01 "s, ""},
    };
    for (const Case& c : cases)
        EXPECT_EQ(RadicalKanjiFromFile(c.file), c.want) << c.name;
}

TEST(RadkanjiDat, ListsAreCutToTheBytesThatExist) {
    // Five kanji in ten bytes: kA sits at bytes 0, 4 and 8, kB at 2 and 6.
    const std::string data = kA + kB + kA + kB + kA; // 10 bytes
    struct Case {
        const char* name;
        RadicalEntry entry;
        std::string want;
    };
    // The second field is a byte offset and the third a kanji count: {51, 6, 9} asks for 18 bytes
    // from byte 6, only 4 remain, so kB + kA; from byte 7 three remain and the odd one is dropped.
    // A separator gives nothing despite a count of 4.
    const Case cases[] = {
        {"inside", {51, 2, 2, "x"}, kB + kA},
        {"reaching past the end", {51, 6, 9, "x"}, kB + kA},
        {"starting at the end", {51, 10, 1, "x"}, ""},
        {"starting past the end", {51, 400, 3, "x"}, ""},
        {"odd offset keeps whole pairs only", {51, 7, 5, "x"}, data.substr(7, 2)},
        {"variant (count 0)", {51, 0, 0, "x"}, ""},
        {"separator", {3, 0, 4, ""}, ""},
    };
    for (const Case& c : cases)
        EXPECT_EQ(RadicalList(data, c.entry), c.want) << c.name;
    EXPECT_EQ(RadicalList("", RadicalEntry{51, 0, 3, "x"}), "");
}

// The meaning is the text inside the first pair of double quotes; with no quote the whole line is
// kept, and an unclosed quote runs to the line's end.
TEST(RadimiTxt, MeaningOfALine) {
    const std::pair<std::string, std::string> cases[] = {
        {"1 \"one\"", "one"},
        {"12 \"man (at left)\"", "man (at left)"},
        {"no quote at all", "no quote at all"},
        {"3 \"open to the end", "open to the end"},
        {"4 \"first\" \"second\"", "first"},
        {"\"\"", ""},
        {"", ""},
    };
    for (const auto& [line, want] : cases)
        EXPECT_EQ(MeaningOfLine(line), want) << line;
}

TEST(RadimiTxt, LinesEndingsShortAndLongFiles) {
    const RadicalMeanings mixed =
        ParseRadicalMeanings("1 \"one\"\r\n2 \"line\"\n3 \"dot\"\r4 \"last\"");
    // A lone \r, a \n and \r\n each end one line, and the last line needs no break.
    EXPECT_EQ(mixed.lines, 4);
    EXPECT_EQ(mixed.meanings[0], "one");
    EXPECT_EQ(mixed.meanings[1], "line");
    EXPECT_EQ(mixed.meanings[2], "dot");
    EXPECT_EQ(mixed.meanings[3], "last");
    ASSERT_EQ(mixed.meanings.size(), std::size_t(kRadicalCount));
    EXPECT_EQ(mixed.meanings[4], ""); // a short file leaves the rest empty

    // Even empty text yields kRadicalCount slots, so any ordinal can be indexed.
    const RadicalMeanings empty = ParseRadicalMeanings("");
    EXPECT_EQ(empty.lines, 0);
    EXPECT_EQ(empty.meanings.size(), std::size_t(kRadicalCount));

    // An empty line is a line (its radical has no meaning); a final line
    // break adds none.
    const RadicalMeanings gap = ParseRadicalMeanings("1 \"a\"\n\n3 \"c\"\n");
    EXPECT_EQ(gap.lines, 3);
    EXPECT_EQ(gap.meanings[1], "");
    EXPECT_EQ(gap.meanings[2], "c");

    // Five lines too many: counting stops at kRadicalCount, and "m241" puts that at 241.
    std::string tooLong;
    for (int i = 1; i <= kRadicalCount + 5; ++i)
        tooLong += std::to_string(i) + " \"m" + std::to_string(i) + "\"\n";
    const RadicalMeanings cut = ParseRadicalMeanings(tooLong);
    EXPECT_EQ(cut.lines, kRadicalCount);
    EXPECT_EQ(cut.meanings.back(), "m241");
}

TEST(RadimiTxt, LoadNamesAMissingFile) {
    const std::string missing =
        (std::filesystem::temp_directory_path() / "lexidori-no-such-radimi.txt").string();
    const auto loaded = LoadRadicalMeanings(missing);
    ASSERT_FALSE(loaded);
    EXPECT_NE(loaded.error().find(missing), std::string::npos) << loaded.error();
    // An empty meaning still gets its quotes.
    EXPECT_EQ(RadicalHint("water (at left)"), "Meaning: \"water (at left)\"");
    EXPECT_EQ(RadicalHint(""), "Meaning: \"\"");
}

} // namespace
