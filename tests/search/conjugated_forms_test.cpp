// "Find Conjugated Forms" in a search: the Form column, entries added for
// words the scan does not list, Maximum Matches, and no change when off.

#include "search_fixture.h"

#include <algorithm>

namespace lexi::search::testing {
namespace {

class ConjugatedForms : public EngineFixture {
  protected:
    // The Form cell of the first row with this word and reading, "-" when
    // there is no such row.
    std::string formOf(const std::string& word, const std::string& reading) {
        for (std::size_t i = 0; i < dict.rowCount(); ++i) {
            if (cell(dict, i, 0) == word && cell(dict, i, 1) == reading)
                return cell(dict, i, 4);
        }
        return "-";
    }
    long rowOf(const std::string& word, const std::string& reading) {
        for (std::size_t i = 0; i < dict.rowCount(); ++i) {
            if (cell(dict, i, 0) == word && cell(dict, i, 1) == reading)
                return static_cast<long>(i);
        }
        return -1;
    }
};

TEST_F(ConjugatedForms, TheEntryAWordComesFromGetsItsForm) {
    struct Case {
        const char* text;
        const char* word;
        const char* reading;
        const char* form;
    };
    const Case cases[] = {
        {"行きました", "行く", "いく", "行きました: polite past"},
        {"行きました", "行く", "ゆく", "行きました: polite past"},
        {"黒かった", "黒い", "くろい", "黒かった: past"}, // not listed by the scan
        {"昨日は青くなかった", "青い", "あおい", "青くなかった: negative past"},
        {"食べられなかった", "食べる", "たべる",
         "食べられなかった: potential or passive, negative past"},
        {"勉強しています", "勉強", "べんきょう", "勉強しています: -te iru, polite"},
        {"来ました", "来る", "くる", "来ました: polite past"},
        {"来ました", "来る", "きたる", ""}, // v5r: that would be 来りました
        {"書いてください", "書く", "かく", "書いてください: request (-te kudasai)"},
        {"見る", "見る", "みる", ""},        // the dictionary form needs no explaining
        {"行きました", "為る", "する", "-"}, // した inside 行きました is no word: no row
        {"はしました", "為る", "する", "しました: polite past"}, // after a particle it is
        {"見なかった", "見る", "みる", "見なかった: negative past"},
        {"見なかった", "画く", "かく", "-"}, // かった after な is inside the word
    };
    options.forms = true;
    options.maxMatches = 50;
    for (const Case& c : cases) {
        search(c.text, SearchTarget::Dictionary);
        ASSERT_EQ(dict.columnCount(), 5u);
        EXPECT_EQ(formOf(c.word, c.reading), c.form) << c.text;
    }
}

TEST_F(ConjugatedForms, ExplainedRowsComeFirstAndMaximumMatchesHolds) {
    options.forms = true;
    options.dictSort = ListSortMode::None;
    options.maxMatches = 50;
    search("行きました", SearchTarget::Dictionary);
    ASSERT_GE(rowOf("行く", "いく"), 0);
    for (std::size_t i = 0; i < dict.rowCount(); ++i) {
        const bool explained = !cell(dict, i, 4).empty();
        EXPECT_EQ(explained, i < 2) << cell(dict, i, 0);
    }

    // The scan's rows and the added ones together stay under the maximum.
    for (const int maximum : {1, 2, 3}) {
        options.maxMatches = maximum;
        search("黒かった", SearchTarget::Dictionary);
        EXPECT_LE(dict.rowCount(), static_cast<std::size_t>(maximum));
    }
    options.maxMatches = 1;
    search("黒かった", SearchTarget::Dictionary);
    EXPECT_EQ(rowOf("黒い", "くろい"), -1); // the scan's 黒 took the one place
}

TEST_F(ConjugatedForms, OffLeavesTheRowsAsTheScanGivesThem) {
    for (const char* text : {"行きました", "黒かった", "勉強しています", "water"}) {
        options.forms = false;
        search(text, SearchTarget::Dictionary);
        ASSERT_EQ(dict.columnCount(), 4u);
        const std::vector<ResultRow> plain = dict.rows();
        options.forms = true;
        search(text, SearchTarget::Dictionary);
        options.forms = false;
        search(text, SearchTarget::Dictionary);
        ASSERT_EQ(dict.columnCount(), 4u);
        ASSERT_EQ(dict.rowCount(), plain.size()) << text;
        for (std::size_t i = 0; i < plain.size(); ++i) {
            EXPECT_EQ(dict.row(i).caption, plain[i].caption) << text;
            EXPECT_TRUE(dict.row(i).subItems == plain[i].subItems) << text;
        }
    }
}

TEST_F(ConjugatedForms, AutoClearOffKeepsEarlierRowsInPlace) {
    options.forms = true;
    options.clearDict = false;
    options.dictSort = ListSortMode::None;
    search("water", SearchTarget::Dictionary);
    const std::vector<std::string> before = captions(dict);
    ASSERT_FALSE(before.empty());
    search("黒かった", SearchTarget::Dictionary);
    const std::vector<std::string> after = captions(dict);
    ASSERT_GT(after.size(), before.size());
    EXPECT_TRUE(std::equal(before.begin(), before.end(), after.begin()));
    EXPECT_GE(rowOf("黒い", "くろい"), static_cast<long>(before.size()));
}

} // namespace
} // namespace lexi::search::testing
