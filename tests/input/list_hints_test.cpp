// Status-bar hints of the result lists.

#include "input/list_hints.h"

#include <gtest/gtest.h>

#include <vector>

namespace lexi::input {
namespace {

using Cells = std::vector<SjisView>;

// Both constants are reused as the word and reading cells; every expected hint with a reading
// carries its romaji as "kit-te", so these two values must stay a matching pair.
const SjisView kKitte = "\x82\xAB\x82\xC1\x82\xC4"; // きって
const SjisView kKitteKanji = "\x90\xD8\x8E\xE8";    // 切手

// Cells run word, reading, definition, frequency, form. With romaji on, the reading's romaji
// follows it after a space; with romaji off the reading is followed directly by " : ". Without a
// reading, a kana word gets the romaji but a kanji word gets none. A frequency becomes "[Freq avg
// N]" and a form becomes "[...]", and empty cells add nothing.
TEST(ListHints, DictionaryRows) {
    struct Case {
        const char* name;
        Cells cells;
        bool romaji;
        SjisBytes hint;
    };
    // The last two cases set the edges: a single cell comes back as it is, and no cells give an
    // empty hint.
    const Case cases[] = {
        {"full row",
         {kKitteKanji, kKitte, "stamp", "42"},
         true,
         SjisBytes(kKitteKanji) + " : " + SjisBytes(kKitte) + " kit-te : stamp [Freq avg 42]"},
        {"romaji off",
         {kKitteKanji, kKitte, "stamp", "42"},
         false,
         SjisBytes(kKitteKanji) + " : " + SjisBytes(kKitte) + " : stamp [Freq avg 42]"},
        {"no reading: romaji of the word",
         {kKitte, "", "cutting", ""},
         true,
         SjisBytes(kKitte) + " kit-te : cutting"},
        {"kanji word without reading: no romaji",
         {kKitteKanji, "", "stamp", ""},
         true,
         SjisBytes(kKitteKanji) + " : stamp"},
        {"row without definition column",
         {kKitteKanji, kKitte},
         true,
         SjisBytes(kKitteKanji) + " : " + SjisBytes(kKitte) + " kit-te"},
        {"with its form",
         {kKitteKanji, kKitte, "stamp", "42", "x: past"},
         false,
         SjisBytes(kKitteKanji) + " : " + SjisBytes(kKitte) + " : stamp [Freq avg 42] [x: past]"},
        {"empty form column",
         {kKitteKanji, "", "stamp", "", ""},
         false,
         SjisBytes(kKitteKanji) + " : stamp"},
        {"caption only", {"tea"}, true, "tea"},
        {"no cells", {}, true, ""},
    };
    for (const Case& c : cases) {
        // The case name is streamed into the failure message, so a broken row can be found in the
        // table.
        EXPECT_EQ(DictRowHint(c.cells, c.romaji), c.hint) << c.name;
    }
}

// Unlike DictRowHint, the romaji is set off by " : " rather than a space, the frequency reads
// "[Freq N]" without "avg", and the fifth cell does not appear in the hint.
TEST(ListHints, StudyRowsSeparateTheRomajiWithAColon) {
    const Cells row{kKitteKanji, kKitte, "stamp", "42", "2024/01/01"};
    EXPECT_EQ(StudyRowHint(row, true),
              SjisBytes(kKitteKanji) + " : " + SjisBytes(kKitte) + " : kit-te : stamp [Freq 42]");
    EXPECT_EQ(StudyRowHint(Cells{kKitte, "", "cutting", ""}, true),
              SjisBytes(kKitte) + " : kit-te : cutting");
    EXPECT_EQ(StudyRowHint(Cells{kKitteKanji, "", "stamp", ""}, true),
              SjisBytes(kKitteKanji) + " : stamp");
}

// Cells run kanji, on reading, kun column, meaning, frequency. The romaji of each reading follows
// it after a space. Only KunPart of the kun column is shown, and the frequency appears as "Freq =
// N". Empty readings or frequencies drop out together with their separators.
TEST(ListHints, KanjiRows) {
    const SjisView kanji = "\x8E\xE8";      // 手
    const SjisView on = "\x83\x56\x83\x85"; // シュ
    // The readings come before the "nanori:" and "rad. name:" sections, which must not reach the
    // hint; the expected hint shows romaji only for the part before "nanori:".
    const SjisView kun =
        "\x82\xC4 \x82\xC4- nanori: \x82\xC5 rad. name: x"; // て て- nanori: で ...
    struct Case {
        const char* name;
        Cells cells;
        bool romaji;
        SjisBytes hint;
    };
    const Case cases[] = {
        {"full row",
         {kanji, on, kun, "hand", "60"},
         true,
         SjisBytes(kanji) + " : " + SjisBytes(on) +
             " shu : \x82\xC4 \x82\xC4- te te- : hand : Freq = 60"},
        {"romaji off, no frequency",
         {kanji, on, kun, "hand", ""},
         false,
         SjisBytes(kanji) + " : " + SjisBytes(on) + " : \x82\xC4 \x82\xC4- : hand"},
        {"only a radical name in the kun column",
         {kanji, "", " rad. name: \x82\xC4", "hand"},
         true,
         SjisBytes(kanji) + " : hand"},
        {"row ends after the on reading",
         {kanji, on},
         true,
         SjisBytes(kanji) + " : " + SjisBytes(on) + " shu"},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(KanjiRowHint(c.cells, c.romaji), c.hint) << c.name;
    }
}

// KunPart trims the surrounding spaces and cuts at whichever marker comes first, whatever their
// order. Text that starts with a marker, or empty text, gives an empty part.
TEST(ListHints, KunPartStopsAtTheFirstMarker) {
    EXPECT_EQ(KunPart("  a b  "), "a b");
    EXPECT_EQ(KunPart("a rad. name: b nanori: c"), "a");
    EXPECT_EQ(KunPart("a nanori: b rad. name: c"), "a");
    EXPECT_EQ(KunPart(" nanori: b"), "");
    EXPECT_EQ(KunPart(""), "");
}

} // namespace
} // namespace lexi::input
