#pragma once
// The state one search works with: the options, the status bar and pump, the
// abort flag, the data sources chosen at its start, the indexes and the two
// result lists. Made by SearchEngine::RunSearch; tests make their own.

#include "edict_key_cache.h"
#include "english_rank_index.h"
#include "gloss_filter.h"
#include "result_list.h"
#include "search_options.h"
#include "search_ui.h"

#include "dictdata/data_source.h"
#include "dictdata/index_records.h"

#include <cstddef>
#include <cstdint>
#include <optional>
#include <vector>

namespace lexi::search {

struct SearchRun {
    const SearchOptions& options;
    SearchHost& host;
    // AbortRequested of the engine; it may change while messages are pumped.
    const bool& abortRequested;
    const dictdata::DataSource& edict;
    const dictdata::DataSource& kanjidic;
    dictdata::EdictIndex& edictIndex;
    const dictdata::KanjidicIndex& kanjidicIndex;
    ResultList& kanjiList;
    ResultList& dictList;
    SearchTarget target = SearchTarget::Both;
    // Buffers for file reads and prepared texts, reused across entries.
    SjisBytes scratch;
    SjisBytes scratch2;
    // Key summaries of the EDICT entries; null to read every entry.
    EdictKeyCache* keyCache = nullptr;
    // Gloss signatures of the EDICT entries; null to read every entry.
    GlossFilterCache* glossCache = nullptr;
    // Identical terms are compared once; false compares every term in turn
    // (the rules as written, for tests that compare the two).
    bool mergeTerms = true;
    // The Japanese scan finds the entries a short text can match through the
    // sorted needles of the key summaries and reads only those; false passes
    // over every entry (the reference the tests compare with).
    bool headwordLookup = true;
    // EDICT entries the Japanese scan compared with the terms.
    std::size_t entriesCompared = 0;
    // Kanji Info rows built in this search (none for a line that gives no
    // row), and for each KANJIDIC record 1 + the place of its row there, 0
    // while it was not looked up (made at the first lookup).
    std::vector<std::optional<ResultRow>> kanjiRows{};
    std::vector<std::uint32_t> kanjiRowOfRecord{};
    // What common words first needs of every EDICT entry; null to read every
    // matching entry.
    EnglishRankIndex* rankIndex = nullptr;

    [[nodiscard]] bool aborted() const noexcept { return abortRequested; }
    // True when added rows have reached Maximum Matches (read now).
    [[nodiscard]] bool reachedMaximum(int added) const { return added >= options.maximumMatches(); }
};

} // namespace lexi::search
