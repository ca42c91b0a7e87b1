#pragma once
// Starting the display program: one executable file, started by its path.

#include <optional>
#include <string>
#include <string_view>

namespace lexi::imelaunch {

// The message of "&Run Now" for an empty path or one that names no file.
inline constexpr std::string_view kBadImePath = "Bad or undefined IME path...";

enum class LaunchStatus {
    Started,     // the program runs
    NoSuchFile,  // the path is empty or names no file
    CannotStart, // the file exists but could not be started
};

struct LaunchResult {
    LaunchStatus status = LaunchStatus::Started;
    std::string reason; // the system's reason (UTF-8) with CannotStart, else empty
};

// Starts the regular file at `path` (UTF-8, the platform's file name) as a
// new program and returns without waiting for it. The path is the program
// and nothing else: no shell reads it, it is never split at blanks or cut,
// and the program gets no arguments (only its own name, the path). It runs
// in this process's working folder with its environment, detached from it
// (its own session; it is never this process's child to wait for), and
// inherits no open file other than the standard input, output and error.
// An empty path, one holding a zero byte, or one that names nothing gives
// NoSuchFile; a folder, a special file, a file without execute permission or
// in a format the system cannot run gives CannotStart with the reason.
[[nodiscard]] LaunchResult StartProgram(std::string_view path);

// "&Run Now" and the start-up step: starts the display program at `path`
// and returns what the user is to be told, or nothing when it started. A
// path that names no file gives kBadImePath, or nothing while the program is
// `starting`; a file that cannot be started gives
// 'Cannot run "<path>": <reason>' in both cases.
[[nodiscard]] std::optional<std::string> RunDisplaySystem(std::string_view path, bool starting);

} // namespace lexi::imelaunch
