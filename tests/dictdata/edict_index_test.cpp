// The EDICT index's two arrangements: made once from the arrangements the
// searches have always used, kept across switches, and taken from a kept copy
// only when it is a real arrangement of the records.

#include "dictdata/edict_index.h"
#include "dictdata/index_check.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <memory>
#include <span>
#include <vector>

namespace lexi::dictdata {
namespace {

// Records with gloss keys 2,1,2,1,2,3,1 and headword keys (kind 99:
// keyLength - 2) 0,1,0,1,0,0,1; lineOffset is the file-order position.
std::vector<EdictIndexRecord> sample() {
    const int gloss[] = {2, 1, 2, 1, 2, 3, 1};
    const int key[] = {2, 3, 2, 3, 2, 2, 3};
    std::vector<EdictIndexRecord> recs;
    for (std::size_t i = 0; i < 7; ++i)
        recs.push_back({static_cast<std::int32_t>(i), 99, static_cast<std::uint8_t>(key[i]),
                        static_cast<std::uint16_t>(gloss[i])});
    return recs;
}

std::vector<int> offsets(const EdictIndex& index) {
    std::vector<int> out;
    for (const EdictIndexRecord& r : index)
        out.push_back(r.lineOffset);
    return out;
}

// What the list quicksort gives when the start-up sort and a first Japanese
// search run in turn on the records as loaded.
std::vector<int> sortedInTurn(std::vector<EdictIndexRecord> recs, bool headword) {
    SortIndexList(recs, [](const EdictIndexRecord& r) {
        return EdictSortKey(r, EdictIndexOrder::GlossLength);
    });
    if (headword)
        SortIndexList(recs, [](const EdictIndexRecord& r) {
            return EdictSortKey(r, EdictIndexOrder::HeadwordLength);
        });
    std::vector<int> out;
    for (const EdictIndexRecord& r : recs)
        out.push_back(r.lineOffset);
    return out;
}

TEST(EdictIndex, ArrangementsAreKeptAcrossSwitches) {
    const std::vector<int> gloss = sortedInTurn(sample(), false);
    const std::vector<int> headword = sortedInTurn(sample(), true);
    EdictIndex index(sample());
    for (int round = 0; round < 3; ++round) {
        index.sortBy(EdictIndexOrder::GlossLength);
        EXPECT_EQ(offsets(index), gloss) << round;
        index.ensureOrder(EdictIndexOrder::HeadwordLength);
        EXPECT_EQ(offsets(index), headword) << round;
    }
    index.sortBy(EdictIndexOrder::FileOrder);
    EXPECT_EQ(offsets(index), (std::vector<int>{0, 1, 2, 3, 4, 5, 6}));
    // The headword arrangement asked for first is still made from the gloss one.
    EdictIndex fresh(sample());
    fresh.sortBy(EdictIndexOrder::HeadwordLength);
    EXPECT_EQ(offsets(fresh), headword);
    for (std::size_t i = 0; i < fresh.size(); ++i)
        EXPECT_EQ(fresh.fileIndex(i), static_cast<std::size_t>(fresh[i].lineOffset));
}

TEST(EdictIndex, TakesOnlyRealArrangements) {
    EdictIndex made(sample());
    const auto g = made.arrangement(EdictIndexOrder::GlossLength);
    const auto h = made.arrangement(EdictIndexOrder::HeadwordLength);
    const std::vector<std::uint32_t> glossOrder(g.begin(), g.end());
    const std::vector<std::uint32_t> headwordOrder(h.begin(), h.end());
    struct Case {
        const char* name;
        std::vector<std::uint32_t> gloss;
        std::vector<std::uint32_t> headword;
        bool taken;
    };
    auto with = [](std::vector<std::uint32_t> v, std::size_t i, std::uint32_t p) {
        v[i] = p;
        return v;
    };
    auto shorter = [](std::vector<std::uint32_t> v) {
        v.pop_back();
        return v;
    };
    const Case cases[] = {
        {"as made", glossOrder, headwordOrder, true},
        {"one short", shorter(glossOrder), headwordOrder, false},
        {"a position twice", glossOrder, with(headwordOrder, 0, headwordOrder[1]), false},
        {"a position past the end", with(glossOrder, 3, 7), headwordOrder, false},
        {"keys out of order", headwordOrder, headwordOrder, false},
        {"the other way round", headwordOrder, glossOrder, false},
        {"empty", {}, {}, false},
    };
    for (const Case& c : cases) {
        EdictIndex index(sample());
        index.sortBy(EdictIndexOrder::GlossLength);
        EXPECT_EQ(index.adoptArrangements(c.gloss, c.headword), c.taken) << c.name;
        EXPECT_EQ(index.order(), EdictIndexOrder::GlossLength) << c.name;
        EXPECT_EQ(offsets(index), sortedInTurn(sample(), false)) << c.name;
        index.sortBy(EdictIndexOrder::HeadwordLength);
        EXPECT_EQ(offsets(index), sortedInTurn(sample(), true)) << c.name;
    }
}

// Kept arrangements read in place are checked when first used: a damaged or
// unsound one is never read, the index sorts instead.
TEST(EdictIndex, KeptArrangementsAreCheckedOnFirstUse) {
    EdictIndex made(sample());
    const auto g = made.arrangement(EdictIndexOrder::GlossLength);
    const auto h = made.arrangement(EdictIndexOrder::HeadwordLength);
    const std::vector<std::uint32_t> glossOrder(g.begin(), g.end());
    const std::vector<std::uint32_t> headwordOrder(h.begin(), h.end());
    auto sum = [](const std::vector<std::uint32_t>& v) {
        return KeptChecksum(reinterpret_cast<const char*>(v.data()), v.size() * 4);
    };
    struct Case {
        const char* name;
        std::vector<std::uint32_t> gloss;
        std::uint64_t glossSum;
        std::vector<std::uint32_t> headword;
        bool glossSound;
        bool headwordSound;
    };
    std::vector<std::uint32_t> twice = headwordOrder;
    twice[0] = twice[1];
    std::vector<std::uint32_t> past = glossOrder;
    past[3] = 7;
    const Case cases[] = {
        {"as made", glossOrder, sum(glossOrder), headwordOrder, true, true},
        {"checksum of other bytes", glossOrder, sum(glossOrder) ^ 1, headwordOrder, false, true},
        {"a position twice", glossOrder, sum(glossOrder), twice, true, false},
        {"a position past the end", past, sum(past), headwordOrder, false, true},
        {"keys out of order", headwordOrder, sum(headwordOrder), glossOrder, false, false},
    };
    for (const Case& c : cases) {
        for (const bool checkFirst : {false, true}) {
            EdictIndex index(sample());
            ASSERT_TRUE(index.adoptKeptArrangements(c.gloss, c.glossSum, c.headword,
                                                    sum(c.headword), nullptr))
                << c.name;
            if (checkFirst) {
                EXPECT_EQ(index.checkArrangement(EdictIndexOrder::GlossLength), c.glossSound)
                    << c.name;
                EXPECT_EQ(index.checkArrangement(EdictIndexOrder::HeadwordLength), c.headwordSound)
                    << c.name;
            }
            index.sortBy(EdictIndexOrder::GlossLength);
            EXPECT_EQ(offsets(index), sortedInTurn(sample(), false)) << c.name;
            index.sortBy(EdictIndexOrder::HeadwordLength);
            EXPECT_EQ(offsets(index), sortedInTurn(sample(), true)) << c.name;
            // Once checked, asking again gives the same answer.
            EXPECT_EQ(index.checkArrangement(EdictIndexOrder::GlossLength), c.glossSound) << c.name;
        }
    }
    EdictIndex index(sample());
    EXPECT_FALSE(index.adoptKeptArrangements(std::span(glossOrder).first(6), sum(glossOrder),
                                             headwordOrder, sum(headwordOrder), nullptr));
}

// Records read in place from index file bytes are the records decoded from
// them, and stay readable through copies and moves of the index, arranged or
// not, with the arranged records copied or read through the positions.
TEST(EdictIndex, RecordsInPlaceAndThroughCopies) {
    const std::vector<EdictIndexRecord> records = sample();
    const SjisBytes bytes = encodeEdictIndexFile(records);
    auto held = std::make_shared<SjisBytes>(bytes + "xyz"); // a partial record at the end
    EdictIndex inPlace(SjisView(*held), held);
    ASSERT_EQ(inPlace.size(), records.size());
    EXPECT_TRUE(std::ranges::equal(inPlace.records(), records));
    EXPECT_EQ(inPlace.recordsChecksum(), KeptChecksum(bytes.data(), bytes.size()));
    // Without anything keeping the bytes they are decoded.
    EdictIndex decoded(SjisView(bytes), nullptr);
    EXPECT_TRUE(std::ranges::equal(decoded.records(), records));
    EXPECT_NE(decoded.records().data(), static_cast<const void*>(bytes.data()));

    const std::vector<int> gloss = sortedInTurn(records, false);
    for (const bool copyRecords : {false, true}) {
        for (EdictIndex* source : {&inPlace, &decoded}) {
            EdictIndex original = *source;
            original.sortBy(EdictIndexOrder::GlossLength);
            if (copyRecords)
                original.copyArrangedRecords();
            EdictIndex copy = original;
            EdictIndex assigned;
            assigned = copy;
            EdictIndex moved = std::move(original);
            EXPECT_TRUE(original.empty());
            for (const EdictIndex* i : {&copy, &assigned, &moved}) {
                EXPECT_EQ(offsets(*i), gloss) << copyRecords;
                EXPECT_TRUE(std::ranges::equal(i->records(), records)) << copyRecords;
            }
        }
    }
}

TEST(EdictIndex, IdentityFollowsTheRecords) {
    const EdictIndex a(sample());
    const EdictIndex b(sample());
    const EdictIndex copy = a;
    EXPECT_NE(a.identity(), b.identity());
    EXPECT_EQ(copy.identity(), a.identity());
    EXPECT_NE(a.identity(), EdictIndex().identity());
}

} // namespace
} // namespace lexi::dictdata
