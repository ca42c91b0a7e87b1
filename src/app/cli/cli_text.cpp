// lexidori-cli kana / katakana / romaji / terms: the romaji and kana
// conversions and the term lists a search makes from a text.

#include "cli_support.h"

#include "jtext/romaji.h"
#include "jtext/terms.h"
#include "jtext/unicode_bridge.h"

#include <ostream>
#include <string>
#include <vector>

namespace lexi::cli {

namespace {

// The single TEXT argument, converted to Shift-JIS.
jtext::SjisBytes oneText(const Args& args, const char* what) {
    // A count other than one, including none, is a usage error before any conversion; textArgument
    // then throws UsageError naming what when the argument is not well-formed UTF-8.
    if (args.positional().size() != 1)
        throw UsageError{std::string("expects one ") + what + " argument"};
    return textArgument(args.positional().front(), what);
}

int kana(const std::vector<std::string>& argv, Io io) {
    const Args args(argv, {});
    // The word goes from UTF-8 to Shift-JIS, through the romaji-to-hiragana conversion, and back
    // to UTF-8 for printing, as one line.
    io.out << jtext::SjisToUtf8(jtext::RomajiToHiragana(oneText(args, "WORD"))) << '\n';
    return kExitOk;
}

int katakana(const std::vector<std::string>& argv, Io io) {
    const Args args(argv, {});
    io.out << jtext::SjisToUtf8(jtext::HiraganaToKatakana(oneText(args, "TEXT"))) << '\n';
    return kExitOk;
}

int romaji(const std::vector<std::string>& argv, Io io) {
    const Args args(argv, {});
    io.out << jtext::SjisToUtf8(jtext::KanaToRomaji(oneText(args, "TEXT"))) << '\n';
    return kExitOk;
}

// Each term prints as one tab-separated line: the list letter, the term's kind as its integer
// value, and its text in UTF-8; an empty list prints nothing.
void printTerms(char letter, const jtext::TermList& list, std::ostream& out) {
    for (const jtext::Term& term : list)
        out << letter << '\t' << static_cast<int>(term.kind) << '\t' << jtext::SjisToUtf8(term.text)
            << '\n';
}

int terms(const std::vector<std::string>& argv, Io io) {
    // Parsed with lookup's option list so the same command line works for both, though only romaji
    // (default off) and case (default on) are read, each as on or off.
    const Args args(argv, kLookupOptions);
    const bool romajiInput = args.onOff("romaji", false);
    const bool caseSensitive = args.onOff("case", true);
    const jtext::SjisBytes text = oneText(args, "TEXT");
    const jtext::SearchTerms found = jtext::MakeSearchTerms(text, romajiInput, caseSensitive);
    // Lines come in the fixed order J, R, O, so the first column tells which list each term came
    // from.
    printTerms('J', found.japaneseTerms, io.out);
    printTerms('R', found.required, io.out);
    printTerms('O', found.optional, io.out);
    return kExitOk;
}

// These static objects register each command during static initialisation, before main runs; the
// synopsis is kept with the function in the registry.
const CliCommand kanaCommand("kana", "kana WORD", kana);
const CliCommand katakanaCommand("katakana", "katakana TEXT", katakana);
const CliCommand romajiCommand("romaji", "romaji TEXT", romaji);
const CliCommand termsCommand("terms", "terms [--romaji on|off] [--case on|off] TEXT", terms);

} // namespace

} // namespace lexi::cli
