#pragma once
// Finding the three data files at start-up (asking the user through a prompt
// when a stored path does not exist) and holding the two dictionaries with
// their indexes for the whole run.

#include "data_source.h"
#include "index_files.h"
#include "index_records.h"

#include "jtext/result.h"

#include <array>
#include <memory>
#include <optional>
#include <string>
#include <string_view>

namespace lexi::dictdata {

enum class DataFileKind { Radicals, Kanjidic, Edict };

// What the locate step needs to know about one data file.
struct DataFileSpec {
    DataFileKind kind;
    std::string_view ident;          // settings ident in section "FileStatus"
    std::string_view defaultName;    // the bare file name (current folder)
    std::string_view dialogTitle;    // title of the locate dialog
    std::string_view missingMessage; // shown when the locate dialog is cancelled
    bool clearFileNameBox;           // the dialog's file name box is emptied first
};

inline constexpr std::array<DataFileSpec, 3> kDataFiles{{
    {DataFileKind::Radicals, "RadkanjiPath", "radkanji.dat",
     "Locate \"radkanji.dat\" Radical Datafile...",
     "Missing \"radkanji.dat\", radical data file...", false},
    {DataFileKind::Kanjidic, "kanjidicPath", "kanjidic", "Locate \"Kanjidic\" Kanji Datafile...",
     "Missing \"kanjidic\", kanji data file...", false},
    {DataFileKind::Edict, "edictPath", "edict", "Locate \"Edict\" Dictionary Datafile...",
     "Missing \"edict\", dictionary text data file...", true},
}};

// The locate dialog's file filter (first entry selected, initial folder ".").
inline constexpr std::string_view kLocateDialogFilter =
    "All Files (*.*)|*.*|Edict Dictionary File|EDICT|Kanjidict Dictionary File|KANJIDIC";

// The entry of kDataFiles for kind.
[[nodiscard]] const DataFileSpec& dataFileSpec(DataFileKind kind) noexcept;

// Asks the user for a data file (the window shows an open-file dialog with
// fileSpec.dialogTitle and kLocateDialogFilter; tests answer from a script).
class LocatePrompt {
  public:
    virtual ~LocatePrompt() = default;
    // The full path of an existing file the user picked, or nullopt when the
    // dialog was cancelled.
    [[nodiscard]] virtual std::optional<std::string>
    askForDataFile(const DataFileSpec& fileSpec) = 0;
};

struct LocatedFile {
    std::string path;
    std::unique_ptr<FileDataSource> file;
};

// Finds and opens the data file of kind: the path stored under fileSpec.ident
// (default: the bare name), else asks prompt. A picked file's folder becomes
// the current folder (index files are then looked for there) and its path is
// stored; the path in use is stored again after opening. Errors: the dialog
// was cancelled (the message is fileSpec.missingMessage; start-up ends), or the
// file cannot be opened (the message names the file and the system's reason).
[[nodiscard]] Result<LocatedFile> LocateDataFile(DataFileKind kind, FileStatusStore& store,
                                                 LocatePrompt& prompt);

// The two dictionaries of a run: open files, optional in-memory copies and
// their indexes.
struct Dictionaries {
    DictionaryFile kanjidic;
    DictionaryFile edict;
    KanjidicIndex kanjidicIndex;
    EdictIndex edictIndex;

    // True while the in-memory copies exist ("Load Data in Memory" checked).
    [[nodiscard]] bool inMemory() const noexcept {
        return kanjidic.memory() != nullptr || edict.memory() != nullptr;
    }
    // Makes both in-memory copies (EDICT first) or frees both. Error: a file
    // could not be read; no copy is then kept.
    [[nodiscard]] Status setInMemory(bool on);
};

// What is wrong with data that should be a Shift-JIS dictionary, judged from
// the encoding of its first 64 KiB: binary (or compressed), EUC-JP, JIS or
// UTF-8, with how to fix it, for example "looks like EUC-JP: convert it with
// lexidori-cli import". Empty when it may be Shift-JIS (or plain ASCII).
[[nodiscard]] std::string DescribeUnusableData(SjisView data);

// Loads the whole data file (mapped read-only where the system allows it,
// else read: FileDataSource::loadAll), keeps it as the in-memory copy when
// inMemory is set, and loads or builds the index of kind (LoadOrBuildIndex)
// into dicts. Data that does not look like a Shift-JIS dictionary is still
// indexed and kept; the report's dataProblem names the file and says what is
// wrong. Error: the file cannot be read (message names the file and the
// reason). edictVoucher is passed on to LoadOrBuildIndex for EDICT.
[[nodiscard]] Result<IndexReport> OpenDictionary(DictKind kind,
                                                 std::unique_ptr<FileDataSource> file,
                                                 bool inMemory, FileStatusStore& store,
                                                 IndexProgress& progress, Dictionaries& dicts,
                                                 const FitVoucher* edictVoucher = nullptr);

// OpenDictionary for a dictionary whose index file is current
// (LoadCurrentIndex): the same work and the same writes to store, and the
// whole file stays as the in-memory copy (the caller frees it when "Load Data
// in Memory" is off). Nothing, and nothing written to store or dicts, when the
// file cannot be read or its index would have to be built: OpenDictionary
// then says or does what is due.
[[nodiscard]] std::optional<IndexReport>
OpenIndexedDictionary(DictKind kind, std::unique_ptr<FileDataSource> file, FileStatusStore& store,
                      Dictionaries& dicts, const FitVoucher* edictVoucher = nullptr);

} // namespace lexi::dictdata
