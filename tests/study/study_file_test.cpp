// The .bfg file: reading lines with DbcsSplitToken, writing fields so they
// read back as written, and writes that fail without harming the old file.

#include "study/study_file.h"
#include "study_test_support.h"

namespace lexi::study {
namespace {

using test::hex;
using test::sjis;
namespace fs = std::filesystem;

using Fields = std::vector<SjisBytes>;

Fields fields(const ResultRow& r) {
    Fields f{r.caption};
    f.insert(f.end(), r.subItems.begin(), r.subItems.end());
    return f;
}

ResultRow row(const Fields& f) {
    ResultRow r;
    r.caption = f.at(0);
    r.subItems.assign(f.begin() + 1, f.end());
    return r;
}

// ァ is 0x83 0x40 and 邸 0x93 0x40: their second byte is the byte of "@".
const SjisBytes kTrail40 = sjis("ァ邸");

TEST(StudyFileRead, LinesAndFields) {
    struct Case {
        const char* what;
        SjisBytes file;
        std::vector<Fields> rows;
    };
    const SjisBytes inu = sjis("犬");
    const SjisBytes reading = sjis("いぬ");
    const std::vector<Case> cases = {
        {"five fields, CR LF",
         inu + "@" + reading + "@dog@1234@3/14/2024 9:05:07 AM\r\n",
         {{inu, reading, "dog", "1234", "3/14/2024 9:05:07 AM"}}},
        {"a second byte 0x40 never separates",
         kTrail40 + "@" + kTrail40 + "@x@@\r\n",
         {{kTrail40, kTrail40, "x", "", ""}}},
        {"a one-byte @ in a field splits it",
         "word@r@see x@y@\r\n",
         {{"word", "r", "see x", "y", ""}}},
        {"missing fields are empty", inu + "@" + reading + "\r\n", {{inu, reading, "", "", ""}}},
        {"text after a fifth @ is dropped", "a@b@c@d@e@f@g\r\n", {{"a", "b", "c", "d", "e"}}},
        {"an empty line is a row of empty fields",
         "a@1@@@\r\n\r\nb@2@@@\r\n",
         {{"a", "1", "", "", ""}, {"", "", "", "", ""}, {"b", "2", "", "", ""}}},
        {"LF-only endings", "a@1\nb@2\n", {{"a", "1", "", "", ""}, {"b", "2", "", "", ""}}},
        {"CR-only endings", "a@1\rb@2\r", {{"a", "1", "", "", ""}, {"b", "2", "", "", ""}}},
        {"a last line without a break", "a\r\nb", {{"a", "", "", "", ""}, {"b", "", "", "", ""}}},
        {"a DOS end mark at the end", "a\r\n\x1A", {{"a", "", "", "", ""}}},
        {"duplicate Words are both read (the list drops them)",
         inu + "@" + reading + "@dog@1234@\r\n" + inu + "@" + sjis("けん") + "@dog@@\r\n",
         {{inu, reading, "dog", "1234", ""}, {inu, sjis("けん"), "dog", "", ""}}},
        {"an empty file", "", {}},
    };
    for (const Case& c : cases) {
        const std::vector<ResultRow> rows = ParseStudyFile(c.file);
        ASSERT_EQ(rows.size(), c.rows.size()) << c.what;
        for (std::size_t i = 0; i < rows.size(); ++i) {
            EXPECT_EQ(fields(rows[i]), c.rows[i]) << c.what << ", row " << i;
        }
    }
}

TEST(StudyFileWrite, FieldsReadBackAsWritten) {
    struct Case {
        const char* what;
        Fields in;
        SjisBytes line;
        Fields back;
    };
    const SjisBytes fullAt = "\x81\x97";
    const SjisBytes geta = "\x81\xAC";
    const std::vector<Case> cases = {
        {"plain", {"a", "b", "c", "1", "d"}, "a@b@c@1@d\r\n", {"a", "b", "c", "1", "d"}},
        {"empty fields", {"", "", "", "", ""}, "@@@@\r\n", {"", "", "", "", ""}},
        {"a second byte 0x40 stays",
         {kTrail40, "", "", "", ""},
         kTrail40 + "@@@@\r\n",
         {kTrail40, "", "", "", ""}},
        {"a one-byte @ becomes the full-width one",
         {"a", "", "@ sign; at mark", "", ""},
         "a@@" + fullAt + " sign; at mark@@\r\n",
         {"a", "", fullAt + " sign; at mark", "", ""}},
        {"line breaks in a field become blanks",
         {"a\r\nb", "c\nd", "e\rf", "", ""},
         "a  b@c d@e f@@\r\n",
         {"a  b", "c d", "e f", "", ""}},
        {"a lead byte without its second byte becomes the geta mark",
         {"a\x82", "b", "", "", ""},
         "a" + geta + "@b@@@\r\n",
         {"a" + geta, "b", "", "", ""}},
    };
    for (const Case& c : cases) {
        const SjisBytes line = FormatStudyLine(row(c.in));
        EXPECT_EQ(hex(line), hex(c.line)) << c.what;
        const std::vector<ResultRow> back = ParseStudyFile(line);
        ASSERT_EQ(back.size(), 1U) << c.what;
        EXPECT_EQ(fields(back[0]), c.back) << c.what;
    }
}

class StudyFileDisk : public test::TempDirTest {};

TEST_F(StudyFileDisk, WritesAndReadsAWholeFile) {
    const std::vector<ResultRow> rows{row({sjis("犬"), sjis("いぬ"), "dog", "1234", "d"}),
                                      row({"b", "", "", "", ""})};
    ASSERT_TRUE(WriteStudyFile(path("list.bfg"), rows).ok());
    EXPECT_EQ(read(path("list.bfg")), FormatStudyFile(rows));
    EXPECT_TRUE(read(path("list.bfg")).ends_with("b@@@@\r\n"));
    const auto back = ReadStudyFile(path("list.bfg"));
    ASSERT_TRUE(back.ok());
    ASSERT_EQ(back.value().size(), 2U);
    EXPECT_EQ(fields(back.value()[0]), fields(rows[0]));
}

TEST_F(StudyFileDisk, AFailedWriteKeepsTheOldFile) {
    const std::vector<ResultRow> rows{row({"new", "", "", "", ""})};
    const Status noFolder = WriteStudyFile(path("missing/list.bfg"), rows);
    ASSERT_FALSE(noFolder.ok());
    EXPECT_NE(noFolder.error().find("missing/list.bfg"), std::string::npos) << noFolder.error();

    // A folder named like the file (tests run as root: permissions would
    // not stop the write).
    fs::create_directory(path("taken.bfg"));
    write(path("taken.bfg/keep"), "old");
    const Status onFolder = WriteStudyFile(path("taken.bfg"), rows);
    ASSERT_FALSE(onFolder.ok());
    EXPECT_EQ(read(path("taken.bfg/keep")), "old");
    EXPECT_EQ(entries(), 1U); // no temporary file left behind

    const auto unreadable = ReadStudyFile(path("taken.bfg"));
    ASSERT_FALSE(unreadable.ok());
    EXPECT_NE(unreadable.error().find("Is a directory"), std::string::npos);
}

} // namespace
} // namespace lexi::study
