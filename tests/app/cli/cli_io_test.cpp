// What lexidori-cli says about its own input and output: lost output, import
// targets that are not plain files, inputs that are pipes or devices, and
// arguments that are not UTF-8.

#include "cli_test_support.h"

#include <sys/stat.h>
#include <sys/sysmacros.h>

#include <string>
#include <vector>

namespace {

using namespace lexi::cli::test;

class CliIo : public CliFolderTest {
  protected:
    CliIo() : CliFolderTest("lexi-cli-io") {}
    void SetUp() override {
        CliFolderTest::SetUp();
        for (const char* name : {"edict", "kanjidic"})
            fs::copy_file(fs::path(LEXI_TEST_DATA) / name, m_dir / name);
    }
};

// Output that cannot be written (a full disk) is an error, whatever the
// command.
TEST_F(CliIo, LostStandardOutputFails) {
    const std::string dir = m_dir.string();
    const std::vector<std::vector<std::string>> commands = {
        {"lookup", "--data-dir", dir, "日本語"},
        {"index", "--data-dir", dir},
        {"detect", file("edict").string()},
        {"convert", "--to", "euc", file("edict").string()},
        {"kana", "nihon"},
        {"katakana", "にほん"},
        {"romaji", "にほん"},
        {"terms", "日本語"},
        {"--help"},
    };
    for (const auto& args : commands) {
        const CliResult r = run(args, "/dev/full");
        EXPECT_EQ(r.exitCode, 1) << args[0];
        EXPECT_NE(r.err.find("to standard output: No space left on device"), std::string::npos)
            << args[0] << ": " << r.err;
    }
}

// import writes through a symbolic link to its target and refuses a target
// that exists and is not a regular file, leaving it as it was.
TEST_F(CliIo, ImportTargets) {
    const std::string source = makeFile("source", "\xC6\xFC\xCB\xDC /Japan/\n").string();
    const std::string converted = "\x93\xFA\x96\x7B /Japan/\n";
    struct Case {
        const char* name;
        void (*make)(const fs::path& dir); // makes "dest" (and what it needs)
        bool written;                      // true: "target" ends with the converted bytes
        const char* says;                  // when refused
    };
    const Case cases[] = {
        {"a symbolic link",
         [](const fs::path& d) {
             writeAll(d / "target", "old");
             fs::create_symlink("target", d / "dest");
         },
         true, ""},
        {"a dangling symbolic link",
         [](const fs::path& d) { fs::create_symlink("target", d / "dest"); }, true, ""},
        {"a pipe", [](const fs::path& d) { ASSERT_EQ(::mkfifo((d / "dest").c_str(), 0600), 0); },
         false, "Not a regular file"},
        {"a link to a pipe",
         [](const fs::path& d) {
             ASSERT_EQ(::mkfifo((d / "target").c_str(), 0600), 0);
             fs::create_symlink("target", d / "dest");
         },
         false, "Not a regular file"},
        {"a folder", [](const fs::path& d) { fs::create_directory(d / "dest"); }, false,
         "Is a directory"},
        {"a read-only file",
         [](const fs::path& d) {
             writeAll(d / "dest", "old");
             fs::permissions(d / "dest", fs::perms::owner_read);
         },
         false, "ead-only"},
    };
    for (const Case& c : cases) {
        const fs::path dir = m_dir / c.name;
        fs::create_directory(dir);
        c.make(dir);
        const auto kindBefore = fs::symlink_status(dir / "dest").type();
        const CliResult r = run({"import", source, (dir / "dest").string()});
        EXPECT_EQ(fs::symlink_status(dir / "dest").type(), kindBefore) << c.name;
        if (c.written) {
            EXPECT_EQ(r.exitCode, 0) << c.name << ": " << r.err;
            EXPECT_EQ(readAll(dir / "target"), converted) << c.name;
        } else {
            EXPECT_EQ(r.exitCode, 1) << c.name;
            EXPECT_NE(r.err.find(c.says), std::string::npos) << c.name << ": " << r.err;
        }
    }
}

// A device node as the target: refused, never replaced (made here, not in
// /dev; only root may make one).
TEST_F(CliIo, ImportRefusesADevice) {
    const fs::path device = file("null");
    if (::mknod(device.c_str(), S_IFCHR | 0666, makedev(1, 3)) != 0)
        GTEST_SKIP() << "cannot make a device node here";
    const CliResult r = run({"import", makeFile("source", "abc\n").string(), device.string()});
    EXPECT_EQ(r.exitCode, 1);
    EXPECT_NE(r.err.find("Not a regular file"), std::string::npos) << r.err;
    EXPECT_TRUE(fs::is_character_file(device));
}

// Inputs and data files must be regular files: a pipe, a device or a folder
// is refused at once (a pipe is never waited on, a device never read without
// end).
TEST_F(CliIo, InputsThatAreNotRegularFiles) {
    ASSERT_EQ(::mkfifo(file("pipe").c_str(), 0600), 0);
    const std::string pipe = file("pipe").string();
    struct Case {
        std::vector<std::string> args;
        const char* says;
    };
    const std::vector<Case> cases = {
        {{"detect", pipe}, "Not a regular file"},
        {{"detect", "/dev/zero"}, "Not a regular file"},
        {{"detect", m_dir.string()}, "Is a directory"},
        {{"convert", "--to", "euc", "/dev/zero"}, "Not a regular file"},
        {{"import", pipe, file("out").string()}, "Not a regular file"},
    };
    for (const Case& c : cases) {
        const CliResult r = run(c.args);
        EXPECT_EQ(r.exitCode, 1) << c.args[0] << " " << c.args.back();
        EXPECT_NE(r.err.find(c.says), std::string::npos) << r.err;
    }
    EXPECT_FALSE(fs::exists(file("out")));

    // A pipe named edict in the data folder.
    fs::remove(file("edict"));
    ASSERT_EQ(::mkfifo(file("edict").c_str(), 0600), 0);
    for (const std::vector<std::string>& args :
         {std::vector<std::string>{"lookup", "--data-dir", m_dir.string(), "日本"},
          std::vector<std::string>{"index", "--data-dir", m_dir.string()}}) {
        const CliResult r = run(args);
        EXPECT_EQ(r.exitCode, 1) << args[0];
        EXPECT_NE(r.err.find("\"edict\": Not a regular file"), std::string::npos) << r.err;
    }
}

// A TEXT argument that is not UTF-8 is bad usage, not a separator; a file
// name may be any bytes.
TEST_F(CliIo, TextArgumentsMustBeUtf8) {
    const std::string bad = "\xE6\x97\xA5\xFF\xE6\x9C\xAC"; // 日, a stray byte, 本
    const std::string dir = m_dir.string();
    const std::vector<std::vector<std::string>> commands = {
        {"lookup", "--data-dir", dir, bad},
        {"lookup", "--data-dir", dir, "--input", bad, "日本"},
        {"lookup", "--data-dir", dir, "--strip-chars", bad, "日本"},
        {"kana", "ni\xC3hon"},
        {"katakana", bad},
        {"romaji", bad},
        {"terms", bad},
    };
    for (const auto& args : commands) {
        const CliResult r = run(args);
        EXPECT_EQ(r.exitCode, 2) << args[0] << " " << args[args.size() - 2];
        EXPECT_NE(r.err.find("is not valid UTF-8"), std::string::npos) << r.err;
        EXPECT_EQ(r.out, "") << args[0];
    }
    const fs::path oddName = makeFile("name\xFF", "plain\n");
    const CliResult r = run({"detect", oddName.string()});
    EXPECT_EQ(r.exitCode, 0) << r.err;
    EXPECT_EQ(r.out, "0\n");
}

} // namespace
