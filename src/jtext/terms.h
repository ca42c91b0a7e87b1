#pragma once
// Cutting a search text into terms, each with its kind.

#include "char_class.h"
#include "sjis.h"

#include <vector>

namespace lexi::jtext {

struct Term {
    SjisBytes text;
    TermKind kind = tkOther;
    friend bool operator==(const Term&, const Term&) = default;
};
using TermList = std::vector<Term>;

enum class ScanMode { Katakana, KanaKanji, Word, Code, Quoted };

// Collects one run of the mode's class from text, starting at the 0-based
// index pos and not past text's end; leaves pos on the first character not
// taken (or past a closing quote it consumed). Katakana: katakana characters
// and "*"/"?"; KanaKanji: hiragana and kanji characters and "*"/"?"; Word:
// letters (A-Z, a-z, "-") and "*"/"?"; Code: letters, digits and "."; in Word
// and Code a quote starts a phrase that runs to the next quote (or the end),
// and two quotes in a row add one quote and end the run; Quoted: every byte up
// to the next quote, which is consumed. A lead byte in the last position is
// never taken as a two-byte character. pos at or past the end: empty.
[[nodiscard]] SjisBytes ScanTermRun(ScanMode mode, SjisView text, std::size_t& pos);

// Appends the Japanese terms of text (runs of katakana with kind 1, runs of
// hiragana and kanji with their ClassifyTextKind), with wildcards prepared for
// the matcher; a run of wildcards before a run is its prefix. Other
// characters separate terms and are dropped, with a wildcard prefix before
// them.
void SplitJapaneseTerms(SjisView text, TermList& terms);

// Appends kana terms made from the romaji words of text: hiragana (kind 4), or
// katakana (kind 1) for a word starting with a capital letter, with a wildcard
// prefix as in SplitJapaneseTerms. Words that do not convert are dropped.
void SplitRomajiTerms(SjisView text, TermList& terms);

// Appends English words and quoted phrases (kind 3) and "#" code terms
// (kind 8): a term written after "+" goes to required, every other term to
// optional. Terms are folded to lower case (ASCII) unless caseSensitive.
// Everything else (blanks, digits, other signs) separates terms.
void SplitEnglishTerms(SjisView text, TermList& required, TermList& optional, bool caseSensitive);

// True when any byte but the last is a Shift-JIS lead byte (the search
// driver's test for a Japanese text).
[[nodiscard]] bool HoldsJapanese(SjisView text) noexcept;

// True when the text holds the byte "*" or "?".
[[nodiscard]] bool HasWildcard(SjisView text) noexcept;

// The term lists a search makes from its text.
struct SearchTerms {
    bool japanese = false; // true: a Japanese (or romaji) search on japaneseTerms
    TermList japaneseTerms;
    TermList required; // English search: terms written after "+"
    TermList optional; // English search: all other terms
};

// Classifies a search text as the search driver does and splits it: a text
// that HoldsJapanese goes through SplitJapaneseTerms; otherwise with
// romajiInput through SplitRomajiTerms, falling back to SplitEnglishTerms when
// that gives no term; otherwise through SplitEnglishTerms. japanese is true
// for the first two (even when SplitJapaneseTerms finds no term).
[[nodiscard]] SearchTerms MakeSearchTerms(SjisView text, bool romajiInput, bool caseSensitive);

} // namespace lexi::jtext
