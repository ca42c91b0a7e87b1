#pragma once
// Building index records from a data file's bytes. Pure: no files, no
// settings. The header line gets no record; lines that no record can
// describe are skipped and counted.

#include "index_records.h"

#include <cstddef>
#include <optional>
#include <vector>

namespace lexi::dictdata {

// Told how far a build has come.
class IndexProgress {
  public:
    virtual ~IndexProgress() = default;
    // A build starts; title is "Building Kanjidic Index File..." or
    // "Building Edict Index File..." (ASCII).
    virtual void begin(SjisView title) = 0;
    // line offset * 100 / data size, truncated; called when the value changes.
    virtual void setPercent(int percent) = 0;
    // The build is over (also after a failed write).
    virtual void end() = 0;
};

// Ignores everything.
class NoProgress final : public IndexProgress {
  public:
    void begin(SjisView) override {}
    void setPercent(int) override {}
    void end() override {}
};

// Counts of lines that got no record, by reason.
struct SkippedLines {
    std::size_t empty = 0;       // a line with no bytes (between two line breaks)
    std::size_t noDelimiter = 0; // EDICT: no "/"; KANJIDIC: no "{" after the readings
    std::size_t noReading = 0;   // KANJIDIC: no double-byte character after the kanji
    std::size_t tooLong = 0;     // a part longer than its record field holds

    [[nodiscard]] std::size_t total() const noexcept {
        return empty + noDelimiter + noReading + tooLong;
    }
    friend bool operator==(const SkippedLines&, const SkippedLines&) = default;
};

template <typename Record> struct IndexBuild {
    std::vector<Record> records;
    SkippedLines skipped;
};

// ---- One line, as the builders read it (shared with the index check) ------

// True for CR and LF.
[[nodiscard]] constexpr bool isLineBreak(char c) noexcept {
    return c == '\r' || c == '\n';
}
// The position of the first CR or LF at or after from, or data.size().
[[nodiscard]] std::size_t findLineBreak(SjisView data, std::size_t from) noexcept;
// The position after the line break at e (CR LF counts as one break); e itself
// when e >= data.size().
[[nodiscard]] std::size_t afterLineBreak(SjisView data, std::size_t e) noexcept;
// Where the builders start: after the header line's break.
[[nodiscard]] std::size_t firstEntryLine(SjisView data) noexcept;

// The record a builder makes of the line starting at s (s < data.size(),
// data[s] not a line break), and the end of that line (its first CR or LF,
// or data.size()). No record for a line that no record can describe; the
// reason is counted in skipped.
template <typename Record> struct LineRecord {
    std::optional<Record> record;
    std::size_t end = 0;
};
[[nodiscard]] LineRecord<EdictIndexRecord> edictLineRecord(SjisView data, std::size_t s,
                                                           SkippedLines& skipped);
[[nodiscard]] LineRecord<KanjidicIndexRecord> kanjidicLineRecord(SjisView data, std::size_t s,
                                                                 SkippedLines& skipped);

// The key part of the EDICT line starting at s, walked by character: the
// position of its first "/" (or of the line end when it has none: then
// data[slash] is not "/") and the end of its headword (the first blank, or
// slash).
struct EdictKeyScan {
    std::size_t slash = 0;
    std::size_t headEnd = 0;
};
[[nodiscard]] EdictKeyScan scanEdictKey(SjisView data, std::size_t s) noexcept;

// Builds the EDICT records of data. After the header line, every line with a
// "/" gets a record: key length = bytes before the first "/" (at most 255),
// gloss length = bytes from it to the line end (at most 65,535), headword kind
// = ClassifyTextKind of the bytes before the first blank or "/". Lines end at
// CR LF, LF or CR; a line break byte is never part of a line. Data of 2 GiB
// or more is indexed only up to the last line that starts below 2 GiB.
[[nodiscard]] IndexBuild<EdictIndexRecord> buildEdictRecords(SjisView data,
                                                             IndexProgress& progress);

// Builds the KANJIDIC records of data. After the header line, every line gets
// a record whose kanji is its first two bytes, readings start = offset of the
// first lead byte at or after the third byte (at most 65,535), readings length
// = bytes from there to the first "{" found by character (at most 65,535).
[[nodiscard]] IndexBuild<KanjidicIndexRecord> buildKanjidicRecords(SjisView data,
                                                                   IndexProgress& progress);

} // namespace lexi::dictdata
