// Locating the data files, opening a dictionary, and the two data sources.

#include "dictdata/data_files.h"
#include "dictdata/dict_lines.h"

#include "test_support.h"

#include <gtest/gtest.h>

#include <sys/stat.h>
#include <unistd.h>

namespace lexi::dictdata {
namespace {

using test::copyFixture;
using test::sj;
using test::TempCwd;
namespace fs = std::filesystem;

// Answers every askForDataFile with the answer given at construction and records each spec it was
// asked with, so a test can check whether the dialog was shown, how often, and with which title,
// ident and name-box setting.
class ScriptedPrompt final : public LocatePrompt {
  public:
    explicit ScriptedPrompt(std::optional<std::string> answer) : m_answer(std::move(answer)) {}
    std::optional<std::string> askForDataFile(const DataFileSpec& fileSpec) override {
        asked.push_back(fileSpec);
        return m_answer;
    }
    // One entry per call, in call order; empty means no dialog was shown.
    std::vector<DataFileSpec> asked;

  private:
    std::optional<std::string> m_answer;
};

// With an empty store, the default bare name is tried in the current folder and found there, so no
// dialog is needed.
TEST(LocateDataFile, StoredPathThatExistsNeedsNoDialog) {
    TempCwd dir;
    copyFixture("edict", "edict");
    MemoryFileStatusStore store;
    ScriptedPrompt prompt(std::nullopt);
    auto located = LocateDataFile(DataFileKind::Edict, store, prompt);
    ASSERT_TRUE(located.ok()) << located.error();
    EXPECT_TRUE(prompt.asked.empty());
    EXPECT_EQ(located.value().path, "edict"); // the default, a bare name
    // The path found is written under edictPath even though the store started empty.
    EXPECT_EQ(store.readString("edictPath", ""), "edict");
    // The located file is already open: its size must equal the size of the file on disk.
    EXPECT_EQ(located.value().file->size(), static_cast<std::int64_t>(fs::file_size("edict")));
}

// Each kind of data file is looked for in an empty folder with a dialog that cancels. Each must
// show exactly one dialog with that kind's title and ident, fail with that kind's missing-file
// message, and store nothing; only Edict asks for the file name box to be cleared.
TEST(LocateDataFile, CancelledDialogGivesTheMissingFileMessage) {
    struct Case {
        DataFileKind kind;
        const char* ident;
        const char* title;
        const char* message;
        bool clearName;
    };
    const Case cases[] = {
        {DataFileKind::Radicals, "RadkanjiPath", "Locate \"radkanji.dat\" Radical Datafile...",
         "Missing \"radkanji.dat\", radical data file...", false},
        {DataFileKind::Kanjidic, "kanjidicPath", "Locate \"Kanjidic\" Kanji Datafile...",
         "Missing \"kanjidic\", kanji data file...", false},
        {DataFileKind::Edict, "edictPath", "Locate \"Edict\" Dictionary Datafile...",
         "Missing \"edict\", dictionary text data file...", true},
    };
    // One empty folder serves every case, while a fresh store and prompt per case keep the asked
    // lists and the stored keys apart.
    TempCwd dir;
    for (const Case& c : cases) {
        MemoryFileStatusStore store;
        ScriptedPrompt prompt(std::nullopt);
        auto located = LocateDataFile(c.kind, store, prompt);
        ASSERT_FALSE(located.ok());
        EXPECT_EQ(located.error(), c.message);
        ASSERT_EQ(prompt.asked.size(), 1u);
        EXPECT_EQ(prompt.asked[0].dialogTitle, c.title);
        EXPECT_EQ(prompt.asked[0].ident, c.ident);
        EXPECT_EQ(prompt.asked[0].clearFileNameBox, c.clearName);
        // A cancelled dialog leaves the ident unset rather than storing an empty path.
        EXPECT_FALSE(store.has(c.ident));
    }
}

// A file picked in another folder: its path is stored and its folder becomes
// the current folder, where the index file is then built.
TEST(LocateDataFile, PickedFileMovesTheCurrentFolder) {
    TempCwd dir;
    fs::create_directory("elsewhere");
    copyFixture("edict", "elsewhere/edict");
    const std::string picked = (dir.path() / "elsewhere" / "edict").string();
    MemoryFileStatusStore store;
    // The stored path points nowhere and the current folder holds no edict, so the dialog must be
    // shown once.
    store.writeString("edictPath", "/no/such/edict");
    ScriptedPrompt prompt(picked);
    auto located = LocateDataFile(DataFileKind::Edict, store, prompt);
    ASSERT_TRUE(located.ok()) << located.error();
    EXPECT_EQ(prompt.asked.size(), 1u);
    EXPECT_EQ(store.readString("edictPath", ""), picked);
    // The current folder is compared in canonical form, so the check does not depend on how the
    // temporary folder's path is spelled.
    EXPECT_EQ(fs::current_path(), fs::canonical(dir.path() / "elsewhere"));

    Dictionaries dicts;
    NoProgress progress;
    // false opens the dictionary from the file without a copy in memory; the index file must still
    // be written next to the picked file.
    auto report = OpenDictionary(DictKind::Edict, std::move(located.value().file), false, store,
                                 progress, dicts);
    ASSERT_TRUE(report.ok());
    EXPECT_TRUE(fs::exists(dir.path() / "elsewhere" / "edict.ndx"));
}

// An existing file that cannot be opened is reported by its quoted name and the system's reason,
// without asking for another file.
TEST(LocateDataFile, FileThatCannotBeOpenedNamesFileAndReason) {
    TempCwd dir;
    // An effective user id of 0 means root, and the early return below skips the permission case.
    if (::geteuid() == 0) {
        // Permissions do not stop root; a folder cannot be opened as a file.
        auto opened = FileDataSource::open(dir.path().string());
        ASSERT_FALSE(opened.ok());
        EXPECT_NE(opened.error().find(dir.path().string()), std::string::npos);
        EXPECT_NE(opened.error().find("directory"), std::string::npos) << opened.error();
        return;
    }
    copyFixture("kanjidic", "kanjidic");
    // With every permission bit removed, opening fails with the system's "Permission denied" text,
    // which the error must carry.
    fs::permissions("kanjidic", fs::perms::none);
    MemoryFileStatusStore store;
    ScriptedPrompt prompt(std::nullopt);
    auto located = LocateDataFile(DataFileKind::Kanjidic, store, prompt);
    ASSERT_FALSE(located.ok());
    // The file is at its default name, so the failure comes from opening it, not from finding it,
    // and no dialog is shown.
    EXPECT_TRUE(prompt.asked.empty());
    EXPECT_NE(located.error().find("\"kanjidic\""), std::string::npos);
    EXPECT_NE(located.error().find("Permission denied"), std::string::npos) << located.error();
}

// The file and the in-memory copy give the same bytes at the same offsets,
// and "Load Data in Memory" switches between them at run time.
TEST(Dictionaries, FileAndMemoryGiveTheSameBytes) {
    TempCwd dir;
    copyFixture("kanjidic", "kanjidic");
    copyFixture("edict", "edict");
    MemoryFileStatusStore store;
    NoProgress progress;
    Dictionaries dicts;
    // Both dictionaries are opened with the in-memory flag set, so each one keeps both its file
    // and a loaded copy.
    for (const auto& [kind, name] :
         {std::pair{DictKind::Kanjidic, "kanjidic"}, std::pair{DictKind::Edict, "edict"}}) {
        auto file = FileDataSource::open(name);
        ASSERT_TRUE(file.ok());
        ASSERT_TRUE(
            OpenDictionary(kind, std::move(file).value(), true, store, progress, dicts).ok());
    }
    ASSERT_TRUE(dicts.inMemory());
    EXPECT_TRUE(dicts.edict.source().inMemory());

    const DataSource& memory = dicts.edict.source();
    const DataSource& file = dicts.edict.file();
    ASSERT_EQ(memory.size(), file.size());
    SjisBytes a;
    SjisBytes b;
    const std::int64_t size = file.size();
    // The offsets cover the start, the middle, the last bytes, exactly the size, past the end and
    // -1, and the lengths include 0. This makes the two sources agree on short and failed reads as
    // well as on ordinary ones.
    for (const std::int64_t offset : {std::int64_t{0}, std::int64_t{1}, size / 3, size - 10,
                                      size - 1, size, size + 5, std::int64_t{-1}}) {
        for (const std::size_t length : {std::size_t{0}, std::size_t{1}, std::size_t{100}}) {
            // The returned views are compared, so the bytes must match whether or not a source
            // fills the caller's buffer.
            EXPECT_EQ(memory.read(offset, length, a), file.read(offset, length, b))
                << offset << " " << length;
        }
    }
    // Every line reads the same either way.
    for (std::size_t i = 0; i < dicts.edictIndex.size(); ++i) {
        // Each edict line is read through the index from both sources and must be identical.
        ASSERT_EQ(ReadEdictLine(memory, dicts.edictIndex, i),
                  ReadEdictLine(file, dicts.edictIndex, i));
    }
    for (std::size_t i = 0; i < dicts.kanjidicIndex.size(); ++i) {
        ASSERT_EQ(ReadKanjidicLine(dicts.kanjidic.source(), dicts.kanjidicIndex, i),
                  ReadKanjidicLine(dicts.kanjidic.file(), dicts.kanjidicIndex, i));
    }
    // The memory source hands out views of its own bytes.
    const SjisView view = memory.read(5, 10, a);
    // a was passed to every memory read above and is still empty, so the memory source never
    // copies into the caller's buffer.
    EXPECT_TRUE(a.empty());
    EXPECT_EQ(view.data(), dicts.edict.memory()->bytes().data() + 5);

    // Switching off at run time moves both dictionaries to their files. Switching back reloads
    // copies that must equal the files' bytes.
    ASSERT_TRUE(dicts.setInMemory(false).ok());
    EXPECT_FALSE(dicts.inMemory());
    EXPECT_FALSE(dicts.edict.source().inMemory());
    EXPECT_FALSE(dicts.kanjidic.source().inMemory());
    ASSERT_TRUE(dicts.setInMemory(true).ok());
    EXPECT_TRUE(dicts.edict.source().inMemory());
    EXPECT_TRUE(dicts.kanjidic.source().inMemory());
    EXPECT_EQ(dicts.kanjidic.memory()->bytes(), test::readFile("kanjidic"));
}

// The last KANJIDIC line reads up to the end of the file, its line break
// removed; the first and last kanji are found at 0 and count - 1.
TEST(Dictionaries, FirstAndLastKanjidicLines) {
    TempCwd dir;
    copyFixture("kanjidic", "kanjidic");
    MemoryFileStatusStore store;
    NoProgress progress;
    Dictionaries dicts;
    auto file = FileDataSource::open("kanjidic");
    ASSERT_TRUE(file.ok());
    ASSERT_TRUE(
        OpenDictionary(DictKind::Kanjidic, std::move(file).value(), false, store, progress, dicts)
            .ok());
    const KanjidicIndex& index = dicts.kanjidicIndex;
    ASSERT_GT(index.size(), 2u);
    // The fixture's first and last records are found at 0 and at size - 1, so the search reaches
    // both ends.
    EXPECT_EQ(FindKanjidicRecord(index, sj("亜")), 0);
    EXPECT_EQ(FindKanjidicRecord(index, sj("熙")), static_cast<int>(index.size()) - 1);
    EXPECT_EQ(FindKanjidicRecord(index, sj("鬱")), -1); // not in the fixture
    const SjisBytes last = ReadKanjidicLine(dicts.kanjidic.source(), index, index.size() - 1);
    // The first 9 UTF-8 bytes are the 3-byte kanji, a space, four digits and a space.
    EXPECT_EQ(test::u8(last).substr(0, 9), "熙 7426 ");
    // The last line has no following line to stop at. Ending in "{merry}" shows that its line
    // break was dropped and nothing past the file's end was read.
    EXPECT_EQ(test::u8(last).substr(test::u8(last).size() - 7), "{merry}");
}

} // namespace
} // namespace lexi::dictdata

namespace lexi::dictdata {
namespace {

// A dictionary in another encoding (the raw EUC-JP file pointed at by
// mistake) or not text at all is named with the way to fix it; a Shift-JIS
// or plain ASCII one is not.
TEST(OpenDictionary, DataThatIsNotShiftJisIsNamed) {
    struct Case {
        const char* name;
        std::string bytes;
        const char* says; // empty: nothing is said
    };
    // Folder of the encoding samples, used as a path prefix.
    const std::string encoding = std::string(LEXI_TEST_DATA) + "/encoding/";
    // says is matched as a substring, so a short phrase such as "EUC-JP" is enough for a case.
    const Case cases[] = {
        {"Shift-JIS", test::readFile(encoding + "edict-sample.sjis"), ""},
        {"Shift-JIS dictionary", test::fixture("edict"), ""},
        {"ASCII", "header\nword /gloss/\n", ""},
        {"EUC-JP", test::readFile(encoding + "edict-sample.euc"),
         "looks like EUC-JP: convert it with lexidori-cli import"},
        {"EUC-JP kanjidic", test::readFile(encoding + "kanjidic-sample.euc"), "EUC-JP"},
        {"UTF-8", test::readFile(encoding + "edict-sample.utf8"), "looks like UTF-8"},
        {"JIS", "\x1B$B\x46\x7C\x4B\x5C\x1B(B /Japan/\n", "looks like JIS"},
        {"compressed", std::string("\x1F\x8B\x08\x00\x00\x00", 6) + "abc", "binary or compressed"},
    };
    for (const Case& c : cases) {
        const std::string said = DescribeUnusableData(c.bytes);
        // An empty says means the data must be accepted with an empty description.
        if (*c.says == '\0') {
            EXPECT_EQ(said, "") << c.name;
        } else {
            EXPECT_NE(said.find(c.says), std::string::npos) << c.name << ": " << said;
        }
    }

    TempCwd dir;
    // EUC-JP bytes under the name edict: opening still succeeds, but the report's dataProblem
    // holds the quoted file name and the advice, ending in a full stop.
    test::writeFile("edict", test::readFile(encoding + "edict-sample.euc"));
    MemoryFileStatusStore store;
    NoProgress progress;
    Dictionaries dicts;
    auto file = FileDataSource::open("edict");
    ASSERT_TRUE(file.ok());
    auto report =
        OpenDictionary(DictKind::Edict, std::move(file).value(), true, store, progress, dicts);
    ASSERT_TRUE(report.ok()) << report.error();
    EXPECT_EQ(report.value().dataProblem,
              "\"edict\" looks like EUC-JP: convert it with lexidori-cli import.");
    // Here the data problem is the only notice.
    EXPECT_EQ(report.value().notices(), report.value().dataProblem);
}

// Only regular files are data files: a pipe is refused at once, never waited
// on, and so is a device.
TEST(FileDataSource, RefusesWhatIsNotARegularFile) {
    TempCwd dir;
    // A named pipe: a read-only open of a pipe with no writer would block, so the test finishing
    // at all shows that it is refused at once. /dev/zero is a character device and must be refused
    // in the same way.
    ASSERT_EQ(::mkfifo("edict", 0600), 0);
    for (const char* path : {"edict", "/dev/zero"}) {
        auto opened = FileDataSource::open(path);
        ASSERT_FALSE(opened.ok()) << path;
        EXPECT_NE(opened.error().find("Not a regular file"), std::string::npos) << opened.error();
    }
}

} // namespace
} // namespace lexi::dictdata
