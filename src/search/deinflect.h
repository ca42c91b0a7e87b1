#pragma once
// Conjugated Japanese words traced back to their dictionary forms: a table
// of verb and adjective endings, applied repeatedly from the end of a word,
// gives every dictionary form the word may come from, the word class that
// form must have, and the chain of forms in plain English.

#include "jtext/sjis.h"

#include <cstdint>
#include <string>
#include <vector>

namespace lexi::search {

// Word classes of a dictionary form, as bits. A dictionary entry fits a
// deinflection when its parts of speech give one of the classes the chain
// ends with.
enum WordClass : std::uint16_t {
    wcIchidan = 1 << 0,   // v1: 食べる
    wcGodan = 1 << 1,     // v5*: 書く, 読む (the row is in the ending)
    wcIkuClass = 1 << 2,  // v5k-s: 行く with 行って, 行った
    wcKuru = 1 << 3,      // vk: 来る
    wcSuru = 1 << 4,      // vs-i, vs-s: する, 愛する
    wcAdjective = 1 << 5, // adj-i, adj-ix: 高い
    wcSuruNoun = 1 << 6,  // vs: 勉強 (a noun that takes する)
    wcTeForm = 1 << 7,    // inside a chain: the te form before iru, shimau...
    wcSurface = 1 << 8,   // the word as written: only the outermost rules apply
    wcDictionaryClasses = 0x7F,
};

// One way a word comes from a dictionary form.
struct Deinflection {
    jtext::SjisBytes word;     // the dictionary form (Shift-JIS)
    std::uint16_t classes = 0; // WordClass bits it may have
    std::vector<int> rules;    // the rules applied, outermost first
};

// Every dictionary form text may come from through at least one rule, the
// shortest chain first; a form reached twice with the same classes is listed
// once (by its shortest chain).
[[nodiscard]] std::vector<Deinflection> Deinflect(jtext::SjisView text);

// The WordClass bits of an entry from the part-of-speech codes in its glosses
// ("(v5k,vt)", "(adj-i)", "(n,vs)" ...). 0 when it names none of them.
[[nodiscard]] std::uint16_t EntryWordClasses(jtext::SjisView glosses) noexcept;

// The chain of d in plain English, innermost form first (for 食べられなかった:
// "potential or passive, negative past"); ASCII.
[[nodiscard]] std::string DescribeForms(const Deinflection& d);

// "surface: chain", the text of a Form cell (Shift-JIS).
[[nodiscard]] jtext::SjisBytes FormCellText(jtext::SjisView surface, const Deinflection& d);

// True when the last character of text can end a conjugated form (every
// rule ends in hiragana), so Deinflect can give something.
[[nodiscard]] bool MayBeConjugated(jtext::SjisView text) noexcept;

} // namespace lexi::search
