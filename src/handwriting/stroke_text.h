#pragma once
// The text form of a handwritten character, as lexidori-cli reads it and the
// stroke fixtures are written: one stroke per line, its points as "x,y"
// (whole numbers 0 to 299) separated by blanks (spaces, tabs, or the CR of a
// CR LF line end). Blank lines before the first stroke are
// skipped; the next blank line or the end of the text ends the character,
// and nothing after that blank line is read.

#include "handwriting/strokes.h"
#include "jtext/result.h"

#include <iosfwd>
#include <string>
#include <string_view>

namespace lexi::handwriting {

// The strokes of text. Errors name the line (1-based) and, for a point, its
// place on the line: 'line 3: point 2 is not x,y (two whole numbers)',
// 'line 3: point 2 (312,40) is off the canvas (0 to 299)', 'line 101: more
// than 100 strokes', 'line 7: more than 10000 points'. Text with no stroke at
// all gives an empty list, not an error.
[[nodiscard]] Result<Strokes> ParseStrokeText(std::string_view text);

// The same from a stream, read up to the blank line that ends the character
// (or the end of the stream, or the error). Memory stays bounded by the
// limits whatever the stream holds: a point longer than any valid one is an
// error as soon as it is seen.
[[nodiscard]] Result<Strokes> ReadStrokeText(std::istream& in);

// strokes in the text form ParseStrokeText reads back: one line per stroke,
// each ended by a line feed. An empty list gives an empty text.
[[nodiscard]] std::string FormatStrokeText(const Strokes& strokes);

} // namespace lexi::handwriting
