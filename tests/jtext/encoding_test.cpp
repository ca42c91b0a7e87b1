/*
 * Exercises the Japanese encoding layer: DetectEncoding's byte scan, ResolveUndecided, the JIS and
 * Shift-JIS pair arithmetic, the conversion of half-width kana into JIS pairs, and ConvertEncoding
 * between the numeric codes. Table cases pin single rules. Fixture files under LEXI_TEST_DATA
 * check real dictionary text through detection, round trips and a per-line comparison against a
 * reference. A seeded random loop feeds short byte strings through every entry point so that the
 * sanitizers can catch any access out of bounds.
 */
#include "jtext/encoding.h"
#include "jtext/unicode_bridge.h"
#include "test_bytes.h"

#include <gtest/gtest.h>

#include <fstream>
#include <iterator>
#include <random>
#include <sstream>
#include <string>
#include <vector>

namespace lexi::jtext {
namespace {

// Reads the whole fixture as raw bytes. A missing file fails the expectation but still returns an
// empty string, so the calling test goes on and fails on its own check.
std::string fixture(const std::string& name) {
    std::ifstream in(std::string(LEXI_TEST_DATA) + "/encoding/" + name, std::ios::binary);
    EXPECT_TRUE(in) << name;
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

// Splits on LF with getline, which drops each LF but keeps any CR, and keeps a last line that has
// no LF. Both fixtures are split the same way, so their lines pair up by index.
std::vector<std::string> lines(const std::string& text) {
    std::vector<std::string> out;
    std::istringstream in(text);
    for (std::string line; std::getline(in, line);)
        out.push_back(line);
    return out;
}

using test::hex;

using namespace std::string_literals;

struct DetectCase {
    const char* name;
    std::string text;
    EncodingCode expected;
};

// A control byte or 0xFF makes the text binary, unless it is the text's only byte or last byte.
// ESC $ B gives new JIS and ESC $ @ gives old JIS, while ESC ( decides nothing. Bytes that both
// EUC and Shift-JIS allow leave the result as encEucOrSjis until a later byte decides it.
TEST(DetectEncoding, Table) {
    // The 600 ASCII bytes push what follows past the first 512 bytes. There, the two cases show
    // that a control byte still gives binary only when no earlier byte has already decided the
    // encoding.
    const std::string longAscii(600, 'a');
    const std::vector<DetectCase> cases = {
        {"empty", "", encAscii},
        {"one Shift-JIS lead byte", "\x93", encAscii},
        {"one control byte", "\x01"s, encAscii},
        {"plain ASCII", "Hello, world\r\n", encAscii},
        {"control byte early",
         "ab\x01"
         "cd"s,
         encBinary},
        {"0xFF early",
         "ab\xFF"
         "cd",
         encBinary},
        {"NUL beats ESC $ B", "\x1B$B\x24\x22\x00xx"s, encBinary},
        {"0xFF as last byte is not seen", "abc\xFF", encAscii},
        {"binary scan stops at 512", longAscii + "\x93\xFA\x01x"s, encSjis},
        {"binary byte past 512 reached by the scan", longAscii + "\x01x"s, encBinary},
        {"Shift-JIS 日", "\x93\xFA", encSjis},
        {"EUC 日", "\xC6\xFC", encEuc},
        {"EUC 本 is undecided", "\xCB\xDC", encEucOrSjis},
        {"undecided stays undecided", "\xCB\xDC\xCB\xDC abc", encEucOrSjis},
        {"decisive byte after undecided", "\xCB\xDC\x93\xFA", encSjis},
        {"ESC $ B", "ab\x1B$B\x24\x22", encJisNew},
        {"ESC $ @", "\x1B$@\x24\x22", encJisOld},
        {"ESC ( B decides nothing", "ab\x1B(Bcd", encAscii},
        {"ESC ( J decides nothing", "\x1B(Jcd", encAscii},
        {"ESC $ B after undecided bytes", "\xCB\xDC\x1B$B\x24\x22", encJisNew},
        {"ESC at the end", "ab\x1B", encAscii},
        {"ESC $ at the end", "ab\x1B$", encAscii},
        {"lead byte as last byte", "abc\x93", encAscii},
        {"0x8E then Shift-JIS trail", "\x8E\x50x", encSjis},
        {"0x8E then half-width kana", "\x8E\xB6x", encEucOrSjis},
        {"half-width kana then ASCII is Shift-JIS", "\xB1 x", encSjis},
        {"kana-range byte then 0xF0", "\xB0\xF0", encEuc},
        {"look-ahead finds a Shift-JIS lead", "\xB0\xE0\x88", encSjis},
        {"look-ahead finds 0xFD", "\xB0\xE0\xFD", encEuc},
        {"look-ahead range ends at 0x9C", "\xB0\xE0\x9D", encEucOrSjis},
        {"0xF0-0xFE lead", "\xF0\xA1", encEuc},
        {"0xE0 lead, low trail", "\xE0\x40", encSjis},
        {"0xE0 lead, 0xFD trail", "\xE0\xFD", encEuc},
        {"0xE0 lead, shared trail", "\xE0\xA1", encEucOrSjis},
        {"0x80 and 0xA0 decide nothing", "\x80\xA0x", encAscii},
    };
    // The hex dump in the message shows bytes that would not print in a terminal.
    for (const auto& c : cases)
        EXPECT_EQ(DetectEncoding(c.text), c.expected) << c.name << ": " << hex(c.text);
}

TEST(DetectEncoding, RealDictionaryText) {
    EXPECT_EQ(DetectEncoding(fixture("edict-sample.euc")), encEuc);
    EXPECT_EQ(DetectEncoding(fixture("edict-sample.sjis")), encSjis);
    EXPECT_EQ(DetectEncoding(fixture("kanjidic-sample.euc")), encEuc);
    EXPECT_EQ(DetectEncoding(fixture("kanjidic-sample.sjis")), encSjis);
    // SjisToJis of the Shift-JIS fixture must be detected as new JIS, which ties detection to what
    // the converter emits.
    EXPECT_EQ(DetectEncoding(SjisToJis(fixture("edict-sample.sjis"))), encJisNew);
}

// Only encEucOrSjis is changed: the default input type 0 resolves it to Shift-JIS and 1 resolves
// it to EUC. A decided code passes through whatever the default.
TEST(ResolveUndecided, DefaultInputType) {
    EXPECT_EQ(ResolveUndecided(encEucOrSjis, 0), encSjis);
    EXPECT_EQ(ResolveUndecided(encEucOrSjis, 1), encEuc);
    EXPECT_EQ(ResolveUndecided(encEuc, 0), encEuc);
    EXPECT_EQ(ResolveUndecided(encAscii, 1), encAscii);
}

// Worked pair for あ: JIS 0x24 0x22 has an even first byte, so the trail is 0x22 + 0x7E = 0xA0, and
// the lead is (0x24 + 1) / 2 + 0x70 = 0x82.
TEST(PairArithmetic, KnownPairs) {
    EXPECT_EQ(JisPairToSjis(0x24, 0x22), (BytePair{0x82, 0xA0})); // あ
    EXPECT_EQ(JisPairToSjis(0x46, 0x7C), (BytePair{0x93, 0xFA})); // 日
    EXPECT_EQ(JisPairToSjis(0x4B, 0x5C), (BytePair{0x96, 0x7B})); // 本
    EXPECT_EQ(JisPairToSjis(0x74, 0x26), (BytePair{0xEA, 0xA4})); // 熙, last row
    EXPECT_EQ(SjisPairToJis(0x82, 0xA0), (BytePair{0x24, 0x22}));
    EXPECT_EQ(SjisPairToJis(0x93, 0xFA), (BytePair{0x46, 0x7C}));
    EXPECT_EQ(SjisPairToJis(0xEA, 0xA4), (BytePair{0x74, 0x26}));
}

// kGetaJis and kGetaSjis must name the same character, and the UTF-8 check fixes that character as
// 〓, the substitute used elsewhere for characters that cannot be held.
TEST(PairArithmetic, GetaMarkIsTheSameCharacterInEveryEncoding) {
    EXPECT_EQ(JisPairToSjis(kGetaJis[0], kGetaJis[1]), (BytePair{kGetaSjis[0], kGetaSjis[1]}));
    EXPECT_EQ(
        SjisToUtf8(std::string{static_cast<char>(kGetaSjis[0]), static_cast<char>(kGetaSjis[1])}),
        "〓");
}

// All 94 × 94 JIS pairs must map to a lead that is either a Shift-JIS lead byte or 0xF0 or above,
// and must convert back unchanged.
TEST(PairArithmetic, RoundTripsEveryJisPair) {
    for (int j1 = 0x21; j1 <= 0x7E; ++j1) {
        for (int j2 = 0x21; j2 <= 0x7E; ++j2) {
            const auto a = static_cast<std::uint8_t>(j1);
            const auto b = static_cast<std::uint8_t>(j2);
            const BytePair s = JisPairToSjis(a, b);
            ASSERT_TRUE(IsSjisLeadByte(s.first) || s.first >= 0xF0) << j1 << ' ' << j2;
            ASSERT_EQ(SjisPairToJis(s.first, s.second), (BytePair{a, b})) << j1 << ' ' << j2;
        }
    }
}

// The cursor i is passed in and advanced by the number of bytes used. A voicing mark joins only
// where a voiced form exists, so ｱ and ﾅ leave their mark unused. A non-kana byte becomes the geta
// pair and uses one byte.
TEST(HalfwidthKana, JoinsVoicingMarks) {
    struct Case {
        std::string text;
        BytePair expected;
        std::size_t consumed;
    };
    const std::vector<Case> cases = {
        {"\xB6\xDE", {0x25, 0x2C}, 2}, // ｶﾞ -> ガ
        {"\xCA\xDF", {0x25, 0x51}, 2}, // ﾊﾟ -> パ
        {"\xCE\xDE", {0x25, 0x5C}, 2}, // ﾎﾞ -> ボ
        {"\xB3\xDE", {0x25, 0x74}, 2}, // ｳﾞ -> ヴ
        {"\xC4\xDE", {0x25, 0x49}, 2}, // ﾄﾞ -> ド
        {"\xB1\xDE", {0x25, 0x22}, 1}, // ｱﾞ: mark not joined
        {"\xB6\xDF", {0x25, 0x2B}, 1}, // ｶﾟ: mark not joined
        {"\xC5\xDE", {0x25, 0x4A}, 1}, // ﾅﾞ: mark not joined
        {"\xB6", {0x25, 0x2B}, 1},     // kana at the end
        {"\xDE", {0x21, 0x2B}, 1},     // lone ﾞ -> ゛
        {"\xB0", {0x21, 0x3C}, 1},     // ｰ -> ー
        {"\x41", {0x22, 0x2E}, 1},     // not a kana byte -> 〓
    };
    for (const auto& c : cases) {
        std::size_t i = 0;
        EXPECT_EQ(HalfwidthKanaToJis(c.text, i), c.expected) << hex(c.text);
        EXPECT_EQ(i, c.consumed) << hex(c.text);
    }
}

// In EUC each half-width kana is 0x8E followed by its byte, so a joined pair uses 4 bytes and a
// kana on its own uses 2. A mark that is cut off, or a 0xDE without its 0x8E, is not joined, and a
// lone 0x8E at the end uses 1 byte.
TEST(HalfwidthKana, EucFormJoinsMarksAndHandlesBadInput) {
    struct Case {
        std::string text;
        BytePair expected;
        std::size_t consumed;
    };
    const std::vector<Case> cases = {
        {"\x8E\xB6\x8E\xDE", {0x25, 0x2C}, 4}, // ｶﾞ
        {"\x8E\xCA\x8E\xDF", {0x25, 0x51}, 4}, // ﾊﾟ
        {"\x8E\xB1\x8E\xDE", {0x25, 0x22}, 2}, // ｱ, mark left for later
        {"\x8E\xB6\x8E", {0x25, 0x2B}, 2},     // mark cut off
        {"\x8E\xB6\xDE", {0x25, 0x2B}, 2},     // bare 0xDE is no EUC mark
        {"\x8E\x41", {0x22, 0x2E}, 2},         // outside 0xA1-0xDF -> 〓
        {"\x8E", {0x22, 0x2E}, 1},             // 0x8E at the end
    };
    for (const auto& c : cases) {
        std::size_t i = 0;
        EXPECT_EQ(EucHalfwidthKanaToJis(c.text, i), c.expected) << hex(c.text);
        EXPECT_EQ(i, c.consumed) << hex(c.text);
    }
}

// The ASSERT guarantees that all 63 characters became two bytes each, so the pair index k cannot
// run past sjis.
TEST(HalfwidthKana, TableMatchesTheFullWidthCharacters) {
    // The full-width equivalents of 0xA1-0xDF in order, checked through the
    // code page 932 mapping.
    const std::string fullWidth =
        "。「」、・ヲァィゥェォャュョッーアイウエオカキクケコサシスセソタチツテト"
        "ナニヌネノハヒフヘホマミムメモヤユヨラリルレロワン゛゜";
    const SjisBytes sjis = Utf8ToSjis(fullWidth);
    ASSERT_EQ(sjis.size(), 2u * (0xDF - 0xA1 + 1));
    for (int b = 0xA1; b <= 0xDF; ++b) {
        // Each half-width byte b maps to the pair at 2 × (b − 0xA1); for example, 0xA3 reads bytes
        // 4 and 5.
        const std::size_t k = static_cast<std::size_t>(b - 0xA1) * 2;
        const std::string one(1, static_cast<char>(b));
        std::size_t i = 0;
        EXPECT_EQ(HalfwidthKanaToJis(one, i), SjisPairToJis(ubyte(sjis[k]), ubyte(sjis[k + 1])))
            << std::hex << b;
    }
}

struct ConvertCase {
    const char* name;
    int from;
    int to;
    std::string text;
    std::string expected;
};

// Following the case names, the codes are 5 Shift-JIS, 4 EUC, 2 JIS, 3 old JIS, 6 undecided, 1
// binary and 0 ASCII. JIS output opens with ESC $ B and closes with ESC ( J only before a later
// one-byte character, never at the end. A target of 3, the same code, or an unknown source leaves
// the text unchanged.
TEST(ConvertEncoding, Table) {
    const std::string jisIn = "\x1B$B";
    const std::string jisOut = "\x1B(J";
    const std::vector<ConvertCase> cases = {
        {"Shift-JIS あ CR LF to JIS", 5, 2, "\x82\xA0\r\n", jisIn + "\x24\x22" + jisOut + "\r\n"},
        {"Shift-JIS あ to JIS has no closing escape", 5, 2, "\x82\xA0", jisIn + "\x24\x22"},
        {"Shift-JIS mixed to JIS", 5, 2,
         "a\x82\xA0"
         "b",
         "a" + jisIn + "\x24\x22" + jisOut + "b"},
        {"half-width ｶﾞ to JIS", 5, 2, "\xB6\xDE", jisIn + "\x25\x2C"},
        {"half-width ﾊﾟ to JIS", 5, 2, "\xCA\xDF", jisIn + "\x25\x51"},
        {"half-width ｳﾞ to JIS", 5, 2, "\xB3\xDE", jisIn + "\x25\x74"},
        {"half-width ｱﾞ to JIS", 5, 2, "\xB1\xDE", jisIn + "\x25\x22\x21\x2B"},
        {"Shift-JIS 日 to EUC", 5, 4, "\x93\xFA", "\xC6\xFC"},
        {"Shift-JIS half-width to EUC", 5, 4, "\xB6", "\x8E\xB6"},
        {"EUC half-width to Shift-JIS", 4, 5, "\x8E\xB6", "\xB6"},
        {"EUC あ to Shift-JIS", 4, 5, "a\xA4\xA2\n", "a\x82\xA0\n"},
        {"EUC to JIS", 4, 2, "\xA4\xA2\n", jisIn + "\x24\x22" + jisOut + "\n"},
        {"EUC half-width ｶﾞ to JIS", 4, 2, "\x8E\xB6\x8E\xDE", jisIn + "\x25\x2C"},
        {"JIS to Shift-JIS", 2, 5, jisIn + "\x24\x22" + jisOut + "a",
         "\x82\xA0"
         "a"},
        {"old JIS to Shift-JIS", 3, 5, "\x1B$@\x24\x22\x1B(Ba",
         "\x82\xA0"
         "a"},
        {"JIS to EUC", 2, 4, jisIn + "\x24\x22" + jisOut + "a",
         "\xA4\xA2"
         "a"},
        {"the byte after an escape is an ordinary byte", 2, 4, jisIn + jisOut + "a",
         "\x1B\xA8\xCA\xE1"},
        {"old JIS to JIS is unchanged", 3, 2, "\x1B$@\x24\x22", "\x1B$@\x24\x22"},
        {"undecided is unchanged", 6, 5, "\xCB\xDC", "\xCB\xDC"},
        {"binary is unchanged", 1, 5, "\x01\xA4\xA2", "\x01\xA4\xA2"},
        {"ASCII is unchanged", 0, 2, "abc", "abc"},
        {"same code is unchanged", 5, 5, "\x82\xA0", "\x82\xA0"},
        {"target 3 is unchanged", 5, 3, "\x82\xA0", "\x82\xA0"},
        {"unknown source is unchanged", 9, 5, "\xA4\xA2", "\xA4\xA2"},
        // EUC three-byte characters (JIS X 0212) become the geta mark.
        {"EUC 0x8F character to Shift-JIS", 4, 5, "\xA4\xA2\x8F\xAB\xE9\xA4\xA2",
         "\x82\xA0\x81\xAC\x82\xA0"},
        {"EUC 0x8F character to JIS", 4, 2,
         "a\x8F\xAB\xE9"
         "b",
         "a" + jisIn + "\x22\x2E" + jisOut + "b"},
        // Text cut off inside a character or escape: the rest is copied.
        {"EUC lead byte at the end", 4, 5, "a\xA4", "a\xA4"},
        {"EUC 0x8E at the end", 4, 5, "a\x8E", "a\x8E"},
        {"EUC 0x8F with one byte", 4, 5, "a\x8F\xAB", "a\x8F\xAB"},
        {"EUC lead byte at the end to JIS", 4, 2, "\xA4\xA2\xA4", jisIn + "\x24\x22\xA4"},
        {"EUC 0x8E at the end to JIS", 4, 2, "a\x8E", "a\x8E"},
        {"EUC 0x8E before a non-kana byte to JIS", 4, 2, "\x8E\x41", jisIn + "\x22\x2E"},
        {"Shift-JIS lead byte at the end to JIS", 5, 2, "a\x82", "a\x82"},
        {"Shift-JIS lead byte at the end to EUC", 5, 4, "a\x82", "a\x82"},
        {"JIS odd byte in two-byte mode", 2, 5, jisIn + "\x24\x22\x24", "\x82\xA0\x24"},
        {"JIS ESC at the end", 2, 5, "ab\x1B", "ab\x1B"},
        {"JIS ESC $ at the end", 2, 4, "ab\x1B$", "ab\x1B$"},
        {"JIS escape with nothing after it", 2, 4, jisIn, ""},
    };
    // Both sides are compared as hex, so a failure shows the exact bytes.
    for (const auto& c : cases)
        EXPECT_EQ(hex(ConvertEncoding(c.text, c.from, c.to)), hex(c.expected)) << c.name;
}

// Each two-byte word is read low byte first, so "\x22\x24" is the JIS pair 0x24 0x22. A trailing
// odd byte is dropped.
TEST(JisWordsToSjis, LowByteFirstWords) {
    EXPECT_EQ(hex(JisWordsToSjis("\x22\x24\x7C\x46")), hex("\x82\xA0\x93\xFA"));
    EXPECT_EQ(hex(JisWordsToSjis("\x22\x24\x7C")), hex("\x82\xA0")); // odd byte ignored
    EXPECT_EQ(JisWordsToSjis("\x22"), "");
    EXPECT_EQ(JisWordsToSjis(""), "");
}

// Dictionary text must survive Shift-JIS→EUC→Shift-JIS, Shift-JIS→JIS→Shift-JIS and EUC→JIS→EUC
// byte for byte.
TEST(ConvertEncoding, DictionaryTextRoundTrips) {
    for (const char* name : {"edict-sample.sjis", "kanjidic-sample.sjis"}) {
        const std::string sjis = fixture(name);
        EXPECT_EQ(ConvertEncoding(ConvertEncoding(sjis, 5, 4), 4, 5), sjis) << name;
        EXPECT_EQ(ConvertEncoding(ConvertEncoding(sjis, 5, 2), 2, 5), sjis) << name;
        const std::string euc = ConvertEncoding(sjis, 5, 4);
        EXPECT_EQ(ConvertEncoding(ConvertEncoding(euc, 4, 2), 2, 4), euc) << name;
    }
}

TEST(ConvertEncoding, EucDictionaryMatchesReferenceAndKeepsLinesAfterThreeByteCharacters) {
    // The Shift-JIS fixture was made by iconv, which transliterates JIS X 0212
    // characters; here they must become exactly one geta mark each.
    const auto euc = lines(fixture("edict-sample.euc"));
    const auto reference = lines(fixture("edict-sample.sjis"));
    ASSERT_EQ(euc.size(), reference.size());
    // Lines with a 0x8F byte are checked through the reverse conversion instead of against the
    // reference, and are counted here.
    int threeByteLines = 0;
    for (std::size_t k = 0; k < euc.size(); ++k) {
        const std::string sjis = EucToSjis(euc[k]);
        if (euc[k].find('\x8F') == std::string::npos) {
            EXPECT_EQ(sjis, reference[k]) << "line " << k + 1;
            continue;
        }
        ++threeByteLines;
        std::string expectedEuc = euc[k];
        // The search restarts at p + 2 because each three-byte sequence is replaced by a two-byte
        // geta, which shortens the line by one.
        for (auto p = expectedEuc.find('\x8F'); p != std::string::npos;
             p = expectedEuc.find('\x8F', p + 2))
            expectedEuc.replace(p, 3, "\xA2\xAE"); // EUC 〓
        EXPECT_EQ(hex(SjisToEuc(sjis)), hex(expectedEuc)) << "line " << k + 1;
    }
    // At least three such lines must exist, so the fixture really exercises the three-byte path.
    EXPECT_GE(threeByteLines, 3);
}

TEST(ConvertEncoding, NeverReadsOrWritesOutOfBounds) {
    // Runs under the sanitizers: random short byte strings through every pair.
    std::mt19937 rng(20240601);
    std::uniform_int_distribution<int> length(0, 12);
    // A pick below 8 takes one of the first eight table bytes and any other pick takes a random
    // byte, so about two thirds of the bytes are escape, kana and lead bytes.
    std::uniform_int_distribution<int> pick(0, 11);
    static constexpr std::uint8_t kInteresting[] = {0x1B, '$',  '(',  'B',  0x8E, 0x8F,
                                                    0xA4, 0xB6, 0xDE, 0x82, 0x0A, 0x24};
    std::uniform_int_distribution<int> anyByte(0, 255);
    // The results are thrown away; the rounds only need to finish without a memory error under the
    // sanitizers.
    for (int round = 0; round < 3000; ++round) {
        std::string text;
        const int n = length(rng);
        for (int k = 0; k < n; ++k) {
            const int r = pick(rng);
            text +=
                static_cast<char>(r < 8 ? kInteresting[static_cast<std::size_t>(r)] : anyByte(rng));
        }
        (void)DetectEncoding(text);
        (void)JisWordsToSjis(text);
        for (int from = 0; from <= 6; ++from)
            for (int to : {2, 4, 5})
                (void)ConvertEncoding(text, from, to);
    }
}

} // namespace
} // namespace lexi::jtext
