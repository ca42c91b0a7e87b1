// The check that index records fit their data: the records the builder makes
// always fit (also around lines it skips and CR LF breaks), and each way a
// record can stop fitting is named.

#include "dictdata/index_builder.h"
#include "dictdata/index_check.h"

#include "test_support.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

namespace lexi::dictdata {
namespace {

using test::sj;

// CheckEdictRecords and CheckKanjidicRecords return an empty string when the records fit the data,
// and otherwise a message naming the problem.
TEST(CheckRecords, BuiltRecordsFit) {
    NoProgress progress;
    for (const char* name : {"edict", "edict-malformed"}) {
        const SjisBytes data = test::fixture(name);
        EXPECT_EQ(CheckEdictRecords(buildEdictRecords(data, progress).records, data), "") << name;
    }
    for (const char* name : {"kanjidic", "kanjidic-malformed"}) {
        const SjisBytes data = test::fixture(name);
        EXPECT_EQ(CheckKanjidicRecords(buildKanjidicRecords(data, progress).records, data), "")
            << name;
    }
    // With no records, data holding only a header, or nothing at all, still fits.
    const SjisBytes noEntries = "header only";
    EXPECT_EQ(CheckEdictRecords({}, noEntries), "");
    EXPECT_EQ(CheckKanjidicRecords({}, ""), "");
}

// EDICT data of 20 entries with a line no record describes after the second
// and CR LF breaks near the end, so that records 1, 2 and 19 are not among
// the ones made again from their lines.
SjisBytes edictData() {
    // The header line gets no record, so record 1 is the line for i = 0.
    SjisBytes d = sj("　？？？ /EDICT header/\n");
    for (int i = 0; i < 20; ++i) {
        // Each entry reads "語<i> [ご] /word <i>/": the key runs up to the first "/", blank
        // included, and the gloss runs from there to the last "/".
        d += sj("語") + std::to_string(i) + sj(" [ご] /word ") + std::to_string(i) + "/";
        // Entries 17 to 19 end in CR LF and the others in LF, so the check must handle both
        // breaks.
        d += i >= 17 ? "\r\n" : "\n";
        // The 14-byte line "no slash here\n" after the second entry gets no record, leaving a line
        // between records 2 and 3 that no record describes.
        if (i == 1)
            d += "no slash here\n";
    }
    return d;
}

TEST(CheckRecords, EdictDamageIsNamed) {
    const SjisBytes data = edictData();
    NoProgress progress;
    const std::vector<EdictIndexRecord> good = buildEdictRecords(data, progress).records;
    ASSERT_EQ(good.size(), 20u);
    ASSERT_EQ(CheckEdictRecords(good, data), "");
    using Records = std::vector<EdictIndexRecord>;
    struct Case {
        const char* name;
        std::function<void(Records&)> spoil;
        const char* problem;
    };
    // Messages number records from 1, so r[0] is record 1, and each expected text need only be
    // part of the message. Growing record 2's gloss by 14 bytes makes it reach through the whole
    // "no slash here\n" line after it.
    const Case cases[] = {
        {"negative offset", [](Records& r) { r[0].lineOffset = -1; },
         "record 1: line offset outside the data file"},
        {"offset past the end", [&](Records& r) { r[5].lineOffset += 100000; },
         "record 6: line offset outside"},
        {"records swapped", [](Records& r) { std::swap(r[3], r[4]); },
         "record 4: a line before it has no record"},
        {"doubled", [&](Records& r) { r.insert(r.end(), good.begin(), good.end()); },
         "record 21: line offset out of file order"},
        {"a record dropped", [](Records& r) { r.erase(r.begin() + 7); },
         "record 8: a line before it has no record"},
        {"the last record dropped", [](Records& r) { r.pop_back(); },
         "a line after record 19 has no record"},
        {"offset inside a line", [](Records& r) { r[1].lineOffset += 1; },
         "record 2: line offset not at the start"},
        {"key one byte short", [](Records& r) { r[1].keyLength -= 1; }, "record 2: key length"},
        {"key up to the line's last \"/\"",
         [](Records& r) {
             r[1].keyLength += 7; // over "/word 1"
             r[1].glossLength -= 7;
         },
         "record 2: key length not up to the line's first"},
        {"gloss one byte short", [](Records& r) { r[2].glossLength -= 1; },
         "record 3: gloss length"},
        {"gloss over the line after it", [](Records& r) { r[1].glossLength += 14; },
         "gloss length reaches over a line break"},
        {"no such kind", [](Records& r) { r[2].headwordKind = 3; }, "record 3: no such headword"},
        {"kind of another line", [](Records& r) { r[0].headwordKind = jtext::tkKanjiKana; },
         "record 1: headword kind not that of its line"},
        {"kind of another line, record not sampled",
         [](Records& r) { r[18].headwordKind = jtext::tkKanjiKana; },
         "record 19: headword kind not that of its line"},
    };
    for (const Case& c : cases) {
        Records records = good;
        // Each case spoils its own copy of the good records, so one case's damage never carries
        // into the next.
        c.spoil(records);
        const std::string problem = CheckEdictRecords(records, data);
        EXPECT_NE(problem.find(c.problem), std::string::npos) << c.name << ": " << problem;
    }
    // Data cut short: records reach past its end.
    EXPECT_NE(CheckEdictRecords(good, SjisView(data).substr(0, data.size() - 3)), "");
}

// One flipped bit in any record's headword kind is seen, whether or not the
// flipped value is a kind the builder gives (6 and 7, 4 and 6 are one bit
// apart).
TEST(CheckRecords, EveryFlippedKindBitIsSeen) {
    const SjisBytes data = test::fixture("edict");
    NoProgress progress;
    std::vector<EdictIndexRecord> records = buildEdictRecords(data, progress).records;
    ASSERT_GT(records.size(), 100u);
    int validFlips = 0;
    // Every record has each of its 8 kind bits flipped in turn, and the check must name the
    // headword kind every time.
    for (EdictIndexRecord& r : records) {
        const std::uint8_t kind = r.headwordKind;
        for (int bit = 0; bit < 8; ++bit) {
            r.headwordKind = static_cast<std::uint8_t>(kind ^ (1u << bit));
            const std::string problem = CheckEdictRecords(records, data);
            EXPECT_NE(problem.find("headword kind"), std::string::npos)
                << "offset " << r.lineOffset << " bit " << bit << ": '" << problem << "'";
            const std::uint8_t k = r.headwordKind;
            // Counts flips that land on a value this test treats as a valid kind; such flips can
            // only be caught by comparing the kind with the record's own line.
            validFlips += k == 1 || k == 4 || k == 6 || k == 7 || k == 99;
        }
        // The kind is put back before the next record, so only one record is wrong at a time.
        r.headwordKind = kind;
    }
    EXPECT_GT(validFlips, 0); // the fixture has flips to another valid kind
}

TEST(CheckRecords, KanjidicDamageIsNamed) {
    const SjisBytes data = test::fixture("kanjidic-malformed");
    NoProgress progress;
    const std::vector<KanjidicIndexRecord> good = buildKanjidicRecords(data, progress).records;
    // At least three records are needed because the cases touch r[0] to r[2].
    ASSERT_GE(good.size(), 3u);
    using Records = std::vector<KanjidicIndexRecord>;
    struct Case {
        const char* name;
        std::function<void(Records&)> spoil;
        const char* problem;
    };
    const Case cases[] = {
        {"negative offset", [](Records& r) { r[0].lineOffset = -5; }, "record 1: line offset"},
        {"records swapped", [](Records& r) { std::swap(r[1], r[2]); },
         "record 2: a line before it has no record"},
        {"a record dropped", [](Records& r) { r.erase(r.begin() + 1); },
         "record 2: a line before it has no record"},
        {"the last record dropped", [](Records& r) { r.pop_back(); }, "has no record"},
        {"readings start moved", [](Records& r) { r[1].readingsStart += 1; },
         "record 2: lengths or kanji"},
        {"readings one byte short", [](Records& r) { r[2].readingsLength -= 1; },
         "record 3: lengths or kanji"},
        {"kanji changed", [](Records& r) { r[0].kanji[1]++; }, "record 1: lengths or kanji"},
    };
    // Kanjidic damage to the lengths or the kanji is reported under the one text "lengths or
    // kanji", not per field.
    for (const Case& c : cases) {
        Records records = good;
        c.spoil(records);
        const std::string problem = CheckKanjidicRecords(records, data);
        EXPECT_NE(problem.find(c.problem), std::string::npos) << c.name << ": " << problem;
    }
}

TEST(CheckRecords, WrittenAfterData) {
    // True when the first time is not earlier than the second; a zero on either side counts as
    // unknown and also gives true.
    EXPECT_TRUE(WrittenAfterData(20, 10));
    EXPECT_TRUE(WrittenAfterData(10, 10)); // written within the same tick
    EXPECT_FALSE(WrittenAfterData(9, 10));
    EXPECT_TRUE(WrittenAfterData(0, 10)); // unknown times pass
    EXPECT_TRUE(WrittenAfterData(10, 0));
}

} // namespace
} // namespace lexi::dictdata
