#include "jtext/file_replace.h"

#include <cerrno>
#include <cstdio>
#include <fcntl.h>
#include <string>
#include <sys/stat.h>
#include <unistd.h>

namespace lexi::jtext {

namespace {

class FileReplaceCategory final : public std::error_category {
  public:
    [[nodiscard]] const char* name() const noexcept override { return "file replace"; }
    [[nodiscard]] std::string message(int value) const override {
        switch (static_cast<FileReplaceError>(value)) {
        case FileReplaceError::NotRegularFile:
            return "Not a regular file";
        case FileReplaceError::ReadOnlyFile:
            return "The file is read-only";
        }
        return "Unknown error";
    }
};

[[nodiscard]] std::error_code systemError(int error) noexcept {
    return {error, std::generic_category()};
}

// Writes all of bytes to fd; the errno of the failure, else 0.
[[nodiscard]] int writeAll(int fd, std::string_view bytes) noexcept {
    std::size_t done = 0;
    while (done < bytes.size()) {
        const ssize_t n = ::write(fd, bytes.data() + done, bytes.size() - done);
        if (n < 0 && errno == EINTR) {
            continue;
        }
        if (n <= 0) {
            return n < 0 ? errno : ENOSPC;
        }
        done += static_cast<std::size_t>(n);
    }
    return 0;
}

// The file the bytes go to: path itself, or where its chain of symbolic
// links leads (also when the last link points at nothing yet).
[[nodiscard]] std::filesystem::path resolveTarget(const std::filesystem::path& path) {
    std::filesystem::path target = path;
    std::error_code ec;
    for (int hops = 0; hops < 40 && std::filesystem::is_symlink(target, ec); ++hops) {
        const std::filesystem::path next = std::filesystem::read_symlink(target, ec);
        if (ec) {
            break;
        }
        target = next.is_absolute() ? next : target.parent_path() / next;
    }
    return target;
}

} // namespace

std::error_code make_error_code(FileReplaceError e) noexcept {
    static const FileReplaceCategory category;
    return {static_cast<int>(e), category};
}

namespace {

// The permission bits a new file gets: 0666 less the umask.
[[nodiscard]] mode_t newFileMode() noexcept {
    const mode_t mask = ::umask(0);
    ::umask(mask);
    return 0666 & ~mask;
}

// Whether target (already resolved as the caller wants: a link is looked at
// itself by lstat) may be replaced, and the mode the new file gets.
[[nodiscard]] std::error_code replaceableMode(const std::filesystem::path& target,
                                              const struct stat& existing, mode_t& mode) {
    if (S_ISLNK(existing.st_mode)) {
        mode = newFileMode();
        return {};
    }
    if (S_ISDIR(existing.st_mode)) {
        return systemError(EISDIR);
    }
    if (!S_ISREG(existing.st_mode)) {
        return FileReplaceError::NotRegularFile;
    }
    if (::access(target.c_str(), W_OK) != 0) {
        return systemError(errno);
    }
    if ((existing.st_mode & 0222) == 0) {
        return FileReplaceError::ReadOnlyFile;
    }
    mode = existing.st_mode & 07777;
    return {};
}

// Writes bytes into a new temporary file beside target and renames it over
// target (a link at target is replaced, not followed).
[[nodiscard]] std::error_code writeAndRename(const std::filesystem::path& target,
                                             std::string_view bytes, mode_t mode) {
    const std::filesystem::path folder =
        target.has_parent_path() ? target.parent_path() : std::filesystem::path(".");
    std::string tempName = ".";
    tempName += target.filename().string();
    tempName += ".XXXXXX";
    std::string temp = (folder / tempName).string();
    const int fd = ::mkstemp(temp.data());
    if (fd < 0) {
        return systemError(errno);
    }
    int error = writeAll(fd, bytes);
    if (error == 0 && (::fchmod(fd, mode) != 0 || ::fsync(fd) != 0)) {
        error = errno;
    }
    if (::close(fd) != 0 && error == 0) {
        error = errno;
    }
    if (error == 0 && std::rename(temp.c_str(), target.c_str()) != 0) {
        error = errno;
    }
    if (error != 0) {
        ::unlink(temp.c_str());
        return systemError(error);
    }
    return {};
}

} // namespace

std::error_code ReplaceFileContents(const std::filesystem::path& path, std::string_view bytes) {
    if (path.empty()) {
        return systemError(ENOENT);
    }
    const std::filesystem::path target = resolveTarget(path);
    mode_t mode = 0;
    struct stat existing {};
    if (::stat(target.c_str(), &existing) == 0) {
        if (const std::error_code ec = replaceableMode(target, existing, mode)) {
            return ec;
        }
    } else if (errno != ENOENT) {
        return systemError(errno);
    } else {
        mode = newFileMode();
    }
    return writeAndRename(target, bytes, mode);
}

std::error_code ReplaceDerivedFile(const std::filesystem::path& path, std::string_view bytes) {
    if (path.empty()) {
        return systemError(ENOENT);
    }
    mode_t mode = 0;
    struct stat existing {};
    if (::lstat(path.c_str(), &existing) == 0) {
        if (const std::error_code ec = replaceableMode(path, existing, mode)) {
            return ec;
        }
    } else if (errno != ENOENT) {
        return systemError(errno);
    } else {
        mode = newFileMode();
    }
    return writeAndRename(path, bytes, mode);
}

} // namespace lexi::jtext
