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

// Holds one of each input to EncodeKeptSummaries, so a test can encode them and then compare what
// ParseKeptSummaries gives back member by member. The owner is also what each parse is checked
// against.
struct Parts {
    KeptSummariesOwner owner;
    std::vector<std::uint32_t> gloss, headword;
    std::vector<EntryKeyInfo> keys;
    std::vector<GlossSignature> signatures;
    std::vector<std::uint64_t> headwordEntries;
    [[nodiscard]] std::string encode() const {
        return EncodeKeptSummaries(owner, gloss, headword, keys, signatures, headwordEntries);
    }
};

// Builds count records whose values are easy to tell apart. For count 5 the gloss arrangement is
// 4,3,2,1,0 and the headword arrangement 0,1,2,3,4, so one read in place of the other fails. The
// owner's last field is count, and a parse turns the file away when its record count differs.
Parts sampleParts(std::size_t count) {
    Parts p;
    p.owner = {123456, 1'700'000'000'000'000'000, 0xABCDEF0123456789ull, count};
    for (std::size_t i = 0; i < count; ++i) {
        p.gloss.push_back(static_cast<std::uint32_t>(count - 1 - i));
        p.headword.push_back(static_cast<std::uint32_t>(i));
        EntryKeyInfo k;
        // Each key differs in its first head byte, its length and its flags (i % 3 cycles 0, 1,
        // 2), so a key read back from the wrong place fails sameKeys.
        k.head[0] = static_cast<char>('a' + i);
        k.headLength = static_cast<std::uint8_t>(i);
        k.flags = static_cast<std::uint8_t>(i % 3);
        p.keys.push_back(k);
        p.signatures.push_back({i * 0x0101010101010101ull, ~i});
        // High half i + 1, low half i: record 2 gives 0x0000000300000002.
        p.headwordEntries.push_back(std::uint64_t{i + 1} << 32 | i);
    }
    return p;
}

// Compares keys with memcmp, so every byte of each EntryKeyInfo has to come back unchanged. The
// sizes are checked first because std::equal with three iterators takes its length from a alone.
bool sameKeys(std::span<const EntryKeyInfo> a, const std::vector<EntryKeyInfo>& b) {
    return a.size() == b.size() &&
           std::equal(a.begin(), a.end(), b.begin(), [](const auto& x, const auto& y) {
               return std::memcmp(&x, &y, sizeof x) == 0;
           });
}

TEST(KeptSummaries, ReadBackAsWritten) {
    // Count 0 leaves every section empty. Counts 1 and 5 give arrangements whose sizes are not
    // multiples of 16, so padding has to be written and then skipped on reading.
    for (std::size_t count : {0u, 1u, 5u}) {
        const Parts p = sampleParts(count);
        const std::string bytes = p.encode();
        const auto read = ParseKeptSummaries(bytes, p.owner);
        ASSERT_TRUE(read) << count;
        EXPECT_TRUE(std::ranges::equal(read->glossOrder, p.gloss));
        EXPECT_TRUE(std::ranges::equal(read->headwordOrder, p.headword));
        // Each section is vouched for apart from the read itself, so every intact check is asked
        // for here on an undamaged file.
        EXPECT_TRUE(read->glossOrderIntact() && read->headwordOrderIntact());
        EXPECT_TRUE(sameKeys(read->keys, p.keys));
        EXPECT_TRUE(std::ranges::equal(read->signatures, p.signatures));
        EXPECT_TRUE(std::ranges::equal(read->headwordEntries, p.headwordEntries));
        EXPECT_TRUE(read->keysIntact() && read->signaturesIntact() &&
                    read->headwordEntriesIntact());
    }
}

// Every header field, the length and every section are checked (the
// sections when a search is about to read them).
TEST(KeptSummaries, NeverUsedWhenTheyDoNotBelongOrAreDamaged) {
    // Five records give the 352-byte layout that the offsets below are written for. good is the
    // untouched copy that each case starts from.
    const Parts p = sampleParts(5);
    const std::string good = p.encode();
    // Says where each kind of damage must show. kOnReading means ParseKeptSummaries returns
    // nothing; any other value names the one section whose intact check alone must fail.
    enum Caught { kOnReading, kGlossOrder, kHeadwordOrder, kKeys, kSignatures, kHeadwords };
    struct Case {
        const char* name;
        std::function<void(std::string&, KeptSummariesOwner&)> spoil;
        Caught caught = kOnReading;
    };
    // Toggles the lowest bit of one byte, so the file keeps its length and only that byte differs.
    auto flip = [](std::size_t at) {
        return [at](std::string& b, KeptSummariesOwner&) { b[at] = static_cast<char>(b[at] ^ 1); };
    };
    // Sections: header 96, orders 2 x 32 (20 bytes + padding), keys 64, signatures 80,
    // headword lookup 48.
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
        {"an arrangement's checksum", flip(60), kHeadwordOrder},
        {"gloss arrangement", flip(96 + 4), kGlossOrder},
        {"headword arrangement", flip(128 + 19), kHeadwordOrder},
        {"key summaries", flip(160 + 30), kKeys},
        {"gloss signatures", flip(224 + 79), kSignatures},
        {"headword lookup", flip(304 + 33), kHeadwords},
        {"the lookup's checksum", flip(88 + 7), kHeadwords},
        {"lookup count changed", flip(80)},
        {"lookup count past two a record",
         [](std::string& b, KeptSummariesOwner&) {
             // The lookup count is the uint32 at offset 80. Eleven entries need 88 bytes, padded
             // to 96, so adding 48 bytes to the lookup's 48 makes the length agree with the count.
             // That leaves only the limit of two entries per record (10 here) to turn the file
             // away.
             const std::uint32_t many = 11;
             std::memcpy(b.data() + 80, &many, sizeof many);
             b.resize(b.size() + 48);
         }},
    };
    // Layout for five records: header 96, gloss arrangement at 96, headword arrangement at 128,
    // keys at 160, signatures at 224 and lookup at 304, ending at 352. In the header, 48 holds the
    // gloss arrangement's checksum, byte 60 lies in a checksum that vouches for the headword
    // arrangement, and 88 holds the lookup's checksum.
    ASSERT_EQ(good.size(), 352u);
    for (const Case& c : cases) {
        // Each case spoils its own copy of the bytes and the owner, so one case's damage never
        // carries into the next.
        std::string bytes = good;
        KeptSummariesOwner owner = p.owner;
        c.spoil(bytes, owner);
        const auto read = ParseKeptSummaries(bytes, owner);
        // A rejected file stops here. Every other case must still parse, with exactly one section
        // reporting damage.
        if (c.caught == kOnReading) {
            EXPECT_FALSE(read) << c.name;
            continue;
        }
        ASSERT_TRUE(read) << c.name;
        EXPECT_EQ(read->glossOrderIntact(), c.caught != kGlossOrder) << c.name;
        EXPECT_EQ(read->headwordOrderIntact(), c.caught != kHeadwordOrder) << c.name;
        EXPECT_EQ(read->keysIntact(), c.caught != kKeys) << c.name;
        EXPECT_EQ(read->signaturesIntact(), c.caught != kSignatures) << c.name;
        EXPECT_EQ(read->headwordEntriesIntact(), c.caught != kHeadwords) << c.name;
    }
}

// Word and reading of every Dictionary row.
std::vector<std::string> rowsIn(const ResultList& dict) {
    // Joins the caption and the second sub item with | after converting both back to UTF-8, so
    // rows compare as plain strings. Dictionary rows are padded to three sub items, so index 1
    // exists.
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
        // Only edict and kanjidic are copied. The kept file is written into this temporary folder
        // beside them and never touches the shared test data.
        for (const char* name : {"edict", "kanjidic"})
            fs::copy_file(fs::path(LEXI_TEST_DATA) / name, m_dir / name);
        // A cap of 10000 and no sort leave the rows in the order the search produced them, so any
        // difference caused by kept summaries shows.
        options.maxMatches = 10000;
        options.dictSort = ListSortMode::None;
    }

    // Loads fresh dictionaries from the copies on each call, so no engine starts with an index
    // already arranged by an earlier one.
    [[nodiscard]] dictdata::Dictionaries open() const { return loadDictionaries(m_dir.string()); }
    [[nodiscard]] fs::path kept() const { return m_dir / "edict.sum"; }

    // Dictionary rows of each query in turn from one engine (the kept file
    // used when keep is set, taken before the first search when prepare is).
    std::vector<std::vector<std::string>> rowsOf(dictdata::Dictionaries& d,
                                                 const std::vector<const char*>& queries, bool keep,
                                                 bool prepare = false) {
        // One engine serves every query, so an arrangement made for one query is met again by the
        // next.
        ScriptedUi ui;
        ResultList kanji{ListId::Kanji, KanjiColumnCaptions()};
        ResultList dict{ListId::Dict, DictColumnCaptions()};
        SearchEngine engine{SearchData{d.edictIndex, d.kanjidicIndex, d.edict, d.kanjidic}, kanji,
                            dict, options, SearchUi{ui, ui, ui, ui}};
        if (keep)
            engine.keepSummariesIn(kept().string());
        // With prepare set, the file is made or read before any search runs; the early and third
        // engines below rely on this.
        if (prepare)
            engine.prepareForSearches();
        std::vector<std::vector<std::string>> out;
        for (const char* q : queries) {
            // The scripted UI supplies the input text, so it is set anew before each query.
            ui.input = Utf8ToSjis(q);
            engine.RunSearch(ui.input, false, SearchTarget::Dictionary);
            // Each entry of out holds the Dictionary rows of one query.
            out.push_back(rowsIn(dict));
        }
        return out;
    }

    // Each query scanned alone on a fresh start (index sorted as at start-up,
    // no summaries): what the searches have always answered.
    std::vector<std::vector<std::string>> plainRowsOf(const std::vector<const char*>& queries) {
        std::vector<std::vector<std::string>> out;
        for (const char* q : queries) {
            // A fresh load per query keeps one query's sorting of the index from reaching the
            // next.
            dictdata::Dictionaries d = open();
            ScriptedUi ui;
            ResultList kanji{ListId::Kanji, KanjiColumnCaptions()};
            ResultList dict{ListId::Dict, DictColumnCaptions()};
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
            // Japanese terms are scanned over the index as loaded. English terms are searched only
            // after the index is sorted by gloss length.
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

    // Returns the file's inode, or 0 when stat fails. A file replaced by a new one shows a changed
    // number, while a file left in place keeps its number.
    static ino_t inode(const fs::path& path) {
        struct stat st {};
        return ::stat(path.c_str(), &st) == 0 ? st.st_ino : 0;
    }
    static std::string bytesOf(const fs::path& path) { return test::readBytes(path); }

    test::TempFolder m_folder{"lexi-kept"};
    // Must stay declared after m_folder: members are initialised in declaration order, and m_dir
    // reads the folder's path.
    const fs::path m_dir = m_folder.path();
    PlainSearchOptions options;
};

// Japanese and English searches in turn, so that every arrangement is met
// after a switch.
const std::vector<const char*> kQueries = {"日本語を勉強する", "water",  "みず",     "tea",  "水色",
                                           "+green tea",       "東海道", "Japanese", "お茶", "k"};

TEST_F(KeptFile, SearchesAnswerTheSameWithAKeptFileOrWithout) {
    // These rows use the 10000 cap from SetUp. Every query must give rows, or the comparisons
    // below would prove nothing.
    const auto plain = plainRowsOf(kQueries);
    for (std::size_t i = 0; i < kQueries.size(); ++i)
        ASSERT_FALSE(plain[i].empty()) << kQueries[i];
    // The body runs for maxMatches 3 only, since the next value, 3 × 3334 = 10002, is past 10000.
    for (options.maxMatches = 3; options.maxMatches <= 10000; options.maxMatches *= 3334) {
        // Removed first, so the early engine has to write the file itself.
        fs::remove(kept());
        const auto few = plainRowsOf(kQueries);
        dictdata::Dictionaries early = open();
        (void)rowsOf(early, {}, true, true);
        EXPECT_TRUE(fs::exists(kept())) << "made before the first search";
        // Removed again, so the first engine searches with no file and keep off, the second writes
        // the file while searching, and the third reads it during preparation.
        fs::remove(kept());
        dictdata::Dictionaries first = open();
        EXPECT_EQ(rowsOf(first, kQueries, false), few) << "no file";
        dictdata::Dictionaries second = open();
        EXPECT_EQ(rowsOf(second, kQueries, true), few) << "file written";
        ASSERT_TRUE(fs::exists(kept()));
        // Remembered so the third run can show that a matching file is read and left in place, not
        // replaced.
        const ino_t written = inode(kept());
        dictdata::Dictionaries third = open();
        EXPECT_EQ(rowsOf(third, kQueries, true, true), few) << "file taken before";
        EXPECT_EQ(inode(kept()), written) << "a good file is not written again";
    }
}

// Each case spoils the file written by a clean run. A new run must then give the same rows and
// write back the same bytes.
TEST_F(KeptFile, ADamagedOrStaleFileIsMadeAgain) {
    // With the conjugated forms, whose lookup is kept too.
    options.forms = true;
    const std::vector<const char*> queries = {"日本語を勉強する", "water"};
    // The rows of a run that finds no file and writes it.
    ASSERT_FALSE(fs::exists(kept()));
    dictdata::Dictionaries d = open();
    // The rows and file of this first run are the reference for every case. d's index size sets
    // the section offsets below.
    const auto plain = rowsOf(d, queries, true);
    const std::string good = bytesOf(kept());
    struct Case {
        const char* name;
        std::function<void()> spoil;
    };
    auto write = [this](const std::string& bytes) { test::writeBytes(kept(), bytes); };
    const Case cases[] = {
        {"a signature byte changed",
         [&] {
             // The last signature, before the headword lookup.
             std::string b = good;
             const std::size_t n = d.edictIndex.size();
             // With n records: header 96, each arrangement n × 4 bytes rounded up to 16, keys n ×
             // sizeof(EntryKeyInfo) rounded up to 16, then n signatures of 16 bytes each.
             // Subtracting 5 lands inside the last signature.
             const std::size_t at = 96 + 2 * ((n * 4 + 15) / 16 * 16) +
                                    (n * sizeof(EntryKeyInfo) + 15) / 16 * 16 + n * 16 - 5;
             b[at] = static_cast<char>(b[at] ^ 0x40);
             write(b);
         }},
        {"a headword lookup byte changed",
         [&] {
             std::string b = good;
             // The headword lookup is the last section, so the byte five from the end belongs to
             // it.
             b[b.size() - 5] = static_cast<char>(b[b.size() - 5] ^ 0x40);
             write(b);
         }},
        {"an arrangement byte changed",
         [&] {
             // In the headword-length arrangement, which the Japanese
             // search reads first.
             std::string b = good;
             // Skips the header and the padded gloss arrangement. Offset 2 lies in the first entry
             // of the headword arrangement.
             const std::size_t at = 96 + (d.edictIndex.size() * 4 + 15) / 16 * 16 + 2;
             b[at] = static_cast<char>(b[at] ^ 0x01);
             write(b);
         }},
        {"two positions swapped in the gloss arrangement",
         [&] {
             // Still a checksum to match: the file was written that way, and
             // its gloss keys are then out of order.
             std::string b = good;
             const std::size_t n = d.edictIndex.size();
             // Swaps the first and last four-byte entries of the gloss arrangement. Storing a
             // fresh checksum of its n × 4 bytes at offset 48 then leaves only the order itself
             // wrong.
             std::swap_ranges(b.begin() + 96, b.begin() + 100, b.begin() + 96 + 4 * (n - 1));
             const std::uint64_t sum = dictdata::KeptChecksum(b.data() + 96, n * 4);
             std::memcpy(b.data() + 48, &sum, sizeof sum);
             write(b);
         }},
        {"a key summary byte changed",
         [&] {
             // After the header and the two arrangements.
             std::string b = good;
             // Skips the header and both padded arrangements; + 1 is the second byte of the first
             // key summary.
             const std::size_t at = 96 + 2 * ((d.edictIndex.size() * 4 + 15) / 16 * 16) + 1;
             b[at] = static_cast<char>(b[at] ^ 0x40);
             write(b);
         }},
        {"cut short", [&] { write(good.substr(0, good.size() / 2)); }},
        {"random bytes",
         [&] {
             std::string b = good;
             // Fixed seed 3 gives the same bytes on every run; each byte is the low byte of one
             // draw.
             std::mt19937 random(3);
             for (char& c : b)
                 c = static_cast<char>(random());
             write(b);
         }},
        {"a folder in its place",
         [&] {
             // A directory at the file's path can be neither read nor replaced, yet the search
             // must still answer the same.
             fs::remove(kept());
             fs::create_directory(kept());
         }},
    };
    for (const Case& c : cases) {
        c.spoil();
        dictdata::Dictionaries again = open();
        EXPECT_EQ(rowsOf(again, queries, true), plain) << c.name;
        // No file could be written here, so the byte check is skipped. The folder is removed, and
        // the next case writes its own file from good.
        if (fs::is_directory(kept())) {
            fs::remove(kept());
            continue;
        }
        // Bytes equal to the first run's file show that the damaged file was replaced by a fresh,
        // identical one.
        EXPECT_EQ(bytesOf(kept()), good) << c.name;
    }
    // The data changed after the file was written (same size, later time).
    fs::last_write_time(m_dir / "edict",
                        fs::last_write_time(m_dir / "edict") + std::chrono::hours(1));
    // The change time was moved an hour on with the size kept, so the file no longer belongs. A
    // changed inode shows it was replaced.
    const ino_t before = inode(kept());
    dictdata::Dictionaries changed = open();
    EXPECT_EQ(rowsOf(changed, queries, true), plain);
    EXPECT_NE(inode(kept()), before);
}

TEST_F(KeptFile, VouchesOnlyForTheIndexItWasWrittenFor) {
    dictdata::Dictionaries d = open();
    (void)rowsOf(d, {"water"}, true);
    // The index encoded as it would be written to its file, built from the records the search
    // used.
    const std::string index = dictdata::encodeEdictIndexFile(d.edictIndex.records());
    const auto& file = d.edict.file();
    // The voucher reads the kept file at this path and checks the encoded index, the data size and
    // the data change time against it. Each one must match exactly.
    const KeptSummariesVoucher voucher(kept().string());
    EXPECT_TRUE(voucher.vouches(index, file.size(), file.changedNs()));
    std::string other = index;
    // One changed byte, eight bytes cut from the front, one byte added, a size one larger and a
    // time one nanosecond later each make the voucher refuse; so does a path with no file.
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
