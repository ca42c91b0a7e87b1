// Reading and writing input files.

#include "input/input_files.h"

#include "input/input_text.h"
#include "jtext/file_bytes.h"

#include <cstdio>

namespace lexi::input {
namespace {

// The lines of text (CR LF, LF or CR ends one) joined with CR LF, without a
// break after the last line.
[[nodiscard]] std::string withCrLfBreaks(std::string_view text) {
    std::string out;
    out.reserve(text.size() + text.size() / 16);
    for (std::size_t i = 0; i < text.size(); ++i) {
        const char c = text[i];
        if (c != '\r' && c != '\n') {
            out += c;
            continue;
        }
        if (c == '\r' && i + 1 < text.size() && text[i + 1] == '\n') {
            ++i;
        }
        if (i + 1 < text.size()) {
            out += "\r\n";
        }
    }
    return out;
}

} // namespace

Result<std::string> readFileBytes(const std::filesystem::path& path) {
    return jtext::ReadFileBytes(path);
}

Status writeFileReplacing(const std::filesystem::path& path, std::string_view bytes) {
    return jtext::WriteFileBytes(path, bytes);
}

std::string megabytesText(std::uintmax_t bytes) {
    char text[32];
    std::snprintf(text, sizeof text, "%.1f MB", static_cast<double>(bytes) / (1024.0 * 1024.0));
    return text;
}

std::string inputTooLargeMessage(std::string_view what, std::uintmax_t bytes) {
    std::string message(what);
    message += " is " + megabytesText(bytes) + ": the Input Area holds at most " +
               std::to_string(kMaxInputTextBytes >> 20) + " MB of text.";
    return message;
}

Result<SjisBytes> readInputFileText(const std::filesystem::path& path, int defaultCodeIndex) {
    // By its size first: a huge file is refused before it is read. A path
    // that is no regular file is left to the reader, which says why.
    std::error_code ec;
    if (std::filesystem::is_regular_file(path, ec)) {
        const std::uintmax_t size = std::filesystem::file_size(path, ec);
        if (!ec && size > kMaxInputTextBytes) {
            return Error{inputTooLargeMessage("The file \"" + path.string() + "\"", size)};
        }
    }
    Result<std::string> bytes = readFileBytes(path);
    if (!bytes) {
        return Error{bytes.error()};
    }
    // A file that grew since it was measured.
    if (bytes.value().size() > kMaxInputTextBytes) {
        return Error{
            inputTooLargeMessage("The file \"" + path.string() + "\"", bytes.value().size())};
    }
    std::string joined = withCrLfBreaks(bytes.value());
    bytes.value() = std::string();
    return std::move(decodeFileText(joined, defaultCodeIndex).text);
}

Result<std::vector<SjisBytes>> readInputFileLines(const std::filesystem::path& path,
                                                  int defaultCodeIndex) {
    Result<SjisBytes> text = readInputFileText(path, defaultCodeIndex);
    if (!text) {
        return Error{text.error()};
    }
    return splitLines(text.value());
}

Status writeInputFile(const std::filesystem::path& path, const std::vector<SjisBytes>& lines,
                      SaveEncoding target) {
    return writeFileReplacing(path, encodeLinesForSave(lines, target));
}

} // namespace lexi::input
