#include "data_folder.h"

#include "jtext/file_bytes.h"
#include "jtext/unicode_bridge.h"

#include <sys/stat.h>

#include <algorithm>
#include <sstream>

namespace lexi::dictdata {

namespace fs = std::filesystem;

namespace {

// Converted at a time: enough to keep the gauge moving on EDICT.
constexpr std::size_t kChunk = 1u << 20;

// "<path> <size> <mtime>" of an existing file, as `stat -c '%s %Y'` gives
// them; empty when it cannot be looked at.
[[nodiscard]] std::string sourceRecord(const fs::path& source) {
    struct stat st {};
    if (::stat(source.c_str(), &st) != 0 || !S_ISREG(st.st_mode)) {
        return {};
    }
    std::ostringstream record;
    record << source.string() << ' ' << static_cast<long long>(st.st_size) << ' '
           << static_cast<long long>(st.st_mtim.tv_sec);
    return record.str();
}

[[nodiscard]] fs::path recordPath(const fs::path& folder, std::string_view name) {
    // Built piece by piece: GCC 12 warns (restrict) on "." + string.
    std::string file(".");
    file += name;
    file += ".source";
    return folder / file;
}

// Ends the progress on every way out.
class ProgressScope {
  public:
    ProgressScope(IndexProgress& progress, std::string_view title) : m_progress(progress) {
        m_progress.begin(title);
    }
    ~ProgressScope() { m_progress.end(); }
    ProgressScope(const ProgressScope&) = delete;
    ProgressScope& operator=(const ProgressScope&) = delete;

  private:
    IndexProgress& m_progress;
};

} // namespace

Status ImportEucJpFile(const fs::path& src, const fs::path& dest, IndexProgress& progress,
                       std::string_view title) {
    const ProgressScope scope(progress, title);
    Result<std::string> euc = jtext::ReadFileBytes(src);
    if (!euc) {
        return Error{euc.error()};
    }
    const std::string& in = euc.value();
    // EUC-JP carries no state from line to line, so the text is converted a
    // piece at a time, each piece ending after a line break.
    std::string sjis;
    sjis.reserve(in.size());
    int shown = -1;
    for (std::size_t at = 0; at < in.size();) {
        std::size_t end = std::min(in.size(), at + kChunk);
        if (end < in.size()) {
            const std::size_t lf = in.find('\n', end);
            end = lf == std::string::npos ? in.size() : lf + 1;
        }
        sjis += jtext::EucJpToSjisViaUnicode(std::string_view(in).substr(at, end - at));
        at = end;
        const int percent = static_cast<int>(at * 100 / in.size());
        if (percent != shown) {
            shown = percent;
            progress.setPercent(percent);
        }
    }
    return jtext::WriteFileBytes(dest, sjis);
}

std::vector<DataFileSource> dataFileSources(const fs::path& sharedData) {
    std::vector<DataFileSource> sources{
        {fs::path(kSystemKanjidic), "kanjidic", DataFileSource::How::ConvertEucJp},
        {fs::path(kSystemEdict), "edict", DataFileSource::How::ConvertEucJp}};
    if (!sharedData.empty()) {
        for (const char* name : {"radkanji.dat", "radimi.txt"}) {
            sources.push_back({sharedData / name, name, DataFileSource::How::Copy});
        }
    }
    return sources;
}

Result<bool> PrepareDataFile(const DataFileSource& source, const fs::path& folder,
                             IndexProgress& progress) {
    const std::string record = sourceRecord(source.source);
    if (record.empty()) {
        return false; // nothing to prepare it from
    }
    const fs::path target = folder / source.name;
    const fs::path recordFile = recordPath(folder, source.name);
    std::error_code ec;
    if (fs::exists(target, ec)) {
        const Result<std::string> stored = jtext::ReadFileBytes(recordFile);
        if (stored && stored.value() == record) {
            return false;
        }
    }
    if (source.how == DataFileSource::How::ConvertEucJp) {
        std::string title("Preparing ");
        title += source.name;
        title += " from ";
        title += source.source.string();
        title += "...";
        if (Status s = ImportEucJpFile(source.source, target, progress, title); !s) {
            return Error{s.error()};
        }
    } else {
        Result<std::string> bytes = jtext::ReadFileBytes(source.source);
        if (!bytes) {
            return Error{bytes.error()};
        }
        if (Status s = jtext::WriteFileBytes(target, bytes.value()); !s) {
            return Error{s.error()};
        }
    }
    if (Status s = jtext::WriteFileBytes(recordFile, record); !s) {
        return Error{s.error()};
    }
    return true;
}

} // namespace lexi::dictdata
