/*
 * Tests the splitting of search text into terms. ScanTermRun reads one run of a given ScanMode
 * from Shift-JIS bytes and advances a byte position, while the Split*Terms routines append typed
 * Terms to a TermList. MakeSearchTerms combines these into Japanese, required and optional lists.
 * Inputs are written in UTF-8 and converted with sj(), and terms() builds the expected lists the
 * same way. The PrintTo overload lets gtest show a failing Term as UTF-8 text with its kind as a
 * number.
 */
#include "jtext/terms.h"
#include "jtext/unicode_bridge.h"

#include <gtest/gtest.h>

#include <ostream>
#include <string>
#include <vector>

namespace lexi::jtext {

// Terms print in UTF-8 in failure messages.
void PrintTo(const Term& term, std::ostream* os) {
    *os << "{" << SjisToUtf8(term.text) << ", " << int(term.kind) << "}";
}

namespace {

SjisBytes sj(const std::string& utf8) {
    return Utf8ToSjis(utf8);
}

// A term list written in UTF-8.
TermList terms(std::initializer_list<std::pair<std::string, TermKind>> list) {
    TermList out;
    for (const auto& [text, kind] : list)
        out.push_back(Term{sj(text), kind});
    return out;
}

// start and end are byte offsets into the Shift-JIS text. run is what the scan returns, which can
// differ from the bytes passed over.
struct ScanCase {
    ScanMode mode;
    std::string text; // UTF-8
    std::size_t start;
    std::string run; // UTF-8
    std::size_t end;
};

TEST(ScanTermRun, Modes) {
    // Traced: "ジャンプ" is four two-byte characters, so the run ends at byte 8. In a"b c"d e the
    // quotes are dropped and the blank between them is kept, giving "ab cd" after seven bytes.
    const std::vector<ScanCase> cases = {
        {ScanMode::Katakana, "ジャンプする", 0, "ジャンプ", 8},
        {ScanMode::Katakana, "コー*ヒー", 0, "コー*ヒー", 9},
        {ScanMode::KanaKanji, "を飲む。", 0, "を飲む", 6},
        {ScanMode::KanaKanji, "漢字カナ", 0, "漢字", 4},
        {ScanMode::Word, "green tea", 0, "green", 5},
        {ScanMode::Word, "ab-c*?d1", 0, "ab-c*?d", 7},
        {ScanMode::Word, "a\"b c\"d e", 0, "ab cd", 7},
        {ScanMode::Word, "a\"\"b", 0, "a\"", 3}, // two quotes: one quote, and the run ends
        {ScanMode::Word, "\"open phrase", 0, "open phrase", 12},
        {ScanMode::Word, "a\"", 0, "a", 2},
        {ScanMode::Word, "R2D2", 0, "R", 1},
        {ScanMode::Word, "x", 5, "", 5}, // start past the end
        {ScanMode::Code, "G1.5 x", 0, "G1.5", 4},
        {ScanMode::Code, "S10*", 0, "S10", 3}, // no wildcards in codes
        {ScanMode::Quoted, "a b\" c", 0, "a b", 4},
        {ScanMode::Quoted, "a b", 0, "a b", 3},
    };
    for (const auto& c : cases) {
        const SjisBytes text = sj(c.text);
        std::size_t pos = c.start;
        EXPECT_EQ(SjisToUtf8(ScanTermRun(c.mode, text, pos)), c.run) << c.text;
        EXPECT_EQ(pos, c.end) << c.text;
    }
}

// The lone 0x83 cannot form a character, so the scan stops after ア at byte 2 instead of reading
// past the end.
TEST(ScanTermRun, LeadByteAtTheEndIsNotACharacter) {
    const SjisBytes text = "\x83\x41\x83"; // ア + a lone lead byte
    std::size_t pos = 0;
    EXPECT_EQ(ScanTermRun(ScanMode::Katakana, text, pos), "\x83\x41");
    EXPECT_EQ(pos, 2u);
}

TEST(SplitJapaneseTerms, CutsRunsByTheirFirstCharacter) {
    struct Case {
        std::string text;
        TermList expected;
    };
    // The full-width question mark comes out as two ASCII '?' characters. Punctuation, blanks and
    // ASCII letters end a run and are dropped, as in the row with abc, and a run of only wildcards
    // gives no term.
    const std::vector<Case> cases = {
        {"自？車", terms({{"自??車", tkKanji}})},
        {"うまく翻訳できるかやってみよう。",
         terms({{"うまく翻訳できるかやってみよう", tkKanjiKana}})},
        {"コーヒーを飲む", terms({{"コーヒー", tkKatakana}, {"を飲む", tkKanjiKana}})},
        {"ジャンプする", terms({{"ジャンプ", tkKatakana}, {"する", tkHiragana}})},
        {"** 。", {}},
        {"*ねこ", terms({{"*ねこ", tkHiragana}})},
        {"ねこ*", terms({{"ねこ*", tkHiragana}})},
        {"？ネコ", terms({{"??ネコ", tkKatakana}})},
        {"ねこ、いぬ abc 犬", terms({{"ねこ", tkHiragana}, {"いぬ", tkHiragana}, {"犬", tkKanji}})},
        {"ｱｲｳ", {}}, // half-width kana are one-byte characters
        {"**", {}},
        {"", {}},
    };
    for (const auto& c : cases) {
        TermList got;
        SplitJapaneseTerms(sj(c.text), got);
        EXPECT_EQ(got, c.expected) << c.text;
    }
}

TEST(SplitJapaneseTerms, AppendsAndNeverReadsPastTheEnd) {
    // The list already holds a term, which must stay first, and the trailing lone lead byte adds
    // nothing.
    TermList got = terms({{"前", tkKanji}});
    SplitJapaneseTerms(sj("ねこ") + "\x82", got);
    EXPECT_EQ(got, terms({{"前", tkKanji}, {"ねこ", tkHiragana}}));
}

TEST(SplitRomajiTerms, ConvertsWords) {
    struct Case {
        std::string text;
        TermList expected;
    };
    // A capitalised word gives katakana, and a word that fails to convert is dropped while the
    // others stay. A '?' is doubled before conversion, as the ka? row shows.
    const std::vector<Case> cases = {
        {"*jisyo", terms({{"*じしょ", tkHiragana}})},
        {"*Hi-ta-", terms({{"*ヒーター", tkKatakana}})},
        {"xyz", {}},
        {"neko Inu", terms({{"ねこ", tkHiragana}, {"イヌ", tkKatakana}})},
        {"ka?", terms({{"か??", tkHiragana}})}, // "?" is doubled first
        {"xyz neko", terms({{"ねこ", tkHiragana}})},
        {"** 1", {}},
        {"", {}},
    };
    for (const auto& c : cases) {
        TermList got;
        SplitRomajiTerms(sj(c.text), got);
        EXPECT_EQ(got, c.expected) << c.text;
    }
}

TEST(SplitEnglishTerms, RequiredOptionalAndCodes) {
    struct Case {
        std::string text;
        bool caseSensitive;
        TermList required, optional;
    };
    // A leading '+' puts the next word in required, but a '+' followed by a blank is ignored, and
    // '#' makes a code term. With caseSensitive false, both words and codes are lowercased. Digits
    // and punctuation never form a term, so R2D2 gives R and D.
    const std::vector<Case> cases = {
        {"green black +tea", true, terms({{"tea", tkEnglish}}),
         terms({{"green", tkEnglish}, {"black", tkEnglish}})},
        {"+ tea", true, {}, terms({{"tea", tkEnglish}})},
        {"\"green tea\" \"black tea\"",
         true,
         {},
         terms({{"green tea", tkEnglish}, {"black tea", tkEnglish}})},
        {"\"open phrase", true, {}, terms({{"open phrase", tkEnglish}})},
        {"#G1", true, {}, terms({{"G1", tkCode}})},
        {"#G1", false, {}, terms({{"g1", tkCode}})},
        {"+#S10", true, terms({{"S10", tkCode}}), {}},
        {"R2D2", true, {}, terms({{"R", tkEnglish}, {"D", tkEnglish}})},
        {"Water", false, {}, terms({{"water", tkEnglish}})},
        {"+", true, {}, {}},
        {"#", true, {}, {}},
        {"1 2, 3!", true, {}, {}},
    };
    for (const auto& c : cases) {
        TermList required, optional;
        SplitEnglishTerms(sj(c.text), required, optional, c.caseSensitive);
        EXPECT_EQ(required, c.required) << c.text;
        EXPECT_EQ(optional, c.optional) << c.text;
    }
}

TEST(SplitEnglishTerms, SkipsTwoByteCharactersWhole) {
    TermList required, optional;
    // The trail byte of ア is 0x41, the ASCII 'A'. Because the character is stepped over whole, no
    // "A" term appears beside "x".
    SplitEnglishTerms(sj("ア") + "x", required, optional, true); // ア is 0x83 0x41 ('A')
    EXPECT_EQ(optional, terms({{"x", tkEnglish}}));
}

TEST(TextTests, HoldsJapaneseAndHasWildcard) {
    EXPECT_TRUE(HoldsJapanese(sj("aあ")));
    // Any lead byte followed by another byte counts, even a blank, but a lead byte in the last
    // position does not. Half-width kana are single bytes and never count.
    EXPECT_TRUE(HoldsJapanese("\x82\x20"));
    EXPECT_FALSE(HoldsJapanese("abc\x82")); // the last byte does not count
    EXPECT_FALSE(HoldsJapanese("\x82"));
    EXPECT_FALSE(HoldsJapanese(""));
    EXPECT_FALSE(HoldsJapanese(sj("ｱｲｳ")));
    EXPECT_TRUE(HasWildcard("a*"));
    EXPECT_TRUE(HasWildcard("?"));
    EXPECT_FALSE(HasWildcard(sj("自車")));
}

TEST(MakeSearchTerms, ClassifiesAsTheSearchDriver) {
    struct Case {
        std::string text;
        bool romaji;
        bool japanese;
        TermList japaneseTerms, required, optional;
    };
    // japanese is true when the text holds Japanese or romaji that converts. "neko" with romaji on
    // is Japanese, but "xyz +qq" fails to convert and falls back to English terms.
    const std::vector<Case> cases = {
        {"コーヒーを飲む",
         false,
         true,
         terms({{"コーヒー", tkKatakana}, {"を飲む", tkKanjiKana}}),
         {},
         {}},
        {"。", false, true, {}, {}, {}}, // Japanese even without a term
        {"neko", true, true, terms({{"ねこ", tkHiragana}}), {}, {}},
        {"xyz +qq", true, false, {}, terms({{"qq", tkEnglish}}), terms({{"xyz", tkEnglish}})},
        {"neko", false, false, {}, {}, terms({{"neko", tkEnglish}})},
        {"Tea", false, false, {}, {}, terms({{"Tea", tkEnglish}})},
    };
    for (const auto& c : cases) {
        const SearchTerms got = MakeSearchTerms(sj(c.text), c.romaji, true);
        EXPECT_EQ(got.japanese, c.japanese) << c.text;
        EXPECT_EQ(got.japaneseTerms, c.japaneseTerms) << c.text;
        EXPECT_EQ(got.required, c.required) << c.text;
        EXPECT_EQ(got.optional, c.optional) << c.text;
    }
    // The third argument is case sensitivity: passed false, the same English word comes back
    // lowercased.
    EXPECT_EQ(MakeSearchTerms("Tea", false, false).optional, terms({{"tea", tkEnglish}}));
}

} // namespace
} // namespace lexi::jtext
