#pragma once
// Helpers of the lexidori-cli end-to-end tests: a temporary folder, files in
// and out, and a run of the tool with its stdout, stderr and exit code.

#include <gtest/gtest.h>

#include <sys/wait.h>
#include <unistd.h>

#include <array>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

namespace lexi::cli::test {

namespace fs = std::filesystem;

struct CliResult {
    int exitCode = -1;
    std::string out;
    std::string err;
};

inline std::string readAll(const fs::path& path) {
    std::ifstream in(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

inline void writeAll(const fs::path& path, const std::string& bytes) {
    std::ofstream out(path, std::ios::binary);
    out << bytes;
}

inline std::string quoted(const std::string& s) {
    std::string q = "'";
    for (const char c : s)
        q += c == '\'' ? std::string("'\\''") : std::string(1, c);
    return q + "'";
}

// A temporary folder (prefix names it) and runs of the tool in it.
class CliFolderTest : public ::testing::Test {
  protected:
    explicit CliFolderTest(std::string prefix) : m_prefix(std::move(prefix)) {}
    void SetUp() override {
        std::string templ = (fs::temp_directory_path() / (m_prefix + "-XXXXXX")).string();
        ASSERT_NE(::mkdtemp(templ.data()), nullptr);
        m_dir = templ;
    }
    void TearDown() override { fs::remove_all(m_dir); }

    fs::path file(const std::string& name) const { return m_dir / name; }

    fs::path makeFile(const std::string& name, const std::string& bytes) const {
        writeAll(file(name), bytes);
        return file(name);
    }

    // Runs lexidori-cli with the arguments; stdout and stderr are kept (or
    // stdout sent to stdoutTo when given, for example "/dev/full"); stdin is
    // read from stdinFrom when given. A run that takes longer than 60 s is
    // stopped and gives exit code 124.
    CliResult run(const std::vector<std::string>& args, const std::string& stdoutTo = {},
                  const std::string& stdinFrom = {}) const {
        std::string command = m_commandPrefix + "timeout 60 " + quoted(LEXI_CLI_PATH);
        for (const std::string& a : args)
            command += ' ' + quoted(a);
        const fs::path errFile = m_dir / ".stderr";
        command += " 2>" + quoted(errFile.string());
        if (!stdoutTo.empty())
            command += " >" + quoted(stdoutTo);
        if (!stdinFrom.empty())
            command += " <" + quoted(stdinFrom);
        CliResult result;
        FILE* pipe = ::popen(command.c_str(), "r");
        if (pipe == nullptr)
            return result;
        std::array<char, 65536> buffer{};
        std::size_t n = 0;
        while ((n = std::fread(buffer.data(), 1, buffer.size(), pipe)) > 0)
            result.out.append(buffer.data(), n);
        const int status = ::pclose(pipe);
        result.exitCode = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
        result.err = readAll(errFile);
        fs::remove(errFile);
        return result;
    }

    std::string m_prefix;
    fs::path m_dir;
    // Put in front of each run's command line (a "cd DIR && " or variables
    // of the environment).
    std::string m_commandPrefix;
};

} // namespace lexi::cli::test
