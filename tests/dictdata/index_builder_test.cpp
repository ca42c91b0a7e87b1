// Building index records from data bytes: the header line, line breaks,
// record fields, and the lines no record can describe.

#include "dictdata/dict_lines.h"
#include "dictdata/index_builder.h"

#include "test_support.h"

#include <gtest/gtest.h>

namespace lexi::dictdata {
namespace {

using test::sj;
using test::u8;

// Keeps every percent the builder reports in call order and counts the begin and end calls, so a
// test can compare the whole progress sequence at once.
class RecordingProgress final : public IndexProgress {
  public:
    void begin(SjisView) override { ++begun; }
    void setPercent(int p) override { percents.push_back(p); }
    void end() override { ++ended; }
    int begun = 0;
    int ended = 0;
    std::vector<int> percents;
};

TEST(BuildEdictRecords, KeyAndGlossLengthsOfOneLine) {
    const SjisBytes line = sj("日本 [にほん] /Japan/Nippon/");
    // The entry ends in CR LF while the header ends in LF; the record must cover neither line
    // break.
    const SjisBytes data = "header /x/\n" + line + "\r\n";
    NoProgress progress;
    const auto built = buildEdictRecords(data, progress);
    ASSERT_EQ(built.records.size(), 1u);
    const EdictIndexRecord& r = built.records[0];
    // The header "header /x/\n" is 11 bytes and gets no record, so the first entry starts at byte
    // 11.
    EXPECT_EQ(r.lineOffset, 11);
    const std::size_t key = line.find('/');
    EXPECT_EQ(r.keyLength, key); // the blank before "/" included
    // The gloss runs from the first "/" to the last byte before the CR LF, so key plus gloss is
    // the whole line.
    EXPECT_EQ(r.glossLength, line.size() - key);
    EXPECT_EQ(r.headwordKind, jtext::tkKanji);
    EXPECT_EQ(built.skipped.total(), 0u);

    const MemoryDataSource src(data);
    const EdictIndex index(built.records);
    // Reading by record index gives back the line without its CR LF, byte for byte as built above.
    EXPECT_EQ(ReadEdictLine(src, index, 0), line);
    SjisBytes scratch;
    // The key part keeps its trailing blank; the headword below is the key part cut at that blank.
    EXPECT_EQ(edictKeyPart(src, r, scratch), sj("日本 [にほん] "));
    EXPECT_EQ(edictGlossPart(src, r, scratch), "/Japan/Nippon/");
    EXPECT_EQ(edictHeadword(edictKeyPart(src, r, scratch)), sj("日本"));
}

TEST(BuildEdictRecords, HeadwordKind) {
    struct Case {
        const char* line;
        int kind;
    };
    const Case cases[] = {
        {"カタカナ [かたかな] /katakana/", jtext::tkKatakana},
        {"ーー /long vowel marks/", jtext::tkKatakana}, // the marks count as katakana first
        {"ひらがな /hiragana/", jtext::tkHiragana},
        {"ABC /letters only/", jtext::tkOther},
        {"食べる [たべる] /to eat/", jtext::tkKanjiKana},
        {"水色 [みずいろ] /light blue/", jtext::tkKanji},
        {"缶ビール [かんビール] /canned beer/", jtext::tkKanji}, // kanji and katakana only
        {"日本/no blank before the slash/", jtext::tkKanji},
        {"ＦＡＸ /full-width letters/", jtext::tkOther},
    };
    for (const Case& c : cases) {
        // A three-byte header comes first because the first line is taken as a header and gets no
        // record.
        const SjisBytes data = "h/\n" + sj(c.line) + "\n";
        NoProgress progress;
        const auto built = buildEdictRecords(data, progress);
        ASSERT_EQ(built.records.size(), 1u) << c.line;
        EXPECT_EQ(built.records[0].headwordKind, c.kind) << c.line;
    }
}

// The same two entries with every kind of line break: same records apart
// from the offsets, which follow the bytes.
TEST(BuildEdictRecords, LineBreaks) {
    struct Case {
        const char* name;
        std::string data;
        std::vector<std::int32_t> offsets;
        std::size_t empty;
    };
    // Worked offsets: with LF the header "H/\n" is 3 bytes and "a /1/\n" is 6, giving 3 and 9;
    // with CR LF they are 4 and 7, giving 4 and 11. An empty line adds its break before "bb" and
    // is counted in skipped.empty instead of getting a record.
    const Case cases[] = {
        {"LF", "H/\na /1/\nbb /22/\n", {3, 9}, 0},
        {"CR LF", "H/\r\na /1/\r\nbb /22/\r\n", {4, 11}, 0},
        {"CR", "H/\ra /1/\rbb /22/\r", {3, 9}, 0},
        {"no final break", "H/\na /1/\nbb /22/", {3, 9}, 0},
        {"empty line LF", "H/\na /1/\n\nbb /22/\n", {3, 10}, 1},
        {"empty line CR LF", "H/\r\na /1/\r\n\r\nbb /22/\r\n", {4, 13}, 1},
        {"header only", "H/\r\n", {}, 0},
        {"header without break", "H /x/", {}, 0},
        {"empty data", "", {}, 0},
    };
    for (const Case& c : cases) {
        NoProgress progress;
        const auto built = buildEdictRecords(c.data, progress);
        std::vector<std::int32_t> offsets;
        for (const auto& r : built.records) {
            offsets.push_back(r.lineOffset);
        }
        EXPECT_EQ(offsets, c.offsets) << c.name;
        EXPECT_EQ(built.skipped.empty, c.empty) << c.name;
        // Lengths are compared only where both entries were built: "a " is key 2 with gloss "/1/"
        // of 3, and "bb " is key 3 with "/22/" of 4, whatever the break.
        if (built.records.size() == 2) {
            EXPECT_EQ(built.records[0].keyLength, 2) << c.name;
            EXPECT_EQ(built.records[0].glossLength, 3) << c.name;
            EXPECT_EQ(built.records[1].keyLength, 3) << c.name;
            EXPECT_EQ(built.records[1].glossLength, 4) << c.name;
        }
    }
}

// A lead byte right before the line break must not take the break with it.
TEST(BuildEdictRecords, LeadByteAtLineEndDoesNotSwallowTheBreak) {
    // \x82 is a Shift JIS lead byte standing last on the line "x\x82"; paired with the "\n", it
    // would merge the next line into this one. That line has no "/", so it counts as noDelimiter
    // and "ok /1/" starts at byte 6.
    const std::string data = "H/\nx\x82\nok /1/\n";
    NoProgress progress;
    const auto built = buildEdictRecords(data, progress);
    ASSERT_EQ(built.records.size(), 1u);
    EXPECT_EQ(built.records[0].lineOffset, 6);
    EXPECT_EQ(built.skipped.noDelimiter, 1u);
}

TEST(BuildEdictRecords, MalformedLinesAreSkippedAndCounted) {
    const SjisBytes data = test::fixture("edict-malformed");
    NoProgress progress;
    const auto built = buildEdictRecords(data, progress);
    // The counts are compared as a whole, so a line skipped for any other reason also fails the
    // test.
    SkippedLines expected;
    expected.empty = 1;
    expected.noDelimiter = 1;
    expected.tooLong = 2;
    EXPECT_EQ(built.skipped, expected);
    const MemoryDataSource src(data);
    const EdictIndex index(built.records);
    std::vector<std::string> lines;
    // Reading each record back shows that only the three well-formed entries were kept, in file
    // order.
    for (std::size_t i = 0; i < index.size(); ++i) {
        lines.push_back(u8(ReadEdictLine(src, index, i)));
    }
    EXPECT_EQ(lines, (std::vector<std::string>{"日本 [にほん] /(n) Japan/", "水 [みず] /(n) water/",
                                               "する /(vs-i) to do/"}));
}

TEST(BuildEdictRecords, LongestPartsThatFit) {
    const std::string key(254, 'k');
    const std::string gloss = "/" + std::string(65533, 'g') + "/";
    // A 254-byte key plus its blank gives keyLength 255, and 65533 bytes between two slashes give
    // glossLength 65535, the longest parts this test expects a record to keep.
    const std::string data = "H/\n" + key + " " + gloss + "\n";
    NoProgress progress;
    const auto built = buildEdictRecords(data, progress);
    ASSERT_EQ(built.records.size(), 1u);
    EXPECT_EQ(built.records[0].keyLength, 255);
    EXPECT_EQ(built.records[0].glossLength, 65535);
}

TEST(BuildEdictRecords, ProgressIsTruncatedPercentOfLineOffset) {
    // 100 bytes: header of 10, then 9 lines of 10 bytes.
    std::string data = "header /\n";
    data += '\n'; // an empty line at offset 9 keeps the lines at multiples of 10
    for (int i = 0; i < 9; ++i) {
        data += "ab /cdefg\n";
    }
    ASSERT_EQ(data.size(), 100u);
    RecordingProgress progress;
    const auto built = buildEdictRecords(data, progress);
    EXPECT_EQ(built.records.size(), 9u);
    // Each line after the header reports its offset times 100 divided by the size, truncated: the
    // empty line at 9 gives 9, the entries at 10 to 90 give 10 to 90, and nothing reports 100.
    EXPECT_EQ(progress.percents, (std::vector<int>{9, 10, 20, 30, 40, 50, 60, 70, 80, 90}));
}

TEST(BuildKanjidicRecords, SectionsOfALine) {
    const SjisBytes line = sj("亜 3021 U4e9c B1 S7 S8 ア つ.ぐ T1 や {Asia} {rank next}");
    const SjisBytes data = "# header\n" + line + "\n";
    NoProgress progress;
    const auto built = buildKanjidicRecords(data, progress);
    ASSERT_EQ(built.records.size(), 1u);
    const KanjidicIndexRecord& r = built.records[0];
    // The header "# header\n" is 9 bytes, so the entry line starts at offset 9.
    EXPECT_EQ(r.lineOffset, 9);
    EXPECT_EQ(r.kanjiView(), sj("亜"));
    // readingsStart is the byte length of the codes section, counted from the line start and
    // including the blank before the first reading; readingsLength runs up to the "{".
    EXPECT_EQ(r.readingsStart, sj("亜 3021 U4e9c B1 S7 S8 ").size());
    EXPECT_EQ(r.readingsLength, sj("ア つ.ぐ T1 や ").size());

    const MemoryDataSource src(data);
    const KanjidicIndex index(built.records);
    SjisBytes scratch;
    // The three sections cover the line without gaps: codes up to the readings, readings up to the
    // first "{", and meanings to the line's end with its break, which ReadKanjidicLine leaves out.
    EXPECT_EQ(readKanjidicSection(src, index, 0, KanjidicSection::Codes, scratch),
              sj("亜 3021 U4e9c B1 S7 S8 "));
    EXPECT_EQ(readKanjidicSection(src, index, 0, KanjidicSection::Readings, scratch),
              sj("ア つ.ぐ T1 や "));
    EXPECT_EQ(readKanjidicSection(src, index, 0, KanjidicSection::Meanings, scratch),
              "{Asia} {rank next}\n");
    EXPECT_EQ(ReadKanjidicLine(src, index, 0), line);
}

// 0x7B ("{") is also the second byte of ボ (0x83 0x7B): the readings end at
// the real "{", not inside ボ.
TEST(BuildKanjidicRecords, BraceFoundByCharacterNotByte) {
    const SjisBytes readings = sj("ボウ モウ ずきん ");
    // Guards the premise: the Shift JIS readings really hold a 0x7B byte ahead of the real brace.
    ASSERT_NE(readings.find('{'), SjisBytes::npos);
    const SjisBytes data = "#\n" + sj("帽 4B39 S12 ") + readings + "{cap}\n";
    NoProgress progress;
    const auto built = buildKanjidicRecords(data, progress);
    ASSERT_EQ(built.records.size(), 1u);
    // A byte-wise search would stop at the second byte of ボ and give a shorter length.
    EXPECT_EQ(built.records[0].readingsLength, readings.size());
}

// The real files: 帽 has ボ in its readings; 学 has a codes section longer
// than 255 bytes and is still indexed with its full readings start.
TEST(BuildKanjidicRecords, RealLinesWithBoReadingAndLongCodes) {
    const SjisBytes data = test::fixture("kanjidic");
    NoProgress progress;
    const auto built = buildKanjidicRecords(data, progress);
    EXPECT_EQ(built.skipped.total(), 0u);
    const MemoryDataSource src(data);
    const KanjidicIndex index(built.records);
    SjisBytes scratch;

    const int bo = FindKanjidicRecord(index, sj("帽"));
    ASSERT_GE(bo, 0);
    const SjisView boReadings = readKanjidicSection(src, index, static_cast<std::size_t>(bo),
                                                    KanjidicSection::Readings, scratch);
    // In UTF-8 ボ and ウ take 3 bytes each, so 7 bytes is "ボウ" and its blank.
    EXPECT_EQ(u8(boReadings).substr(0, 7), "ボウ ");
    EXPECT_EQ(readKanjidicSection(src, index, static_cast<std::size_t>(bo),
                                  KanjidicSection::Meanings, scratch)
                  .substr(0, 5),
              "{cap}");

    const int gaku = FindKanjidicRecord(index, sj("学"));
    ASSERT_GE(gaku, 0);
    const KanjidicIndexRecord& r = index[static_cast<std::size_t>(gaku)];
    // A readings start above 255 shows that the full start is kept, not clipped to 255.
    EXPECT_GT(r.readingsStart, 255);
    const SjisView codes = readKanjidicSection(src, index, static_cast<std::size_t>(gaku),
                                               KanjidicSection::Codes, scratch);
    EXPECT_EQ(u8(codes).substr(0, 9), "学 3358 ");
    // Even this long codes section ends with the blank before the readings, so no reading leaks
    // into it.
    EXPECT_EQ(codes.back(), ' ');
    const SjisView readings = readKanjidicSection(src, index, static_cast<std::size_t>(gaku),
                                                  KanjidicSection::Readings, scratch);
    EXPECT_EQ(u8(readings).substr(0, 6), "ガク");
}

TEST(BuildKanjidicRecords, MalformedLinesAreSkippedAndNeverReachedInto) {
    const SjisBytes data = test::fixture("kanjidic-malformed");
    NoProgress progress;
    const auto built = buildKanjidicRecords(data, progress);
    SkippedLines expected;
    expected.empty = 1;
    expected.noReading = 1;
    expected.noDelimiter = 1;
    expected.tooLong = 1;
    EXPECT_EQ(built.skipped, expected);

    const MemoryDataSource src(data);
    const KanjidicIndex index(built.records);
    std::vector<std::string> kanji;
    // Listing the kanji of the records shows which lines were kept and that file order is held.
    for (const auto& r : index) {
        kanji.push_back(u8(r.kanjiView()));
    }
    EXPECT_EQ(kanji, (std::vector<std::string>{"亜", "娃", "哀", "帽"}));
    // 娃 is followed by the skipped 阿 line, 哀 by an empty and a too long line.
    EXPECT_EQ(u8(ReadKanjidicLine(src, index, 1)),
              "娃 3023 U5a03 B38 S9 ア アイ うつく.しい {beautiful}");
    EXPECT_EQ(u8(ReadKanjidicLine(src, index, 2)), "哀 3025 U54c0 B30 S9 アイ あわ.れ {pathetic}");
    SjisBytes scratch;
    EXPECT_EQ(readKanjidicSection(src, index, 1, KanjidicSection::Meanings, scratch),
              "{beautiful}\n");
    // The meanings section keeps the line's own break as it is in the data: CR LF here, LF above.
    EXPECT_EQ(readKanjidicSection(src, index, 2, KanjidicSection::Meanings, scratch),
              "{pathetic}\r\n");
    // The last line has no line break.
    EXPECT_EQ(u8(ReadKanjidicLine(src, index, 3)),
              "帽 4B39 U5e3d B50 S12 ボウ モウ ずきん おお.う {cap} {headgear}");
    EXPECT_EQ(readKanjidicSection(src, index, 3, KanjidicSection::Meanings, scratch),
              "{cap} {headgear}");
}

} // namespace
} // namespace lexi::dictdata
