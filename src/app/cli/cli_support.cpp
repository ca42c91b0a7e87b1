#include "cli_support.h"

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <fstream>
#include <iterator>
#include <ostream>
#include <sstream>

namespace lexi::cli {

std::map<std::string, CommandEntry>& commandRegistry() {
    static std::map<std::string, CommandEntry> registry;
    return registry;
}

CliCommand::CliCommand(std::string name, std::string synopsis, CommandFn fn) {
    commandRegistry()[std::move(name)] = CommandEntry{std::move(synopsis), std::move(fn)};
}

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

int finishOutput(Io io, std::string_view what) {
    io.out.flush();
    if (!io.out) {
        io.err << "lexidori-cli: cannot write " << what << " to standard output\n";
        return kExitData;
    }
    return kExitOk;
}

std::string jsonQuote(std::string_view utf8) {
    std::string out = "\"";
    for (char c : utf8) {
        const auto u = static_cast<unsigned char>(c);
        switch (c) {
        case '"':
            out += "\\\"";
            break;
        case '\\':
            out += "\\\\";
            break;
        case '\n':
            out += "\\n";
            break;
        case '\r':
            out += "\\r";
            break;
        case '\t':
            out += "\\t";
            break;
        default:
            if (u < 0x20) {
                static constexpr char kHex[] = "0123456789abcdef";
                out += "\\u00";
                out += kHex[u >> 4];
                out += kHex[u & 15];
            } else {
                out += c;
            }
        }
    }
    out += '"';
    return out;
}

std::optional<std::string> readFileBytes(const std::string& path, std::ostream& err) {
    std::ifstream in(path, std::ios::binary);
    if (!in) {
        err << "lexidori-cli: cannot open '" << path << "': " << std::strerror(errno) << '\n';
        return std::nullopt;
    }
    std::string bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    if (in.bad()) {
        err << "lexidori-cli: cannot read '" << path << "': " << std::strerror(errno) << '\n';
        return std::nullopt;
    }
    return bytes;
}

} // namespace lexi::cli
