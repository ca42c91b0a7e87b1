// The .bfg file: reading lines (code page 932 and UTF-8 files too) under the
// duplicate rule, writing fields so they read back as written, adding lines
// to a file without touching its bytes, telling a study list from other
// files, and writes that fail without harming the old file.

#include "study/study_file.h"
#include "study_test_support.h"

namespace lexi::study {
namespace {

using test::hex;
using test::sjis;
namespace fs = std::filesystem;

using Fields = std::vector<SjisBytes>;

// Flattens a row into the file's field order: the caption first, then every sub-item in order. The
// tests compare rows through this, so a field in the wrong place shows up as a vector mismatch.
Fields fields(const ResultRow& r) {
    Fields f{r.caption};
    f.insert(f.end(), r.subItems.begin(), r.subItems.end());
    return f;
}

// Inverse of fields(): field 0 becomes the caption and the rest become the sub-items. at(0) throws
// on an empty vector, so every caller passes at least one field.
ResultRow row(const Fields& f) {
    ResultRow r;
    r.caption = f.at(0);
    r.subItems.assign(f.begin() + 1, f.end());
    return r;
}

// ァ is 0x83 0x40 and 邸 0x93 0x40: their second byte is the byte of "@".
const SjisBytes kTrail40 = sjis("ァ邸");

// Each case pairs raw file bytes with the rows ParseStudyFile must return. Every expected row has
// exactly five fields: a short line is padded with empty fields and a long one is cut after the
// fifth.
TEST(StudyFileRead, LinesAndFields) {
    struct Case {
        const char* what;
        SjisBytes file;
        std::vector<Fields> rows;
    };
    const SjisBytes inu = sjis("犬");
    const SjisBytes reading = sjis("いぬ");
    // In the repeated-Word case, the second 犬 line has a different reading and gives no row,
    // because only the first line for a Word is kept. In the "only the first empty line" case, the
    // later empty lines and the stray LF and CR count as repeats of the empty Word, so they add
    // nothing. The user-defined character keeps one field per "@", so the fields after it do not
    // shift.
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
        {"a repeated Word is read once, from its first line",
         inu + "@" + reading + "@dog@1234@\r\n" + inu + "@" + sjis("けん") + "@dog@@\r\n",
         {{inu, reading, "dog", "1234", ""}}},
        {"only the first empty line gives a row",
         "\r\n\r\na\r\n\n\r",
         {{"", "", "", "", ""}, {"a", "", "", "", ""}}},
        // ⅰ is 0xFA 0x40 in code page 932, 髙 0xFB 0xFC; they are held as
        // their NEC-selected codes, which the double-byte routines walk.
        {"code page 932 IBM extensions keep their columns",
         "\xFA\x40@\xFB\xFC@\xFA\x40x@1@d\r\n",
         {{sjis("ⅰ"), sjis("髙"), sjis("ⅰ") + "x", "1", "d"}}},
        {"a user-defined character becomes the geta mark, its columns kept",
         "\xF0\x40@b@c\r\n",
         {{"\x81\xAC", "b", "c", "", ""}}},
        {"an IBM extension lead byte at the end of a line",
         "a@b\xFA\r\nc",
         {{"a", "b\x81\xAC", "", "", ""}, {"c", "", "", "", ""}}},
        {"UTF-8 is read as such", "犬@いぬ@dog@@\r\n", {{inu, reading, "dog", "", ""}}},
        {"UTF-8 with a byte-order mark",
         "\xEF\xBB\xBF"
         "a@ⅰ\r\n",
         {{"a", sjis("ⅰ"), "", "", ""}}},
        {"an empty file", "", {}},
    };
    // ASSERT on the row count ends the case before the loop could index past the shorter vector.
    // The streamed c.what names the failing case.
    for (const Case& c : cases) {
        const std::vector<ResultRow> rows = ParseStudyFile(c.file).rows;
        ASSERT_EQ(rows.size(), c.rows.size()) << c.what;
        for (std::size_t i = 0; i < rows.size(); ++i) {
            // The row index is added to the message because one case can produce several rows.
            EXPECT_EQ(fields(rows[i]), c.rows[i]) << c.what << ", row " << i;
        }
    }
}

// Each case checks three things: the exact bytes FormatStudyLine writes, that the line parses back
// to exactly one row, and what that row holds. The row read back differs from the input wherever
// the writer had to rewrite a byte.
TEST(StudyFileWrite, FieldsReadBackAsWritten) {
    struct Case {
        const char* what;
        Fields in;
        SjisBytes line;
        Fields back;
    };
    // A one-byte "@" inside a field is written as this two-byte form, so on reading it cannot
    // split the field.
    const SjisBytes fullAt = "\x81\x97";
    // The geta mark: it stands in for a lead byte with no second byte, and for characters the file
    // cannot hold.
    const SjisBytes geta = "\x81\xAC";
    // In the line-break case, "a\r\nb" gives two blanks because CR and LF are each replaced by one
    // blank. In the code page 932 case, 0xF0 0x40 and the lone trailing 0xFB both come out as the
    // geta mark, while 0xFA 0x40 is written as sjis("ⅰ") encodes it.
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
        {"code page 932 characters are written as the reader holds them",
         {"\xFA\x40", "\xF0\x40", "x\xFB", "", ""},
         sjis("ⅰ") + "@" + geta + "@x" + geta + "@@\r\n",
         {sjis("ⅰ"), geta, "x" + geta, "", ""}},
    };
    for (const Case& c : cases) {
        const SjisBytes line = FormatStudyLine(row(c.in));
        // Both sides go through hex() so that a mismatch prints byte values rather than raw
        // Shift-JIS text.
        EXPECT_EQ(hex(line), hex(c.line)) << c.what;
        // Exactly one row must come back, which shows the writer left no line break inside a field
        // that would start a second row.
        const std::vector<ResultRow> back = ParseStudyFile(line).rows;
        ASSERT_EQ(back.size(), 1U) << c.what;
        EXPECT_EQ(fields(back[0]), c.back) << c.what;
    }
}

// Besides the rows, ParseStudyFile returns a report: rows kept, lines dropped as repeats,
// characters replaced by the geta mark, and the encoding found. DescribeStudyFileRead turns the
// report into status text, which is empty for a Shift-JIS read with nothing replaced.
TEST(StudyFileRead, WhatReadingFound) {
    struct Case {
        const char* what;
        std::string file;
        StudyFileReport report;
        const char* said;
    };
    using E = StudyFileEncoding;
    // Worked case: "a@1, empty, a@2, empty, empty" keeps 2 rows (a and the first empty line) and
    // counts 3 duplicates (a@2 and the two later empty lines). In the BOM case, only the first
    // field's character counts as replaced. A 〓 already present in the file is not counted.
    const std::vector<Case> cases = {
        {"Shift-JIS", sjis("犬@いぬ\r\n"), {1, 0, 0, E::ShiftJis}, ""},
        {"plain ASCII is Shift-JIS", "a@b\r\n", {1, 0, 0, E::ShiftJis}, ""},
        {"repeated Words and empty lines",
         "a@1\r\n\r\na@2\r\n\r\n\r\n",
         {2, 3, 0, E::ShiftJis},
         ""},
        {"IBM extensions have a form", "\xFA\x40@\xFB\xFC\r\n", {1, 0, 0, E::ShiftJis}, ""},
        {"user-defined characters have none",
         "\xF0\x40@\xF9\xFC\r\n",
         {1, 0, 2, E::ShiftJis},
         "2 characters Shift-JIS cannot hold became 〓"},
        {"UTF-8", "犬@いぬ\r\n", {1, 0, 0, E::Utf8}, "read as UTF-8 (it is saved as Shift-JIS)"},
        {"UTF-8 with characters Shift-JIS cannot hold, and a geta mark of its own",
         "\xEF\xBB\xBF\xF0\x9F\x98\x80@〓\r\n",
         {1, 0, 1, E::Utf8},
         "read as UTF-8 (it is saved as Shift-JIS), 1 character Shift-JIS cannot hold became 〓"},
    };
    // Each report member is compared on its own, so a failure names the count that differs.
    for (const Case& c : cases) {
        const StudyFileReport r = ParseStudyFile(c.file).report;
        EXPECT_EQ(r.rows, c.report.rows) << c.what;
        EXPECT_EQ(r.duplicates, c.report.duplicates) << c.what;
        EXPECT_EQ(r.replaced, c.report.replaced) << c.what;
        EXPECT_EQ(r.encoding, c.report.encoding) << c.what;
        // The status text is checked for every case, including the empty text for a plain read.
        EXPECT_EQ(DescribeStudyFileRead(r), c.said) << c.what;
    }
}

// CheckStudyFileBytes decides whether bytes look like a study list before anything is opened. A
// refusal names the first line without a one-byte "@", or names NUL bytes.
TEST(StudyFileCheck, StudyListsAndOtherFiles) {
    struct Case {
        const char* what;
        std::string bytes;
        const char* refusal; // "" when accepted
    };
    // The kTrail40-only case shows that a second byte equal to "@" does not count as a separator,
    // so that line is refused. The binary case builds its std::string with an explicit length of
    // 7, because a plain literal would end at the embedded NUL.
    const std::vector<Case> cases = {
        {"empty", "", ""},
        {"lines the program writes", "a@1@@@\r\nb@@@@\r\n", ""},
        {"empty lines, short lines and an end mark", "\r\na@1\r\n\r\nb@\x1A", ""},
        {"a second byte 0x40 is no separator", kTrail40 + "@x\r\n", ""},
        {"UTF-8", "犬@いぬ\n", ""},
        {"a TSV export", "#separator:tab\n#html:false\na\tb\n", "line 1 has no \"@\""},
        {"a word without fields further down", "a@@@@\r\nb@@@@\r\nword\r\n", "line 3 has no \"@\""},
        {"only a two-byte character ending in 0x40", kTrail40 + "\r\n", "line 1 has no \"@\""},
        {"a binary file", std::string("a@b\0c@d", 7), "NUL bytes"},
    };
    for (const Case& c : cases) {
        const Status s = CheckStudyFileBytes(c.bytes);
        // An empty refusal text marks a case that must be accepted. The error is streamed so that
        // an unexpected refusal shows its reason.
        if (*c.refusal == '\0') {
            EXPECT_TRUE(s.ok()) << c.what << ": " << s.error();
        } else {
            ASSERT_FALSE(s.ok()) << c.what;
            // Only a fragment of the message is matched, so the wording around it may change.
            EXPECT_NE(s.error().find(c.refusal), std::string::npos) << c.what << ": " << s.error();
        }
    }
}

// AppendStudyLines keeps the file's own bytes as they are. It adds a CR LF only when the last line
// has no break, inserts the new lines before any trailing end-of-file marks, and writes UTF-8
// lines into a UTF-8 file.
TEST(StudyFileAppend, NewLinesAfterTheFilesOwnBytes) {
    const std::vector<ResultRow> rows{row({"b", "x", "", "", ""}),
                                      row({sjis("猫"), "", "", "", ""})};
    // The new lines always end in CR LF, even when the file they follow uses LF, as the "after LF"
    // case shows.
    const SjisBytes added = "b@x@@@\r\n" + sjis("猫") + "@@@@\r\n";
    struct Case {
        const char* what;
        std::string file;
        std::string result;
    };
    // In the "after LF" case, the repeated Word a@2, its extra field x and the empty line stay
    // byte for byte, although the reader drops them.
    const std::vector<Case> cases = {
        {"a new file", "", added},
        {"after CR LF", "a@@@@\r\n", "a@@@@\r\n" + added},
        {"after a last line without a break", "a@1", "a@1\r\n" + added},
        {"after LF, a repeated Word and extra fields", "a@1\na@2@@@@x\n\n",
         "a@1\na@2@@@@x\n\n" + added},
        {"before the end-of-file marks", "a\r\n\x1A\x1A", "a\r\n" + added + "\x1A\x1A"},
        {"a UTF-8 file gets UTF-8 lines", "\xEF\xBB\xBF犬@いぬ\r\n",
         "\xEF\xBB\xBF犬@いぬ\r\nb@x@@@\r\n猫@@@@\r\n"},
    };
    for (const Case& c : cases) {
        const std::string out = AppendStudyLines(c.file, rows);
        EXPECT_EQ(hex(out), hex(c.result)) << c.what;
        // Parsing the result proves that the appended lines read back as the given rows. Neither b
        // nor 猫 occurs in any starting file, so the duplicate rule drops neither.
        const std::vector<ResultRow> back = ParseStudyFile(out).rows;
        // This guards back.size() - 2 from wrapping around when too few rows come back.
        ASSERT_GE(back.size(), 2U) << c.what;
        EXPECT_EQ(fields(back[back.size() - 2]), fields(rows[0])) << c.what;
        EXPECT_EQ(fields(back.back()), fields(rows[1])) << c.what;
    }
}

// test::TempDirTest supplies the folder and the path(), read(), write() and entries() helpers used
// below.
class StudyFileDisk : public test::TempDirTest {};

// The file on disk must be exactly FormatStudyFile's bytes, with CR LF after the last line as
// well. Reading it back must give the same rows.
TEST_F(StudyFileDisk, WritesAndReadsAWholeFile) {
    const std::vector<ResultRow> rows{row({sjis("犬"), sjis("いぬ"), "dog", "1234", "d"}),
                                      row({"b", "", "", "", ""})};
    ASSERT_TRUE(WriteStudyFile(path("list.bfg"), rows).ok());
    EXPECT_EQ(read(path("list.bfg")), FormatStudyFile(rows));
    EXPECT_TRUE(read(path("list.bfg")).ends_with("b@@@@\r\n"));
    const auto back = ReadStudyFile(path("list.bfg"));
    ASSERT_TRUE(back.ok());
    ASSERT_EQ(back.value().rows.size(), 2U);
    EXPECT_EQ(fields(back.value().rows[0]), fields(rows[0]));
}

TEST_F(StudyFileDisk, AFailedWriteKeepsTheOldFile) {
    const std::vector<ResultRow> rows{row({"new", "", "", "", ""})};
    // A missing parent folder must fail, and the error must name the path it was given.
    const Status noFolder = WriteStudyFile(path("missing/list.bfg"), rows);
    ASSERT_FALSE(noFolder.ok());
    EXPECT_NE(noFolder.error().find("missing/list.bfg"), std::string::npos) << noFolder.error();

    // A folder named like the file (tests run as root: permissions would
    // not stop the write).
    fs::create_directory(path("taken.bfg"));
    write(path("taken.bfg/keep"), "old");
    // The target is an existing folder, so the write must fail. The old contents must remain, and
    // no temporary file may be left next to it.
    const Status onFolder = WriteStudyFile(path("taken.bfg"), rows);
    ASSERT_FALSE(onFolder.ok());
    EXPECT_EQ(read(path("taken.bfg/keep")), "old");
    EXPECT_EQ(entries(), 1U); // no temporary file left behind

    // Reading a folder fails, and the system's "Is a directory" text is carried into the error.
    const auto unreadable = ReadStudyFile(path("taken.bfg"));
    ASSERT_FALSE(unreadable.ok());
    EXPECT_NE(unreadable.error().find("Is a directory"), std::string::npos);
}

} // namespace
} // namespace lexi::study
