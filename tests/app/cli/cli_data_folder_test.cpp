// Where lexidori-cli finds the dictionaries without --data-dir: the data
// folder the window prepares and works in, whatever folder the tool is run
// from, prepared the same way when it is not.

#include "cli_test_support.h"

#include <string>
#include <vector>

namespace {

using namespace lexi::cli::test;

class CliDataFolder : public CliFolderTest {
  protected:
    CliDataFolder() : CliFolderTest("lexi-cli-folder") {}
    void SetUp() override {
        CliFolderTest::SetUp();
        fs::create_directory(file("elsewhere"));
    }
    // Runs from the folder "elsewhere" with the environment given.
    CliResult runWith(const std::string& environment, const std::vector<std::string>& args) {
        m_commandPrefix =
            "cd " + quoted(file("elsewhere").string()) + " && env " + environment + " ";
        CliResult r = run(args);
        m_commandPrefix.clear();
        return r;
    }
    void putFixtures(const fs::path& folder) const {
        fs::create_directories(folder);
        for (const char* name : {"edict", "kanjidic"})
            fs::copy_file(fs::path(LEXI_TEST_DATA) / name, folder / name);
    }
};

// XDG_DATA_HOME/lexidori, else HOME/.local/share/lexidori: a lookup there
// gives what --data-dir gives, and keeps its files there, not where it runs.
TEST_F(CliDataFolder, LookupDefaultsToTheProgramDataFolder) {
    const fs::path given = file("given");
    putFixtures(given);
    const CliResult expected = run({"lookup", "--data-dir", given.string(), "water"});
    ASSERT_EQ(expected.exitCode, 0) << expected.err;
    ASSERT_FALSE(expected.out.empty());

    struct Case {
        const char* name;
        std::string environment;
        fs::path folder;
    };
    const std::vector<Case> cases = {
        {"XDG_DATA_HOME", "XDG_DATA_HOME=" + quoted(file("xdg").string()),
         file("xdg") / "lexidori"},
        {"HOME", "-u XDG_DATA_HOME HOME=" + quoted(file("home").string()),
         file("home") / ".local/share/lexidori"},
        {"empty XDG_DATA_HOME", "XDG_DATA_HOME= HOME=" + quoted(file("home2").string()),
         file("home2") / ".local/share/lexidori"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        putFixtures(c.folder);
        const CliResult first = runWith(c.environment, {"lookup", "water"});
        EXPECT_EQ(first.exitCode, 0) << first.err;
        EXPECT_EQ(first.out, expected.out);
        // The user's dictionaries are used and kept; that is said once.
        EXPECT_EQ(readAll(c.folder / "edict"), readAll(given / "edict"));
        const bool systemDictionaries = fs::exists("/usr/share/edict/edict");
        // The notice names the file where the user will look for it.
        const std::string named = "Using \"" + (c.folder / "edict").string() + "\"";
        EXPECT_EQ(first.err.find(named) != std::string::npos, systemDictionaries) << first.err;
        const CliResult second = runWith(c.environment, {"lookup", "water"});
        EXPECT_EQ(second.out, expected.out);
        EXPECT_EQ(second.err, "");
        EXPECT_TRUE(fs::exists(c.folder / "edict.ndx"));
        EXPECT_FALSE(fs::exists(file("elsewhere") / "edict.ndx"));
        // index works in the same folder.
        const CliResult index = runWith(c.environment, {"index"});
        EXPECT_EQ(index.exitCode, 0) << index.err;
        EXPECT_NE(index.out.find("edict.ndx: "), std::string::npos) << index.out;
    }
}

// A data folder without dictionaries is prepared from Debian's as the window
// prepares it; without Debian's dictionaries the tool says what to install.
TEST_F(CliDataFolder, UnpreparedFolderIsPreparedOrTheFixIsNamed) {
    const std::string environment = "XDG_DATA_HOME=" + quoted(file("xdg").string());
    const fs::path folder = file("xdg") / "lexidori";
    const CliResult r = runWith(environment, {"lookup", "--target", "dict", "water"});
    if (!fs::exists("/usr/share/edict/edict") || !fs::exists("/usr/share/edict/kanjidic")) {
        EXPECT_EQ(r.exitCode, 1);
        EXPECT_NE(r.err.find("apt install edict kanjidic"), std::string::npos) << r.err;
        EXPECT_NE(r.err.find(folder.string()), std::string::npos) << r.err;
        return;
    }
    EXPECT_EQ(r.exitCode, 0) << r.err;
    EXPECT_NE(r.err.find("Preparing edict from /usr/share/edict/edict..."), std::string::npos)
        << r.err;
    EXPECT_NE(r.out.find("\t(n) water\t"), std::string::npos) << r.out.substr(0, 500);
    for (const char* name : {"edict", "kanjidic", ".edict.source", "edict.ndx", "kanjidic.ndx"})
        EXPECT_TRUE(fs::exists(folder / name)) << name;
    // Prepared once: the next run converts nothing.
    const CliResult again = runWith(environment, {"lookup", "--target", "dict", "water"});
    EXPECT_EQ(again.out, r.out);
    EXPECT_EQ(again.err, "");
}

} // namespace
