// lexidori-cli radicals: the built-in radical table, and the kanji the
// radical panel would search for after a sequence of button presses.
//
//   radicals [--data-dir DIR] --table
//     one line per entry 1-258: entry, marker, offset, count, the radical in
//     UTF-8 (empty for a separator) and its meaning from DIR/radimi.txt
//     (DIR: by default the program's data folder),
//     separated by tabs
//   radicals [--data-dir DIR] [--max N] ENTRY...
//     presses the entries in the order given on a fresh panel (a negative
//     number releases that entry) and prints, in UTF-8 on one line, the
//     kanji the panel would search for: an empty line when no kanji holds
//     every selected radical, nothing when no radical is selected

#include "cli_support.h"

#include "jtext/unicode_bridge.h"
#include "radicals/radical_data.h"
#include "radicals/radical_selection.h"

#include <charconv>
#include <filesystem>
#include <ostream>

namespace lexi::cli {

namespace {

namespace fs = std::filesystem;
namespace rad = lexi::radicals;

constexpr int kDefaultMaxMatches = 200; // the panel's default
constexpr int kMaxMatchesLimit = 9000;

// An entry argument: a radical's number, negative to release it.
int parseEntry(const std::string& text) {
    int value = 0;
    const char* end = text.data() + text.size();
    const auto [ptr, ec] = std::from_chars(text.data(), end, value);
    if ((ec != std::errc() && ec != std::errc::result_out_of_range) || ptr != end || text.empty())
        throw UsageError{"'" + text + "' is not an entry number"};
    // Compared before it is negated: -INT_MIN is not an int.
    if (ec == std::errc::result_out_of_range || value == 0 || value < -rad::kRadicalEntryCount ||
        value > rad::kRadicalEntryCount)
        throw UsageError{"entry " + text + " is outside 1-258"};
    const int n = value < 0 ? -value : value;
    if (!rad::isRadicalEntry(rad::kRadicalTable, n))
        throw UsageError{"entry " + std::to_string(n) + " is a stroke-count separator"};
    return value;
}

int printTable(const fs::path& folder, Io io) {
    rad::RadicalMeanings meanings;
    auto loaded = rad::LoadRadicalMeanings((folder / "radimi.txt").string());
    if (loaded)
        meanings = std::move(loaded).value();
    else
        io.err << "lexidori-cli radicals: " << loaded.error() << " (meanings left empty)\n";
    for (int n = 1; n <= rad::kRadicalEntryCount; ++n) {
        const rad::RadicalEntry& e = rad::entryOf(rad::kRadicalTable, n);
        const int ordinal = rad::radicalOrdinal(rad::kRadicalTable, n);
        const std::string meaning =
            ordinal > 0
                ? jtext::SjisToUtf8(meanings.meanings[static_cast<std::size_t>(ordinal - 1)])
                : std::string();
        io.out << n << '\t' << int(e.marker) << '\t' << e.offset << '\t' << e.count << '\t'
               << e.character << '\t' << meaning << '\n';
    }
    return kExitOk;
}

int radicalsCommand(const std::vector<std::string>& argv, Io io) {
    const Args args(argv, {"data-dir", "max"}, {"table"});
    // The radical data is looked for where the window keeps it.
    const fs::path folder = dataDirOption(args).value_or(programDataFolder());
    if (args.flag("table")) {
        if (!args.positional().empty())
            throw UsageError{"--table takes no entries"};
        return printTable(folder, io);
    }
    const int maxMatches = args.integer("max", kDefaultMaxMatches, 1, kMaxMatchesLimit);
    if (args.positional().empty())
        throw UsageError{"needs at least one ENTRY (or --table)"};
    std::vector<int> presses;
    for (const std::string& a : args.positional())
        presses.push_back(parseEntry(a));

    const auto file = readFileBytes((folder / "radkanji.dat").string(), io.err);
    if (!file)
        return kExitData;
    const jtext::SjisBytes radicalKanji = rad::RadicalKanjiFromFile(*file);
    if (const Status checked = rad::CheckRadicalKanji(radicalKanji); !checked) {
        io.err << "lexidori-cli radicals: " << (folder / "radkanji.dat").string() << ": "
               << checked.error() << '\n';
        return kExitData;
    }

    rad::RadicalSelection selection;
    for (const int press : presses)
        selection.setButton(press < 0 ? -press : press, press > 0);
    const auto kanji = rad::IntersectSelected(selection, radicalKanji, maxMatches);
    if (kanji)
        io.out << jtext::SjisToUtf8(*kanji) << '\n';
    return kExitOk;
}

const CliCommand kRadicals("radicals",
                           "radicals [--data-dir DIR] [--max N] ENTRY... | radicals [--data-dir "
                           "DIR] --table",
                           radicalsCommand);

} // namespace

} // namespace lexi::cli
