// The built-in radical table and the data files made with it
// (src/radicals/data): shape of the table, pairs, and lists that agree with
// radkanji.dat and reach every KANJIDIC kanji.

#include "radicals/radical_data.h"
#include "radicals/radical_table.h"

#include <gtest/gtest.h>

#include <fstream>
#include <iterator>
#include <set>
#include <string>
#include <vector>

namespace {

using namespace lexi::radicals;

// Binary mode keeps every byte as stored; a file that cannot be opened reads as an empty string,
// which the KANJIDIC test takes as not installed.
std::string readFile(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

// Read once and shared by every test that looks at list contents.
const std::string& radkanjiDat() {
    static const std::string bytes = readFile(LEXI_RADICAL_DATA "/radkanji.dat");
    return bytes;
}

// The JIS code (row << 8 | cell) of kanji i of entry e in radkanji.dat.
int jisCode(const RadicalEntry& e, int i) {
    // Offsets count bytes and each kanji takes two, the row in the second byte: bytes 0x21 0x30
    // give 0x3021.
    const std::size_t at = e.offset + 2 * static_cast<std::size_t>(i);
    return (static_cast<unsigned char>(radkanjiDat()[at + 1]) << 8) |
           static_cast<unsigned char>(radkanjiDat()[at]);
}

// Entry 1 is a separator, so a group is always open before the first radical is counted; the group
// sizes add up to 241 radicals, which with 17 separators fill the 258 entries.
TEST(RadicalTable, SeparatorsAndStrokeGroups) {
    const std::vector<int> separators{1,   8,   37,  78,  122, 148, 178, 198, 209,
                                      221, 231, 239, 244, 249, 252, 254, 257};
    const std::vector<int> groupSizes{6, 28, 40, 43, 25, 29, 19, 10, 11, 9, 7, 4, 4, 2, 1, 2, 1};
    std::vector<int> seenSeparators;
    std::vector<int> seenSizes;
    // Each separator bumps the stroke count, so separator k must carry marker k and every radical
    // after it k strokes.
    int stroke = 0;
    for (int n = 1; n <= kRadicalEntryCount; ++n) {
        const RadicalEntry& e = entryOf(kRadicalTable, n);
        if (!isRadical(e)) {
            ++stroke;
            seenSeparators.push_back(n);
            seenSizes.push_back(0);
            EXPECT_EQ(e.marker, stroke) << n;
            EXPECT_EQ(e.offset, 0) << n;
            EXPECT_EQ(e.count, 0) << n;
            EXPECT_STREQ(e.character, "") << n;
            EXPECT_EQ(radicalOrdinal(kRadicalTable, n), 0) << n;
        } else {
            ++seenSizes.back();
            EXPECT_EQ(strokeCount(e), stroke) << n;
            EXPECT_STRNE(e.character, "") << n;
        }
    }
    EXPECT_EQ(seenSeparators, separators);
    EXPECT_EQ(seenSizes, groupSizes);
    // Ordinals skip separators: entry 2 is radical 1 and entry 258 the last, while numbers outside
    // 1 to 258 give 0.
    EXPECT_EQ(radicalOrdinal(kRadicalTable, 2), 1);
    EXPECT_EQ(radicalOrdinal(kRadicalTable, 258), kRadicalCount);
    EXPECT_EQ(radicalOrdinal(kRadicalTable, 0), 0);
    EXPECT_EQ(radicalOrdinal(kRadicalTable, 259), 0);
}

// A radical with no list of its own must be exactly the variant member of some pair, and the
// pair's other member must own a nonempty list; there are 18 such variants.
TEST(RadicalTable, EveryZeroCountRadicalIsAVariantOfADataRadical) {
    std::set<int> zeroCount;
    for (int n = 1; n <= kRadicalEntryCount; ++n) {
        const RadicalEntry& e = entryOf(kRadicalTable, n);
        if (isRadical(e) && e.count == 0)
            zeroCount.insert(n);
    }
    std::set<int> variants;
    for (const RadicalPair& p : kRadicalPairs) {
        variants.insert(p.variant);
        EXPECT_TRUE(isRadicalEntry(kRadicalTable, p.data)) << p.data;
        EXPECT_GT(entryOf(kRadicalTable, p.data).count, 0) << p.data;
        EXPECT_TRUE(isVariantMember(p.variant));
        EXPECT_FALSE(isVariantMember(p.data));
    }
    EXPECT_EQ(zeroCount.size(), 18u);
    EXPECT_EQ(zeroCount, variants);
}

TEST(RadicalTable, ListsFillRadkanjiDatInOrderSortedAndUnique) {
    const std::string& data = radkanjiDat();
    ASSERT_FALSE(data.empty());
    // Every byte must lie in 0x21 to 0x7E, the range of a JIS row or cell.
    for (const char c : data) {
        const auto b = static_cast<unsigned char>(c);
        ASSERT_TRUE(b >= 0x21 && b <= 0x7E) << int(b);
    }
    // Lists lie one after another in table order, without gaps or sharing.
    std::size_t next = 0;
    for (int n = 1; n <= kRadicalEntryCount; ++n) {
        const RadicalEntry& e = entryOf(kRadicalTable, n);
        if (e.count == 0)
            continue;
        // Lists skip zero-count entries but otherwise follow table order, each starting where the
        // last ended; a strictly rising code inside a list means sorted and free of duplicates.
        EXPECT_EQ(e.offset, next) << n;
        next = e.offset + 2 * std::size_t{e.count};
        ASSERT_LE(next, data.size()) << n;
        for (int i = 1; i < e.count; ++i)
            ASSERT_LT(jisCode(e, i - 1), jisCode(e, i)) << "entry " << n << " kanji " << i;
    }
    // The last list must end exactly at the end of the file, so no bytes are left over.
    EXPECT_EQ(next, data.size());
    // The conversion the panel uses gives two Shift-JIS bytes per code.
    EXPECT_EQ(RadicalKanjiFromFile(data).size(), data.size());
}

TEST(RadicalTable, RadimiHasOneNumberedMeaningPerRadical) {
    const std::string text = readFile(LEXI_RADICAL_DATA "/radimi.txt");
    const RadicalMeanings m = ParseRadicalMeanings(text);
    EXPECT_EQ(m.lines, kRadicalCount);
    std::size_t pos = 0;
    for (int ordinal = 1; ordinal <= kRadicalCount; ++ordinal) {
        const std::size_t end = text.find('\n', pos);
        ASSERT_NE(end, std::string::npos) << ordinal;
        const std::string line = text.substr(pos, end - pos);
        // Rebuilding the line from its ordinal and parsed meaning checks both the numbering and
        // that nothing outside the quotes is lost.
        EXPECT_EQ(line, std::to_string(ordinal) + " \"" + m.meanings[ordinal - 1] + "\"");
        EXPECT_FALSE(m.meanings[ordinal - 1].empty()) << ordinal;
        pos = end + 1;
    }
    // The file ends right after the last radical's line break.
    EXPECT_EQ(pos, text.size());
}

// Every kanji of KANJIDIC (the EUC-JP file of the kanjidic package) can be
// reached from some radical, and the lists hold nothing else.
TEST(RadicalTable, EveryKanjidicKanjiIsReachable) {
    const std::string kanjidic = readFile("/usr/share/edict/kanjidic");
    if (kanjidic.empty())
        GTEST_SKIP() << "/usr/share/edict/kanjidic is not installed";
    std::set<int> expected;
    std::size_t pos = 0;
    while (pos < kanjidic.size()) {
        // std::min turns npos from a last line without a break into the text's end; pos then
        // passes the size and the loop stops.
        const std::size_t end = std::min(kanjidic.find('\n', pos), kanjidic.size());
        // Only lines whose first byte is 0xA1 or above count as kanji; clearing bit 7 of both
        // EUC-JP bytes gives the JIS code, so 0xB0 0xA1 becomes 0x3021.
        if (end - pos >= 2 && static_cast<unsigned char>(kanjidic[pos]) >= 0xA1)
            expected.insert(((static_cast<unsigned char>(kanjidic[pos]) & 0x7F) << 8) |
                            (static_cast<unsigned char>(kanjidic[pos + 1]) & 0x7F));
        pos = end + 1;
    }
    std::set<int> reachable;
    // Separators have a count of 0 and add nothing, so iterating the whole table is enough.
    for (const RadicalEntry& e : kRadicalTable) {
        for (int i = 0; i < e.count; ++i)
            reachable.insert(jisCode(e, i));
    }
    EXPECT_EQ(expected.size(), 6355u);
    EXPECT_EQ(reachable, expected);
}

} // namespace
