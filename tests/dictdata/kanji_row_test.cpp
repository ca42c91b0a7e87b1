// Kanji Info rows made from KANJIDIC lines.

#include "dictdata/dict_lines.h"
#include "dictdata/index_builder.h"
#include "dictdata/kanji_row.h"

#include "test_support.h"

#include <gtest/gtest.h>

#include <map>

namespace lexi::dictdata {
namespace {

using test::sj;
using test::u8;

// The row's non-empty cells as column -> UTF-8 text.
std::map<std::size_t, std::string> filled(const KanjiRow& row) {
    std::map<std::size_t, std::string> out;
    for (std::size_t c = 0; c < kKanjiColumnCount; ++c) {
        if (!row.cell(c).empty()) {
            out[c] = u8(row.cell(c));
        }
    }
    return out;
}

std::map<std::size_t, std::string> rowOf(std::string_view utf8Line) {
    const auto row = BuildKanjiRow(sj(utf8Line));
    return row ? filled(*row) : std::map<std::size_t, std::string>{};
}

TEST(KanjiColumns, CodeLettersFillTheirNamedColumns) {
    EXPECT_EQ(kKanjiColumnCaptions[0], "Kanji");
    EXPECT_EQ(kKanjiColumnCaptions[20], "(M)orohashi \"Daikanwajiten\" Index/Page");
    for (const char letter : kKanjiFieldLetters.substr(2)) {
        const std::size_t column = kanjiCodeColumn(letter);
        ASSERT_GE(column, 4u) << letter;
        ASSERT_LT(column, kKanjiColumnCount) << letter;
        const std::string mark = std::string("(") + letter + ")";
        EXPECT_NE(kKanjiColumnCaptions[column].find(mark), std::string_view::npos)
            << letter << " -> " << kKanjiColumnCaptions[column];
    }
    for (const char other : {'{', ' ', 'T', 'Z', 'D', 'J', 'a'}) {
        EXPECT_EQ(kanjiCodeColumn(other), 0u) << other;
    }
}

TEST(BuildKanjiRow, ExampleLine) {
    EXPECT_EQ(rowOf("亜 3021 U4e9c B1 S7 S8 ア つ.ぐ T1 や {Asia} {rank next}"),
              (std::map<std::size_t, std::string>{
                  {kcKanji, "亜"},
                  {kcOnReading, "ア"},
                  {kcKunReading, "つ.ぐ nanori: , や"},
                  {kcMeanings, "Asia, rank next"},
                  {kanjiCodeColumn('U'), "4e9c"},
                  {kanjiCodeColumn('B'), "1"},
                  {kanjiCodeColumn('S'), "7, 8"},
              }));
}

TEST(BuildKanjiRow, Cases) {
    using Cells = std::map<std::size_t, std::string>;
    const std::size_t S = kanjiCodeColumn('S');
    struct Case {
        const char* line;
        Cells cells;
    };
    const Case cases[] = {
        // Name readings without Kun readings.
        {"亜 3021 T1 や つぎ", {{0, "亜"}, {2, " nanori: , や, つぎ"}}},
        {"亜 3021 ア T2 つぐ", {{0, "亜"}, {1, "ア"}, {2, " rad. name: , つぐ"}}},
        // Other "T" tokens are appended whole; other capitals leave no trace.
        {"亜 3021 T3 DK2204 Z1 XJ05033", {{0, "亜"}, {2, "T3"}, {kanjiCodeColumn('X'), "J05033"}}},
        // Two blanks in a row end the parsing.
        {"亜 3021 S7  S8 {Asia}", {{0, "亜"}, {S, "7"}}},
        // Only the kanji, or the kanji and its JIS code.
        {"亜", {{0, "亜"}}},
        {"亜 3021", {{0, "亜"}}},
        // A single braced meaning loses only its own ",": "water", not "water,".
        {"水 3F65 S4 スイ みず {water}",
         {{0, "水"}, {1, "スイ"}, {2, "みず"}, {3, "water"}, {S, "4"}}},
        {"亜 3021 {a} {b c} {d}", {{0, "亜"}, {3, "a, b c, d"}}},
        // マ is 0x83 0x7D: its second byte is "}" but it stays マ.
        {"亜 3021 {マスト}", {{0, "亜"}, {3, "マスト"}}},
        // Katakana (the long vowel mark too) goes to On; anything else to Kun.
        {"亜 3021 ーア -あい あい- 1x", {{0, "亜"}, {1, "ーア"}, {2, "-あい, あい-, 1x"}}},
        // A token of one byte that is not a capital is a Kun reading.
        {"亜 3021 x", {{0, "亜"}, {2, "x"}}},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(rowOf(c.line), c.cells) << c.line;
    }
    EXPECT_FALSE(BuildKanjiRow("").has_value());
    EXPECT_FALSE(BuildKanjiRow(" 3021 S7").has_value());
}

TEST(BuildKanjiRow, RealLineWithLongCodesSection) {
    const SjisBytes data = test::fixture("kanjidic");
    NoProgress progress;
    const KanjidicIndex index(buildKanjidicRecords(data, progress).records);
    const MemoryDataSource src(data);
    const int n = FindKanjidicRecord(index, sj("学"));
    ASSERT_GE(n, 0);
    const auto row = BuildKanjiRow(ReadKanjidicLine(src, index, static_cast<std::size_t>(n)));
    ASSERT_TRUE(row.has_value());
    const auto cells = filled(*row);
    EXPECT_EQ(cells.at(kcOnReading), "ガク");
    EXPECT_EQ(cells.at(kcKunReading), "まな.ぶ nanori: , たか, のり");
    EXPECT_EQ(cells.at(kcMeanings), "study, learning, science");
    EXPECT_EQ(cells.at(kanjiCodeColumn('G')), "1");
    EXPECT_EQ(cells.at(kanjiCodeColumn('S')), "8");
    EXPECT_EQ(cells.at(kanjiCodeColumn('X')), "J0555C, J0555D, J14157");
}

class FakeKanjiList final : public KanjiRowSink {
  public:
    [[nodiscard]] int findRowByCaption(SjisView caption) const override {
        for (std::size_t i = 0; i < rows.size(); ++i) {
            if (rows[i].caption == caption) {
                return static_cast<int>(i);
            }
        }
        return -1;
    }
    void addKanjiRow(KanjiRow row) override { rows.push_back(std::move(row)); }
    std::vector<KanjiRow> rows;
};

TEST(AddKanjiRow, DuplicateCheckUnlessAutoClear) {
    const SjisBytes data = test::fixture("kanjidic");
    NoProgress progress;
    const KanjidicIndex index(buildKanjidicRecords(data, progress).records);
    const MemoryDataSource src(data);
    const auto n = static_cast<std::size_t>(FindKanjidicRecord(index, sj("日")));

    struct Case {
        bool check;
        bool autoClear;
        std::size_t rowsAfterTwoAdds;
    };
    for (const Case c : {Case{true, false, 1}, Case{false, false, 2}, Case{true, true, 2}}) {
        FakeKanjiList list;
        EXPECT_TRUE(AddKanjiRow(src, index, n, list, c.check, c.autoClear));
        EXPECT_EQ(AddKanjiRow(src, index, n, list, c.check, c.autoClear), c.rowsAfterTwoAdds == 2);
        EXPECT_EQ(list.rows.size(), c.rowsAfterTwoAdds);
        EXPECT_EQ(list.rows[0].caption, sj("日"));
        // The check alone, as a caller with rows of its own asks it.
        EXPECT_EQ(KanjiRowWanted(sj("日"), list, c.check, c.autoClear), c.rowsAfterTwoAdds == 2);
        EXPECT_TRUE(KanjiRowWanted(sj("月"), list, c.check, c.autoClear));
    }
    FakeKanjiList list;
    EXPECT_FALSE(AddKanjiRow(src, index, index.size(), list, true, false));
    EXPECT_TRUE(list.rows.empty());
}

} // namespace
} // namespace lexi::dictdata
