#pragma once
// The program's data folder: its own Shift-JIS copies of the dictionaries
// the system provides in EUC-JP, and the radical data installed with the
// program. Each file is prepared once, and again only when its source
// changes, and only while it is the file the program made: a file someone
// else put there (a newer or custom dictionary) is left as it is.
//
// The record of a file, ".<name>.source" in the folder, holds the line
// "<source path> <size> <modification time in seconds>" of its source, then
// "made <identity>" for a file the program wrote or "kept <identity>" for
// one it found there and left, where the identity is "<size> <checksum>
// <inode> <status change time>" of the file. A record of the first line
// alone (written by earlier versions) stands for the file when the file has
// not changed since the record was written.

#include "index_builder.h"

#include "jtext/result.h"

#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

namespace lexi::dictdata {

// Where the system keeps the dictionaries (Debian's edict and kanjidic
// packages), in EUC-JP.
inline constexpr std::string_view kSystemEdict = "/usr/share/edict/edict";
inline constexpr std::string_view kSystemKanjidic = "/usr/share/edict/kanjidic";

// Writes the EUC-JP file src as Shift-JIS (EucJpToSjisViaUnicode) to dest
// through the file replacer, so dest is never left half-written. progress
// gets begin(title), the percentage of src converted, and end() (also on
// failure). Error: src cannot be read or dest cannot be written; the message
// names the file and the system's reason.
[[nodiscard]] Status ImportEucJpFile(const std::filesystem::path& src,
                                     const std::filesystem::path& dest, IndexProgress& progress,
                                     std::string_view title = {});

// One file of the data folder and where it comes from.
struct DataFileSource {
    enum class How { ConvertEucJp, Copy };
    std::filesystem::path source;
    std::string name; // the file's name in the data folder
    How how = How::Copy;
};

// The files the program prepares: the system's two dictionaries and, when
// sharedData names a folder, the radical data in it (radkanji.dat,
// radimi.txt).
[[nodiscard]] std::vector<DataFileSource> dataFileSources(const std::filesystem::path& sharedData);

// Prepares folder/source.name from source.source: nothing when the source
// does not exist (false), or when the file is the one the program made from
// the source as it is now (false); otherwise, when the file is missing or
// the program's own, it is converted or copied (replacing a link, never
// writing through it) and its record written (true). A file the program did
// not make (a link included) is kept (false); the first time it is found,
// *notice (when given) says which file is used and how to have it made
// again. A conversion shows its progress under the title "Preparing <name>
// from <source>...". Error: the source cannot be read or the file or its
// record cannot be written (message with the reason).
[[nodiscard]] Result<bool> PrepareDataFile(const DataFileSource& source,
                                           const std::filesystem::path& folder,
                                           IndexProgress& progress, std::string* notice = nullptr);

} // namespace lexi::dictdata
