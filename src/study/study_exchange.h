#pragma once
// Study rows as UTF-8 text for spaced-repetition programs, and back: TSV or
// CSV (RFC 4180 quoting), one row per line (Word, Reading, Definition,
// Frequency, Date Added), after the header lines those programs read:
//   #separator:tab        (or #separator:comma)
//   #html:false
//   #columns:Word<TAB>Reading<TAB>Definition<TAB>Frequency<TAB>Date Added
// and, for other tools, JSON: an array with one object per row (export only).

#include "search/result_list.h"

#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

namespace lexi::study {

using search::ResultRow;

enum class ExchangeFormat { Tsv, Csv, Json };

// CSV for a path ending in ".csv", JSON for ".json" (any letter case), else
// TSV.
[[nodiscard]] ExchangeFormat ExchangeFormatForPath(const std::filesystem::path& path);

// The format of a file chosen in the export or import dialog with the
// filter of chosen: the name's extension when it is one of the formats'
// (".tsv", ".txt", ".csv", ".json", any letter case), else chosen.
[[nodiscard]] ExchangeFormat ExchangeFormatForChoice(const std::filesystem::path& path,
                                                     ExchangeFormat chosen);

// Exported text made a row at a time, so that a long list need not be held
// twice: begin(), then row() for each row in order, then end().
//
// TSV and CSV: the header lines and one line per row, each ended by LF (TSV)
// or CR LF (CSV). Cells are converted from Shift-JIS; tabs and line breaks in
// a cell become blanks. CSV quotes a cell holding a comma or a quote, or
// beginning with "#", or with a blank at either end, doubling its quotes.
// TSV quotes (the same way) only a cell beginning with "#" or with a quote,
// so that no row reads as a header line and the quotes read back as they
// were. JSON: "[", then one object per row on a line of its own, "  {"word":
// ..., "reading": ..., "definition": ..., "frequency": ..., "dateAdded":
// ...}", separated by ",", then "]" ("[]" for no rows) and LF.
class StudyExport {
  public:
    explicit StudyExport(ExchangeFormat format) : m_format(format) {}
    [[nodiscard]] std::string begin() const;
    [[nodiscard]] std::string row(const ResultRow& row);
    [[nodiscard]] std::string end() const;

  private:
    ExchangeFormat m_format;
    bool m_anyRow = false;
};

// The whole exported text of rows (StudyExport).
[[nodiscard]] std::string ExportStudyRows(const std::vector<ResultRow>& rows,
                                          ExchangeFormat format);

struct ImportedRows {
    std::vector<ResultRow> rows; // caption and four sub-items, Shift-JIS
    // Characters Shift-JIS cannot hold (and malformed UTF-8), now 〓.
    std::size_t replaced = 0;
    // What went wrong on the way, each naming its line (UTF-8); the rows are
    // still those that could be read.
    std::vector<std::string> warnings;
};

// Rows from TSV or CSV text (UTF-8, with or without a byte-order mark).
// Header lines at the top ("#separator:", "#html:", "#columns:", "#tags:" and
// the other names flash-card programs write) are skipped; a "#separator:tab"
// or "#separator:comma" there overrides format. Empty lines are skipped.
// Missing cells are empty, cells after the fifth are dropped. CSV: line
// breaks inside a quoted cell become blanks; a quote that is never closed is
// taken as an ordinary character, its line is read on its own and a warning
// names it. TSV: a cell that is wholly quoted (as export writes it) loses
// its quotes, doubled quotes inside it become one. Duplicates are kept (the
// list applies its own rule). JSON cannot be imported: no rows, a warning.
[[nodiscard]] ImportedRows ImportStudyRows(std::string_view text, ExchangeFormat format);

} // namespace lexi::study
