// lexidori-cli lookup: one search as the Enter key runs it, on a fresh start
// (indexes loaded or built in the data folder, the arrangements and entry
// summaries kept there too), with the Kanji Info and Dictionary rows printed as TSV or JSON.

#include "cli_support.h"

#include "dictdata/data_files.h"
#include "dictdata/index_files.h"
#include "jtext/unicode_bridge.h"
#include "search/kept_summaries.h"
#include "search/result_list.h"
#include "search/search_engine.h"

#include <filesystem>
#include <ostream>
#include <string>
#include <system_error>
#include <vector>

namespace lexi::cli {

namespace {

namespace fs = std::filesystem;

// Only values that choice has allowed reach here, so the final return covers start, which is also
// the default.
search::MatchMode parseMatch(const Args& args) {
    const std::string m =
        args.choice("match", "start", {"start", "anywhere", "end", "whole", "none"});
    if (m == "anywhere")
        return search::MatchMode::Anywhere;
    if (m == "end")
        return search::MatchMode::End;
    if (m == "whole")
        return search::MatchMode::WholeWord;
    if (m == "none")
        return search::MatchMode::None;
    return search::MatchMode::Start;
}

// length is offered only when withLength is set; inserting it at position 2 keeps the error
// message's list in the order auto, position, length, none.
search::ListSortMode parseSort(const Args& args, const std::string& name, bool withLength) {
    std::vector<std::string> allowed = {"auto", "position", "none"};
    if (withLength)
        allowed.insert(allowed.begin() + 2, "length");
    const std::string m = args.choice(name, "position", allowed);
    if (m == "auto")
        return search::ListSortMode::Auto;
    if (m == "position")
        return search::ListSortMode::Position;
    if (m == "length")
        return search::ListSortMode::Length;
    return search::ListSortMode::None;
}

search::SearchTarget parseTarget(const Args& args) {
    const std::string t = args.choice("target", "both", {"both", "kanji", "dict"});
    if (t == "kanji")
        return search::SearchTarget::Kanji;
    if (t == "dict")
        return search::SearchTarget::Dictionary;
    return search::SearchTarget::Both;
}

// A cell as UTF-8 with tabs, line breaks and NUL bytes turned into blanks,
// so that a row stays one TSV line of text.
std::string tsvCell(jtext::SjisView cell) {
    std::string s = jtext::SjisToUtf8(cell);
    // Tab, CR, LF and NUL are single ASCII bytes that cannot occur inside a multi-byte UTF-8
    // sequence, so replacing them byte by byte leaves every other character intact.
    for (char& c : s) {
        if (c == '\t' || c == '\n' || c == '\r' || c == '\0')
            c = ' ';
    }
    return s;
}

// The cell is converted to UTF-8 first and then quoted as a JSON string by JsonQuote.
std::string jsonString(jtext::SjisView cell) {
    return jtext::JsonQuote(jtext::SjisToUtf8(cell));
}

// Prints one line per row: the list letter (K or D from lookup), the caption, then each sub-item,
// all separated by tabs. An empty list prints nothing.
void printTsv(const search::ResultList& list, char letter, std::ostream& out) {
    for (const search::ResultRow& row : list.rows()) {
        out << letter << '\t' << tsvCell(row.caption);
        for (const jtext::SjisBytes& cell : row.subItems)
            out << '\t' << tsvCell(cell);
        out << '\n';
    }
}

// An empty list prints []. Otherwise each row is an array on its own line, indented four spaces,
// and the closing bracket is indented two to sit inside lookup's object. For example, rows (a,b)
// and (c) print "[", then "    ["a", "b"],", then "    ["c"]", then "  ]" on four lines.
void printJsonList(const search::ResultList& list, std::ostream& out) {
    out << '[';
    bool firstRow = true;
    for (const search::ResultRow& row : list.rows()) {
        out << (firstRow ? "\n    [" : ",\n    [") << jsonString(row.caption);
        for (const jtext::SjisBytes& cell : row.subItems)
            out << ", " << jsonString(cell);
        out << ']';
        firstRow = false;
    }
    out << (firstRow ? "]" : "\n  ]");
}

// Opens kanjidic and edict in the current folder and loads or builds their
// indexes there (the searches arrange the EDICT index). Returns false
// (message on err) when a file cannot be opened or read, or does not look
// like a Shift-JIS dictionary.
bool openDictionaries(dictdata::Dictionaries& dicts, bool inMemory, std::ostream& err) {
    // The index state store and the kept-summaries voucher are shared by both dictionaries'
    // OpenDictionary calls.
    dictdata::SidecarFileStatusStore store(kSizesFileName);
    dictdata::NoProgress progress;
    const search::KeptSummariesVoucher voucher{std::string(search::kKeptSummariesFileName)};
    // kanjidic is opened before edict, and the first failure stops the loop. The names are
    // relative, so they resolve in the folder that enterDataFolder made current.
    const std::pair<dictdata::DictKind, const char*> files[] = {
        {dictdata::DictKind::Kanjidic, "kanjidic"}, {dictdata::DictKind::Edict, "edict"}};
    for (const auto& [kind, name] : files) {
        auto file = dictdata::FileDataSource::open(name);
        if (!file) {
            err << "lexidori-cli lookup: " << file.error() << '\n';
            return false;
        }
        auto opened = dictdata::OpenDictionary(kind, std::move(file.value()), inMemory, store,
                                               progress, dicts, &voucher);
        if (!opened) {
            err << "lexidori-cli lookup: " << opened.error() << '\n';
            return false;
        }
        // A data problem in the index report stops the lookup; notices alone are printed and the
        // loop goes on.
        if (!reportIndex(opened.value(), "lookup", err))
            return false;
    }
    return true;
}

// Every option is parsed and validated before enterDataFolder, so a usage error is raised before
// any folder is created, entered or prepared.
int lookup(const std::vector<std::string>& argv, Io io) {
    const Args args(argv, kLookupOptions);
    if (args.positional().size() != 1)
        throw UsageError{"expects one TEXT argument"};
    // TEXT arrives as UTF-8 and is turned into Shift-JIS; invalid UTF-8 is a usage error that
    // names the first bad byte.
    const jtext::SjisBytes text = textArgument(args.positional().front(), "TEXT");

    search::PlainSearchOptions options;
    options.match = parseMatch(args);
    options.maxMatches = args.integer("max", 20, 1, 10000);
    options.caseSens = args.onOff("case", true);
    options.substrings = args.onOff("substrings", true);
    options.romaji = args.onOff("romaji", false);
    options.tryRemoved = args.onOff("strip", false);
    options.clipLink = args.onOff("clipboard-link", false);
    if (auto chars = args.option("strip-chars"))
        options.stripChars = textArgument(*chars, "--strip-chars");
    options.clearKanji = args.onOff("auto-clear-kanji", true);
    options.clearDict = args.onOff("auto-clear-dict", true);
    options.kanjiSort = parseSort(args, "kanji-sort", false);
    options.dictSort = parseSort(args, "dict-sort", true);
    options.inMemory = args.onOff("in-memory", true);
    options.common = args.onOff("common", true);
    options.forms = args.onOff("forms", true);
    const search::SearchTarget target = parseTarget(args);
    const std::string format = args.choice("format", "tsv", {"tsv", "json"});
    // --input only sets what the QuietSearchUi is given as its input; the search itself always
    // runs on TEXT.
    const jtext::SjisBytes input =
        args.option("input") ? textArgument(*args.option("input"), "--input") : text;

    // This must come before openDictionaries, which opens its files by relative name in the
    // current folder.
    if (!enterDataFolder(args, "lookup", io.err))
        return kExitData;
    dictdata::Dictionaries dicts;
    if (!openDictionaries(dicts, options.inMemory, io.err))
        return kExitData;

    search::ResultList kanjiList(search::ListId::Kanji, search::KanjiColumnCaptions());
    // With --forms on every D row has the Form column, whatever the search.
    search::ResultList dictList(search::ListId::Dict, search::DictColumnCaptions(options.forms));
    search::QuietSearchUi ui(input);
    search::SearchEngine engine(
        search::SearchData{dicts.edictIndex, dicts.kanjidicIndex, dicts.edict, dicts.kanjidic},
        kanjiList, dictList, options, search::SearchUi{ui, ui, ui, ui});
    engine.keepSummariesIn(std::string(search::kKeptSummariesFileName));
    engine.RunSearch(text, true, target);

    // JSON output is one object holding a kanji array and a dict array; TSV prints all K rows
    // before the D rows.
    if (format == "json") {
        io.out << "{\n  \"kanji\": ";
        printJsonList(kanjiList, io.out);
        io.out << ",\n  \"dict\": ";
        printJsonList(dictList, io.out);
        io.out << "\n}\n";
    } else {
        printTsv(kanjiList, 'K', io.out);
        printTsv(dictList, 'D', io.out);
    }
    // No finishOutput is called here, because main checks the output after a command returns
    // kExitOk.
    return kExitOk;
}

const CliCommand lookupCommand(
    "lookup",
    "lookup [--data-dir DIR] [--target both|kanji|dict] [--match start|anywhere|end|whole|none] "
    "[--max N] [--case|--substrings|--romaji|--strip|--clipboard-link on|off] "
    "[--strip-chars TEXT] [--auto-clear-kanji|--auto-clear-dict on|off] "
    "[--kanji-sort auto|position|none] [--dict-sort auto|position|length|none] "
    "[--in-memory on|off] [--common on|off] [--forms on|off] [--input TEXT] "
    "[--format tsv|json] TEXT",
    lookup);

} // namespace

} // namespace lexi::cli
