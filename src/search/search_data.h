#pragma once
// The dictionary data a search reads: the EDICT and KANJIDIC indexes and each
// dictionary's file with its optional in-memory copy. The window (or the
// command-line tool) owns the data and hands the engine these references.

#include "dictdata/data_source.h"
#include "dictdata/index_records.h"

namespace lexi::search {

struct SearchData {
    // Sorted in place by the searches (gloss length / headword length).
    dictdata::EdictIndex& edictIndex;
    const dictdata::KanjidicIndex& kanjidicIndex;
    const dictdata::DictionaryFile& edict;
    const dictdata::DictionaryFile& kanjidic;
};

// The source a search starting now reads from: the in-memory copy when
// inMemory is set and a copy exists, else the open file (or the copy when
// no file is open).
[[nodiscard]] const dictdata::DataSource& ChooseDataSource(const dictdata::DictionaryFile& file,
                                                           bool inMemory) noexcept;

} // namespace lexi::search
