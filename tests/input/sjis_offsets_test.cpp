// The mapping between the Input Area's UTF-16 text and Shift-JIS offsets.

#include "input/sjis_offsets.h"
#include "jtext/unicode_bridge.h"

#include <gtest/gtest.h>

#include <random>
#include <string>

namespace lexi::input {
namespace {

// "日本" + LF + "ｶﾅ" + "a" + U+1F600 (not in code page 932) + "ō" (decomposes to "o")
const std::u16string kMixed = u"\u65E5\u672C\nｶﾅa\U0001F600\u014D";

TEST(SjisOffsets, WholeTextConvertsEachCharacterWithCrLfBreaks) {
    const SjisBytes sjis = utf16ToSjis(kMixed);
    // 日本 CR LF ｶ ﾅ a <geta> o
    EXPECT_EQ(sjis, "\x93\xFA\x96\x7B\r\n\xB6\xC5"
                    "a\x81\xAC"
                    "o");
    EXPECT_EQ(utf16ToSjis(u"a\u2029b"), "a\r\nb");
    EXPECT_EQ(utf16ToSjis(u""), "");
}

TEST(SjisOffsets, OffsetsOfCharacterStarts) {
    struct Case {
        std::size_t index;
        std::size_t offset;
    };
    // index: 0 日, 1 本, 2 LF, 3 ｶ, 4 ﾅ, 5 a, 6-7 surrogate pair, 8 ō, 9 end
    const Case cases[] = {{0, 0}, {1, 2}, {2, 4},  {3, 6},  {4, 7},  {5, 8},
                          {6, 9}, {7, 9}, {8, 11}, {9, 12}, {50, 12}};
    for (const Case& c : cases) {
        EXPECT_EQ(sjisOffsetAt(kMixed, c.index), c.offset) << "index " << c.index;
    }
}

TEST(SjisOffsets, IndexOfOffsetNeverSplitsACharacter) {
    struct Case {
        std::size_t offset;
        std::size_t index;
    };
    const Case cases[] = {
        {0, 0}, {1, 0}, {2, 1}, {3, 1}, // inside 日 and 本: their start
        {4, 2}, {5, 2},                 // CR and LF both belong to the line break
        {6, 3}, {7, 4}, {8, 5}, {9, 6}, {10, 6}, {11, 8}, {12, 9}, {99, 9},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(utf16IndexAt(kMixed, c.offset), c.index) << "offset " << c.offset;
    }
}

TEST(SjisOffsets, LoneSurrogateCountsAsOneUnholdableCharacter) {
    const std::u16string text{u'a', char16_t(0xD800), u'b'};
    EXPECT_EQ(utf16ToSjis(text), "a\x81\xAC"
                                 "b");
    EXPECT_EQ(sjisOffsetAt(text, 2), 3u);
    EXPECT_EQ(utf16IndexAt(text, 2), 1u);
}

// A slow reference: the offset of index i is the length of the converted prefix.
TEST(SjisOffsets, AgreesWithConvertingPrefixesOnGeneratedTexts) {
    const char16_t alphabet[] = {u'a',      u' ',      u'\n',     u'\u3042', u'\u30AB', u'\u6F22',
                                 u'\uFF76', u'\u00E9', u'\u2460', u'\uFF5E', u'\u00A5'};
    std::mt19937 rng(7);
    for (int round = 0; round < 200; ++round) {
        std::u16string text;
        const int length = static_cast<int>(rng() % 12);
        for (int k = 0; k < length; ++k) {
            text += alphabet[rng() % std::size(alphabet)];
        }
        const SjisBytes whole = utf16ToSjis(text);
        EXPECT_EQ(sjisOffsetAt(text, text.size()), whole.size());
        for (std::size_t i = 0; i <= text.size(); ++i) {
            const std::size_t offset = utf16ToSjis(text.substr(0, i)).size();
            ASSERT_EQ(sjisOffsetAt(text, i), offset);
            ASSERT_EQ(utf16IndexAt(text, offset), i);
        }
    }
}

TEST(SjisOffsets, CodePointWidths) {
    EXPECT_EQ(sjisWidth(U'\n'), 2u);
    EXPECT_EQ(sjisWidth(U'A'), 1u);
    EXPECT_EQ(sjisWidth(U'\uFF76'), 1u);     // half-width katakana
    EXPECT_EQ(sjisWidth(U'\u3042'), 2u);     // あ
    EXPECT_EQ(sjisWidth(U'\U0001F600'), 2u); // geta mark
    EXPECT_EQ(sjisOfCodePoint(U'\u3042'), "\x82\xA0");
}

} // namespace
} // namespace lexi::input
