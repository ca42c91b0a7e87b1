// The .bfg study list file: reading and writing its lines.

#include "study/study_file.h"

#include "jtext/dbcs.h"
#include "jtext/file_bytes.h"
#include "jtext/unicode_bridge.h"
#include "study/study_list.h"

#include <algorithm>
#include <deque>
#include <unordered_set>

namespace lexi::study {

namespace {

constexpr std::string_view kFullWidthAt = "\x81\x97"; // ＠
constexpr std::string_view kGeta = "\x81\xAC";        // 〓
constexpr std::string_view kGetaUtf8 = "\xE3\x80\x93";
constexpr char kDosEof = '\x1A';

// The lead bytes of code page 932: those IsSjisLeadByte takes, the
// user-defined area (0xF0-0xF9) and the IBM extensions (0xFA-0xFC).
constexpr bool isCp932Lead(char c) noexcept {
    const std::uint8_t b = jtext::ubyte(c);
    return (b >= 0x81 && b <= 0x9F) || (b >= 0xE0 && b <= 0xFC);
}

// A code page 932 lead byte the double-byte routines take for a one-byte
// character.
constexpr bool isHighLead(char c) noexcept {
    return jtext::ubyte(c) >= 0xF0 && jtext::ubyte(c) <= 0xFC;
}

std::size_t cp932CharLength(SjisView s, std::size_t i) noexcept {
    return isCp932Lead(s[i]) && i + 1 < s.size() ? 2 : 1;
}

// The index of the first "@" that starts a character, or npos.
std::size_t findSeparator(SjisView line) noexcept {
    for (std::size_t i = 0; i < line.size(); i += cp932CharLength(line, i)) {
        if (line[i] == '@') {
            return i;
        }
    }
    return SjisView::npos;
}

// Cuts the first field off line, together with the "@" that ends it.
SjisView splitField(SjisView& line) noexcept {
    const std::size_t at = findSeparator(line);
    const SjisView field = line.substr(0, at);
    line.remove_prefix(at == SjisView::npos ? line.size() : at + 1);
    return field;
}

// Appends field to out with each character whose lead byte is 0xF0 or above
// (and such a lead byte alone at the end) in its walkable form: the code
// Utf8ToSjis gives for the same character, or the geta mark (counted in
// replaced) when there is none.
void appendWalkable(SjisView field, SjisBytes& out, std::size_t& replaced) {
    if (std::none_of(field.begin(), field.end(), isHighLead)) {
        out.append(field);
        return;
    }
    for (std::size_t i = 0; i < field.size();) {
        const std::size_t n = cp932CharLength(field, i);
        const SjisView ch = field.substr(i, n);
        i += n;
        if (!isHighLead(ch[0])) {
            out.append(ch);
            continue;
        }
        const SjisBytes form = n == 2 ? jtext::Utf8ToSjis(jtext::SjisToUtf8(ch)) : SjisBytes(kGeta);
        if (form.empty() || form == kGeta) {
            out.append(kGeta);
            ++replaced;
        } else {
            out.append(form);
        }
    }
}

SjisBytes walkable(SjisView field, std::size_t& replaced) {
    SjisBytes out;
    appendWalkable(field, out, replaced);
    return out;
}

// The text of a file as Shift-JIS without its end-of-file marks; utf8Text
// keeps the converted text of a UTF-8 file alive.
SjisView studyText(std::string_view bytes, StudyFileReport& report, SjisBytes& utf8Text) {
    report.encoding = StudyFileEncodingOf(bytes);
    SjisView text = bytes;
    if (report.encoding == StudyFileEncoding::Utf8) {
        utf8Text = jtext::Utf8ToSjis(bytes);
        report.replaced += CountReplaced(bytes, utf8Text);
        text = utf8Text;
    }
    while (!text.empty() && text.back() == kDosEof) {
        text.remove_suffix(1);
    }
    return text;
}

// Calls onLine for each line of text (without its break) with its 1-based
// number, while it returns true.
template <typename F> void forEachLine(SjisView text, F&& onLine) {
    std::size_t start = 0;
    std::size_t number = 1;
    while (start < text.size()) {
        // Line breaks are bytes that are never part of a two-byte character.
        std::size_t end = text.find_first_of("\r\n", start);
        if (end == SjisView::npos) {
            end = text.size();
        }
        if (!onLine(text.substr(start, end - start), number)) {
            return;
        }
        if (end < text.size() && text[end] == '\r' && end + 1 < text.size() &&
            text[end + 1] == '\n') {
            ++end;
        }
        start = end + 1;
        ++number;
    }
}

std::size_t countGetaSjis(SjisView sjis) {
    std::size_t n = 0;
    for (std::size_t i = 0; i < sjis.size(); i += jtext::charLength(sjis, i)) {
        n += sjis.substr(i, 2) == kGeta ? 1 : 0;
    }
    return n;
}

std::size_t countGetaUtf8(std::string_view utf8) {
    std::size_t n = 0;
    for (std::size_t p = utf8.find(kGetaUtf8); p != std::string_view::npos;
         p = utf8.find(kGetaUtf8, p + kGetaUtf8.size())) {
        ++n;
    }
    return n;
}

} // namespace

const std::vector<std::string>& StudyColumnCaptions() {
    static const std::vector<std::string> captions{"Word/Kanji", "Reading", "Definition",
                                                   "Frequency", "Date Added"};
    return captions;
}

std::size_t CountReplaced(std::string_view utf8, SjisView sjis) {
    const std::size_t made = countGetaSjis(sjis);
    const std::size_t given = countGetaUtf8(utf8);
    return made > given ? made - given : 0;
}

StudyFileEncoding StudyFileEncodingOf(std::string_view bytes) noexcept {
    return jtext::LooksLikeUtf8(bytes) ? StudyFileEncoding::Utf8 : StudyFileEncoding::ShiftJis;
}

namespace {

// The fields after the Word of line (which has had its Word cut off).
search::RowCells restOfLine(SjisView line, std::size_t& replaced) {
    std::vector<SjisBytes> cells;
    cells.reserve(kStudyColumnCount - 1);
    for (std::size_t k = 1; k < kStudyColumnCount; ++k) {
        cells.push_back(walkable(splitField(line), replaced));
    }
    return cells;
}

} // namespace

ResultRow ParseStudyLine(SjisView line) {
    std::size_t replaced = 0;
    ResultRow row;
    row.caption = walkable(splitField(line), replaced);
    row.subItems = restOfLine(line, replaced);
    return row;
}

StudyFileReport ReadStudyRows(std::string_view bytes,
                              const std::function<void(ResultRow&&)>& onRow) {
    StudyFileReport report;
    SjisBytes utf8Text;
    const SjisView text = studyText(bytes, report, utf8Text);
    // The Words seen, as views of text, or of changed, which keeps a Word
    // whose characters had to be written in their walkable form.
    std::unordered_set<SjisView> words;
    std::deque<SjisBytes> changed;
    forEachLine(text, [&](SjisView line, std::size_t) {
        // The Word decides first, so a repeated line costs no row.
        const SjisView raw = splitField(line);
        SjisBytes word = walkable(raw, report.replaced);
        const bool added =
            word == raw ? words.insert(raw).second
                        : !words.contains(word) && words.insert(changed.emplace_back(word)).second;
        if (!added) {
            ++report.duplicates;
            return true;
        }
        ResultRow row;
        row.caption = std::move(word);
        row.subItems = restOfLine(line, report.replaced);
        ++report.rows;
        onRow(std::move(row));
        return true;
    });
    return report;
}

StudyFileContents ParseStudyFile(std::string_view bytes) {
    StudyFileContents contents;
    contents.report =
        ReadStudyRows(bytes, [&](ResultRow&& row) { contents.rows.push_back(std::move(row)); });
    return contents;
}

std::string DescribeStudyFileRead(const StudyFileReport& report) {
    std::string text;
    if (report.encoding == StudyFileEncoding::Utf8) {
        text = "read as UTF-8 (it is saved as Shift-JIS)";
    }
    if (report.replaced > 0) {
        text += text.empty() ? "" : ", ";
        text += DescribeReplaced(report.replaced);
    }
    return text;
}

SjisBytes StudyFieldForFile(SjisView field) {
    SjisBytes out;
    out.reserve(field.size());
    std::size_t replaced = 0;
    for (std::size_t i = 0; i < field.size();) {
        const char c = field[i];
        if (isCp932Lead(c)) {
            if (i + 1 < field.size()) {
                appendWalkable(field.substr(i, 2), out, replaced);
            } else {
                out.append(kGeta);
            }
            i += 2;
            continue;
        }
        if (c == '@') {
            out.append(kFullWidthAt);
        } else if (c == '\r' || c == '\n') {
            out += ' ';
        } else {
            out += c;
        }
        ++i;
    }
    return out;
}

SjisBytes FormatStudyLine(const ResultRow& row) {
    SjisBytes line = StudyFieldForFile(row.caption);
    for (std::size_t k = 0; k + 1 < kStudyColumnCount; ++k) {
        line += '@';
        if (k < row.subItems.size()) {
            line += StudyFieldForFile(row.subItems[k]);
        }
    }
    line += "\r\n";
    return line;
}

SjisBytes FormatStudyFile(const std::vector<ResultRow>& rows) {
    SjisBytes bytes;
    for (const ResultRow& row : rows) {
        bytes += FormatStudyLine(row);
    }
    return bytes;
}

Status CheckStudyFileBytes(std::string_view bytes) {
    if (bytes.find('\0') != std::string_view::npos) {
        return Error{"it holds NUL bytes, as binary files do"};
    }
    StudyFileReport report;
    SjisBytes utf8Text;
    const SjisView text = studyText(bytes, report, utf8Text);
    std::size_t bad = 0;
    forEachLine(text, [&](SjisView line, std::size_t number) {
        if (!line.empty() && findSeparator(line) == SjisView::npos) {
            bad = number;
            return false;
        }
        return true;
    });
    if (bad != 0) {
        return Error{"line " + std::to_string(bad) + " has no \"@\" between fields"};
    }
    return success();
}

std::string AppendStudyLines(std::string_view fileBytes, const std::vector<ResultRow>& rows) {
    const bool utf8 = StudyFileEncodingOf(fileBytes) == StudyFileEncoding::Utf8;
    std::size_t end = fileBytes.size();
    while (end > 0 && fileBytes[end - 1] == kDosEof) {
        --end;
    }
    std::string out(fileBytes.substr(0, end));
    if (!out.empty() && out.back() != '\n' && out.back() != '\r') {
        out += "\r\n";
    }
    for (const ResultRow& row : rows) {
        const SjisBytes line = FormatStudyLine(row);
        out += utf8 ? jtext::SjisToUtf8(line) : line;
    }
    out.append(fileBytes.substr(end));
    return out;
}

Result<StudyFileContents> ReadStudyFile(const std::filesystem::path& path) {
    Result<std::string> bytes = jtext::ReadFileBytes(path);
    if (!bytes) {
        return Error{bytes.error()};
    }
    return ParseStudyFile(bytes.value());
}

Status WriteStudyFile(const std::filesystem::path& path, const std::vector<ResultRow>& rows) {
    return jtext::WriteFileBytes(path, FormatStudyFile(rows));
}

} // namespace lexi::study
