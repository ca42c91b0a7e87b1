// The files lexidori-cli keeps beside the dictionaries (the index files, the
// kept summaries, the sizes file): whatever is found where they belong, a
// lookup ends with the right rows, and what the tool derives never writes
// through to another file.

#include "cli_test_support.h"

#include <sys/stat.h>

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

} // namespace
