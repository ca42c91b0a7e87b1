// lexidori-cli study: a study list file (.bfg) exported as TSV, CSV or JSON
// for spaced-repetition programs, and TSV or CSV imported into one, with the
// same code as the window's export and import.

#include "cli_support.h"

#include "jtext/file_bytes.h"
#include "study/study_exchange.h"
#include "study/study_file.h"
#include "study/study_list.h"

#include <filesystem>
#include <ostream>
#include <unordered_set>

namespace lexi::cli {

namespace {

namespace fs = std::filesystem;

constexpr const char* kPrefix = "lexidori-cli study: ";

// Export: the rows the Study List would hold (one per Word), written as they
// are read, so that a long file is neither parsed whole nor printed from one
// big text.
int exportList(const std::vector<std::string>& argv, Io io) {
    const Args args(argv, {"format"});
    const std::string format = args.choice("format", "tsv", {"tsv", "csv", "json"});
    if (args.positional().size() != 1)
        throw UsageError{"export expects FILE.bfg"};
    const Result<std::string> bytes = jtext::ReadFileBytes(args.positional()[0]);
    if (!bytes) {
        io.err << kPrefix << bytes.error() << '\n';
        return kExitData;
    }
    study::StudyExport exporter(format == "json"  ? study::ExchangeFormat::Json
                                : format == "csv" ? study::ExchangeFormat::Csv
                                                  : study::ExchangeFormat::Tsv);
    io.out << exporter.begin();
    const study::StudyFileReport report = study::ReadStudyRows(
        bytes.value(), [&](search::ResultRow&& row) { io.out << exporter.row(row); });
    io.out << exporter.end();
    if (report.replaced > 0)
        io.err << kPrefix << study::DescribeReplaced(report.replaced) << '\n';
    return finishOutput(io, "the study list");
}

// True when a and b name the same existing file (through links too).
bool sameFile(const fs::path& a, const fs::path& b) {
    std::error_code ec;
    return fs::equivalent(a, b, ec) && !ec;
}

// Import: the rows of SRC whose Words DEST does not have yet are added as new
// lines at the end of DEST; DEST's own bytes stay as they are, and DEST is
// not written at all when nothing is added.
int importList(const std::vector<std::string>& argv, Io io) {
    const Args args(argv, {"format"});
    if (args.positional().size() != 2)
        throw UsageError{"import expects SRC DEST.bfg"};
    const fs::path src = args.positional()[0];
    const fs::path dest = args.positional()[1];
    // Without --format, a ".csv" source is CSV and any other TSV.
    const bool csv =
        args.choice("format",
                    study::ExchangeFormatForPath(src) == study::ExchangeFormat::Csv ? "csv" : "tsv",
                    {"tsv", "csv"}) == "csv";
    if (sameFile(src, dest))
        throw UsageError{"SRC and DEST are the same file (" + dest.string() +
                         "): import reads a TSV or CSV file into a study list"};

    const Result<std::string> text = jtext::ReadFileBytes(src);
    if (!text) {
        io.err << kPrefix << text.error() << '\n';
        return kExitData;
    }
    std::error_code ec;
    const bool existed = fs::exists(dest, ec);
    std::string destBytes;
    std::unordered_set<jtext::SjisBytes> words;
    if (existed) {
        Result<std::string> bytes = jtext::ReadFileBytes(dest);
        if (!bytes) {
            io.err << kPrefix << bytes.error() << '\n';
            return kExitData;
        }
        if (const Status s = study::CheckStudyFileBytes(bytes.value()); !s) {
            io.err << kPrefix << "\"" << dest.string() << "\" is not a study list: " << s.error()
                   << "; nothing was imported\n";
            return kExitData;
        }
        destBytes = std::move(bytes).value();
        (void)study::ReadStudyRows(destBytes,
                                   [&](search::ResultRow&& row) { words.insert(row.caption); });
    }
    study::ImportedRows imported = study::ImportStudyRows(
        text.value(), csv ? study::ExchangeFormat::Csv : study::ExchangeFormat::Tsv);
    for (const std::string& warning : imported.warnings)
        io.err << kPrefix << src.string() << ", " << warning << '\n';
    // The duplicate rule: a Word DEST has, or an earlier row of SRC had.
    study::AppendCount count;
    std::vector<search::ResultRow> added;
    for (search::ResultRow& row : imported.rows) {
        if (!words.insert(row.caption).second) {
            ++count.skipped;
            continue;
        }
        added.push_back(std::move(row));
        ++count.added;
    }
    if (count.added > 0 || !existed) {
        const Status written =
            jtext::WriteFileBytes(dest, study::AppendStudyLines(destBytes, added));
        if (!written) {
            io.err << kPrefix << written.error() << '\n';
            return kExitData;
        }
    }
    io.out << study::DescribeImport(count, 0) << '\n';
    if (imported.replaced > 0) {
        io.err << kPrefix << study::DescribeReplaced(imported.replaced) << '\n';
    }
    return kExitOk;
}

int study(const std::vector<std::string>& argv, Io io) {
    if (argv.empty())
        throw UsageError{"expects export or import"};
    const std::vector<std::string> rest(argv.begin() + 1, argv.end());
    if (argv[0] == "export")
        return exportList(rest, io);
    if (argv[0] == "import")
        return importList(rest, io);
    std::string message = "unknown sub-command '";
    message += argv[0] + "' (export or import)";
    throw UsageError{message};
}

const CliCommand studyCommand("study",
                              "study export [--format tsv|csv|json] FILE.bfg\n"
                              "  study import [--format tsv|csv] SRC DEST.bfg",
                              study);

} // namespace

} // namespace lexi::cli
