// The selection flags, the intersection and the preview on a tiny synthetic
// data set: the real table's shape (separators, pairs) with a few short
// lists of made-up kanji.

#include "radicals/radical_selection.h"

#include <gtest/gtest.h>

#include <array>
#include <map>
#include <optional>
#include <string>
#include <vector>

namespace {

using namespace lexi::radicals;

// Kanji "A" to "H" are the Shift-JIS characters 0x88 0x9F to 0x88 0xA6.
std::string kanji(const std::string& letters) {
    std::string out;
    for (const char c : letters) {
        out += '\x88';
        out += static_cast<char>(0x9F + (c - 'A'));
    }
    return out;
}

// The letters of a kanji text made by kanji().
std::string letters(const std::string& sjis) {
    std::string out;
    for (std::size_t i = 1; i < sjis.size(); i += 2)
        out += static_cast<char>('A' + (static_cast<unsigned char>(sjis[i]) - 0x9F));
    return out;
}

// The real table with every list emptied, then these lists laid out one
// after another: entry -> letters.
struct Synthetic {
    std::array<RadicalEntry, kRadicalEntryCount> table{};
    std::string data;

    explicit Synthetic(const std::map<int, std::string>& lists) {
        for (int n = 1; n <= kRadicalEntryCount; ++n) {
            table[n - 1] = entryOf(kRadicalTable, n);
            table[n - 1].offset = 0;
            table[n - 1].count = 0;
        }
        for (const auto& [n, list] : lists) {
            table[n - 1].offset = static_cast<std::uint16_t>(data.size());
            table[n - 1].count = static_cast<std::uint16_t>(list.size());
            data += kanji(list);
        }
    }
};

const Synthetic& dataSet() {
    static const Synthetic s({{2, "ABCD"},
                              {3, "CBE"},
                              {4, "F"},
                              {5, "DCBA"},
                              {6, "ABCDEF"},
                              {7, "ABCDEFG"},
                              {9, "ABCDEFGH"},
                              {79, "GB"},
                              {194, "GA"},
                              {68, "HA"},
                              {255, "EH"}});
    return s;
}

TEST(RadicalSelection, IntersectionCases) {
    struct Case {
        const char* name;
        std::vector<int> presses; // negative: released
        int max;
        std::optional<std::string> want; // letters; nullopt: no search
        std::vector<int> preview;
    };
    const Case cases[] = {
        {"nothing pressed", {}, 200, std::nullopt, {}},
        {"one radical lists its kanji in file order", {2}, 200, "ABCD", {2}},
        {"a second radical narrows", {2, 3}, 200, "BC", {2, 3}},
        {"order follows the first flagged entry (in table order)", {5, 3}, 200, "CB", {3, 5}},
        {"releasing the second restores the first", {2, 3, -3}, 200, "ABCD", {2}},
        {"releasing everything runs no search", {2, -2}, 200, std::nullopt, {}},
        {"no common kanji gives an empty text", {2, 4}, 200, "", {2, 4}},
        {"three radicals without a common kanji", {2, 4, 3}, 200, "", {2, 3, 4}},
        {"max 1 keeps the first kanji", {2, 3}, 1, "B", {2, 3}},
        {"max cuts the single list", {9}, 3, "ABC", {9}},
        {"a variant selects its partner and reads its list", {35}, 200, "GA", {35, 194}},
        {"variant and another radical", {35, 2}, 200, "A", {2, 35, 194}},
        {"mended pair: 80 uses 79 (not separator 78)", {80}, 200, "GB", {79, 80}},
        {"mended pair: 230 uses 255 (not separator 254)", {230}, 200, "EH", {230, 255}},
        {"data member selects both variants of 68", {68}, 200, "HA", {68, 69, 70}},
        {"a separator cannot be pressed", {1, 37}, 200, std::nullopt, {}},
        {"partner stays flagged while its button is down", {194, 35, -35}, 200, "GA", {35, 194}},
        {"68 stays flagged while its other variant is down", {69, 70, -69}, 200, "HA", {68, 70}},
        {"seven selected radicals show six pictures",
         {2, 3, 4, 5, 6, 7, 9},
         200,
         "",
         {2, 3, 4, 5, 6, 7}},
    };
    const Synthetic& s = dataSet();
    for (const Case& c : cases) {
        RadicalSelection sel(s.table);
        for (const int p : c.presses)
            sel.setButton(p < 0 ? -p : p, p > 0);
        const auto got = IntersectSelected(sel, s.data, c.max);
        ASSERT_EQ(got.has_value(), c.want.has_value()) << c.name;
        if (got) {
            EXPECT_EQ(letters(*got), *c.want) << c.name;
        }
        EXPECT_EQ(PreviewEntries(sel), c.preview) << c.name;
        EXPECT_EQ(sel.anyFlag(), !c.preview.empty()) << c.name;
    }
}

TEST(RadicalSelection, FlagsFollowTheButtons) {
    RadicalSelection sel(dataSet().table);
    sel.setButton(194, true);
    sel.setButton(35, true);
    sel.setButton(194, false);
    // 35's button is still down: both stay flagged, 194's button is up.
    EXPECT_TRUE(sel.flag(194));
    EXPECT_TRUE(sel.flag(35));
    EXPECT_FALSE(sel.buttonDown(194));
    EXPECT_TRUE(sel.buttonDown(35));
    // Out-of-range numbers are never set and never read.
    sel.setButton(0, true);
    sel.setButton(259, true);
    sel.setButton(-4, true);
    EXPECT_FALSE(sel.flag(0));
    EXPECT_FALSE(sel.flag(259));
    EXPECT_FALSE(sel.buttonDown(259));
}

TEST(RadicalSelection, ClearReleasesEveryButtonAndFlag) {
    const Synthetic& s = dataSet();
    RadicalSelection sel(s.table);
    for (const int n : {2, 35, 69, 80, 230, 258})
        sel.setButton(n, true);
    sel.clear();
    for (int n = 0; n < RadicalSelection::kFlagCount; ++n) {
        EXPECT_FALSE(sel.flag(n)) << n;
        EXPECT_FALSE(sel.buttonDown(n)) << n;
    }
    EXPECT_FALSE(IntersectSelected(sel, s.data, 200).has_value());
    EXPECT_TRUE(PreviewEntries(sel).empty());
    // A later press works as on a fresh panel.
    sel.setButton(3, true);
    EXPECT_EQ(letters(*IntersectSelected(sel, s.data, 200)), "CBE");
}

// A list reaching past the end of the data (a truncated radkanji.dat) gives
// only what exists; one starting past it gives an empty search text.
TEST(RadicalSelection, TruncatedDataNeverReadsPastTheEnd) {
    const Synthetic& s = dataSet();
    const std::string cut = s.data.substr(0, 5); // "AB" and half of "C"
    RadicalSelection sel(s.table);
    sel.setButton(2, true);
    EXPECT_EQ(letters(*IntersectSelected(sel, cut, 200)), "AB");
    sel.setButton(2, false);
    sel.setButton(255, true);
    EXPECT_EQ(*IntersectSelected(sel, cut, 200), "");
}

} // namespace
