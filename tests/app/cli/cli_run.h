#pragma once
// Runs the built lexidori-cli (LEXI_CLI_PATH) as a separate process.

#include <sys/wait.h>

#include <array>
#include <cstdio>
#include <string>
#include <vector>

namespace lexi::cli::testing {

struct CliRun {
    int exitCode = -1;
    std::string out;
};

// Runs lexidori-cli with the arguments (UTF-8); stdout is captured, stderr
// discarded.
inline CliRun runCli(const std::vector<std::string>& args) {
    std::string command = "'" LEXI_CLI_PATH "'";
    for (const std::string& a : args) {
        command += " '";
        for (char c : a)
            command += c == '\'' ? std::string("'\\''") : std::string(1, c);
        command += "'";
    }
    command += " 2>/dev/null";
    CliRun run;
    FILE* pipe = popen(command.c_str(), "r");
    if (pipe == nullptr)
        return run;
    std::array<char, 4096> buffer{};
    std::size_t n = 0;
    while ((n = fread(buffer.data(), 1, buffer.size(), pipe)) > 0)
        run.out.append(buffer.data(), n);
    const int status = pclose(pipe);
    run.exitCode = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    return run;
}

} // namespace lexi::cli::testing
