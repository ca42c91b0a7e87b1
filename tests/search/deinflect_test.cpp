// Conjugated words traced back to their dictionary forms: each rule, each
// verb class with its sound changes, the irregular verbs and the adjectives,
// and the look-alikes that must not be explained.

#include "search/deinflect.h"

#include "jtext/unicode_bridge.h"

#include <gtest/gtest.h>

#include <string>

namespace lexi::search {
namespace {

using jtext::SjisToUtf8;
using jtext::Utf8ToSjis;

// The description of the chain that leads from surface to base for an entry
// with these part-of-speech codes, or "-" when none does.
std::string explain(const std::string& surface, const std::string& base, const char* codes) {
    const std::uint16_t classes = EntryWordClasses(Utf8ToSjis(std::string("/(") + codes + ") x/"));
    for (const Deinflection& d : Deinflect(Utf8ToSjis(surface))) {
        if (SjisToUtf8(d.word) == base && (d.classes & classes) != 0)
            return DescribeForms(d);
    }
    return "-";
}

TEST(Deinflect, EveryFormBackToItsDictionaryForm) {
    struct Case {
        const char* surface;
        const char* base;
        const char* codes;
        const char* forms;
    };
    const Case cases[] = {
        // Polite forms.
        {"行きました", "行く", "v5k-s,vi", "polite past"},
        {"食べます", "食べる", "v1,vt", "polite"},
        {"食べません", "食べる", "v1,vt", "polite negative"},
        {"書きませんでした", "書く", "v5k,vt", "polite past negative"},
        {"飲みましょう", "飲む", "v5m,vt", "polite volitional"},
        // Te and ta forms with the sound changes of each godan row.
        {"書いて", "書く", "v5k", "te form"},
        {"泳いで", "泳ぐ", "v5g", "te form"},
        {"話して", "話す", "v5s", "te form"},
        {"待って", "待つ", "v5t", "te form"},
        {"死んで", "死ぬ", "v5n", "te form"},
        {"遊んだ", "遊ぶ", "v5b", "past"},
        {"読んで", "読む", "v5m", "te form"},
        {"帰った", "帰る", "v5r", "past"},
        {"買った", "買う", "v5u", "past"},
        {"行って", "行く", "v5k-s", "te form"},
        {"行った", "行く", "v5k-s", "past"},
        {"見た", "見る", "v1", "past"},
        // Negatives.
        {"書かない", "書く", "v5k", "negative"},
        {"買わなかった", "買う", "v5u", "negative past"},
        {"食べなければ", "食べる", "v1", "negative conditional (-nakereba)"},
        {"言わないで", "言う", "v5u", "without doing (-naide)"},
        // Potential, passive, causative, causative passive.
        {"書ける", "書く", "v5k", "potential"},
        {"書かれる", "書く", "v5k", "passive"},
        {"食べられる", "食べる", "v1", "potential or passive"},
        {"書かせる", "書く", "v5k", "causative"},
        {"食べさせられる", "食べる", "v1", "causative passive"},
        {"待たされた", "待つ", "v5t", "causative passive, past"},
        {"食べられなかった", "食べる", "v1", "potential or passive, negative past"},
        // Volitional, imperative, conditionals.
        {"行こう", "行く", "v5k-s", "volitional"},
        {"食べよう", "食べる", "v1", "volitional"},
        {"書け", "書く", "v5k", "imperative"},
        {"見ろ", "見る", "v1", "imperative"},
        {"読めば", "読む", "v5m", "conditional (-ba)"},
        {"読んだら", "読む", "v5m", "conditional (-tara)"},
        // Desire.
        {"食べたい", "食べる", "v1", "desire (-tai)"},
        {"行きたくない", "行く", "v5k-s", "desire (-tai), negative"},
        {"飲みたかった", "飲む", "v5m", "desire (-tai), past"},
        // Forms built on the te form.
        {"降っていた", "降る", "v5r", "-te iru, past"},
        {"読んでいる", "読む", "v5m", "-te iru"},
        {"食べてる", "食べる", "v1", "-te iru"},
        {"食べてしまった", "食べる", "v1", "-te shimau, past"},
        {"食べちゃった", "食べる", "v1", "-te shimau, past"},
        {"飲んじゃう", "飲む", "v5m", "-te shimau"},
        {"見てください", "見る", "v1", "request (-te kudasai)"},
        {"書いてもらいました", "書く", "v5k", "-te morau, polite past"},
        // Irregular verbs.
        {"しました", "する", "vs-i", "polite past"},
        {"しない", "する", "vs-i", "negative"},
        {"される", "する", "vs-i", "passive"},
        {"来ます", "来る", "vk", "polite"},
        {"来なかった", "来る", "vk", "negative past"},
        {"こない", "くる", "vk", "negative"},
        {"きて", "くる", "vk", "te form"},
        {"来られる", "来る", "vk", "potential or passive"},
        {"ありました", "ある", "v5r-i", "polite past"},
        {"あった", "ある", "v5r-i", "past"},
        {"勉強しています", "勉強", "n,vs", "-te iru, polite"},
        {"勉強した", "勉強", "n,vs", "past"},
        {"勉強する", "勉強", "n,vs", "suru verb"},
        {"愛します", "愛する", "vs-s", "polite"},
        // i-adjectives.
        {"寒かった", "寒い", "adj-i", "past"},
        {"高くない", "高い", "adj-i", "negative"},
        {"美しくて", "美しい", "adj-i", "te form"},
        {"短ければ", "短い", "adj-i", "conditional (-ba)"},
        {"早く", "早い", "adj-i", "adverb (-ku)"},
        {"高さ", "高い", "adj-i", "noun (-sa)"},
        {"寒くなかった", "寒い", "adj-i", "negative past"},
        {"良かった", "良い", "adj-ix", "past"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(explain(c.surface, c.base, c.codes), c.forms) << c.surface << " -> " << c.base;
}

TEST(Deinflect, LookAlikesAreNotExplained) {
    struct Case {
        const char* surface;
        const char* base;
        const char* codes;
    };
    const Case cases[] = {
        {"行きました", "行う", "v5u"},  // 行う's polite stem is 行い
        {"行って", "行く", "v5k"},      // only 行く itself has 行って
        {"書いて", "書つ", "v5t"},      // いて is the く row's te form
        {"食べた", "食べる", "v5r"},    // a godan る verb would be 食べった
        {"来ます", "来る", "v5r"},      // 来る (きたる) would be 来ります
        {"寒かった", "寒い", "adj-na"}, // not an i-adjective
        {"高くない", "高い", "v1"},
        {"勉強しています", "勉強", "n"}, // a noun that does not
                                         // take する
        {"食べる", "食べる", "v1"},      // no rule: the plain scan lists it
        {"見", "見る", "v1"},
        {"書かない", "書かる", "v5r"},
        {"して", "す", "vs-i"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(explain(c.surface, c.base, c.codes), "-") << c.surface << " -> " << c.base;
}

TEST(Deinflect, PartsOfSpeechFromTheGlosses) {
    struct Case {
        const char* glosses;
        std::uint16_t classes;
    };
    const Case cases[] = {
        {"/(v5k-s,vi) (1) to go/(P)/", wcGodan | wcIkuClass},
        {"/(n,vs) (1) study/(P)/", wcSuruNoun},
        {"/(oK) (vs-i) (1) (uk) to do/", wcSuru},
        {"/(adj-i) (1) cold/(adj-i) (2) poor/", wcAdjective},
        {"/(n) (1) water/(adj-na) (2) racy/", 0},
        {"/(v1,vt) (1) to eat/(v5r) (2) odd/", wcIchidan | wcGodan},
        {"/(n) (unclosed/", 0},
    };
    for (const Case& c : cases)
        EXPECT_EQ(EntryWordClasses(c.glosses), c.classes) << c.glosses;
}

TEST(Deinflect, FormCellNamesTheWordAsWritten) {
    const auto ds = Deinflect(Utf8ToSjis("行きました"));
    bool seen = false;
    for (const Deinflection& d : ds) {
        if (SjisToUtf8(d.word) == "行く") {
            EXPECT_EQ(SjisToUtf8(FormCellText(Utf8ToSjis("行きました"), d)),
                      "行きました: polite past");
            seen = true;
        }
    }
    EXPECT_TRUE(seen);
    EXPECT_TRUE(Deinflect(Utf8ToSjis("水")).empty());
    EXPECT_TRUE(Deinflect("").empty());
    EXPECT_FALSE(MayBeConjugated(Utf8ToSjis("水")));
    EXPECT_FALSE(MayBeConjugated("ab"));
    EXPECT_TRUE(MayBeConjugated(Utf8ToSjis("寒かった")));
}

} // namespace
} // namespace lexi::search
