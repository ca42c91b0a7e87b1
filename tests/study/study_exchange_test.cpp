// TSV and CSV for spaced-repetition programs: the exported text and what an
// import reads.

#include "study/study_exchange.h"
#include "study_test_support.h"

#include <tuple>

namespace lexi::study {
namespace {

using test::sjis;

// Rows that stress each format. Row two has a tab, a CRLF, quotes and padding. Row three's word
// looks like a header line and it has no sub-items, so export pads it with four empty cells.
const std::vector<ResultRow> kRows{
    {sjis("犬"), {sjis("いぬ"), "dog, hound", "1234", "3/14/2024 9:05:07 AM"}, false},
    {"tab\there", {"line\r\nbreak", "say \"hi\"", "", " padded "}, false},
    {"#html:x", {}, false},
};

// In both TSV and CSV, tabs and line breaks inside cells become spaces: CR and LF each become one,
// giving "line  break". A word starting with # is quoted so an import does not take it for a
// header.
TEST(StudyExchange, ExportedText) {
    EXPECT_EQ(ExportStudyRows(kRows, ExchangeFormat::Tsv),
              "#separator:tab\n#html:false\n"
              "#columns:Word\tReading\tDefinition\tFrequency\tDate Added\n"
              "犬\tいぬ\tdog, hound\t1234\t3/14/2024 9:05:07 AM\n"
              "tab here\tline  break\tsay \"hi\"\t\t padded \n"
              "\"#html:x\"\t\t\t\t\n");
    // CSV ends lines with CRLF. It quotes cells that hold a comma or a quote or that begin or end
    // with a space, and doubles the quotes inside them.
    EXPECT_EQ(ExportStudyRows(kRows, ExchangeFormat::Csv),
              "#separator:comma\r\n#html:false\r\n"
              "#columns:Word,Reading,Definition,Frequency,Date Added\r\n"
              "犬,いぬ,\"dog, hound\",1234,3/14/2024 9:05:07 AM\r\n"
              "tab here,line  break,\"say \"\"hi\"\"\",,\" padded \"\r\n"
              "\"#html:x\",,,,\r\n");
    // JSON writes one object per row, with the frequency as a string. An empty list gives "[]\n".
    EXPECT_EQ(ExportStudyRows({kRows[0]}, ExchangeFormat::Json),
              "[\n  {\"word\": \"犬\", \"reading\": \"いぬ\", \"definition\": \"dog, hound\", "
              "\"frequency\": \"1234\", \"dateAdded\": \"3/14/2024 9:05:07 AM\"}\n]\n");
    EXPECT_EQ(ExportStudyRows({}, ExchangeFormat::Json), "[]\n");
}

// Header-like and quote-like words must survive the round trip without raising warnings. The first
// row is the hardest case: it comes straight after the real header lines.
TEST(StudyExchange, ExportThenImportKeepsEveryRow) {
    // Words that look like header lines or quoted cells, in the first row
    // (right after the headers) and further down.
    const std::vector<ResultRow> rows{
        {"#deck:x", {"#html:true", "", "", ""}, false},
        {"\"q\"", {"\"", "a \"b\"", "", ""}, false},
        {"#1", {"x,y", " ", "", ""}, false},
        {sjis("犬"), {sjis("いぬ"), "dog", "1234", "d"}, false},
    };
    for (const ExchangeFormat format : {ExchangeFormat::Tsv, ExchangeFormat::Csv}) {
        const ImportedRows back = ImportStudyRows(ExportStudyRows(rows, format), format);
        ASSERT_EQ(back.rows.size(), rows.size()) << static_cast<int>(format);
        for (std::size_t i = 0; i < rows.size(); ++i) {
            EXPECT_EQ(back.rows[i].caption, rows[i].caption) << static_cast<int>(format);
            EXPECT_EQ(back.rows[i].subItems, rows[i].subItems) << static_cast<int>(format);
        }
        EXPECT_TRUE(back.warnings.empty());
    }
}

TEST(StudyExchange, ImportedRows) {
    using Rows = std::vector<std::vector<std::string>>; // UTF-8 cells
    struct Case {
        const char* what;
        std::string text;
        ExchangeFormat format;
        Rows rows;
        std::size_t replaced = 0;
        std::vector<std::string> warnings = {};
    };
    // Each warning is this text prefixed with "line N", where N counts physical input lines.
    const std::string unclosed = ": a quote (\") is never closed; it was read as an ordinary "
                                 "character";
    const std::vector<Case> cases = {
        {"TSV without headers",
         "a\tb\tc\td\te\n",
         ExchangeFormat::Tsv,
         {{"a", "b", "c", "d", "e"}}},
        {"missing cells are empty, extra ones dropped",
         "a\tb\r\nc\td\te\tf\tg\th\r\n",
         ExchangeFormat::Tsv,
         {{"a", "b", "", "", ""}, {"c", "d", "e", "f", "g"}}},
        {"a byte-order mark, headers and empty lines",
         "\xEF\xBB\xBF#separator:tab\n#html:false\n\n犬\tいぬ\n\n",
         ExchangeFormat::Tsv,
         {{"犬", "いぬ", "", "", ""}}},
        {"the separator header overrides the chosen format",
         "#separator:Comma\na,\"b\tc\"\n",
         ExchangeFormat::Tsv,
         {{"a", "b\tc", "", "", ""}}},
        {"CSV quoting",
         "\"a,b\",\"say \"\"hi\"\"\",x\"y\r\n\"two\r\nlines\",,\n",
         ExchangeFormat::Csv,
         {{"a,b", "say \"hi\"", "x\"y", "", ""}, {"two lines", "", "", "", ""}}},
        {"a # further down is a word",
         "a\n#b:c\n",
         ExchangeFormat::Tsv,
         {{"a", "", "", "", ""}, {"#b:c", "", "", "", ""}}},
        {"characters Shift-JIS cannot hold are counted",
         "\xF0\x9F\x98\x80 x\t〓\tbad \xFF\n",
         ExchangeFormat::Tsv,
         {{"〓 x", "〓", "bad 〓", "", ""}},
         2},
        {"TSV: wholly quoted cells lose their quotes",
         "\"#html:x\"\t\"say \"\"hi\"\"\"\t\"\"\n\"a\"b\t\"c\"d\"\t\"\n",
         ExchangeFormat::Tsv,
         {{"#html:x", "say \"hi\"", "", "", ""}, {"\"a\"b", "\"c\"d\"", "\"", "", ""}}},
        {"CSV: a quote never closed is read on its own line",
         "a,\"b\nc,d\ne,f\n",
         ExchangeFormat::Csv,
         {{"a", "\"b", "", "", ""}, {"c", "d", "", "", ""}, {"e", "f", "", "", ""}},
         0,
         {"line 1" + unclosed}},
        {"CSV: lines are counted past headers, empty lines and quoted line breaks",
         "#separator:comma\n\n\"two\r\nlines\",x\n\"open,y\r\nz\n\n\"\"w",
         ExchangeFormat::Csv,
         {{"two lines", "x", "", "", ""},
          {"\"open", "y", "", "", ""},
          {"z", "", "", "", ""},
          {"w", "", "", "", ""}},
         0,
         {"line 5" + unclosed}},
        {"JSON is not read",
         "[]\n",
         ExchangeFormat::Json,
         {},
         0,
         {"JSON cannot be imported: export the list as TSV or CSV from the program that made it"}},
    };
    for (const Case& c : cases) {
        const ImportedRows got = ImportStudyRows(c.text, c.format);
        ASSERT_EQ(got.rows.size(), c.rows.size()) << c.what;
        for (std::size_t i = 0; i < got.rows.size(); ++i) {
            std::vector<std::string> cells;
            // Rows are read through cell(col) for all five columns, so cells a row lacks compare
            // as empty.
            for (std::size_t col = 0; col < 5; ++col) {
                cells.push_back(jtext::SjisToUtf8(got.rows[i].cell(col)));
            }
            EXPECT_EQ(cells, c.rows[i]) << c.what << ", row " << i;
        }
        EXPECT_EQ(got.replaced, c.replaced) << c.what;
        EXPECT_EQ(got.warnings, c.warnings) << c.what;
    }
}

// Extensions match in any case, and .txt means TSV. A name with no dot, such as "csv", falls back
// to TSV.
TEST(StudyExchange, FormatByFileName) {
    EXPECT_EQ(ExchangeFormatForPath("list.CSV"), ExchangeFormat::Csv);
    EXPECT_EQ(ExchangeFormatForPath("list.tsv"), ExchangeFormat::Tsv);
    EXPECT_EQ(ExchangeFormatForPath("list.txt"), ExchangeFormat::Tsv);
    EXPECT_EQ(ExchangeFormatForPath("list.Json"), ExchangeFormat::Json);
    EXPECT_EQ(ExchangeFormatForPath("csv"), ExchangeFormat::Tsv);

    // In a dialog the extension of the name wins over the chosen filter.
    using F = ExchangeFormat;
    // A known extension (json, csv, txt, tsv) decides the format. With no extension, or one such
    // as .bfg, the chosen filter decides.
    const std::tuple<const char*, F, F> choices[] = {
        {"out.json", F::Tsv, F::Json}, {"out.csv", F::Json, F::Csv}, {"out.TXT", F::Csv, F::Tsv},
        {"out", F::Json, F::Json},     {"out.bfg", F::Csv, F::Csv},  {"out.tsv", F::Json, F::Tsv},
    };
    for (const auto& [name, filter, format] : choices) {
        EXPECT_EQ(ExchangeFormatForChoice(name, filter), format) << name;
    }
}

} // namespace
} // namespace lexi::study
