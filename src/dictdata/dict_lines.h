#pragma once
// Reading EDICT and KANJIDIC lines, and their parts, through index records.
// Every reader is bounded by its own line: a record that points outside the
// data gives an empty text, never a crash.

#include "data_source.h"
#include "index_records.h"

#include <cstddef>

namespace lexi::dictdata {

// text without its trailing bytes of value 32 or below (blanks, CR, LF, ...).
[[nodiscard]] SjisView trimTrailingControls(SjisView text) noexcept;

// ---- EDICT ---------------------------------------------------------------

// The line of r without its line break (keyLength + glossLength bytes),
// untrimmed. Empty when r points outside the data.
[[nodiscard]] SjisView edictLineView(const DataSource& src, const EdictIndexRecord& r,
                                     SjisBytes& scratch);
// The key part of r (headword, blank, reading, blank: the bytes before the
// first "/").
[[nodiscard]] SjisView edictKeyPart(const DataSource& src, const EdictIndexRecord& r,
                                    SjisBytes& scratch);
// The gloss part of r (from the first "/" to the line end).
[[nodiscard]] SjisView edictGlossPart(const DataSource& src, const EdictIndexRecord& r,
                                      SjisBytes& scratch);
// The headword of a key part or line: the bytes before the first blank or
// "/" (scanned by character). The whole text when it has neither.
[[nodiscard]] SjisView edictHeadword(SjisView keyPartOrLine) noexcept;

// The line of r with trailing bytes <= 32 removed, as a view (see read()).
[[nodiscard]] SjisView readEdictLineView(const DataSource& src, const EdictIndexRecord& r,
                                         SjisBytes& scratch);
// The entry line of record n of index (current arrangement), trailing blanks
// and control characters removed. Empty when n >= index.size() or the record
// points outside the data.
[[nodiscard]] SjisBytes ReadEdictLine(const DataSource& src, const EdictIndex& index,
                                      std::size_t n);

// ---- KANJIDIC ------------------------------------------------------------

enum class KanjidicSection {
    Codes,    // the kanji, its JIS code and the code fields
    Readings, // the readings with their markers, up to the first "{"
    Meanings, // from the first "{" to the line end, the line's own break included
};

// One section of line n of index. Codes = [offset, offset + readingsStart),
// Readings = the next readingsLength bytes, Meanings = from there to the line
// end plus its line break (CR LF, LF or CR): it never reaches into a following
// line, even one that has no record. Empty when n is out of range or the
// record points outside the data; cut at the end of the data.
[[nodiscard]] SjisView readKanjidicSection(const DataSource& src, const KanjidicIndex& index,
                                           std::size_t n, KanjidicSection section,
                                           SjisBytes& scratch);

// Line n of index up to its line end, trailing bytes <= 32 removed, as a view.
[[nodiscard]] SjisView readKanjidicLineView(const DataSource& src, const KanjidicIndex& index,
                                            std::size_t n, SjisBytes& scratch);
// The same as an owned text (empty for n out of range or a record outside
// the data).
[[nodiscard]] SjisBytes ReadKanjidicLine(const DataSource& src, const KanjidicIndex& index,
                                         std::size_t n);

} // namespace lexi::dictdata
