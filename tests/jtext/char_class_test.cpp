/*
 * Checks the Shift-JIS range predicates for kanji, katakana and hiragana, and checks how
 * ClassifyTextKind turns counts of those characters into a TermKind. Range bounds are fixed at
 * compile time through static_assert, and the marks that both kana predicates accept are checked
 * at run time. The classification table covers ties between katakana and hiragana, text with no
 * Japanese characters, and a lead byte cut off at the end of the text.
 */
#include "jtext/char_class.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace lexi::jtext {
namespace {

// Each range is pinned by its first and last member and by the code just outside. The kanji codes
// have a gap: 0x9873 through 0x989E are rejected, while 0x9872 and 0x989F are accepted.
TEST(CharacterTests, RangeBounds) {
    static_assert(IsKanjiChar(0x889F) && IsKanjiChar(0x9872) && IsKanjiChar(0x989F) &&
                  IsKanjiChar(0xEAA4));
    static_assert(!IsKanjiChar(0x889E) && !IsKanjiChar(0x9873) && !IsKanjiChar(0x989E) &&
                  !IsKanjiChar(0xEAA5));
    static_assert(IsKatakanaChar(0x8340) && IsKatakanaChar(0x8396) && !IsKatakanaChar(0x833F) &&
                  !IsKatakanaChar(0x8397));
    static_assert(IsHiraganaChar(0x82A0) && IsHiraganaChar(0x82F1) && !IsHiraganaChar(0x829F) &&
                  !IsHiraganaChar(0x82F2));
    // These four marks must count as both katakana and hiragana, so a run of kana that contains
    // them keeps its class, and they are never kanji.
    for (std::uint16_t mark : {0x8145, 0x814A, 0x814B, 0x815B}) {
        EXPECT_TRUE(IsKatakanaChar(mark)) << mark;
        EXPECT_TRUE(IsHiraganaChar(mark)) << mark;
        EXPECT_FALSE(IsKanjiChar(mark)) << mark;
    }
}

// The cases show the rules: any kanji together with hiragana gives tkKanjiKana, while kanji alone
// or with katakana gives tkKanji. Without kanji, katakana wins only with strictly more characters
// than hiragana, and ASCII and punctuation count for nothing.
TEST(ClassifyTextKind, CountsKanjiKatakanaHiragana) {
    const std::string kan = "\x8A\xBF";  // 漢
    const std::string ji = "\x8E\x9A";   // 字
    const std::string a = "\x82\xA0";    // あ
    const std::string ka = "\x82\xA9";   // か
    const std::string kKa = "\x83\x4A";  // カ
    const std::string bar = "\x81\x5B";  // ー (counts as katakana)
    const std::string maru = "\x81\x42"; // 。 (neither)
    struct Case {
        std::string text;
        TermKind kind;
    };
    // In "kKa + bar + a", the bar counts as katakana, which makes two katakana against one
    // hiragana; "a + bar" is a tie and goes to hiragana.
    const std::vector<Case> cases = {
        {kan + ji, tkKanji},
        {kan + a, tkKanjiKana},
        {kan + kKa, tkKanji},
        {a + ka, tkHiragana},
        {kKa + bar, tkKatakana},
        {kKa + a, tkHiragana}, // equal counts: not katakana
        {kKa + bar + a, tkKatakana},
        {a + bar, tkHiragana}, // ー counts as katakana, 1 vs 1
        {"abc", tkOther},
        {"", tkOther},
        {maru, tkOther},
        {"x" + kan, tkKanji},
        {"x\x8A", tkOther}, // a lead byte at the end is not read as a character
        {kan + "\x8A", tkKanji},
        {"\x82\xA0\x8A", tkHiragana},
    };
    for (const auto& c : cases)
        EXPECT_EQ(ClassifyTextKind(c.text), c.kind) << c.text;
}

} // namespace
} // namespace lexi::jtext
