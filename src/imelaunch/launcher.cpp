// Starting the display program.

#include "imelaunch/launcher.h"

#include <system_error>

#ifdef _WIN32
#include <windows.h>
#else
#include <cerrno>
#include <fcntl.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

extern char** environ;
#endif

namespace lexi::imelaunch {

namespace {

LaunchResult cannotStart(std::string reason) {
    return {LaunchStatus::CannotStart, std::move(reason)};
}

#ifdef _WIN32

std::wstring wide(std::string_view utf8) {
    const int n =
        MultiByteToWideChar(CP_UTF8, 0, utf8.data(), static_cast<int>(utf8.size()), nullptr, 0);
    std::wstring out(static_cast<std::size_t>(n), L'\0');
    MultiByteToWideChar(CP_UTF8, 0, utf8.data(), static_cast<int>(utf8.size()), out.data(), n);
    return out;
}

std::string systemReason(DWORD code) {
    wchar_t* text = nullptr;
    const DWORD len = FormatMessageW(
        FORMAT_MESSAGE_ALLOCATE_BUFFER | FORMAT_MESSAGE_FROM_SYSTEM | FORMAT_MESSAGE_IGNORE_INSERTS,
        nullptr, code, 0, reinterpret_cast<wchar_t*>(&text), 0, nullptr);
    std::string out;
    if (len > 0) {
        const int n = WideCharToMultiByte(CP_UTF8, 0, text, static_cast<int>(len), nullptr, 0,
                                          nullptr, nullptr);
        out.resize(static_cast<std::size_t>(n));
        WideCharToMultiByte(CP_UTF8, 0, text, static_cast<int>(len), out.data(), n, nullptr,
                            nullptr);
    }
    LocalFree(text);
    while (!out.empty() && (out.back() == '\n' || out.back() == '\r' || out.back() == '.')) {
        out.pop_back();
    }
    return out.empty() ? "error " + std::to_string(code) : out;
}

LaunchResult startFile(const std::string& path) {
    const std::wstring file = wide(path);
    const DWORD attributes = GetFileAttributesW(file.c_str());
    if (attributes == INVALID_FILE_ATTRIBUTES) {
        const DWORD e = GetLastError();
        if (e == ERROR_FILE_NOT_FOUND || e == ERROR_PATH_NOT_FOUND) {
            return {LaunchStatus::NoSuchFile, {}};
        }
        return cannotStart(systemReason(e));
    }
    if (attributes & FILE_ATTRIBUTE_DIRECTORY) {
        return cannotStart(systemReason(ERROR_DIRECTORY));
    }
    // The file is named as the application, so nothing is searched or split;
    // the command line only repeats it, quoted, as the program's own name.
    std::wstring commandLine = L"\"" + file + L"\"";
    STARTUPINFOW startup{};
    startup.cb = sizeof startup;
    startup.dwFlags = STARTF_USESHOWWINDOW;
    startup.wShowWindow = SW_SHOWNORMAL;
    PROCESS_INFORMATION process{};
    if (!CreateProcessW(file.c_str(), commandLine.data(), nullptr, nullptr, FALSE,
                        CREATE_NEW_CONSOLE | NORMAL_PRIORITY_CLASS, nullptr, nullptr, &startup,
                        &process)) {
        return cannotStart(systemReason(GetLastError()));
    }
    CloseHandle(process.hThread);
    CloseHandle(process.hProcess);
    return {};
}

#else

std::string systemReason(int e) {
    return std::generic_category().message(e);
}

// In a forked child: only calls that are safe after fork in a threaded
// process. Sends errno to the parent and ends the child.
[[noreturn]] void reportAndExit(int pipe, int e) noexcept {
    while (::write(pipe, &e, sizeof e) < 0 && errno == EINTR) {
    }
    ::_exit(127);
}

// In a forked child: every descriptor above the standard three is closed
// when the program starts.
void closeOnExecFromThree() noexcept {
    if (::close_range(3, ~0U, CLOSE_RANGE_CLOEXEC) == 0) {
        return;
    }
    for (int fd = 3; fd < 65536; ++fd) {
        ::fcntl(fd, F_SETFD, FD_CLOEXEC);
    }
}

LaunchResult startFile(const std::string& path) {
    struct stat st {};
    if (::stat(path.c_str(), &st) != 0) {
        const int e = errno;
        if (e == ENOENT || e == ENOTDIR) {
            return {LaunchStatus::NoSuchFile, {}};
        }
        return cannotStart(systemReason(e));
    }
    if (S_ISDIR(st.st_mode)) {
        return cannotStart(systemReason(EISDIR));
    }
    if (!S_ISREG(st.st_mode)) {
        return cannotStart("Not a regular file");
    }

    // Everything the children use is made before forking.
    char* const argv[] = {const_cast<char*>(path.c_str()), nullptr};
    int report[2];
    if (::pipe2(report, O_CLOEXEC) != 0) {
        return cannotStart(systemReason(errno));
    }
    // Two forks: the program is the child of a short-lived middle process, so
    // it is never this process's child (nothing to wait for, no zombie). The
    // report pipe closes when the program starts; otherwise it carries the
    // reason.
    const pid_t middle = ::fork();
    if (middle < 0) {
        const int e = errno;
        ::close(report[0]);
        ::close(report[1]);
        return cannotStart(systemReason(e));
    }
    if (middle == 0) {
        const pid_t program = ::fork();
        if (program < 0) {
            reportAndExit(report[1], errno);
        }
        if (program == 0) {
            ::setsid();
            closeOnExecFromThree();
            ::execve(argv[0], argv, environ);
            reportAndExit(report[1], errno);
        }
        ::_exit(0);
    }
    ::close(report[1]);
    int status = 0;
    while (::waitpid(middle, &status, 0) < 0 && errno == EINTR) {
    }
    int childError = 0;
    ssize_t got = 0;
    while ((got = ::read(report[0], &childError, sizeof childError)) < 0 && errno == EINTR) {
    }
    ::close(report[0]);
    if (got == static_cast<ssize_t>(sizeof childError)) {
        return cannotStart(systemReason(childError));
    }
    return {};
}

#endif

} // namespace

LaunchResult StartProgram(std::string_view path) {
    if (path.empty() || path.find('\0') != std::string_view::npos) {
        return {LaunchStatus::NoSuchFile, {}};
    }
    return startFile(std::string(path));
}

std::optional<std::string> RunDisplaySystem(std::string_view path, bool starting) {
    const LaunchResult result = StartProgram(path);
    switch (result.status) {
    case LaunchStatus::Started:
        return std::nullopt;
    case LaunchStatus::NoSuchFile:
        if (starting) {
            return std::nullopt;
        }
        return std::string(kBadImePath);
    case LaunchStatus::CannotStart:
        break;
    }
    return "Cannot run \"" + std::string(path) + "\": " + result.reason;
}

} // namespace lexi::imelaunch
