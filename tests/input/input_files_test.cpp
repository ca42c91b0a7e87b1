// Reading and writing input files.

#include "input/input_files.h"
#include "jtext/encoding.h"
#include "support/temp_folder.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <random>
#include <sstream>
#include <sys/stat.h>

namespace lexi::input {
namespace {

namespace fs = std::filesystem;

// Gives each test its own temporary folder; entries() counts what is in it, so tests can check
// that saving left no temporary file behind.
class InputFilesTest : public ::testing::Test {
  protected:
    [[nodiscard]] fs::path path(const char* name) const { return m_folder / name; }
    static void write(const fs::path& p, const std::string& bytes) {
        lexi::test::writeBytes(p, bytes);
    }
    static std::string read(const fs::path& p) { return lexi::test::readBytes(p); }
    [[nodiscard]] std::size_t entries() const { return m_folder.entries(); }

    lexi::test::TempFolder m_folder{"lexi-input"};
    // A reference into m_folder, valid because m_folder is declared first and so constructed
    // first.
    const fs::path& m_dir = m_folder.path();
};

// Covers a mixed ASCII and kana line, an empty line, and a last line that JIS alters.
const std::vector<SjisBytes> kLines{"\x93\xFA\x96\x7B\x8C\xEA", "tea \x82\xA0", "", "\xB6\xC5"};

TEST_F(InputFilesTest, SaveAndLoadRoundTripInEveryEncoding) {
    // Half-width katakana become full-width in JIS; the other encodings keep them.
    const std::vector<SjisBytes> jisLines{kLines[0], kLines[1], kLines[2], "\x83\x4A\x83\x69"};
    struct Case {
        const char* name;
        SaveEncoding target;
        const std::vector<SjisBytes>* back;
    };
    const Case cases[] = {{"sjis", SaveEncoding::Sjis, &kLines},
                          {"jis", SaveEncoding::Jis, &jisLines},
                          {"euc", SaveEncoding::Euc, &kLines},
                          {"utf8", SaveEncoding::Utf8, &kLines}};
    // Each file is written, compared byte for byte with encodeLinesForSave, then read back under
    // both defaults; detection has to find the saved encoding whichever default applies.
    for (const Case& c : cases) {
        const fs::path p = path(c.name);
        ASSERT_TRUE(writeInputFile(p, kLines, c.target).ok()) << c.name;
        EXPECT_EQ(read(p), encodeLinesForSave(kLines, c.target)) << c.name;
        for (int defaultIndex : {0, 1}) {
            const Result<std::vector<SjisBytes>> back = readInputFileLines(p, defaultIndex);
            ASSERT_TRUE(back.ok()) << c.name;
            EXPECT_EQ(back.value(), *c.back) << c.name << " default " << defaultIndex;
        }
    }
    EXPECT_EQ(entries(), 4u); // no temporary file left behind
}

// CR LF, LF and CR each end a line, and the final LF adds no fifth empty line; an empty file gives
// no lines at all.
TEST_F(InputFilesTest, LinesEndWithAnyBreakAndTheLastBreakAddsNoLine) {
    write(path("mixed"), "a\r\nb\nc\rd\n");
    const auto lines = readInputFileLines(path("mixed"), 0);
    ASSERT_TRUE(lines.ok());
    EXPECT_EQ(lines.value(), (std::vector<SjisBytes>{"a", "b", "c", "d"}));
    write(path("empty"), "");
    EXPECT_TRUE(readInputFileLines(path("empty"), 0).value().empty());
}

TEST_F(InputFilesTest, BinaryFileIsKeptUnconverted) {
    std::string bytes(4096, '\0');
    // A seeded generator gives the same bytes on every run; the forced 0x01 makes the content
    // binary, so reading only splits at breaks and the joined lines must equal the input with
    // every CR and LF removed.
    std::mt19937 rng(11);
    for (char& c : bytes) {
        c = static_cast<char>(rng() & 0xFF);
    }
    bytes[3] = '\x01'; // binary for certain
    write(path("random"), bytes);
    const auto lines = readInputFileLines(path("random"), 1);
    ASSERT_TRUE(lines.ok());
    std::string joined;
    for (const SjisBytes& line : lines.value()) {
        joined += line;
    }
    std::string withoutBreaks;
    for (char c : bytes) {
        if (c != '\r' && c != '\n') {
            withoutBreaks += c;
        }
    }
    EXPECT_EQ(joined, withoutBreaks);
}

// Each error carries the file name and the system's text for the failure, here for a missing file
// and for a folder read as a file.
TEST_F(InputFilesTest, ReadFailuresCarryTheSystemMessage) {
    const auto missing = readInputFileLines(path("missing.txt"), 0);
    ASSERT_FALSE(missing.ok());
    EXPECT_NE(missing.error().find("missing.txt"), std::string::npos);
    EXPECT_NE(missing.error().find("No such file or directory"), std::string::npos);

    const auto folder = readFileBytes(m_dir);
    ASSERT_FALSE(folder.ok());
    EXPECT_NE(folder.error().find("Is a directory"), std::string::npos);
}

// Both saves fail; the second gets through writing and fails at the rename onto the non-empty
// folder, so the folder's file keeps "old" and only "taken" remains in the folder.
TEST_F(InputFilesTest, FailedSaveKeepsTheOldFileAndLeavesNoTemporaryFile) {
    const Status noFolder = writeInputFile(path("nofolder/out.sjs"), kLines, SaveEncoding::Sjis);
    ASSERT_FALSE(noFolder.ok());
    EXPECT_NE(noFolder.error().find("No such file or directory"), std::string::npos);

    // The rename onto a non-empty folder fails after everything was written.
    fs::create_directory(path("taken"));
    write(path("taken/keep"), "old");
    const Status onFolder = writeInputFile(path("taken"), kLines, SaveEncoding::Sjis);
    ASSERT_FALSE(onFolder.ok());
    EXPECT_EQ(read(path("taken/keep")), "old");
    EXPECT_EQ(entries(), 1u);
}

// Saving through a symlink replaces the target's contents while the link stays a link; the target
// keeps mode 0640, and only the file and the link remain.
TEST_F(InputFilesTest, SaveReplacesTheFileKeepingItsPermissionsAndLinks) {
    write(path("notes.sjs"), "old contents that are longer than the new ones");
    ASSERT_EQ(::chmod(path("notes.sjs").c_str(), 0640), 0);
    fs::create_symlink(path("notes.sjs"), path("link.sjs"));

    ASSERT_TRUE(writeInputFile(path("link.sjs"), {"new"}, SaveEncoding::Sjis).ok());
    EXPECT_TRUE(fs::is_symlink(path("link.sjs")));
    EXPECT_EQ(read(path("notes.sjs")), "new\r\n");
    struct stat st {};
    ASSERT_EQ(::stat(path("notes.sjs").c_str(), &st), 0);
    EXPECT_EQ(st.st_mode & 07777, 0640u);
    EXPECT_EQ(entries(), 2u);
}

} // namespace
} // namespace lexi::input
