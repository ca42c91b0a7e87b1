// TSV and CSV for spaced-repetition programs: the exported text and what an
// import reads.

#include "study/study_exchange.h"
#include "study_test_support.h"

namespace lexi::study {
namespace {

using test::sjis;

const std::vector<ResultRow> kRows{
    {sjis("犬"), {sjis("いぬ"), "dog, hound", "1234", "3/14/2024 9:05:07 AM"}, false},
    {"tab\there", {"line\r\nbreak", "say \"hi\"", "", " padded "}, false},
    {"#html:x", {}, false},
};

TEST(StudyExchange, ExportedText) {
    EXPECT_EQ(ExportStudyRows(kRows, ExchangeFormat::Tsv),
              "#separator:tab\n#html:false\n"
              "#columns:Word\tReading\tDefinition\tFrequency\tDate Added\n"
              "犬\tいぬ\tdog, hound\t1234\t3/14/2024 9:05:07 AM\n"
              "tab here\tline  break\tsay \"hi\"\t\t padded \n"
              "#html:x\t\t\t\t\n");
    EXPECT_EQ(ExportStudyRows(kRows, ExchangeFormat::Csv),
              "#separator:comma\r\n#html:false\r\n"
              "#columns:Word,Reading,Definition,Frequency,Date Added\r\n"
              "犬,いぬ,\"dog, hound\",1234,3/14/2024 9:05:07 AM\r\n"
              "tab here,line  break,\"say \"\"hi\"\"\",,\" padded \"\r\n"
              "\"#html:x\",,,,\r\n");
    // Every row comes back from CSV, the one that looks like a header too.
    EXPECT_EQ(ImportStudyRows(ExportStudyRows(kRows, ExchangeFormat::Csv), ExchangeFormat::Csv)
                  .rows.size(),
              kRows.size());
}

TEST(StudyExchange, ImportedRows) {
    using Rows = std::vector<std::vector<std::string>>; // UTF-8 cells
    struct Case {
        const char* what;
        std::string text;
        ExchangeFormat format;
        Rows rows;
        std::size_t replaced = 0;
    };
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
    };
    for (const Case& c : cases) {
        const ImportedRows got = ImportStudyRows(c.text, c.format);
        ASSERT_EQ(got.rows.size(), c.rows.size()) << c.what;
        for (std::size_t i = 0; i < got.rows.size(); ++i) {
            std::vector<std::string> cells;
            for (std::size_t col = 0; col < 5; ++col) {
                cells.push_back(jtext::SjisToUtf8(got.rows[i].cell(col)));
            }
            EXPECT_EQ(cells, c.rows[i]) << c.what << ", row " << i;
        }
        EXPECT_EQ(got.replaced, c.replaced) << c.what;
    }
}

TEST(StudyExchange, FormatByFileName) {
    EXPECT_EQ(ExchangeFormatForPath("list.CSV"), ExchangeFormat::Csv);
    EXPECT_EQ(ExchangeFormatForPath("list.tsv"), ExchangeFormat::Tsv);
    EXPECT_EQ(ExchangeFormatForPath("list.txt"), ExchangeFormat::Tsv);
    EXPECT_EQ(ExchangeFormatForPath("csv"), ExchangeFormat::Tsv);
}

} // namespace
} // namespace lexi::study
