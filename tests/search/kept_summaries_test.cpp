// The arrangements and entry summaries kept beside the index files: read back
// as written, never used when they do not belong or are damaged, and every
// search answers the same from a kept file, a damaged or stale one, or none.

#include "search_fixture.h"

#include "support/temp_folder.h"

#include "search/english_search.h"
#include "search/japanese_search.h"
#include "search/kept_summaries.h"
#include "search/search_run.h"

#include "dictdata/index_files.h"
#include "jtext/terms.h"

#include <algorithm>
#include <chrono>
#include <cstring>
#include <filesystem>
#include <random>

#include <sys/stat.h>

namespace lexi::search::testing {
namespace {

namespace fs = std::filesystem;
using jtext::Utf8ToSjis;

struct Parts {
    KeptSummariesOwner owner;
    std::vector<std::uint32_t> gloss, headword;
    std::vector<EntryKeyInfo> keys;
    std::vector<GlossSignature> signatures;
    [[nodiscard]] std::string encode() const {
        return EncodeKeptSummaries(owner, gloss, headword, keys, signatures);
    }
};

Parts sampleParts(std::size_t count) {
    Parts p;
    p.owner = {123456, 1'700'000'000'000'000'000, 0xABCDEF0123456789ull, count};
    for (std::size_t i = 0; i < count; ++i) {
        p.gloss.push_back(static_cast<std::uint32_t>(count - 1 - i));
        p.headword.push_back(static_cast<std::uint32_t>(i));
        EntryKeyInfo k;
        k.head[0] = static_cast<char>('a' + i);
        k.headLength = static_cast<std::uint8_t>(i);
        k.flags = static_cast<std::uint8_t>(i % 3);
        p.keys.push_back(k);
        p.signatures.push_back({i * 0x0101010101010101ull, ~i});
    }
    return p;
}

bool sameKeys(std::span<const EntryKeyInfo> a, const std::vector<EntryKeyInfo>& b) {
    return a.size() == b.size() &&
           std::equal(a.begin(), a.end(), b.begin(), [](const auto& x, const auto& y) {
               return std::memcmp(&x, &y, sizeof x) == 0;
           });
}

TEST(KeptSummaries, ReadBackAsWritten) {
    for (std::size_t count : {0u, 1u, 5u}) {
        const Parts p = sampleParts(count);
        const std::string bytes = p.encode();
        const auto read = ParseKeptSummaries(bytes, p.owner);
        ASSERT_TRUE(read) << count;
        EXPECT_EQ(read->glossOrder, p.gloss);
        EXPECT_EQ(read->headwordOrder, p.headword);
        EXPECT_TRUE(sameKeys(read->keys, p.keys));
        EXPECT_TRUE(std::ranges::equal(read->signatures, p.signatures));
        EXPECT_TRUE(read->keysIntact() && read->signaturesIntact());
    }
}

// Every header field, the length and every section are checked (the
// summaries when a search is about to read them).
TEST(KeptSummaries, NeverUsedWhenTheyDoNotBelongOrAreDamaged) {
    const Parts p = sampleParts(5);
    const std::string good = p.encode();
    enum Caught { kOnReading, kKeys, kSignatures };
    struct Case {
        const char* name;
        std::function<void(std::string&, KeptSummariesOwner&)> spoil;
        Caught caught = kOnReading;
    };
    auto flip = [](std::size_t at) {
        return [at](std::string& b, KeptSummariesOwner&) { b[at] = static_cast<char>(b[at] ^ 1); };
    };
    // Sections: header 96, orders 2 x 32 (20 bytes + padding), keys 64, signatures 80.
    const Case cases[] = {
        {"other data size", [](std::string&, KeptSummariesOwner& o) { ++o.dataSize; }},
        {"other data time", [](std::string&, KeptSummariesOwner& o) { --o.dataChanged; }},
        {"other index", [](std::string&, KeptSummariesOwner& o) { o.indexHash ^= 4; }},
        {"other record count", [](std::string&, KeptSummariesOwner& o) { ++o.count; }},
        {"cut short by a byte", [](std::string& b, KeptSummariesOwner&) { b.pop_back(); }},
        {"a byte too long", [](std::string& b, KeptSummariesOwner&) { b.push_back('\0'); }},
        {"header only", [](std::string& b, KeptSummariesOwner&) { b.resize(96); }},
        {"empty", [](std::string& b, KeptSummariesOwner&) { b.clear(); }},
        {"magic", flip(0)},
        {"version", flip(8)},
        {"a checksum", flip(60)},
        {"gloss arrangement", flip(96 + 4)},
        {"headword arrangement", flip(128 + 19)},
        {"key summaries", flip(160 + 30), kKeys},
        {"gloss signatures", flip(224 + 79), kSignatures},
    };
    ASSERT_EQ(good.size(), 304u);
    for (const Case& c : cases) {
        std::string bytes = good;
        KeptSummariesOwner owner = p.owner;
        c.spoil(bytes, owner);
        const auto read = ParseKeptSummaries(bytes, owner);
        if (c.caught == kOnReading) {
            EXPECT_FALSE(read) << c.name;
            continue;
        }
        ASSERT_TRUE(read) << c.name;
        EXPECT_EQ(read->keysIntact(), c.caught != kKeys) << c.name;
        EXPECT_EQ(read->signaturesIntact(), c.caught != kSignatures) << c.name;
    }
}

// Word and reading of every Dictionary row.
std::vector<std::string> rowsIn(const ResultList& dict) {
    std::vector<std::string> rows;
    for (const ResultRow& r : dict.rows())
        rows.push_back(jtext::SjisToUtf8(r.caption) + "|" + jtext::SjisToUtf8(r.subItems[1]));
    return rows;
}

// The data of the fixture copied into a folder of its own, opened as the
// window opens it, with the kept file beside it.
class KeptFile : public ::testing::Test {
  protected:
    void SetUp() override {
        for (const char* name : {"edict", "kanjidic"})
            fs::copy_file(fs::path(LEXI_TEST_DATA) / name, m_dir / name);
        options.maxMatches = 10000;
        options.dictSort = ListSortMode::None;
    }

    [[nodiscard]] dictdata::Dictionaries open() const { return loadDictionaries(m_dir.string()); }
    [[nodiscard]] fs::path kept() const { return m_dir / "edict.sum"; }

    // Dictionary rows of each query in turn from one engine (the kept file
    // used when keep is set, taken before the first search when prepare is).
    std::vector<std::vector<std::string>> rowsOf(dictdata::Dictionaries& d,
                                                 const std::vector<const char*>& queries, bool keep,
                                                 bool prepare = false) {
        ScriptedUi ui;
        ResultList kanji{kKanjiListTag, KanjiColumnCaptions()};
        ResultList dict{kDictListTag, DictColumnCaptions()};
        SearchEngine engine{SearchData{d.edictIndex, d.kanjidicIndex, d.edict, d.kanjidic}, kanji,
                            dict, options, SearchUi{ui, ui, ui, ui}};
        if (keep)
            engine.keepSummariesIn(kept().string());
        if (prepare)
            engine.prepareForSearches();
        std::vector<std::vector<std::string>> out;
        for (const char* q : queries) {
            ui.input = Utf8ToSjis(q);
            engine.RunSearch(ui.input, false, SearchTarget::Dictionary);
            out.push_back(rowsIn(dict));
        }
        return out;
    }

    // Each query scanned alone on a fresh start (index sorted as at start-up,
    // no summaries): what the searches have always answered.
    std::vector<std::vector<std::string>> plainRowsOf(const std::vector<const char*>& queries) {
        std::vector<std::vector<std::string>> out;
        for (const char* q : queries) {
            dictdata::Dictionaries d = open();
            ScriptedUi ui;
            ResultList kanji{kKanjiListTag, KanjiColumnCaptions()};
            ResultList dict{kDictListTag, DictColumnCaptions()};
            bool notAborted = false;
            SearchRun run{options,
                          ui,
                          notAborted,
                          d.edict.source(),
                          d.kanjidic.source(),
                          d.edictIndex,
                          d.kanjidicIndex,
                          kanji,
                          dict,
                          SearchTarget::Dictionary,
                          {},
                          {},
                          nullptr,
                          nullptr};
            const jtext::SearchTerms terms = jtext::MakeSearchTerms(Utf8ToSjis(q), false, true);
            if (terms.japanese) {
                JapaneseDictionaryScan(run, terms.japaneseTerms);
            } else {
                d.edictIndex.sortBy(dictdata::EdictIndexOrder::GlossLength);
                SearchDictionaryByTerms(run, terms.required, terms.optional);
            }
            out.push_back(rowsIn(dict));
        }
        return out;
    }

    static ino_t inode(const fs::path& path) {
        struct stat st {};
        return ::stat(path.c_str(), &st) == 0 ? st.st_ino : 0;
    }
    static std::string bytesOf(const fs::path& path) { return test::readBytes(path); }

    test::TempFolder m_folder{"lexi-kept"};
    const fs::path m_dir = m_folder.path();
    PlainSearchOptions options;
};

// Japanese and English searches in turn, so that every arrangement is met
// after a switch.
const std::vector<const char*> kQueries = {"日本語を勉強する", "water",  "みず",     "tea",  "水色",
                                           "+green tea",       "東海道", "Japanese", "お茶", "k"};

TEST_F(KeptFile, SearchesAnswerTheSameWithAKeptFileOrWithout) {
    const auto plain = plainRowsOf(kQueries);
    for (std::size_t i = 0; i < kQueries.size(); ++i)
        ASSERT_FALSE(plain[i].empty()) << kQueries[i];
    for (options.maxMatches = 3; options.maxMatches <= 10000; options.maxMatches *= 3334) {
        fs::remove(kept());
        const auto few = plainRowsOf(kQueries);
        dictdata::Dictionaries early = open();
        (void)rowsOf(early, {}, true, true);
        EXPECT_TRUE(fs::exists(kept())) << "made before the first search";
        fs::remove(kept());
        dictdata::Dictionaries first = open();
        EXPECT_EQ(rowsOf(first, kQueries, false), few) << "no file";
        dictdata::Dictionaries second = open();
        EXPECT_EQ(rowsOf(second, kQueries, true), few) << "file written";
        ASSERT_TRUE(fs::exists(kept()));
        const ino_t written = inode(kept());
        dictdata::Dictionaries third = open();
        EXPECT_EQ(rowsOf(third, kQueries, true, true), few) << "file taken before";
        EXPECT_EQ(inode(kept()), written) << "a good file is not written again";
    }
}

TEST_F(KeptFile, ADamagedOrStaleFileIsMadeAgain) {
    const std::vector<const char*> queries = {"日本語を勉強する", "water"};
    const auto plain = plainRowsOf(queries);
    dictdata::Dictionaries d = open();
    (void)rowsOf(d, queries, true);
    const std::string good = bytesOf(kept());
    struct Case {
        const char* name;
        std::function<void()> spoil;
    };
    auto write = [this](const std::string& bytes) { test::writeBytes(kept(), bytes); };
    const Case cases[] = {
        {"a signature byte changed",
         [&] {
             std::string b = good;
             b[b.size() - 5] = static_cast<char>(b[b.size() - 5] ^ 0x40);
             write(b);
         }},
        {"a key summary byte changed",
         [&] {
             // After the header and the two arrangements.
             std::string b = good;
             const std::size_t at = 96 + 2 * ((d.edictIndex.size() * 4 + 15) / 16 * 16) + 1;
             b[at] = static_cast<char>(b[at] ^ 0x40);
             write(b);
         }},
        {"cut short", [&] { write(good.substr(0, good.size() / 2)); }},
        {"random bytes",
         [&] {
             std::string b = good;
             std::mt19937 random(3);
             for (char& c : b)
                 c = static_cast<char>(random());
             write(b);
         }},
        {"a folder in its place",
         [&] {
             fs::remove(kept());
             fs::create_directory(kept());
         }},
    };
    for (const Case& c : cases) {
        c.spoil();
        dictdata::Dictionaries again = open();
        EXPECT_EQ(rowsOf(again, queries, true), plain) << c.name;
        if (fs::is_directory(kept())) {
            fs::remove(kept());
            continue;
        }
        EXPECT_EQ(bytesOf(kept()), good) << c.name;
    }
    // The data changed after the file was written (same size, later time).
    fs::last_write_time(m_dir / "edict",
                        fs::last_write_time(m_dir / "edict") + std::chrono::hours(1));
    const ino_t before = inode(kept());
    dictdata::Dictionaries changed = open();
    EXPECT_EQ(rowsOf(changed, queries, true), plain);
    EXPECT_NE(inode(kept()), before);
}

TEST_F(KeptFile, VouchesOnlyForTheIndexItWasWrittenFor) {
    dictdata::Dictionaries d = open();
    (void)rowsOf(d, {"water"}, true);
    const std::string index = dictdata::encodeEdictIndexFile(d.edictIndex.records());
    const auto& file = d.edict.file();
    const KeptSummariesVoucher voucher(kept().string());
    EXPECT_TRUE(voucher.vouches(index, file.size(), file.changedNs()));
    std::string other = index;
    other[1] = static_cast<char>(other[1] ^ 1);
    EXPECT_FALSE(voucher.vouches(other, file.size(), file.changedNs()));
    EXPECT_FALSE(voucher.vouches(index.substr(8), file.size(), file.changedNs()));
    EXPECT_FALSE(voucher.vouches(index + "x", file.size(), file.changedNs()));
    EXPECT_FALSE(voucher.vouches(index, file.size() + 1, file.changedNs()));
    EXPECT_FALSE(voucher.vouches(index, file.size(), file.changedNs() + 1));
    EXPECT_FALSE(KeptSummariesVoucher((m_dir / "none").string())
                     .vouches(index, file.size(), file.changedNs()));
}

} // namespace
} // namespace lexi::search::testing
