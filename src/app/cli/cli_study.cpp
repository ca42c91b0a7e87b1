// lexidori-cli study: a study list file (.bfg) exported as TSV, CSV or JSON
// for spaced-repetition programs, and TSV or CSV imported into one, with the
// same code as the window's export and import.

#include "cli_support.h"

#include "jtext/file_bytes.h"
#include "jtext/unicode_bridge.h"
#include "study/study_exchange.h"
#include "study/study_file.h"
#include "study/study_list.h"

#include <filesystem>
#include <ostream>

namespace lexi::cli {

namespace {

namespace fs = std::filesystem;

constexpr const char* kJsonKeys[] = {"word", "reading", "definition", "frequency", "dateAdded"};

// An array with one object per row.
void printJson(const std::vector<search::ResultRow>& rows, std::ostream& out) {
    out << '[';
    bool first = true;
    for (const search::ResultRow& row : rows) {
        out << (first ? "\n  {" : ",\n  {");
        for (std::size_t c = 0; c < study::kStudyColumnCount; ++c) {
            out << (c == 0 ? "" : ", ") << jsonQuote(kJsonKeys[c]) << ": "
                << jsonQuote(jtext::SjisToUtf8(row.cell(c)));
        }
        out << '}';
        first = false;
    }
    out << (first ? "]\n" : "\n]\n");
}

int exportList(const std::vector<std::string>& argv, Io io) {
    const Args args(argv, {"format"});
    const std::string format = args.choice("format", "tsv", {"tsv", "csv", "json"});
    if (args.positional().size() != 1)
        throw UsageError{"export expects FILE.bfg"};
    const auto rows = study::ReadStudyFile(args.positional()[0]);
    if (!rows) {
        io.err << "lexidori-cli study: " << rows.error() << '\n';
        return kExitData;
    }
    if (format == "json") {
        printJson(rows.value(), io.out);
    } else {
        io.out << study::ExportStudyRows(rows.value(), format == "csv"
                                                           ? study::ExchangeFormat::Csv
                                                           : study::ExchangeFormat::Tsv);
    }
    return finishOutput(io, "the study list");
}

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

    const Result<std::string> text = jtext::ReadFileBytes(src);
    if (!text) {
        io.err << "lexidori-cli study: " << text.error() << '\n';
        return kExitData;
    }
    // The destination list as the window would open it, or a new one.
    search::ResultList list(search::kStudyListTag, study::StudyColumnCaptions());
    std::error_code ec;
    const bool existed = fs::exists(dest, ec);
    if (existed) {
        auto rows = study::ReadStudyFile(dest);
        if (!rows) {
            io.err << "lexidori-cli study: " << rows.error() << '\n';
            return kExitData;
        }
        (void)study::AppendStudyRows(list, std::move(rows).value());
    }
    study::ImportedRows imported = study::ImportStudyRows(
        text.value(), csv ? study::ExchangeFormat::Csv : study::ExchangeFormat::Tsv);
    const study::AppendCount count = study::AppendStudyRows(list, std::move(imported.rows));
    if (count.added > 0 || !existed) {
        if (const Status written = study::WriteStudyFile(dest, list.rows()); !written) {
            io.err << "lexidori-cli study: " << written.error() << '\n';
            return kExitData;
        }
    }
    io.out << study::DescribeImport(count, 0) << '\n';
    if (imported.replaced > 0) {
        io.err << "lexidori-cli study: " << study::DescribeReplaced(imported.replaced) << '\n';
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
