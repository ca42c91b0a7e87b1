// Starting the display program: the path is one file, never a command line.

#include "imelaunch/launcher.h"

#include <gtest/gtest.h>

#include <chrono>
#include <cstdlib>
#include <fcntl.h>
#include <filesystem>
#include <fstream>
#include <functional>
#include <sstream>
#include <thread>
#include <unistd.h>

using namespace lexi::imelaunch;
namespace fs = std::filesystem;

namespace {

// A descriptor this process holds open across the start; the program must
// not get it.
constexpr int kHeldDescriptor = 57;

// fs::permissions replaces the mode by default, so the file ends up with exactly perms.
void writeFile(const fs::path& path, const std::string& text, fs::perms perms) {
    std::ofstream(path) << text;
    fs::permissions(path, perms);
}

// Read, write and execute for the owner only.
constexpr fs::perms kExecutable = fs::perms::owner_all;
constexpr fs::perms kReadWrite = fs::perms::owner_read | fs::perms::owner_write;

// A script that records how it was started in `marker`: its own name, the
// number of its arguments, its working folder, the test's environment mark
// and whether it holds the held descriptor.
std::string markerScript(const fs::path& marker) {
    // The script writes marker.part and renames it to marker, so waitForFile never sees a
    // half-written file. $0 is the path it was started by, $# counts its arguments, pwd -P
    // resolves links, and /dev/fd/57 exists only if that descriptor was inherited.
    return "#!/bin/sh\n"
           "if [ -e /dev/fd/" +
           std::to_string(kHeldDescriptor) +
           " ]; then held=held; else held=none; fi\n"
           "printf '%s\\n%s\\n%s\\n%s\\n%s\\n' \"$0\" \"$#\" \"$(pwd -P)\" \"$LEXI_LAUNCH_MARK\" "
           "\"$held\" > '" +
           marker.string() + ".part' && mv '" + marker.string() + ".part' '" + marker.string() +
           "'\n";
}

// Waits (up to 20 s) for a file the started program writes.
bool waitForFile(const fs::path& path) {
    // Checks every 10 ms and gives up 20 s after the first check.
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(20);
    while (!fs::exists(path)) {
        if (std::chrono::steady_clock::now() > deadline) {
            return false;
        }
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
    }
    return true;
}

std::string readAll(const fs::path& path) {
    std::ifstream in(path);
    std::stringstream s;
    s << in.rdbuf();
    return s.str();
}

class LauncherTest : public ::testing::Test {
  protected:
    void SetUp() override {
        // mkdtemp fills in the XXXXXX in place. canonical makes the folder absolute and free of
        // links before paths are built from it.
        char pattern[] = "/tmp/lexi-launch-XXXXXX";
        ASSERT_NE(::mkdtemp(pattern), nullptr);
        dir = fs::canonical(pattern);
        marker = dir / "marker";
        decoyMarker = dir / "decoy-marker";
        ::setenv("LEXI_LAUNCH_MARK", "from the test", 1);
    }
    void TearDown() override {
        std::error_code ignored;
        fs::remove_all(dir, ignored);
    }

    // An executable at `path` that, if ever run, leaves decoyMarker.
    void makeDecoy(const fs::path& path) {
        writeFile(path, "#!/bin/sh\ntouch '" + decoyMarker.string() + "'\n", kExecutable);
    }

    fs::path dir;
    fs::path marker;
    fs::path decoyMarker;
};

TEST_F(LauncherTest, StartsTheFileByItsPathAlone) {
    // If the path passed through a shell, it would split at the blank or the semicolon, start the
    // decoy "a", or run touch lexi-injected in the working folder.
    const std::string shortName = "a b;c $(touch lexi-injected)";
    // A path longer than 255 bytes whose first 255 bytes name another program.
    const std::size_t prefix = dir.string().size() + 1;
    // For example, a folder of 23 bytes gives prefix 24 and a name of 241 'L's, so dir/longName is
    // 265 bytes.
    const std::string longName(255 - prefix + 10, 'L');
    // The second decoy is the first 255 bytes of the long path to run. That is a file in dir named
    // with fewer 'L's, which runs only if the path is cut at 255 bytes.
    const struct {
        const char* what;
        fs::path folder;
        fs::path decoy;
    } cases[] = {
        {"blank, semicolon and $() in the folder", dir / shortName, dir / "a"},
        {"longer than 255 bytes", dir / longName,
         fs::path(((dir / longName).string() + "/run").substr(0, 255))},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        fs::create_directory(c.folder);
        const fs::path program = c.folder / "run me.sh";
        writeFile(program, markerScript(marker), kExecutable);
        makeDecoy(c.decoy);

        // Opening without O_CLOEXEC and duplicating onto 57 leaves an inherited descriptor. The
        // expected "none" therefore needs StartProgram to keep it from the program.
        const int held = ::open(program.c_str(), O_RDONLY);
        ASSERT_GE(held, 0);
        ASSERT_EQ(::dup2(held, kHeldDescriptor), kHeldDescriptor);
        const LaunchResult r = StartProgram(program.string());
        ::close(kHeldDescriptor);
        ::close(held);

        EXPECT_EQ(r.status, LaunchStatus::Started) << r.reason;
        ASSERT_TRUE(waitForFile(marker));
        // $0 must be the full path with no arguments, the working folder the test's current one,
        // and the environment mark passed through.
        EXPECT_EQ(readAll(marker), program.string() + "\n0\n" + fs::current_path().string() +
                                       "\nfrom the test\nnone\n");
        EXPECT_FALSE(fs::exists(decoyMarker));
        // The injected touch would have run in the current folder, where the check looks for it.
        EXPECT_FALSE(fs::exists(fs::current_path() / "lexi-injected"));
        // The marker is removed so the next case waits for a fresh one.
        fs::remove(marker);
    }
}

TEST_F(LauncherTest, WhatTheUserIsToldForEachKindOfPath) {
    const fs::path folder = dir / "a folder";
    fs::create_directory(folder);
    const fs::path plain = dir / "not executable";
    writeFile(plain, markerScript(marker), kReadWrite);
    const fs::path noFormat = dir / "no format";
    writeFile(noFormat, "this is no program\n", kExecutable);
    const fs::path deleted = dir / "deleted";
    writeFile(deleted, markerScript(marker), kExecutable);
    fs::remove(deleted);

    // Builds the expected message: the path in quotes, then the reason.
    const auto cannotRun = [](const fs::path& p, const char* reason) {
        return "Cannot run \"" + p.string() + "\": " + reason;
    };
    const std::string bad(kBadImePath);
    // onRunNow is the text shown when run from the menu, and atStartup the text at start-up;
    // nullopt means nothing is shown. Missing paths are silent at start-up, while files that exist
    // but cannot start give the same text in both places.
    const struct {
        std::string path;
        LaunchStatus status;
        std::optional<std::string> onRunNow;
        std::optional<std::string> atStartup;
    } cases[] = {
        {"", LaunchStatus::NoSuchFile, bad, std::nullopt},
        {deleted.string(), LaunchStatus::NoSuchFile, bad, std::nullopt},
        {(plain / "below a file").string(), LaunchStatus::NoSuchFile, bad, std::nullopt},
        {plain.string(), LaunchStatus::CannotStart, cannotRun(plain, "Permission denied"),
         cannotRun(plain, "Permission denied")},
        {folder.string(), LaunchStatus::CannotStart, cannotRun(folder, "Is a directory"),
         cannotRun(folder, "Is a directory")},
        {"/dev/null", LaunchStatus::CannotStart, cannotRun("/dev/null", "Not a regular file"),
         cannotRun("/dev/null", "Not a regular file")},
        {noFormat.string(), LaunchStatus::CannotStart, cannotRun(noFormat, "Exec format error"),
         cannotRun(noFormat, "Exec format error")},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.path);
        EXPECT_EQ(StartProgram(c.path).status, c.status);
        EXPECT_EQ(RunDisplaySystem(c.path, false), c.onRunNow);
        EXPECT_EQ(RunDisplaySystem(c.path, true), c.atStartup);
    }
    // The length 17 keeps the NUL and " --evil" after it. NoSuchFile means the path is refused
    // whole rather than cut to "/bin/true".
    EXPECT_EQ(StartProgram(std::string("/bin/true\0 --evil", 17)).status, LaunchStatus::NoSuchFile);
    // No case may have started the marker script, not even the non-executable one.
    EXPECT_FALSE(fs::exists(marker));
}

} // namespace
