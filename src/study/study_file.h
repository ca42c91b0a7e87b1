#pragma once
// Study list files (.bfg): Shift-JIS text, one line per row, the five column
// texts (Word, Reading, Definition, Frequency, Date Added) joined by "@" and
// ended by CR LF, with no header, quoting or escaping.
//
// Files made by other programs are read too: code page 932 files whose IBM
// extension characters (lead bytes 0xFA-0xFC) hold a second byte 0x40, and
// UTF-8 files. Rows in memory always hold text the double-byte routines walk
// (IsSjisLeadByte): a code page 932 character outside it is held as the
// NEC-selected code of the same character, or as the geta mark 〓.

#include "jtext/result.h"
#include "search/result_list.h"

#include <filesystem>
#include <functional>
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

// The number of characters that became the geta mark when utf8 was turned
// into sjis: the geta marks of sjis beyond those utf8 already had.
[[nodiscard]] std::size_t CountReplaced(std::string_view utf8, SjisView sjis);

// How a study file's bytes are read.
enum class StudyFileEncoding { ShiftJis, Utf8 };

// UTF-8 for bytes that begin with a UTF-8 byte-order mark or are well-formed
// UTF-8 holding at least one multi-byte character; Shift-JIS (code page 932)
// for any other bytes (plain ASCII included).
[[nodiscard]] StudyFileEncoding StudyFileEncodingOf(std::string_view bytes) noexcept;

// One line (without its line break) as a row: five fields cut at the byte
// "@", walking the line by code page 932's lead bytes (0x81-0x9F, 0xE0-0xFC),
// so that a "@" that is the second byte of a two-byte character never
// separates. Missing fields are empty; text after a fifth "@" is dropped. A
// two-byte character with a lead byte from 0xF0 becomes its NEC-selected
// code or the geta mark (see above), and so does such a lead byte at the end
// of the line. The row has a caption and four sub-items.
[[nodiscard]] ResultRow ParseStudyLine(SjisView line);

// What reading a file found besides its rows.
struct StudyFileReport {
    // Rows given: one per Word, the first line that has it.
    std::size_t rows = 0;
    // Lines left out because an earlier line has the same Word.
    std::size_t duplicates = 0;
    // Characters the list cannot hold that became the geta mark 〓.
    std::size_t replaced = 0;
    StudyFileEncoding encoding = StudyFileEncoding::ShiftJis;
};

// Reads the rows of a whole file in file order and hands each to onRow,
// under the Study List's duplicate rule: a line whose Word an earlier line
// has is left out (and counted). UTF-8 files (StudyFileEncodingOf) are
// converted to Shift-JIS first. A line ends at CR LF, a lone LF or a lone
// CR; a last line without a break counts, an empty text after the last break
// does not. DOS end-of-file marks (0x1A) at the very end are dropped. An
// empty line gives a row of empty fields (so only the first one is kept).
// Memory beyond the bytes is the Words given, never a row per line.
StudyFileReport ReadStudyRows(std::string_view bytes,
                              const std::function<void(ResultRow&&)>& onRow);

struct StudyFileContents {
    std::vector<ResultRow> rows;
    StudyFileReport report;
};

// ReadStudyRows collected into a vector.
[[nodiscard]] StudyFileContents ParseStudyFile(std::string_view bytes);

// What the user should hear about a file just read (UTF-8), or "" when there
// is nothing to say: that it was read as UTF-8 and is saved as Shift-JIS, and
// how many characters became the geta mark. Lines left out as duplicates are
// not mentioned (the list holds each Word once, whatever the file).
[[nodiscard]] std::string DescribeStudyFileRead(const StudyFileReport& report);

// One field as it is written: a one-byte "@" becomes the full-width "＠"
// (0x81 0x97) and CR or LF a blank, so the field reads back as one field on
// one line; a lead byte left without its second byte at the end becomes the
// geta mark 〓, so it cannot swallow the "@" after it; a code page 932
// character outside the walkable codes is written as ParseStudyLine would
// read it. Two-byte characters (also those whose second byte is 0x40) are
// kept.
[[nodiscard]] SjisBytes StudyFieldForFile(SjisView field);

// One row as its line, with the trailing CR LF: the caption and the first
// four sub-items (missing ones empty) through StudyFieldForFile, joined by
// "@".
[[nodiscard]] SjisBytes FormatStudyLine(const ResultRow& row);

// The whole file for rows, in their order.
[[nodiscard]] SjisBytes FormatStudyFile(const std::vector<ResultRow>& rows);

// Whether bytes can be a study list file: refused (with the reason, UTF-8,
// naming the first line at fault) when they hold a NUL byte (a binary file)
// or a line that is not empty and has no "@" between fields (every line the
// program writes has four). An empty text is a study list with no rows.
[[nodiscard]] Status CheckStudyFileBytes(std::string_view bytes);

// The bytes of a study file with the lines of rows added at its end, in the
// file's encoding (UTF-8 lines for a UTF-8 file). The file's bytes stay as
// they are: a line break is added first when its last line has none, and DOS
// end-of-file marks (0x1A) at its very end stay after the new lines.
[[nodiscard]] std::string AppendStudyLines(std::string_view fileBytes,
                                           const std::vector<ResultRow>& rows);

// Reads and parses the file at path (ParseStudyFile); the system's message
// when it cannot be read (missing, a folder, not a regular file, no
// permission).
[[nodiscard]] Result<StudyFileContents> ReadStudyFile(const std::filesystem::path& path);

// Writes rows to path through jtext::ReplaceFileContents: on failure the old
// file is whole and the message names the file and the reason.
[[nodiscard]] Status WriteStudyFile(const std::filesystem::path& path,
                                    const std::vector<ResultRow>& rows);

} // namespace lexi::study
