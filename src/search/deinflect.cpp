#include "deinflect.h"

#include "jtext/char_class.h"
#include "jtext/unicode_bridge.h"

#include <algorithm>
#include <string_view>
#include <unordered_map>

namespace lexi::search {

namespace {

// One step back from an ending: a word of a class in `from` ending in
// `ending` is `replacement`-ended and of class `to`.
struct Rule {
    jtext::SjisBytes ending;
    jtext::SjisBytes replacement;
    std::uint16_t from = 0;
    std::uint16_t to = 0;
    std::string reason; // empty: nothing to say (a suru noun, say)
};

// How one conjugation class builds its forms (UTF-8; empty: no such form).
struct VerbForms {
    std::uint16_t cls;
    const char* dictionary; // the ending the rules lead back to
    const char* masuStem;   // 書き(ます)
    const char* naiStem;    // 書か(ない)
    const char* te;         // 書いて
    const char* ta;         // 書いた
    const char* ba;         // 書けば
    const char* volitional; // 書こう
    const char* imperative; // 書け
    const char* imperative2;
    const char* potential; // 書ける
    const char* passive;   // 書かれる (same as potential: "potential or passive")
    const char* causative; // 書かせる
    const char* causativePassive;
    const char* causativePassive2; // the short 書かされる
    const char* potential2;        // 来れる (the short potential)
};

constexpr VerbForms kVerbs[] = {
    // Ichidan.
    {wcIchidan, "る", "", "", "て", "た", "れば", "よう", "ろ", "よ", "られる", "られる", "させる",
     "させられる", "", ""},
    // Godan, row by row.
    {wcGodan, "う", "い", "わ", "って", "った", "えば", "おう", "え", "", "える", "われる",
     "わせる", "わせられる", "わされる", ""},
    {wcGodan, "く", "き", "か", "いて", "いた", "けば", "こう", "け", "", "ける", "かれる",
     "かせる", "かせられる", "かされる", ""},
    {wcGodan, "ぐ", "ぎ", "が", "いで", "いだ", "げば", "ごう", "げ", "", "げる", "がれる",
     "がせる", "がせられる", "がされる", ""},
    {wcGodan, "す", "し", "さ", "して", "した", "せば", "そう", "せ", "", "せる", "される",
     "させる", "させられる", "", ""},
    {wcGodan, "つ", "ち", "た", "って", "った", "てば", "とう", "て", "", "てる", "たれる",
     "たせる", "たせられる", "たされる", ""},
    {wcGodan, "ぬ", "に", "な", "んで", "んだ", "ねば", "のう", "ね", "", "ねる", "なれる",
     "なせる", "なせられる", "なされる", ""},
    {wcGodan, "ぶ", "び", "ば", "んで", "んだ", "べば", "ぼう", "べ", "", "べる", "ばれる",
     "ばせる", "ばせられる", "ばされる", ""},
    {wcGodan, "む", "み", "ま", "んで", "んだ", "めば", "もう", "め", "", "める", "まれる",
     "ませる", "ませられる", "まされる", ""},
    {wcGodan, "る", "り", "ら", "って", "った", "れば", "ろう", "れ", "", "れる", "られる",
     "らせる", "らせられる", "らされる", ""},
    // 行く: its te and ta forms (the rest is the く row).
    {wcIkuClass, "く", "", "", "って", "った", "", "", "", "", "", "", "", "", "", ""},
    // 来る in kanji and in kana.
    {wcKuru, "来る", "来", "来", "来て", "来た", "来れば", "来よう", "来い", "", "来られる",
     "来られる", "来させる", "来させられる", "", "来れる"},
    {wcKuru, "くる", "き", "こ", "きて", "きた", "くれば", "こよう", "こい", "", "こられる",
     "こられる", "こさせる", "こさせられる", "", "これる"},
    // する (and the suru verbs written with it).
    {wcSuru, "する", "し", "し", "して", "した", "すれば", "しよう", "しろ", "せよ", "できる",
     "される", "させる", "させられる", "", ""},
};

struct Table {
    std::vector<Rule> rules;
    // Rules by the last character of their ending (its two bytes).
    std::unordered_map<std::uint16_t, std::vector<int>> byLastChar;
};

std::uint16_t lastChar(jtext::SjisView s) noexcept {
    if (s.size() < 2)
        return 0;
    return static_cast<std::uint16_t>((static_cast<unsigned char>(s[s.size() - 2]) << 8) |
                                      static_cast<unsigned char>(s[s.size() - 1]));
}

Table makeTable() {
    Table t;
    auto add = [&t](std::string_view ending, std::string_view replacement, std::uint16_t from,
                    std::uint16_t to, std::string reason) {
        if (ending.empty())
            return;
        t.rules.push_back({jtext::Utf8ToSjis(ending), jtext::Utf8ToSjis(replacement), from, to,
                           std::move(reason)});
    };
    auto join = [](const char* stem, const char* ending) { return std::string(stem) + ending; };
    for (const VerbForms& v : kVerbs) {
        const std::uint16_t c = v.cls;
        const bool full = c != wcIkuClass;
        if (full) {
            add(join(v.masuStem, "ます"), v.dictionary, wcSurface, c, "polite");
            add(join(v.masuStem, "ました"), v.dictionary, wcSurface, c, "polite past");
            add(join(v.masuStem, "ません"), v.dictionary, wcSurface, c, "polite negative");
            add(join(v.masuStem, "ませんでした"), v.dictionary, wcSurface, c,
                "polite past negative");
            add(join(v.masuStem, "ましょう"), v.dictionary, wcSurface, c, "polite volitional");
            add(join(v.masuStem, "まして"), v.dictionary, wcSurface, c, "polite te form");
            add(join(v.masuStem, "たい"), v.dictionary, wcAdjective, c, "desire (-tai)");
            add(join(v.naiStem, "ない"), v.dictionary, wcSurface, c, "negative");
            add(join(v.naiStem, "なかった"), v.dictionary, wcSurface, c, "negative past");
            add(join(v.naiStem, "なければ"), v.dictionary, wcSurface, c,
                "negative conditional (-nakereba)");
            add(join(v.naiStem, "ないで"), v.dictionary, wcSurface, c, "without doing (-naide)");
            add(join(v.naiStem, "なくて"), v.dictionary, wcSurface, c, "negative te form");
            add(v.ba, v.dictionary, wcSurface, c, "conditional (-ba)");
            add(v.volitional, v.dictionary, wcSurface, c, "volitional");
            add(v.imperative, v.dictionary, wcSurface, c, "imperative");
            add(v.imperative2, v.dictionary, wcSurface, c, "imperative");
            if (std::string_view(v.potential) == v.passive) {
                add(v.potential, v.dictionary, wcIchidan, c, "potential or passive");
            } else {
                add(v.potential, v.dictionary, wcIchidan, c, "potential");
                add(v.passive, v.dictionary, wcIchidan, c, "passive");
            }
            add(v.potential2, v.dictionary, wcIchidan, c, "potential");
            add(v.causative, v.dictionary, wcIchidan, c, "causative");
            add(v.causativePassive, v.dictionary, wcIchidan, c, "causative passive");
            add(v.causativePassive2, v.dictionary, wcIchidan, c, "causative passive");
        }
        add(v.te, v.dictionary, wcSurface | wcTeForm, c, "te form");
        add(v.ta, v.dictionary, wcSurface, c, "past");
        add(join(v.ta, "ら"), v.dictionary, wcSurface, c, "conditional (-tara)");
    }

    // Forms built on the te form (its "te form" is then not named).
    for (const char* te : {"て", "で"}) {
        const bool de = std::string_view(te) == "で";
        add(join(te, "いる"), te, wcIchidan, wcTeForm, "-te iru");
        add(join(te, "る"), te, wcIchidan, wcTeForm, "-te iru");
        add(join(te, "しまう"), te, wcGodan, wcTeForm, "-te shimau");
        add(de ? "じゃう" : "ちゃう", te, wcGodan, wcTeForm, "-te shimau");
        add(join(te, "ください"), te, wcSurface, wcTeForm, "request (-te kudasai)");
        add(join(te, "もらう"), te, wcGodan, wcTeForm, "-te morau");
    }

    // i-adjectives.
    add("かった", "い", wcSurface, wcAdjective, "past");
    add("くない", "い", wcSurface, wcAdjective, "negative");
    add("くなかった", "い", wcSurface, wcAdjective, "negative past");
    add("くて", "い", wcSurface, wcAdjective, "te form");
    add("く", "い", wcSurface, wcAdjective, "adverb (-ku)");
    add("ければ", "い", wcSurface, wcAdjective, "conditional (-ba)");
    add("かったら", "い", wcSurface, wcAdjective, "conditional (-tara)");
    add("さ", "い", wcSurface, wcAdjective, "noun (-sa)");

    // A noun that takes する: 勉強する is 勉強 used as a verb.
    add("する", "", wcSuru, wcSuruNoun, "");

    for (std::size_t i = 0; i < t.rules.size(); ++i)
        t.byLastChar[lastChar(t.rules[i].ending)].push_back(static_cast<int>(i));
    return t;
}

const Table& table() {
    static const Table t = makeTable();
    return t;
}

// Chains longer than this are not followed (the longest real ones, such as
// a causative passive in the polite past negative, take four steps).
constexpr std::size_t kMaxSteps = 6;

// True when byte pos of text starts a character (or is its end).
bool startsCharacter(jtext::SjisView text, std::size_t pos) noexcept {
    std::size_t i = 0;
    while (i < pos)
        i += jtext::charLength(text, i);
    return i == pos;
}

} // namespace

bool MayBeConjugated(jtext::SjisView text) noexcept {
    if (text.size() < 2 || !jtext::IsSjisLeadByte(text[text.size() - 2]))
        return false;
    return jtext::IsHiraganaChar(lastChar(text));
}

std::vector<Deinflection> Deinflect(jtext::SjisView text) {
    const Table& t = table();
    std::vector<Deinflection> found;
    std::vector<Deinflection> level{{jtext::SjisBytes(text), wcSurface | wcDictionaryClasses, {}}};
    for (std::size_t step = 0; step < kMaxSteps && !level.empty(); ++step) {
        std::vector<Deinflection> next;
        for (const Deinflection& d : level) {
            const auto it = t.byLastChar.find(lastChar(d.word));
            if (it == t.byLastChar.end())
                continue;
            for (const int r : it->second) {
                const Rule& rule = t.rules[static_cast<std::size_t>(r)];
                if ((d.classes & rule.from) == 0 || !d.word.ends_with(rule.ending))
                    continue;
                const std::size_t stem = d.word.size() - rule.ending.size();
                if (!startsCharacter(d.word, stem))
                    continue;
                Deinflection out;
                out.word = d.word.substr(0, stem) + rule.replacement;
                if (out.word.empty())
                    continue;
                out.classes = rule.to;
                out.rules = d.rules;
                out.rules.push_back(r);
                const auto same = [&out](const Deinflection& e) {
                    return e.word == out.word && e.classes == out.classes;
                };
                if (std::any_of(found.begin(), found.end(), same) ||
                    std::any_of(next.begin(), next.end(), same))
                    continue;
                next.push_back(std::move(out));
            }
        }
        for (const Deinflection& d : next) {
            if (d.classes & wcDictionaryClasses)
                found.push_back(d);
        }
        level = std::move(next);
    }
    return found;
}

std::uint16_t EntryWordClasses(jtext::SjisView glosses) noexcept {
    std::uint16_t classes = 0;
    std::size_t open = glosses.find('(');
    while (open != jtext::SjisView::npos) {
        const std::size_t close = glosses.find(')', open);
        if (close == jtext::SjisView::npos)
            break;
        jtext::SjisView codes = glosses.substr(open + 1, close - open - 1);
        while (!codes.empty()) {
            const std::size_t comma = codes.find(',');
            const jtext::SjisView code = codes.substr(0, comma);
            codes = comma == jtext::SjisView::npos ? jtext::SjisView{} : codes.substr(comma + 1);
            if (code == "v1" || code == "v1-s")
                classes |= wcIchidan;
            else if (code == "v5k-s")
                classes |= wcGodan | wcIkuClass;
            else if (code.starts_with("v5"))
                classes |= wcGodan;
            else if (code == "vk")
                classes |= wcKuru;
            else if (code == "vs-i" || code == "vs-s")
                classes |= wcSuru;
            else if (code == "vs")
                classes |= wcSuruNoun;
            else if (code == "adj-i" || code == "adj-ix")
                classes |= wcAdjective;
        }
        open = glosses.find('(', close);
    }
    return classes;
}

std::string DescribeForms(const Deinflection& d) {
    const Table& t = table();
    std::string text;
    // rules are outermost first; the description reads from the inside out.
    for (std::size_t i = d.rules.size(); i-- > 0;) {
        const Rule& rule = t.rules[static_cast<std::size_t>(d.rules[i])];
        // A te form that the next rule out builds on is not named on its own.
        if (i > 0 && t.rules[static_cast<std::size_t>(d.rules[i - 1])].to == wcTeForm)
            continue;
        if (rule.reason.empty())
            continue;
        if (!text.empty())
            text += ", ";
        text += rule.reason;
    }
    // Only the suru rule itself says nothing: 勉強する is 勉強 as a verb.
    if (text.empty() && !d.rules.empty())
        text = "suru verb";
    return text;
}

jtext::SjisBytes FormCellText(jtext::SjisView surface, const Deinflection& d) {
    jtext::SjisBytes text(surface);
    text += ": ";
    text += DescribeForms(d);
    return text;
}

} // namespace lexi::search
