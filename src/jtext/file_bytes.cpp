// Whole files in and out as bytes.

#include "jtext/file_bytes.h"

#include "jtext/file_replace.h"

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <new>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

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

// Closes the descriptor when ReadFileBytes returns, on every path after a successful open; copying
// is deleted so the descriptor is closed only once.
struct FdCloser {
    explicit FdCloser(int f) noexcept : fd(f) {}
    ~FdCloser() { ::close(fd); }
    int fd;
    FdCloser(const FdCloser&) = delete;
    FdCloser& operator=(const FdCloser&) = delete;
};

} // namespace

Result<std::string> ReadFileBytes(const std::filesystem::path& path) {
    // O_NONBLOCK: a pipe is refused below instead of waited on for a writer.
    const int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC | O_NONBLOCK);
    if (fd < 0) {
        return fileError("Cannot open", path, std::strerror(errno));
    }
    const FdCloser closer{fd};
    struct stat st {};
    if (::fstat(fd, &st) != 0) {
        return fileError("Cannot read", path, std::strerror(errno));
    }
    // A folder is reported with the system's EISDIR text, while other non-regular files such as
    // pipes or devices get a fixed message; either way nothing is read from them.
    if (S_ISDIR(st.st_mode)) {
        return fileError("Cannot read", path, std::strerror(EISDIR));
    }
    if (!S_ISREG(st.st_mode)) {
        return fileError("Cannot read", path, "Not a regular file");
    }
    if (st.st_size > static_cast<off_t>(kMaxFileBytes)) {
        return fileError("Cannot read", path,
                         "The file is 2 GiB or larger (" + std::to_string(st.st_size) + " bytes)");
    }
    std::string bytes;
    try {
        // Reserving st_size up front lets the loop append without regrowing while the size is
        // unchanged; a bad_alloc here becomes an error result instead of escaping.
        bytes.reserve(static_cast<std::size_t>(st.st_size));
    } catch (const std::bad_alloc&) {
        return fileError("Cannot read", path, "Not enough memory to read it");
    }
    char buffer[1 << 16];
    for (;;) {
        const ssize_t n = ::read(fd, buffer, sizeof buffer);
        // A read interrupted by a signal is retried; any other failure ends the read with the
        // errno text.
        if (n < 0 && errno == EINTR) {
            continue;
        }
        if (n < 0) {
            return fileError("Cannot read", path, std::strerror(errno));
        }
        if (n == 0) {
            break;
        }
        // Checked again for each chunk because the file may grow after fstat; for example
        // 0x7FFF0000 bytes already held plus a full 65,536-byte chunk would reach 0x80000000,
        // which exceeds kMaxFileBytes and is refused.
        if (bytes.size() + static_cast<std::size_t>(n) > kMaxFileBytes) {
            return fileError("Cannot read", path, "The file is 2 GiB or larger");
        }
        try {
            bytes.append(buffer, static_cast<std::size_t>(n));
        } catch (const std::bad_alloc&) {
            return fileError("Cannot read", path, "Not enough memory to read it");
        }
    }
    return bytes;
}

Status WriteFileBytes(const std::filesystem::path& path, std::string_view bytes) {
    // A nonzero error_code from ReplaceFileContents means failure; its message() supplies the
    // reason text.
    if (const std::error_code ec = ReplaceFileContents(path, bytes)) {
        return fileError("Cannot create", path, ec.message());
    }
    return success();
}

Status WriteDerivedFileBytes(const std::filesystem::path& path, std::string_view bytes) {
    // Unlike WriteFileBytes, the file examined is path itself, looked at by lstat without
    // following links.
    if (const std::error_code ec = ReplaceDerivedFile(path, bytes)) {
        return fileError("Cannot create", path, ec.message());
    }
    return success();
}

} // namespace lexi::jtext
