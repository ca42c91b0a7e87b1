// The files lexidori-cli keeps beside the dictionaries (the index files, the
// kept summaries, the sizes file): whatever is found where they belong, a
// lookup ends with the right rows, and what the tool derives never writes
// through to another file.

#include "cli_test_support.h"

#include <sys/stat.h>

#include <chrono>

#include <string>
#include <vector>

namespace {

using namespace lexi::cli::test;

class CliKeptFiles : public CliFolderTest {
  protected:
    CliKeptFiles() : CliFolderTest("lexi-cli-kept") {}
    void SetUp() override {
        CliFolderTest::SetUp();
        fs::create_directory(data());
        for (const char* name : {"edict", "kanjidic"})
            fs::copy_file(fs::path(LEXI_TEST_DATA) / name, data() / name);
    }
    fs::path data() const { return m_dir / "data"; }

    CliResult lookup(const std::string& text) const {
        return run({"lookup", "--data-dir", data().string(), text});
    }
};

// The files derived from the dictionaries, by name.
const char* const kKeptFiles[] = {"edict.ndx", "kanjidic.ndx", "edict.sum", "lexidori-cli.sizes"};

// A pipe or a link to an endless device where a kept file belongs is not
// read: the lookup neither waits for a writer nor reads without end, and
// gives the rows it gives without it.
TEST_F(CliKeptFiles, PipesAndDevicesAreNotRead) {
    const CliResult plain = lookup("water");
    ASSERT_EQ(plain.exitCode, 0) << plain.err;
    ASSERT_FALSE(plain.out.empty());
    for (const char* name : kKeptFiles) {
        for (const bool pipe : {true, false}) {
            SCOPED_TRACE(std::string(name) + (pipe ? " as a pipe" : " as a link to /dev/zero"));
            fs::remove(data() / name);
            if (pipe)
                ASSERT_EQ(::mkfifo((data() / name).c_str(), 0600), 0);
            else
                fs::create_symlink("/dev/zero", data() / name);
            const CliResult r = lookup("water");
            EXPECT_EQ(r.exitCode, 0) << r.err;
            EXPECT_EQ(r.out, plain.out);
            fs::remove(data() / name);
        }
    }
}

// A kept file that is a symbolic link is replaced by the file the tool
// makes; the file the link pointed at keeps its bytes.
TEST_F(CliKeptFiles, LinksAreReplacedNotWrittenThrough) {
    const CliResult plain = lookup("water");
    ASSERT_EQ(plain.exitCode, 0) << plain.err;
    for (const char* name : kKeptFiles) {
        SCOPED_TRACE(name);
        const fs::path victim = makeFile(std::string("victim-") + name, "precious\n");
        fs::remove(data() / name);
        fs::create_symlink(victim, data() / name);
        const CliResult r = lookup("water");
        EXPECT_EQ(r.exitCode, 0) << r.err;
        EXPECT_EQ(r.out, plain.out);
        EXPECT_EQ(readAll(victim), "precious\n");
        EXPECT_FALSE(fs::is_symlink(data() / name));
        EXPECT_TRUE(fs::is_regular_file(data() / name));
        // The file made in its place is used by the next run.
        EXPECT_EQ(lookup("water").out, plain.out);
    }
}

// An edit of edict that keeps its size, with its modification time set back
// to what it was, is still seen: nothing kept from before it is used.
TEST_F(CliKeptFiles, SameSizeEditWithItsTimeSetBack) {
    const fs::path edict = data() / "edict";
    const auto dataTime = fs::file_time_type::clock::now() - std::chrono::hours(1);
    fs::last_write_time(edict, dataTime);
    ASSERT_EQ(lookup("heavy-water").exitCode, 0);
    // The kept files were written after the data's (set) time, and a moment
    // before the edit.
    for (const char* name : kKeptFiles)
        fs::last_write_time(data() / name,
                            fs::file_time_type::clock::now() - std::chrono::seconds(1));
    std::string bytes = readAll(edict);
    const std::size_t at = bytes.find("heavy-water");
    ASSERT_NE(at, std::string::npos);
    bytes.replace(at, 11, "heavy-wader");
    writeAll(edict, bytes);
    fs::last_write_time(edict, dataTime);

    const CliResult r = lookup("heavy-wader");
    EXPECT_EQ(r.exitCode, 0) << r.err;
    EXPECT_NE(r.out.find("heavy-wader reactor"), std::string::npos) << r.out;
    EXPECT_EQ(lookup("heavy-water").out.find("heavy-water reactor"), std::string::npos);
}

// index is there to save the index files: one it cannot save (or sizes it
// cannot keep) makes it fail; a data folder without a name is bad usage.
TEST_F(CliKeptFiles, IndexFailsWhenItCannotSave) {
    const std::string dir = data().string();
    for (const char* name : {"edict.ndx", "kanjidic.ndx", "lexidori-cli.sizes"}) {
        SCOPED_TRACE(name);
        fs::remove(data() / name);
        fs::create_directory(data() / name);
        const CliResult r = run({"index", "--data-dir", dir});
        EXPECT_EQ(r.exitCode, 1) << r.err;
        EXPECT_NE(r.err.find(name), std::string::npos) << r.err;
        fs::remove(data() / name);
    }
    // Both dictionaries are indexed when one index cannot be saved.
    fs::remove(data() / "edict.ndx");
    fs::remove(data() / "kanjidic.ndx");
    fs::create_directory(data() / "kanjidic.ndx");
    const CliResult r = run({"index", "--data-dir", dir});
    EXPECT_NE(r.out.find("edict.ndx: "), std::string::npos) << r.out;
    EXPECT_TRUE(fs::is_regular_file(data() / "edict.ndx"));
    fs::remove(data() / "kanjidic.ndx");
    EXPECT_EQ(run({"index", "--data-dir", dir}).exitCode, 0);

    for (const std::vector<std::string>& args :
         {std::vector<std::string>{"index", "--data-dir", ""},
          std::vector<std::string>{"lookup", "--data-dir", "", "water"},
          std::vector<std::string>{"radicals", "--data-dir", "", "2"}}) {
        const CliResult empty = run(args);
        EXPECT_EQ(empty.exitCode, 2) << args[0] << ": " << empty.err;
        EXPECT_NE(empty.err.find("--data-dir needs a folder name"), std::string::npos) << empty.err;
    }
}

// A file of 2 GiB or more is refused by its size (a sparse file here), not
// read first.
TEST_F(CliKeptFiles, HugeInputRefusedBySize) {
    const fs::path big = makeFile("big", "");
    fs::resize_file(big, std::uintmax_t{1} << 31);
    const CliResult r = run({"detect", big.string()});
    EXPECT_EQ(r.exitCode, 1);
    EXPECT_NE(r.err.find("2 GiB or larger (2147483648 bytes)"), std::string::npos) << r.err;
}

} // namespace
