#pragma once
// Shared plumbing of lexidori-cli: command registration, option parsing and
// the UTF-8 edge. Every sub-command lives in its own cli_*.cpp file and
// registers itself with a static CliCommand object.

#include <functional>
#include <iosfwd>
#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace lexi::cli {

// Exit codes of the tool.
inline constexpr int kExitOk = 0;
inline constexpr int kExitData = 1;  // a data or I/O error
inline constexpr int kExitUsage = 2; // bad usage

// The options of `lookup`; `terms` accepts the same so that one command line
// works for both (it reads only --romaji and --case).
inline const std::vector<std::string> kLookupOptions = {
    "data-dir",
    "target",
    "match",
    "max",
    "case",
    "substrings",
    "romaji",
    "strip",
    "clipboard-link",
    "strip-chars",
    "auto-clear-kanji",
    "auto-clear-dict",
    "kanji-sort",
    "dict-sort",
    "in-memory",
    "input",
    "format",
};

// The file in the data folder where `index` and `lookup` keep the sizes of
// the data files their index files were built from (the window keeps them in
// its settings instead).
inline constexpr const char* kSizesFileName = "lexidori-cli.sizes";

struct UsageError {
    std::string message;
};

// Arguments after the sub-command name. Options are "--name value" pairs
// (flags listed in `flags` take no value); everything else is positional.
class Args {
  public:
    Args(std::vector<std::string> argv, std::vector<std::string> knownOptions,
         std::vector<std::string> flags = {});
    [[nodiscard]] std::optional<std::string> option(const std::string& name) const;
    [[nodiscard]] std::string option(const std::string& name, const std::string& fallback) const;
    [[nodiscard]] bool flag(const std::string& name) const;
    // "on"/"off" option; throws UsageError for anything else.
    [[nodiscard]] bool onOff(const std::string& name, bool fallback) const;
    // Integer option within [lo, hi]; throws UsageError otherwise.
    [[nodiscard]] int integer(const std::string& name, int fallback, int lo, int hi) const;
    // One of the listed words; throws UsageError otherwise.
    [[nodiscard]] std::string choice(const std::string& name, const std::string& fallback,
                                     const std::vector<std::string>& allowed) const;
    [[nodiscard]] const std::vector<std::string>& positional() const { return m_positional; }

  private:
    std::map<std::string, std::string> m_options;
    std::vector<std::string> m_flags;
    std::vector<std::string> m_positional;
};

struct Io {
    std::ostream& out;
    std::ostream& err;
};

using CommandFn = std::function<int(const std::vector<std::string>& argv, Io io)>;

// Registers a sub-command at static initialisation time.
class CliCommand {
  public:
    CliCommand(std::string name, std::string synopsis, CommandFn fn);
};

struct CommandEntry {
    std::string synopsis;
    CommandFn fn;
};
std::map<std::string, CommandEntry>& commandRegistry();

// Flushes io.out: kExitOk, or kExitData with "lexidori-cli: cannot write
// <what> to standard output" on io.err when the output failed.
[[nodiscard]] int finishOutput(Io io, std::string_view what);

// A UTF-8 text as a JSON string literal: quotes, backslashes and control
// characters escaped, everything else as it stands.
[[nodiscard]] std::string jsonQuote(std::string_view utf8);

// Reads a whole file as bytes; nullopt (and a message on err naming the file
// and the system's reason) when it cannot be read.
std::optional<std::string> readFileBytes(const std::string& path, std::ostream& err);

} // namespace lexi::cli
