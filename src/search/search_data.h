#pragma once
// The dictionary data a search reads: the EDICT and KANJIDIC indexes and the
// two data sources of each (file and in-memory copy). Filled by the window
// (or the command-line tool) with references to the data it owns.

namespace lexi::search {

// Placeholder until the dictionary layer's types are wired in.
struct SearchData {};

} // namespace lexi::search
