#pragma once
// Makes the text of a PDF read back as it was printed where a CJK font gives
// a kanji and a radical of the same look one glyph. A PDF's ToUnicode map
// gives each glyph one text; Qt's PDF writer gives a shared glyph the lowest
// code point that uses it, so 手 comes back as U+2F3F KANGXI RADICAL HAND
// and searching the PDF for 上手 finds nothing. These functions map such
// radicals back to their ideographs.

#include <optional>
#include <string>
#include <string_view>

namespace lexi::printing {

// Rewrites one ToUnicode CMap (the text of its stream): every code whose
// text is a single radical or stroke with an equivalent ideograph gets that
// ideograph; all mappings are written out as single codes (bfchar). Nothing
// when no code needed it, or when the text is not a CMap with a codespace
// and bfrange/bfchar sections this can read.
[[nodiscard]] std::optional<std::string> MapRadicalsToIdeographs(std::string_view cmap);

// A whole PDF as Qt's PDF writer leaves it (a classic cross-reference table,
// ToUnicode streams not compressed) with an incremental update appended
// that replaces each ToUnicode CMap MapRadicalsToIdeographs changes. The
// original bytes stay as they are. Returns the PDF unchanged when no map
// needs it or when the file is not laid out as expected.
[[nodiscard]] std::string WithIdeographTextMaps(std::string pdf);

} // namespace lexi::printing
