#pragma once
// Whole files in and out as bytes, with messages ready for the user. Writing
// goes through ReplaceFileContents, so a failure leaves the old file whole.

#include "jtext/result.h"

#include <cstddef>
#include <filesystem>
#include <string>
#include <string_view>

namespace lexi::jtext {

// The largest file ReadFileBytes reads (the data files' limit: 2 GiB - 1).
inline constexpr std::size_t kMaxFileBytes = 0x7FFFFFFF;

// All bytes of the file, or 'Cannot open file "<path>". <reason>' (missing
// file, no permission) or 'Cannot read file "<path>". <reason>' (a folder, a
// read error, not a regular file, more than kMaxFileBytes, not enough
// memory). Only regular files are read: a pipe is refused at once instead of
// waited on, and a device is never read without end. A file larger than
// kMaxFileBytes is refused by its size, before anything is read.
[[nodiscard]] Result<std::string> ReadFileBytes(const std::filesystem::path& path);

// ReplaceFileContents(path, bytes); on failure 'Cannot create file "<path>".
// <reason>', and the target is as it was.
[[nodiscard]] Status WriteFileBytes(const std::filesystem::path& path, std::string_view bytes);
// The same through ReplaceDerivedFile, for files the program derives: a
// symbolic link at path is replaced, never written through.
[[nodiscard]] Status WriteDerivedFileBytes(const std::filesystem::path& path,
                                           std::string_view bytes);

} // namespace lexi::jtext
