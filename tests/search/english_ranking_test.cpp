// Common words first: which sense reads exactly as a term, how an entry is
// ranked, and the order and Maximum Matches cut of an English search.

#include "search_fixture.h"

#include "search/english_rank_index.h"
#include "search/english_ranking.h"
#include "search/english_search.h"
#include "search/search_run.h"

#include "dictdata/dict_lines.h"
#include "jtext/dbcs.h"

#include <algorithm>
#include <set>

namespace lexi::search::testing {
namespace {

// Each case checks whether some sense of the gloss reads exactly as the term. Leading tags such as
// "(n)", "(1)", "(pol)", "{comp}" or "(drinking)" are set aside, and so is a closing note like
// "(usu. green)". A leading "to " is optional on either side, so "eat" and "to eat" both match "to
// eat". An empty term, an empty gloss, an unclosed tag, or a match inside a longer word
// ("waterfall", "boiling-water", "toe") gives false.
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
    // On a failure, both the gloss and the term are printed, so the failing pair can be found.
    for (const Case& c : cases)
        EXPECT_EQ(HasExactSense(c.gloss, c.term), c.exact) << c.gloss << " / " << c.term;
}

// The rank is erExactSense when any required or optional term is an exact sense. Otherwise it is
// erPriority when a "(P)" field in either case stands on its own, and erOther for everything else.
TEST(EnglishRankOfEntry, ExactSenseThenPriorityThenRest) {
    const jtext::TermList tea{{"tea", jtext::tkEnglish}};
    const jtext::TermList green{{"green", jtext::tkEnglish}};
    const jtext::TermList none;
    // The term lists are held by reference and must outlive the case table; the locals above do.
    struct Case {
        const char* gloss;
        const jtext::TermList& required;
        const jtext::TermList& optional;
        EnglishRank rank;
    };
    // In "/(n) (1) green tea/(n) (2) tea break/(P)", neither "green tea" nor "tea break" equals
    // "tea" or "green", so only the (P) field lifts the entry to erPriority. In "/(n) (P) grade/",
    // the (P) is a tag inside a sense, not a field of its own.
    const Case cases[] = {
        {"/(n) tea/(P)", none, tea, erExactSense},
        {"/(n) hot water/tea/", tea, green, erExactSense}, // a required term counts too
        {"/(n) light green/", tea, green, erOther},
        {"/(n) (1) green tea/(n) (2) tea break/(P)", tea, green, erPriority},
        {"/(n) green tea/(P)/", tea, green, erPriority},
        {"/(n) green tea/(p)", tea, green, erPriority}, // a lowered gloss
        {"/(n) (P) grade/", tea, green, erOther},       // not a field of its own
        {"/(n) (Pty) Ltd/", tea, green, erOther},
    };
    for (const Case& c : cases)
        EXPECT_EQ(RankEnglishEntry(c.gloss, c.required, c.optional), c.rank) << c.gloss;
}

// Every entry that HasExactSense finds for a word of its own senses (as
// written or lowered, with "to " or without) is among the candidates of that
// word, and the priority entries are exactly those with a "(P)" field.
void expectIndexDescribes(dictdata::EdictIndex& index, const dictdata::DataSource& src) {
    // The rank index is built from the entries and their source text; describes() must then report
    // that it belongs to this index.
    EnglishRankIndex rankIndex;
    rankIndex.update(index, src);
    ASSERT_TRUE(rankIndex.describes(index));
    // From here on, the entry number n is a position in gloss-length order. The candidates and
    // priority entries are checked against these numbers.
    index.ensureOrder(dictdata::EdictIndexOrder::GlossLength);
    std::set<std::uint32_t> priority;
    jtext::SjisBytes scratch;
    for (std::size_t n = 0; n < index.size(); ++n) {
        const dictdata::EdictIndexRecord& rec = index[n];
        // Entries without a gloss give no senses to check.
        if (rec.glossLength == 0)
            continue;
        // The gloss is cut one byte short, which drops the byte that stands for the closing "/".
        const std::string raw(
            dictdata::edictGlossPart(src, rec, scratch).substr(0, rec.glossLength - 1u));
        const std::string lowered = jtext::DbcsLowerCase(raw);
        // Detecting a priority field must not depend on letter case: "(p)" and "(P)" count alike.
        EXPECT_EQ(HasPriorityField(raw), HasPriorityField(lowered)) << raw;
        if (HasPriorityField(lowered))
            priority.insert(static_cast<std::uint32_t>(n));
        // Every sense word is tried both as written and lowered, since the index must serve
        // case-sensitive and case-insensitive searches.
        for (const std::string* gloss : {&raw, &lowered}) {
            (void)AnySenseWord(*gloss, [&](jtext::SjisView word) {
                // The word is tried whole, and also without its first three bytes when it is
                // longer than three. For example, "to eat" is also tried as "eat". A word of three
                // bytes or fewer is simply checked twice.
                for (const jtext::SjisView w : {word, word.size() > 3 ? word.substr(3) : word}) {
                    // Only words that HasExactSense accepts for this gloss are required among the
                    // candidates; other words may or may not be listed.
                    if (!HasExactSense(*gloss, w))
                        continue;
                    std::vector<std::uint32_t> candidates;
                    rankIndex.appendExactSenseCandidates(w, candidates);
                    EXPECT_NE(std::find(candidates.begin(), candidates.end(), n), candidates.end())
                        << *gloss << " / " << w;
                }
                // The callback returns false for every word, and the result of AnySenseWord is
                // discarded.
                return false;
            });
        }
    }
    // The priority list must hold exactly the entries found above, in ascending order.
    const std::span<const std::uint32_t> listed = rankIndex.priorityEntries();
    EXPECT_EQ(std::set<std::uint32_t>(listed.begin(), listed.end()), priority);
    EXPECT_TRUE(std::is_sorted(listed.begin(), listed.end()));
}

// The fixture dictionary is checked first, then a small hand-made one.
TEST(EnglishRankIndex, DescribesEveryEntry) {
    dictdata::Dictionaries d = loadDictionaries(LEXI_TEST_DATA);
    expectIndexDescribes(d.edictIndex, d.edict.source());

    // Casing, tags, notes and fields the fixture lacks.
    const jtext::SjisBytes text = jtext::Utf8ToSjis(
        "　？？？ /header/\n"
        "食べる [たべる] /(v1,vt) (1) To Eat/(v1,vt) (2) to live on (e.g. a salary)/(P)/\n"
        "水 [みず] /(n) WATER (esp. cool or cold)/(p)/\n"
        "茶 [ちゃ] /(n) {food} Tea/TO /to/\n"
        "偽 [にせ] /(n) (P) grade/\n"
        "外 [そと] /outside/(P)\n"
        "空 [から] //\n");
    dictdata::MemoryDataSource src(text);
    dictdata::NoProgress progress;
    // The records are built straight from memory and sorted by gloss length, as the rank index
    // expects.
    dictdata::EdictIndex index(dictdata::buildEdictRecords(src.bytes(), progress).records);
    index.sortBy(dictdata::EdictIndexOrder::GlossLength);
    expectIndexDescribes(index, src);

    EnglishRankIndex rankIndex;
    rankIndex.update(index, src);
    // 食べる and 水; the last byte of a line stands for its closing "/", so
    // "/outside/(P)" ends in "(P".
    EXPECT_EQ(rankIndex.priorityEntries().size(), 2u);
    // "gra" is only the start of a sense word, and an empty term matches nothing, so neither may
    // append a candidate.
    std::vector<std::uint32_t> none;
    rankIndex.appendExactSenseCandidates("gra", none);
    rankIndex.appendExactSenseCandidates("", none);
    EXPECT_TRUE(none.empty());
    // Updating again with the same index must reuse the first build.
    rankIndex.update(index, src);
    EXPECT_EQ(rankIndex.builds(), 1); // made once per index
}

// This fixture compares the ranked search with a reference scan that reads every matching gloss.
class CommonFirst : public EngineFixture {
  protected:
    // The rows of an English search that reads every matching gloss (no
    // signatures, no rank summaries), in the order it adds them.
    std::vector<ResultRow> fullScanRows(const char* utf8, bool caseSensitive) {
        const jtext::SearchTerms terms =
            jtext::MakeSearchTerms(jtext::Utf8ToSjis(utf8), false, caseSensitive);
        // A fresh list with the dictionary's column captions receives the rows of each scan, so
        // earlier searches leave nothing in it.
        ResultList list(ListId::Dict, DictColumnCaptions());
        const bool notAborted = false;
        SearchRun run{options,
                      ui,
                      notAborted,
                      dicts().edict.source(),
                      dicts().kanjidic.source(),
                      dicts().edictIndex,
                      dicts().kanjidicIndex,
                      kanji,
                      list,
                      SearchTarget::Dictionary,
                      {},
                      {},
                      nullptr,
                      nullptr};
        // The search is run by terms directly on the SearchRun, not through search(), with the
        // fixture's current options.
        SearchDictionaryByTerms(run, terms.required, terms.optional);
        return list.rows();
    }
};

// Each case turns common words first on and expects the named word at the top, with no more rows
// than Maximum Matches. For example, "+tea green" with a maximum of 1 gives お茶, whose sense "tea
// (usu. green)" is exact for the required "tea".
TEST_F(CommonFirst, TheCommonWordLeadsTheList) {
    struct Case {
        const char* query;
        MatchMode mode;
        bool caseSensitive;
        int maxMatches;
        const char* first; // the expected first row
    };
    const Case cases[] = {
        {"water", MatchMode::Start, true, 3, "水"}, // "water (esp. cool or cold)", (P)
        {"water", MatchMode::WholeWord, true, 1, "水"},
        {"Water", MatchMode::Start, false, 2, "水"},
        {"eat", MatchMode::Start, true, 1, "食べる"},
        {"\"to eat\"", MatchMode::WholeWord, true, 1, "食べる"},
        {"go", MatchMode::WholeWord, true, 2, "行く"},
        {"+tea green", MatchMode::Start, true, 1,
         "お茶"}, // "tea (usu. green)"; tea still required: not おぶ
        {"black", MatchMode::WholeWord, true, 1, "黒"}, // "(n) black" (P), the shortest glosses,
    };
    for (const Case& c : cases) {
        options.common = true;
        options.match = c.mode;
        options.caseSens = c.caseSensitive;
        options.maxMatches = c.maxMatches;
        search(c.query, SearchTarget::Dictionary);
        ASSERT_FALSE(dict.empty()) << c.query;
        EXPECT_EQ(cell(dict, 0, 0), c.first) << c.query;
        EXPECT_LE(dict.rowCount(), static_cast<std::size_t>(c.maxMatches)) << c.query;
    }
}

// With a maximum far above the fixture's matches, ranking must only reorder the rows. The rows are
// sorted by caption, reading and definition, and then compared pair by pair.
TEST_F(CommonFirst, SameRowsAsWithoutRankingOnlyReordered) {
    options.maxMatches = 10000;
    options.match = MatchMode::Anywhere;
    options.dictSort = ListSortMode::None; // the order the search adds the rows in
    for (const char* query : {"water", "tea", "+tea green", "to", "(n)"}) {
        options.common = false;
        search(query, SearchTarget::Dictionary);
        std::vector<ResultRow> plain = dict.rows();
        options.common = true;
        search(query, SearchTarget::Dictionary);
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

// There are 2 casings × 4 match modes × 3 maxima × 15 queries, so 360 ranked searches. Each must
// give the very rows, in the very order, of the full scan with the same options, including where
// the maximum cuts the list.
TEST_F(CommonFirst, SummariesGiveTheRowsOfTheFullScan) {
    const char* queries[] = {"water",       "WATER", "tea", "green black +tea",
                             "\"to eat\"",  "eat",   "bwr", "Kodama",
                             "french bean", "black", "k",   "(p)",
                             "+tea +green", "go",    "wat*"};
    options.common = true;
    options.dictSort = ListSortMode::None;
    for (const bool caseSensitive : {false, true}) {
        for (const MatchMode mode :
             {MatchMode::Start, MatchMode::Anywhere, MatchMode::End, MatchMode::WholeWord}) {
            for (const int maxMatches : {1, 3, 10000}) {
                for (const char* q : queries) {
                    options.caseSens = caseSensitive;
                    options.match = mode;
                    options.maxMatches = maxMatches;
                    search(q, SearchTarget::Dictionary);
                    const std::vector<ResultRow> expected = fullScanRows(q, caseSensitive);
                    ASSERT_EQ(dict.rowCount(), expected.size())
                        << q << " mode " << static_cast<int>(mode) << " max " << maxMatches;
                    for (std::size_t i = 0; i < expected.size(); ++i)
                        EXPECT_TRUE(dict.row(i).caption == expected[i].caption &&
                                    dict.row(i).subItems == expected[i].subItems)
                            << q << " mode " << static_cast<int>(mode) << " max " << maxMatches
                            << " row " << i;
                }
            }
        }
    }
}

// The expected order is the plain scan order, stably sorted by rank, so rows of equal rank keep
// their scan order.
TEST_F(CommonFirst, RanksInTurnWithTiesInScanOrderAndJapaneseNotRanked) {
    options.maxMatches = 10000;
    options.dictSort = ListSortMode::None;
    options.match = MatchMode::Anywhere;
    search("green", SearchTarget::Dictionary);
    std::vector<ResultRow> expected = dict.rows();
    // The rank of a row from its definition (the glosses joined by ", ").
    const jtext::TermList green{{"green", jtext::tkEnglish}};
    auto rankOf = [&](const ResultRow& row) {
        // The definition joins glosses with ", ", so each ", " is turned back into "/" and ++i
        // skips the space. For example, "(n) green, (P)" becomes "/(n) green/(P)".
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
        // "green" is ranked as an optional term, with no required terms.
        return RankEnglishEntry(gloss, {}, green);
    };
    std::stable_sort(expected.begin(), expected.end(),
                     [&](const ResultRow& a, const ResultRow& b) { return rankOf(a) < rankOf(b); });
    // If every row had the same rank, the comparison below would prove nothing about the order.
    ASSERT_NE(rankOf(expected.front()), rankOf(expected.back())); // the fixture mixes ranks
    options.common = true;
    search("green", SearchTarget::Dictionary);
    ASSERT_EQ(dict.rowCount(), expected.size());
    for (std::size_t i = 0; i < expected.size(); ++i)
        EXPECT_EQ(dict.row(i).caption, expected[i].caption) << "row " << i;

    // For a Japanese query, common words first must leave the order unchanged.
    options.common = false;
    search("見る", SearchTarget::Dictionary);
    const std::vector<std::string> japanesePlain = captions(dict);
    options.common = true;
    search("見る", SearchTarget::Dictionary);
    EXPECT_EQ(captions(dict), japanesePlain);
}

} // namespace
} // namespace lexi::search::testing
