#pragma once
// Replacing a file's contents so that a failure never leaves a half-written
// file where the user's file was. Every file the program writes for the user
// (input files, study lists, exports) goes through here, and every file it
// derives from them (index files, converted dictionaries) through
// ReplaceDerivedFile.

#include <filesystem>
#include <string_view>
#include <system_error>

namespace lexi::jtext {

// Failures of ReplaceFileContents that are not the system's own.
enum class FileReplaceError {
    NotRegularFile = 1, // the target exists but is a device, a pipe, a socket...
    ReadOnlyFile,       // the target exists and nobody may write it
};
[[nodiscard]] std::error_code make_error_code(FileReplaceError e) noexcept;

// Writes bytes to path: into a new temporary file in the target's folder,
// flushed to disk, then renamed over the target. A symbolic link at path is
// followed, so the link stays and its target gets the bytes (a dangling link
// creates its target). An existing target keeps its permission bits; a new
// file gets the usual ones (0666 less the umask).
//
// Refused without touching anything: a target that exists and is not a
// regular file (NotRegularFile, or EISDIR for a folder), and a target that
// exists and is read-only (the system's EACCES/EROFS when this user may not
// write it, ReadOnlyFile when it has no write permission bit at all, which
// an administrator could otherwise write over).
//
// Returns an empty error code on success. On failure the target is as it
// was, no temporary file is left, and the code's message() is the reason.
[[nodiscard]] std::error_code ReplaceFileContents(const std::filesystem::path& path,
                                                  std::string_view bytes);

// The same for a file the program makes from other files and keeps for
// later runs (index files, kept summaries, converted dictionaries and their
// records, the command-line tool's sizes file): a symbolic link at path is
// replaced by the new file, so whatever it points at is never written. A
// regular file keeps its permission bits; a link, a new file or a dangling
// link gives a file with the usual ones. Refused as above: a folder, a pipe,
// a device or a socket at path, and a read-only regular file.
[[nodiscard]] std::error_code ReplaceDerivedFile(const std::filesystem::path& path,
                                                 std::string_view bytes);

} // namespace lexi::jtext

template <> struct std::is_error_code_enum<lexi::jtext::FileReplaceError> : std::true_type {};
