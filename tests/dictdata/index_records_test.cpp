// Index records: byte layout on disk, the EDICT orders and their sort, and
// the kanji lookup.

#include "dictdata/index_records.h"

#include "test_support.h"

#include <gtest/gtest.h>

#include <random>

namespace lexi::dictdata {
namespace {

using test::sj;

TEST(IndexRecordLayout, EdictRecordIsLittleEndianEightBytes) {
    const EdictIndexRecord r{0x01020304, 7, 0xAB, 0xC0DE};
    char bytes[kEdictRecordSize];
    encodeEdictRecord(r, bytes);
    EXPECT_EQ(std::string(bytes, 8), std::string("\x04\x03\x02\x01\x07\xAB\xDE\xC0", 8));
    EXPECT_EQ(decodeEdictRecord(bytes), r);
}

TEST(IndexRecordLayout, KanjidicRecordIsLittleEndianTwelveBytes) {
    KanjidicIndexRecord r{0x00112233, 0x0405, 40, {'\x88', '\x9F'}};
    char bytes[kKanjidicRecordSize];
    encodeKanjidicRecord(r, bytes);
    EXPECT_EQ(std::string(bytes, 12),
              std::string("\x33\x22\x11\x00\x05\x04\x28\x02\x88\x9F\x28\x00", 12));
    EXPECT_EQ(decodeKanjidicRecord(bytes), r);
}

// A codes section longer than 255 bytes: byte 6 is capped at 255 and the full
// start sits in bytes 10-11, which the loader then uses.
TEST(IndexRecordLayout, LongCodesSectionKeepsFullReadingsStart) {
    struct Case {
        std::uint16_t start;
        char byte6;
    };
    for (const Case c :
         {Case{254, '\xFE'}, Case{255, '\xFF'}, Case{300, '\xFF'}, Case{65535, '\xFF'}}) {
        KanjidicIndexRecord r{10, 5, c.start, {'\x8A', '\x77'}};
        char bytes[kKanjidicRecordSize];
        encodeKanjidicRecord(r, bytes);
        EXPECT_EQ(bytes[6], c.byte6) << c.start;
        EXPECT_EQ(decodeKanjidicRecord(bytes).readingsStart, c.start) << c.start;
    }
}

TEST(IndexRecordLayout, PaddingIgnoredBelow255) {
    // A file written by a writer that leaves junk in the padding.
    const std::string bytes("\x00\x00\x00\x00\x05\x00\x10\x02\x88\x9F\xEE\xEE", 12);
    EXPECT_EQ(decodeKanjidicRecord(bytes.data()).readingsStart, 0x10);
}

TEST(IndexRecordLayout, TrailingPartialRecordIgnored) {
    std::vector<EdictIndexRecord> records{{0, 6, 10, 20}, {31, 4, 8, 9}};
    SjisBytes file = encodeEdictIndexFile(records);
    ASSERT_EQ(file.size(), 16u);
    file += "\x01\x02\x03";
    EXPECT_EQ(decodeEdictIndexFile(file), records);
    std::vector<KanjidicIndexRecord> kr{{0, 3, 7, {'a', 'b'}}};
    SjisBytes kfile = encodeKanjidicIndexFile(kr) + std::string(11, 'x');
    EXPECT_EQ(decodeKanjidicIndexFile(kfile), kr);
}

TEST(EdictSortKey, TwoOrders) {
    struct Case {
        std::uint8_t kind;
        std::uint8_t keyLength;
        std::uint16_t gloss;
        int glossKey;
        int headwordKey;
    };
    const Case cases[] = {
        {jtext::tkKanji, 12, 40, 40, 3},   // (12 - 5) / 2
        {jtext::tkKanjiKana, 11, 7, 7, 3}, // (11 - 5) / 2
        {jtext::tkKanji, 4, 0, 0, 0},      // (4 - 5) / 2 truncates toward zero
        {jtext::tkKanji, 2, 1, 1, -1},     // (2 - 5) / 2
        {jtext::tkHiragana, 12, 65535, 65535, 10},
        {jtext::tkKatakana, 1, 3, 3, -1},
        {jtext::tkOther, 0, 3, 3, -2},
    };
    for (const Case& c : cases) {
        const EdictIndexRecord r{0, c.kind, c.keyLength, c.gloss};
        EXPECT_EQ(EdictSortKey(r, EdictIndexOrder::GlossLength), c.glossKey);
        EXPECT_EQ(EdictSortKey(r, EdictIndexOrder::HeadwordLength), c.headwordKey)
            << int{c.kind} << " " << int{c.keyLength};
    }
}

struct Item {
    int key;
    char id;
    friend bool operator==(const Item&, const Item&) = default;
};

std::string ids(const std::vector<Item>& v) {
    std::string s;
    for (const Item& i : v) {
        s += i.id;
    }
    return s;
}

// Traced by hand with the list quicksort (pivot (L+R)/2, swap when i <= j):
// 0..4 pivot 2 -> swap 0,4 -> swap 2,3 -> e b d c a; left 0..2 pivot 1 ->
// swap 0,2 -> d b e; right 3..4 -> swap -> a c.
TEST(SortIndexList, TracedExampleKeepsListOrderAmongEqualKeys) {
    std::vector<Item> v{{2, 'a'}, {1, 'b'}, {2, 'c'}, {1, 'd'}, {2, 'e'}};
    SortIndexList(v, [](const Item& i) { return i.key; });
    EXPECT_EQ(ids(v), "dbeac");
}

TEST(SortIndexList, EmptyAndSingle) {
    std::vector<Item> none;
    SortIndexList(none, [](const Item& i) { return i.key; });
    EXPECT_TRUE(none.empty());
    std::vector<Item> one{{5, 'x'}};
    SortIndexList(one, [](const Item& i) { return i.key; });
    EXPECT_EQ(ids(one), "x");
}

// The literal steps: recurse on the left part, loop on the right part.
void referenceSort(std::vector<Item>& a, int l, int r) {
    int i = 0;
    do {
        i = l;
        int j = r;
        const int p = a[static_cast<std::size_t>((l + r) / 2)].key;
        do {
            while (a[static_cast<std::size_t>(i)].key < p) {
                ++i;
            }
            while (a[static_cast<std::size_t>(j)].key > p) {
                --j;
            }
            if (i <= j) {
                std::swap(a[static_cast<std::size_t>(i)], a[static_cast<std::size_t>(j)]);
                ++i;
                --j;
            }
        } while (i <= j);
        if (l < j) {
            referenceSort(a, l, j);
        }
        l = i;
    } while (i < r);
}

TEST(SortIndexList, SameArrangementAsLiteralStepsOnRandomLists) {
    std::mt19937 rng(7);
    for (int round = 0; round < 300; ++round) {
        const auto n = static_cast<std::size_t>(rng() % 60 + 2);
        const int range = static_cast<int>(rng() % 8 + 1); // many equal keys
        std::vector<Item> v(n);
        for (std::size_t k = 0; k < n; ++k) {
            v[k] = {static_cast<int>(rng() % static_cast<unsigned>(range)),
                    static_cast<char>('!' + k)};
        }
        std::vector<Item> expected = v;
        referenceSort(expected, 0, static_cast<int>(n) - 1);
        SortIndexList(v, [](const Item& i) { return i.key; });
        ASSERT_EQ(v, expected) << "round " << round;
    }
}

TEST(EdictIndex, SortsOnlyWhenOrderDiffers) {
    // Gloss keys 2,1,2,1,2 and headword keys (kind 99: keyLength - 2) all 0.
    std::vector<EdictIndexRecord> recs;
    for (int k : {2, 1, 2, 1, 2}) {
        recs.push_back(
            {static_cast<std::int32_t>(recs.size()), 99, 2, static_cast<std::uint16_t>(k)});
    }
    EdictIndex index(recs);
    EXPECT_EQ(index.order(), EdictIndexOrder::FileOrder);
    index.ensureOrder(EdictIndexOrder::GlossLength);
    EXPECT_EQ(index.order(), EdictIndexOrder::GlossLength);
    std::vector<int> offsets;
    for (const auto& r : index) {
        offsets.push_back(r.lineOffset);
    }
    EXPECT_EQ(offsets, (std::vector<int>{3, 1, 4, 0, 2})); // as the traced example
    // All headword keys equal: the sort still runs its swaps from the current
    // arrangement, so the order among equals changes.
    index.ensureOrder(EdictIndexOrder::HeadwordLength);
    EXPECT_EQ(index.order(), EdictIndexOrder::HeadwordLength);
    offsets.clear();
    for (const auto& r : index) {
        offsets.push_back(r.lineOffset);
    }
    EXPECT_EQ(offsets, (std::vector<int>{0, 2, 4, 3, 1}));
    index.ensureOrder(EdictIndexOrder::HeadwordLength); // no change
    EXPECT_EQ(index[0].lineOffset, 0);
}

TEST(FindKanjidicRecord, BinarySearchOnUnsignedBytes) {
    std::vector<KanjidicIndexRecord> recs;
    for (const char* k : {"\x88\x9F", "\x88\xA0", "\x8A\x77", "\x90\x85", "\xE0\x40", "\xEA\xA4"}) {
        recs.push_back({static_cast<std::int32_t>(recs.size()), 0, 0, {k[0], k[1]}});
    }
    const KanjidicIndex index(recs);
    for (std::size_t i = 0; i < recs.size(); ++i) {
        EXPECT_EQ(FindKanjidicRecord(index, recs[i].kanjiView()), static_cast<int>(i));
    }
    EXPECT_EQ(FindKanjidicRecord(index, "\x88\x9E"), -1); // below the first
    EXPECT_EQ(FindKanjidicRecord(index, "\xEA\xA5"), -1); // above the last
    EXPECT_EQ(FindKanjidicRecord(index, "\x8A\x78"), -1); // between
    EXPECT_EQ(FindKanjidicRecord(index, "\x88"), -1);     // too short
    EXPECT_EQ(FindKanjidicRecord(index, "\x88\x9F\x41"), -1);
    EXPECT_EQ(FindKanjidicRecord(index, ""), -1);
    EXPECT_EQ(FindKanjidicRecord(KanjidicIndex{}, "\x88\x9F"), -1);
}

} // namespace
} // namespace lexi::dictdata
