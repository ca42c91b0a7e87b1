#pragma once
// Loading edict.ndx / kanjidic.ndx, or building and saving them when they do
// not belong to the data file any more. An index file belongs to its data
// file only through the data file size stored in the settings section
// "FileStatus" (kanjidicSize, edictSize).

#include "index_builder.h"
#include "index_check.h"
#include "index_records.h"

#include "jtext/result.h"

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace lexi::dictdata {

// The settings section "FileStatus" as this layer needs it: data file paths
// and the sizes the index files were built from. The window backs it with the
// settings store; tests and the command-line tool with their own.
class FileStatusStore {
  public:
    virtual ~FileStatusStore() = default;
    // The integer stored under ident, or defaultValue when there is none or
    // it is not a decimal number.
    [[nodiscard]] virtual std::int64_t readInteger(std::string_view ident,
                                                   std::int64_t defaultValue) const = 0;
    virtual void writeInteger(std::string_view ident, std::int64_t value) = 0;
    // The text stored under ident, or defaultValue when there is none.
    [[nodiscard]] virtual std::string readString(std::string_view ident,
                                                 std::string_view defaultValue) const = 0;
    virtual void writeString(std::string_view ident, std::string_view value) = 0;
};

enum class DictKind { Kanjidic, Edict };

// "kanjidic.ndx" / "edict.ndx": opened by bare name, in the current folder.
[[nodiscard]] std::string_view indexFileName(DictKind kind) noexcept;
// "kanjidic" / "edict": the data file's default name.
[[nodiscard]] std::string_view dataName(DictKind kind) noexcept;
// "kanjidicSize" / "edictSize".
[[nodiscard]] std::string_view sizeIdent(DictKind kind) noexcept;
// "kanjidicIndexSum" / "edictIndexSum": the checksum of the index file the
// program last wrote or found to fit, and the change time of its data.
[[nodiscard]] std::string_view checksumIdent(DictKind kind) noexcept;
// "Building Kanjidic Index File..." / "Building Edict Index File...".
[[nodiscard]] std::string_view buildTitle(DictKind kind) noexcept;

// What LoadOrBuildIndex did.
struct IndexReport {
    bool built = false; // false: the index file was loaded
    std::size_t records = 0;
    std::optional<SkippedLines> skipped; // known when built
    // Not empty when the built index could not be saved: the index is used
    // from memory for this run and built again at the next start (UTF-8, once
    // for the status bar or a log line).
    std::string warning;
    // Not empty when the index file was taken for valid by its stored size
    // but did not fit the data and was rebuilt: what was wrong (UTF-8).
    std::string rebuiltBecause;
    // Not empty when the data does not look like a Shift-JIS dictionary: what
    // it looks like and how to fix it (UTF-8; set by OpenDictionary).
    std::string dataProblem;

    // Everything above the user should be told, in one line (empty when
    // there is nothing).
    [[nodiscard]] std::string notices() const;
};

// Fills index for data (the whole data file, last changed at dataChanged;
// 0 when unknown). Uses the index file when it exists, is not empty, the
// stored size equals data.size(), it was not written before dataChanged, and
// its records fit the data (index_check.h); else builds the records (progress
// shown), writes them to a temporary file renamed into place, and only then
// stores data.size(). An index file whose records do not fit is rebuilt and
// reported in rebuiltBecause. A save that fails leaves no index file that a
// later start would take as valid and is reported in warning. An index file
// that cannot be read is rebuilt. Error: data of 2 GiB or more.
// The fit check is skipped for an index file whose checksum and data change
// time equal those stored under checksumIdent (stored whenever the program
// writes an index file or finds one to fit), and for one that voucher (when
// given) vouches for.
[[nodiscard]] Result<IndexReport> LoadOrBuildIndex(SjisView data, FileTimeNs dataChanged,
                                                   FileStatusStore& store, IndexProgress& progress,
                                                   EdictIndex& index,
                                                   const FitVoucher* voucher = nullptr);
[[nodiscard]] Result<IndexReport> LoadOrBuildIndex(SjisView data, FileTimeNs dataChanged,
                                                   FileStatusStore& store, IndexProgress& progress,
                                                   KanjidicIndex& index);

// The loading half of LoadOrBuildIndex alone: fills index from the index
// file, with the same checks and the same writes to store, when
// LoadOrBuildIndex would take the file; else nothing, and nothing is written
// (a build is due: the index file is missing, stale or does not fit).
[[nodiscard]] std::optional<IndexReport> LoadCurrentIndex(SjisView data, FileTimeNs dataChanged,
                                                          FileStatusStore& store, EdictIndex& index,
                                                          const FitVoucher* voucher = nullptr);
[[nodiscard]] std::optional<IndexReport> LoadCurrentIndex(SjisView data, FileTimeNs dataChanged,
                                                          FileStatusStore& store,
                                                          KanjidicIndex& index);

// An in-memory FileStatusStore (tests, and wherever no settings exist).
class MemoryFileStatusStore final : public FileStatusStore {
  public:
    [[nodiscard]] std::int64_t readInteger(std::string_view ident,
                                           std::int64_t defaultValue) const override;
    void writeInteger(std::string_view ident, std::int64_t value) override;
    [[nodiscard]] std::string readString(std::string_view ident,
                                         std::string_view defaultValue) const override;
    void writeString(std::string_view ident, std::string_view value) override;
    // True when ident has a value.
    [[nodiscard]] bool has(std::string_view ident) const;
    // Every (ident, value) pair in the order the idents were first written.
    [[nodiscard]] const std::vector<std::pair<std::string, std::string>>& entries() const noexcept {
        return m_values;
    }

  private:
    std::vector<std::pair<std::string, std::string>> m_values;
};

// A FileStatusStore kept in a small text file of "ident=value" lines (the
// command-line tool keeps its sizes beside the data files this way). Values
// are read when constructed; every write rewrites the file. A missing or
// unreadable file reads as empty; a failed write is remembered in
// lastError().
class SidecarFileStatusStore final : public FileStatusStore {
  public:
    explicit SidecarFileStatusStore(std::string path);
    [[nodiscard]] std::int64_t readInteger(std::string_view ident,
                                           std::int64_t defaultValue) const override;
    void writeInteger(std::string_view ident, std::int64_t value) override;
    [[nodiscard]] std::string readString(std::string_view ident,
                                         std::string_view defaultValue) const override;
    void writeString(std::string_view ident, std::string_view value) override;
    [[nodiscard]] const std::string& lastError() const noexcept { return m_lastError; }

  private:
    void save();
    std::string m_path;
    MemoryFileStatusStore m_values;
    std::string m_lastError;
};

} // namespace lexi::dictdata
