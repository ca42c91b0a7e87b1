// fuzz-libs: lexi_dictdata lexi_jtext
// The data folder's preparation with any record file and any file found in
// place of the program's: it never fails on them, replaces the file only
// with what it makes from the source, and otherwise leaves the file as it
// was.
//
// Input: the record file's bytes, a NUL byte, then the bytes of the file
// found in the folder (without a NUL byte: no file is there).

#include "dictdata/data_folder.h"
#include "jtext/file_bytes.h"

#include <unistd.h>

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <string_view>

namespace {

namespace fs = std::filesystem;
using namespace lexi::dictdata;

void check(bool ok) {
    if (!ok)
        std::abort();
}

const std::string kSource = "radical data\n";

// A folder of this process's own, with the source in it.
const fs::path& folder() {
    static const fs::path dir = [] {
        std::string templ = (fs::temp_directory_path() / "lexi-fuzz-folder-XXXXXX").string();
        check(::mkdtemp(templ.data()) != nullptr);
        const fs::path made(templ);
        check(lexi::jtext::WriteFileBytes(made / "source", kSource).ok());
        return made;
    }();
    return dir;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* bytes, std::size_t size) {
    const std::string_view input(reinterpret_cast<const char*>(bytes), size);
    const std::size_t nul = input.find('\0');
    const fs::path data = folder() / "data";
    std::error_code ec;
    fs::remove_all(data, ec);
    fs::create_directory(data);
    check(lexi::jtext::WriteFileBytes(data / ".radimi.txt.source", input.substr(0, nul)).ok());
    const bool found = nul != std::string_view::npos;
    const std::string mine(found ? input.substr(nul + 1) : std::string_view());
    if (found)
        check(lexi::jtext::WriteFileBytes(data / "radimi.txt", mine).ok());

    NoProgress progress;
    std::string notice;
    const lexi::Result<bool> r = PrepareDataFile(
        {folder() / "source", "radimi.txt", DataFileSource::How::Copy}, data, progress, &notice);
    check(r.ok());
    const lexi::Result<std::string> now = lexi::jtext::ReadFileBytes(data / "radimi.txt");
    check(now.ok());
    if (r.value())
        check(now.value() == kSource);
    else
        check(found && now.value() == mine);
    // Found and kept: said the first time, and not again.
    if (found && !r.value() && !notice.empty()) {
        std::string again;
        const lexi::Result<bool> second = PrepareDataFile(
            {folder() / "source", "radimi.txt", DataFileSource::How::Copy}, data, progress, &again);
        check(second.ok() && !second.value() && again.empty());
    }
    return 0;
}
