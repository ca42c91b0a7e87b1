#pragma once
// Reading and writing input files. Failures come back with the system's
// message; a failed save never leaves a half-written file in place of the
// user's file.

#include "input/input_codec.h"
#include "jtext/result.h"
#include "jtext/sjis.h"

#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

namespace lexi::input {

// All bytes of the file, or the system's message (for example a missing
// file, a folder, no permission).
[[nodiscard]] Result<std::string> readFileBytes(const std::filesystem::path& path);

// Writes bytes to path through a temporary file in the same folder that is
// renamed over the target only when everything was written and flushed. An
// existing target keeps its permissions; a symbolic link is followed. On
// failure the target is unchanged, the temporary file removed, and the
// system's message returned.
[[nodiscard]] Status writeFileReplacing(const std::filesystem::path& path, std::string_view bytes);

// The most text the Input Area holds, in Shift-JIS bytes (16 MiB): far
// more than anyone reads, and little enough that the text layout stays quick.
inline constexpr std::size_t kMaxInputTextBytes = std::size_t{16} << 20;

// The size in megabytes as the messages give it ("300.0 MB").
[[nodiscard]] std::string megabytesText(std::uintmax_t bytes);

// The message for text of `bytes` bytes that would make the Input Area hold
// more than kMaxInputTextBytes; `what` says where it came from ('The file
// "x.txt"', "The pasted text").
[[nodiscard]] std::string inputTooLargeMessage(std::string_view what, std::uintmax_t bytes);

// The text an input file adds to the Input Area: the file's lines (CR LF,
// LF or CR ends a line) joined with CR LF (no break after the last line),
// decoded by decodeFileText with the default input type. A binary file is
// left unconverted. An empty file gives an empty text (no line). A file
// larger than kMaxInputTextBytes is refused by its size, before it is read.
[[nodiscard]] Result<SjisBytes> readInputFileText(const std::filesystem::path& path,
                                                  int defaultCodeIndex);

// The same text split into lines.
[[nodiscard]] Result<std::vector<SjisBytes>> readInputFileLines(const std::filesystem::path& path,
                                                                int defaultCodeIndex);

// Writes the lines to path in the target encoding (encodeLinesForSave).
[[nodiscard]] Status writeInputFile(const std::filesystem::path& path,
                                    const std::vector<SjisBytes>& lines, SaveEncoding target);

} // namespace lexi::input
