// lexidori-cli study export and import, run as a separate process on files
// in a temporary folder.

#include "cli_test_support.h"

namespace {

using namespace lexi::cli::test;

class CliStudyTest : public CliFolderTest {
  protected:
    CliStudyTest() : CliFolderTest("lexi-cli-study") {}
};

// 犬@いぬ@dog@1234@3/14/2024 9:05:07 AM and a@@x, "y"@@ in Shift-JIS.
const std::string kList = "\x8C\xA2@\x82\xA2\x82\xCA@dog@1234@3/14/2024 9:05:07 AM\r\n"
                          "a@@x, \"y\"@@\r\n";

// By default the output is tab-separated with "\n" endings. CSV uses "\r\n" and quotes a field
// holding a comma, doubling its quotes, so x, "y" becomes "x, ""y""". JSON backslash-escapes
// quotes and gives every field, frequency included, as a string.
TEST_F(CliStudyTest, ExportPrintsEveryFormat) {
    const std::string list = makeFile("list.bfg", kList).string();
    struct Case {
        std::vector<std::string> args;
        std::string out;
    };
    const std::vector<Case> cases = {
        {{"study", "export", list},
         "#separator:tab\n#html:false\n#columns:Word\tReading\tDefinition\tFrequency\tDate Added\n"
         "犬\tいぬ\tdog\t1234\t3/14/2024 9:05:07 AM\n"
         "a\t\tx, \"y\"\t\t\n"},
        {{"study", "export", "--format", "csv", list},
         "#separator:comma\r\n#html:false\r\n#columns:Word,Reading,Definition,Frequency,Date "
         "Added\r\n"
         "犬,いぬ,dog,1234,3/14/2024 9:05:07 AM\r\n"
         "a,,\"x, \"\"y\"\"\",,\r\n"},
        {{"study", "export", "--format", "json", list},
         "[\n  {\"word\": \"犬\", \"reading\": \"いぬ\", \"definition\": \"dog\", \"frequency\": "
         "\"1234\", \"dateAdded\": \"3/14/2024 9:05:07 AM\"},\n"
         "  {\"word\": \"a\", \"reading\": \"\", \"definition\": \"x, \\\"y\\\"\", \"frequency\": "
         "\"\", \"dateAdded\": \"\"}\n]\n"},
    };
    for (const Case& c : cases) {
        const CliResult r = run(c.args);
        EXPECT_EQ(r.exitCode, 0) << c.args[2];
        EXPECT_EQ(r.out, c.out) << c.args[2];
    }
    // An empty file is a list with no rows, so JSON prints "[]".
    EXPECT_EQ(run({"study", "export", "--format", "json", makeFile("empty.bfg", "").string()}).out,
              "[]\n");
}

// Both lists must give the same three rows: the first 犬, one row of five empty fields, and ⅰ
// without its sixth field, since each row printed has five columns. The pair 0xFA 0x40 must be
// read as one character, not split at its "@".
TEST_F(CliStudyTest, ExportGivesTheRowsTheStudyListHolds) {
    // A repeated Word, empty lines, extra fields, and code page 932's ⅰ
    // (0xFA 0x40, whose second byte is "@"); the same list in UTF-8.
    const std::string sjisList = "\x8C\xA2@\x82\xA2\x82\xCA@dog@@\r\n"
                                 "\x8C\xA2@\x82\xAF\x82\xF1@@@\r\n"
                                 "\r\n\r\n"
                                 "\xFA\x40@x@y@1@d@extra\r\n"
                                 "\r\n";
    const std::string utf8List = "犬@いぬ@dog@@\n犬@けん@@@\n\n\nⅰ@x@y@1@d@extra\n\n";
    const std::string expected =
        "#separator:tab\n#html:false\n#columns:Word\tReading\tDefinition\tFrequency\tDate "
        "Added\n"
        "犬\tいぬ\tdog\t\t\n"
        "\t\t\t\t\n"
        "ⅰ\tx\ty\t1\td\n";
    // Each pair is a file name and its bytes; both must give the same output and an empty standard
    // error.
    for (const auto& [name, bytes] : {std::pair{"sjis.bfg", sjisList}, {"utf8.bfg", utf8List}}) {
        const CliResult r = run({"study", "export", makeFile(name, bytes).string()});
        EXPECT_EQ(r.exitCode, 0) << name;
        EXPECT_EQ(r.out, expected) << name;
        EXPECT_EQ(r.err, "") << name;
    }
}

// The TSV holds a separator header, a new row b, a row 犬 いぬ that the list already holds, and
// U+1F600, which Shift-JIS cannot encode. Rows are appended as five "@"-separated fields ending in
// "\r\n". The known row is skipped, while the emoji row is added with the bytes shown and a
// warning on standard error.
TEST_F(CliStudyTest, ImportAppendsUnderTheDuplicateRule) {
    const std::string tsv =
        makeFile("in.tsv", "#separator:tab\nb\tx\n犬\tいぬ\n\xF0\x9F\x98\x80\n").string();
    const std::string dest = makeFile("list.bfg", kList).string();
    CliResult r = run({"study", "import", tsv, dest});
    EXPECT_EQ(r.exitCode, 0);
    EXPECT_EQ(r.out, "added 2, skipped 1\n");
    EXPECT_NE(r.err.find("1 character Shift-JIS cannot hold"), std::string::npos) << r.err;
    EXPECT_EQ(readAll(dest), kList + "b@x@@@\r\n\x81\xAC@@@@\r\n");

    // Again: nothing to add, the file stays as it is.
    r = run({"study", "import", tsv, dest});
    // Every row now matches one in the list, so all three are skipped and the bytes stay as they
    // were.
    EXPECT_EQ(r.out, "added 0, skipped 3\n");
    EXPECT_EQ(readAll(dest), kList + "b@x@@@\r\n\x81\xAC@@@@\r\n");

    // A missing destination is created; CSV by the file name or --format.
    const std::string csv = makeFile("in.csv", "\"p,q\",r\n").string();
    // The .csv name selects CSV, which keeps the quoted "p,q" as one field; in.txt below needs
    // --format csv.
    r = run({"study", "import", csv, file("new.bfg").string()});
    EXPECT_EQ(r.out, "added 1, skipped 0\n");
    EXPECT_EQ(readAll(file("new.bfg")), "p,q@r@@@\r\n");
    r = run({"study", "import", "--format", "csv", makeFile("in.txt", "s,t\n").string(),
             file("new2.bfg").string()});
    EXPECT_EQ(readAll(file("new2.bfg")), "s@t@@@\r\n");
}

TEST_F(CliStudyTest, ImportLeavesTheDestinationsBytesAsTheyWere) {
    // Row a is in every destination and is skipped. The quoted "#d" is a Word, not a header line,
    // and is written as #d@y@@@.
    const std::string tsv = makeFile("in.tsv", "a\tnew\nc\tx\n\"#d\"\ty\n").string();
    struct Case {
        const char* what;
        std::string dest;
        std::string added; // the bytes after the old ones
    };
    // Old bytes are never rewritten: LF endings, skipped lines and extra fields stay. A missing
    // final line break is written before the new rows, and a trailing 0x1A mark is moved after
    // them.
    const std::vector<Case> cases = {
        {"what the reader skips, LF endings, no last line break", "a@1@@@@extra\n\n\na@2@@@\nb@@@@",
         "\r\nc@x@@@\r\n#d@y@@@\r\n"},
        {"a UTF-8 list gets UTF-8 lines", "\xEF\xBB\xBF犬@いぬ@@@\r\na@@@@\r\n",
         "c@x@@@\r\n#d@y@@@\r\n"},
        {"before the end-of-file mark", "a@@@@\r\n\x1A", "c@x@@@\r\n#d@y@@@\r\n\x1A"},
    };
    for (const Case& c : cases) {
        const std::string dest = makeFile("dest.bfg", c.dest).string();
        const CliResult r = run({"study", "import", tsv, dest});
        EXPECT_EQ(r.exitCode, 0) << c.what;
        EXPECT_EQ(r.out, "added 2, skipped 1\n") << c.what;
        // The old bytes without the 0x1A mark, since c.added ends with it.
        const std::string old =
            c.dest.ends_with('\x1A') ? c.dest.substr(0, c.dest.size() - 1) : c.dest;
        EXPECT_EQ(readAll(dest), old + c.added) << c.what;
    }
}

TEST_F(CliStudyTest, ImportSaysWhereAQuoteIsNeverClosed) {
    const std::string csv = makeFile("in.csv", "a,x\n\"b,y\nc,z\n").string();
    const CliResult r = run({"study", "import", csv, file("new.bfg").string()});
    EXPECT_EQ(r.exitCode, 0);
    EXPECT_EQ(r.out, "added 3, skipped 0\n");
    EXPECT_NE(r.err.find("in.csv, line 2: a quote (\") is never closed"), std::string::npos)
        << r.err;
    EXPECT_EQ(readAll(file("new.bfg")), "a@x@@@\r\n\"b@y@@@\r\nc@z@@@\r\n");
}

// Source and destination naming one file is bad usage (exit 2), whether by the same path, a path
// through "..", a symbolic link or a hard link. A destination that is no study list gives exit 1.
// Each destination's bytes are compared before and after the run.
TEST_F(CliStudyTest, ImportRefusesTheSameFileAndFilesThatAreNoStudyLists) {
    const std::string list = makeFile("list.bfg", kList).string();
    fs::create_directory(file("sub"));
    fs::create_symlink(list, file("link.bfg"));
    fs::create_hard_link(list, file("hard.bfg"));
    const std::string tsv = makeFile("in.tsv", "#separator:tab\nb\tx\n").string();
    // The length is given because the literal holds NUL bytes, where the const char* constructor
    // would stop.
    const std::string binary =
        makeFile("image.bfg", std::string("\x89PNG\r\n\x1A\n\0\0", 10)).string();
    struct Case {
        const char* what;
        std::string src;
        std::string dest;
        int exitCode;
        const char* said;
    };
    const std::vector<Case> cases = {
        {"the same path", list, list, 2, "same file"},
        {"another path to it", list, file("sub/../list.bfg").string(), 2, "same file"},
        {"a symbolic link to it", file("link.bfg").string(), list, 2, "same file"},
        {"a hard link to it", list, file("hard.bfg").string(), 2, "same file"},
        {"a TSV file as DEST", list, tsv, 1, "line 1 has no \"@\""},
        {"a binary file as DEST", tsv, binary, 1, "NUL bytes"},
    };
    for (const Case& c : cases) {
        const std::string before = readAll(c.dest);
        const CliResult r = run({"study", "import", c.src, c.dest});
        EXPECT_EQ(r.exitCode, c.exitCode) << c.what;
        EXPECT_EQ(r.out, "") << c.what;
        EXPECT_NE(r.err.find(c.said), std::string::npos) << c.what << ": " << r.err;
        EXPECT_EQ(readAll(c.dest), before) << c.what;
    }
    // Checked again because several cases reach list through links or another path.
    EXPECT_EQ(readAll(list), kList);
}

// Files that cannot be read or written (missing, a folder, a missing parent folder) give exit 1;
// wrong commands, arguments or formats give exit 2. Each must print nothing to standard output and
// something to standard error.
TEST_F(CliStudyTest, FailuresAndBadUsage) {
    const std::string list = makeFile("list.bfg", kList).string();
    const std::string tsv = makeFile("in.tsv", "b\n").string();
    std::filesystem::create_directory(file("folder.bfg"));
    struct Case {
        std::vector<std::string> args;
        int exitCode;
    };
    const std::vector<Case> cases = {
        {{"study", "export", file("missing.bfg").string()}, 1},
        {{"study", "export", file("folder.bfg").string()}, 1},
        {{"study", "import", file("missing.tsv").string(), list}, 1},
        {{"study", "import", tsv, file("folder.bfg").string()}, 1},
        {{"study", "import", tsv, file("no/such/dir.bfg").string()}, 1},
        {{"study"}, 2},
        {{"study", "print", list}, 2},
        {{"study", "export"}, 2},
        {{"study", "export", list, list}, 2},
        {{"study", "export", "--format", "xml", list}, 2},
        {{"study", "import", tsv}, 2},
        {{"study", "import", "--format", "json", tsv, list}, 2},
    };
    for (const Case& c : cases) {
        const CliResult r = run(c.args);
        EXPECT_EQ(r.exitCode, c.exitCode) << c.args.back();
        EXPECT_EQ(r.out, "") << c.args.back();
        EXPECT_FALSE(r.err.empty()) << c.args.back();
    }
    EXPECT_EQ(readAll(list), kList);
}

} // namespace
