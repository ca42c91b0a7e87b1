// Pasted, copied, loaded and saved text in the three Japanese encodings and UTF-8.

#include "input/input_codec.h"
#include "jtext/unicode_bridge.h"

#include <gtest/gtest.h>

#include <fstream>
#include <sstream>

namespace lexi::input {
namespace {

const SjisBytes kNihongoSjis = "\x93\xFA\x96\x7B\x8C\xEA";  // 日本語
const std::string kNihongoEuc = "\xC6\xFC\xCB\xDC\xB8\xEC"; // 日本語
const std::string kNihongoJis = "\x1B$BF|K\\8l\x1B(J";      // 日本語
// Valid in both EUC and Shift-JIS, so only the default index decides how it is read.
const std::string kAiuEuc = "\xA4\xA2\xA4\xA4\xA4\xA6";     // あいう, fits both
const SjisBytes kAiuSjis = "\x82\xA0\x82\xA2\x82\xA4";      // あいう

// Reads a sample whole, in binary, from the test data folder; a file that cannot be opened yields
// an empty string, which the ASSERT_FALSE checks below catch.
std::string readFixture(const char* name) {
    std::ifstream in(std::string(LEXI_TEST_DATA) + "/encoding/" + name, std::ios::binary);
    std::ostringstream out;
    out << in.rdbuf();
    return out.str();
}

TEST(PastedText, DetectsAndConvertsEachEncoding) {
    struct Case {
        const char* name;
        std::string in;
        int defaultIndex;
        jtext::EncodingCode code;
        SjisBytes out;
    };
    // Traced for kAiuEuc: default 0 takes the bytes as Shift-JIS and returns them unchanged, while
    // default 1 takes them as EUC and converts them to kAiuSjis.
    const Case cases[] = {
        {"Shift-JIS", kNihongoSjis, 1, jtext::encSjis, kNihongoSjis},
        {"EUC", kNihongoEuc, 0, jtext::encEuc, kNihongoSjis},
        {"JIS", kNihongoJis, 0, jtext::encJisNew, kNihongoSjis},
        {"undecided, default SJIS", kAiuEuc, 0, jtext::encSjis, kAiuEuc},
        {"undecided, default EUC", kAiuEuc, 1, jtext::encEuc, kAiuSjis},
        {"ASCII unchanged", "green tea", 1, jtext::encAscii, "green tea"},
        {"binary unchanged", std::string("a\x01\x93\xFA b", 6), 0, jtext::encBinary,
         std::string("a\x01\x93\xFA b", 6)},
    };
    for (const Case& c : cases) {
        const DecodedText d = decodePastedText(c.in, c.defaultIndex);
        EXPECT_EQ(d.code, c.code) << c.name;
        EXPECT_EQ(d.text, c.out) << c.name;
        // Pasted text is never reported as UTF-8, whichever encoding was found.
        EXPECT_FALSE(d.utf8) << c.name;
    }
}

// The third argument drops pure ASCII when true; control bytes make the text binary, which is
// dropped either way, and undecided bytes follow the default index as in pasting.
TEST(LinkText, IgnoresBinaryAndOptionallyAscii) {
    EXPECT_EQ(decodeLinkText("tea", 0, true), std::nullopt);
    EXPECT_EQ(decodeLinkText("tea", 0, false), "tea");
    EXPECT_EQ(decodeLinkText(std::string("\x00\x01xx", 4), 0, false), std::nullopt);
    EXPECT_EQ(decodeLinkText(kNihongoEuc, 0, true), kNihongoSjis);
    EXPECT_EQ(decodeLinkText(kAiuEuc, 1, true), kAiuSjis);
    EXPECT_EQ(decodeLinkText(kAiuEuc, 0, true), kAiuEuc);
}

TEST(FileText, RecognisesUtf8BeforeTheJapaneseEncodings) {
    const std::string utf8 = "\xE6\x97\xA5\xE6\x9C\xAC\xE8\xAA\x9E"; // 日本語
    struct Case {
        const char* name;
        std::string in;
        bool utf8;
        SjisBytes out;
    };
    // UTF-8 is claimed for multi-byte sequences or a byte order mark, which is removed from the
    // output; plain ASCII is not taken for UTF-8, and a NUL byte keeps even valid UTF-8 binary.
    const Case cases[] = {
        {"UTF-8", "x " + utf8, true, "x " + kNihongoSjis},
        {"UTF-8 with byte order mark", "\xEF\xBB\xBF" + utf8, true, kNihongoSjis},
        {"byte order mark and ASCII", "\xEF\xBB\xBFtea", true, "tea"},
        {"ASCII is not UTF-8", "tea", false, "tea"},
        {"Shift-JIS", kNihongoSjis, false, kNihongoSjis},
        {"EUC", kNihongoEuc, false, kNihongoSjis},
        {"JIS", kNihongoJis, false, kNihongoSjis},
        {"binary stays binary", std::string("\x00\xE6\x97\xA5", 4), false,
         std::string("\x00\xE6\x97\xA5", 4)},
    };
    for (const Case& c : cases) {
        const DecodedText d = decodeFileText(c.in, 0);
        EXPECT_EQ(d.utf8, c.utf8) << c.name;
        EXPECT_EQ(d.text, c.out) << c.name;
    }
}

// Real dictionary samples must be detected as their own encoding under both defaults, and the EUC
// sample must convert to exactly the Shift-JIS sample.
TEST(FileText, RealShiftJisAndEucTextsAreNeverTakenForUtf8) {
    const std::string sjis = readFixture("kanjidic-sample.sjis");
    const std::string euc = readFixture("kanjidic-sample.euc");
    const std::string edictSjis = readFixture("edict-sample.sjis");
    const std::string edictEuc = readFixture("edict-sample.euc");
    ASSERT_FALSE(sjis.empty());
    ASSERT_FALSE(edictEuc.empty());
    for (int defaultIndex : {0, 1}) {
        for (const std::string* text : {&sjis, &euc, &edictSjis, &edictEuc}) {
            const DecodedText d = decodeFileText(*text, defaultIndex);
            EXPECT_FALSE(d.utf8);
            EXPECT_EQ(d.code, text == &sjis || text == &edictSjis ? jtext::encSjis : jtext::encEuc);
        }
    }
    EXPECT_EQ(decodeFileText(euc, 0).text, sjis);
    EXPECT_TRUE(decodeFileText(readFixture("edict-sample.utf8"), 0).utf8);
}

// Entries 1 to 4 pick the four encodings; any other entry, 0 and 9 included, falls back to
// Shift-JIS.
TEST(SaveText, FilterEntryChoosesTheEncoding) {
    EXPECT_EQ(saveEncodingForFilter(1), SaveEncoding::Sjis);
    EXPECT_EQ(saveEncodingForFilter(2), SaveEncoding::Jis);
    EXPECT_EQ(saveEncodingForFilter(3), SaveEncoding::Euc);
    EXPECT_EQ(saveEncodingForFilter(4), SaveEncoding::Utf8);
    EXPECT_EQ(saveEncodingForFilter(0), SaveEncoding::Sjis);
    EXPECT_EQ(saveEncodingForFilter(9), SaveEncoding::Sjis);
}

// The first line mixes kana with ASCII, so the JIS output leaves two-byte mode before the 'a'; the
// empty line becomes a bare CRLF, and an empty list gives an empty string.
TEST(SaveText, EveryLineEndsWithCrLfAndJisLeavesTwoByteModePerLine) {
    const std::vector<SjisBytes> lines{"\x82\xA0"
                                       "a",
                                       "", "tea", kNihongoSjis};
    EXPECT_EQ(encodeLinesForSave(lines, SaveEncoding::Sjis), "\x82\xA0"
                                                             "a\r\n\r\ntea\r\n" +
                                                                 kNihongoSjis + "\r\n");
    EXPECT_EQ(encodeLinesForSave(lines, SaveEncoding::Jis),
              "\x1B$B$\"\x1B(Ja\r\n\r\ntea\r\n\x1B$BF|K\\8l\x1B(J\r\n");
    EXPECT_EQ(encodeLinesForSave(lines, SaveEncoding::Euc), "\xA4\xA2"
                                                            "a\r\n\r\ntea\r\n" +
                                                                kNihongoEuc + "\r\n");
    EXPECT_EQ(encodeLinesForSave(lines, SaveEncoding::Utf8),
              "\xE3\x81\x82"
              "a\r\n\r\ntea\r\n\xE6\x97\xA5\xE6\x9C\xAC\xE8\xAA\x9E\r\n");
    EXPECT_EQ(encodeLinesForSave({}, SaveEncoding::Jis), "");
}

} // namespace
} // namespace lexi::input
