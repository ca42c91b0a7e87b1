#pragma once
// The rules of the double-clicks on the result lists, as plain functions.

#include "jtext/sjis.h"
#include "search/search_options.h"

#include <string>
#include <string_view>

namespace lexi::app {

// True when a Dictionary caption holds a kanji, examined two bytes at a time
// from its first byte (pairs at bytes 1, 3, 5, ... while the pair's first
// byte lies before the last byte). A caption of 0 or 1 byte holds none.
[[nodiscard]] bool DictCaptionHasKanji(jtext::SjisView caption) noexcept;

// The Dictionary search text for a double-clicked kanji: Start gives
// kanji + "*", Anywhere "*" + kanji + "*", End "*" + kanji; Whole Word and no
// mode give the kanji alone.
[[nodiscard]] jtext::SjisBytes KanjiPatternForMatchMode(jtext::SjisView kanji,
                                                        search::MatchMode mode);

// Splits a hint "short|long" into the tooltip (before the first "|") and the
// status-bar text (after it). A hint without "|" is both.
struct HintParts {
    std::string tip;
    std::string status;
};
[[nodiscard]] HintParts SplitHint(std::string_view hint);

} // namespace lexi::app
