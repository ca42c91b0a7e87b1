/*
 * Checks three file routines against a real folder: ReplaceFileContents, which writes through
 * symbolic links; ReplaceDerivedFile, which puts a regular file in place of a link; and
 * ReadFileBytes, which accepts only regular files below a size limit. Each test gets a new
 * FileReplace fixture, and so its own TempFolder. It builds its files with put and std::filesystem
 * calls, then checks contents, permissions and link state. A std::error_code that converts to
 * false means success, which is why successful calls sit under ASSERT_FALSE. Most tests end by
 * requiring leftovers() to be empty.
 */
#include "jtext/file_bytes.h"
#include "jtext/file_replace.h"
#include "support/temp_folder.h"

#include <gtest/gtest.h>

#include <fstream>
#include <iterator>
#include <string>
#include <sys/stat.h>
#include <unistd.h>

namespace lexi::jtext {
namespace {

namespace fs = std::filesystem;

class FileReplace : public ::testing::Test {
  protected:
    // Every path a test touches is built here, so all of them land inside the fixture's folder.
    [[nodiscard]] fs::path at(const char* name) const { return m_folder / name; }
    static void put(const fs::path& p, const std::string& bytes) {
        lexi::test::writeBytes(p, bytes);
    }
    static std::string get(const fs::path& p) { return lexi::test::readBytes(p); }
    // Names in the folder other than the ones a test made itself.
    [[nodiscard]] std::vector<std::string> leftovers() const {
        std::vector<std::string> names;
        for (const auto& e : fs::directory_iterator(m_dir)) {
            const std::string n = e.path().filename().string();
            // Only names beginning with '.' are gathered. No name the tests create starts that
            // way, so any entry returned was left by something other than the test itself.
            if (n.front() == '.') {
                names.push_back(n);
            }
        }
        return names;
    }
    lexi::test::TempFolder m_folder{"lexi-replace"};
    // A reference to the folder's path. It is declared after m_folder so that member is
    // constructed before this binds to it; moving it above m_folder would bind it to an object not
    // yet built.
    const fs::path& m_dir = m_folder.path();
};

TEST_F(FileReplace, WritesNewAndExistingFilesKeepingPermissions) {
    const fs::path file = at("list.bfg");
    // The length-taking string constructor keeps the embedded NUL, so all seven bytes must reach
    // the file. A plain literal would stop at the NUL after "one".
    ASSERT_FALSE(ReplaceFileContents(file, std::string("one\0two", 7)));
    EXPECT_EQ(get(file), std::string("one\0two", 7));

    // Mode 0640 is set on the now-existing file so the second, empty write can show that replacing
    // contents keeps the mode. Masking with perms::all compares only the permission bits.
    fs::permissions(file, fs::perms::owner_read | fs::perms::owner_write | fs::perms::group_read);
    ASSERT_FALSE(ReplaceFileContents(file, ""));
    EXPECT_EQ(get(file), "");
    EXPECT_EQ(fs::status(file).permissions() & fs::perms::all,
              fs::perms::owner_read | fs::perms::owner_write | fs::perms::group_read);
    EXPECT_TRUE(leftovers().empty());
}

TEST_F(FileReplace, FollowsSymbolicLinks) {
    put(at("real"), "old");
    // The link's target is relative, so it resolves to "real" in the same folder. The link itself
    // must survive and only the target may change.
    fs::create_symlink("real", at("link"));
    ASSERT_FALSE(ReplaceFileContents(at("link"), "new"));
    EXPECT_TRUE(fs::is_symlink(at("link")));
    EXPECT_EQ(get(at("real")), "new");

    // Writing through a dangling link creates the file it names instead of replacing the link.
    fs::create_symlink("missing", at("dangling"));
    ASSERT_FALSE(ReplaceFileContents(at("dangling"), "made"));
    EXPECT_TRUE(fs::is_symlink(at("dangling")));
    EXPECT_EQ(get(at("missing")), "made");
}

// Files the program derives replace a symbolic link where they belong; what
// the link points at is never written or created.
TEST_F(FileReplace, DerivedFilesReplaceLinks) {
    put(at("precious"), "keep");
    fs::create_symlink("precious", at("to-file"));
    fs::create_symlink("missing", at("dangling"));
    fs::create_symlink("/dev/null", at("to-device"));
    put(at("plain"), "old");
    fs::permissions(at("plain"), fs::perms::owner_read | fs::perms::owner_write);
    // Each entry is written with its own name as contents, so one check compares the file to its
    // name. The entries cover links to a file, to nothing and to a device, a plain file with mode
    // 0600, and a name not yet present.
    for (const char* name : {"to-file", "dangling", "to-device", "plain", "new"}) {
        ASSERT_FALSE(ReplaceDerivedFile(at(name), name)) << name;
        EXPECT_FALSE(fs::is_symlink(at(name))) << name;
        EXPECT_TRUE(fs::is_regular_file(at(name))) << name;
        EXPECT_EQ(get(at(name)), name);
    }
    // The link targets stay as they were: "precious" is unchanged and "missing" is still absent,
    // so nothing was written through the links.
    EXPECT_EQ(get(at("precious")), "keep");
    EXPECT_FALSE(fs::exists(at("missing")));
    EXPECT_EQ(fs::status(at("plain")).permissions() & fs::perms::all,
              fs::perms::owner_read | fs::perms::owner_write);
    EXPECT_TRUE(leftovers().empty());

    // What is not a file or a link is refused as for any other file.
    fs::create_directory(at("folder"));
    ASSERT_EQ(::mkfifo(at("fifo").c_str(), 0644), 0);
    // A folder gives the standard is_a_directory code while a pipe gives the library's own
    // NotRegularFile, and the pipe is still a pipe afterwards.
    EXPECT_EQ(ReplaceDerivedFile(at("folder"), "x"),
              std::make_error_code(std::errc::is_a_directory));
    EXPECT_EQ(ReplaceDerivedFile(at("fifo"), "x"),
              make_error_code(FileReplaceError::NotRegularFile));
    EXPECT_TRUE(fs::is_fifo(at("fifo")));
}

// Each failure leaves what was there as it was and no temporary file.
TEST_F(FileReplace, FailuresChangeNothing) {
    put(at("readonly"), "keep");
    fs::permissions(at("readonly"), fs::perms::owner_read | fs::perms::group_read);
    fs::create_directory(at("folder"));
    ASSERT_EQ(::mkfifo(at("fifo").c_str(), 0644), 0);
    put(at("target"), "keep");
    fs::create_symlink("fifo", at("link-to-fifo"));

    struct Case {
        const char* name;
        fs::path path;
        std::error_code expected;
    };
    // For the read-only file, the expected code depends on the effective user. Root is not held
    // back by mode bits, so the system would not report permission_denied, and the routine's own
    // ReadOnlyFile is expected instead.
    const Case cases[] = {
        {"read-only file", at("readonly"),
         ::geteuid() == 0 ? make_error_code(FileReplaceError::ReadOnlyFile)
                          : std::make_error_code(std::errc::permission_denied)},
        {"folder", at("folder"), std::make_error_code(std::errc::is_a_directory)},
        {"pipe", at("fifo"), make_error_code(FileReplaceError::NotRegularFile)},
        {"link to a pipe", at("link-to-fifo"), make_error_code(FileReplaceError::NotRegularFile)},
        {"missing folder", at("nowhere") / "file",
         std::make_error_code(std::errc::no_such_file_or_directory)},
        {"empty path", fs::path(), std::make_error_code(std::errc::no_such_file_or_directory)},
    };
    for (const Case& c : cases) {
        const std::error_code ec = ReplaceFileContents(c.path, "new");
        EXPECT_EQ(ec, c.expected) << c.name << ": " << ec.message();
        // Every code, including those of the library's own category, must carry a non-empty
        // message.
        EXPECT_FALSE(ec.message().empty()) << c.name;
    }
    EXPECT_EQ(get(at("readonly")), "keep");
    EXPECT_TRUE(fs::is_directory(at("folder")));
    EXPECT_TRUE(fs::is_fifo(at("fifo")));
    EXPECT_TRUE(leftovers().empty());
}

// Reading takes regular files only: a pipe is refused at once (never waited
// on for a writer), a device is never read without end.
TEST_F(FileReplace, ReadFileBytesTakesRegularFilesOnly) {
    put(at("text"), "abc");
    ASSERT_EQ(::mkfifo(at("pipe").c_str(), 0600), 0);
    fs::create_directory(at("folder"));
    struct Case {
        fs::path path;
        const char* says; // empty: read
    };
    const Case cases[] = {
        {at("text"), ""},
        {at("missing"), "Cannot open file"},
        {at("folder"), "Is a directory"},
        {at("pipe"), "Not a regular file"},
        {"/dev/zero", "Not a regular file"},
    };
    for (const Case& c : cases) {
        const Result<std::string> bytes = ReadFileBytes(c.path);
        // An empty says string marks the one case expected to succeed.
        if (*c.says == '\0') {
            ASSERT_TRUE(bytes.ok()) << bytes.error();
            EXPECT_EQ(bytes.value(), "abc");
        } else {
            ASSERT_FALSE(bytes.ok()) << c.path;
            EXPECT_NE(bytes.error().find(c.says), std::string::npos) << bytes.error();
            // Every error must name both the reason and the path it was about.
            EXPECT_NE(bytes.error().find(c.path.string()), std::string::npos) << bytes.error();
        }
    }
}

// A file larger than the limit is refused by its size, before any of it is
// read (a sparse file: its size costs no disk), and the message says how
// large it is.
TEST_F(FileReplace, ReadFileBytesRefusesHugeFilesBySize) {
    const fs::path big = at("big");
    put(big, "");
    // resize_file extends the file without writing, so it is sparse. The bound is widened to
    // std::uintmax_t before the +1, so the sum is done in that type.
    fs::resize_file(big, std::uintmax_t{kMaxFileBytes} + 1);
    const Result<std::string> bytes = ReadFileBytes(big);
    ASSERT_FALSE(bytes.ok());
    EXPECT_NE(bytes.error().find("2 GiB or larger (2147483648 bytes)"), std::string::npos)
        << bytes.error();
}

} // namespace
} // namespace lexi::jtext
