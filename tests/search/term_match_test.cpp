// Matching glosses and KANJIDIC sections against required and optional terms.

#include "search/term_match.h"

#include "jtext/unicode_bridge.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace lexi::search {
namespace {

using jtext::TermList;
using jtext::Utf8ToSjis;

// Converts each UTF-8 word with Utf8ToSjis and gives every term the same kind. Despite the name,
// passing a kind lets it build kana and code terms too.
TermList english(std::initializer_list<const char*> words,
                 jtext::TermKind kind = jtext::tkEnglish) {
    TermList out;
    for (const char* w : words)
        out.push_back({Utf8ToSjis(w), kind});
    return out;
}

// Builds TermMatchRules from the arguments and runs LineMatchesTerms on the converted text. By
// default matching is case-sensitive and nothing is removed or stripped, so most calls vary only
// the mode.
bool matches(const std::string& text, const TermList& required, const TermList& optional,
             MatchMode mode, bool caseSensitive = true, bool remove = false,
             const std::string& strip = "") {
    TermMatchRules rules;
    rules.mode = mode;
    rules.caseSensitive = caseSensitive;
    const jtext::SjisBytes chars = Utf8ToSjis(strip);
    rules.charsToStrip = chars;
    return LineMatchesTerms(Utf8ToSjis(text), required, optional, remove, rules);
}

TEST(TermMatch, MatchModesOnEnglishGlosses) {
    struct Case {
        const char* gloss;
        bool start, anywhere, end, whole;
    };
    // Each row gives the expected result per mode for "tea". In "/teapot" the term follows "/" but
    // is followed by "p", so Start and Anywhere pass while End and WholeWord fail. In "/tea3" the
    // digit after the term blocks End in the same way.
    const Case cases[] = {
        {"/teapot", true, true, false, false},
        {"/tea", true, true, true, true},
        {"/steam", false, true, false, false},
        {"/green tea", true, true, true, true},
        {"/a steam tea", false, true, false, false},     // only the first occurrence is examined
        {"/(n) tea-ceremony", true, true, false, false}, // the hyphen is a word character
        {"/tea3", true, true, false, false},
    };
    const TermList tea = english({"tea"});
    for (const Case& c : cases) {
        EXPECT_EQ(matches(c.gloss, {}, tea, MatchMode::Start), c.start) << c.gloss;
        EXPECT_EQ(matches(c.gloss, {}, tea, MatchMode::Anywhere), c.anywhere) << c.gloss;
        EXPECT_EQ(matches(c.gloss, {}, tea, MatchMode::End), c.end) << c.gloss;
        EXPECT_EQ(matches(c.gloss, {}, tea, MatchMode::WholeWord), c.whole) << c.gloss;
        // MatchMode::None is expected to agree with Anywhere on every row.
        EXPECT_EQ(matches(c.gloss, {}, tea, MatchMode::None), c.anywhere) << c.gloss;
    }
    // As with "tea-ceremony", the hyphen after "well" counts as a word character, so this is no
    // whole word.
    EXPECT_FALSE(matches("/well-known", {}, english({"well"}), MatchMode::WholeWord));
}

// Every required term must occur, and when optional terms are given at least one of them must
// occur as well. "/tea" holds the required "tea" but neither "green" nor "black", so it fails.
TEST(TermMatch, RequiredAndOptionalTerms) {
    const TermList required = english({"tea"});
    const TermList optional = english({"green", "black"});
    EXPECT_TRUE(matches("/green tea", required, optional, MatchMode::Start));
    EXPECT_TRUE(matches("/black tea", required, optional, MatchMode::Start));
    EXPECT_FALSE(matches("/tea", required, optional, MatchMode::Start));
    EXPECT_FALSE(matches("/green", required, optional, MatchMode::Start));
    EXPECT_TRUE(matches("/tea", required, {}, MatchMode::Start));
    EXPECT_TRUE(matches("/green", {}, optional, MatchMode::Start));
    EXPECT_FALSE(matches("/anything", {}, {}, MatchMode::Anywhere));       // no terms never match
    EXPECT_FALSE(matches("/tea", english({""}), {}, MatchMode::Anywhere)); // an empty required term
    // An empty optional term does not stop a later optional term from matching.
    EXPECT_TRUE(matches("/tea", {}, english({"", "tea"}), MatchMode::Anywhere));
}

// With caseSensitive false only the text is lowered, so "/Japan" matches "japan" but never a term
// that holds a capital.
TEST(TermMatch, CaseSensitivityLowersTheTextOnly) {
    EXPECT_FALSE(matches("/Japan", {}, english({"japan"}), MatchMode::Start, true));
    EXPECT_TRUE(matches("/Japan", {}, english({"japan"}), MatchMode::Start, false));
    EXPECT_FALSE(matches("/Japan", {}, english({"Japan"}), MatchMode::Start, false));
    // The second byte of ア (0x41) is not lowered into an 'a'.
    EXPECT_FALSE(matches("ア", {}, english({"a"}), MatchMode::Anywhere, false));
}

// Under Start a code term must begin a blank-separated field. "N5" occurs only inside "XN5", so it
// passes Anywhere but not Start. The first "S1" is the front of "S10", which passes Start but
// fails WholeWord because "0" follows it.
TEST(TermMatch, CodeTermsStartAtAFieldStart) {
    const std::string codes = "亜 3021 U4e9c B1 G8 S7 XN5 N43 S10";
    EXPECT_FALSE(matches(codes, {}, english({"N5"}, jtext::tkCode), MatchMode::Start));
    EXPECT_TRUE(matches(codes, {}, english({"N5"}, jtext::tkCode), MatchMode::Anywhere));
    EXPECT_TRUE(matches(codes, {}, english({"S1"}, jtext::tkCode), MatchMode::Start));
    EXPECT_FALSE(matches(codes, {}, english({"S1"}, jtext::tkCode), MatchMode::WholeWord));
    EXPECT_TRUE(matches(codes, {}, english({"S10"}, jtext::tkCode), MatchMode::WholeWord));
    EXPECT_TRUE(matches(codes, {}, english({"g8"}, jtext::tkCode), MatchMode::WholeWord, false));
}

TEST(TermMatch, KanaTermsLookAtTwoByteNeighbours) {
    // Readings sections: readings separated by blanks, "." already removed.
    const std::string readings = "スイ みず みずうみ おみず";
    struct Case {
        const char* term;
        jtext::TermKind kind;
        bool start, end, whole;
    };
    // Inside "みずうみ", "みずう" starts the reading but has "み" after it, and "ずうみ" ends it but has "み"
    // before it. So each fits only one of Start and End, and neither is a whole word.
    const Case cases[] = {
        {"みず", jtext::tkHiragana, true, true, true},
        {"みずう", jtext::tkHiragana, true, false, false},
        {"ずうみ", jtext::tkHiragana, false, true, false},
        {"スイ", jtext::tkKatakana, true, true, true},
    };
    for (const Case& c : cases) {
        const TermList opt = english({c.term}, c.kind);
        EXPECT_EQ(matches(readings, {}, opt, MatchMode::Start), c.start) << c.term;
        EXPECT_EQ(matches(readings, {}, opt, MatchMode::End), c.end) << c.term;
        EXPECT_EQ(matches(readings, {}, opt, MatchMode::WholeWord), c.whole) << c.term;
        EXPECT_TRUE(matches(readings, {}, opt, MatchMode::Anywhere)) << c.term;
    }
    // A one-byte neighbour never rejects; at the very end no neighbour exists.
    EXPECT_TRUE(matches("aみず", {}, english({"みず"}, jtext::tkHiragana), MatchMode::WholeWord));
    // The byte after must leave room for a two-byte character to count.
    const jtext::SjisBytes text = Utf8ToSjis("みず") + "\x82";
    // A lone lead byte after "みず" cannot hold a two-byte character, so End accepts the occurrence
    // that starts the text.
    EXPECT_TRUE(
        OccurrenceFitsMatchMode(Utf8ToSjis("みず"), text, jtext::tkHiragana, 1, MatchMode::End));
    // Other kinds always fit.
    EXPECT_TRUE(OccurrenceFitsMatchMode("ab", "xaby", jtext::tkKanji, 2, MatchMode::WholeWord));
}

// Removing "う" turns "こうひい" into "こひい", which starts with "こひ". Removing "ー", which the text
// lacks, leaves the text unchanged, so that call fails just like the call without removal.
TEST(TermMatch, RemovalStripsTheTextBeforeMatching) {
    const TermList opt = english({"こひ"}, jtext::tkHiragana);
    EXPECT_FALSE(matches("こうひい", {}, opt, MatchMode::Start));
    EXPECT_FALSE(matches("こうひい", {}, opt, MatchMode::Start, true, true, "ー"));
    EXPECT_TRUE(matches("こうひい", {}, opt, MatchMode::Start, true, true, "う"));
}

} // namespace
} // namespace lexi::search
