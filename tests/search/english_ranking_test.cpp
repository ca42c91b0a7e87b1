// Common words first: which sense reads exactly as a term, how an entry is
// ranked, and the order and Maximum Matches cut of an English search.

#include "search_fixture.h"

#include "search/english_ranking.h"

#include <algorithm>

namespace lexi::search::testing {
namespace {

TEST(ExactSense, TagsAndVerbSensesSetAside) {
    struct Case {
        const char* gloss;
        const char* term;
        bool exact;
    };
    const Case cases[] = {
        {"/(n) water/(P)", "water", true},
        {"/(n) (1) water (esp. cool or cold)/(n) (2) fluid/", "water", true},
        {"/(n) (1) (pol) water/(drinking) water/", "water", true},
        {"/(v1,vt) (1) to eat/(v1,vt) (2) to live on/", "eat", true},
        {"/(v1,vt) (1) to eat/", "to eat", true},
        {"/{comp} (n) file/", "file", true},
        {"/(n) waterfall/", "water", false},
        {"/(n) boiling-water reactor/", "water", false},
        {"/(n) hot water (for drinking)/", "water", false},
        {"/(n) tea (usu. green)/", "tea", true}, // a closing note is set aside too
        {"/(n) (usu. green) tea leaves/", "tea", false},
        {"/(n) toe/", "e", false},
        {"/(n) water/", "", false},
        {"/(n) (unclosed water/", "water", false},
        {"", "water", false},
    };
    for (const Case& c : cases)
        EXPECT_EQ(HasExactSense(c.gloss, c.term), c.exact) << c.gloss << " / " << c.term;
}

TEST(EnglishRankOfEntry, ExactSenseThenPriorityThenRest) {
    const jtext::TermList tea{{"tea", jtext::tkEnglish}};
    const jtext::TermList green{{"green", jtext::tkEnglish}};
    const jtext::TermList none;
    struct Case {
        const char* gloss;
        const jtext::TermList& required;
        const jtext::TermList& optional;
        EnglishRank rank;
    };
    const Case cases[] = {
        {"/(n) tea/(P)", none, tea, erExactSense},
        {"/(n) hot water/tea/", tea, green, erExactSense}, // a required term counts too
        {"/(n) light green/", tea, green, erOther},
        {"/(n) (1) green tea/(n) (2) tea break/(P)", tea, green, erPriority},
        {"/(n) green tea/(P)/", tea, green, erPriority},
        {"/(n) green tea/(p)", tea, green, erPriority}, // a lowered gloss
        {"/(n) (P) grade/", tea, green, erOther},               // not a field of its own
        {"/(n) (Pty) Ltd/", tea, green, erOther},
    };
    for (const Case& c : cases)
        EXPECT_EQ(RankEnglishEntry(c.gloss, c.required, c.optional), c.rank) << c.gloss;
}

class CommonFirst : public EngineFixture {};

TEST_F(CommonFirst, TheCommonWordLeadsTheList) {
    struct Case {
        const char* query;
        MatchMode mode;
        bool caseSensitive;
        int maxMatches;
        const char* first; // the expected first row
    };
    const Case cases[] = {
        {"water", mmStart, true, 3, "水"}, // "water (esp. cool or cold)", (P)
        {"water", mmWholeWord, true, 1, "水"},
        {"Water", mmStart, false, 2, "水"},
        {"eat", mmStart, true, 1, "食べる"},
        {"\"to eat\"", mmWholeWord, true, 1, "食べる"},
        {"go", mmWholeWord, true, 2, "行く"},
        {"+tea green", mmStart, true, 1, "お茶"}, // "tea (usu. green)"; tea still required: not おぶ
        {"black", mmWholeWord, true, 1, "黒"}, // "(n) black" (P), the shortest glosses,
    };
    for (const Case& c : cases) {
        options.common = true;
        options.match = c.mode;
        options.caseSens = c.caseSensitive;
        options.maxMatches = c.maxMatches;
        search(c.query, stDictionary);
        ASSERT_FALSE(dict.empty()) << c.query;
        EXPECT_EQ(cell(dict, 0, 0), c.first) << c.query;
        EXPECT_LE(dict.rowCount(), static_cast<std::size_t>(c.maxMatches)) << c.query;
    }
}

TEST_F(CommonFirst, SameRowsAsWithoutRankingOnlyReordered) {
    options.maxMatches = 10000;
    options.match = mmAnywhere;
    options.dictSort = smNone; // the order the search adds the rows in
    for (const char* query : {"water", "tea", "+tea green", "to", "(n)"}) {
        options.common = false;
        search(query, stDictionary);
        std::vector<ResultRow> plain = dict.rows();
        options.common = true;
        search(query, stDictionary);
        std::vector<ResultRow> ranked = dict.rows();
        ASSERT_EQ(plain.size(), ranked.size()) << query;
        auto byText = [](const ResultRow& a, const ResultRow& b) {
            return std::tie(a.caption, a.subItems[0], a.subItems[1]) <
                   std::tie(b.caption, b.subItems[0], b.subItems[1]);
        };
        std::vector<ResultRow> plainSorted = plain;
        std::vector<ResultRow> rankedSorted = ranked;
        std::sort(plainSorted.begin(), plainSorted.end(), byText);
        std::sort(rankedSorted.begin(), rankedSorted.end(), byText);
        for (std::size_t i = 0; i < plain.size(); ++i)
            EXPECT_TRUE(plainSorted[i].caption == rankedSorted[i].caption &&
                        plainSorted[i].subItems == rankedSorted[i].subItems)
                << query << " row " << i;
    }
}

TEST_F(CommonFirst, RanksInTurnWithTiesInScanOrderAndJapaneseNotRanked) {
    options.maxMatches = 10000;
    options.dictSort = smNone;
    options.match = mmAnywhere;
    search("green", stDictionary);
    std::vector<ResultRow> expected = dict.rows();
    // The rank of a row from its definition (the glosses joined by ", ").
    const jtext::TermList green{{"green", jtext::tkEnglish}};
    auto rankOf = [&](const ResultRow& row) {
        std::string gloss = "/";
        const std::string definition(row.subItems[1]);
        for (std::size_t i = 0; i < definition.size(); ++i) {
            if (definition.compare(i, 2, ", ") == 0) {
                gloss += '/';
                ++i;
            } else {
                gloss += definition[i];
            }
        }
        return RankEnglishEntry(gloss, {}, green);
    };
    std::stable_sort(expected.begin(), expected.end(),
                     [&](const ResultRow& a, const ResultRow& b) { return rankOf(a) < rankOf(b); });
    ASSERT_NE(rankOf(expected.front()), rankOf(expected.back())); // the fixture mixes ranks
    options.common = true;
    search("green", stDictionary);
    ASSERT_EQ(dict.rowCount(), expected.size());
    for (std::size_t i = 0; i < expected.size(); ++i)
        EXPECT_EQ(dict.row(i).caption, expected[i].caption) << "row " << i;

    options.common = false;
    search("見る", stDictionary);
    const std::vector<std::string> japanesePlain = captions(dict);
    options.common = true;
    search("見る", stDictionary);
    EXPECT_EQ(captions(dict), japanesePlain);
}

} // namespace
} // namespace lexi::search::testing
