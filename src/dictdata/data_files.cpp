/*
 * Locates the data files at start-up, opens the two dictionaries with their indexes into a
 * Dictionaries holder, and says when dictionary bytes are in the wrong encoding. LocateDataFile
 * takes a path from the store, or else from the prompt, and opens it. The opened file can go to
 * OpenIndexedDictionary, which accepts only an index that is already current. It can also go to
 * OpenDictionary, which loads or builds the index. Both attach a dataProblem and replace the
 * kanjidic or edict slot that matches the kind.
 */
#include "data_files.h"

#include "jtext/encoding.h"
#include "jtext/unicode_bridge.h"

#include <filesystem>
#include <system_error>

namespace lexi::dictdata {

namespace fs = std::filesystem;

// A linear search over the three specs; a kind not in the table falls back to the first entry, the
// radicals, instead of failing.
const DataFileSpec& dataFileSpec(DataFileKind kind) noexcept {
    for (const DataFileSpec& fileSpec : kDataFiles) {
        if (fileSpec.kind == kind) {
            return fileSpec;
        }
    }
    return kDataFiles[0];
}

namespace {

bool fileExists(const std::string& path) {
    std::error_code ec;
    // The error_code overloads keep a missing or unreadable path from throwing. An empty path
    // counts as absent, so an empty stored setting leads to the prompt.
    return !path.empty() && fs::exists(path, ec) && !fs::is_directory(path, ec);
}

} // namespace

Result<LocatedFile> LocateDataFile(DataFileKind kind, FileStatusStore& store,
                                   LocatePrompt& prompt) {
    const DataFileSpec& fileSpec = dataFileSpec(kind);
    std::string path = store.readString(fileSpec.ident, fileSpec.defaultName);
    if (!fileExists(path)) {
        std::optional<std::string> picked = prompt.askForDataFile(fileSpec);
        if (!picked) {
            return Error{std::string(fileSpec.missingMessage)};
        }
        path = std::move(*picked);
        // The picked path is stored before it is opened, so it stays stored even when the open
        // below fails.
        store.writeString(fileSpec.ident, path);
        // The picked file's folder becomes the current folder, where the
        // index files are then looked for.
        const fs::path folder = fs::path(path).parent_path();
        if (!folder.empty()) {
            std::error_code ec;
            // A failed change of folder is swallowed by ec and does not stop the open.
            fs::current_path(folder, ec);
        }
    }
    auto file = FileDataSource::open(path);
    if (!file) {
        return Error{file.error()};
    }
    // Written on every successful open, also when the path came unchanged from the store.
    store.writeString(fileSpec.ident, path);
    return LocatedFile{path, std::move(file).value()};
}

Status Dictionaries::setInMemory(bool on) {
    if (!on) {
        edict.freeMemory();
        kanjidic.freeMemory();
        return success();
    }
    // EDICT is loaded first; a dictionary that is not open is skipped, so with neither open the
    // result is success with no copy made.
    for (DictionaryFile* d : {&edict, &kanjidic}) {
        if (!d->isOpen()) {
            continue;
        }
        // On the first failure both copies are freed, including one already loaded, so the pair is
        // kept all or nothing.
        if (Status s = d->loadIntoMemory(); !s) {
            edict.freeMemory();
            kanjidic.freeMemory();
            return s;
        }
    }
    return success();
}

std::string DescribeUnusableData(SjisView data) {
    // A sample of whole lines, so that no character is cut at its end.
    constexpr std::size_t kSample = 64 * 1024;
    SjisView sample = data.substr(0, kSample);
    // The sample shrinks to the last line break only when the data was cut. For example, 100 KiB
    // of data whose last break in the sample is at 60000 gives a 60001-byte sample; a sample with
    // no break is used as cut.
    if (sample.size() < data.size()) {
        const std::size_t lastBreak = sample.find_last_of("\r\n");
        if (lastBreak != SjisView::npos) {
            sample = sample.substr(0, lastBreak + 1);
        }
    }
    const jtext::EncodingCode code = jtext::DetectEncoding(sample);
    if (code == jtext::encBinary) {
        return "looks like a binary or compressed file, not dictionary text: use the unpacked "
               "file, converted with lexidori-cli import";
    }
    // Before the Japanese encodings: UTF-8 can pass their detection as
    // Shift-JIS or EUC, and no Shift-JIS or EUC-JP text with Japanese in it
    // is valid UTF-8.
    if (jtext::LooksLikeUtf8(sample)) {
        return "looks like UTF-8: convert it to Shift-JIS (for example with "
               "iconv -f UTF-8 -t CP932)";
    }
    switch (code) {
    case jtext::encEuc:
        return "looks like EUC-JP: convert it with lexidori-cli import";
    case jtext::encJisNew:
    case jtext::encJisOld:
        return "looks like JIS (ISO-2022-JP): convert it with lexidori-cli convert --to sjis";
    // Shift-JIS, ASCII and any other detected code give an empty text, meaning no problem is
    // reported.
    default:
        return {};
    }
}

namespace {

// "<path>" and what is wrong with its bytes as a dictionary, or nothing.
std::string dataProblemOf(const FileDataSource& file, SjisView bytes) {
    std::string problem = DescribeUnusableData(bytes);
    return problem.empty() ? problem : "\"" + file.path() + "\" " + problem + ".";
}

} // namespace

Result<IndexReport> OpenDictionary(DictKind kind, std::unique_ptr<FileDataSource> file,
                                   bool inMemory, FileStatusStore& store, IndexProgress& progress,
                                   Dictionaries& dicts, const FitVoucher* edictVoucher) {
    // Mapped where the system allows it: loading then touches only what it
    // reads, and the copy of "Load Data in Memory" costs nothing more.
    auto memory = file->loadAll();
    if (!memory) {
        return Error{memory.error()};
    }
    const SjisView bytes = memory.value()->bytes();
    const FileTimeNs changed = file->changedNs();
    Result<IndexReport> report =
        kind == DictKind::Kanjidic
            ? LoadOrBuildIndex(bytes, changed, store, progress, dicts.kanjidicIndex)
            : LoadOrBuildIndex(bytes, changed, store, progress, dicts.edictIndex, edictVoucher);
    if (!report) {
        return report;
    }
    // Computed before file is moved into the DictionaryFile, after which *file could no longer be
    // read.
    report.value().dataProblem = dataProblemOf(*file, bytes);
    DictionaryFile& target = kind == DictKind::Kanjidic ? dicts.kanjidic : dicts.edict;
    target = DictionaryFile(std::move(file));
    // Without inMemory the loaded memory is released on return; only the index built from it
    // stays.
    if (inMemory) {
        target.adoptMemory(std::move(memory).value());
    }
    return report;
}

std::optional<IndexReport> OpenIndexedDictionary(DictKind kind,
                                                 std::unique_ptr<FileDataSource> file,
                                                 FileStatusStore& store, Dictionaries& dicts,
                                                 const FitVoucher* edictVoucher) {
    auto memory = file->loadAll();
    if (!memory) {
        return std::nullopt;
    }
    const SjisView bytes = memory.value()->bytes();
    const FileTimeNs changed = file->changedNs();
    std::optional<IndexReport> report =
        kind == DictKind::Kanjidic
            ? LoadCurrentIndex(bytes, changed, store, dicts.kanjidicIndex)
            : LoadCurrentIndex(bytes, changed, store, dicts.edictIndex, edictVoucher);
    if (!report) {
        return std::nullopt;
    }
    report->dataProblem = dataProblemOf(*file, bytes);
    DictionaryFile& target = kind == DictKind::Kanjidic ? dicts.kanjidic : dicts.edict;
    target = DictionaryFile(std::move(file));
    // The copy is always kept here, whatever the in-memory setting.
    target.adoptMemory(std::move(memory).value());
    return report;
}

} // namespace lexi::dictdata
