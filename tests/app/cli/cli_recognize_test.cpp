// lexidori-cli recognize on the stroke fixtures and the Debian model: the
// candidates and their format, standard input, malformed files and the
// limits (exit 2 with the line named), and a missing model or library
// (exit 1 with the package named).

#include "cli_test_support.h"

#include <cstdlib>
#include <regex>
#include <sstream>
#include <string>
#include <vector>

namespace {

using namespace lexi::cli::test;

// Ends in a slash so a fixture name and ".txt" can be appended, as in kStrokes + "hi" + ".txt".
const std::string kStrokes = std::string(LEXI_TEST_DATA) + "/strokes/";

// Splits at each newline with std::getline. A final newline adds no empty entry, so "a\nb\n" gives
// two lines and "" gives none, and candidates can be counted by lines.
std::vector<std::string> lines(const std::string& text) {
    std::vector<std::string> out;
    std::istringstream in(text);
    for (std::string line; std::getline(in, line);) {
        out.push_back(line);
    }
    return out;
}

// Sets an environment variable for the runs of one test.
class ScopedEnv {
  public:
    // The overwrite flag 1 replaces any value already set. Only the pointer is kept, so name must
    // outlive the object; the tests pass string literals.
    ScopedEnv(const char* name, const std::string& value) : m_name(name) {
        ::setenv(name, value.c_str(), 1);
    }
    // Removes the variable whatever it held before the object was made, so later runs see it
    // unset.
    ~ScopedEnv() { ::unsetenv(m_name); }
    ScopedEnv(const ScopedEnv&) = delete;
    ScopedEnv& operator=(const ScopedEnv&) = delete;

  private:
    const char* m_name;
};

class CliRecognize : public CliFolderTest {
  protected:
    CliRecognize() : CliFolderTest("lexi-cli-recognize") {}
};

// Each fixture must give exactly ten lines. The expected kanji comes first, each line is a
// candidate, a tab and a score, and the scores never rise.
TEST_F(CliRecognize, PrintsTheCandidatesBestFirst) {
    struct Case {
        const char* file;
        const char* kanji;
    };
    const Case cases[] = {
        {"ichi", "一"},  {"ni", "二"},   {"san", "三"},  {"juu", "十"},
        {"kuchi", "口"}, {"hi", "日"},   {"ki", "木"},   {"hito", "人"},
        {"yama", "山"},  {"kawa", "川"}, {"toki", "時"},
    };
    // One or more non-tab bytes, a tab, an optional minus, digits and exactly four decimals:
    // "日\t0.1234" matches, "日\t1.5" does not.
    const std::regex line("[^\t]+\t-?[0-9]+\\.[0-9]{4}");
    for (const Case& c : cases) {
        const CliResult r = run({"recognize", kStrokes + c.file + ".txt"});
        ASSERT_EQ(r.exitCode, 0) << c.file << ": " << r.err;
        const auto got = lines(r.out);
        ASSERT_EQ(got.size(), 10u) << c.file;
        EXPECT_EQ(got[0].substr(0, got[0].find('\t')), c.kanji) << c.file;
        // Starts far above any score so the first line always passes; each later score must be at
        // most the one before, and ties are allowed.
        double previous = 1e9;
        for (const std::string& l : got) {
            EXPECT_TRUE(std::regex_match(l, line)) << c.file << ": " << l;
            const double score = std::stod(l.substr(l.find('\t') + 1));
            EXPECT_LE(score, previous) << c.file << ": " << l;
            previous = score;
        }
    }

    // --max, and standard input, which is read up to the blank line.
    const CliResult three = run({"recognize", "--max", "3", kStrokes + "hi.txt"});
    EXPECT_EQ(lines(three.out).size(), 3u);
    const std::string piped =
        makeFile("piped", readAll(kStrokes + "hi.txt") + "\nnot read\n").string();
    // The piped file holds the fixture, a blank line and a line that is not strokes. Given as "-"
    // it must print what the file itself printed with the same --max, so the blank line ends the
    // read.
    const CliResult fromStdin = run({"recognize", "--max", "3", "-"}, {}, piped);
    EXPECT_EQ(fromStdin.exitCode, 0) << fromStdin.err;
    EXPECT_EQ(fromStdin.out, three.out);
    // 100 is the largest --max accepted; 101 is bad usage below.
    const CliResult many = run({"recognize", "--max", "100", kStrokes + "hi.txt"});
    EXPECT_EQ(lines(many.out).size(), 100u);
}

TEST_F(CliRecognize, MalformedInputNamesTheLine) {
    std::string tooManyStrokes;
    for (int i = 0; i < 101; ++i) {
        tooManyStrokes += "1,1 2,2\n";
    }
    std::string tooManyPoints;
    // 10001 points on one line. i % 300 keeps x between 0 and 299 with y at 5, and the message
    // expected is about the point count.
    for (int i = 0; i < 10001; ++i) {
        tooManyPoints += std::to_string(i % 300) + ",5 ";
    }
    struct Case {
        const char* what;
        std::string content;
        const char* says;
    };
    const Case cases[] = {
        {"a word", "10,10 20,20\nstroke\n", "in: line 2: point 1 is not x,y"},
        {"a separator", "10,10;20,20\n", "in: line 1: point 1 is not x,y"},
        {"off the canvas", "\n10,10 20,300\n", "in: line 2: point 2 (20,300) is off the canvas"},
        {"a negative number", "10,-1\n", "in: line 1: point 1 is not x,y"},
        {"101 strokes", tooManyStrokes, "in: line 101: more than 100 strokes"},
        {"10001 points", tooManyPoints, "in: line 1: more than 10000 points"},
        {"nothing", "", "in holds no stroke"},
        {"blank lines", "\n \n", "in holds no stroke"},
    };
    for (const Case& c : cases) {
        const std::string path = makeFile("in", c.content).string();
        const CliResult r = run({"recognize", path});
        EXPECT_EQ(r.exitCode, 2) << c.what;
        EXPECT_TRUE(r.out.empty()) << c.what;
        EXPECT_NE(r.err.find(c.says), std::string::npos) << c.what << ": " << r.err;

        // The same bytes given as standard input must also be refused with exit 2.
        const CliResult piped = run({"recognize", "-"}, {}, path);
        EXPECT_EQ(piped.exitCode, 2) << c.what;
    }
}

TEST_F(CliRecognize, BadUsageAndUnreadableFiles) {
    const std::string hi = kStrokes + "hi.txt";
    const std::vector<std::vector<std::string>> usage = {
        {},
        {hi, hi},
        {"--max", "0", hi},
        {"--max", "101", hi},
        {"--max", "many", hi},
        {"--model", "x", hi},
    };
    for (const auto& extra : usage) {
        std::vector<std::string> args{"recognize"};
        args.insert(args.end(), extra.begin(), extra.end());
        EXPECT_EQ(run(args).exitCode, 2) << (extra.empty() ? "(none)" : extra[0]);
    }
    // A file that cannot be opened, or a folder, gives exit 1, not bad usage.
    const CliResult missing = run({"recognize", file("absent.txt").string()});
    EXPECT_EQ(missing.exitCode, 1);
    EXPECT_NE(missing.err.find("Cannot open file"), std::string::npos) << missing.err;
    EXPECT_EQ(run({"recognize", m_dir.string()}).exitCode, 1);
    EXPECT_NE(run({"help"}).out.find("recognize [--max N] FILE"), std::string::npos);
}

TEST_F(CliRecognize, MissingModelOrLibraryNamesThePackage) {
    const std::string hi = kStrokes + "hi.txt";
    {
        // Each variable is set in its own block, so it is unset before the next block and the
        // library case runs without the model override.
        const ScopedEnv model("LEXIDORI_HANDWRITING_MODEL", file("absent.model").string());
        const CliResult r = run({"recognize", hi});
        EXPECT_EQ(r.exitCode, 1);
        EXPECT_TRUE(r.out.empty());
        EXPECT_NE(r.err.find("needs the package tegaki-zinnia-japanese"), std::string::npos)
            << r.err;
        // A malformed file is still said first: it is the caller's to fix.
        EXPECT_EQ(run({"recognize", makeFile("bad", "x\n").string()}).exitCode, 2);
    }
    {
        const ScopedEnv library("LEXIDORI_ZINNIA_LIBRARY", "libzinnia-absent.so.0");
        const CliResult r = run({"recognize", hi});
        EXPECT_EQ(r.exitCode, 1);
        EXPECT_NE(r.err.find("needs the package libzinnia0"), std::string::npos) << r.err;
    }
}

} // namespace
