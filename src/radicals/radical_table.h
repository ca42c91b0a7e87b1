#pragma once
// The built-in radical table: 258 entries in display order, numbered 1 to
// 258. An entry is a stroke-count separator or a radical; a radical's kanji
// list lies in radkanji.dat at its offset. Variant radicals have no list of
// their own and share their partner's through kRadicalPairs.

#include <array>
#include <cstdint>
#include <span>

namespace lexi::radicals {

inline constexpr int kRadicalEntryCount = 258;
inline constexpr int kRadicalCount = 241;
// Markers from this value up are radicals (50 + stroke count); below it, a
// separator's marker is its stroke count.
inline constexpr int kRadicalMarkerBase = 50;

struct RadicalEntry {
    std::uint8_t marker;
    std::uint16_t offset;  // byte offset of the kanji list in radkanji.dat
    std::uint16_t count;   // kanji in the list (two bytes each)
    const char* character; // the radical in UTF-8 (for drawing); "" for a separator
};

// Entry n is kRadicalTable[n - 1]. Generated together with radkanji.dat and
// radimi.txt (radical_table_data.cpp).
extern const std::array<RadicalEntry, kRadicalEntryCount> kRadicalTable;

// A table of the same shape; tests pass their own.
using RadicalTable = std::span<const RadicalEntry, kRadicalEntryCount>;

// A data radical and a variant radical that shares its list.
struct RadicalPair {
    int data;
    int variant;
};

// Pressing or releasing either member selects or releases both; the
// intersection reads the data member's list only. Entry 68 has two variants.
inline constexpr std::array<RadicalPair, 18> kRadicalPairs{{{194, 35},
                                                            {202, 36},
                                                            {55, 56},
                                                            {58, 59},
                                                            {68, 69},
                                                            {68, 70},
                                                            {171, 77},
                                                            {85, 86},
                                                            {91, 92},
                                                            {102, 101},
                                                            {124, 118},
                                                            {156, 120},
                                                            {161, 121},
                                                            {153, 146},
                                                            {251, 208},
                                                            {256, 238},
                                                            {79, 80},
                                                            {255, 230}}};

// True for a radical, false for a stroke-count separator.
[[nodiscard]] constexpr bool isRadical(const RadicalEntry& e) noexcept {
    return e.marker >= kRadicalMarkerBase;
}

// The stroke count of a separator or a radical.
[[nodiscard]] constexpr int strokeCount(const RadicalEntry& e) noexcept {
    return isRadical(e) ? e.marker - kRadicalMarkerBase : e.marker;
}

// Entry n (1 to 258) of table; requires 1 <= n <= 258.
[[nodiscard]] inline const RadicalEntry& entryOf(RadicalTable table, int n) noexcept {
    return table[static_cast<std::size_t>(n - 1)];
}

// True for entry numbers 1 to 258 whose entry is a radical.
[[nodiscard]] bool isRadicalEntry(RadicalTable table, int n) noexcept;

// The radical ordinal (1 to 241: radicals counted in table order, separators
// skipped) of entry n; 0 for a separator or a number outside 1 to 258.
[[nodiscard]] int radicalOrdinal(RadicalTable table, int n) noexcept;

// True when entry n is the variant member of a pair.
[[nodiscard]] bool isVariantMember(int n) noexcept;

} // namespace lexi::radicals
