/*
 * Tests the conversions between Shift-JIS, UTF-8 and EUC-JP, and the UTF-8 checks, both on table
 * rows and on sample dictionary files read by fixture(). Outputs are compared as hex pairs where
 * bytes matter, so a failure shows the exact bytes. Characters with no Shift-JIS form become the
 * two-byte kGeta mark, and undefined Shift-JIS input becomes U+FFFD. Both the tables and the
 * exhaustive round-trip test rely on these two rules.
 */
#include "jtext/unicode_bridge.h"
#include "test_bytes.h"

#include "jtext/encoding.h"

#include <gtest/gtest.h>

#include <fstream>
#include <iterator>
#include <sstream>
#include <string>
#include <vector>

namespace lexi::jtext {
namespace {

// Reads the whole file in binary mode so no byte is altered. A missing file fails the current test
// but still returns an empty string, and the calling test goes on.
std::string fixture(const std::string& name) {
    std::ifstream in(std::string(LEXI_TEST_DATA) + "/encoding/" + name, std::ios::binary);
    EXPECT_TRUE(in) << name;
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

using test::hex;

const std::string kGeta = "\x81\xAC";

TEST(UnicodeBridge, MatchesTheReferenceOnDictionaryText) {
    // The fixtures were made by iconv (code page 932 both ways).
    const std::string sjis = fixture("edict-sample.sjis");
    const std::string utf8 = fixture("edict-sample.utf8");
    EXPECT_EQ(SjisToUtf8(sjis), utf8);
    EXPECT_EQ(Utf8ToSjis(utf8), sjis);
    EXPECT_EQ(EucJpToSjisViaUnicode(fixture("edict-sample.euc")), sjis);
    EXPECT_EQ(EucJpToSjisViaUnicode(fixture("kanjidic-sample.euc")),
              fixture("kanjidic-sample.sjis"));
}

TEST(UnicodeBridge, DictionaryGlossKeepsItsBaseLetters) {
    const SjisBytes sjis = EucJpToSjisViaUnicode(fixture("edict-sample.euc"));
    EXPECT_NE(sjis.find("slowest Tokaido and Sanyo-line"), std::string::npos);
}

struct ToSjisCase {
    const char* name;
    std::string utf8;
    std::string sjis;
};

TEST(Utf8ToSjis, Table) {
    // A byte-order mark is dropped only at the start; later in the text the same bytes become
    // geta. Wave dash and full-width tilde both give 0x81 0x60. A malformed byte or a cut-off
    // sequence gives one geta, and the three-byte encoded surrogate gives one geta per byte.
    const std::vector<ToSjisCase> cases = {
        {"empty", "", ""},
        {"ASCII, question mark and backslash", "a?b\\c~", "a?b\\c~"},
        {"byte-order mark dropped",
         "\xEF\xBB\xBF"
         "a",
         "a"},
        {"zero-width no-break space inside", "a\xEF\xBB\xBF", "a" + kGeta},
        {"hiragana and kanji", "あ日本", "\x82\xA0\x93\xFA\x96\x7B"},
        {"half-width katakana", "ｶﾞ", "\xB6\xDE"},
        {"full-width tilde", "～", "\x81\x60"},
        {"wave dash", "〜", "\x81\x60"},
        {"minus sign", "−", "\x81\x7C"},
        {"yen sign", "¥", "\x5C"},
        {"NEC circled digit", "①", "\x87\x40"},
        {"IBM extension kanji: the NEC-selected code", "髙橋", "\xEE\xE0\x8B\xB4"},
        {"IBM extension compatibility kanji", "﨑", "\xED\x95"},
        {"IBM extension small roman numeral", "ⅰ", "\xEE\xEF"},
        {"user-defined character", "a\uE000b", "a" + kGeta + "b"},
        {"macron vowels become base letters", "Tōkaidō", "Tokaido"},
        {"accents become base letters", "éÅñ", "eAn"},
        {"two marks on one letter", "ệ", "e"},
        {"no base letter: Hangul", "한", kGeta},
        {"no decomposition: emoji", "a😀b", "a" + kGeta + "b"},
        {"no decomposition: cent sign", "¢", kGeta},
        {"malformed byte",
         "a\xFF"
         "b",
         "a" + kGeta + "b"},
        {"cut-off sequence", "a\xE6\x97", "a" + kGeta},
        {"lone surrogate encoded", "\xED\xA0\x80", kGeta + kGeta + kGeta},
    };
    for (const auto& c : cases)
        EXPECT_EQ(hex(Utf8ToSjis(c.utf8)), hex(c.sjis)) << c.name;
}

TEST(SjisToUtf8, Table) {
    // The struct is reused with utf8 as the expected result. Going back, 0x81 0x7C gives the
    // full-width minus, not the minus sign that Utf8ToSjis also maps there, so those characters do
    // not round-trip.
    const std::vector<ToSjisCase> cases = {
        {"0x81 0x60 is the full-width tilde", "～", "\x81\x60"},
        {"0x5C is a backslash", "\\", "\x5C"},
        {"0x7E is a tilde", "~", "\x7E"},
        {"hiragana", "あ", "\x82\xA0"},
        {"half-width katakana", "ｱ", "\xB1"},
        {"minus", "－", "\x81\x7C"},
        {"undefined single bytes", "\uFFFD\uFFFD\uFFFD", "\x80\xA0\xFD"},
        {"lead byte at the end", "a\uFFFD", "a\x82"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(SjisToUtf8(c.sjis), c.utf8) << c.name;
}

TEST(UnicodeBridge, AsciiControlsMapToThemselves) {
    // The Windows mapping keeps 0x00-0x7F as U+0000-U+007F, controls included.
    std::string ascii;
    for (int c = 0; c < 0x80; ++c)
        ascii += static_cast<char>(c);
    // Only the last 128 bytes are compared, which strips the converted two-byte prefix. The prefix
    // makes the controls follow a two-byte character in each direction.
    auto tail = [](const std::string& s) { return hex(s.substr(s.size() - 0x80)); };
    EXPECT_EQ(tail(SjisToUtf8(ascii)), hex(ascii));
    EXPECT_EQ(tail(SjisToUtf8("\x82\xA0" + ascii)), hex(ascii));
    EXPECT_EQ(tail(Utf8ToSjis(ascii)), hex(ascii));
    EXPECT_EQ(tail(Utf8ToSjis("あ" + ascii)), hex(ascii));
    EXPECT_EQ(tail(EucJpToSjisViaUnicode("\xA4\xA2" + ascii)), hex(ascii));
}

TEST(UnicodeBridge, EmptyViewsGiveEmptyText) {
    // A default-constructed view carries a null pointer.
    EXPECT_EQ(SjisToUtf8(SjisView{}), "");
    EXPECT_EQ(Utf8ToSjis(std::string_view{}), "");
    EXPECT_EQ(EucJpToSjisViaUnicode(std::string_view{}), "");
    // A byte-order mark alone is dropped and leaves nothing.
    EXPECT_EQ(Utf8ToSjis("\xEF\xBB\xBF"), ""); // a lone byte-order mark
}

TEST(UnicodeBridge, OrdinaryJapaneseRoundTrips) {
    const std::string text = "ひらがな カタカナ 漢字 ＡＢＣ１２３（全角）「」、。 ﾊﾝｶｸｶﾅ ｶﾞﾊﾟ \\~";
    EXPECT_EQ(SjisToUtf8(Utf8ToSjis(text)), text);
}

// Every character comes back as itself, written with a lead byte the text
// routines walk as a two-byte character; only the user-defined area (lead
// bytes 0xF0-0xF9), which no JIS X 0208 text can carry, becomes the geta mark.
TEST(UnicodeBridge, EveryDefinedDoubleByteCodeRoundTrips) {
    int defined = 0;
    // Every byte from 0xF0 up is tried even when it is not a lead byte, so the user-defined area
    // is covered. Trail bytes run from 0x40 to 0xFC, skipping 0x7F.
    for (int s1 = 0x81; s1 <= 0xFC; ++s1) {
        if (!IsSjisLeadByte(static_cast<std::uint8_t>(s1)) && s1 < 0xF0)
            continue;
        for (int s2 = 0x40; s2 <= 0xFC; ++s2) {
            if (s2 == 0x7F)
                continue;
            const std::string sjis{static_cast<char>(s1), static_cast<char>(s2)};
            const std::string utf8 = SjisToUtf8(sjis);
            // Codes that decode to U+FFFD are undefined and are skipped without being counted.
            if (utf8 == "\uFFFD")
                continue;
            ++defined;
            const SjisBytes back = Utf8ToSjis(utf8);
            ASSERT_EQ(back.size(), 2u) << hex(sjis);
            ASSERT_TRUE(IsSjisLeadByte(back[0])) << hex(sjis) << " -> " << hex(back);
            if (s1 <= 0xF9 && s1 >= 0xF0) {
                ASSERT_EQ(back, kGeta) << hex(sjis);
                continue;
            }
            // Duplicated codes (NEC and IBM rows) come back as one code of
            // the same character.
            ASSERT_EQ(SjisToUtf8(back), utf8) << hex(sjis);
        }
    }
    // The count guards against a converter that calls every code undefined, which would let the
    // loop pass without checking anything.
    EXPECT_GT(defined, 7000);
}

TEST(LooksLikeUtf8, Table) {
    struct Case {
        const char* name;
        std::string text;
        bool expected;
    };
    // Text with no multibyte sequence, including empty text, is not taken as UTF-8. A leading
    // byte-order mark alone is enough, even before Shift-JIS bytes. Overlong, surrogate,
    // out-of-range or cut-off sequences make the text fail.
    const std::vector<Case> cases = {
        {"empty", "", false},
        {"ASCII only", "plain text\n", false},
        {"byte-order mark", "\xEF\xBB\xBF", true},
        {"byte-order mark before Shift-JIS", "\xEF\xBB\xBF\x82\xA0", true},
        {"Japanese", "日本語のテキスト", true},
        {"overlong slash", "\xC0\xAF", false},
        {"encoded surrogate", "\xED\xA0\x80", false},
        {"beyond U+10FFFF", "\xF4\x90\x80\x80", false},
        {"cut off", "日\xE6\x97", false},
        {"Shift-JIS あ", "\x82\xA0", false},
        {"EUC 日本", "\xC6\xFC\xCB\xDC", false},
    };
    for (const auto& c : cases)
        EXPECT_EQ(LooksLikeUtf8(c.text), c.expected) << c.name;
}

// How much of a text is well-formed UTF-8: the whole of it, or up to the
// first byte that breaks a sequence.
TEST(Utf8ValidLength, Table) {
    struct Case {
        std::string text;
        std::size_t valid;
    };
    // valid counts bytes: 日 is three bytes in UTF-8, so "日\xFF本" is valid for 3, and a cut-off
    // second character also leaves 3.
    const std::vector<Case> cases = {
        {"", 0},
        {"plain", 5},
        {"日本語", 9},
        {"日\xFF本", 3},
        {"ni\xC3hon", 2},         // a lead byte without its continuation
        {"a\xC0\xAF", 1},         // overlong
        {"\xED\xA0\x80", 0},      // surrogate
        {"x\xF4\x90\x80\x80", 1}, // beyond U+10FFFF
        {"日\xE6\x97", 3},        // cut off at the end
        {"\x82\xA0", 0},          // Shift-JIS
    };
    for (const Case& c : cases)
        EXPECT_EQ(Utf8ValidLength(c.text), c.valid) << c.text;
}

TEST(LooksLikeUtf8, RealShiftJisAndEucTextIsNotUtf8) {
    EXPECT_TRUE(LooksLikeUtf8(fixture("edict-sample.utf8")));
    for (const char* name :
         {"edict-sample.sjis", "edict-sample.euc", "kanjidic-sample.sjis", "kanjidic-sample.euc"}) {
        const std::string text = fixture(name);
        EXPECT_FALSE(LooksLikeUtf8(text)) << name;
        std::istringstream in(text);
        int lineNo = 0;
        // Each line is also checked on its own, so no single line is mistaken for UTF-8. getline
        // strips the newline before the check.
        for (std::string line; std::getline(in, line);) {
            ++lineNo;
            EXPECT_FALSE(LooksLikeUtf8(line)) << name << " line " << lineNo;
        }
    }
}

} // namespace
} // namespace lexi::jtext
