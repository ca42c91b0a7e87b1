/*
 * Splits a Shift-JIS search text into typed search terms. MakeSearchTerms chooses one of three
 * splitters. The Japanese splitter is used when the text holds a lead byte with a following byte.
 * The romaji splitter, which turns words into kana, is used when asked and it yields at least one
 * term. Otherwise the English splitter sorts words and codes into required ("+") and optional
 * lists. Each splitter moves one shared position through the text with ScanTermRun, whose modes
 * read one run and leave pos on the first byte not taken. Wildcards just before a Japanese or
 * romaji term become that term's prefix.
 */
#include "terms.h"

#include "dbcs.h"
#include "romaji.h"
#include "wildcard.h"

namespace lexi::jtext {

namespace {

constexpr char kQuote = '"';

[[nodiscard]] constexpr bool isWildcard(char c) noexcept {
    return c == '*' || c == '?';
}
[[nodiscard]] constexpr bool isLetter(char c) noexcept {
    // '-' counts as a letter, so the romaji rows "t-" and "-" can be reached, and a hyphenated
    // English word stays one term.
    return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || c == '-';
}
[[nodiscard]] constexpr bool isDigit(char c) noexcept {
    return c >= '0' && c <= '9';
}

// The two-byte character at pos when there is one (lead byte with a following
// byte), else 0.
[[nodiscard]] std::uint16_t twoByteAt(SjisView text, std::size_t pos) noexcept {
    // Zero stands for "no two-byte character here": a one-byte character or a lead byte in the
    // last position.
    return charLength(text, pos) == 2 ? charCode(text, pos) : 0;
}

// Collects bytes up to the next quote, which is consumed and not taken; runs to
// the end of the text when no quote follows.
void scanQuoted(SjisView text, std::size_t& pos, SjisBytes& run) {
    // For example, in a"bc"d with pos at 2 (just past the opening quote), close is 4, "bc" is
    // appended and pos becomes 5.
    const std::size_t close = text.find(kQuote, pos);
    if (close == SjisView::npos) {
        run.append(text.substr(pos));
        pos = text.size();
    } else {
        run.append(text.substr(pos, close - pos));
        pos = close + 1;
    }
}

// Word and code runs: single bytes of the class, and quoted phrases.
template <typename InClass>
void scanWordLike(SjisView text, std::size_t& pos, SjisBytes& run, InClass inClass) {
    const std::size_t n = text.size();
    while (pos < n) {
        const char c = text[pos];
        // A quoted phrase joins the run whole, blanks and other bytes included, and the class scan
        // resumes after it: in Word mode, ab"c d"e gives the run abc de.
        if (c == kQuote) {
            ++pos;
            if (pos < n && text[pos] == kQuote) {
                // Two quotes in a row: one literal quote, and the run ends.
                run.push_back(kQuote);
                ++pos;
                return;
            }
            scanQuoted(text, pos, run);
        } else if (inClass(c)) {
            run.push_back(c);
            ++pos;
        } else {
            // Any other byte ends the run and is left at pos for the caller.
            return;
        }
    }
}

// Two-byte characters that pass test, and one-byte wildcards.
template <typename Test>
void scanJapanese(SjisView text, std::size_t& pos, SjisBytes& run, Test test) {
    const std::size_t n = text.size();
    while (pos < n) {
        const std::uint16_t c = twoByteAt(text, pos);
        if (c != 0 && test(c)) {
            run.append(text.substr(pos, 2));
            pos += 2;
        } else if (c == 0 && isWildcard(text[pos])) {
            run.push_back(text[pos]);
            ++pos;
        } else {
            return;
        }
    }
}

// Moves pos past a run of wildcards and returns that run (possibly empty).
[[nodiscard]] SjisView takeWildcardPrefix(SjisView text, std::size_t& pos) noexcept {
    const std::size_t start = pos;
    while (pos < text.size() && isWildcard(text[pos]))
        ++pos;
    return text.substr(start, pos - start);
}

// A run that comes back empty adds no term, for example after a '#' or '+' that is followed by a
// blank.
void appendFolded(SjisBytes run, TermKind kind, bool caseSensitive, TermList& list) {
    if (run.empty())
        return;
    if (!caseSensitive)
        run = DbcsLowerCase(run);
    list.push_back(Term{std::move(run), kind});
}

} // namespace

SjisBytes ScanTermRun(ScanMode mode, SjisView text, std::size_t& pos) {
    SjisBytes run;
    // When pos is at or past the end, the run is empty and pos is unchanged.
    if (pos >= text.size())
        return run;
    switch (mode) {
    case ScanMode::Katakana:
        scanJapanese(text, pos, run, [](std::uint16_t c) { return IsKatakanaChar(c); });
        break;
    case ScanMode::KanaKanji:
        scanJapanese(text, pos, run,
                     [](std::uint16_t c) { return IsHiraganaChar(c) || IsKanjiChar(c); });
        break;
    case ScanMode::Word:
        scanWordLike(text, pos, run, [](char c) { return isLetter(c) || isWildcard(c); });
        break;
    case ScanMode::Code:
        scanWordLike(text, pos, run, [](char c) { return isLetter(c) || isDigit(c) || c == '.'; });
        break;
    case ScanMode::Quoted:
        // pos must already be past the opening quote; the closing quote is consumed.
        scanQuoted(text, pos, run);
        break;
    }
    return run;
}

void SplitJapaneseTerms(SjisView text, TermList& terms) {
    // All positions and the prefix views point into t, the prepared pattern, and not into the
    // caller's text.
    const SjisBytes t = PrepareWildcardPattern(text);
    const std::size_t n = t.size();
    std::size_t i = 0;
    while (i < n) {
        const SjisView prefix = takeWildcardPrefix(t, i);
        // Wildcards with nothing after them add no term.
        if (i >= n)
            break;
        const std::uint16_t c = twoByteAt(t, i);
        if (c == 0) {
            ++i;
            continue;
        }
        if (IsKatakanaChar(c)) {
            SjisBytes term(prefix);
            term += ScanTermRun(ScanMode::Katakana, t, i);
            terms.push_back(Term{std::move(term), tkKatakana});
        } else if (IsHiraganaChar(c) || IsKanjiChar(c)) {
            SjisBytes term(prefix);
            term += ScanTermRun(ScanMode::KanaKanji, t, i);
            // The kind comes from classifying the whole term, prefix wildcards included, since a
            // run may mix hiragana and kanji.
            const TermKind kind = ClassifyTextKind(term);
            terms.push_back(Term{std::move(term), kind});
        } else {
            // Two-byte characters that are neither katakana, hiragana nor kanji are skipped whole.
            i += 2;
        }
    }
}

void SplitRomajiTerms(SjisView text, TermList& terms) {
    const SjisBytes t = PrepareWildcardPattern(text);
    const std::size_t n = t.size();
    std::size_t i = 0;
    while (i < n) {
        const SjisView prefix = takeWildcardPrefix(t, i);
        if (i >= n)
            break;
        if (!isLetter(t[i])) {
            // A two-byte character is skipped whole, so that its second byte
            // is never read as a letter.
            i += charLength(t, i);
            continue;
        }
        const SjisBytes word = ScanTermRun(ScanMode::Word, t, i);
        // word is never empty here, because t[i] is a letter that Word mode takes. A capital first
        // letter asks for katakana: "Neko" is lowered and converted to ねこ, then shifted to ネコ.
        const bool capital = word[0] >= 'A' && word[0] <= 'Z';
        SjisBytes kana = RomajiToHiragana(word);
        if (capital)
            kana = HiraganaToKatakana(kana);
        // A word the table cannot convert, such as "xyz", adds no term; i has already moved past
        // it. Wildcards inside a word survive, because the table maps "*" and "?" to themselves.
        if (kana.empty())
            continue;
        SjisBytes term(prefix);
        term += kana;
        terms.push_back(Term{std::move(term), capital ? tkKatakana : tkHiragana});
    }
}

void SplitEnglishTerms(SjisView text, TermList& required, TermList& optional, bool caseSensitive) {
    const std::size_t n = text.size();
    std::size_t i = 0;
    while (i < n) {
        const char c = text[i];
        // A quote also starts a Word run, so a quoted phrase becomes one optional English term,
        // blanks included.
        if (isLetter(c) || c == kQuote) {
            appendFolded(ScanTermRun(ScanMode::Word, text, i), tkEnglish, caseSensitive, optional);
        } else if (c == '+') {
            ++i;
            if (i >= n)
                break;
            // "+#" gives a required code term and a bare "+" gives a required word. A '+' at the
            // very end adds nothing.
            if (text[i] == '#') {
                ++i;
                appendFolded(ScanTermRun(ScanMode::Code, text, i), tkCode, caseSensitive, required);
            } else {
                appendFolded(ScanTermRun(ScanMode::Word, text, i), tkEnglish, caseSensitive,
                             required);
            }
        } else if (c == '#') {
            ++i;
            // Code runs take letters, digits and dots but no wildcards: "#ab1.2 x" gives the code
            // term "ab1.2".
            appendFolded(ScanTermRun(ScanMode::Code, text, i), tkCode, caseSensitive, optional);
        } else {
            // Blanks, digits, other signs; a two-byte character is skipped
            // whole so that its second byte is never read as a letter.
            i += charLength(text, i);
        }
    }
}

bool HoldsJapanese(SjisView text) noexcept {
    // Because of i + 1 < size, a lead byte in the last position does not count as Japanese.
    for (std::size_t i = 0; i + 1 < text.size(); ++i)
        if (IsSjisLeadByte(text[i]))
            return true;
    return false;
}

bool HasWildcard(SjisView text) noexcept {
    return text.find_first_of("*?") != SjisView::npos;
}

SearchTerms MakeSearchTerms(SjisView text, bool romajiInput, bool caseSensitive) {
    SearchTerms out;
    // Japanese text overrides both flags: romajiInput and caseSensitive are ignored, and the
    // required and optional lists stay empty.
    if (HoldsJapanese(text)) {
        out.japanese = true;
        SplitJapaneseTerms(text, out.japaneseTerms);
        return out;
    }
    if (romajiInput) {
        SplitRomajiTerms(text, out.japaneseTerms);
        // Romaji input that yields no term at all falls through to English splitting of the same
        // text, so "xyz" becomes an optional English term.
        if (!out.japaneseTerms.empty()) {
            out.japanese = true;
            return out;
        }
    }
    SplitEnglishTerms(text, out.required, out.optional, caseSensitive);
    return out;
}

} // namespace lexi::jtext
