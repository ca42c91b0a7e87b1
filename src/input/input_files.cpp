// Reading and writing input files.

#include "input/input_files.h"

#include "input/input_text.h"
#include "jtext/file_replace.h"

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <fcntl.h>
#include <memory>
#include <sys/stat.h>
#include <unistd.h>

namespace lexi::input {
namespace {

[[nodiscard]] std::string systemMessage(int error) {
    return std::strerror(error);
}

// "<what> file "<path>". <system message>"
[[nodiscard]] Error fileError(std::string_view what, const std::filesystem::path& path, int error) {
    std::string message(what);
    message += " file \"";
    message += path.string();
    message += "\". ";
    message += systemMessage(error);
    return Error{std::move(message)};
}

[[nodiscard]] Error openError(const std::filesystem::path& path, int error) {
    return fileError("Cannot open", path, error);
}

struct FileCloser {
    void operator()(std::FILE* f) const noexcept { std::fclose(f); }
};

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
    errno = 0;
    std::unique_ptr<std::FILE, FileCloser> file(std::fopen(path.c_str(), "rb"));
    if (!file) {
        return openError(path, errno);
    }
    std::string bytes;
    char buffer[1 << 16];
    for (;;) {
        const std::size_t n = std::fread(buffer, 1, sizeof buffer, file.get());
        bytes.append(buffer, n);
        if (n < sizeof buffer) {
            if (std::ferror(file.get())) {
                return fileError("Cannot read", path, errno != 0 ? errno : EIO);
            }
            break;
        }
    }
    return bytes;
}

Status writeFileReplacing(const std::filesystem::path& path, std::string_view bytes) {
    const std::error_code ec = jtext::ReplaceFileContents(path, bytes);
    if (ec) {
        std::string message = "Cannot create file \"";
        message += path.string();
        message += "\". ";
        message += ec.message();
        return Error{std::move(message)};
    }
    return success();
}

Result<SjisBytes> readInputFileText(const std::filesystem::path& path, int defaultCodeIndex) {
    Result<std::string> bytes = readFileBytes(path);
    if (!bytes) {
        return Error{bytes.error()};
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
