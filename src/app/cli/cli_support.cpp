/*
 * Shared plumbing for every command. CliCommand objects fill a name-keyed registry that main
 * searches, and each command builds an Args from its arguments, whose typed getters throw
 * UsageError on a bad value. Commands that need dictionaries call enterDataFolder, which changes
 * the process's current folder and prepares data files, before opening those files by relative
 * name. Output goes through StandardOutputBuffer, which writes standard output with write(2) and
 * remembers the first error, so finishOutput can flush and turn a lost write into kExitData.
 */
#include "cli_support.h"

#include "dictdata/data_folder.h"
#include "dictdata/index_files.h"
#include "jtext/file_bytes.h"
#include "jtext/unicode_bridge.h"

#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <ostream>
#include <sstream>

namespace lexi::cli {

// A function-local static, so CliCommand objects in other files can register during static
// initialisation whatever order it runs in. The map keeps names sorted, which is the order main's
// usage text lists them in.
std::map<std::string, CommandEntry>& commandRegistry() {
    static std::map<std::string, CommandEntry> registry;
    return registry;
}

CliCommand::CliCommand(std::string name, std::string synopsis, CommandFn fn) {
    commandRegistry()[std::move(name)] = CommandEntry{std::move(synopsis), std::move(fn)};
}

// After a bare --, everything is positional. An argument of three or more characters starting with
// -- is a flag if it is listed in flags; otherwise it must be a known option, which takes the next
// argument as its value even when that looks like an option, and a repeated option keeps its last
// value. Anything else, including - and -5, is positional. For example, --max 5 a -- --table gives
// max=5 and the positionals a and --table.
Args::Args(std::vector<std::string> argv, std::vector<std::string> knownOptions,
           std::vector<std::string> flags) {
    auto known = [&](const std::string& n) {
        return std::find(knownOptions.begin(), knownOptions.end(), n) != knownOptions.end();
    };
    auto isFlag = [&](const std::string& n) {
        return std::find(flags.begin(), flags.end(), n) != flags.end();
    };
    bool onlyPositional = false;
    for (std::size_t i = 0; i < argv.size(); ++i) {
        const std::string& a = argv[i];
        if (!onlyPositional && a == "--") {
            onlyPositional = true;
        } else if (!onlyPositional && a.size() > 2 && a.compare(0, 2, "--") == 0) {
            std::string name = a.substr(2);
            if (isFlag(name)) {
                m_flags.push_back(name);
                continue;
            }
            if (!known(name))
                throw UsageError{"unknown option --" + name};
            if (i + 1 >= argv.size())
                throw UsageError{"option --" + name + " needs a value"};
            m_options[name] = argv[++i];
        } else {
            m_positional.push_back(a);
        }
    }
}

std::optional<std::string> Args::option(const std::string& name) const {
    auto it = m_options.find(name);
    if (it == m_options.end())
        return std::nullopt;
    return it->second;
}

std::string Args::option(const std::string& name, const std::string& fallback) const {
    return option(name).value_or(fallback);
}

bool Args::flag(const std::string& name) const {
    return std::find(m_flags.begin(), m_flags.end(), name) != m_flags.end();
}

bool Args::onOff(const std::string& name, bool fallback) const {
    auto v = option(name);
    if (!v)
        return fallback;
    if (*v == "on")
        return true;
    if (*v == "off")
        return false;
    throw UsageError{"--" + name + " takes on or off, not '" + *v + "'"};
}

// The value is read into a long long and range-checked before narrowing, so the cast cannot
// overflow. Trailing text leaves eof unset, so "12x" and "1e3" fail, while leading blanks are
// skipped by >>.
int Args::integer(const std::string& name, int fallback, int lo, int hi) const {
    auto v = option(name);
    if (!v)
        return fallback;
    std::istringstream in(*v);
    long long n = 0;
    in >> n;
    if (!in || !in.eof() || n < lo || n > hi)
        throw UsageError{"--" + name + " takes a number from " + std::to_string(lo) + " to " +
                         std::to_string(hi) + ", not '" + *v + "'"};
    return static_cast<int>(n);
}

// The fallback is validated too; the error lists every allowed value joined by commas.
std::string Args::choice(const std::string& name, const std::string& fallback,
                         const std::vector<std::string>& allowed) const {
    std::string v = option(name, fallback);
    if (std::find(allowed.begin(), allowed.end(), v) == allowed.end()) {
        std::string list;
        for (const auto& a : allowed)
            list += (list.empty() ? "" : ", ") + a;
        throw UsageError{"--" + name + " takes one of " + list + ", not '" + v + "'"};
    }
    return v;
}

std::optional<std::string> dataDirOption(const Args& args) {
    std::optional<std::string> dir = args.option("data-dir");
    if (dir && dir->empty())
        throw UsageError{"--data-dir needs a folder name"};
    return dir;
}

// The stream's state catches failures reported by overflow or sync. The buffer's stored errno,
// available only when out uses StandardOutputBuffer, adds the system's reason, for example "cannot
// write the study list to standard output: <reason>".
int finishOutput(Io io, std::string_view what) {
    io.out.flush();
    const auto* buffer = dynamic_cast<const StandardOutputBuffer*>(io.out.rdbuf());
    const int error = buffer != nullptr ? buffer->error() : 0;
    if (io.out && error == 0)
        return kExitOk;
    io.err << "lexidori-cli: cannot write " << what << (what.empty() ? "" : " ")
           << "to standard output";
    if (error != 0)
        io.err << ": " << std::strerror(error);
    io.err << '\n';
    return kExitData;
}

std::optional<std::string> readFileBytes(const std::string& path, std::ostream& err) {
    Result<std::string> bytes = jtext::ReadFileBytes(path);
    if (!bytes) {
        err << "lexidori-cli: " << bytes.error() << '\n';
        return std::nullopt;
    }
    return std::move(bytes).value();
}

// XDG_DATA_HOME wins when it is set and non-empty; otherwise HOME is used, and with HOME unset the
// result is /.local/share/lexidori.
std::string programDataFolder() {
    const char* dataHome = std::getenv("XDG_DATA_HOME");
    if (dataHome != nullptr && *dataHome != '\0')
        return std::string(dataHome) + "/lexidori";
    const char* home = std::getenv("HOME");
    return std::string(home != nullptr ? home : "") + "/.local/share/lexidori";
}

namespace {

namespace fs = std::filesystem;

// The data installed with the program (share/lexidori beside its bin
// folder), or an empty path.
fs::path sharedDataFolder() {
    // /proc/self/exe gives the running program's path on Linux; an unreadable link or a missing
    // folder gives the empty path.
    std::error_code ec;
    const fs::path self = fs::read_symlink("/proc/self/exe", ec);
    if (ec)
        return {};
    const fs::path shared = self.parent_path() / LEXI_SHARED_DATA_FROM_BIN;
    return fs::is_directory(shared, ec) ? shared.lexically_normal() : fs::path();
}

// A conversion's progress as one line on standard error.
class ErrorStreamProgress final : public dictdata::IndexProgress {
  public:
    // Only begin prints, so each conversion shows one title line.
    ErrorStreamProgress(std::ostream& err, const char* command) : m_err(err), m_command(command) {}
    void begin(jtext::SjisView title) override {
        m_err << "lexidori-cli " << m_command << ": " << title << '\n';
    }
    void setPercent(int) override {}
    void end() override {}

  private:
    std::ostream& m_err;
    const char* m_command;
};

} // namespace

// With --data-dir, the folder is only made current: it is not created, no data file is prepared,
// and kanjidic and edict are not checked. Otherwise the program data folder is created, entered
// and filled from the shared folder, and both dictionaries must then exist. Returns the folder
// used, or nullopt after a message.
std::optional<std::string> enterDataFolder(const Args& args, const char* command,
                                           std::ostream& err) {
    std::error_code ec;
    if (const std::optional<std::string> dir = dataDirOption(args)) {
        fs::current_path(*dir, ec);
        if (ec) {
            err << "lexidori-cli " << command << ": cannot use data folder '" << *dir
                << "': " << ec.message() << '\n';
            return std::nullopt;
        }
        return dir;
    }
    const std::string folder = programDataFolder();
    // One error code serves both steps, so current_path runs only after create_directories has
    // succeeded, and either failure is reported below.
    fs::create_directories(folder, ec);
    if (!ec)
        fs::current_path(folder, ec);
    if (ec) {
        err << "lexidori-cli " << command << ": cannot use the data folder '" << folder
            << "': " << ec.message() << '\n';
        return std::nullopt;
    }
    ErrorStreamProgress progress(err, command);
    for (const dictdata::DataFileSource& source : dictdata::dataFileSources(sharedDataFolder())) {
        std::string notice;
        // A file that cannot be prepared is reported but does not stop the command; only the
        // dictionary check below does.
        const Result<bool> prepared = dictdata::PrepareDataFile(source, folder, progress, &notice);
        if (!prepared)
            err << "lexidori-cli " << command << ": " << prepared.error() << '\n';
        else if (!notice.empty())
            err << "lexidori-cli " << command << ": " << notice << '\n';
    }
    for (const char* name : {"kanjidic", "edict"}) {
        // symlink_status looks at the name itself, so a link counts as present even when its
        // target is missing.
        if (!fs::exists(fs::symlink_status(name, ec))) {
            err << "lexidori-cli " << command << ": no \"" << name << "\" in the data folder '"
                << folder << "', and none to make it from: install Debian's dictionaries "
                << "(sudo apt install edict kanjidic) and run the command again, or put "
                << "Shift-JIS files named edict and kanjidic there (lexidori-cli import "
                << "converts EUC-JP ones), or name another folder with --data-dir DIR\n";
            return std::nullopt;
        }
    }
    return folder;
}

// Utf8ValidLength gives the length of the valid prefix, which is reported 1-based. For "ab"
// followed by byte 0xFF it is 2, and the message says byte 3.
std::string textArgument(const std::string& utf8, const std::string& what) {
    const std::size_t valid = jtext::Utf8ValidLength(utf8);
    if (valid != utf8.size())
        throw UsageError{what + " is not valid UTF-8 (byte " + std::to_string(valid + 1) + ")"};
    return jtext::Utf8ToSjis(utf8);
}

bool reportIndex(const dictdata::IndexReport& report, const char* command, std::ostream& err) {
    if (const std::string notices = report.notices(); !notices.empty())
        err << "lexidori-cli " << command << ": " << notices << '\n';
    return report.dataProblem.empty();
}

// The whole 64 KiB vector is the put area, so overflow runs only when it is full.
StandardOutputBuffer::StandardOutputBuffer() : m_buffer(64 * 1024) {
    setp(m_buffer.data(), m_buffer.data() + m_buffer.size());
}

StandardOutputBuffer::~StandardOutputBuffer() {
    (void)drain();
}

// Partial writes advance p and the loop continues, and EINTR is retried. A zero-byte write counts
// as EIO. Once m_error is set, later drains write nothing, so all further output is discarded.
bool StandardOutputBuffer::drain() {
    const char* p = pbase();
    const char* end = pptr();
    while (p < end && m_error == 0) {
        const ssize_t n = ::write(STDOUT_FILENO, p, static_cast<std::size_t>(end - p));
        if (n < 0 && errno == EINTR)
            continue;
        if (n <= 0) {
            m_error = n < 0 ? errno : EIO;
            break;
        }
        p += n;
    }
    // What could not be written is dropped; the failure is remembered.
    setp(m_buffer.data(), m_buffer.data() + m_buffer.size());
    return m_error == 0;
}

// On failure this returns eof, which makes the stream set badbit for finishOutput to see;
// otherwise c goes first into the emptied buffer.
StandardOutputBuffer::int_type StandardOutputBuffer::overflow(int_type c) {
    if (!drain())
        return traits_type::eof();
    if (!traits_type::eq_int_type(c, traits_type::eof())) {
        *pptr() = traits_type::to_char_type(c);
        pbump(1);
    }
    return traits_type::not_eof(c);
}

// flush calls this; returning -1 on a write failure also makes the stream set badbit.
int StandardOutputBuffer::sync() {
    return drain() ? 0 : -1;
}

} // namespace lexi::cli
