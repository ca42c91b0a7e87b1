// lexidori-cli detect, convert and import, run as a separate process on copies
// of the encoding fixtures in a temporary folder.

#include "cli_test_support.h"

namespace {

using namespace lexi::cli::test;

// Each test works in its own temporary folder from CliFolderTest, with the four encoding samples
// copied into m_dir so commands can read or overwrite them there.
class CliEncodingTest : public lexi::cli::test::CliFolderTest {
  protected:
    CliEncodingTest() : CliFolderTest("lexi-cli-enc") {}
    void SetUp() override {
        CliFolderTest::SetUp();
        for (const char* name : {"edict-sample.euc", "edict-sample.sjis", "kanjidic-sample.euc",
                                 "kanjidic-sample.sjis"})
            fs::copy_file(fs::path(LEXI_TEST_DATA) / "encoding" / name, m_dir / name);
    }
};

TEST_F(CliEncodingTest, DetectPrintsTheEncodingCode) {
    struct Case {
        const char* name;
        std::string bytes;
        const char* expected;
    };
    // The binary case is built with an explicit length of 5 because its bytes hold a NUL, which
    // would end a plain literal string.
    const std::vector<Case> cases = {
        {"ascii", "plain\n", "0\n"},
        {"binary", std::string("ab\0cd", 5), "1\n"},
        {"jis", "\x1B$B\x24\x22\x1B(J\n", "2\n"},
        {"oldjis", "\x1B$@\x24\x22\x1B(J\n", "3\n"},
        {"undecided", "\xCB\xDC\n", "6\n"},
    };
    for (const auto& c : cases) {
        const CliResult r = run({"detect", makeFile(c.name, c.bytes).string()});
        EXPECT_EQ(r.exitCode, 0) << c.name;
        EXPECT_EQ(r.out, c.expected) << c.name;
    }
    // The two samples are checked on their own, as whole files, for codes 4 and 5.
    EXPECT_EQ(run({"detect", file("edict-sample.euc").string()}).out, "4\n");
    EXPECT_EQ(run({"detect", file("edict-sample.sjis").string()}).out, "5\n");
}

// Convert writes the converted bytes to standard output; each case compares them exactly, and the
// sample pairs serve as each other's expected output.
TEST_F(CliEncodingTest, ConvertWritesRawBytes) {
    const std::string euc = file("kanjidic-sample.euc").string();
    const std::string sjis = file("kanjidic-sample.sjis").string();
    const std::string undecided = makeFile("hon", "\xCB\xDC\n").string();
    struct Case {
        const char* name;
        std::vector<std::string> args;
        std::string expected;
    };
    // The two undecided cases feed the same bytes: left to the default they come back unchanged,
    // while --default euc makes convert read them as EUC and gives different bytes.
    const std::vector<Case> cases = {
        {"detected EUC to Shift-JIS", {"--to", "sjis", euc}, readAll(sjis)},
        {"Shift-JIS to EUC and the source given",
         {"--to", "euc", "--from", "sjis", sjis},
         readAll(euc)},
        {"undecided resolved as Shift-JIS by default", {"--to", "sjis", undecided}, "\xCB\xDC\n"},
        {"undecided resolved as EUC",
         {"--to", "sjis", "--default", "euc", undecided},
         "\x96\x7B\n"},
        {"old JIS to Shift-JIS",
         {"--to", "sjis", "--from", "oldjis", makeFile("old", "\x1B$@\x24\x22\x1B(Ja").string()},
         "\x82\xA0"
         "a"},
        {"Shift-JIS to JIS",
         {"--to", "jis", makeFile("a", "\x93\xFA\n").string()},
         "\x1B$B\x46\x7C\x1B(J\n"},
        {"binary unchanged",
         {"--to", "euc", makeFile("bin", std::string("\x01\x82\xA0", 3)).string()},
         std::string("\x01\x82\xA0", 3)},
        {"EUC three-byte character",
         {"--to", "sjis", "--from", "euc", makeFile("x0212", "T\x8F\xAB\xE9kaid").string()},
         "T\x81\xAC"
         "kaid"},
    };
    for (const auto& c : cases) {
        std::vector<std::string> args{"convert"};
        args.insert(args.end(), c.args.begin(), c.args.end());
        const CliResult r = run(args);
        EXPECT_EQ(r.exitCode, 0) << c.name << ": " << r.err;
        // EXPECT_TRUE on the comparison reports only the case name on failure, not the raw bytes.
        EXPECT_TRUE(r.out == c.expected) << c.name;
    }
}

// Bad usage is expected to exit with 2 and a missing input with 1; every case must write something
// to standard error.
TEST_F(CliEncodingTest, BadUsageAndMissingFiles) {
    struct Case {
        const char* name;
        std::vector<std::string> args;
        int exitCode;
    };
    const std::string euc = file("edict-sample.euc").string();
    const std::vector<Case> cases = {
        {"detect without a file", {"detect"}, 2},
        {"detect with two files", {"detect", euc, euc}, 2},
        {"convert without --to", {"convert", euc}, 2},
        {"convert to an unknown code", {"convert", "--to", "utf8", euc}, 2},
        {"convert from an unknown code", {"convert", "--to", "sjis", "--from", "x", euc}, 2},
        {"convert with a bad default", {"convert", "--to", "sjis", "--default", "jis", euc}, 2},
        {"import with one path", {"import", euc}, 2},
        {"detect a missing file", {"detect", file("missing").string()}, 1},
        {"convert a missing file", {"convert", "--to", "euc", file("missing").string()}, 1},
        {"import a missing file", {"import", file("missing").string(), file("out").string()}, 1},
    };
    for (const auto& c : cases) {
        const CliResult r = run(c.args);
        EXPECT_EQ(r.exitCode, c.exitCode) << c.name;
        EXPECT_FALSE(r.err.empty()) << c.name;
        // Only the missing-file cases must name the path they could not open.
        if (c.exitCode == 1) {
            EXPECT_NE(r.err.find(file("missing").string()), std::string::npos) << r.err;
        }
    }
}

TEST_F(CliEncodingTest, ImportWritesShiftJisWithBaseLetters) {
    const fs::path dest = file("edict");
    // The destination starts with other contents, so the equality below shows that import replaced
    // it whole.
    writeAll(dest, "old contents");
    const CliResult r = run({"import", file("edict-sample.euc").string(), dest.string()});
    ASSERT_EQ(r.exitCode, 0) << r.err;
    const std::string written = readAll(dest);
    EXPECT_EQ(written, readAll(file("edict-sample.sjis")));
    EXPECT_NE(written.find("slowest Tokaido and Sanyo-line"), std::string::npos);
    // No file whose name starts with ".edict" may remain in the folder after a successful import.
    for (const auto& entry : fs::directory_iterator(m_dir))
        EXPECT_EQ(entry.path().filename().string().rfind(".edict", 0), std::string::npos)
            << "temporary file left: " << entry.path();
}

TEST_F(CliEncodingTest, ImportFailureNamesTheFileAndKeepsTheOldOne) {
    const fs::path missingDir = file("no-such-folder") / "edict";
    // A destination inside a folder that does not exist fails with exit 1, and the error names the
    // path and gives the system's error text.
    CliResult r = run({"import", file("edict-sample.euc").string(), missingDir.string()});
    EXPECT_EQ(r.exitCode, 1);
    EXPECT_NE(r.err.find(missingDir.string()), std::string::npos) << r.err;
    EXPECT_NE(r.err.find("No such file or directory"), std::string::npos) << r.err;

    // A folder in the way: the rename fails, nothing is left behind.
    const fs::path inTheWay = file("taken");
    fs::create_directory(inTheWay);
    writeAll(inTheWay / "keep", "old contents");
    // With a folder at the destination path the import fails, the folder's own file is untouched,
    // and no ".taken" file is left.
    r = run({"import", file("edict-sample.euc").string(), inTheWay.string()});
    EXPECT_EQ(r.exitCode, 1);
    EXPECT_NE(r.err.find(inTheWay.string()), std::string::npos) << r.err;
    EXPECT_EQ(readAll(inTheWay / "keep"), "old contents");
    for (const auto& entry : fs::directory_iterator(m_dir))
        EXPECT_EQ(entry.path().filename().string().rfind(".taken", 0), std::string::npos)
            << "temporary file left: " << entry.path();
}

} // namespace
