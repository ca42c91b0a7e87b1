// The .bfg study list file: reading and writing its lines.

#include "study/study_file.h"

#include "jtext/dbcs.h"
#include "jtext/file_bytes.h"

namespace lexi::study {

namespace {

constexpr std::string_view kFullWidthAt = "\x81\x97"; // ＠
constexpr std::string_view kGeta = "\x81\xAC";        // 〓
constexpr char kDosEof = '\x1A';

} // namespace

const std::vector<std::string>& StudyColumnCaptions() {
    static const std::vector<std::string> captions{"Word/Kanji", "Reading", "Definition",
                                                   "Frequency", "Date Added"};
    return captions;
}

ResultRow ParseStudyLine(SjisView line) {
    ResultRow row;
    row.caption = SjisBytes(jtext::DbcsSplitToken(line, "@"));
    row.subItems.reserve(kStudyColumnCount - 1);
    for (std::size_t k = 1; k < kStudyColumnCount; ++k) {
        row.subItems.emplace_back(jtext::DbcsSplitToken(line, "@"));
    }
    return row;
}

std::vector<ResultRow> ParseStudyFile(SjisView bytes) {
    while (!bytes.empty() && bytes.back() == kDosEof) {
        bytes.remove_suffix(1);
    }
    std::vector<ResultRow> rows;
    std::size_t start = 0;
    while (start < bytes.size()) {
        // Line breaks are bytes that are never part of a two-byte character.
        std::size_t end = bytes.find_first_of("\r\n", start);
        if (end == SjisView::npos) {
            end = bytes.size();
        }
        rows.push_back(ParseStudyLine(bytes.substr(start, end - start)));
        if (end < bytes.size() && bytes[end] == '\r' && end + 1 < bytes.size() &&
            bytes[end + 1] == '\n') {
            ++end;
        }
        start = end + 1;
    }
    return rows;
}

SjisBytes StudyFieldForFile(SjisView field) {
    SjisBytes out;
    out.reserve(field.size());
    for (std::size_t i = 0; i < field.size();) {
        const char c = field[i];
        if (jtext::IsSjisLeadByte(c)) {
            if (i + 1 < field.size()) {
                out.append(field.substr(i, 2));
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

Result<std::vector<ResultRow>> ReadStudyFile(const std::filesystem::path& path) {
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
