// lexidori-cli detect / convert / import: encoding detection and conversion of
// files, and the preparation of the Shift-JIS dictionaries from EUC-JP.

#include "cli_support.h"

#include "dictdata/data_folder.h"
#include "jtext/encoding.h"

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

// Returns the single positional argument; none or several throw UsageError, for example "expects
// one FILE", which main reports as a usage error.
std::string onePath(const Args& args, const char* what) {
    if (args.positional().size() != 1)
        throw UsageError{std::string("expects one ") + what};
    return args.positional().front();
}

// Reads the whole file and prints the detected encoding on one line, as the integer value of the
// EncodingCode enumeration. An unreadable file has already been reported by readFileBytes and
// exits with kExitData.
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
    // This is checked before choice, so leaving out --to is a usage error; choice then only
    // validates the value given.
    if (!args.option("to"))
        throw UsageError{"--to sjis|euc|jis is required"};
    const std::string to = args.choice("to", "sjis", {"sjis", "euc", "jis"});
    const std::string from = args.choice("from", "auto", {"auto", "sjis", "euc", "jis", "oldjis"});
    const std::string fallback = args.choice("default", "sjis", {"sjis", "euc"});
    const std::string path = onePath(args, "FILE");

    const auto bytes = readFileBytes(path, io.err);
    if (!bytes)
        return kExitData;

    // With --from auto, the detected code goes through ResolveUndecided together with 1 for
    // --default euc or 0 for sjis. Each other --from value maps directly, and choice has left only
    // oldjis for the final else.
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
    // jis output is always the encJisNew form, since --to offers no oldjis.
    const EncodingCode toCode = to == "sjis"  ? jtext::encSjis
                                : to == "euc" ? jtext::encEuc
                                              : jtext::encJisNew;

    const std::string out = jtext::ConvertEncoding(*bytes, fromCode, toCode);
    // The output is written by size rather than as a C string, so embedded NUL bytes survive;
    // finishOutput then turns a failed write into kExitData.
    io.out.write(out.data(), static_cast<std::streamsize>(out.size()));
    return finishOutput(io, "the converted text");
}

// Converts SRC into DEST through ImportEucJpFile with a NoProgress object, so nothing is printed
// on success; a failure message goes to standard error with kExitData.
int import(const std::vector<std::string>& argv, Io io) {
    const Args args(argv, {});
    if (args.positional().size() != 2)
        throw UsageError{"expects SRC DEST"};
    dictdata::NoProgress quiet;
    const Status imported =
        dictdata::ImportEucJpFile(args.positional()[0], args.positional()[1], quiet);
    if (!imported) {
        io.err << "lexidori-cli: " << imported.error() << '\n';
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
