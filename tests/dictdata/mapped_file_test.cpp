// Mapped data files: the bytes of the file, and a file that shrinks while it
// is mapped reads as zeros from its new end instead of ending the program.

#include "dictdata/data_files.h"
#include "dictdata/mapped_file.h"

#include "test_support.h"

#include <gtest/gtest.h>

#include <atomic>
#include <csignal>
#include <fcntl.h>
#include <thread>
#include <unistd.h>
#include <vector>

namespace lexi::dictdata {
namespace {

using test::TempCwd;
using test::writeFile;

// The file at path mapped whole, and its descriptor closed again.
MappedFile mapWhole(const std::string& path, std::size_t size) {
    const int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC);
    EXPECT_GE(fd, 0);
    auto mapped = MappedFile::map(fd, size);
    ::close(fd);
    EXPECT_TRUE(mapped.ok()) << mapped.error();
    return std::move(mapped).value();
}

std::string pattern(std::size_t size) {
    std::string s(size, '\0');
    for (std::size_t i = 0; i < size; ++i)
        s[i] = static_cast<char>('a' + i % 26);
    return s;
}

TEST(MappedFile, GivesTheFileBytesAndNothingForAnEmptyFile) {
    TempCwd dir;
    const std::string bytes = pattern(10000);
    writeFile("data", bytes);
    MappedFile mapped = mapWhole("data", bytes.size());
    EXPECT_EQ(mapped.bytes(), bytes);
    EXPECT_FALSE(mapped.shrank());
    MappedFile moved = std::move(mapped);
    EXPECT_EQ(moved.bytes(), bytes);
    EXPECT_TRUE(mapped.bytes().empty()); // NOLINT(bugprone-use-after-move)

    writeFile("empty", "");
    EXPECT_TRUE(mapWhole("empty", 0).bytes().empty());
}

// Threads that map and release files at the same time never share a guard
// slot, and give every slot back: each mapping keeps its own bytes, and once
// all are released a full set of mappings can be made again.
TEST(MappedFile, ThreadsMapAndReleaseAtOnce) {
    TempCwd dir;
    constexpr int kThreads = 4;
    for (int t = 0; t < kThreads; ++t) {
        writeFile("file" + std::to_string(t),
                  std::string(4096 * (t + 1), static_cast<char>('a' + t)));
    }
    std::atomic<int> wrong{0};
    std::vector<std::thread> threads;
    for (int t = 0; t < kThreads; ++t) {
        threads.emplace_back([t, &wrong] {
            const std::string path = "file" + std::to_string(t);
            const std::size_t size = 4096 * static_cast<std::size_t>(t + 1);
            for (int round = 0; round < 200; ++round) {
                std::vector<MappedFile> held;
                for (int i = 0; i < 8; ++i) {
                    const int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC);
                    auto mapped = MappedFile::map(fd, size);
                    ::close(fd);
                    if (!mapped.ok()) {
                        ++wrong;
                        continue;
                    }
                    held.push_back(std::move(mapped).value());
                }
                for (const MappedFile& m : held) {
                    const SjisView bytes = m.bytes();
                    if (bytes.size() != size || bytes.front() != 'a' + t ||
                        bytes.back() != 'a' + t || m.shrank()) {
                        ++wrong;
                    }
                }
            }
        });
    }
    for (std::thread& t : threads) {
        t.join();
    }
    EXPECT_EQ(wrong.load(), 0);
    std::vector<MappedFile> all;
    for (int i = 0; i < 64; ++i) {
        all.push_back(mapWhole("file0", 4096));
        ASSERT_FALSE(all.back().bytes().empty()) << i;
    }
}

TEST(MappedFile, AFileThatShrinksUnderneathReadsAsZerosFromItsNewEnd) {
    TempCwd dir;
    const long page = ::sysconf(_SC_PAGESIZE);
    const std::size_t size = static_cast<std::size_t>(page) * 8;
    const std::string bytes = pattern(size);
    writeFile("data", bytes);
    MappedFile mapped = mapWhole("data", size);
    MappedFile other = mapWhole("data", size);
    ASSERT_EQ(mapped.bytes()[0], 'a');

    // An editor that saves in place: truncated to two and a half pages.
    const std::size_t kept = static_cast<std::size_t>(page) * 5 / 2;
    ASSERT_EQ(::truncate("data", static_cast<off_t>(kept)), 0);
    const jtext::SjisView view = mapped.bytes();
    EXPECT_EQ(view.substr(0, kept), bytes.substr(0, kept));
    EXPECT_FALSE(mapped.shrank());
    long sum = 0;
    for (std::size_t i = kept; i < size; ++i)
        sum += view[i];
    EXPECT_EQ(sum, 0);
    EXPECT_TRUE(mapped.shrank());
    EXPECT_FALSE(other.shrank()); // only the mapping that met the end
    EXPECT_EQ(other.bytes()[size - 1], '\0');
    EXPECT_TRUE(other.shrank());
}

TEST(MappedFile, ABusErrorElsewhereStillEndsTheProgram) {
    TempCwd dir;
    writeFile("data", pattern(100));
    const MappedFile mapped = mapWhole("data", 100); // the guard is in place
    EXPECT_DEATH(std::raise(SIGBUS), "");
}

TEST(Dictionaries, InMemoryDataIsTheFileMapped) {
    TempCwd dir;
    test::copyFixture("edict", "edict");
    auto file = FileDataSource::open("edict");
    ASSERT_TRUE(file.ok()) << file.error();
    auto memory = file.value()->loadAll();
    ASSERT_TRUE(memory.ok()) << memory.error();
    EXPECT_TRUE(memory.value()->mapped());
    EXPECT_EQ(memory.value()->bytes(), test::readFile("edict"));
}

} // namespace
} // namespace lexi::dictdata
