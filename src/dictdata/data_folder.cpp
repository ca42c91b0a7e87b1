#include "data_folder.h"

#include "index_check.h"

#include "jtext/file_bytes.h"
#include "jtext/unicode_bridge.h"

#include <sys/stat.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <optional>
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

// The Shift-JIS text of the EUC-JP file src, converted a piece at a time.
[[nodiscard]] Result<std::string> convertEucJp(const fs::path& src, IndexProgress& progress) {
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
    return sjis;
}

// What identifies a file's contents cheaply and for sure: its size and
// checksum, and (to spare reading it again) its inode and status change
// time, which no one can set back.
struct FileIdentity {
    long long size = -1;
    std::uint64_t checksum = 0;
    long long inode = 0;
    long long changed = 0;

    [[nodiscard]] std::string text() const {
        char sum[17];
        std::snprintf(sum, sizeof sum, "%016llx", static_cast<unsigned long long>(checksum));
        return std::to_string(size) + ' ' + sum + ' ' + std::to_string(inode) + ' ' +
               std::to_string(changed);
    }
    [[nodiscard]] static FileIdentity parse(std::string_view text) {
        FileIdentity id;
        std::istringstream in{std::string(text)};
        std::string sum;
        if (!(in >> id.size >> sum >> id.inode >> id.changed) || sum.size() != 16) {
            return {};
        }
        id.checksum = std::strtoull(sum.c_str(), nullptr, 16);
        return id;
    }
};

// The status of the regular file at path, or nullopt. A link is followed
// only when asked: the program never writes one, but a user's file may be.
[[nodiscard]] std::optional<struct stat> regularFile(const fs::path& path, bool followLink) {
    struct stat st {};
    if ((followLink ? ::stat(path.c_str(), &st) : ::lstat(path.c_str(), &st)) != 0 ||
        !S_ISREG(st.st_mode)) {
        return std::nullopt;
    }
    return st;
}

[[nodiscard]] long long changedOf(const struct stat& st) {
    return static_cast<long long>(st.st_ctim.tv_sec) * 1000000000 + st.st_ctim.tv_nsec;
}

// True when the regular file at path has the contents recorded in id: known
// unchanged by its inode and status change time, else by its bytes.
[[nodiscard]] bool hasIdentity(const fs::path& path, const FileIdentity& id, bool followLink) {
    const std::optional<struct stat> st = regularFile(path, followLink);
    if (!st || id.size < 0 || st->st_size != id.size) {
        return false;
    }
    if (static_cast<long long>(st->st_ino) == id.inode && changedOf(*st) == id.changed) {
        return true;
    }
    const Result<std::string> bytes = jtext::ReadFileBytes(path);
    return bytes && KeptChecksum(bytes.value().data(), bytes.value().size()) == id.checksum;
}

// The identity of bytes just written to the regular file at path.
[[nodiscard]] FileIdentity identityOf(const fs::path& path, std::string_view bytes) {
    FileIdentity id;
    id.size = static_cast<long long>(bytes.size());
    id.checksum = KeptChecksum(bytes.data(), bytes.size());
    if (const std::optional<struct stat> st = regularFile(path, true)) {
        id.inode = static_cast<long long>(st->st_ino);
        id.changed = changedOf(*st);
    }
    return id;
}

// The record file: the source line, then "made <identity>" for a file the
// program wrote, or "kept <identity>" for a file found there and left alone.
struct StoredRecord {
    std::string source;
    std::string how; // "made", "kept", or empty (a record of the source only)
    FileIdentity file;
};

[[nodiscard]] StoredRecord readRecord(const fs::path& path) {
    StoredRecord record;
    const Result<std::string> text = jtext::ReadFileBytes(path);
    if (!text) {
        return record;
    }
    std::string_view rest = text.value();
    const std::size_t nl = rest.find('\n');
    record.source = std::string(rest.substr(0, nl));
    if (nl != std::string_view::npos) {
        std::string_view second = rest.substr(nl + 1);
        second = second.substr(0, second.find('\n'));
        if (second.size() > 5 && (second.starts_with("made ") || second.starts_with("kept "))) {
            record.how = std::string(second.substr(0, 4));
            record.file = FileIdentity::parse(second.substr(5));
        }
    }
    return record;
}

[[nodiscard]] Status writeRecord(const fs::path& path, std::string_view source,
                                 std::string_view how, const FileIdentity& file) {
    std::string text(source);
    text += '\n';
    text += how;
    text += ' ';
    text += file.text();
    text += '\n';
    return jtext::WriteDerivedFileBytes(path, text);
}

// The identity of the file at path as it is now (read whole), or one that
// matches nothing when it cannot be read.
[[nodiscard]] FileIdentity currentIdentity(const fs::path& path) {
    const Result<std::string> bytes = jtext::ReadFileBytes(path);
    return bytes ? identityOf(path, bytes.value()) : FileIdentity{};
}

} // namespace

Status ImportEucJpFile(const fs::path& src, const fs::path& dest, IndexProgress& progress,
                       std::string_view title) {
    const ProgressScope scope(progress, title);
    Result<std::string> sjis = convertEucJp(src, progress);
    if (!sjis) {
        return Error{sjis.error()};
    }
    return jtext::WriteFileBytes(dest, sjis.value());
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
                             IndexProgress& progress, std::string* notice) {
    const std::string record = sourceRecord(source.source);
    if (record.empty()) {
        return false; // nothing to prepare it from
    }
    const fs::path target = folder / source.name;
    const fs::path recordFile = recordPath(folder, source.name);
    struct stat st {};
    if (::lstat(target.c_str(), &st) == 0) {
        const StoredRecord stored = readRecord(recordFile);
        bool made = stored.how == "made" && hasIdentity(target, stored.file, false);
        if (stored.how.empty() && !stored.source.empty() && S_ISREG(st.st_mode)) {
            // Recorded by an earlier version (or the preparation script),
            // which kept no identity: the file is the one written just before
            // its record when it has not changed since the record was written
            // (its status change time cannot be set back).
            struct stat recordSt {};
            made = ::stat(recordFile.c_str(), &recordSt) == 0 &&
                   changedOf(st) <= static_cast<long long>(recordSt.st_mtim.tv_sec) * 1000000000 +
                                        recordSt.st_mtim.tv_nsec;
            if (made && stored.source == record) {
                // Its identity is kept from now on.
                if (Status s = writeRecord(recordFile, record, "made", currentIdentity(target));
                    !s) {
                    return Error{s.error()};
                }
                return false;
            }
        }
        if (made && stored.source == record) {
            return false;
        }
        if (!made) {
            // Someone else's file: it stays, and is said once.
            if (stored.how == "kept" && hasIdentity(target, stored.file, true)) {
                return false;
            }
            if (notice != nullptr) {
                *notice = "Using \"" + target.string() + "\", which " +
                          (S_ISREG(st.st_mode) ? "was not made" : "is not a file made") +
                          " from \"" + source.source.string() +
                          "\": it is kept as it is (remove it to have it made from \"" +
                          source.source.string() + "\" again).";
            }
            if (Status s = writeRecord(recordFile, record, "kept", currentIdentity(target)); !s) {
                return Error{s.error()};
            }
            return false;
        }
    }
    std::string bytes;
    if (source.how == DataFileSource::How::ConvertEucJp) {
        std::string title("Preparing ");
        title += source.name;
        title += " from ";
        title += source.source.string();
        title += "...";
        const ProgressScope scope(progress, title);
        Result<std::string> sjis = convertEucJp(source.source, progress);
        if (!sjis) {
            return Error{sjis.error()};
        }
        bytes = std::move(sjis).value();
    } else {
        Result<std::string> copy = jtext::ReadFileBytes(source.source);
        if (!copy) {
            return Error{copy.error()};
        }
        bytes = std::move(copy).value();
    }
    if (Status s = jtext::WriteDerivedFileBytes(target, bytes); !s) {
        return Error{s.error()};
    }
    if (Status s = writeRecord(recordFile, record, "made", identityOf(target, bytes)); !s) {
        return Error{s.error()};
    }
    return true;
}

} // namespace lexi::dictdata
