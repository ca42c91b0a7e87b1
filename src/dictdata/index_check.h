#pragma once
// When what is kept on disk beside a data file (edict.ndx, kanjidic.ndx, and
// anything else derived from the data) may be used instead of reading the
// data again. Two rules, both here so that every such file follows them:
//
//  - Freshness: the stored data size equals the data file's size (kept by the
//    caller in the settings) and the kept file was not written before the
//    data file last changed (a same-size edit of the data is caught by its
//    time, also when its modification time was set back: see FileChangedNs).
//  - Fit: the records describe the lines the builder would index in this
//    data, checked without reading the glosses: the key of each record
//    walked and its headword classified, a sample of records made again from
//    their lines, and one pass that counts the line breaks. An index file
//    the program wrote itself (or found to fit) for data of that size and
//    change time is known by its checksum and needs no fit check.
//
// A file that fails either is rebuilt; a failed fit is also reported.

#include "index_records.h"

#include <cstddef>
#include <cstdint>
#include <span>
#include <string>

namespace lexi::dictdata {

// A file time in nanoseconds since 1970; 0 when unknown.
using FileTimeNs = std::int64_t;

// When the file at path (symbolic links followed) last changed: the later of
// its modification time and its status change time, so that an edit whose
// modification time was set back still counts. 0 when it cannot be read.
[[nodiscard]] FileTimeNs FileChangedNs(const std::string& path) noexcept;
// The same for an open file.
[[nodiscard]] FileTimeNs FileChangedNs(int fd) noexcept;
// The modification time alone of an open file: when a kept file was
// written (its status change time also moves when it is renamed or copied).
[[nodiscard]] FileTimeNs FileWrittenNs(int fd) noexcept;

// True when a file written at keptWritten may stand for data last changed at
// dataChanged: the data is not newer. Unknown times (0) pass.
[[nodiscard]] constexpr bool WrittenAfterData(FileTimeNs keptWritten,
                                              FileTimeNs dataChanged) noexcept {
    return keptWritten == 0 || dataChanged == 0 || keptWritten >= dataChanged;
}

// A 64-bit checksum of n bytes at p (not cryptographic: it catches damage,
// not forgery). Files kept beside the data use it to check their parts.
[[nodiscard]] std::uint64_t KeptChecksum(const char* p, std::size_t n) noexcept;

// Something kept from an earlier run that can tell that an index file's
// bytes were found to fit (or were built from) the data of this size and
// change time, so the fit check need not read the data again.
class FitVoucher {
  public:
    virtual ~FitVoucher() = default;
    // True only when indexFile are bytes known to fit data of dataSize bytes
    // last changed at dataChanged.
    [[nodiscard]] virtual bool vouches(SjisView indexFile, std::int64_t dataSize,
                                       FileTimeNs dataChanged) const = 0;
};

// Why records do not fit data, as a short English text naming the first
// record that fails (1-based) and how; empty when they fit. They fit when, in
// file order, each one starts at the line the builder would index next (so no
// such line lacks a record and none has two), its key length reaches the
// line's first "/" and its gloss length the line's end, its headword kind is
// the one the builder gives its headword, every 16th record (and the last)
// equals the one the builder makes of its line, and no record's line holds a
// line break. The glosses are not read: one pass counts the data's line
// breaks instead.
[[nodiscard]] std::string CheckEdictRecords(std::span<const EdictIndexRecord> records,
                                            SjisView data);
// The same for KANJIDIC: each record equals the one the builder makes of its
// line, and no line the builder would index is left without a record.
[[nodiscard]] std::string CheckKanjidicRecords(std::span<const KanjidicIndexRecord> records,
                                               SjisView data);

} // namespace lexi::dictdata
