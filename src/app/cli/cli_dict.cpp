// lexidori-cli index: loads or builds kanjidic.ndx and edict.ndx the way the
// window does at start-up and reports what it did.
//
// The index files are kept beside the data files in DIR (default: the
// program's data folder, prepared as the window prepares it; the current
// folder while the command runs, so they are found by bare name). The window keeps
// the data file sizes that tie an index to its data file in its settings; the
// command keeps them in the file "lexidori-cli.sizes" in DIR instead, as lines
// "kanjidicSize=N" and "edictSize=N". A size missing there makes the index be
// built once more.

#include "cli_support.h"

#include "dictdata/data_files.h"
#include "dictdata/index_builder.h"
#include "dictdata/index_files.h"

#include <filesystem>
#include <ostream>
#include <system_error>

namespace lexi::cli {

namespace {

namespace fs = std::filesystem;
using dictdata::DictKind;

std::string describeSkipped(const dictdata::SkippedLines& s) {
    std::string text = std::to_string(s.total()) + " skipped lines";
    if (s.total() > 0) {
        text += " (" + std::to_string(s.empty) + " empty, " + std::to_string(s.noDelimiter) +
                " without delimiter, " + std::to_string(s.noReading) + " without reading, " +
                std::to_string(s.tooLong) + " too long)";
    }
    return text;
}

// Loads or builds the index of one data file; prints its line. Returns the
// exit code.
int indexOne(DictKind kind, const fs::path& folder, dictdata::FileStatusStore& store,
             dictdata::Dictionaries& dicts, Io io) {
    const dictdata::DataFileKind fileKind = kind == DictKind::Kanjidic
                                                ? dictdata::DataFileKind::Kanjidic
                                                : dictdata::DataFileKind::Edict;
    const std::string name(dictdata::dataFileSpec(fileKind).defaultName);
    std::error_code ec;
    if (!fs::exists(fs::symlink_status(name, ec))) {
        io.err << "lexidori-cli index: missing \"" << name << "\" in " << folder.string() << '\n';
        return kExitData;
    }
    auto file = dictdata::FileDataSource::open(name);
    if (!file) {
        io.err << "lexidori-cli index: " << file.error() << '\n';
        return kExitData;
    }
    dictdata::NoProgress progress;
    auto report =
        dictdata::OpenDictionary(kind, std::move(file).value(), true, store, progress, dicts);
    if (!report) {
        io.err << "lexidori-cli index: " << report.error() << '\n';
        return kExitData;
    }
    const dictdata::IndexReport& r = report.value();
    dictdata::SkippedLines skipped;
    if (r.skipped) {
        skipped = *r.skipped;
    } else {
        // A loaded index does not know them: count them in the data.
        const dictdata::DictionaryFile& d =
            kind == DictKind::Kanjidic ? dicts.kanjidic : dicts.edict;
        const jtext::SjisView data = d.memory()->bytes();
        skipped = kind == DictKind::Kanjidic
                      ? dictdata::buildKanjidicRecords(data, progress).skipped
                      : dictdata::buildEdictRecords(data, progress).skipped;
    }
    io.out << dictdata::indexFileName(kind) << ": " << r.records << " records, "
           << describeSkipped(skipped) << ", " << (r.built ? "built" : "loaded") << '\n';
    // An index that could not be saved is what this command is for.
    return reportIndex(r, "index", io.err) && r.warning.empty() ? kExitOk : kExitData;
}

int indexCommand(const std::vector<std::string>& argv, Io io) {
    const Args args(argv, {"data-dir"});
    if (!args.positional().empty()) {
        throw UsageError{"takes no arguments besides --data-dir DIR"};
    }
    const std::optional<std::string> entered = enterDataFolder(args, "index", io.err);
    if (!entered)
        return kExitData;
    std::error_code ec;
    const fs::path folder = fs::absolute(*entered, ec);
    dictdata::SidecarFileStatusStore store(kSizesFileName);
    dictdata::Dictionaries dicts;
    int rc = kExitOk;
    for (const DictKind kind : {DictKind::Kanjidic, DictKind::Edict}) {
        if (indexOne(kind, folder, store, dicts, io) != kExitOk) {
            rc = kExitData;
            // A dictionary that could not be opened ends the command; one
            // whose index could not be saved does not keep the other from
            // being indexed.
            if (!(kind == DictKind::Kanjidic ? dicts.kanjidic : dicts.edict).isOpen()) {
                return rc;
            }
        }
    }
    // Without the sizes the index files are built again at the next run.
    if (!store.lastError().empty()) {
        io.err << "lexidori-cli index: " << store.lastError() << '\n';
        rc = kExitData;
    }
    return rc;
}

const CliCommand kIndex("index", "index [--data-dir DIR]", indexCommand);

} // namespace

} // namespace lexi::cli
