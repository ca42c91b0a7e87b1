// TSV and CSV export and import of study rows.

#include "study/study_exchange.h"

#include "jtext/unicode_bridge.h"
#include "study/study_file.h"

#include <algorithm>

namespace lexi::study {

namespace {

constexpr std::string_view kBom = "\xEF\xBB\xBF";
constexpr std::string_view kGetaUtf8 = "\xE3\x80\x93"; // 〓
constexpr std::string_view kGetaSjis = "\x81\xAC";
const std::vector<std::string> kColumnNames{"Word", "Reading", "Definition", "Frequency",
                                            "Date Added"};

char separatorOf(ExchangeFormat format) {
    return format == ExchangeFormat::Csv ? ',' : '\t';
}

std::string lowerAscii(std::string_view s) {
    std::string out(s);
    for (char& c : out) {
        if (c >= 'A' && c <= 'Z') {
            c = static_cast<char>(c - 'A' + 'a');
        }
    }
    return out;
}

std::string plainCell(std::string_view utf8) {
    std::string s(utf8);
    std::replace_if(
        s.begin(), s.end(), [](char c) { return c == '\t' || c == '\r' || c == '\n'; }, ' ');
    return s;
}

std::string csvCell(std::string_view cell) {
    // A leading "#" is quoted too, so that no row reads as a header line.
    const bool quote =
        cell.find_first_of(",\"") != std::string_view::npos ||
        (!cell.empty() && (cell.front() == ' ' || cell.back() == ' ' || cell.front() == '#'));
    if (!quote) {
        return std::string(cell);
    }
    std::string out = "\"";
    for (char c : cell) {
        out += c;
        if (c == '"') {
            out += '"';
        }
    }
    out += '"';
    return out;
}

std::string line(const std::vector<std::string>& cells, ExchangeFormat format) {
    std::string out;
    for (std::size_t i = 0; i < cells.size(); ++i) {
        if (i > 0) {
            out += separatorOf(format);
        }
        out += format == ExchangeFormat::Csv ? csvCell(cells[i]) : cells[i];
    }
    out += format == ExchangeFormat::Csv ? "\r\n" : "\n";
    return out;
}

// "#name:value" with one of the header names flash-card programs write.
bool isHeaderLine(std::string_view l) {
    static constexpr std::string_view kNames[] = {
        "separator",   "html",        "tags",        "columns",
        "notetype",    "deck",        "guid column", "notetype column",
        "deck column", "tags column", "if matches"};
    if (l.empty() || l[0] != '#') {
        return false;
    }
    const std::size_t colon = l.find(':');
    if (colon == std::string_view::npos) {
        return false;
    }
    const std::string name = lowerAscii(l.substr(1, colon - 1));
    return std::find(std::begin(kNames), std::end(kNames), name) != std::end(kNames);
}

std::size_t count(std::string_view text, std::string_view what) {
    std::size_t n = 0;
    for (std::size_t p = text.find(what); p != std::string_view::npos;
         p = text.find(what, p + what.size())) {
        ++n;
    }
    return n;
}

std::size_t countGeta(std::string_view sjis) {
    std::size_t n = 0;
    for (std::size_t i = 0; i < sjis.size(); i += jtext::charLength(sjis, i)) {
        n += sjis.substr(i, 2) == kGetaSjis ? 1 : 0;
    }
    return n;
}

// The length of the line break at pos: 2 for CR LF, else 1.
std::size_t breakLength(std::string_view text, std::size_t pos) {
    return text[pos] == '\r' && pos + 1 < text.size() && text[pos + 1] == '\n' ? 2 : 1;
}

// The next line of text from pos, without its break (CR LF, LF or CR).
std::string_view nextLine(std::string_view text, std::size_t& pos) {
    const std::size_t start = pos;
    const std::size_t end = text.find_first_of("\r\n", start);
    if (end == std::string_view::npos) {
        pos = text.size();
        return text.substr(start);
    }
    pos = end + breakLength(text, end);
    return text.substr(start, end - start);
}

std::vector<std::string> splitTsv(std::string_view l) {
    std::vector<std::string> cells;
    std::size_t start = 0;
    for (;;) {
        const std::size_t tab = l.find('\t', start);
        cells.emplace_back(l.substr(start, tab == std::string_view::npos ? l.npos : tab - start));
        if (tab == std::string_view::npos) {
            return cells;
        }
        start = tab + 1;
    }
}

// One CSV record from pos: quoted cells may hold commas, doubled quotes and
// line breaks (which become blanks); a quote inside an unquoted cell is
// taken as it stands.
std::vector<std::string> nextCsvRecord(std::string_view text, std::size_t& pos) {
    std::vector<std::string> cells;
    std::string cell;
    bool quoted = false;
    bool cellStart = true;
    while (pos < text.size()) {
        const char c = text[pos];
        if (quoted) {
            if (c == '"') {
                if (pos + 1 < text.size() && text[pos + 1] == '"') {
                    cell += '"';
                    pos += 2;
                    continue;
                }
                quoted = false;
                ++pos;
                continue;
            }
            if (c == '\r' || c == '\n') {
                cell += ' ';
                pos += breakLength(text, pos);
                continue;
            }
            cell += c;
            ++pos;
            continue;
        }
        if (c == '"' && cellStart) {
            quoted = true;
            cellStart = false;
            ++pos;
            continue;
        }
        if (c == ',') {
            cells.push_back(std::move(cell));
            cell.clear();
            cellStart = true;
            ++pos;
            continue;
        }
        if (c == '\r' || c == '\n') {
            pos += breakLength(text, pos);
            break;
        }
        cell += c;
        cellStart = false;
        ++pos;
    }
    cells.push_back(std::move(cell));
    return cells;
}

ResultRow toRow(const std::vector<std::string>& cells, std::size_t& replaced) {
    ResultRow row;
    for (std::size_t i = 0; i < kStudyColumnCount; ++i) {
        const std::string_view utf8 = i < cells.size() ? std::string_view(cells[i]) : "";
        SjisBytes sjis = jtext::Utf8ToSjis(utf8);
        const std::size_t made = countGeta(sjis);
        const std::size_t given = count(utf8, kGetaUtf8);
        replaced += made > given ? made - given : 0;
        if (i == 0) {
            row.caption = std::move(sjis);
        } else {
            row.subItems.push_back(std::move(sjis));
        }
    }
    return row;
}

} // namespace

ExchangeFormat ExchangeFormatForPath(const std::filesystem::path& path) {
    return lowerAscii(path.extension().string()) == ".csv" ? ExchangeFormat::Csv
                                                           : ExchangeFormat::Tsv;
}

std::string ExportStudyRows(const std::vector<ResultRow>& rows, ExchangeFormat format) {
    const bool csv = format == ExchangeFormat::Csv;
    std::string out = csv ? "#separator:comma\r\n#html:false\r\n" : "#separator:tab\n#html:false\n";
    out += "#columns:";
    out += line(kColumnNames, format);
    for (const ResultRow& row : rows) {
        std::vector<std::string> cells;
        cells.reserve(kStudyColumnCount);
        for (std::size_t c = 0; c < kStudyColumnCount; ++c) {
            cells.push_back(plainCell(jtext::SjisToUtf8(row.cell(c))));
        }
        out += line(cells, format);
    }
    return out;
}

ImportedRows ImportStudyRows(std::string_view text, ExchangeFormat format) {
    if (text.starts_with(kBom)) {
        text.remove_prefix(kBom.size());
    }
    std::size_t pos = 0;
    // Header lines at the top.
    while (pos < text.size()) {
        std::size_t after = pos;
        const std::string_view l = nextLine(text, after);
        if (!isHeaderLine(l)) {
            break;
        }
        const std::string header = lowerAscii(l);
        if (header == "#separator:tab" || header == "#separator:\t") {
            format = ExchangeFormat::Tsv;
        } else if (header == "#separator:comma" || header == "#separator:,") {
            format = ExchangeFormat::Csv;
        }
        pos = after;
    }
    ImportedRows result;
    while (pos < text.size()) {
        if (text[pos] == '\r' || text[pos] == '\n') {
            (void)nextLine(text, pos); // an empty line
            continue;
        }
        const std::vector<std::string> cells = format == ExchangeFormat::Csv
                                                   ? nextCsvRecord(text, pos)
                                                   : splitTsv(nextLine(text, pos));
        result.rows.push_back(toRow(cells, result.replaced));
    }
    return result;
}

} // namespace lexi::study
