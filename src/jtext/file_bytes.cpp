// Whole files in and out as bytes.

#include "jtext/file_bytes.h"

#include "jtext/file_replace.h"

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <memory>

namespace lexi::jtext {
namespace {

// "<what> file "<path>". <reason>"
[[nodiscard]] Error fileError(std::string_view what, const std::filesystem::path& path,
                              std::string_view reason) {
    std::string message(what);
    message += " file \"";
    message += path.string();
    message += "\". ";
    message += reason;
    return Error{std::move(message)};
}

struct FileCloser {
    void operator()(std::FILE* f) const noexcept { std::fclose(f); }
};

} // namespace

Result<std::string> ReadFileBytes(const std::filesystem::path& path) {
    errno = 0;
    std::unique_ptr<std::FILE, FileCloser> file(std::fopen(path.c_str(), "rb"));
    if (!file) {
        return fileError("Cannot open", path, std::strerror(errno));
    }
    std::string bytes;
    char buffer[1 << 16];
    for (;;) {
        const std::size_t n = std::fread(buffer, 1, sizeof buffer, file.get());
        bytes.append(buffer, n);
        if (n < sizeof buffer) {
            if (std::ferror(file.get())) {
                return fileError("Cannot read", path, std::strerror(errno != 0 ? errno : EIO));
            }
            break;
        }
    }
    return bytes;
}

Status WriteFileBytes(const std::filesystem::path& path, std::string_view bytes) {
    if (const std::error_code ec = ReplaceFileContents(path, bytes)) {
        return fileError("Cannot create", path, ec.message());
    }
    return success();
}

} // namespace lexi::jtext
