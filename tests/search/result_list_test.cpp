// Result lists: rows, selection, column sort, batch updates; the sort modes.

#include "search/result_list.h"
#include "search/sort_modes.h"

#include "jtext/unicode_bridge.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <numeric>
#include <random>
#include <string>
#include <utility>
#include <vector>

namespace lexi::search {
namespace {

using jtext::Utf8ToSjis;

// Builds a row from UTF-8 texts, converted to Shift JIS as the lists hold them. Missing sub items
// are left for the list to pad.
ResultRow makeRow(const std::string& caption, std::vector<std::string> subItems = {},
                  bool selected = false) {
    ResultRow r;
    r.caption = Utf8ToSjis(caption);
    for (const std::string& s : subItems)
        r.subItems.push_back(Utf8ToSjis(s));
    r.selected = selected;
    return r;
}

// Returns the captions in list order, back in UTF-8, so they compare against readable literals.
std::vector<std::string> captions(const ResultList& list) {
    std::vector<std::string> out;
    for (const ResultRow& r : list.rows())
        out.push_back(jtext::SjisToUtf8(r.caption));
    return out;
}

ResultList dictList() {
    return ResultList(ListId::Dict, DictColumnCaptions());
}

// Counts what the list reports.
struct CountingObserver final : ResultListObserver {
    // Inserts and removals are totalled by rows, not calls, so a batch reported as a reset leaves
    // them unchanged.
    int resets = 0, inserted = 0, removed = 0, changed = 0;
    void listReset() override { ++resets; }
    void rowsInserted(std::size_t, std::size_t count) override {
        inserted += static_cast<int>(count);
    }
    void rowsRemoved(std::size_t, std::size_t count) override {
        removed += static_cast<int>(count);
    }
    void rowChanged(std::size_t) override { ++changed; }
};

TEST(ResultList, RowsArePaddedToTheColumnsAndFoundByExactCaption) {
    ResultList list = dictList();
    // Dictionary rows are padded to three sub items, whether they came with one or none.
    list.addRow(makeRow("日本", {"にほん"}));
    list.addRow(makeRow("日本語"));
    list.addRow(makeRow("日本", {"にっぽん"}));
    EXPECT_EQ(list.row(0).subItems.size(), 3u);
    EXPECT_EQ(list.row(1).subItems.size(), 3u);
    // FindRowByCaption matches whole captions only. It gives the first of two equal captions, and
    // -1 for a prefix or an empty caption.
    EXPECT_EQ(list.FindRowByCaption(Utf8ToSjis("日本")), 0);
    EXPECT_EQ(list.FindRowByCaption(Utf8ToSjis("日本語")), 1);
    EXPECT_EQ(list.FindRowByCaption(Utf8ToSjis("日")), -1);
    EXPECT_EQ(list.FindRowByCaption(""), -1);
}

TEST(ResultList, CopiedRowsShareTheirTextsUntilOneChanges) {
    ResultList list = dictList();
    const ResultRow row = makeRow("日", {"ニチ", "ひ", "day, sun"});
    for (int i = 0; i < 3; ++i)
        list.addRow(row);
    // The row already had three sub items, so padding copied no text. All three list rows and row
    // itself point at one shared set of texts.
    EXPECT_TRUE(list.row(0).subItems.sharesWith(row.subItems)); // padding to 3 kept it
    EXPECT_TRUE(list.row(2).subItems.sharesWith(list.row(1).subItems));

    // Every way of changing a text changes that row alone.
    list.setSubItem(1, 2, "sun");
    ResultRow copy = list.row(2);
    copy.subItems[0] = "X";
    ResultRow grown = list.row(2);
    grown.subItems.push_back("more");
    ResultRow resized = list.row(2);
    resized.subItems.resize(1);
    EXPECT_EQ(list.row(1).subItems,
              (std::vector<SjisBytes>{Utf8ToSjis("ニチ"), Utf8ToSjis("ひ"), "sun"}));
    for (const std::size_t i : {0u, 2u}) {
        EXPECT_EQ(list.row(i).subItems, row.subItems) << i;
        EXPECT_TRUE(list.row(i).subItems.sharesWith(row.subItems)) << i;
    }
    EXPECT_FALSE(list.row(1).subItems.sharesWith(row.subItems));
    EXPECT_EQ(copy.subItems[0], "X");
    EXPECT_EQ(grown.subItems.size(), 4u);
    EXPECT_EQ(resized.subItems.size(), 1u);
    EXPECT_EQ(row.subItems[0], Utf8ToSjis("ニチ"));

    // A row without texts reads as empty and gets texts of its own.
    ResultRow bare;
    // A default row holds no shared texts, yet it must act as an empty vector with equal begin and
    // end, and take a new text of its own.
    EXPECT_TRUE(bare.subItems.empty());
    EXPECT_EQ(bare.subItems.begin(), bare.subItems.end());
    bare.subItems.emplace_back("a");
    EXPECT_EQ(bare.subItems, (std::vector<SjisBytes>{"a"}));
}

TEST(ResultList, RemoveBySelectionAndToggle) {
    struct Case {
        std::vector<bool> selected;
        bool removeSelected;
        std::vector<std::string> left;
    };
    // removeSelected true drops the selected rows and false drops the unselected ones. With
    // nothing selected, the first keeps every row and the second keeps none.
    const std::vector<Case> cases = {
        {{true, false, true, false}, true, {"b", "d"}},
        {{true, false, true, false}, false, {"a", "c"}},
        {{false, false, false, false}, true, {"a", "b", "c", "d"}}, // nothing selected
        {{false, false, false, false}, false, {}},                  // "Remove Unselected" empties
        {{true, true, true, true}, true, {}},
    };
    for (const Case& c : cases) {
        ResultList list = dictList();
        const char* names[] = {"a", "b", "c", "d"};
        for (std::size_t i = 0; i < 4; ++i)
            list.addRow(makeRow(names[i], {}, c.selected[i]));
        list.RemoveItemsBySelection(c.removeSelected);
        EXPECT_EQ(captions(list), c.left);
    }
    ResultList list = dictList();
    list.addRow(makeRow("a", {}, true));
    list.addRow(makeRow("b", {}, false));
    // ToggleItemSelection inverts each row's flag.
    list.ToggleItemSelection();
    EXPECT_FALSE(list.row(0).selected);
    EXPECT_TRUE(list.row(1).selected);
}

TEST(ResultList, CompareCellsOrdersEmptyThenNumbersThenText) {
    struct Case {
        const char* a;
        const char* b;
        int sign;
    };
    // Empty cells sort first, then numbers by value (9 before 10), then text. Also "007" comes
    // before "7", "7" before "7, 8", and a 21-digit number after 99 because it has more digits.
    const Case cases[] = {
        {"", "1", -1},
        {"9", "10", -1},
        {"10", "9", 1},
        {"007", "7", -1},
        {"7", "7, 8", -1},
        {"1509", "a", -1},
        {"abc", "abd", -1},
        {"b", "a", 1},
        {"2500", "2500", 0},
        {"", "", 0},
        {"123456789012345678901", "99", 1}, // long numbers compare by length
    };
    for (const Case& c : cases) {
        const int r = CompareCells(c.a, c.b);
        // Only the sign counts, so whatever magnitude CompareCells returns is reduced to -1, 0 or
        // 1.
        EXPECT_EQ((r > 0) - (r < 0), c.sign) << c.a << " vs " << c.b;
    }
    // Byte-wise as unsigned: a lead byte sorts after ASCII.
    EXPECT_LT(CompareCells("z", Utf8ToSjis("あ")), 0);
}

TEST(ResultList, HeaderClicksSortAndReverseAndResortKeepsTheColumn) {
    ResultList list = dictList();
    list.addRow(makeRow("b", {"", "", "10"}));
    list.addRow(makeRow("a", {"", "", "9"}));
    list.addRow(makeRow("c", {"", "", ""}));
    list.resort(); // no column chosen yet: order stays
    EXPECT_EQ(captions(list), (std::vector<std::string>{"b", "a", "c"}));
    // Column 3 holds 10, 9 and empty. Ascending gives empty, 9, 10, which is c, a, b; a second
    // click on the same column reverses this to b, a, c.
    list.clickColumnHeader(3);
    EXPECT_EQ(captions(list), (std::vector<std::string>{"c", "a", "b"}));
    list.clickColumnHeader(3);
    EXPECT_FALSE(list.sortAscending());
    EXPECT_EQ(captions(list), (std::vector<std::string>{"b", "a", "c"}));
    // A click on a different column sorts ascending again.
    list.clickColumnHeader(0);
    EXPECT_TRUE(list.sortAscending());
    EXPECT_EQ(captions(list), (std::vector<std::string>{"a", "b", "c"}));
    list.addRow(makeRow("0"));
    // Auto re-sorts by the chosen column 0, and "0" is a number, so it goes before the letters.
    ApplyDictSortMode(list, ListSortMode::Auto, "");
    EXPECT_EQ(captions(list), (std::vector<std::string>{"0", "a", "b", "c"}));
    list.clickColumnHeader(99); // no such column: ignored
    EXPECT_EQ(list.sortColumn(), std::optional<std::size_t>(0));
}

TEST(ResultList, AListCanHaveACellOrderOfItsOwn) {
    ResultList list = dictList();
    for (const char* w : {"bb", "c", "aaa"}) {
        list.addRow(makeRow(w));
    }
    // The list's own cell order replaces CompareCells. By byte length the order is c, bb, aaa; the
    // empty order then brings CompareCells back for resort, giving aaa, bb, c.
    list.setCellOrder([](SjisView a, SjisView b) {
        return a.size() < b.size() ? -1 : (a.size() > b.size() ? 1 : 0);
    });
    list.clickColumnHeader(0);
    EXPECT_EQ(captions(list), (std::vector<std::string>{"c", "bb", "aaa"}));
    list.setCellOrder({});
    list.resort();
    EXPECT_EQ(captions(list), (std::vector<std::string>{"aaa", "bb", "c"}));

    CountingObserver obs;
    list.addObserver(&obs);
    // setCaption does not resort and reports one row changed. An index past the end is ignored and
    // not reported.
    list.setCaption(0, "x");
    list.setCaption(9, "y"); // no such row: ignored
    EXPECT_EQ(captions(list), (std::vector<std::string>{"x", "bb", "c"}));
    EXPECT_EQ(obs.changed, 1);
    list.removeObserver(&obs);
}

// A column sort of its own gets the column's cells and the direction and
// puts the rows in the order it returns, in place of the cell order.
TEST(ResultList, AListCanSortAColumnItself) {
    ResultList list = dictList();
    for (const char* w : {"bb", "c", "aaa"}) {
        list.addRow(makeRow(w, {w}));
    }
    std::vector<std::string> seen;
    bool seenAscending = false;
    // A cell order that calls every pair equal shows that the column sort is used in its place.
    list.setCellOrder([](SjisView, SjisView) { return 0; });
    // Receives column 1's cells in current row order and returns row indices in their new order.
    // bb, c, aaa have lengths 2, 1, 3, so ascending gives indices 2, 0, 1.
    list.setColumnSort([&](std::vector<SjisView> cells, bool ascending) {
        seen.assign(cells.begin(), cells.end());
        seenAscending = ascending;
        // By length, longest first when ascending.
        std::vector<std::size_t> order(cells.size());
        std::iota(order.begin(), order.end(), std::size_t{0});
        std::stable_sort(order.begin(), order.end(), [&](std::size_t a, std::size_t b) {
            return ascending ? cells[a].size() > cells[b].size()
                             : cells[a].size() < cells[b].size();
        });
        return order;
    });
    CountingObserver obs;
    list.addObserver(&obs);
    list.clickColumnHeader(1);
    EXPECT_EQ(seen, (std::vector<std::string>{"bb", "c", "aaa"}));
    EXPECT_TRUE(seenAscending);
    EXPECT_EQ(captions(list), (std::vector<std::string>{"aaa", "bb", "c"}));
    EXPECT_EQ(list.row(0).subItems[0], "aaa"); // whole rows move
    // The whole reorder is reported as one reset, not row by row.
    EXPECT_EQ(obs.resets, 1);
    list.clickColumnHeader(1);
    // Descending, the sort puts the shortest first: c, bb, aaa.
    EXPECT_FALSE(seenAscending);
    EXPECT_EQ(captions(list), (std::vector<std::string>{"c", "bb", "aaa"}));

    // Without it the cells sort by CompareCells again (still descending).
    list.setColumnSort({});
    list.setCellOrder({});
    // With both removed, resort uses CompareCells and stays descending; here that gives the same
    // order as the last click.
    list.resort();
    EXPECT_EQ(captions(list), (std::vector<std::string>{"c", "bb", "aaa"}));
    list.removeObserver(&obs);
}

TEST(ResultList, BatchUpdateReportsOneResetAtTheOutermostEnd) {
    ResultList list = dictList();
    CountingObserver obs;
    list.addObserver(&obs);
    list.addRow(makeRow("a"));
    EXPECT_EQ(obs.inserted, 1);
    {
        // Nested updates: the add and clear inside them are not reported. Only the end of the
        // outermost update reports a single reset, and inserted stays at the 1 from the earlier
        // add.
        ResultListUpdate outer(list);
        {
            ResultListUpdate inner(list);
            list.addRow(makeRow("b"));
            list.clear();
        }
        EXPECT_EQ(obs.resets, 0);
        list.addRow(makeRow("c"));
    }
    EXPECT_EQ(obs.resets, 1);
    EXPECT_EQ(obs.inserted, 1);
    EXPECT_EQ(obs.removed, 0);
    {
        ResultListUpdate quiet(list); // nothing changed: nothing reported
    }
    EXPECT_EQ(obs.resets, 1);
    // Outside a batch, a selection change is reported as one changed row.
    list.setSelected(0, true);
    EXPECT_EQ(obs.changed, 1);
    list.removeObserver(&obs);
    // After removeObserver nothing reaches the observer, even a clear that removes rows.
    list.clear();
    EXPECT_EQ(obs.removed, 0);
}

TEST(SortModes, PositionKeyTriesCaptionStemAndReading) {
    // The key is one more than the byte offset in the Shift JIS text, where each character takes
    // two bytes, and 99999 means not found. 日本語 at offset 0 gives 1, 勉強 at character 4 gives 9,
    // and 書, the stem of 書く (its caption without the last character), at character 10 gives 21. 為る
    // is found by its reading にほん at character 15, giving 31.
    const std::string input = "日本語を勉強します。書きます。にほん";
    struct Case {
        ResultRow row;
        long key;
    };
    const std::vector<Case> cases = {
        {makeRow("日本語"), 1},
        {makeRow("勉強"), 9},
        {makeRow("書く"), 21},        // by its stem 書
        {makeRow("勉強する"), 99999}, // the stem 勉強す is not there either
        {makeRow("します"), 13},
        {makeRow("為る", {"にほん"}), 31}, // by its reading
        {makeRow("語"), 5},
        {makeRow("猫"), 99999}, // one character: the empty stem is never found
        {makeRow("猫", {"ねこ"}), 99999},
    };
    const jtext::SjisBytes text = Utf8ToSjis(input);
    for (const Case& c : cases)
        EXPECT_EQ(PositionKey(c.row, text), c.key) << jtext::SjisToUtf8(c.row.caption);
}

TEST(SortModes, PositionAndLengthModesOrderRows) {
    ResultList list = dictList();
    list.addRow(makeRow("猫"));
    list.addRow(makeRow("勉強"));
    list.addRow(makeRow("日本"));
    list.addRow(makeRow("日本語"));
    list.addRow(makeRow("語"));
    // With the text 日本語を勉強する, 日本 and 日本語 get key 1, 語 gets 5, 勉強 gets 9 and 猫 gets 99999.
    ApplyDictSortMode(list, ListSortMode::Position, Utf8ToSjis("日本語を勉強する"));
    // Equal keys (日本, 日本語) keep the order they had.
    EXPECT_EQ(captions(list), (std::vector<std::string>{"日本", "日本語", "語", "勉強", "猫"}));

    ResultList byLength = dictList();
    byLength.addRow(makeRow("日本", {"にほん"}));
    byLength.addRow(makeRow("か"));
    byLength.addRow(makeRow("日本語", {"にほんご"}));
    byLength.addRow(makeRow("字", {"あざやかな"})); // short word, long reading
    // Length sorts the longest first. 字 gets key 10, the bytes of its five-kana reading, so it
    // leads although its word is one character.
    ApplyDictSortMode(byLength, ListSortMode::Length, "");
    EXPECT_EQ(captions(byLength), (std::vector<std::string>{"字", "日本語", "日本", "か"}));
    EXPECT_EQ(LengthKey(byLength.row(0)), 10);

    // The Kanji Info list has no length mode; ListSortMode::None does nothing.
    ResultList kanji(ListId::Kanji, KanjiColumnCaptions());
    kanji.addRow(makeRow("b", {"ccc"}));
    kanji.addRow(makeRow("a", {"ddddd"}));
    // A kanji list ignores Length mode, and None leaves either kind of list as it is. Kanji rows
    // are padded to 23 sub items.
    ApplyKanjiSortMode(kanji, ListSortMode::Length, "");
    ApplyKanjiSortMode(kanji, ListSortMode::None, "");
    ApplyDictSortMode(kanji, ListSortMode::None, "");
    EXPECT_EQ(captions(kanji), (std::vector<std::string>{"b", "a"}));
    EXPECT_EQ(kanji.row(0).subItems.size(), 23u);
}

// The position sort of a long list finds two-byte captions without
// searching the text per row; it orders rows exactly as PositionKey does, for
// any bytes (lead bytes last in the text or in a caption included).
TEST(SortModes, PositionSortAgreesWithPositionKey) {
    std::mt19937 rng(5);
    // Besides whole two-byte characters, the pieces include lone lead bytes and a lone trail byte,
    // so a text or caption can end on a lead byte. Seed 5 keeps all 300 rounds the same on every
    // run.
    const std::vector<std::string> pieces = {"\x93\xFA", "\x96\x7B", "\x82\xA0", "a",
                                             "\x93",     "\xFA",     " ",        "\x82"};
    auto randomBytes = [&](std::size_t most) {
        std::string t;
        // Between 0 and most pieces, each one or two bytes long.
        for (std::size_t n = rng() % (most + 1); n > 0; --n)
            t += pieces[rng() % pieces.size()];
        return t;
    };
    for (int round = 0; round < 300; ++round) {
        const std::string text = randomBytes(12);
        ResultList list(ListId::Kanji, KanjiColumnCaptions());
        for (int r = 0; r < 12; ++r) {
            ResultRow row;
            row.caption = randomBytes(2);
            row.subItems = {randomBytes(2)};
            list.addRow(std::move(row));
        }
        std::vector<std::pair<long, std::size_t>> expected;
        for (std::size_t i = 0; i < list.rowCount(); ++i)
            expected.emplace_back(PositionKey(list.row(i), text), i);
        // The expected order is a stable sort by PositionKey, so equal keys keep their insertion
        // order. Rows are compared by caption and first sub item together.
        std::stable_sort(expected.begin(), expected.end(),
                         [](const auto& a, const auto& b) { return a.first < b.first; });
        std::vector<std::string> want;
        for (const auto& [key, i] : expected)
            want.push_back(list.row(i).caption + "|" + list.row(i).subItems[0]);
        ApplyKanjiSortMode(list, ListSortMode::Position, text);
        std::vector<std::string> got;
        for (const ResultRow& row : list.rows())
            got.push_back(row.caption + "|" + row.subItems[0]);
        ASSERT_EQ(got, want) << "round " << round;
    }
}

} // namespace
} // namespace lexi::search
