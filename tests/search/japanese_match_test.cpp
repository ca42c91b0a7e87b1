// The Japanese text search's entry matching: kind compatibility, the verb
// stem, hiragana-entry and reading rules, wildcard terms, the cut-out, the
// patterns and flags made before a scan, and the quick pre-tests.

#include "search/japanese_search.h"

#include "jtext/char_class.h"
#include "jtext/dbcs.h"
#include "jtext/unicode_bridge.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <random>
#include <set>
#include <string>
#include <vector>

namespace lexi::search {
namespace {

using jtext::TermKind;
using jtext::Utf8ToSjis;

jtext::Term term(const std::string& utf8) {
    jtext::SjisBytes t = Utf8ToSjis(utf8);
    return {t, jtext::ClassifyTextKind(t)};
}

// Matches one entry key ("日本 [にほん]") against terms; returns whether it
// matched and leaves the terms in `after`.
bool matchKey(const std::string& key, std::vector<std::string> terms, bool substrings = true,
              std::vector<bool> flags = {}, jtext::TermList* after = nullptr) {
    jtext::TermList list;
    for (const std::string& t : terms)
        list.push_back(term(t));
    JapaneseScanState state(list, flags);
    const jtext::SjisBytes k = Utf8ToSjis(key);
    const jtext::SjisView headword = jtext::SjisView(k).substr(0, k.find(' '));
    const bool r =
        MatchDictionaryKey(k, jtext::ClassifyTextKind(headword), k.size() + 1, state, substrings);
    if (after)
        *after = state.terms();
    return r;
}

TEST(JapaneseMatch, KindCompatibilityTable) {
    struct Case {
        TermKind term;
        std::vector<int> entries;
    };
    const Case cases[] = {{jtext::tkKatakana, {1}}, {jtext::tkHiragana, {4, 6, 7}},
                          {jtext::tkKanji, {6}},    {jtext::tkKanjiKana, {4, 6, 7}},
                          {jtext::tkOther, {99}},   {jtext::tkEnglish, {}}};
    for (const Case& c : cases) {
        for (int e : {1, 3, 4, 6, 7, 8, 99}) {
            const bool want = std::find(c.entries.begin(), c.entries.end(), e) != c.entries.end();
            EXPECT_EQ(KindsCompatible(c.term, static_cast<std::uint8_t>(e)), want)
                << int(c.term) << " vs " << e;
        }
    }
}

TEST(JapaneseMatch, HeadwordStemHiraganaAndReadingRules) {
    struct Case {
        const char* key;
        const char* term;
        bool match;
    };
    const Case cases[] = {
        {"日本 [にほん]", "日本語", true},    // headword inside the term
        {"日本 [にほん]", "にほんご", false}, // reading followed by a non-particle hiragana
        {"日本 [にほん]", "にほんの", true},  // ... by a particle
        {"日本 [にほん]", "にほん", true},    // the reading alone
        {"書く [かく]", "書きます", true},    // verb stem + hiragana
        {"書く [かく]", "書は", false},       // stem + particle
        {"書く [かく]", "書", false},         // nothing after the stem
        {"書く [かく]", "書カ", false},       // katakana after the stem (kind 6 term anyway)
        {"する", "勉強する", false},          // after a kanji
        {"する", "をする", true},             // after a particle
        {"する", "する", true},               // first
        {"する", "かする", false},            // after another hiragana
        {"する", "ないする", false},          // after い (no particle, u-row ending or な)
        {"は", "は", true},                   // one-character entry, one-character term
        {"は", "はし", false},                // ... never inside a longer term
        {"橋 [はし]", "はしる", false},       // reading followed by る
        {"橋 [はし]", "はしを", true},
        {"橋 [はし]", "大はし", false}, // reading after a kanji
        {"水 [み]", "みず", false},     // two-byte reading in a longer term
        {"カタカナ", "カタカナ", true},
        {"カタカナ", "かたかな", false}, // kinds 1 and 4 are never compared
    };
    for (const Case& c : cases) {
        EXPECT_EQ(matchKey(c.key, {c.term}), c.match) << c.key << " in " << c.term;
    }
    // 'う' before the entry is a u-row ending, 'な' is allowed too.
    EXPECT_TRUE(matchKey("する", {"うする"}));
    EXPECT_TRUE(matchKey("する", {"なする"}));
}

TEST(JapaneseMatch, OnlyTheFirstOccurrenceIsExamined) {
    // 'する' first stands after 'か' (rejected); the later one after 'を' is not tried.
    EXPECT_FALSE(matchKey("する", {"かするをする"}));
    // The next term is examined after a rejected one.
    EXPECT_TRUE(matchKey("する", {"かする", "をする"}));
}

TEST(JapaneseMatch, CutOutWithoutSubstrings) {
    jtext::TermList after;
    EXPECT_TRUE(matchKey("日本語 [にほんご]", {"日本語を"}, false, {}, &after));
    ASSERT_EQ(after.size(), 1u);
    EXPECT_EQ(after[0].text, " " + Utf8ToSjis("を"));
    EXPECT_EQ(after[0].kind, jtext::tkHiragana);
    // A match by the stem cuts out the stem only; by the reading, the reading.
    EXPECT_TRUE(matchKey("書く [かく]", {"書きます"}, false, {}, &after));
    EXPECT_EQ(after[0].text, " " + Utf8ToSjis("きます"));
    EXPECT_TRUE(matchKey("日本 [にほん]", {"にほんの"}, false, {}, &after));
    EXPECT_EQ(after[0].text, " " + Utf8ToSjis("の"));
    // With substrings the term stays.
    EXPECT_TRUE(matchKey("日本 [にほん]", {"日本語"}, true, {}, &after));
    EXPECT_EQ(after[0].text, Utf8ToSjis("日本語"));
}

TEST(JapaneseMatch, WildcardTerms) {
    // Flagged terms go through the wildcard matcher, headword or (kana kinds) reading.
    EXPECT_TRUE(matchKey("日本語 [にほんご]", {"日本*"}, true, {true}));
    EXPECT_FALSE(matchKey("日本語 [にほんご]", {"日本*"}, true, {false})); // literal compare
    EXPECT_TRUE(matchKey("日本 [にほん]", {"日本*"}, true, {false}));      // headword in '日本*'
    EXPECT_TRUE(matchKey("日本語 [にほんご]", {"にほ*"}, true, {true}));
    EXPECT_TRUE(matchKey("自動車 [じどうしゃ]", {"自??車"}, true, {true}));
    EXPECT_FALSE(matchKey("自転車 [じてんしゃ]", {"自?車"}, true, {true}));
    // A wildcard match never cuts the term.
    jtext::TermList after;
    EXPECT_TRUE(matchKey("日本語 [にほんご]", {"日本*"}, false, {true}, &after));
    EXPECT_EQ(after[0].text, Utf8ToSjis("日本*"));
}

// The first candidate by term position decides, whether it is found by its
// boundary keys, by its leading literal bytes or (a leading "*") for every
// entry; only a plain term is cut.
TEST(JapaneseMatch, FirstTermByPositionDecidesAcrossCandidateKinds) {
    struct Case {
        std::string key;
        std::vector<std::string> terms;
        std::vector<bool> flags;
        std::vector<std::string> after;
    };
    const Case cases[] = {
        {"日本 [にほん]", {"*本", "日本語"}, {true, false}, {"*本", "日本語"}},
        {"日本 [にほん]", {"日本語", "*本"}, {false, true}, {" 語", "*本"}},
        {"日本 [にほん]", {"*ほん", "にほんの"}, {true, false}, {"*ほん", "にほんの"}},
        {"日本 [にほん]", {"にほんの", "*ほん"}, {false, true}, {" の", "*ほん"}},
        {"日本 [にほん]", {"日*", "*本", "日本語"}, {true, true, false}, {"日*", "*本", "日本語"}},
        {"日本 [にほん]", {"日本語", "日*", "*本"}, {false, true, true}, {" 語", "日*", "*本"}},
        // A leading-wildcard term that does not match, or is of a kind never
        // compared: passed over.
        {"日本 [にほん]", {"*日本語です", "日本語"}, {true, false}, {"*日本語です", " 語"}},
        {"日本 [にほん]", {"*ホン", "にほんの"}, {true, false}, {"*ホン", " の"}},
        // The later of two identical plain terms is cut only after the first.
        {"日本", {"*本語", "日本", "日本"}, {true, false, false}, {"*本語", " ", "日本"}},
    };
    for (const Case& c : cases) {
        jtext::TermList after;
        EXPECT_TRUE(matchKey(c.key, c.terms, false, c.flags, &after)) << c.key;
        ASSERT_EQ(after.size(), c.after.size());
        for (std::size_t i = 0; i < after.size(); ++i)
            EXPECT_EQ(after[i].text, Utf8ToSjis(c.after[i])) << c.key << " term " << i;
    }
}

TEST(JapaneseMatch, PreparePatternsFlagsAndRemoval) {
    const jtext::TermList terms = {term("日本"), term("みず")};
    struct Case {
        MatchMode mode;
        std::vector<std::string> texts;
    };
    const Case cases[] = {
        {MatchMode::Start, {"日本", "みず", "日本*", "みず*"}},
        {MatchMode::Anywhere, {"日本", "みず", "*日本*", "*みず*"}},
        {MatchMode::End, {"日本", "みず", "*日本", "*みず"}},
        {MatchMode::WholeWord, {"日本", "みず"}},
        {MatchMode::None, {"日本", "みず"}},
    };
    for (const Case& c : cases) {
        const JapaneseScanState s =
            PrepareJapaneseScan(terms, c.mode, false, SearchTarget::Both, false, "");
        ASSERT_EQ(s.terms().size(), c.texts.size());
        for (std::size_t i = 0; i < c.texts.size(); ++i) {
            EXPECT_EQ(s.terms()[i].text, Utf8ToSjis(c.texts[i]));
            EXPECT_EQ(s.terms()[i].kind, terms[i % 2].kind);
            EXPECT_EQ(s.wildcardFlags()[i], i >= 2);
        }
    }
    // The Clipboard Link turns the flags off except for a Dictionary-only search.
    for (SearchTarget t : {SearchTarget::Both, SearchTarget::Kanji}) {
        const JapaneseScanState s =
            PrepareJapaneseScan(terms, MatchMode::Start, true, t, false, "");
        for (bool f : s.wildcardFlags())
            EXPECT_FALSE(f);
    }
    EXPECT_TRUE(
        PrepareJapaneseScan(terms, MatchMode::Start, true, SearchTarget::Dictionary, false, "")
            .wildcardFlags()[2]);
    // A first term with a wildcard: no patterns.
    const jtext::TermList wild = {term("日*"), term("みず")};
    const JapaneseScanState w =
        PrepareJapaneseScan(wild, MatchMode::Start, false, SearchTarget::Both, false, "");
    EXPECT_EQ(w.terms().size(), 2u);
    EXPECT_TRUE(w.wildcardFlags()[0]);
    EXPECT_FALSE(w.wildcardFlags()[1]);
    // Removal strips the terms after their flags were taken.
    const jtext::TermList longVowel = {term("コーヒー")};
    const JapaneseScanState r = PrepareJapaneseScan(longVowel, MatchMode::Start, false,
                                                    SearchTarget::Both, true, Utf8ToSjis("ー"));
    EXPECT_EQ(r.terms()[0].text, Utf8ToSjis("コヒ"));
    EXPECT_EQ(r.terms()[1].text, Utf8ToSjis("コヒ*"));
}

// Random Shift-JIS-ish texts over a small alphabet with lead bytes, ASCII,
// wildcards and kana, to cross-check the quick tests against the full ones.
std::string randomText(std::mt19937& rng, std::size_t maxChars) {
    static const std::vector<std::string> alphabet = {
        "a",        "*",        "?",        " ",        "\x82\xA0", "\x82\xA4",
        "\x82\xB7", "\x82\xE9", "\x82\xCD", "\x83\x41", "\x88\x9F", "\x93\xFA",
        "\x96\x7B", "\x81\x5B", "\x82",     "\x5B",     "\xA0"};
    std::uniform_int_distribution<std::size_t> len(0, maxChars);
    std::uniform_int_distribution<std::size_t> pick(0, alphabet.size() - 1);
    std::string s;
    for (std::size_t n = len(rng); n > 0; --n)
        s += alphabet[pick(rng)];
    return s;
}

TEST(JapaneseMatch, BoundaryKeysHoldEveryNeedleDbcsPosFinds) {
    std::mt19937 rng(7);
    int found = 0;
    for (int i = 0; i < 20000; ++i) {
        const std::string text = randomText(rng, 12);
        const std::string needle = randomText(rng, 3);
        std::set<BoundaryKey> keys;
        ForEachBoundaryKey(text, [&](BoundaryKey k) { keys.insert(k); });
        if (!needle.empty() && jtext::DbcsPos(needle, text) != 0) {
            ++found;
            EXPECT_EQ(keys.count(NeedleKey(needle.data(), needle.size())), 1u)
                << "needle " << needle << " in " << text;
        }
    }
    EXPECT_GT(found, 1000);
}

// Merging identical terms and comparing only the candidates changes nothing:
// for the same entries in the same order, the merged state and the literal
// one (every term in turn) match the same entries and leave the same terms,
// also when matches are cut out of terms that occur several times.
TEST(JapaneseMatch, MergedTermsMatchAsEveryTermInTurn) {
    std::mt19937 rng(23);
    std::uniform_int_distribution<int> coin(0, 1);
    std::uniform_int_distribution<int> few(1, 6);
    int matched = 0;
    for (int round = 0; round < 400; ++round) {
        jtext::TermList terms;
        std::vector<bool> flags;
        // Every 40th round has hundreds of terms: the merged state's table
        // of slots grows while it takes them and while cut-outs add slots.
        const bool many = round % 40 == 39;
        const int distinct = many ? 200 : few(rng);
        std::vector<std::string> texts;
        for (int t = 0; t < distinct; ++t)
            texts.push_back(randomText(rng, 6));
        for (int t = many ? 400 : few(rng) + few(rng); t > 0; --t) {
            const std::string& text = texts[rng() % texts.size()];
            terms.push_back({text, jtext::ClassifyTextKind(text)});
            flags.push_back(coin(rng) == 1 && coin(rng) == 1);
        }
        const bool substrings = coin(rng) == 1;
        JapaneseScanState merged(terms, flags, true);
        JapaneseScanState literal(terms, flags, false);
        for (int e = 0; e < 60; ++e) {
            std::string key = randomText(rng, 4);
            if (coin(rng))
                key += " [" + randomText(rng, 3) + "]";
            const std::uint8_t kind = jtext::ClassifyTextKind(key.substr(0, key.find(' ')));
            const bool a = MatchDictionaryKey(key, kind, key.size() + 1, merged, substrings);
            const bool b = MatchDictionaryKey(key, kind, key.size() + 1, literal, substrings);
            ASSERT_EQ(a, b) << "key " << key << " round " << round;
            matched += a;
            ASSERT_EQ(merged.terms().size(), literal.terms().size());
            for (std::size_t i = 0; i < literal.terms().size(); ++i) {
                ASSERT_EQ(merged.terms()[i].text, literal.terms()[i].text) << round << " " << i;
                ASSERT_EQ(merged.terms()[i].kind, literal.terms()[i].kind) << round << " " << i;
            }
        }
    }
    EXPECT_GT(matched, 500);
}

TEST(JapaneseMatch, KeySummaryNeverRejectsAMatchingEntry) {
    std::mt19937 rng(11);
    std::uniform_int_distribution<int> coin(0, 1);
    int matched = 0;
    for (int i = 0; i < 6000; ++i) {
        std::string key = randomText(rng, 5);
        if (coin(rng))
            key += " [" + randomText(rng, 4) + "]";
        const std::string headword = key.substr(0, key.find(' '));
        const std::uint8_t kind = jtext::ClassifyTextKind(headword);
        jtext::TermList terms;
        std::vector<bool> flags;
        for (int t = 0; t < 2; ++t) {
            std::string text = randomText(rng, 6);
            terms.push_back({text, jtext::ClassifyTextKind(text)});
            flags.push_back(coin(rng) == 1);
        }
        JapaneseScanState quick(terms, flags);
        JapaneseScanState full(terms, flags);
        const EntryKeyInfo info = SummarizeKey(key, kind);
        const bool may = EntryMayMatch(info, kind, key.size() + 1, quick);
        const bool does = MatchDictionaryKey(key, kind, key.size() + 1, full, coin(rng) == 1);
        if (does) {
            ++matched;
            EXPECT_TRUE(may) << "key " << key;
        }
    }
    EXPECT_GT(matched, 50); // the generator does produce matches
}

// Terms with a leading wildcard are candidates of every entry: the quick test
// passes an entry for them only when one is short enough and of a kind the
// entry is compared with.
TEST(JapaneseMatch, KeySummaryWeighsLeadingWildcards) {
    struct Case {
        std::string key;
        std::string term;
        bool may;
    };
    const Case cases[] = {
        {"日本", "*本", true},
        {"日本", "*日本語です", false},    // more bytes than the key
        {"日本 [にほん]", "*ほん", true},  // a kana term, by the reading
        {"日本 [にほん]", "*ホン", false}, // katakana: not compared
        {"アメリカ", "*リカ", true},
        {"アメリカ", "*りか", false},
    };
    for (const Case& c : cases) {
        const jtext::SjisBytes key = Utf8ToSjis(c.key);
        const std::uint8_t kind =
            jtext::ClassifyTextKind(jtext::SjisView(key).substr(0, key.find(' ')));
        JapaneseScanState state({term(c.term)}, {true});
        EXPECT_EQ(EntryMayMatch(SummarizeKey(key, kind), kind, key.size() + 1, state), c.may)
            << c.key << " / " << c.term;
    }
}

// The candidates the quick test lists, handed to the match, give what the
// match finds by itself: the same entries match and the same terms are cut,
// over a run of entries against one state.
TEST(JapaneseMatch, CandidatesHandedOnMatchAsTheKeysOwn) {
    std::mt19937 rng(31);
    std::uniform_int_distribution<int> coin(0, 1);
    std::uniform_int_distribution<int> few(1, 6);
    int handedOn = 0;
    int matched = 0;
    for (int round = 0; round < 300; ++round) {
        jtext::TermList terms;
        std::vector<bool> flags;
        for (int t = few(rng); t > 0; --t) {
            std::string text = (coin(rng) == 1 ? "*" : "") + randomText(rng, 5);
            terms.push_back({text, jtext::ClassifyTextKind(text)});
            flags.push_back(coin(rng) == 1);
        }
        const bool substrings = coin(rng) == 1 && coin(rng) == 1;
        JapaneseScanState handed(terms, flags);
        JapaneseScanState own(terms, flags);
        for (int e = 0; e < 40; ++e) {
            std::string key = randomText(rng, 4);
            if (coin(rng))
                key += " [" + randomText(rng, 3) + "]";
            const std::uint8_t kind = jtext::ClassifyTextKind(key.substr(0, key.find(' ')));
            const std::vector<std::uint32_t>* listed = nullptr;
            const bool may =
                EntryMayMatch(SummarizeKey(key, kind), kind, key.size() + 1, handed, &listed);
            handedOn += listed != nullptr;
            const bool a =
                may && MatchDictionaryKey(key, kind, key.size() + 1, handed, substrings, listed);
            const bool b = MatchDictionaryKey(key, kind, key.size() + 1, own, substrings);
            ASSERT_EQ(a, b) << "key " << key << " round " << round;
            matched += a;
            for (std::size_t i = 0; i < terms.size(); ++i)
                ASSERT_EQ(handed.terms()[i].text, own.terms()[i].text) << round << " " << i;
        }
    }
    EXPECT_GT(handedOn, 300);
    EXPECT_GT(matched, 500);
}

} // namespace
} // namespace lexi::search
