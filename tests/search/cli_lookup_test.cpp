// lexidori-cli lookup end to end on copies of the dictionary fixtures. The
// expected rows are worked out from the fixture lines by the search rules.

#include <gtest/gtest.h>

#include <sys/wait.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <random>
#include <sstream>
#include <string>
#include <vector>

#ifdef LEXI_CLI

namespace {

namespace fs = std::filesystem;

using Row = std::vector<std::string>;

class Lookup : public ::testing::Test {
  protected:
    void SetUp() override {
        std::random_device rd;
        m_dir = fs::temp_directory_path() / ("lexi-lookup-" + std::to_string(rd()));
        fs::create_directories(m_dir);
        for (const char* name : {"edict", "kanjidic"})
            fs::copy_file(fs::path(LEXI_TEST_DATA) / name, m_dir / name);
    }
    void TearDown() override { fs::remove_all(m_dir); }

    // Runs lookup with args (each quoted for the shell); returns the exit code.
    // Common words first and conjugated forms are off unless args name them,
    // so the rows are those of the plain lookups.
    int run(std::vector<std::string> args, std::string* out = nullptr) {
        std::string cmd =
            std::string("'") + LEXI_CLI + "' lookup --data-dir '" + m_dir.string() + "'";
        const auto names = [&args](const char* option) {
            return std::find(args.begin(), args.end(), option) != args.end();
        };
        if (!names("--common") && !names("--forms"))
            args.insert(args.begin(), {"--common", "off", "--forms", "off"});
        for (const std::string& a : args) {
            std::string quoted;
            for (char c : a)
                quoted += c == '\'' ? std::string("'\\''") : std::string(1, c);
            cmd += " '" + quoted + "'";
        }
        const fs::path outFile = m_dir / "out.txt";
        cmd += " > '" + outFile.string() + "' 2> '" + (m_dir / "err.txt").string() + "'";
        const int status = std::system(cmd.c_str());
        if (out) {
            std::ifstream in(outFile, std::ios::binary);
            std::stringstream ss;
            ss << in.rdbuf();
            *out = ss.str();
        }
        return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    }

    // The TSV rows of a lookup, split at tabs.
    std::vector<Row> rows(const std::vector<std::string>& args) {
        std::string out;
        EXPECT_EQ(run(args, &out), 0);
        std::vector<Row> result;
        std::istringstream lines(out);
        std::string line;
        while (std::getline(lines, line)) {
            Row row;
            std::size_t start = 0;
            for (;;) {
                const std::size_t tab = line.find('\t', start);
                row.push_back(line.substr(start, tab - start));
                if (tab == std::string::npos)
                    break;
                start = tab + 1;
            }
            result.push_back(row);
        }
        return result;
    }

    static std::vector<std::string> column(const std::vector<Row>& rows, char kind, std::size_t c) {
        std::vector<std::string> out;
        for (const Row& r : rows) {
            if (r.at(0) == std::string(1, kind))
                out.push_back(r.at(c));
        }
        return out;
    }

    fs::path m_dir;
};

TEST_F(Lookup, KanjiOfAJapaneseWordWithEveryColumn) {
    const std::vector<Row> r = rows({"--target", "kanji", "日本語"});
    ASSERT_EQ(r.size(), 3u);
    for (const Row& row : r)
        EXPECT_EQ(row.size(), 25u); // "K" and 24 cells
    // 日 4c0.1 ... : readings, T1 name readings, meanings and the code letters in column order.
    const Row sun = {
        "K",
        "日",
        "ニチ, ジツ",
        "ひ, -び, -か nanori: , あ, あき, いる, く, くさ, こう, す, たち, に, にっ, につ, へ",
        "day, sun, Japan, counter for days",
        "1",
        "4",
        "1",
        "72",
        "65e5",
        "",
        "6010.0",
        "ri4",
        "",
        "il",
        "",
        "77",
        "3027",
        "2097",
        "2410",
        "N5, 4c0.1",
        "N13733, P5.0714",
        "1",
        "12",
        "62"};
    EXPECT_EQ(r[0], sun);
    EXPECT_EQ(r[1][1], "本");
    EXPECT_EQ(r[1][2], "ホン");
    EXPECT_EQ(r[1][3], "もと nanori: , まと, ごう");
    EXPECT_EQ(r[2][1], "語");
    EXPECT_EQ(r[2][4], "word, speech, language");
    // Created beside the data: both index files and the sizes file shared with `index`.
    EXPECT_TRUE(fs::exists(m_dir / "edict.ndx"));
    EXPECT_TRUE(fs::exists(m_dir / "kanjidic.ndx"));
    EXPECT_TRUE(fs::exists(m_dir / "lexidori-cli.sizes"));
    // A second run loads them and gives the same rows.
    EXPECT_EQ(rows({"--target", "kanji", "日本語"}), r);
}

TEST_F(Lookup, JapaneseSentenceInTheDictionary) {
    // 勉強 inside the term; する and 為る [する] follow the kanji 強 and are left out.
    const std::vector<Row> r = rows({"--target", "dict", "勉強する"});
    const std::vector<Row> want = {
        {"D", "勉強", "べんきょう",
         "(n,vs) (1) study, (n,vs) (2) diligence, (n,vs) (3) discount, reduction, (P)", "589"}};
    EXPECT_EQ(r, want);
}

TEST_F(Lookup, EnglishRequiredOptionalAndQuotes) {
    // 'tea' and ('green' or 'black'), shortest glosses first; no kanji has both meanings.
    const std::vector<Row> r = rows({"green black +tea"});
    EXPECT_TRUE(column(r, 'K', 1).empty());
    std::vector<std::string> words = column(r, 'D', 1);
    ASSERT_EQ(words.size(), 6u);
    EXPECT_EQ((std::vector<std::string>(words.begin(), words.begin() + 3)),
              (std::vector<std::string>{"紅茶", "緑茶", "あがり花"}));
    EXPECT_EQ(words[5], "お茶");
    std::sort(words.begin() + 3, words.begin() + 5);
    EXPECT_EQ(words[3], "うなぎ茶漬け"); // equal gloss lengths: compared as a set
    EXPECT_EQ(words[4], "うな茶漬け");
    const std::vector<Row> black = {
        {"D", "紅茶", "こうちゃ", "(n) black tea, (P)", std::to_string((1299 + 1116) / 2)}};
    EXPECT_EQ(std::vector<Row>(r.begin(), r.begin() + 1), black);

    // A quoted phrase is one term: お茶 has 'green' and 'tea' but not 'green tea'.
    const std::vector<std::string> phrase =
        column(rows({"--target", "dict", "\"green tea\""}), 'D', 1);
    ASSERT_EQ(phrase.size(), 4u);
    EXPECT_EQ(phrase[0], "緑茶");
    EXPECT_EQ(phrase[1], "あがり花");
}

TEST_F(Lookup, CodeSearchFillsOnlyTheKanjiList) {
    const std::vector<Row> r = rows({"--match", "whole", "--max", "10000", "#S10"});
    const std::vector<std::string> strokes = column(r, 'K', 6);
    EXPECT_EQ(strokes.size(), 24u); // the fixture lines with an S10 field
    for (const std::string& s : strokes)
        EXPECT_NE((", " + s + ",").find(", 10,"), std::string::npos) << s;
    EXPECT_TRUE(column(r, 'D', 1).empty());
    EXPECT_EQ(column(rows({"--match", "whole", "--max", "3", "#S10"}), 'K', 1).size(), 3u);
}

TEST_F(Lookup, RomajiJsonAndUsage) {
    std::string kana, romaji;
    EXPECT_EQ(run({"--target", "kanji", "みず"}, &kana), 0);
    EXPECT_EQ(run({"--romaji", "on", "--target", "kanji", "mizu"}, &romaji), 0);
    EXPECT_FALSE(kana.empty());
    EXPECT_EQ(kana, romaji);

    std::string json;
    EXPECT_EQ(run({"--format", "json", "--target", "kanji", "日本"}, &json), 0);
    EXPECT_EQ(json.rfind("{\n  \"kanji\": [\n    [\"日\", \"ニチ, ジツ\", ", 0), 0u) << json;
    EXPECT_NE(json.find("\n  ],\n  \"dict\": []\n}\n"), std::string::npos) << json;

    EXPECT_EQ(run({"--match", "bogus", "x"}), 2);
    EXPECT_EQ(run({"--max", "0", "x"}), 2);
    EXPECT_EQ(run({}), 2);
    fs::remove(m_dir / "edict");
    EXPECT_EQ(run({"x"}), 1);
}

TEST_F(Lookup, CommonWordsFirstAndConjugatedFormsByDefault) {
    // Both on: the Form column is the sixth of every D row.
    const std::vector<Row> studying =
        rows({"--target", "dict", "--common", "on", "勉強しています"});
    ASSERT_FALSE(studying.empty());
    for (const Row& row : studying)
        EXPECT_EQ(row.size(), 6u) << row[1];
    EXPECT_EQ(studying.front()[1], "勉強");
    EXPECT_EQ(studying.front()[5], "勉強しています: -te iru, polite");

    const std::vector<Row> water = rows({"--forms", "on", "--max", "1", "water"});
    const std::vector<std::string> words = column(water, 'D', 1);
    ASSERT_EQ(words.size(), 1u);
    EXPECT_EQ(words.front(), "水"); // a sense that reads 'water'
    for (const Row& row : water) {
        if (row[0] == "D") {
            EXPECT_EQ(row.back(), "");
        }
    }

    std::string json;
    EXPECT_EQ(run({"--forms", "on", "--format", "json", "--target", "dict", "黒かった"}, &json), 0);
    EXPECT_NE(json.find("\"黒い\", \"くろい\", "), std::string::npos) << json;
    EXPECT_NE(json.find(", \"黒かった: past\"]"), std::string::npos) << json;

    // Off: five columns, and the adjective is not found.
    for (const Row& row : rows({"--forms", "off", "--target", "dict", "黒かった"})) {
        EXPECT_EQ(row.size(), 5u);
        EXPECT_NE(row[1], "黒い");
    }
    EXPECT_EQ(run({"--forms", "maybe", "x"}), 2);
}

std::string fileBytes(const fs::path& path) {
    std::ifstream in(path, std::ios::binary);
    std::stringstream ss;
    ss << in.rdbuf();
    return ss.str();
}

void writeBytes(const fs::path& path, const std::string& bytes) {
    std::ofstream(path, std::ios::binary | std::ios::trunc) << bytes;
}

// A damaged edict.ndx whose stored size still matches gives the rows of a
// fresh index, with a notice on standard error; never a crash.
TEST_F(Lookup, DamagedIndexGivesTheRowsOfAFreshOne) {
    std::string fresh;
    ASSERT_EQ(run({"日本語"}, &fresh), 0); // builds the index files
    ASSERT_NE(fresh.find("D\t日本語\t"), std::string::npos) << fresh;
    const std::string good = fileBytes(m_dir / "edict.ndx");
    struct Case {
        const char* name;
        void (*spoil)(std::string&);
    };
    const Case cases[] = {
        {"negative line offset", [](std::string& x) { x.replace(0, 4, "\xFF\xFF\xFF\xFF"); }},
        {"line offset past the end", [](std::string& x) { x.replace(0, 4, "\xFF\xFF\xFF\x7F"); }},
        {"truncated to 9 bytes", [](std::string& x) { x.resize(9); }},
        {"records swapped", [](std::string& x) { std::swap_ranges(&x[0], &x[8], &x[8]); }},
        {"doubled", [](std::string& x) { x += x; }},
        {"random bytes of the right size",
         [](std::string& x) {
             std::mt19937 random(7);
             for (char& c : x)
                 c = static_cast<char>(random());
         }},
    };
    for (const Case& c : cases) {
        std::string index = good;
        c.spoil(index);
        writeBytes(m_dir / "edict.ndx", index);
        std::string out;
        EXPECT_EQ(run({"日本語"}, &out), 0) << c.name;
        EXPECT_EQ(out, fresh) << c.name;
        EXPECT_NE(fileBytes(m_dir / "err.txt").find("edict.ndx did not fit edict"),
                  std::string::npos)
            << c.name;
        EXPECT_EQ(fileBytes(m_dir / "edict.ndx"), good) << c.name;
    }
}

// A dictionary that is not Shift-JIS is named, with how to fix it, and the
// lookup fails instead of answering with garbled rows.
TEST_F(Lookup, DictionaryInAnotherEncodingIsNamed) {
    fs::copy_file(fs::path(LEXI_TEST_DATA) / "encoding" / "edict-sample.euc", m_dir / "edict",
                  fs::copy_options::overwrite_existing);
    std::string out;
    EXPECT_EQ(run({"water"}, &out), 1);
    EXPECT_EQ(out, "");
    EXPECT_NE(fileBytes(m_dir / "err.txt")
                  .find("edict\" looks like EUC-JP: convert it with "
                        "lexidori-cli import"),
              std::string::npos)
        << fileBytes(m_dir / "err.txt");
}

// A NUL byte inside a cell is written as a blank, as tabs and line breaks
// are, so every row stays one line of text.
TEST_F(Lookup, ControlBytesInCellsBecomeBlanks) {
    std::string edict = fileBytes(m_dir / "edict");
    edict += std::string("x /nulword") + '\0' + "b\tc/\n";
    writeBytes(m_dir / "edict", edict);
    const std::vector<Row> r = rows({"--target", "dict", "nulword"});
    ASSERT_EQ(r.size(), 1u);
    EXPECT_EQ(r[0].at(3), "nulword b c");
}

} // namespace

#endif // LEXI_CLI
