#pragma once
// Shared plumbing of lexidori-cli: command registration, option parsing and
// the UTF-8 edge. Every sub-command lives in its own cli_*.cpp file and
// registers itself with a static CliCommand object.

#include <functional>
#include <iosfwd>
#include <map>
#include <optional>
#include <streambuf>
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
    "common",
    "forms",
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

// The folder given with --data-dir, or nullopt when none is given. Throws
// UsageError for an empty name (it names no folder).
[[nodiscard]] std::optional<std::string> dataDirOption(const Args& args);

// The program's data folder, the one the window prepares and works in:
// ${XDG_DATA_HOME:-$HOME/.local/share}/lexidori.
[[nodiscard]] std::string programDataFolder();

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
// <what> to standard output: <reason>" on io.err when anything written to it
// was lost (a full disk, a closed pipe; the reason is known when io.out
// writes through a StandardOutputBuffer). An empty what is left out.
[[nodiscard]] int finishOutput(Io io, std::string_view what);

// Reads a whole regular file as bytes (jtext::ReadFileBytes); nullopt, and
// the message naming the file and the reason on err, when it is missing, not
// a regular file (a pipe or a device is refused at once), too large, or
// cannot be read.
std::optional<std::string> readFileBytes(const std::string& path, std::ostream& err);

} // namespace lexi::cli

namespace lexi::dictdata {
struct IndexReport;
}

namespace lexi::cli {

// Makes the folder the dictionaries are read from the current folder: DIR
// of --data-dir as it is; without it the program's data folder, made and
// prepared as the window prepares it (Debian's dictionaries converted, the
// installed radical data copied, each only when it is missing or its source
// changed, and a file the user put there kept). Returns the folder, or
// nullopt (message on err, naming command) when it cannot be entered, or
// when the program's data folder holds no dictionaries and none can be made
// (the message says what to install or run). Throws UsageError for an empty
// --data-dir.
std::optional<std::string> enterDataFolder(const Args& args, const char* command,
                                           std::ostream& err);

// Says on err what the user should know about an opened dictionary (a
// rebuilt index, an index kept in memory, data that is not a Shift-JIS
// dictionary). False when the data is not usable: the command must fail.
bool reportIndex(const dictdata::IndexReport& report, const char* command, std::ostream& err);

// A TEXT argument (UTF-8) in Shift-JIS. Throws UsageError naming what when
// it is not well-formed UTF-8.
std::string textArgument(const std::string& utf8, const std::string& what);

// Standard output as the commands write it: buffered, written with the
// system's write, and remembering the first failure, so that lost output is
// noticed and its reason known.
class StandardOutputBuffer final : public std::streambuf {
  public:
    StandardOutputBuffer();
    // Writes what is left.
    ~StandardOutputBuffer() override;
    StandardOutputBuffer(const StandardOutputBuffer&) = delete;
    StandardOutputBuffer& operator=(const StandardOutputBuffer&) = delete;
    // The errno of the first failed write, or 0.
    [[nodiscard]] int error() const noexcept { return m_error; }

  protected:
    int_type overflow(int_type c) override;
    int sync() override;

  private:
    bool drain();
    std::vector<char> m_buffer;
    int m_error = 0;
};

} // namespace lexi::cli
