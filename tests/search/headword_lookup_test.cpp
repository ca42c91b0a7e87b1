// The Japanese scan through the sorted needles of the key summaries: it reads
// only the entries a text can match, and gives the rows, the order and the
// Maximum Matches cut of the scan that passes over every entry.

#include "search_fixture.h"

#include "search/edict_key_cache.h"
#include "search/japanese_search.h"
#include "search/search_run.h"

#include "dictdata/dict_lines.h"
#include "jtext/terms.h"

#include <filesystem>
#include <fstream>
#include <random>
#include <set>

namespace lexi::search::testing {
namespace {

using jtext::SjisToUtf8;
using jtext::Utf8ToSjis;
using Rows = std::vector<std::vector<std::string>>;

Rows rowsOf(const ResultList& list) {
    Rows out;
    for (const ResultRow& r : list.rows()) {
        std::vector<std::string> cells{SjisToUtf8(r.caption)};
        for (const SjisBytes& c : r.subItems)
            cells.push_back(SjisToUtf8(c));
        out.push_back(std::move(cells));
    }
    return out;
}

// Dictionary-only scans over one set of dictionaries, with the key summaries,
// through the sorted needles or over every entry.
class Scanner {
  public:
    explicit Scanner(dictdata::Dictionaries& d) : m_d(d) {}

    struct Result {
        Rows rows;
        std::size_t compared = 0;
    };

    Result scan(const std::string& utf8, bool lookup,
                SearchTarget target = SearchTarget::Dictionary) {
        const jtext::TermList terms =
            jtext::MakeSearchTerms(Utf8ToSjis(utf8), false, true).japaneseTerms;
        ResultList list(ListId::Dict, DictColumnCaptions());
        ResultList kanji(ListId::Kanji, KanjiColumnCaptions());
        SearchRun run{options,
                      m_ui,
                      m_notAborted,
                      *m_d.edict.memory(),
                      *m_d.kanjidic.memory(),
                      m_d.edictIndex,
                      m_d.kanjidicIndex,
                      kanji,
                      list,
                      target,
                      {},
                      {},
                      &m_cache,
                      nullptr};
        run.headwordLookup = lookup;
        JapaneseDictionaryScan(run, terms);
        return {rowsOf(list), run.entriesCompared};
    }

    PlainSearchOptions options;

  private:
    dictdata::Dictionaries& m_d;
    ScriptedUi m_ui;
    EdictKeyCache m_cache;
    bool m_notAborted = false;
};

class HeadwordLookup : public EngineFixture {};

// Random texts made of the fixture's headwords and readings, particles,
// punctuation, stray characters and wildcards, under random option sets.
TEST_F(HeadwordLookup, GivesTheRowsOfTheFullScan) {
    std::vector<std::string> words;
    jtext::SjisBytes scratch;
    for (const dictdata::EdictIndexRecord& r : dicts().edictIndex.records()) {
        const jtext::SjisView key = dictdata::edictKeyPart(*dicts().edict.memory(), r, scratch);
        const jtext::SjisView head = dictdata::edictHeadword(key);
        words.push_back(SjisToUtf8(head));
        const std::size_t open = key.find('[');
        const std::size_t close = key.find(']');
        if (open != jtext::SjisView::npos && close != jtext::SjisView::npos && close > open)
            words.push_back(SjisToUtf8(key.substr(open + 1, close - open - 1)));
    }
    const std::vector<std::string> others = {"は", "を", "の", "に", "が", "で", "。",
                                             "、", "る", "う", "っ", "ー", "水", "本",
                                             "カ", "*",  "?",  "ａ", "x",  " "};
    const MatchMode modes[] = {MatchMode::None, MatchMode::Start, MatchMode::Anywhere,
                               MatchMode::End, MatchMode::WholeWord};
    const int maxima[] = {1, 2, 3, 5, 10000};

    Scanner scanner(dicts());
    std::mt19937 rng(20261214);
    auto pick = [&rng](std::size_t n) { return static_cast<std::size_t>(rng() % n); };
    std::size_t shortcuts = 0;
    for (int round = 0; round < 600; ++round) {
        std::string text;
        const std::size_t pieces = 1 + pick(5);
        for (std::size_t p = 0; p < pieces; ++p)
            text += pick(10) < 6 ? words[pick(words.size())] : others[pick(others.size())];
        PlainSearchOptions& o = scanner.options;
        o.match = modes[pick(5)];
        o.substrings = pick(2) == 0;
        o.maxMatches = maxima[pick(5)];
        o.clipLink = pick(4) == 0;
        o.tryRemoved = pick(8) == 0;
        const SearchTarget target = pick(2) == 0 ? SearchTarget::Dictionary : SearchTarget::Both;

        const Scanner::Result fast = scanner.scan(text, true, target);
        const Scanner::Result full = scanner.scan(text, false, target);
        EXPECT_EQ(fast.rows, full.rows)
            << text << " mode " << static_cast<int>(o.match) << " substrings " << o.substrings
            << " max " << o.maxMatches << " clip " << o.clipLink << " removed " << o.tryRemoved;
        if (fast.compared < full.compared)
            ++shortcuts;
    }
    // Most texts go through the needles: the comparison above is not of the
    // full scan with itself.
    EXPECT_GT(shortcuts, 300u);
}

TEST_F(HeadwordLookup, ReadsOnlyWhatTheTextCanMatch) {
    struct Case {
        const char* text;
        MatchMode mode;
        bool everyEntry; // the text's terms cannot be looked up
    };
    const Case cases[] = {
        {"うまく翻訳できるかやってみよう。", MatchMode::Start, false},
        {"日本語を勉強する", MatchMode::WholeWord, false},
        {"みず", MatchMode::End, true},       // "*みず" can match any entry
        {"*茶", MatchMode::WholeWord, true},  // so can a typed leading wildcard
        {"お?", MatchMode::WholeWord, false}, // a literal before the wildcard
        {"学生", MatchMode::Anywhere, true},
    };
    Scanner scanner(dicts());
    scanner.options.maxMatches = 10000;
    const std::size_t entries = dicts().edictIndex.size();
    for (const Case& c : cases) {
        scanner.options.match = c.mode;
        const Scanner::Result fast = scanner.scan(c.text, true);
        const Scanner::Result full = scanner.scan(c.text, false);
        EXPECT_EQ(full.compared, entries) << c.text;
        EXPECT_EQ(fast.rows, full.rows) << c.text;
        if (c.everyEntry)
            EXPECT_EQ(fast.compared, entries) << c.text;
        else
            EXPECT_LT(fast.compared, entries / 4) << c.text;
    }
}

// Cutting a match out of a term puts a blank in it, and so makes keys the
// term did not have. An entry whose reading holds a blank (a line as found in
// damaged files) can then match the rest: the scan looks up the new keys.
TEST(HeadwordLookupCutOut, LooksUpTheKeysACutOutMakes) {
    const std::filesystem::path folder =
        std::filesystem::path(::testing::TempDir()) / "headword-lookup-cut";
    std::filesystem::create_directories(folder);
    std::filesystem::copy_file(std::string(LEXI_TEST_DATA) + "/kanjidic", folder / "kanjidic",
                               std::filesystem::copy_options::overwrite_existing);
    {
        std::ofstream edict(folder / "edict", std::ios::binary);
        edict << Utf8ToSjis("　？？？ /header/\n"
                            "日本語 [にほんご] /(n) Japanese/\n"
                            "亜伊 [あ い] /(n) a blank in the reading/\n"
                            "本 [ほん] /(n) book/\n");
        // Entries no key of the text finds, so that the scan looks up the few
        // it can match.
        for (const char* animal : {"犬", "猫", "鳥", "魚", "馬", "牛", "羊", "虎", "竜", "亀",
                                   "蛇", "狐", "狸", "熊", "鹿", "猿", "象", "鯨", "鶴", "鷹"})
            edict << Utf8ToSjis(std::string(animal) + " [けもの] /(n) an animal/\n");
    }
    dictdata::Dictionaries d = loadDictionaries(folder.string());
    Scanner scanner(d);
    scanner.options.match = MatchMode::WholeWord;
    scanner.options.substrings = false;
    scanner.options.maxMatches = 10000;
    const Scanner::Result full = scanner.scan("あ日本語い", false);
    ASSERT_EQ(full.rows.size(), 2u);
    EXPECT_EQ(full.rows[1][0], "亜伊"); // "あ い" once 日本語 is cut out
    const Scanner::Result fast = scanner.scan("あ日本語い", true);
    EXPECT_EQ(fast.rows, full.rows);
    EXPECT_LT(fast.compared, full.compared);
    std::filesystem::remove_all(folder);
}

// The needle table on its own: exact keys, length limits and prefixes.
TEST(HeadwordKeys, FindsEntriesByNeedle) {
    auto info = [](const std::string& headUtf8, const std::string& readingUtf8,
                   std::uint8_t flags = 0) {
        const SjisBytes head = Utf8ToSjis(headUtf8);
        const SjisBytes reading = Utf8ToSjis(readingUtf8);
        EntryKeyInfo i;
        for (std::size_t k = 0; k < 4 && k < head.size(); ++k)
            i.head[k] = head[k];
        for (std::size_t k = 0; k < 4 && k < reading.size(); ++k)
            i.reading[k] = reading[k];
        i.headLength = static_cast<std::uint8_t>(head.size());
        i.readingLength = static_cast<std::uint8_t>(reading.size());
        i.flags = flags;
        return i;
    };
    const std::vector<EntryKeyInfo> summaries = {
        info("日本語", "にほんご"),                    // 0
        info("日本", "にほん"),                        // 1
        info("日", "ひ"),                              // 2
        info("にほん", ""),                            // 3
        info("書く", "かく", EntryKeyInfo::kStemRule), // 4
        info("x", ""),                                 // 5
        info("", "", EntryKeyInfo::kSlow),             // 6
        info("日本酒", "にほんしゅ"),                  // 7
    };
    HeadwordKeys keys;
    keys.build(summaries);
    ASSERT_TRUE(keys.built());
    auto exact = [&](const std::string& utf8, std::size_t length, std::size_t maxLength) {
        const SjisBytes s = Utf8ToSjis(utf8);
        std::set<std::uint32_t> found;
        keys.forNeedleKey(NeedleKey(s.data(), length), maxLength,
                          [&](std::uint32_t i) { found.insert(i); });
        return found;
    };
    auto prefix = [&](const std::string& utf8, std::size_t n) {
        const SjisBytes s = Utf8ToSjis(utf8);
        std::set<std::uint32_t> found;
        keys.forPrefix(s.data(), n, [&](std::uint32_t i) { found.insert(i); });
        return found;
    };
    using Set = std::set<std::uint32_t>;
    EXPECT_EQ(exact("日本", 4, 255), (Set{0, 1, 7}));
    EXPECT_EQ(exact("日本", 4, 4), (Set{1}));            // 日本語 and 日本酒 are longer
    EXPECT_EQ(exact("日", 2, 255), (Set{2}));            // two-byte needles only
    EXPECT_EQ(exact("にほ", 4, 255), (Set{0, 1, 3, 7})); // readings and kana headwords
    EXPECT_EQ(exact("にほ", 4, 6), (Set{1, 3}));
    EXPECT_EQ(exact("書", 2, 255), (Set{4})); // the stem of 書く
    EXPECT_EQ(exact("x", 1, 255), (Set{5}));
    EXPECT_EQ(exact("水", 2, 255), Set{});
    EXPECT_EQ(prefix("日", 2), (Set{0, 1, 2, 7}));
    EXPECT_EQ(prefix("x", 1), (Set{5}));
    EXPECT_EQ(std::vector<std::uint32_t>(keys.unsummarized().begin(), keys.unsummarized().end()),
              std::vector<std::uint32_t>{6});
}

} // namespace
} // namespace lexi::search::testing
