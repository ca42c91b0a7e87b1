// TSV and CSV export and import of study rows.

#include "study/study_exchange.h"

#include "jtext/ascii.h"
#include "jtext/unicode_bridge.h"
#include "study/study_file.h"

#include <algorithm>
#include <optional>

namespace lexi::study {

namespace {

constexpr std::string_view kBom = "\xEF\xBB\xBF";
const std::vector<std::string> kColumnNames{"Word", "Reading", "Definition", "Frequency",
                                            "Date Added"};
constexpr const char* kJsonKeys[] = {"word", "reading", "definition", "frequency", "dateAdded"};

char separatorOf(ExchangeFormat format) {
    return format == ExchangeFormat::Csv ? ',' : '\t';
}

std::string plainCell(std::string_view utf8) {
    std::string s(utf8);
    std::replace_if(
        s.begin(), s.end(), [](char c) { return c == '\t' || c == '\r' || c == '\n'; }, ' ');
    return s;
}

std::string quoted(std::string_view cell) {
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

std::string csvCell(std::string_view cell) {
    // A leading "#" is quoted too, so that no row reads as a header line.
    const bool quote =
        cell.find_first_of(",\"") != std::string_view::npos ||
        (!cell.empty() && (cell.front() == ' ' || cell.back() == ' ' || cell.front() == '#'));
    return quote ? quoted(cell) : std::string(cell);
}

std::string tsvCell(std::string_view cell) {
    // Tabs and line breaks are gone already; a leading "#" would read as a
    // header line, a leading quote as the start of a quoted cell.
    const bool quote = !cell.empty() && (cell.front() == '#' || cell.front() == '"');
    return quote ? quoted(cell) : std::string(cell);
}

std::string line(const std::vector<std::string>& cells, ExchangeFormat format) {
    std::string out;
    for (std::size_t i = 0; i < cells.size(); ++i) {
        if (i > 0) {
            out += separatorOf(format);
        }
        out += format == ExchangeFormat::Csv ? csvCell(cells[i]) : tsvCell(cells[i]);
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
    const std::string name = jtext::LowerAscii(l.substr(1, colon - 1));
    return std::find(std::begin(kNames), std::end(kNames), name) != std::end(kNames);
}

bool isBreak(char c) {
    return c == '\r' || c == '\n';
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

// A TSV cell as export writes it: wholly quoted cells lose their quotes.
std::string tsvCellValue(std::string_view cell) {
    if (cell.size() < 2 || cell.front() != '"' || cell.back() != '"') {
        return std::string(cell);
    }
    const std::string_view inner = cell.substr(1, cell.size() - 2);
    std::string out;
    for (std::size_t i = 0; i < inner.size(); ++i) {
        out += inner[i];
        if (inner[i] == '"') {
            if (i + 1 >= inner.size() || inner[i + 1] != '"') {
                return std::string(cell); // a lone quote inside: not a quoted cell
            }
            ++i;
        }
    }
    return out;
}

std::vector<std::string> splitTsv(std::string_view l) {
    std::vector<std::string> cells;
    std::size_t start = 0;
    for (;;) {
        const std::size_t tab = l.find('\t', start);
        cells.push_back(
            tsvCellValue(l.substr(start, tab == std::string_view::npos ? l.npos : tab - start)));
        if (tab == std::string_view::npos) {
            return cells;
        }
        start = tab + 1;
    }
}

// CSV records one after another. Quoted cells may hold commas, doubled
// quotes and line breaks (which become blanks); a quote inside an unquoted
// cell is taken as it stands. A quote that is still open at the end of the
// text is taken as an ordinary character and its cell read again from there;
// from then on a quote must close on its own line (so every record is read
// at most twice), and one that does not is taken the same way. Each such
// quote gives a warning naming its line.
class CsvRecords {
  public:
    CsvRecords(std::string_view text, std::size_t pos, std::size_t line,
               std::vector<std::string>& warnings)
        : m_text(text), m_pos(pos), m_line(line), m_warnings(warnings) {}

    // The next record's cells; nothing at the end of the text. Empty lines
    // are passed over.
    std::optional<std::vector<std::string>> next();

  private:
    std::string_view m_text;
    std::size_t m_pos;
    std::size_t m_line;
    std::vector<std::string>& m_warnings;
    bool m_quotesCloseOnTheirLine = false;
    std::size_t m_literalQuote = std::string_view::npos;
};

std::optional<std::vector<std::string>> CsvRecords::next() {
    while (m_pos < m_text.size() && isBreak(m_text[m_pos])) {
        m_pos += breakLength(m_text, m_pos);
        ++m_line;
    }
    if (m_pos >= m_text.size()) {
        return std::nullopt;
    }
    std::vector<std::string> cells;
    std::string cell;
    bool inQuotes = false;
    bool cellStart = true;
    std::size_t quotePos = 0;
    std::size_t quoteLine = 0;
    // The open quote is an ordinary character: read its cell again.
    auto reopen = [&] {
        m_warnings.push_back("line " + std::to_string(quoteLine) +
                             ": a quote (\") is never closed; it was read as an ordinary "
                             "character");
        m_quotesCloseOnTheirLine = true;
        m_literalQuote = quotePos;
        m_pos = quotePos;
        m_line = quoteLine;
        cell.clear();
        inQuotes = false;
    };
    for (;;) {
        if (m_pos >= m_text.size()) {
            if (!inQuotes) {
                break;
            }
            reopen();
            continue;
        }
        const char c = m_text[m_pos];
        if (inQuotes) {
            if (c == '"') {
                if (m_pos + 1 < m_text.size() && m_text[m_pos + 1] == '"') {
                    cell += '"';
                    m_pos += 2;
                } else {
                    inQuotes = false;
                    ++m_pos;
                }
            } else if (isBreak(c)) {
                if (m_quotesCloseOnTheirLine) {
                    reopen();
                    continue;
                }
                cell += ' ';
                m_pos += breakLength(m_text, m_pos);
                ++m_line;
            } else {
                cell += c;
                ++m_pos;
            }
            continue;
        }
        if (c == '"' && cellStart && m_pos != m_literalQuote) {
            inQuotes = true;
            cellStart = false;
            quotePos = m_pos;
            quoteLine = m_line;
            ++m_pos;
            continue;
        }
        if (c == ',') {
            cells.push_back(std::move(cell));
            cell.clear();
            cellStart = true;
            ++m_pos;
            continue;
        }
        if (isBreak(c)) {
            m_pos += breakLength(m_text, m_pos);
            ++m_line;
            break;
        }
        cell += c;
        cellStart = false;
        ++m_pos;
    }
    cells.push_back(std::move(cell));
    return cells;
}

ResultRow toRow(const std::vector<std::string>& cells, std::size_t& replaced) {
    ResultRow row;
    for (std::size_t i = 0; i < kStudyColumnCount; ++i) {
        const std::string_view utf8 = i < cells.size() ? std::string_view(cells[i]) : "";
        SjisBytes sjis = jtext::Utf8ToSjis(utf8);
        replaced += CountReplaced(utf8, sjis);
        if (i == 0) {
            row.caption = std::move(sjis);
        } else {
            row.subItems.push_back(std::move(sjis));
        }
    }
    return row;
}

bool hasExtension(const std::filesystem::path& path, std::initializer_list<std::string_view> exts) {
    const std::string ext = jtext::LowerAscii(path.extension().string());
    return std::find(exts.begin(), exts.end(), ext) != exts.end();
}

} // namespace

ExchangeFormat ExchangeFormatForPath(const std::filesystem::path& path) {
    if (hasExtension(path, {".csv"})) {
        return ExchangeFormat::Csv;
    }
    return hasExtension(path, {".json"}) ? ExchangeFormat::Json : ExchangeFormat::Tsv;
}

ExchangeFormat ExchangeFormatForChoice(const std::filesystem::path& path, ExchangeFormat chosen) {
    return hasExtension(path, {".tsv", ".txt", ".csv", ".json"}) ? ExchangeFormatForPath(path)
                                                                 : chosen;
}

std::string StudyExport::begin() const {
    switch (m_format) {
    case ExchangeFormat::Json:
        return "[";
    case ExchangeFormat::Csv:
        return "#separator:comma\r\n#html:false\r\n#columns:" + line(kColumnNames, m_format);
    case ExchangeFormat::Tsv:
        break;
    }
    return "#separator:tab\n#html:false\n#columns:" + line(kColumnNames, m_format);
}

std::string StudyExport::row(const ResultRow& row) {
    std::string out;
    if (m_format == ExchangeFormat::Json) {
        out = m_anyRow ? ",\n  {" : "\n  {";
        for (std::size_t c = 0; c < kStudyColumnCount; ++c) {
            out += c == 0 ? "" : ", ";
            out += jtext::JsonQuote(kJsonKeys[c]) + ": " +
                   jtext::JsonQuote(jtext::SjisToUtf8(row.cell(c)));
        }
        out += '}';
    } else {
        std::vector<std::string> cells;
        cells.reserve(kStudyColumnCount);
        for (std::size_t c = 0; c < kStudyColumnCount; ++c) {
            cells.push_back(plainCell(jtext::SjisToUtf8(row.cell(c))));
        }
        out = line(cells, m_format);
    }
    m_anyRow = true;
    return out;
}

std::string StudyExport::end() const {
    if (m_format != ExchangeFormat::Json) {
        return {};
    }
    return m_anyRow ? "\n]\n" : "]\n";
}

std::string ExportStudyRows(const std::vector<ResultRow>& rows, ExchangeFormat format) {
    StudyExport exporter(format);
    std::string out = exporter.begin();
    for (const ResultRow& row : rows) {
        out += exporter.row(row);
    }
    out += exporter.end();
    return out;
}

ImportedRows ImportStudyRows(std::string_view text, ExchangeFormat format) {
    ImportedRows result;
    if (format == ExchangeFormat::Json) {
        result.warnings.push_back("JSON cannot be imported: export the list as TSV or CSV "
                                  "from the program that made it");
        return result;
    }
    if (text.starts_with(kBom)) {
        text.remove_prefix(kBom.size());
    }
    std::size_t pos = 0;
    std::size_t lineNumber = 1;
    // Header lines at the top.
    while (pos < text.size()) {
        std::size_t after = pos;
        const std::string_view l = nextLine(text, after);
        if (!isHeaderLine(l)) {
            break;
        }
        const std::string header = jtext::LowerAscii(l);
        if (header == "#separator:tab" || header == "#separator:\t") {
            format = ExchangeFormat::Tsv;
        } else if (header == "#separator:comma" || header == "#separator:,") {
            format = ExchangeFormat::Csv;
        }
        pos = after;
        ++lineNumber;
    }
    if (format == ExchangeFormat::Csv) {
        CsvRecords records(text, pos, lineNumber, result.warnings);
        while (const auto cells = records.next()) {
            result.rows.push_back(toRow(*cells, result.replaced));
        }
        return result;
    }
    while (pos < text.size()) {
        const std::string_view l = nextLine(text, pos);
        if (!l.empty()) {
            result.rows.push_back(toRow(splitTsv(l), result.replaced));
        }
    }
    return result;
}

} // namespace lexi::study
