#pragma once
// The status-bar hints of the three result lists: the list's default text,
// or a text built from the row under the mouse.

#include "jtext/sjis.h"

#include <span>
#include <string_view>

namespace lexi::input {

using jtext::SjisBytes;
using jtext::SjisView;

inline constexpr std::string_view kDictListHint =
    "Right-click on list for more selection options, Double-click to lookup kanji...";
inline constexpr std::string_view kStudyListHint =
    "Right-click on list for more selection options, Double-click to lookup kanji...";
inline constexpr std::string_view kKanjiListHint =
    "Right-click on list for more selection options, Double-click to lookup in dictionary...";

// The cells of a row in column order (cells[0] is the caption). A row with
// fewer cells than a hint reads gives the hint built up to the missing one.

// Dictionary row (Word, Reading, Definition, Frequency Average):
// Word [" : " Reading] [" " romaji of Reading, or of Word when Reading is
// empty] " : " Definition [" [Freq avg " Frequency Average "]"]. The romaji
// part appears only with showRomaji and when the romaji is not empty.
[[nodiscard]] SjisBytes DictRowHint(std::span<const SjisView> cells, bool showRomaji);

// Study List row (Word/Kanji, Reading, Definition, Frequency, Date Added):
// Word [" : " Reading] [" : " romaji] " : " Definition [" [Freq " Frequency "]"].
[[nodiscard]] SjisBytes StudyRowHint(std::span<const SjisView> cells, bool showRomaji);

// Kanji Info row (Kanji, On, Kun, English Meanings, Frequency, ...):
// Kanji [" : " On [" " romaji]] [" : " Kun part [" " romaji]] " : " Meanings
// [" : Freq = " Frequency].
[[nodiscard]] SjisBytes KanjiRowHint(std::span<const SjisView> cells, bool showRomaji);

// The Kun Reading column up to the first " nanori: " or " rad. name: "
// (the whole column when neither occurs), blanks trimmed at both ends.
[[nodiscard]] SjisView KunPart(SjisView kunColumn) noexcept;

} // namespace lexi::input
