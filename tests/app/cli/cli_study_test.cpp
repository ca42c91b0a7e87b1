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
    EXPECT_EQ(run({"study", "export", "--format", "json", makeFile("empty.bfg", "").string()}).out,
              "[]\n");
}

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
    EXPECT_EQ(r.out, "added 0, skipped 3\n");
    EXPECT_EQ(readAll(dest), kList + "b@x@@@\r\n\x81\xAC@@@@\r\n");

    // A missing destination is created; CSV by the file name or --format.
    const std::string csv = makeFile("in.csv", "\"p,q\",r\n").string();
    r = run({"study", "import", csv, file("new.bfg").string()});
    EXPECT_EQ(r.out, "added 1, skipped 0\n");
    EXPECT_EQ(readAll(file("new.bfg")), "p,q@r@@@\r\n");
    r = run({"study", "import", "--format", "csv", makeFile("in.txt", "s,t\n").string(),
             file("new2.bfg").string()});
    EXPECT_EQ(readAll(file("new2.bfg")), "s@t@@@\r\n");
}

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
