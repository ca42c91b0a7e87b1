#pragma once
// The sort modes of the Kanji Info and Dictionary lists: column-header sort,
// position in the Input Area, and length.

#include "result_list.h"
#include "search_options.h"

namespace lexi::search {

// The key a row sorts by in position mode: the 1-based position of its caption
// in sortText; else of the caption without its last two bytes (a verb found by
// its stem); else of its first sub-item (reading); else 99999.
[[nodiscard]] long PositionKey(const ResultRow& row, SjisView sortText) noexcept;

// The larger of the caption's and the first sub-item's length in bytes.
[[nodiscard]] long LengthKey(const ResultRow& row) noexcept;

// Sorts the Kanji Info list by mode: ListSortMode::Auto re-sorts by the list's current
// column (nothing when none was chosen), ListSortMode::Position by ascending PositionKey
// against inputText (the whole Input Area text). Every other mode, ListSortMode::Length
// included, does nothing. Rows with equal keys keep their order.
void ApplyKanjiSortMode(ResultList& list, ListSortMode mode, SjisView inputText);

// As ApplyKanjiSortMode, and ListSortMode::Length sorts by descending LengthKey.
void ApplyDictSortMode(ResultList& list, ListSortMode mode, SjisView inputText);

} // namespace lexi::search
