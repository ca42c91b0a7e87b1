#pragma once
// The real dictionaries for the search benchmarks, read once from the data
// folder (bench_data.h) into memory, their indexes built in memory (nothing
// is written there) and the EDICT index given the start-up sort.

#include "bench_data.h"
#include "dictdata/data_files.h"
#include "dictdata/index_builder.h"

#include <memory>
#include <stdexcept>
#include <string>

// The data file at path, open, with its in-memory copy.
inline lexi::dictdata::DictionaryFile benchOpenWithCopy(const std::string& path) {
    auto file = lexi::dictdata::FileDataSource::open(path);
    if (!file)
        throw std::runtime_error(file.error());
    auto bytes = file.value()->readAll();
    if (!bytes)
        throw std::runtime_error(bytes.error());
    lexi::dictdata::DictionaryFile dict(std::move(file.value()));
    dict.adoptMemoryCopy(std::move(bytes.value()));
    return dict;
}

// Both dictionaries, loaded at the first call.
inline lexi::dictdata::Dictionaries& benchDictionaries() {
    static std::unique_ptr<lexi::dictdata::Dictionaries> d = [] {
        using namespace lexi::dictdata;
        auto b = std::make_unique<Dictionaries>();
        b->kanjidic = benchOpenWithCopy(benchDataDir() + "/kanjidic");
        b->edict = benchOpenWithCopy(benchDataDir() + "/edict");
        NoProgress progress;
        b->kanjidicIndex =
            KanjidicIndex(buildKanjidicRecords(b->kanjidic.memory()->bytes(), progress).records);
        b->edictIndex = EdictIndex(buildEdictRecords(b->edict.memory()->bytes(), progress).records);
        b->edictIndex.sortBy(EdictIndexOrder::GlossLength);
        return b;
    }();
    return *d;
}
