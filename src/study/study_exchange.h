#pragma once
// Study rows as UTF-8 text for spaced-repetition programs, and back: TSV or
// CSV (RFC 4180 quoting), one row per line (Word, Reading, Definition,
// Frequency, Date Added), after the header lines those programs read:
//   #separator:tab        (or #separator:comma)
//   #html:false
//   #columns:Word<TAB>Reading<TAB>Definition<TAB>Frequency<TAB>Date Added

#include "search/result_list.h"

#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

namespace lexi::study {

using search::ResultRow;

enum class ExchangeFormat { Tsv, Csv };

// CSV for a path ending in ".csv" (any letter case), else TSV.
[[nodiscard]] ExchangeFormat ExchangeFormatForPath(const std::filesystem::path& path);

// The header lines and one line per row, in order, each ended by LF (TSV) or
// CR LF (CSV). Cells are converted from Shift-JIS; tabs and line breaks in a
// cell become blanks. CSV quotes a cell holding a comma or a quote, or
// beginning with "#", or with a blank at either end, doubling its quotes.
[[nodiscard]] std::string ExportStudyRows(const std::vector<ResultRow>& rows,
                                          ExchangeFormat format);

struct ImportedRows {
    std::vector<ResultRow> rows; // caption and four sub-items, Shift-JIS
    // Characters Shift-JIS cannot hold (and malformed UTF-8), now 〓.
    std::size_t replaced = 0;
};

// Rows from TSV or CSV text (UTF-8, with or without a byte-order mark).
// Header lines at the top ("#separator:", "#html:", "#columns:", "#tags:" and
// the other names flash-card programs write) are skipped; a "#separator:tab"
// or "#separator:comma" there overrides format. Empty lines are skipped.
// Missing cells are empty, cells after the fifth are dropped, line breaks
// inside a quoted CSV cell become blanks. Duplicates are kept (the list
// applies its own rule).
[[nodiscard]] ImportedRows ImportStudyRows(std::string_view text, ExchangeFormat format);

} // namespace lexi::study
