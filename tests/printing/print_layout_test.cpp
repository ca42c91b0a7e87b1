// The list printer's plain decisions: which list a command prints, the
// columns across the page, the rows down the pages, and the header and
// footer part texts.

#include <gtest/gtest.h>

#include <numeric>

#include "printing/print_layout.h"

namespace lexi::printing {
namespace {

// ResolveListId returns an explicit list id as is; Focused yields the focused list only when that
// is Kanji, Dict or Study, otherwise Study; None and unknown values yield no list.
TEST(ResolveListId, TheFocusedListOrElseTheStudyList) {
    struct Case {
        ListId id;
        ListId focused;
        std::optional<ListId> expected;
    };
    const Case cases[] = {
        {ListId::Kanji, ListId::None, ListId::Kanji},
        {ListId::Dict, ListId::Study, ListId::Dict}, // an explicit list ignores the focus
        {ListId::Study, ListId::Kanji, ListId::Study},
        {ListId::Focused, ListId::Kanji, ListId::Kanji},
        {ListId::Focused, ListId::Dict, ListId::Dict},
        {ListId::Focused, ListId::Study, ListId::Study},
        {ListId::Focused, ListId::None, ListId::Study}, // the Input Area (or anything else) has it
        {ListId::Focused, static_cast<ListId>(3), ListId::Study}, // not a list's tag
        {ListId::Focused, ListId::Focused, ListId::Study},        // never resolves to itself
        {ListId::None, ListId::Dict, std::nullopt},
        {static_cast<ListId>(3), ListId::Dict, std::nullopt},
    };
    for (const Case& c : cases) {
        // ListId is streamed as an int so a failing case names its inputs.
        EXPECT_EQ(ResolveListId(c.id, c.focused), c.expected)
            << "id " << static_cast<int>(c.id) << ", focus " << static_cast<int>(c.focused);
    }
}

// Focused has no suffix, and None's default title is the bare program name without any suffix.
TEST(ListNames, CaptionSuffixAndDefaultTitle) {
    EXPECT_EQ(ListCaptionSuffix(ListId::Kanji), " - Kanji Info");
    EXPECT_EQ(ListCaptionSuffix(ListId::Dict), " - Dictionary List");
    EXPECT_EQ(ListCaptionSuffix(ListId::Study), " - Study List");
    EXPECT_EQ(ListCaptionSuffix(ListId::Focused), "");
    EXPECT_EQ(DefaultPrintTitle(ListId::Kanji), "Lexidori - Kanji Info");
    EXPECT_EQ(DefaultPrintTitle(ListId::Dict), "Lexidori - Dictionary List");
    EXPECT_EQ(DefaultPrintTitle(ListId::Study), "Lexidori - Study List");
    EXPECT_EQ(DefaultPrintTitle(ListId::None), "Lexidori");
}

// Widths are scaled by tableWidth over their sum, e.g. {10, 30, 60} over 200 scale by 2 to {20,
// 60, 120}; columns under 6 keep their share but print no text, negatives count as 0, and a zero
// sum or zero table gives all-zero boxes.
TEST(LayoutColumns, ShareTheTableInProportionAndBlankNarrowColumns) {
    struct Case {
        const char* name;
        std::vector<int> widths;
        double tableWidth;
        std::vector<double> expectedWidths;
        std::vector<bool> printsText;
    };
    const Case cases[] = {
        {"equal columns", {80, 80}, 100, {50, 50}, {true, true}},
        {"proportional", {10, 30, 60}, 200, {20, 60, 120}, {true, true, true}},
        {"under 6 px prints empty", {5, 6, 89}, 100, {5, 6, 89}, {false, true, true}},
        {"hidden column", {0, 50}, 100, {0, 100}, {false, true}},
        {"negative counts as 0", {-20, 50}, 100, {0, 100}, {false, true}},
        {"all zero", {0, 0}, 100, {0, 0}, {false, false}},
        {"no room", {50, 50}, 0, {0, 0}, {false, false}},
        {"no columns", {}, 100, {}, {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const auto boxes = LayoutColumns(c.widths, c.tableWidth);
        ASSERT_EQ(boxes.size(), c.expectedWidths.size());
        // Each box must start where the one before it ended, so the columns tile the table with no
        // gap or overlap.
        double edge = 0;
        for (std::size_t i = 0; i < boxes.size(); ++i) {
            EXPECT_NEAR(boxes[i].width, c.expectedWidths[i], 1e-9) << "column " << i;
            EXPECT_EQ(boxes[i].printsText, c.printsText[i]) << "column " << i;
            EXPECT_NEAR(boxes[i].x, edge, 1e-9) << "columns leave no gap, column " << i;
            edge += boxes[i].width;
        }
    }
}

TEST(LayoutColumns, ManyColumnsEndExactlyAtTheTableEdge) {
    // 24 columns of odd widths over an odd width: the last edge is the
    // table's edge, not a rounding off.
    std::vector<int> widths(24);
    // Widths run from 7 to 30, summing to 444; 9583 over 444 is not a whole factor, so adding up
    // the shares could drift off the table edge.
    std::iota(widths.begin(), widths.end(), 7);
    const auto boxes = LayoutColumns(widths, 9583.0);
    EXPECT_DOUBLE_EQ(boxes.back().x + boxes.back().width, 9583.0);
}

TEST(LayoutColumnsByContent, NaturalWidthsOrTheWidestNarrowed) {
    struct Case {
        const char* name;
        std::vector<int> screen;
        std::vector<ColumnNeed> needs;
        double tableWidth;
        std::vector<double> expectedWidths;
    };
    // In these cases the first need acts as the natural width and the second as a floor; e.g. in
    // one wide column 10 and 20 are kept and the widest gets the 70 left of 100.
    const Case cases[] = {
        // All fit: natural widths, the room left shared in proportion.
        {"all fit", {50, 50, 50}, {{10, 5, 5, 5}, {20, 5, 5, 5}, {10, 5, 5, 5}}, 80, {20, 40, 20}},
        // Too wide: the widest narrowed to a common width, the others kept.
        {"widest narrowed",
         {50, 50, 50},
         {{10, 5, 5, 5}, {100, 5, 5, 5}, {60, 5, 5, 5}},
         100,
         {10, 45, 45}},
        {"one wide column",
         {50, 50, 50},
         {{10, 5, 5, 5}, {200, 5, 5, 5}, {20, 5, 5, 5}},
         100,
         {10, 70, 20}},
        // Narrowed no further than the minimum while the minimums fit.
        {"minimum kept", {50, 50}, {{100, 80, 10, 10}, {100, 5, 5, 5}}, 100, {80, 20}},
        // Then long headings narrowed towards their cells' width.
        {"content",
         {50, 50, 50},
         {{100, 60, 10, 10}, {100, 30, 10, 10}, {100, 20, 20, 20}},
         80,
         {30, 30, 20}},
        // Then wide cells narrowed towards the floors.
        {"floors", {50, 50}, {{100, 100, 100, 20}, {30, 30, 30, 30}}, 80, {50, 30}},
        {"floors scaled", {50, 50}, {{100, 90, 60, 60}, {100, 110, 60, 60}}, 100, {50, 50}},
        // Columns the user hid on the screen take no room.
        {"hidden columns",
         {50, 0, 5, 50},
         {{10, 5, 5, 5}, {500, 5, 5, 5}, {500, 5, 5, 5}, {10, 5, 5, 5}},
         40,
         {20, 0, 0, 20}},
        {"an empty column", {50, 50}, {{0, 0, 0, 0}, {10, 5, 5, 5}}, 40, {0, 40}},
        {"nothing shown", {0, 0}, {{10, 5, 5, 5}, {10, 5, 5, 5}}, 40, {0, 0}},
        {"no room", {50}, {{10, 5, 5, 5}}, 0, {0}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // A screen width of 0 or 5 yields a zero-width box, the same under-6 rule as
        // LayoutColumns.
        const auto boxes = LayoutColumnsByContent(c.screen, c.needs, c.tableWidth);
        ASSERT_EQ(boxes.size(), c.expectedWidths.size());
        double edge = 0;
        for (std::size_t i = 0; i < boxes.size(); ++i) {
            EXPECT_NEAR(boxes[i].width, c.expectedWidths[i], 1e-6) << "column " << i;
            // Here text is expected exactly where a column gets any width.
            EXPECT_EQ(boxes[i].printsText, c.expectedWidths[i] > 0) << "column " << i;
            EXPECT_NEAR(boxes[i].x, edge, 1e-6) << "columns leave no gap, column " << i;
            edge += boxes[i].width;
        }
    }
}

// Each page holds the heading and then rows while they fit the body height, e.g. {30, 30, 40, 10}:
// 10+30+30 is 70, adding 40 would make 110, so page 2 starts at row 2 and takes 40 and 10.
TEST(PaginateRows, RowsGoOnPagesUnderAHeadingRowEach) {
    struct Case {
        const char* name;
        std::vector<double> rows;
        double heading;
        double body;
        std::vector<PageRows> expected;
    };
    const Case cases[] = {
        {"no rows, no pages", {}, 10, 100, {}},
        {"one row", {10}, 10, 100, {{0, 1}}},
        // 100 high, 10 for the heading: 9 rows of 10 on each page.
        {"exact fit", std::vector<double>(9, 10), 10, 100, {{0, 9}}},
        {"one more row starts page 2", std::vector<double>(10, 10), 10, 100, {{0, 9}, {9, 1}}},
        {"across three pages", std::vector<double>(20, 10), 10, 100, {{0, 9}, {9, 9}, {18, 2}}},
        {"tall wrapped row moves on", {30, 30, 40, 10}, 10, 100, {{0, 2}, {2, 2}}},
        {"a row taller than a page stands alone", {10, 500, 10}, 10, 100, {{0, 1}, {1, 1}, {2, 1}}},
        {"a first row taller than a page", {500, 10}, 10, 100, {{0, 1}, {1, 1}}},
        {"heading fills the page", {10, 10}, 100, 100, {{0, 1}, {1, 1}}},
        {"no room at all", {10, 10}, 10, 0, {{0, 1}, {1, 1}}},
        {"empty rows take no room", {0, 0, 0}, 10, 100, {{0, 3}}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Each PageRows compares as the first row's index and the count of rows on that page.
        EXPECT_EQ(PaginateRows(c.rows, c.heading, c.body), c.expected);
    }
}

TEST(PartText, EachKindOfPart) {
    // A fixed PrintClock instead of the system clock keeps the date and time texts predictable;
    // minutes and months come out padded to two digits.
    const PrintClock when{2024, 3, 7, 9, 5};
    struct Case {
        PartKind kind;
        int page;
        int pages;
        std::string expected;
    };
    const Case cases[] = {
        {PartKind::Empty, 1, 2, ""},
        {PartKind::Date, 1, 2, "2024-03-07"},
        {PartKind::Time, 1, 2, "09:05"},
        {PartKind::PageNr, 1, 2, "Page 1 of 2"},
        {PartKind::PageNr, 12, 130, "Page 12 of 130"},
        {PartKind::Text, 1, 2, "\xE8\xA8\x80\xE8\x91\x89 words"}, // 言葉 words, as given
    };
    for (const Case& c : cases) {
        // The same text is passed for every kind; only the Text kind returns it byte for byte.
        EXPECT_EQ(PartText(c.kind, "\xE8\xA8\x80\xE8\x91\x89 words", c.page, c.pages, when),
                  c.expected)
            << PartKindCaption(c.kind);
    }
}

// Stored numbers map to kinds in caption order, with Page Nr. before Time; numbers outside 0 to
// kPartKindCount - 1 yield no kind.
TEST(PartKind, CaptionsAndStoredNumbers) {
    const char* captions[] = {"Empty", "Date", "Page Nr.", "Time", "Text"};
    for (int n = 0; n < kPartKindCount; ++n) {
        const auto kind = PartKindFromNumber(n);
        // ASSERT stops the loop here, because dereferencing an empty kind would be invalid.
        ASSERT_TRUE(kind);
        EXPECT_EQ(PartKindCaption(*kind), captions[n]);
    }
    EXPECT_FALSE(PartKindFromNumber(-1));
    EXPECT_FALSE(PartKindFromNumber(kPartKindCount));
}

} // namespace
} // namespace lexi::printing
