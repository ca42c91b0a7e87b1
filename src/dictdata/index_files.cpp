#include "index_files.h"

#include "data_source.h"

#include "jtext/file_replace.h"

#include <cerrno>
#include <charconv>
#include <cstdio>
#include <cstring>
#include <fcntl.h>
#include <limits>
#include <memory>
#include <sstream>
#include <sys/stat.h>
#include <type_traits>
#include <unistd.h>

namespace lexi::dictdata {

namespace {

// An index file's bytes (mapped where the system allows it) and when it was
// written.
struct IndexFileBytes {
    std::shared_ptr<const MemoryDataSource> contents;
    SjisView bytes;
    FileTimeNs written = 0;
};

// The whole file at name, or nullopt when it does not exist, is not a
// regular file, is empty or cannot be read. Reads no more than the size the
// file had when opened.
std::optional<IndexFileBytes> readIndexFile(const std::string& name) {
    auto file = FileDataSource::open(name);
    if (!file || file.value()->size() <= 0) {
        return std::nullopt;
    }
    auto all = file.value()->loadAll();
    if (!all) {
        return std::nullopt;
    }
    IndexFileBytes out;
    out.written = file.value()->writtenNs();
    out.contents = std::move(all).value();
    out.bytes = out.contents->bytes();
    return out;
}

// What the store keeps of an index file the program wrote or found to fit:
// its checksum and the change time of the data it belongs to.
std::string checksumEntry(std::uint64_t indexChecksum, FileTimeNs dataChanged) {
    char hex[17];
    std::snprintf(hex, sizeof hex, "%016llx", static_cast<unsigned long long>(indexChecksum));
    return std::string(hex) + ' ' + std::to_string(dataChanged);
}

std::string checksumEntry(SjisView indexBytes, FileTimeNs dataChanged) {
    return checksumEntry(KeptChecksum(indexBytes.data(), indexBytes.size()), dataChanged);
}

// A sizes file is a few short lines; anything much larger is not one.
constexpr std::int64_t kMaxSidecarBytes = 64 * 1024;

// Writes the index bytes to name; an empty text on success, else the reason.
// Nothing half-written is ever left under name, and a link there is replaced.
std::string writeIndexFile(const std::string& name, SjisView bytes) {
    const std::error_code ec = jtext::ReplaceDerivedFile(name, bytes);
    return ec ? ec.message() : std::string();
}

// The index file of kind when it is current for data (see LoadOrBuildIndex),
// with the checksum it was found to fit with stored; else nothing, with what
// did not fit in *rebuiltBecause when the file was taken for current but its
// records do not fit.
template <typename Index, typename Decode, typename Check>
std::optional<IndexReport> loadCurrent(DictKind kind, SjisView data, FileTimeNs dataChanged,
                                       FileStatusStore& store, Index& index, Decode decode,
                                       Check check, const FitVoucher* voucher,
                                       std::string* rebuiltBecause) {
    if (data.size() > static_cast<std::size_t>(std::numeric_limits<std::int32_t>::max())) {
        return std::nullopt;
    }
    const auto size = static_cast<std::int64_t>(data.size());
    if (store.readInteger(sizeIdent(kind), 0) != size) {
        return std::nullopt;
    }
    const std::string name(indexFileName(kind));
    auto file = readIndexFile(name);
    if (!file || !WrittenAfterData(file->written, dataChanged)) {
        return std::nullopt;
    }
    // The records are read in place where they can be: only the pages a
    // search reads are touched.
    Index loaded = decode(file->bytes, file->contents);
    const std::uint64_t sum = KeptChecksum(file->bytes.data(), file->bytes.size());
    if constexpr (std::is_same_v<Index, EdictIndex>) {
        // The file's checksum is that of the records when it holds nothing
        // else.
        if (file->bytes.size() % kEdictRecordSize == 0) {
            loaded.knowRecordsChecksum(sum);
        }
    }
    const std::string entry = checksumEntry(sum, dataChanged);
    const bool known = store.readString(checksumIdent(kind), {}) == entry;
    const bool vouched =
        !known && voucher != nullptr && voucher->vouches(file->bytes, size, dataChanged);
    const std::string problem = known || vouched ? std::string() : check(loaded.records(), data);
    if (!problem.empty()) {
        if (rebuiltBecause != nullptr) {
            *rebuiltBecause = name + " did not fit " + std::string(dataName(kind)) + " (" +
                              problem + ") and was rebuilt.";
        }
        return std::nullopt;
    }
    if (!known) {
        store.writeString(checksumIdent(kind), entry);
    }
    index = std::move(loaded);
    IndexReport report;
    report.records = index.size();
    return report;
}

template <typename Index, typename Decode, typename Check, typename Build, typename Encode>
Result<IndexReport> loadOrBuild(DictKind kind, SjisView data, FileTimeNs dataChanged,
                                FileStatusStore& store, IndexProgress& progress, Index& index,
                                Decode decode, Check check, Build build, Encode encode,
                                const FitVoucher* voucher) {
    const std::string name(indexFileName(kind));
    if (data.size() > static_cast<std::size_t>(std::numeric_limits<std::int32_t>::max())) {
        return Error{"The data file for " + name + " is too large (2 GiB or more)"};
    }
    const auto size = static_cast<std::int64_t>(data.size());
    IndexReport report;
    if (std::optional<IndexReport> loaded =
            loadCurrent(kind, data, dataChanged, store, index, decode, check, voucher,
                        &report.rebuiltBecause)) {
        return std::move(*loaded);
    }
    progress.begin(buildTitle(kind));
    auto built = build(data, progress);
    const SjisBytes bytes = encode(built.records);
    const std::string failure = writeIndexFile(name, bytes);
    progress.end();
    if (failure.empty()) {
        store.writeInteger(sizeIdent(kind), size);
        store.writeString(checksumIdent(kind), checksumEntry(bytes, dataChanged));
    } else {
        report.warning = "Could not save " + name + " (" + failure +
                         "); the index is kept in memory for this run only.";
    }
    report.built = true;
    report.records = built.records.size();
    report.skipped = built.skipped;
    index = Index(std::move(built.records));
    return report;
}

bool parseInteger(std::string_view text, std::int64_t& out) {
    std::int64_t v = 0;
    const auto [p, ec] = std::from_chars(text.data(), text.data() + text.size(), v);
    if (ec != std::errc{} || p != text.data() + text.size() || text.empty()) {
        return false;
    }
    out = v;
    return true;
}

} // namespace

std::string_view indexFileName(DictKind kind) noexcept {
    return kind == DictKind::Kanjidic ? "kanjidic.ndx" : "edict.ndx";
}

std::string_view dataName(DictKind kind) noexcept {
    return kind == DictKind::Kanjidic ? "kanjidic" : "edict";
}

std::string_view sizeIdent(DictKind kind) noexcept {
    return kind == DictKind::Kanjidic ? "kanjidicSize" : "edictSize";
}

std::string_view checksumIdent(DictKind kind) noexcept {
    return kind == DictKind::Kanjidic ? "kanjidicIndexSum" : "edictIndexSum";
}

std::string_view buildTitle(DictKind kind) noexcept {
    return kind == DictKind::Kanjidic ? "Building Kanjidic Index File..."
                                      : "Building Edict Index File...";
}

std::string IndexReport::notices() const {
    std::string text;
    for (const std::string* part : {&dataProblem, &rebuiltBecause, &warning}) {
        if (!part->empty()) {
            text += text.empty() ? "" : " ";
            text += *part;
        }
    }
    return text;
}

namespace {

// The EDICT index over the file's bytes, its records read in place where
// they can be; backing keeps the bytes alive.
EdictIndex edictIndexInPlace(SjisView bytes, std::shared_ptr<const MemoryDataSource> backing) {
    return EdictIndex(bytes, std::move(backing));
}

KanjidicIndex kanjidicIndexOf(SjisView bytes, const std::shared_ptr<const MemoryDataSource>&) {
    return KanjidicIndex(decodeKanjidicIndexFile(bytes));
}

} // namespace

Result<IndexReport> LoadOrBuildIndex(SjisView data, FileTimeNs dataChanged, FileStatusStore& store,
                                     IndexProgress& progress, EdictIndex& index,
                                     const FitVoucher* voucher) {
    return loadOrBuild(
        DictKind::Edict, data, dataChanged, store, progress, index, edictIndexInPlace,
        CheckEdictRecords, buildEdictRecords,
        [](const std::vector<EdictIndexRecord>& r) { return encodeEdictIndexFile(r); }, voucher);
}

Result<IndexReport> LoadOrBuildIndex(SjisView data, FileTimeNs dataChanged, FileStatusStore& store,
                                     IndexProgress& progress, KanjidicIndex& index) {
    return loadOrBuild(
        DictKind::Kanjidic, data, dataChanged, store, progress, index, kanjidicIndexOf,
        CheckKanjidicRecords, buildKanjidicRecords,
        [](const std::vector<KanjidicIndexRecord>& r) { return encodeKanjidicIndexFile(r); },
        nullptr);
}

std::optional<IndexReport> LoadCurrentIndex(SjisView data, FileTimeNs dataChanged,
                                            FileStatusStore& store, EdictIndex& index,
                                            const FitVoucher* voucher) {
    return loadCurrent(DictKind::Edict, data, dataChanged, store, index, edictIndexInPlace,
                       CheckEdictRecords, voucher, nullptr);
}

std::optional<IndexReport> LoadCurrentIndex(SjisView data, FileTimeNs dataChanged,
                                            FileStatusStore& store, KanjidicIndex& index) {
    return loadCurrent(DictKind::Kanjidic, data, dataChanged, store, index, kanjidicIndexOf,
                       CheckKanjidicRecords, nullptr, nullptr);
}

// ---- MemoryFileStatusStore ------------------------------------------------

std::int64_t MemoryFileStatusStore::readInteger(std::string_view ident,
                                                std::int64_t defaultValue) const {
    for (const auto& [key, value] : m_values) {
        if (key == ident) {
            std::int64_t v = 0;
            return parseInteger(value, v) ? v : defaultValue;
        }
    }
    return defaultValue;
}

void MemoryFileStatusStore::writeInteger(std::string_view ident, std::int64_t value) {
    writeString(ident, std::to_string(value));
}

std::string MemoryFileStatusStore::readString(std::string_view ident,
                                              std::string_view defaultValue) const {
    for (const auto& [key, value] : m_values) {
        if (key == ident) {
            return value;
        }
    }
    return std::string(defaultValue);
}

void MemoryFileStatusStore::writeString(std::string_view ident, std::string_view value) {
    for (auto& [key, old] : m_values) {
        if (key == ident) {
            old = value;
            return;
        }
    }
    m_values.emplace_back(std::string(ident), std::string(value));
}

bool MemoryFileStatusStore::has(std::string_view ident) const {
    for (const auto& entry : m_values) {
        if (entry.first == ident) {
            return true;
        }
    }
    return false;
}

// ---- SidecarFileStatusStore -----------------------------------------------

SidecarFileStatusStore::SidecarFileStatusStore(std::string path) : m_path(std::move(path)) {
    // Read only when it is a regular file of a sensible size: a pipe is not
    // waited on, a device or a runaway file is not read, and each reads as
    // empty (the index files are then built once more).
    auto file = FileDataSource::open(m_path);
    if (!file || file.value()->size() > kMaxSidecarBytes) {
        return;
    }
    auto bytes = file.value()->readAll();
    if (!bytes) {
        return;
    }
    std::istringstream in(std::move(bytes).value());
    std::string line;
    while (std::getline(in, line)) {
        if (!line.empty() && line.back() == '\r') {
            line.pop_back();
        }
        const std::size_t eq = line.find('=');
        if (eq != std::string::npos && eq > 0) {
            m_values.writeString(std::string_view(line).substr(0, eq),
                                 std::string_view(line).substr(eq + 1));
        }
    }
}

std::int64_t SidecarFileStatusStore::readInteger(std::string_view ident,
                                                 std::int64_t defaultValue) const {
    return m_values.readInteger(ident, defaultValue);
}

void SidecarFileStatusStore::writeInteger(std::string_view ident, std::int64_t value) {
    m_values.writeInteger(ident, value);
    save();
}

std::string SidecarFileStatusStore::readString(std::string_view ident,
                                               std::string_view defaultValue) const {
    return m_values.readString(ident, defaultValue);
}

void SidecarFileStatusStore::writeString(std::string_view ident, std::string_view value) {
    m_values.writeString(ident, value);
    save();
}

void SidecarFileStatusStore::save() {
    std::string text;
    for (const auto& [key, value] : m_values.entries()) {
        text += key;
        text += '=';
        text += value;
        text += '\n';
    }
    const std::string failure = writeIndexFile(m_path, text);
    m_lastError = failure.empty() ? std::string{} : "Cannot write \"" + m_path + "\": " + failure;
}

} // namespace lexi::dictdata
