// The data folder: dictionaries converted from EUC-JP once and again when
// their source changes, the radical data copied, failures named.

#include "dictdata/data_folder.h"
#include "test_support.h"

#include "jtext/unicode_bridge.h"

#include <gtest/gtest.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <functional>
#include <string>
#include <vector>

namespace lexi::dictdata {
namespace {

namespace fs = std::filesystem;
using test::TempCwd;

// Reads the whole file as raw bytes. A missing file gives an empty string, because the stream just
// fails and the iterators meet at once.
std::string readFile(const fs::path& path) {
    std::ifstream in(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

// The temporary stream closes at the end of the statement, so the bytes are on disk before the
// next step reads them.
void writeFile(const fs::path& path, const std::string& bytes) {
    std::ofstream(path, std::ios::binary) << bytes;
}

// Reads a sample from the encoding folder of the test data.
std::string fixture(const char* name) {
    return readFile(fs::path(LEXI_TEST_DATA) / "encoding" / name);
}

// Keeps each begin title, every percent in order and the number of end calls. Tests use it to
// count the progress shown per preparation and to check that failures still end the progress.
class RecordingProgress final : public IndexProgress {
  public:
    void begin(jtext::SjisView title) override { titles.emplace_back(title); }
    void setPercent(int percent) override { percents.push_back(percent); }
    void end() override { ++ends; }
    std::vector<std::string> titles;
    std::vector<int> percents;
    int ends = 0;
};

TEST(ImportEucJpFile, ConvertsLikeTheBridgeAPieceAtATime) {
    TempCwd dir;
    // More than two pieces of EUC-JP text.
    const std::string sample = fixture("edict-sample.euc");
    ASSERT_FALSE(sample.empty());
    std::string euc;
    // 5 << 19 is 2,621,440 bytes. Whole copies of the sample are added until at least that size,
    // so no sample is cut short.
    while (euc.size() < (5u << 19)) {
        euc += sample;
    }
    writeFile("big.euc", euc);
    RecordingProgress progress;
    ASSERT_TRUE(ImportEucJpFile("big.euc", "big.sjis", progress, "Converting..."));
    // The piecewise result must equal converting the whole text at once, so no character may be
    // split or lost where two pieces meet.
    EXPECT_EQ(readFile("big.sjis"), jtext::EucJpToSjisViaUnicode(euc));
    EXPECT_EQ(progress.titles, std::vector<std::string>{"Converting..."});
    // A percent is reported as each piece is done, and the last one must be 100.
    ASSERT_GE(progress.percents.size(), 3u);
    EXPECT_EQ(progress.percents.back(), 100);
    EXPECT_EQ(progress.ends, 1);
}

// A missing input and an output path that is a folder both fail with the offending name in the
// error. Each failure still calls end once, giving 2.
TEST(ImportEucJpFile, FailuresNameTheFileAndEndTheProgress) {
    TempCwd dir;
    RecordingProgress progress;
    const Status missing = ImportEucJpFile("missing.euc", "out", progress);
    ASSERT_FALSE(missing);
    EXPECT_NE(missing.error().find("missing.euc"), std::string::npos) << missing.error();
    writeFile("in.euc", fixture("edict-sample.euc"));
    fs::create_directory("taken");
    const Status taken = ImportEucJpFile("in.euc", "taken", progress);
    ASSERT_FALSE(taken);
    EXPECT_NE(taken.error().find("taken"), std::string::npos) << taken.error();
    EXPECT_EQ(progress.ends, 2);
}

// One data file through its life: prepared, left alone, prepared again when
// its source or the file changes.
TEST(PrepareDataFile, PreparesOnceAndAgainWhenTheSourceChanges) {
    TempCwd dir;
    fs::create_directory("data");
    writeFile("edict.euc", fixture("edict-sample.euc"));
    writeFile("radimi.src", "meanings\n");
    // Fields: the source path, the name in the data folder, and how the file is made from the
    // source.
    const DataFileSource dict{"edict.euc", "edict", DataFileSource::How::ConvertEucJp};
    const DataFileSource radicals{"radimi.src", "radimi.txt", DataFileSource::How::Copy};
    RecordingProgress progress;

    struct Step {
        const char* what;
        std::function<void()> before;
        bool prepared;
    };
    // Moves a file's modification time 5 seconds forward, so it counts as changed while its bytes
    // stay the same.
    const auto later = [](const char* file) {
        fs::last_write_time(file, fs::last_write_time(file) + std::chrono::seconds(5));
    };
    // Steps run in order on the same folder; prepared is the result expected for both files in
    // that step.
    const Step steps[] = {
        {"first time", [] {}, true},
        {"unchanged", [] {}, false},
        {"source touched",
         [&] {
             later("edict.euc");
             later("radimi.src");
         },
         true},
        {"unchanged again", [] {}, false},
        {"file removed",
         [] {
             fs::remove("data/edict");
             fs::remove("data/radimi.txt");
         },
         true},
    };
    for (const Step& step : steps) {
        step.before();
        progress.titles.clear();
        // Both files are prepared in each step. In a preparing step only one title is expected, so
        // only the EUC-JP conversion shows progress and the copy shows none.
        for (const DataFileSource* source : {&dict, &radicals}) {
            const Result<bool> r = PrepareDataFile(*source, "data", progress);
            ASSERT_TRUE(r) << step.what << ": " << r.error();
            EXPECT_EQ(r.value(), step.prepared) << step.what << " " << source->name;
        }
        EXPECT_EQ(readFile("data/edict"), fixture("edict-sample.sjis")) << step.what;
        EXPECT_EQ(readFile("data/radimi.txt"), "meanings\n") << step.what;
        EXPECT_EQ(progress.titles.size(), step.prepared ? 1u : 0u) << step.what;
    }
    // The last title comes from the final step, where the edict was made again after removal.
    EXPECT_EQ(progress.titles.back(), "Preparing edict from edict.euc...");
    // The record has the form prepare-data.sh writes.
    const std::string record = readFile("data/.edict.source");
    // rfind at position 0 tests a prefix: the record must start with the source name, a space, its
    // size in bytes and another space.
    EXPECT_EQ(record.rfind("edict.euc " + std::to_string(fs::file_size("edict.euc")) + " ", 0), 0u)
        << record;
}

// A dictionary the program did not make (copied there by the user, put in
// place of the program's, or linked) is never replaced: it is kept, said once,
// and made again only after the user removes it.
TEST(PrepareDataFile, KeepsADictionaryThatIsNotItsOwn) {
    // Each case arranges the data folder in its own fresh temporary folder, then two starts must
    // leave the user's edict untouched.
    const DataFileSource dict{"edict.euc", "edict", DataFileSource::How::ConvertEucJp};
    const std::string made = fixture("edict-sample.sjis");
    struct Case {
        const char* name;
        std::function<void()> arrange;
    };
    const Case cases[] = {
        {"put there before the first start", [] { writeFile("data/edict", "mine\n"); }},
        {"put in place of the program's",
         [&] {
             RecordingProgress quiet;
             ASSERT_TRUE(PrepareDataFile(dict, "data", quiet));
             writeFile("data/edict", "mine\n");
         }},
        {"put in place of the program's, the same size",
         [&] {
             RecordingProgress quiet;
             ASSERT_TRUE(PrepareDataFile(dict, "data", quiet));
             std::string mine = made;
             // Flipping the lowest bit of the middle byte keeps the size but changes the content.
             mine[mine.size() / 2] ^= 1;
             // A new file, as a copy makes it (made beside the old one, so
             // it cannot get the old one's inode).
             writeFile("data/edict.new", mine);
             fs::rename("data/edict.new", "data/edict");
         }},
        {"a link to the user's file",
         [] {
             writeFile("mine", "mine\n");
             fs::create_symlink(fs::absolute("mine"), "data/edict");
         }},
        {"recorded by an earlier version, then replaced",
         [] {
             writeFile("data/edict", "old\n");
             writeFile("data/.edict.source", "an old record");
             // The record is dated an hour back, so the edict written next is newer than it. A
             // file made by an earlier version is older than its record.
             fs::last_write_time("data/.edict.source",
                                 fs::file_time_type::clock::now() - std::chrono::hours(1));
             writeFile("data/edict", "mine\n");
         }},
    };
    for (const Case& c : cases) {
        TempCwd dir;
        fs::create_directory("data");
        writeFile("edict.euc", fixture("edict-sample.euc"));
        c.arrange();
        // The bytes as arranged, kept to show that neither start changes them.
        const std::string mine = readFile("data/edict");
        RecordingProgress progress;
        // Two starts on the same folder: the first must explain in its notice which file is used
        // and which source it was not made from, and the second must say nothing.
        for (int start = 1; start <= 2; ++start) {
            std::string notice;
            const Result<bool> r = PrepareDataFile(dict, "data", progress, &notice);
            ASSERT_TRUE(r) << c.name << ": " << r.error();
            EXPECT_FALSE(r.value()) << c.name;
            EXPECT_EQ(readFile("data/edict"), mine) << c.name;
            if (start == 1) {
                EXPECT_NE(notice.find("Using \"data/edict\""), std::string::npos)
                    << c.name << ": " << notice;
                EXPECT_NE(notice.find("edict.euc"), std::string::npos) << notice;
            } else {
                EXPECT_EQ(notice, "") << c.name; // said once
            }
        }
        // No progress was opened on either start, so nothing was converted.
        EXPECT_TRUE(progress.titles.empty()) << c.name;
        // Removed by the user: made from the source again.
        fs::remove("data/edict");
        const Result<bool> again = PrepareDataFile(dict, "data", progress);
        ASSERT_TRUE(again) << c.name;
        EXPECT_TRUE(again.value()) << c.name;
        // Once the user's file is gone, the edict is made from the source and matches the
        // Shift-JIS sample.
        EXPECT_EQ(readFile("data/edict"), made) << c.name;
    }
}

// A file made by an earlier version (a record of the source alone, written
// after the file) is the program's own: left while its source is unchanged,
// made again when the source changes.
TEST(PrepareDataFile, TakesOverFilesOfEarlierVersions) {
    TempCwd dir;
    fs::create_directory("data");
    writeFile("edict.euc", fixture("edict-sample.euc"));
    const DataFileSource dict{"edict.euc", "edict", DataFileSource::How::ConvertEucJp};
    RecordingProgress progress;
    ASSERT_TRUE(PrepareDataFile(dict, "data", progress));
    std::string record = readFile("data/.edict.source");
    writeFile("data/edict", "converted by an earlier version\n");
    // Keeping only the record's first line gives the form an earlier version wrote. It is written
    // after the edict, so the record is the newer of the two.
    writeFile("data/.edict.source", record.substr(0, record.find('\n')));
    for (const bool sourceChanged : {false, true}) {
        if (sourceChanged)
            fs::last_write_time("edict.euc",
                                fs::last_write_time("edict.euc") + std::chrono::seconds(5));
        std::string notice;
        const Result<bool> r = PrepareDataFile(dict, "data", progress, &notice);
        ASSERT_TRUE(r) << r.error();
        // The file is made again only in the round where the source's time moved.
        EXPECT_EQ(r.value(), sourceChanged);
        // Taking over an earlier version's file is silent: no notice in either round.
        EXPECT_EQ(notice, "");
        EXPECT_EQ(readFile("data/edict"), sourceChanged ? fixture("edict-sample.sjis")
                                                        : "converted by an earlier version\n");
    }
}

TEST(PrepareDataFile, NothingWithoutASourceAndErrorsNameTheFile) {
    TempCwd dir;
    RecordingProgress progress;
    // A source that does not exist is not an error: the result is false and nothing is made.
    const Result<bool> none =
        PrepareDataFile({"no-such.euc", "edict", DataFileSource::How::ConvertEucJp}, ".", progress);
    ASSERT_TRUE(none);
    EXPECT_FALSE(none.value());
    EXPECT_FALSE(fs::exists("edict"));

    // The data folder is a plain file: nothing can be written into it.
    writeFile("src", "x");
    // The data folder is an empty regular file, so writing inside it fails.
    writeFile("data", "");
    const Result<bool> failed =
        PrepareDataFile({"src", "radimi.txt", DataFileSource::How::Copy}, "data", progress);
    ASSERT_FALSE(failed);
    // The error names the target path inside the data folder.
    EXPECT_NE(failed.error().find("data/radimi.txt"), std::string::npos) << failed.error();
}

TEST(DataFileSources, TheSystemDictionariesAndTheSharedRadicalData) {
    const auto names = [](const std::vector<DataFileSource>& sources) {
        std::vector<std::string> out;
        for (const auto& s : sources) {
            out.push_back(s.source.string() + " -> " + s.name);
        }
        return out;
    };
    // With an empty shared folder only the two system dictionaries are listed. A shared folder
    // adds its two radical files after them, in this order.
    EXPECT_EQ(names(dataFileSources({})),
              (std::vector<std::string>{"/usr/share/edict/kanjidic -> kanjidic",
                                        "/usr/share/edict/edict -> edict"}));
    EXPECT_EQ(names(dataFileSources("/opt/share/lexidori")),
              (std::vector<std::string>{"/usr/share/edict/kanjidic -> kanjidic",
                                        "/usr/share/edict/edict -> edict",
                                        "/opt/share/lexidori/radkanji.dat -> radkanji.dat",
                                        "/opt/share/lexidori/radimi.txt -> radimi.txt"}));
}

} // namespace
} // namespace lexi::dictdata
