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
// taken (or past a closing quote it consumed).
[[nodiscard]] SjisBytes ScanTermRun(ScanMode mode, SjisView text, std::size_t& pos);

// Appends the Japanese terms of text (runs of katakana, runs of kana and
// kanji), with wildcards prepared for the matcher.
void SplitJapaneseTerms(SjisView text, TermList& terms);

// Appends kana terms made from the romaji words of text (katakana for a word
// starting with a capital letter). Words that do not convert are dropped.
void SplitRomajiTerms(SjisView text, TermList& terms);

// Appends English and "#" code terms: "+" makes a term required, everything
// else goes to optional. Terms are folded to lower case unless caseSensitive.
void SplitEnglishTerms(SjisView text, TermList& required, TermList& optional,
                       bool caseSensitive);

// True when any byte but the last is a Shift-JIS lead byte (the search
// driver's test for a Japanese text).
[[nodiscard]] bool HoldsJapanese(SjisView text) noexcept;

// True when the text holds the byte "*" or "?".
[[nodiscard]] bool HasWildcard(SjisView text) noexcept;

}  // namespace lexi::jtext
