// lexidori-cli radicals on the shipped radical data: the table listing, the
// kanji found for pressed radicals, and its usage and data errors.

#include "cli_run.h"
#include "cli_test_support.h"

#include "radicals/radical_data.h"
#include "radicals/radical_table.h"

#include <gtest/gtest.h>

#include <fstream>
#include <iterator>
#include <string>
#include <vector>

namespace {

using lexi::cli::testing::runCli;
namespace rad = lexi::radicals;

const std::string kData = LEXI_RADICAL_DATA;

std::string readFile(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

// The listing --table should print, with meanings (or empty ones).
std::string expectedTable(const rad::RadicalMeanings& meanings) {
    std::string text;
    for (int n = 1; n <= rad::kRadicalEntryCount; ++n) {
        const rad::RadicalEntry& e = rad::entryOf(rad::kRadicalTable, n);
        const int ordinal = rad::radicalOrdinal(rad::kRadicalTable, n);
        text += std::to_string(n) + '\t' + std::to_string(e.marker) + '\t' +
                std::to_string(e.offset) + '\t' + std::to_string(e.count) + '\t' + e.character +
                '\t' + (ordinal > 0 ? meanings.meanings[ordinal - 1] : "") + '\n';
    }
    return text;
}

TEST(CliRadicals, TableListsEveryEntryWithItsMeaning) {
    const auto run = runCli({"radicals", "--data-dir", kData, "--table"});
    EXPECT_EQ(run.exitCode, 0);
    EXPECT_EQ(run.out, expectedTable(rad::ParseRadicalMeanings(readFile(kData + "/radimi.txt"))));
    EXPECT_NE(run.out.find("\n75\t53\t" + std::to_string(rad::kRadicalTable[74].offset) + '\t' +
                           std::to_string(rad::kRadicalTable[74].count) +
                           "\t氵\twater (at left)\n"),
              std::string::npos);

    // Without radimi.txt the meanings are empty; the table is still there.
    const auto bare = runCli({"radicals", "--data-dir", "/nonexistent-lexidori", "--table"});
    EXPECT_EQ(bare.exitCode, 0);
    EXPECT_EQ(bare.out, expectedTable({}));
}

TEST(CliRadicals, PressesPrintTheKanjiThePanelSearches) {
    struct Case {
        std::vector<std::string> presses;
        std::string out;
    };
    const Case cases[] = {
        {{"75", "96", "--max", "3"}, "渠漆湘\n"}, // 氵 and 木, in 氵's order
        {{"--max", "5", "35"}, "郁廓郭郷響\n"},   // ⻏ reads 邑's list
        {{"258"}, "籥鑰龠\n"},
        {{"258", "35"}, "\n"},              // no kanji has both
        {{"194", "-194"}, ""},              // nothing selected
        {{"258", "75", "-75"}, "籥鑰龠\n"}, // release restores
    };
    for (const Case& c : cases) {
        std::vector<std::string> args{"radicals", "--data-dir", kData};
        args.insert(args.end(), c.presses.begin(), c.presses.end());
        const auto run = runCli(args);
        EXPECT_EQ(run.exitCode, 0) << c.presses[0];
        EXPECT_EQ(run.out, c.out) << c.presses[0];
    }
    // The default cut is 200 kanji (一 has more).
    const auto one = runCli({"radicals", "--data-dir", kData, "2"});
    EXPECT_EQ(one.out.size(), 200u * 3 + 1); // three UTF-8 bytes per kanji
    // The two variants whose partners were left open share 心's and 龍's lists.
    for (const auto& [variant, partner] : {std::pair{"80", "79"}, std::pair{"230", "255"}}) {
        const auto v = runCli({"radicals", "--data-dir", kData, variant});
        EXPECT_EQ(v.exitCode, 0);
        EXPECT_GT(v.out.size(), 1u) << variant;
        EXPECT_EQ(v.out, runCli({"radicals", "--data-dir", kData, partner}).out) << variant;
    }
}

TEST(CliRadicals, BadUsageAndMissingData) {
    const std::vector<std::vector<std::string>> usage = {
        {"1"},
        {"78"},
        {"-257"},
        {"0"},
        {"259"},
        {"-259"},
        {"x"},
        {"2x"},
        {},
        {"--max", "0", "2"},
        {"--max", "9001", "2"},
        {"--table", "2"},
        {"--colour", "2"},
        {"--", "-2147483648"},
        {"--", "2147483647"},
        {"99999999999"},
    };
    for (const auto& extra : usage) {
        std::vector<std::string> args{"radicals", "--data-dir", kData};
        args.insert(args.end(), extra.begin(), extra.end());
        EXPECT_EQ(runCli(args).exitCode, 2) << (extra.empty() ? "(none)" : extra[0]);
    }
    EXPECT_EQ(runCli({"radicals", "--data-dir", "/nonexistent-lexidori", "2"}).exitCode, 1);
}

class CliRadicalsData : public lexi::cli::test::CliFolderTest {
  protected:
    CliRadicalsData() : CliFolderTest("lexi-cli-radicals") {}
};

TEST_F(CliRadicalsData, ACutShortRadicalFileIsRefused) {
    const std::string data = readFile(kData + "/radkanji.dat");
    ASSERT_EQ(data.size(), rad::RadicalDataSize());
    // Cut anywhere, even by one byte (the last list is then short a kanji).
    for (const std::size_t size : {std::size_t{0}, std::size_t{1001}, data.size() - 1}) {
        makeFile("radkanji.dat", data.substr(0, size));
        const auto r = run({"radicals", "--data-dir", m_dir.string(), "258"});
        EXPECT_EQ(r.exitCode, 1) << size;
        EXPECT_EQ(r.out, "") << size;
        EXPECT_NE(r.err.find("cut short"), std::string::npos) << size << ": " << r.err;
    }
    makeFile("radkanji.dat", data);
    EXPECT_EQ(run({"radicals", "--data-dir", m_dir.string(), "258"}).out, "籥鑰龠\n");
}

} // namespace
