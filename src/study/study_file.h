#pragma once
// Study list files (.bfg): Shift-JIS text, one line per row, the five column
// texts (Word, Reading, Definition, Frequency, Date Added) joined by "@" and
// ended by CR LF, with no header, quoting or escaping.

#include "jtext/result.h"
#include "search/result_list.h"

#include <filesystem>
#include <string_view>
#include <vector>

namespace lexi::study {

using jtext::SjisBytes;
using jtext::SjisView;
using search::ResultRow;

// The Study List's five columns.
inline constexpr std::size_t kStudyColumnCount = 5;
// The columns' captions (UTF-8), in order.
[[nodiscard]] const std::vector<std::string>& StudyColumnCaptions();

// One line (without its line break) as a row: five tokens cut off by
// DbcsSplitToken at "@", so a "@" that is the second byte of a two-byte
// character never separates. Missing fields are empty; text after a fifth
// "@" is dropped. The row has a caption and four sub-items.
[[nodiscard]] ResultRow ParseStudyLine(SjisView line);

// The rows of a whole file, in file order. A line ends at CR LF, a lone LF or
// a lone CR; a last line without a break counts, an empty text after the
// last break does not. DOS end-of-file marks (0x1A) at the very end are
// dropped. Empty lines give rows of empty fields. Duplicates are kept (the
// list applies its own rule).
[[nodiscard]] std::vector<ResultRow> ParseStudyFile(SjisView bytes);

// One field as it is written: a one-byte "@" becomes the full-width "＠"
// (0x81 0x97) and CR or LF a blank, so the field reads back as one field on
// one line; a lead byte left without its second byte at the end becomes the
// geta mark 〓, so it cannot swallow the "@" after it. Two-byte characters
// (also those whose second byte is 0x40) are kept.
[[nodiscard]] SjisBytes StudyFieldForFile(SjisView field);

// One row as its line, with the trailing CR LF: the caption and the first
// four sub-items (missing ones empty) through StudyFieldForFile, joined by
// "@".
[[nodiscard]] SjisBytes FormatStudyLine(const ResultRow& row);

// The whole file for rows, in their order.
[[nodiscard]] SjisBytes FormatStudyFile(const std::vector<ResultRow>& rows);

// Reads and parses the file at path; the system's message when it cannot be
// read (missing, a folder, no permission).
[[nodiscard]] Result<std::vector<ResultRow>> ReadStudyFile(const std::filesystem::path& path);

// Writes rows to path through jtext::ReplaceFileContents: on failure the old
// file is whole and the message names the file and the reason.
[[nodiscard]] Status WriteStudyFile(const std::filesystem::path& path,
                                    const std::vector<ResultRow>& rows);

} // namespace lexi::study
