// Loading or building edict.ndx / kanjidic.ndx: the validity rule, rebuilds,
// files that cannot be written, and foreign index files.

#include "dictdata/dict_lines.h"
#include "dictdata/index_files.h"
#include "dictdata/kanji_row.h"

#include "test_support.h"

#include <gtest/gtest.h>

#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <random>

namespace lexi::dictdata {
namespace {

using test::copyFixture;
using test::readFile;
using test::sj;
using test::TempCwd;
namespace fs = std::filesystem;

class CountingProgress final : public IndexProgress {
  public:
    void begin(SjisView title) override { titles.emplace_back(title); }
    void setPercent(int p) override { last = p; }
    void end() override { ++ended; }
    std::vector<std::string> titles;
    int last = -1;
    int ended = 0;
};

struct StartUp {
    IndexReport kanjidic;
    IndexReport edict;
    KanjidicIndex kanjidicIndex;
    EdictIndex edictIndex;
    std::vector<std::string> titles;
};

// One start-up's index step over the files "kanjidic" and "edict" in the
// current folder.
StartUp startUp(FileStatusStore& store) {
    StartUp run;
    CountingProgress progress;
    auto k = LoadOrBuildIndex(readFile("kanjidic"), FileChangedNs("kanjidic"), store, progress,
                              run.kanjidicIndex);
    auto e = LoadOrBuildIndex(readFile("edict"), FileChangedNs("edict"), store, progress,
                              run.edictIndex);
    EXPECT_TRUE(k.ok() && e.ok());
    run.kanjidic = k.value();
    run.edict = e.value();
    run.titles = progress.titles;
    EXPECT_EQ(progress.ended, static_cast<int>(progress.titles.size()));
    return run;
}

class IndexFiles : public ::testing::Test {
  protected:
    void SetUp() override {
        copyFixture("kanjidic", "kanjidic");
        copyFixture("edict", "edict");
    }
    TempCwd m_dir;
    MemoryFileStatusStore m_store;
};

TEST_F(IndexFiles, FreshBuildThenLoad) {
    const StartUp first = startUp(m_store);
    EXPECT_TRUE(first.kanjidic.built);
    EXPECT_TRUE(first.edict.built);
    EXPECT_EQ(first.titles, (std::vector<std::string>{"Building Kanjidic Index File...",
                                                      "Building Edict Index File..."}));
    // Every line after the header of the fixtures is an entry.
    EXPECT_EQ(first.kanjidic.records, 149u);
    EXPECT_EQ(first.edict.records, 230u);
    ASSERT_TRUE(first.edict.skipped.has_value());
    EXPECT_EQ(first.edict.skipped->total(), 0u);
    EXPECT_TRUE(first.edict.warning.empty());
    EXPECT_EQ(fs::file_size("kanjidic.ndx"), 149u * 12);
    EXPECT_EQ(fs::file_size("edict.ndx"), 230u * 8);
    for (const auto& entry : fs::directory_iterator(".")) {
        EXPECT_NE(entry.path().filename().string().front(), '.') << "temporary file left";
    }
    EXPECT_EQ(m_store.readInteger("kanjidicSize", 0),
              static_cast<std::int64_t>(fs::file_size("kanjidic")));
    EXPECT_EQ(m_store.readInteger("edictSize", 0),
              static_cast<std::int64_t>(fs::file_size("edict")));
    EXPECT_EQ(readFile("edict.ndx"), encodeEdictIndexFile(first.edictIndex.records()));

    const StartUp second = startUp(m_store);
    EXPECT_FALSE(second.kanjidic.built);
    EXPECT_FALSE(second.edict.built);
    EXPECT_TRUE(second.titles.empty()); // no progress window
    EXPECT_FALSE(second.edict.skipped.has_value());
    EXPECT_TRUE(std::ranges::equal(second.edictIndex.records(), first.edictIndex.records()));
    EXPECT_TRUE(std::ranges::equal(second.kanjidicIndex.records(), first.kanjidicIndex.records()));
}

TEST_F(IndexFiles, GrownEdictRebuildsOnlyEdictIndex) {
    const StartUp first = startUp(m_store);
    const auto kanjidicWritten = fs::last_write_time("kanjidic.ndx");
    test::appendFile("edict", sj("追加 [ついか] /(n) addition/\n"));
    const StartUp second = startUp(m_store);
    EXPECT_FALSE(second.kanjidic.built);
    EXPECT_TRUE(second.edict.built);
    EXPECT_EQ(second.edict.records, first.edict.records + 1);
    EXPECT_EQ(second.titles, std::vector<std::string>{"Building Edict Index File..."});
    EXPECT_EQ(fs::last_write_time("kanjidic.ndx"), kanjidicWritten);
    EXPECT_EQ(m_store.readInteger("edictSize", 0),
              static_cast<std::int64_t>(fs::file_size("edict")));
}

TEST_F(IndexFiles, PartialTrailingRecordLoadsWholeRecords) {
    const StartUp first = startUp(m_store);
    test::appendFile("edict.ndx", "abc"); // 8n + 3 bytes
    const StartUp second = startUp(m_store);
    EXPECT_FALSE(second.edict.built);
    EXPECT_EQ(second.edict.records, first.edict.records);
}

// Each way an index file stops being valid makes it rebuilt.
TEST_F(IndexFiles, InvalidIndexIsRebuilt) {
    struct Case {
        const char* name;
        void (*spoil)(MemoryFileStatusStore&);
    };
    const Case cases[] = {
        {"missing", [](MemoryFileStatusStore&) { fs::remove("edict.ndx"); }},
        {"empty", [](MemoryFileStatusStore&) { test::writeFile("edict.ndx", ""); }},
        {"other size stored", [](MemoryFileStatusStore& s) { s.writeInteger("edictSize", 1); }},
        {"size not a number", [](MemoryFileStatusStore& s) { s.writeString("edictSize", "x"); }},
    };
    for (const Case& c : cases) {
        MemoryFileStatusStore store;
        startUp(store);
        c.spoil(store);
        const StartUp run = startUp(store);
        EXPECT_TRUE(run.edict.built) << c.name;
        EXPECT_FALSE(run.kanjidic.built) << c.name;
        EXPECT_EQ(fs::file_size("edict.ndx"), run.edict.records * 8) << c.name;
    }
}

// Sets the time path was last written to now + seconds.
void setWritten(const fs::path& path, int seconds) {
    fs::last_write_time(path, fs::file_time_type::clock::now() + std::chrono::seconds(seconds));
}

// An index file damaged on disk, or a data file edited in place to the same
// size, whose stored size still matches: the index is made again from the
// data and the rebuild is said once; the damaged records are never used.
TEST_F(IndexFiles, DamagedIndexFilesAreRebuilt) {
    using Spoil = void (*)(std::string & index, std::string & data);
    struct Case {
        const char* name;
        DictKind kind;
        Spoil spoil;
    };
    const Case cases[] = {
        {"negative line offset", DictKind::Edict,
         [](std::string& x, std::string&) { x.replace(0, 4, "\xFF\xFF\xFF\xFF"); }},
        {"line offset past the end", DictKind::Edict,
         [](std::string& x, std::string&) { x.replace(0, 4, "\xFF\xFF\xFF\x7F"); }},
        {"truncated to 9 bytes", DictKind::Edict,
         [](std::string& x, std::string&) { x.resize(9); }},
        {"records swapped", DictKind::Edict,
         [](std::string& x, std::string&) { std::swap_ranges(&x[24], &x[32], &x[32]); }},
        {"a record dropped", DictKind::Edict, [](std::string& x, std::string&) { x.erase(80, 8); }},
        {"doubled", DictKind::Edict, [](std::string& x, std::string&) { x += x; }},
        {"random bytes of the right size", DictKind::Edict,
         [](std::string& x, std::string&) {
             std::mt19937 random(16);
             for (char& c : x)
                 c = static_cast<char>(random());
         }},
        {"data edited to the same size", DictKind::Edict,
         [](std::string&, std::string& d) {
             // A line break moves one byte earlier.
             const std::size_t i = d.find('\n', d.size() / 2);
             std::swap(d[i - 1], d[i]);
         }},
        {"a headword kind bit flipped in a record not sampled", DictKind::Edict,
         [](std::string& x, std::string&) {
             for (std::size_t i = 8 * 17 + 4; i < x.size(); i += 8) {
                 if (x[i] == jtext::tkKanji) {
                     x[i] = static_cast<char>(jtext::tkKanjiKana);
                     return;
                 }
             }
         }},
        {"negative line offset", DictKind::Kanjidic,
         [](std::string& x, std::string&) { x.replace(0, 4, "\xFF\xFF\xFF\xFF"); }},
        {"truncated to 9 bytes", DictKind::Kanjidic,
         [](std::string& x, std::string&) { x.resize(9); }},
        {"kanji changed", DictKind::Kanjidic, [](std::string& x, std::string&) { x[8 + 36]++; }},
        {"doubled", DictKind::Kanjidic, [](std::string& x, std::string&) { x += x; }},
    };
    for (const Case& c : cases) {
        copyFixture("kanjidic", "kanjidic");
        copyFixture("edict", "edict");
        MemoryFileStatusStore store;
        startUp(store);
        const std::string indexName(indexFileName(c.kind));
        const std::string dataName(c.kind == DictKind::Edict ? "edict" : "kanjidic");
        std::string index = readFile(indexName);
        std::string data = readFile(dataName);
        c.spoil(index, data);
        test::writeFile(dataName, data);
        test::writeFile(indexName, index);
        setWritten(indexName, 10); // only the check of the records can tell

        const StartUp run = startUp(store);
        const IndexReport& report = c.kind == DictKind::Edict ? run.edict : run.kanjidic;
        EXPECT_TRUE(report.built) << c.name;
        EXPECT_NE(report.rebuiltBecause.find(indexName + " did not fit"), std::string::npos)
            << c.name << ": " << report.rebuiltBecause;
        EXPECT_EQ(report.notices(), report.rebuiltBecause) << c.name;
        NoProgress progress;
        if (c.kind == DictKind::Edict) {
            const auto fresh = buildEdictRecords(data, progress).records;
            EXPECT_TRUE(std::ranges::equal(run.edictIndex.records(), fresh)) << c.name;
            EXPECT_EQ(readFile(indexName), encodeEdictIndexFile(fresh)) << c.name;
            EXPECT_FALSE(run.kanjidic.built) << c.name;
        } else {
            const auto fresh = buildKanjidicRecords(data, progress).records;
            EXPECT_TRUE(std::ranges::equal(run.kanjidicIndex.records(), fresh)) << c.name;
            EXPECT_EQ(readFile(indexName), encodeKanjidicIndexFile(fresh)) << c.name;
            EXPECT_FALSE(run.edict.built) << c.name;
        }
        // The next start takes the rebuilt file.
        const StartUp next = startUp(store);
        EXPECT_FALSE(next.edict.built || next.kanjidic.built) << c.name;
    }
}

// An index file the program wrote (or found to fit) is known by the checksum
// and data change time it stored: it is taken without reading the data
// again, and any other index file or data time is checked.
TEST_F(IndexFiles, StoredChecksumSkipsTheFitCheck) {
    startUp(m_store);
    const std::string stored = m_store.readString("edictIndexSum", "");
    ASSERT_FALSE(stored.empty());
    std::string data = readFile("edict");
    const FileTimeNs changed = FileChangedNs("edict");
    // Data of the same size and change time whose lines no longer fit: only
    // a fit check could tell, and none is made.
    std::reverse(data.begin(), data.end());
    CountingProgress progress;
    EdictIndex index;
    auto known = LoadOrBuildIndex(data, changed, m_store, progress, index);
    ASSERT_TRUE(known.ok());
    EXPECT_FALSE(known.value().built);
    // Another data time: checked, found not to fit, rebuilt, and the new
    // file's checksum stored.
    auto other = LoadOrBuildIndex(data, changed + 1, m_store, progress, index);
    ASSERT_TRUE(other.ok());
    EXPECT_TRUE(other.value().built);
    EXPECT_NE(m_store.readString("edictIndexSum", ""), stored);
    // An index file found to fit is stored too: the next load needs no check.
    EXPECT_TRUE(startUp(m_store).edict.built); // the real data's index again
    m_store.writeString("edictIndexSum", "");
    const StartUp checked = startUp(m_store);
    EXPECT_FALSE(checked.edict.built);
    EXPECT_EQ(m_store.readString("edictIndexSum", ""), stored);
}

// A data file changed after its index file was written is indexed again even
// when its size stayed and its lines kept their shape (no notice: this is an
// ordinary stale index, like a changed size).
TEST_F(IndexFiles, DataNewerThanItsIndexRebuilds) {
    startUp(m_store);
    std::string data = readFile("edict");
    const std::size_t at = data.find(sj("\nテレビ /")) + 1;
    data.replace(at, 6, sj("てれび")); // katakana to hiragana: the same bytes, another kind
    test::writeFile("edict", data);
    setWritten("edict.ndx", -10);
    setWritten("edict", -5);

    const StartUp run = startUp(m_store);
    EXPECT_TRUE(run.edict.built);
    EXPECT_FALSE(run.kanjidic.built);
    EXPECT_TRUE(run.edict.notices().empty()) << run.edict.notices();
    const auto it = std::ranges::find(run.edictIndex.records(), static_cast<std::int32_t>(at),
                                      &EdictIndexRecord::lineOffset);
    ASSERT_NE(it, run.edictIndex.records().end());
    EXPECT_EQ(it->headwordKind, jtext::tkHiragana);
    EXPECT_FALSE(startUp(m_store).edict.built);
}

// The index cannot be saved: the run goes on with the index in memory, says
// so once, and leaves nothing a later start would take as valid.
TEST_F(IndexFiles, UnwritableIndexIsKeptInMemoryOnly) {
    fs::create_directory("edict.ndx"); // a folder in the way: the index cannot be written
    const StartUp run = startUp(m_store);
    EXPECT_TRUE(run.edict.built);
    EXPECT_EQ(run.edict.records, 230u);
    EXPECT_EQ(run.edictIndex.size(), 230u);
    EXPECT_NE(run.edict.warning.find("edict.ndx"), std::string::npos);
    EXPECT_TRUE(run.kanjidic.warning.empty());
    EXPECT_TRUE(fs::is_directory("edict.ndx"));
    EXPECT_FALSE(m_store.has("edictSize"));
    EXPECT_TRUE(m_store.has("kanjidicSize"));

    fs::remove("edict.ndx");
    const StartUp next = startUp(m_store);
    EXPECT_TRUE(next.edict.built);
    EXPECT_TRUE(next.edict.warning.empty());
    EXPECT_TRUE(fs::exists("edict.ndx"));
}

// A stale index survives a failed save, but without a matching size.
TEST_F(IndexFiles, FailedSaveKeepsOldIndexWithOldSize) {
    startUp(m_store);
    const std::string oldIndex = readFile("edict.ndx");
    const std::int64_t oldSize = m_store.readInteger("edictSize", 0);
    test::appendFile("edict", sj("追加 [ついか] /(n) addition/\n"));
    fs::permissions("edict.ndx", fs::perms::owner_read | fs::perms::group_read |
                                     fs::perms::others_read); // read-only: not replaced
    const StartUp run = startUp(m_store);
    EXPECT_TRUE(run.edict.built);
    EXPECT_FALSE(run.edict.warning.empty());
    EXPECT_EQ(readFile("edict.ndx"), oldIndex);
    EXPECT_EQ(m_store.readInteger("edictSize", 0), oldSize);
    EXPECT_NE(oldSize, static_cast<std::int64_t>(fs::file_size("edict")));
}

TEST_F(IndexFiles, ReadOnlyFolder) {
    if (::geteuid() == 0) {
        GTEST_SKIP() << "permissions do not stop root; UnwritableIndexIsKeptInMemoryOnly covers it";
    }
    fs::permissions(".", fs::perms::owner_write | fs::perms::group_write | fs::perms::others_write,
                    fs::perm_options::remove);
    const StartUp run = startUp(m_store);
    EXPECT_TRUE(run.edict.built);
    EXPECT_FALSE(run.edict.warning.empty());
    EXPECT_FALSE(run.kanjidic.warning.empty());
    EXPECT_FALSE(m_store.has("edictSize"));
    fs::permissions(".", fs::perms::owner_all, fs::perm_options::add);
}

// Records that point outside the data (as a foreign index would hold) read
// as empty lines; loading never keeps such records (DamagedIndexFilesAreRebuilt).
TEST_F(IndexFiles, RecordsOutsideTheDataReadAsEmpty) {
    const std::int64_t edictSize = static_cast<std::int64_t>(fs::file_size("edict"));
    const std::int64_t kanjidicSize = static_cast<std::int64_t>(fs::file_size("kanjidic"));
    const EdictIndex edictIndex({
        {static_cast<std::int32_t>(edictSize), 6, 10, 10},     // at the end
        {static_cast<std::int32_t>(edictSize - 5), 6, 10, 10}, // runs past the end
        {-8, 6, 10, 10},                                       // negative
        {0, 99, 255, 65535},                                   // runs past the end
    });
    const KanjidicIndex kanjidicIndex({
        {-1, 10, 10, {'a', 'b'}},
        {static_cast<std::int32_t>(kanjidicSize - 3), 500, 65535, {'c', 'd'}},
        {static_cast<std::int32_t>(kanjidicSize + 100), 5, 5, {'e', 'f'}},
    });

    const MemoryDataSource edict(readFile("edict"));
    const MemoryDataSource kanjidic(readFile("kanjidic"));
    auto file = FileDataSource::open("edict");
    ASSERT_TRUE(file.ok());
    SjisBytes scratch;
    for (std::size_t i = 0; i < edictIndex.size(); ++i) {
        EXPECT_EQ(ReadEdictLine(edict, edictIndex, i), "") << i;
        EXPECT_EQ(ReadEdictLine(*file.value(), edictIndex, i), "") << i;
        EXPECT_EQ(edictKeyPart(edict, edictIndex[i], scratch), "") << i;
        EXPECT_EQ(edictGlossPart(edict, edictIndex[i], scratch), "") << i;
    }
    EXPECT_EQ(ReadEdictLine(edict, edictIndex, 99), "");
    for (std::size_t i : {0u, 2u}) {
        EXPECT_EQ(ReadKanjidicLine(kanjidic, kanjidicIndex, i), "") << i;
        for (auto section :
             {KanjidicSection::Codes, KanjidicSection::Readings, KanjidicSection::Meanings}) {
            EXPECT_EQ(readKanjidicSection(kanjidic, kanjidicIndex, i, section, scratch), "");
        }
    }
    // The record three bytes before the end reads what is there, no more.
    EXPECT_LE(ReadKanjidicLine(kanjidic, kanjidicIndex, 1).size(), 3u);
    EXPECT_EQ(readKanjidicSection(kanjidic, kanjidicIndex, 1, KanjidicSection::Codes, scratch), "");
}

TEST(SidecarFileStatusStore, KeepsValuesAcrossInstances) {
    TempCwd dir;
    {
        SidecarFileStatusStore store("sizes");
        EXPECT_EQ(store.readInteger("edictSize", 0), 0);
        store.writeInteger("edictSize", 18964488);
        store.writeInteger("kanjidicSize", 1168868);
        store.writeInteger("edictSize", 5);
        EXPECT_TRUE(store.lastError().empty());
    }
    EXPECT_EQ(readFile("sizes"), "edictSize=5\nkanjidicSize=1168868\n");
    SidecarFileStatusStore again("sizes");
    EXPECT_EQ(again.readInteger("edictSize", 0), 5);
    EXPECT_EQ(again.readInteger("kanjidicSize", 0), 1168868);
    EXPECT_EQ(again.readString("other", "d"), "d");

    fs::create_directory("blocked");
    fs::create_directory("blocked/sizes"); // a folder where the file should be
    SidecarFileStatusStore blocked("blocked/sizes");
    blocked.writeInteger("edictSize", 1);
    EXPECT_FALSE(blocked.lastError().empty());
    EXPECT_EQ(blocked.readInteger("edictSize", 0), 1);
}

} // namespace
} // namespace lexi::dictdata
