// RunSearch on the dictionary fixtures: the run/abort protocol, auto clear and
// targets, the kanji, reading and code searches, the Japanese and English
// dictionary scans, Maximum Matches and the end of every search.

#include "search_fixture.h"

#include "search/english_search.h"
#include "search/gloss_filter.h"
#include "search/japanese_search.h"
#include "search/search_run.h"

#include "jtext/dbcs.h"

#include <algorithm>
#include <set>
#include <stdexcept>

namespace lexi::search::testing {
namespace {

using jtext::Utf8ToSjis;

class Engine : public EngineFixture {
  protected:
    // A Dictionary-only run over the fixtures into list, without the entry
    // summaries and gloss signatures (every entry is read), identical terms
    // merged or not.
    SearchRun runWithoutFilters(ResultList& list, bool merge = true) {
        return SearchRun{options,
                         ui,
                         m_notAborted,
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
                         nullptr,
                         merge};
    }

  private:
    bool m_notAborted = false;
};

void expectIdle(const SearchEngine& engine, const ScriptedUi& ui) {
    EXPECT_FALSE(engine.searchRunning());
    EXPECT_FALSE(engine.abortRequested());
    ASSERT_FALSE(ui.buttons.empty());
    EXPECT_FALSE(ui.buttons.back()); // btnSelLookup shown again
}

TEST_F(Engine, EmptyTextChangesNothing) {
    kanji.addRow(ResultRow{"x", {}, false});
    engine.RunSearch("", true, SearchTarget::Both);
    EXPECT_EQ(kanji.rowCount(), 1u);
    EXPECT_TRUE(ui.statusTexts.empty());
    EXPECT_TRUE(ui.buttons.empty());
    EXPECT_EQ(ui.selectAlls, 0);
}

TEST_F(Engine, ARequestWhileRunningAsksAndIsDropped) {
    search("water");
    const std::vector<std::string> plainKanji = captions(kanji);
    const std::vector<std::string> plainDict = captions(dict);
    for (bool ok : {true, false}) {
        ui.questions.clear();
        ui.answer = ok;
        int nested = 0;
        ui.onPump = [&](int) {
            if (nested++ == 0)
                engine.RunSearch(Utf8ToSjis("水"), true,
                                 SearchTarget::Both); // arrives while pumping
        };
        search("water");
        ui.onPump = nullptr;
        ASSERT_EQ(ui.questions.size(), 1u);
        EXPECT_EQ(ui.questions[0], "Abort search...");
        if (ok) {
            // Aborted at the first pump, before any line was examined; 水 not searched.
            EXPECT_EQ(kanji.rowCount(), 0u);
            EXPECT_EQ(dict.rowCount(), 0u);
        } else {
            // The first search finished as if nothing happened; 水 not searched.
            EXPECT_EQ(captions(kanji), plainKanji);
            EXPECT_EQ(captions(dict), plainDict);
        }
        expectIdle(engine, ui);
        EXPECT_EQ(ui.statusTexts.back(), "Done.");
    }
    // The button and the close request only act on a running search.
    engine.requestAbort();
    EXPECT_FALSE(engine.abortRequested());
}

TEST_F(Engine, AnExceptionInsideStillReturnsToIdle) {
    ui.onGauge = [](int) { throw std::runtime_error("gone"); };
    EXPECT_THROW(search("water"), std::runtime_error);
    ui.onGauge = nullptr;
    expectIdle(engine, ui);
    EXPECT_EQ(ui.statusTexts.back(), "Done.");
    EXPECT_FALSE(kanji.inUpdate());
    search("water"); // later requests are not refused
    EXPECT_GT(dict.rowCount(), 0u);
}

TEST_F(Engine, TargetsAndAutoClear) {
    const ResultRow marker{"marker", {}, false};
    kanji.addRow(marker);
    dict.addRow(marker);
    search("日本", SearchTarget::Kanji);
    EXPECT_EQ(captions(kanji), (std::vector<std::string>{"日", "本"}));
    EXPECT_EQ(captions(dict), (std::vector<std::string>{"marker"})); // untouched
    search("日本", SearchTarget::Dictionary);
    EXPECT_EQ(captions(kanji), (std::vector<std::string>{"日", "本"})); // untouched
    EXPECT_NE(dict.FindRowByCaption(Utf8ToSjis("日本")), -1);
    EXPECT_EQ(dict.FindRowByCaption("marker"), -1);

    options.clearKanji = false;
    options.clearDict = false;
    dict.clear();       // the last search listed 日本 [にほん] and 日本 [にっぽん]
    kanji.removeRow(0); // keep 日 only
    search("日日本", SearchTarget::Both); // the duplicate check keeps one row per kanji and word
    EXPECT_EQ(captions(kanji), (std::vector<std::string>{"日", "本"}));
    std::set<std::string> words;
    for (const std::string& w : captions(dict))
        EXPECT_TRUE(words.insert(w).second) << w;

    options.clearKanji = true;
    search("日日",
           SearchTarget::Kanji); // with Auto Clear on, a kanji twice in the text is listed twice
    EXPECT_EQ(captions(kanji), (std::vector<std::string>{"日", "日"}));
}

TEST_F(Engine, KanjiOfTheTextInTextOrderAndSorted) {
    options.kanjiSort = ListSortMode::None;
    search("語本日", SearchTarget::Kanji);
    EXPECT_EQ(captions(kanji), (std::vector<std::string>{"語", "本", "日"}));
    options.kanjiSort = ListSortMode::Position;
    setInput("日本語の語本日");
    search("語本日", SearchTarget::Kanji);
    EXPECT_EQ(captions(kanji), (std::vector<std::string>{"日", "本", "語"}));
    // A kanji that KANJIDIC lacks is skipped silently (峠 is not in the fixture).
    search("峠", SearchTarget::Kanji);
    EXPECT_EQ(kanji.rowCount(), 0u);
}

TEST_F(Engine, KanaOnlyTextSearchesTheReadings) {
    search("みず", SearchTarget::Kanji);
    ASSERT_GT(kanji.rowCount(), 0u);
    EXPECT_NE(kanji.FindRowByCaption(Utf8ToSjis("水")), -1);
    // Every row has a reading beginning with みず (after its "." marks), at a word start.
    for (std::size_t i = 0; i < kanji.rowCount(); ++i) {
        std::string readings = " " + cell(kanji, i, 1) + " " + cell(kanji, i, 2);
        readings.erase(std::remove(readings.begin(), readings.end(), '.'), readings.end());
        EXPECT_TRUE(readings.find(" みず") != std::string::npos ||
                    readings.find("、みず") != std::string::npos)
            << cell(kanji, i, 0) << ": " << readings;
    }
    // 'みず色' is a kanji-kana term: no readings search, only the kanji of the term.
    search("みず色", SearchTarget::Kanji);
    EXPECT_EQ(captions(kanji), (std::vector<std::string>{"色"}));
}

TEST_F(Engine, TryRemovedMatchRetriesTheReadingsSearch) {
    // No reading begins with 'みいず'; with 'い' removed from term and readings, 'みず' does.
    search("みいず", SearchTarget::Kanji);
    EXPECT_EQ(kanji.rowCount(), 0u);
    options.tryRemoved = true;
    options.stripChars = Utf8ToSjis("い");
    search("みいず", SearchTarget::Kanji);
    EXPECT_NE(kanji.FindRowByCaption(Utf8ToSjis("水")), -1);
}

TEST_F(Engine, CodeSearchesFollowTheMatchMode) {
    options.match = MatchMode::WholeWord;
    options.maxMatches = 10000;
    search("#S10");
    EXPECT_EQ(dict.rowCount(), 0u);   // a code term never searches the dictionary
    ASSERT_EQ(kanji.rowCount(), 24u); // the S10 lines of the fixture
    for (std::size_t i = 0; i < kanji.rowCount(); ++i) {
        const std::string strokes = ", " + cell(kanji, i, 5) + ",";
        EXPECT_NE(strokes.find(", 10,"), std::string::npos) << cell(kanji, i, 0);
    }
    // With Start, 'S1' also finds 10, 11, ...; lower case matches with case off.
    options.match = MatchMode::Start;
    options.caseSens = false;
    search("#s1");
    EXPECT_GT(kanji.rowCount(), 24u);
    EXPECT_EQ(ui.panelTexts.back().rfind("Searching for: s1", 0), 0u);
}

TEST_F(Engine, AbortDuringTheCodeSearchKeepsTheRowsFound) {
    options.match = MatchMode::WholeWord;
    options.maxMatches = 10000;
    options.kanjiSort = ListSortMode::None;
    ui.onPump = [&](int) {
        if (kanji.rowCount() > 0)
            engine.requestAbort();
    };
    search("#S10");
    ui.onPump = nullptr;
    EXPECT_GT(kanji.rowCount(), 0u);
    EXPECT_LT(kanji.rowCount(), 24u);
    EXPECT_EQ(ui.statusTexts.back(), "Done.");
    expectIdle(engine, ui);
}

// An abort stops every phase: after an abort in the Kanji Info part the
// Dictionary part does not start (no index sort, no scan, no status of its
// own); the lists are still sorted and the search ends with "Done.".
TEST_F(Engine, NoPhaseStartsAfterAnAbort) {
    struct Case {
        const char* text;
        dictdata::EdictIndexOrder otherOrder; // not the one the Dictionary part wants
    };
    const Case cases[] = {
        {"日本語を勉強する", dictdata::EdictIndexOrder::GlossLength}, // kanji lookups
        {"みず", dictdata::EdictIndexOrder::GlossLength},             // readings search
        {"water", dictdata::EdictIndexOrder::HeadwordLength},         // meanings search
    };
    for (const Case& c : cases) {
        dicts().edictIndex.sortBy(c.otherOrder);
        ui.statusTexts.clear();
        ui.panelTexts.clear();
        std::size_t shownAtAbort = 0;
        ui.onPump = [&](int) {
            if (!engine.abortRequested()) {
                engine.requestAbort();
                shownAtAbort = ui.statusTexts.size();
            }
        };
        search(c.text);
        ui.onPump = nullptr;
        EXPECT_EQ(dicts().edictIndex.order(), c.otherOrder) << c.text;
        EXPECT_EQ(dict.rowCount(), 0u) << c.text;
        EXPECT_EQ(std::vector<std::string>(ui.statusTexts.begin() + static_cast<long>(shownAtAbort),
                                           ui.statusTexts.end()),
                  std::vector<std::string>{"Done."})
            << c.text;
        expectIdle(engine, ui);
    }
}

TEST_F(Engine, EnglishTermsLoseTheirWildcardsInBothLists) {
    search("wat*");
    EXPECT_EQ(ui.panelTexts.back(), "Searching for: wat...");
    ASSERT_GT(dict.rowCount(), 0u);
    for (std::size_t i = 0; i < dict.rowCount(); ++i)
        EXPECT_NE(cell(dict, i, 2).find("wat"), std::string::npos);
}

TEST_F(Engine, MaximumMatchesIsReadAfterEachMatchingEntry) {
    search("water", SearchTarget::Dictionary);
    ASSERT_GT(dict.rowCount(), 2u);
    // Lowered while the scan pumps (before its first entry): it stops at 2.
    ui.onPump = [&](int) { options.maxMatches = 2; };
    search("water", SearchTarget::Dictionary);
    ui.onPump = nullptr;
    EXPECT_EQ(dict.rowCount(), 2u);
    options.maxMatches = 1;
    search("日本語", SearchTarget::Dictionary);
    EXPECT_EQ(captions(dict), (std::vector<std::string>{"日本語"})); // the longest entry first
}

TEST_F(Engine, DictionaryRowsAndFrequencyAverage) {
    options.match = MatchMode::WholeWord;
    search("勉強する", SearchTarget::Dictionary);
    ASSERT_EQ(dict.rowCount(), 1u); // する and 為る [する] follow a kanji
    EXPECT_EQ(cell(dict, 0, 0), "勉強");
    EXPECT_EQ(cell(dict, 0, 1), "べんきょう");
    EXPECT_EQ(cell(dict, 0, 2), "(n,vs) (1) study, (n,vs) (2) diligence, (n,vs) (3) discount, "
                                "reduction, (P)");
    EXPECT_EQ(cell(dict, 0, 3), "589"); // (1066 + 112) / 2
    search("舁く", SearchTarget::Dictionary);
    EXPECT_EQ(cell(dict, 0, 3), "2500"); // 舁 has no F field
    search("です", SearchTarget::Dictionary);
    EXPECT_EQ(cell(dict, 0, 3), ""); // kana only
}

TEST_F(Engine, StatusAndAutoSelectAtTheEnd) {
    search("water", SearchTarget::Both, true);
    EXPECT_EQ(ui.selectAlls, 1);
    search("water", SearchTarget::Both, false);
    EXPECT_EQ(ui.selectAlls, 1);
    options.selectAll = false;
    search("water", SearchTarget::Both, true);
    EXPECT_EQ(ui.selectAlls, 1);
    EXPECT_FALSE(ui.panels);
    EXPECT_EQ(ui.statusTexts.back(), "Done.");
    EXPECT_NE(std::find(ui.statusTexts.begin(), ui.statusTexts.end(), "Searching...            "),
              ui.statusTexts.end());
}

TEST_F(Engine, TextWithoutTermsOnlyClears) {
    kanji.addRow(ResultRow{"x", {}, false});
    search("... 123 。");
    EXPECT_EQ(kanji.rowCount(), 0u);
    EXPECT_EQ(dict.rowCount(), 0u);
    EXPECT_EQ(ui.statusTexts.back(), "Done.");
}

TEST_F(Engine, RomajiInputSearchesKana) {
    options.romaji = true;
    search("mizu", SearchTarget::Kanji);
    const std::vector<std::string> romaji = captions(kanji);
    options.romaji = false;
    search("みず", SearchTarget::Kanji);
    EXPECT_EQ(romaji, captions(kanji));
    options.romaji = true;
    search("123",
           SearchTarget::Kanji); // no romaji term: searched as English, which gives none either
    EXPECT_EQ(kanji.rowCount(), 0u);
}

// The key summaries and the merging of identical terms never change a
// result: every query gives the same rows with and without them.
TEST_F(Engine, KeySummariesGiveTheSameRows) {
    const char* queries[] = {"うまく翻訳できるかやってみよう。",
                             "日本語を勉強する",
                             "みず",
                             "にほん",
                             "水色",
                             "お茶",
                             "か",
                             "カタカナ",
                             "自??車",
                             "*茶",
                             "東海道",
                             "学生",
                             "私は見る",
                             "日本語、日本語、日本",
                             "する。勉強する。する",
                             "みずみず、みず"};
    for (bool substrings : {true, false}) {
        for (MatchMode mode :
             {MatchMode::Start, MatchMode::Anywhere, MatchMode::End, MatchMode::WholeWord}) {
            for (const char* q : queries) {
                options.substrings = substrings;
                options.match = mode;
                options.maxMatches = 10000;
                options.dictSort = ListSortMode::None;
                search(q, SearchTarget::Dictionary);
                const std::vector<std::string> withCache = captions(dict);

                // The scan alone, without summaries; merging identical terms
                // or comparing every term in turn.
                const jtext::TermList terms =
                    jtext::MakeSearchTerms(Utf8ToSjis(q), false, true).japaneseTerms;
                for (const bool merge : {true, false}) {
                    ResultList plain(ListId::Dict, DictColumnCaptions());
                    SearchRun run = runWithoutFilters(plain, merge);
                    JapaneseDictionaryScan(run, terms);
                    EXPECT_EQ(withCache, captions(plain))
                        << q << " mode " << static_cast<int>(mode) << " merge " << merge;
                }
            }
        }
    }
}

// Records that point outside the data (an index nobody checked) give no
// rows and never upset the entry summaries: every search answers as it does
// without them.
TEST(EngineOnABadIndex, RecordsOutsideTheDataAreHarmless) {
    dictdata::Dictionaries d = testing::loadDictionaries(LEXI_TEST_DATA);
    std::vector<dictdata::EdictIndexRecord> records(d.edictIndex.begin(), d.edictIndex.end());
    const auto size = static_cast<std::int32_t>(d.edict.source().size());
    records.push_back({-1, jtext::tkKanji, 10, 10});
    records.push_back({size + 100, jtext::tkHiragana, 20, 30});
    records.push_back({0x7FFFFFFF, jtext::tkOther, 255, 65535});
    records.push_back(records[3]);
    dictdata::EdictIndex bad(records);
    bad.sortBy(dictdata::EdictIndexOrder::GlossLength);

    PlainSearchOptions options;
    options.maxMatches = 10000;
    QuietSearchUi ui;
    auto rowsOf = [&](dictdata::EdictIndex& index, const char* utf8) {
        ResultList kanji(ListId::Kanji, KanjiColumnCaptions());
        ResultList dict(ListId::Dict, DictColumnCaptions());
        SearchEngine engine(SearchData{index, d.kanjidicIndex, d.edict, d.kanjidic}, kanji, dict,
                            options, SearchUi{ui, ui, ui, ui});
        engine.RunSearch(Utf8ToSjis(utf8), false, SearchTarget::Dictionary);
        std::set<std::string> words;
        for (const ResultRow& r : dict.rows())
            words.insert(r.caption + "|" + r.subItems[1]);
        return words;
    };
    for (const bool common : {false, true}) {
        options.common = common;
        for (const char* q : {"日本語を勉強する", "みず", "water", "tea"})
            EXPECT_EQ(rowsOf(bad, q), rowsOf(d.edictIndex, q)) << q << " common " << common;
    }
}

// The gloss signatures never change a result either.
TEST_F(Engine, GlossSignaturesGiveTheSameRows) {
    const char* queries[] = {"tea",
                             "green black +tea",
                             "\"green tea\"",
                             "water",
                             "WATER",
                             "+water +hot",
                             "a",
                             "wat*",
                             "japanese",
                             "o-",
                             "k"};
    for (bool caseSensitive : {true, false}) {
        for (MatchMode mode :
             {MatchMode::Start, MatchMode::Anywhere, MatchMode::End, MatchMode::WholeWord}) {
            for (const char* q : queries) {
                options.caseSens = caseSensitive;
                options.match = mode;
                options.maxMatches = 10000;
                options.dictSort = ListSortMode::None;
                search(q, SearchTarget::Dictionary);
                const std::vector<std::string> withCache = captions(dict);

                // A Dictionary-only search: the terms keep their "*" and "?".
                jtext::SearchTerms terms =
                    jtext::MakeSearchTerms(Utf8ToSjis(q), false, caseSensitive);
                ResultList plain(ListId::Dict, DictColumnCaptions());
                SearchRun run = runWithoutFilters(plain);
                SearchDictionaryByTerms(run, terms.required, terms.optional);
                EXPECT_EQ(withCache, captions(plain)) << q << " mode " << static_cast<int>(mode);
            }
        }
    }
}

TEST(GlossSignature, CoversEveryTermTheTextHolds) {
    const char* texts[] = {"/(n) Green tea/Japanese TEA/", "/teapot", "/a", "", "/\x83\x41/B"};
    const char* terms[] = {"tea", "green", "japanese", "te", "a", "pot", "b", "x", "TEA"};
    for (const char* text : texts) {
        for (const char* term : terms) {
            const std::string lowered = jtext::DbcsLowerCase(text);
            if (jtext::DbcsPos(term, text) != 0 || jtext::DbcsPos(term, lowered) != 0) {
                EXPECT_TRUE(Covers(SignatureOf(text), SignatureOf(term))) << text << " " << term;
            }
        }
    }
    EXPECT_FALSE(Covers(SignatureOf("/teapot"), SignatureOf("green")));
}

} // namespace
} // namespace lexi::search::testing
