#include "data_files.h"

#include <filesystem>
#include <system_error>

namespace lexi::dictdata {

namespace fs = std::filesystem;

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
        store.writeString(fileSpec.ident, path);
        // The picked file's folder becomes the current folder, where the
        // index files are then looked for.
        const fs::path folder = fs::path(path).parent_path();
        if (!folder.empty()) {
            std::error_code ec;
            fs::current_path(folder, ec);
        }
    }
    auto file = FileDataSource::open(path);
    if (!file) {
        return Error{file.error()};
    }
    store.writeString(fileSpec.ident, path);
    return LocatedFile{path, std::move(file).value()};
}

Status Dictionaries::setInMemory(bool on) {
    if (!on) {
        edict.freeMemory();
        kanjidic.freeMemory();
        return success();
    }
    for (DictionaryFile* d : {&edict, &kanjidic}) {
        if (!d->isOpen()) {
            continue;
        }
        if (Status s = d->loadIntoMemory(); !s) {
            edict.freeMemory();
            kanjidic.freeMemory();
            return s;
        }
    }
    return success();
}

Result<IndexReport> OpenDictionary(DictKind kind, std::unique_ptr<FileDataSource> file,
                                   bool inMemory, FileStatusStore& store, IndexProgress& progress,
                                   Dictionaries& dicts) {
    auto bytes = file->readAll();
    if (!bytes) {
        return Error{bytes.error()};
    }
    Result<IndexReport> report =
        kind == DictKind::Kanjidic
            ? LoadOrBuildIndex(bytes.value(), store, progress, dicts.kanjidicIndex)
            : LoadOrBuildIndex(bytes.value(), store, progress, dicts.edictIndex);
    if (!report) {
        return report;
    }
    DictionaryFile& target = kind == DictKind::Kanjidic ? dicts.kanjidic : dicts.edict;
    target = DictionaryFile(std::move(file));
    if (inMemory) {
        target.adoptMemoryCopy(std::move(bytes).value());
    }
    return report;
}

} // namespace lexi::dictdata
