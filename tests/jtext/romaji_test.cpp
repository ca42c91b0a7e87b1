#include "jtext/romaji.h"
#include "jtext/unicode_bridge.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace lexi::jtext {
namespace {

// The table as it must read, in UTF-8 ("romaji kana" per row, in order).
const char* const kExpectedRows[169] = {
    "a あ",     "i い",     "u う",     "e え",     "o お",     "ka か",    "ki き",    "ku く",
    "ke け",    "ko こ",    "sa さ",    "shi し",   "si し",    "su す",    "se せ",    "so そ",
    "ta た",    "chi ち",   "ti ち",    "tsu つ",   "tu つ",    "te て",    "to と",    "na な",
    "ni に",    "nu ぬ",    "ne ね",    "no の",    "ha は",    "hi ひ",    "hu ふ",    "fu ふ",
    "he へ",    "ho ほ",    "ma ま",    "mi み",    "mu む",    "me め",    "mo も",    "ya や",
    "yu ゆ",    "yo よ",    "ra ら",    "ri り",    "ru る",    "re れ",    "le れ",    "ro ろ",
    "wa わ",    "wi ゐ",    "we ゑ",    "wo を",    "ga が",    "gi ぎ",    "gu ぐ",    "ge げ",
    "go ご",    "za ざ",    "ji じ",    "zu ず",    "ze ぜ",    "zo ぞ",    "da だ",    "dji ぢ",
    "du づ",    "de で",    "do ど",    "ba ば",    "bi び",    "bu ぶ",    "be べ",    "bo ぼ",
    "pa ぱ",    "pi ぴ",    "pu ぷ",    "pe ぺ",    "po ぽ",    "va ヴァ",  "vi ヴィ",  "vu ヴ",
    "ve ヴェ",  "vo ヴォ",  "xa ぁ",    "xi ぃ",    "xu ぅ",    "xe ぇ",    "xo ぉ",    "xka ヵ",
    "si ヶ",    "xya ゃ",   "xyu ゅ",   "xyo ょ",   "n ん",     "n' ん",    "n' ん",    "nn ん",
    "t- っ",    "tt っ",    "xwa ゎ",   "kya きゃ", "kyu きゅ", "kye きぇ", "kyo きょ", "sha しゃ",
    "sya しゃ", "shu しゅ", "syu しゅ", "she しぇ", "sho しょ", "syo しょ", "cha ちゃ", "tya ちゃ",
    "chu ちゅ", "cyu ちゅ", "tyu ちゅ", "che ちぇ", "cyo ちょ", "cho ちょ", "tyo ちょ", "nya にゃ",
    "nyu にゅ", "nye にぇ", "nyo にょ", "hya ひゃ", "hyu ひゅ", "hye ひぇ", "hyo ひょ", "mya みゃ",
    "myu みゅ", "mye みぇ", "myo みょ", "rya りゃ", "ryu りゅ", "rye りぇ", "ryo りょ", "gya ぎゃ",
    "gyu ぎゅ", "gye ぎぇ", "gyo ぎょ", "ja じゃ",  "jya じゃ", "ju じゅ",  "jyu じゅ", "je じぇ",
    "jo じょ",  "jyo じょ", "dja ぢゃ", "dju ぢゅ", "dje ぢぇ", "djo ぢょ", "bya びゃ", "byu びゅ",
    "bye びぇ", "byo びょ", "pya ぴゃ", "pyu ぴゅ", "pye ぴぇ", "pyo ぴょ", "tsa つぁ", "tsi つぃ",
    "tse つぇ", "tso つぉ", "zi ずぃ",  "di でぃ",  "- ー",     "* *",      "? ?",      "\" \"",
    "+ +",
};

// UTF-8 in the tests, Shift-JIS for the routines.
SjisBytes sj(const std::string& utf8) {
    return Utf8ToSjis(utf8);
}
std::string u8(SjisView sjis) {
    return SjisToUtf8(sjis);
}

TEST(RomajiTable, RowsInTheirFixedOrder) {
    for (std::size_t i = 0; i < RomajiTable.size(); ++i) {
        const RomajiRow& row = RomajiTable[i];
        EXPECT_EQ(std::string(row.romaji) + " " + u8(row.kana), kExpectedRows[i])
            << "row " << i + 1;
        EXPECT_LE(row.romaji.size(), 4u);
        EXPECT_LE(row.kana.size(), 4u);
    }
}

TEST(RomajiToHiragana, ConvertsRightToLeft) {
    struct Case {
        std::string romaji, kana; // kana in UTF-8; empty when the conversion fails
    };
    const std::vector<Case> cases = {
        {"jisyo", "じしょ"},
        {"Hi-ta-", "ひーたー"},
        {"kitte", "きって"},
        {"maccha", "まっちゃ"},
        {"matcha", ""},
        {"hon", "ほん"},
        {"kanji", "かんじ"},
        {"ka?", "か?"},
        {"xyz", ""},
        {"konnichiwa", "こっにちわ"}, // the doubling rule applies to "n" too
        {"kon'nichiwa", "こんにちわ"},
        {"si", "し"}, // the first "si" row wins
        {"vu", "ヴ"}, // v-rows give katakana
        {"xka", "ヵ"},
        {"*ka*", "*か*"},
        {"\"", "\""},
        {"", ""},
        {"KA", "か"},
        {"a b", ""}, // a blank converts to nothing
        {"kakko", "かっこ"},
        {"kkka", ""}, // "k" alone is left over
        {"ttsu", "っつ"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(u8(RomajiToHiragana(c.romaji)), c.kana) << c.romaji;
}

TEST(KanaShift, HiraganaAndKatakana) {
    EXPECT_EQ(u8(HiraganaToKatakana(sj("ひーたー"))), "ヒーター");
    EXPECT_EQ(HiraganaToKatakana("a"), "");
    EXPECT_EQ(HiraganaToKatakana(""), "");
    EXPECT_EQ(u8(HiraganaToKatakana(sj("ぁみむんx"))), "ァミムンx"); // both sides of 0x837F
    EXPECT_EQ(u8(KatakanaToHiragana(sj("ァミムンー"))), "ぁみむんー");
    EXPECT_EQ(KatakanaToHiragana("a"), "");
    // Every hiragana goes there and back.
    for (std::uint16_t c = 0x829F; c <= 0x82F1; ++c) {
        const SjisBytes h{static_cast<char>(c >> 8), static_cast<char>(c & 0xFF)};
        EXPECT_EQ(KatakanaToHiragana(HiraganaToKatakana(h)), h) << c;
    }
    // A lead byte in the last position is copied as it is, never read past.
    EXPECT_EQ(HiraganaToKatakana("\x82\xA0\x82"), "\x83\x41\x82");
    EXPECT_EQ(KatakanaToHiragana("\x83\x41\x83"), "\x82\xA0\x83");
}

TEST(KanaToRomaji, PrefersTwoCharacterRows) {
    struct Case {
        std::string kana, romaji;
    };
    const std::vector<Case> cases = {
        {"きって", "kit-te"},
        {"ちょっと", "cyot-to"},
        {"ふじ", "huji"},
        {"ラーメン", "ra-men"},
        {"キャ", "kya"},
        {"漢字", ""},
        {"abc", "abc"},
        {"しんぶん", "shinbun"},
        {"ヴ", ""}, // shifted out of the hiragana block, so no row matches
        {"ひらがな。", "hiragana"},
        {"a漢b", "ab"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(KanaToRomaji(sj(c.kana)), c.romaji) << c.kana;
    EXPECT_EQ(KanaToRomaji("\x82\xA9\x82"), "ka\x82"); // a lead byte at the end is copied
    EXPECT_EQ(KanaToRomaji(""), "");
}

} // namespace
} // namespace lexi::jtext
