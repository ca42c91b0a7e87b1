#pragma once
// The fixed-size index records of EDICT and KANJIDIC lines, their byte form
// in edict.ndx / kanjidic.ndx (little-endian whatever the host), the two
// in-memory index lists, the orders of the EDICT list and the kanji lookup.

#include "jtext/char_class.h"
#include "jtext/sjis.h"

#include <array>
#include <cstddef>
#include <cstdint>
#include <span>
#include <vector>

namespace lexi::dictdata {

using jtext::SjisBytes;
using jtext::SjisView;

// One EDICT entry line. The whole line without its line break is
// keyLength + glossLength bytes starting at lineOffset.
struct EdictIndexRecord {
    std::int32_t lineOffset = 0;   // byte offset of the line's first byte
    std::uint8_t headwordKind = 0; // ClassifyTextKind of the headword: 1, 4, 6, 7 or 99
    std::uint8_t keyLength = 0;    // bytes before the first "/" (at most 255)
    std::uint16_t glossLength = 0; // bytes from the first "/" to the line end

    friend bool operator==(const EdictIndexRecord&, const EdictIndexRecord&) = default;
};

// One KANJIDIC line. The readings start is held in 16 bits here; on disk the
// byte at offset 6 holds it capped at 255 and bytes 10-11 hold it in full.
struct KanjidicIndexRecord {
    std::int32_t lineOffset = 0;      // byte offset of the line's first byte
    std::uint16_t readingsLength = 0; // bytes of the readings section (up to the first "{")
    std::uint16_t readingsStart = 0;  // offset of the readings section from the line start
    std::array<char, 2> kanji{};      // the line's first two bytes

    [[nodiscard]] SjisView kanjiView() const noexcept { return {kanji.data(), kanji.size()}; }
    friend bool operator==(const KanjidicIndexRecord&, const KanjidicIndexRecord&) = default;
};

inline constexpr std::size_t kEdictRecordSize = 8;
inline constexpr std::size_t kKanjidicRecordSize = 12;

// Writes the 8-byte disk form of r to out[0..7].
void encodeEdictRecord(const EdictIndexRecord& r, char* out) noexcept;
// Reads a record from the 8 bytes at in[0..7].
[[nodiscard]] EdictIndexRecord decodeEdictRecord(const char* in) noexcept;
// Writes the 12-byte disk form of r to out[0..11]: byte 6 = readings start
// capped at 255, byte 7 = 2, bytes 10-11 = full readings start.
void encodeKanjidicRecord(const KanjidicIndexRecord& r, char* out) noexcept;
// Reads a record from in[0..11]. When byte 6 is below 255 it is the readings
// start (bytes 10-11 are ignored); when it is 255 the start is bytes 10-11.
[[nodiscard]] KanjidicIndexRecord decodeKanjidicRecord(const char* in) noexcept;

// The index file contents for a list of records (records in order, no header).
[[nodiscard]] SjisBytes encodeEdictIndexFile(std::span<const EdictIndexRecord> records);
[[nodiscard]] SjisBytes encodeKanjidicIndexFile(std::span<const KanjidicIndexRecord> records);
// The records of an index file's bytes; a trailing partial record is ignored.
[[nodiscard]] std::vector<EdictIndexRecord> decodeEdictIndexFile(SjisView bytes);
[[nodiscard]] std::vector<KanjidicIndexRecord> decodeKanjidicIndexFile(SjisView bytes);

// The arrangement of an EdictIndex. FileOrder is the arrangement right after
// loading or building, before any sort.
enum class EdictIndexOrder : int {
    FileOrder = -1,
    GlossLength = 0,    // ascending gloss length
    HeadwordLength = 5, // ascending headword length estimate
};

// The sort key of r under order: GlossLength -> glossLength; HeadwordLength ->
// keyLength - 2, or (keyLength - 5) / 2 truncated toward zero when the
// headword kind is 6 or 7. FileOrder gives 0 for every record.
[[nodiscard]] constexpr int EdictSortKey(const EdictIndexRecord& r,
                                         EdictIndexOrder order) noexcept {
    switch (order) {
    case EdictIndexOrder::GlossLength:
        return r.glossLength;
    case EdictIndexOrder::HeadwordLength:
        if (r.headwordKind == jtext::tkKanji || r.headwordKind == jtext::tkKanjiKana) {
            return (static_cast<int>(r.keyLength) - 5) / 2;
        }
        return static_cast<int>(r.keyLength) - 2;
    case EdictIndexOrder::FileOrder:
        break;
    }
    return 0;
}

// Sorts items[0..size) ascending by key(item) (an int) with the list
// quicksort: pivot at (L + R) / 2, inner scans that stop on equal keys, swap
// when i <= j. Not stable; the order among equal keys is the one these steps
// give from the current arrangement. Empty and one-item lists are unchanged.
template <typename T, typename KeyFn> void SortIndexList(std::vector<T>& items, KeyFn key);

// The KANJIDIC index list, always in file order (ascending kanji).
class KanjidicIndex {
  public:
    KanjidicIndex() = default;
    explicit KanjidicIndex(std::vector<KanjidicIndexRecord> records)
        : m_records(std::move(records)) {}

    [[nodiscard]] std::size_t size() const noexcept { return m_records.size(); }
    [[nodiscard]] bool empty() const noexcept { return m_records.empty(); }
    [[nodiscard]] const KanjidicIndexRecord& operator[](std::size_t i) const noexcept {
        return m_records[i];
    }
    [[nodiscard]] std::span<const KanjidicIndexRecord> records() const noexcept {
        return m_records;
    }
    [[nodiscard]] auto begin() const noexcept { return m_records.begin(); }
    [[nodiscard]] auto end() const noexcept { return m_records.end(); }

  private:
    std::vector<KanjidicIndexRecord> m_records;
};

// Binary search of index for the record whose kanji equals kanji, comparing
// unsigned bytes (a text of another length compares as a byte string, so it
// is never found). Returns the record's index, or -1. Relies on the lines
// being in ascending kanji order, as KANJIDIC is.
[[nodiscard]] int FindKanjidicRecord(const KanjidicIndex& index, SjisView kanji) noexcept;

// ---------------------------------------------------------------------------

template <typename T, typename KeyFn> void SortIndexList(std::vector<T>& items, KeyFn key) {
    // The ranges a partition step leaves are disjoint and each is sorted only
    // from its own contents, so sorting the smaller side first and looping on
    // the larger gives the same arrangement as the left-first recursion while
    // keeping the stack depth logarithmic.
    struct Sorter {
        std::vector<T>& a;
        KeyFn& keyOf;
        void run(std::ptrdiff_t l, std::ptrdiff_t r) {
            while (l < r) {
                std::ptrdiff_t i = l;
                std::ptrdiff_t j = r;
                const auto pivot = keyOf(a[static_cast<std::size_t>((l + r) / 2)]);
                do {
                    while (keyOf(a[static_cast<std::size_t>(i)]) < pivot) {
                        ++i;
                    }
                    while (pivot < keyOf(a[static_cast<std::size_t>(j)])) {
                        --j;
                    }
                    if (i <= j) {
                        if (i != j) {
                            std::swap(a[static_cast<std::size_t>(i)],
                                      a[static_cast<std::size_t>(j)]);
                        }
                        ++i;
                        --j;
                    }
                } while (i <= j);
                // Left part l..j, right part i..r.
                if (j - l < r - i) {
                    run(l, j);
                    l = i;
                } else {
                    run(i, r);
                    r = j;
                }
            }
        }
    };
    if (items.size() < 2) {
        return;
    }
    Sorter{items, key}.run(0, static_cast<std::ptrdiff_t>(items.size()) - 1);
}

} // namespace lexi::dictdata

#include "edict_index.h" // IWYU pragma: export
