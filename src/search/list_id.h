#pragma once
// The ids of the result lists. The numbers are the lists' tags (the print
// commands and the list buttons name a list by them); Focused stands for
// whichever list has the keyboard focus when a command runs.

namespace lexi::search {

enum class ListId {
    None = 0, // no list (nothing assigned, or the focus is in no list)
    Kanji = 1,
    Dict = 2,
    Study = 4,
    Focused = 666,
};

} // namespace lexi::search
