#pragma once
// The program's data folder: its own Shift-JIS copies of the dictionaries
// the system provides in EUC-JP, and the radical data installed with the
// program. Each file is prepared once, and again only when its source
// changes. The record of what a file was made from, ".<name>.source" in the
// folder, holds "<source path> <size> <modification time in seconds>" (the
// form scripts/prepare-data.sh writes too, so either may prepare a folder).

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
// does not exist (false), or when the file exists and its record matches the
// source as it is now (false); otherwise the file is converted or copied and
// its record written (true). A conversion shows its progress under the title
// "Preparing <name> from <source>...". Error: the source cannot be read or
// the file or its record cannot be written (message with the reason).
[[nodiscard]] Result<bool> PrepareDataFile(const DataFileSource& source,
                                           const std::filesystem::path& folder,
                                           IndexProgress& progress);

} // namespace lexi::dictdata
