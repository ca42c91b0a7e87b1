// lexidori-cli detect / convert / import: encoding detection and conversion of
// files, and the preparation of the Shift-JIS dictionaries from EUC-JP.

#include "cli_support.h"

#include "jtext/encoding.h"
#include "jtext/unicode_bridge.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <ostream>

namespace lexi::cli {

namespace {

using jtext::EncodingCode;

std::string onePath(const Args& args, const char* what) {
    if (args.positional().size() != 1)
        throw UsageError{std::string("expects one ") + what};
    return args.positional().front();
}

int detect(const std::vector<std::string>& argv, Io io) {
    const Args args(argv, {});
    const std::string path = onePath(args, "FILE");
    const auto bytes = readFileBytes(path, io.err);
    if (!bytes)
        return kExitData;
    io.out << static_cast<int>(jtext::DetectEncoding(*bytes)) << '\n';
    return kExitOk;
}

int convert(const std::vector<std::string>& argv, Io io) {
    const Args args(argv, {"to", "from", "default"});
    if (!args.option("to"))
        throw UsageError{"--to sjis|euc|jis is required"};
    const std::string to = args.choice("to", "sjis", {"sjis", "euc", "jis"});
    const std::string from = args.choice("from", "auto", {"auto", "sjis", "euc", "jis", "oldjis"});
    const std::string fallback = args.choice("default", "sjis", {"sjis", "euc"});
    const std::string path = onePath(args, "FILE");

    const auto bytes = readFileBytes(path, io.err);
    if (!bytes)
        return kExitData;

    EncodingCode fromCode = jtext::encAscii;
    if (from == "auto")
        fromCode =
            jtext::ResolveUndecided(jtext::DetectEncoding(*bytes), fallback == "euc" ? 1 : 0);
    else if (from == "sjis")
        fromCode = jtext::encSjis;
    else if (from == "euc")
        fromCode = jtext::encEuc;
    else if (from == "jis")
        fromCode = jtext::encJisNew;
    else
        fromCode = jtext::encJisOld;
    const EncodingCode toCode = to == "sjis"  ? jtext::encSjis
                                : to == "euc" ? jtext::encEuc
                                              : jtext::encJisNew;

    const std::string out = jtext::ConvertEncoding(*bytes, fromCode, toCode);
    io.out.write(out.data(), static_cast<std::streamsize>(out.size()));
    io.out.flush();
    if (!io.out) {
        io.err << "lexidori-cli: cannot write the converted text to standard output\n";
        return kExitData;
    }
    return kExitOk;
}

// Writes bytes to path through a temporary file in the same folder that is
// renamed over path, so that path never holds a partly written file. On
// failure returns the system's reason and leaves path as it was.
std::optional<std::string> writeFileAtomically(const std::string& path, std::string_view bytes) {
    namespace fs = std::filesystem;
    const fs::path target(path);
    fs::path dir = target.parent_path();
    if (dir.empty())
        dir = ".";
    std::string tempName = ".";
    tempName += target.filename().string();
    tempName += ".XXXXXX";
    std::string temp = (dir / tempName).string();
    const int fd = ::mkstemp(temp.data());
    if (fd < 0)
        return std::string(std::strerror(errno));
    auto failWith = [&](int error) {
        ::close(fd);
        ::unlink(temp.c_str());
        return std::optional<std::string>(std::strerror(error));
    };
    const mode_t mask = ::umask(0);
    ::umask(mask);
    if (::fchmod(fd, 0666 & ~mask) != 0)
        return failWith(errno);
    std::size_t done = 0;
    while (done < bytes.size()) {
        const ssize_t n = ::write(fd, bytes.data() + done, bytes.size() - done);
        if (n < 0) {
            if (errno == EINTR)
                continue;
            return failWith(errno);
        }
        done += static_cast<std::size_t>(n);
    }
    if (::fsync(fd) != 0)
        return failWith(errno);
    if (::close(fd) != 0) {
        const int error = errno;
        ::unlink(temp.c_str());
        return std::string(std::strerror(error));
    }
    if (std::rename(temp.c_str(), path.c_str()) != 0) {
        const int error = errno;
        ::unlink(temp.c_str());
        return std::string(std::strerror(error));
    }
    return std::nullopt;
}

int import(const std::vector<std::string>& argv, Io io) {
    const Args args(argv, {});
    if (args.positional().size() != 2)
        throw UsageError{"expects SRC DEST"};
    const std::string& src = args.positional()[0];
    const std::string& dest = args.positional()[1];
    const auto bytes = readFileBytes(src, io.err);
    if (!bytes)
        return kExitData;
    const jtext::SjisBytes sjis = jtext::EucJpToSjisViaUnicode(*bytes);
    if (const auto reason = writeFileAtomically(dest, sjis)) {
        io.err << "lexidori-cli: cannot write '" << dest << "': " << *reason << '\n';
        return kExitData;
    }
    return kExitOk;
}

const CliCommand detectCommand("detect", "detect FILE", detect);
const CliCommand convertCommand(
    "convert",
    "convert --to sjis|euc|jis [--from auto|sjis|euc|jis|oldjis] [--default sjis|euc] FILE",
    convert);
const CliCommand importCommand("import", "import SRC DEST", import);

} // namespace

} // namespace lexi::cli
