#pragma once
// Whole files in and out as bytes, with messages ready for the user. Writing
// goes through ReplaceFileContents, so a failure leaves the old file whole.

#include "jtext/result.h"

#include <filesystem>
#include <string>
#include <string_view>

namespace lexi::jtext {

// All bytes of the file, or 'Cannot open file "<path>". <reason>' (missing
// file, no permission) or 'Cannot read file "<path>". <reason>' (a folder, a
// read error).
[[nodiscard]] Result<std::string> ReadFileBytes(const std::filesystem::path& path);

// ReplaceFileContents(path, bytes); on failure 'Cannot create file "<path>".
// <reason>', and the target is as it was.
[[nodiscard]] Status WriteFileBytes(const std::filesystem::path& path, std::string_view bytes);

} // namespace lexi::jtext
