#pragma once
// The options a search reads and the small enumerations of the search layer.
// The window implements SearchOptions on its toolbar buttons and menu checks;
// tests and the command-line tool use PlainSearchOptions.

#include "jtext/sjis.h"

namespace lexi::search {

using jtext::SjisBytes;
using jtext::SjisView;

// Which lists a request fills.
enum class SearchTarget : int {
    Kanji = 1,      // Kanji Info only
    Dictionary = 2, // Dictionary only
    Both = 3,
};

// The pressed match-mode button; None when none is down (the term rules
// then behave as Anywhere and the Japanese scan adds no pattern terms).
enum class MatchMode : int {
    None = 0,
    Start = 1,
    Anywhere = 2,
    End = 3,
    WholeWord = 4,
};

// Sort mode of a result list; None (no button down) does nothing.
enum class ListSortMode : int {
    None = 0,
    Auto = 1,     // by the list's column-header sort
    Position = 2, // by position in the Input Area
    Length = 3,   // by length, longest first (Dictionary only)
};

// The default set of characters of "On Search Try Removed Match":
// "っうッウー." in Shift-JIS.
inline constexpr char kDefaultCharsToStrip[] = "\x82\xC1\x82\xA4\x83\x62\x83\x45\x81\x5B.";

// Every option a search reads. Each getter is asked when the search needs the
// value, so a change made while a search pumps messages takes effect at the
// next read (Maximum Matches is read again after each matching entry).
class SearchOptions {
  public:
    virtual ~SearchOptions() = default;
    [[nodiscard]] virtual MatchMode matchMode() const = 0;
    [[nodiscard]] virtual bool caseSensitive() const = 0;
    [[nodiscard]] virtual bool matchSubstrings() const = 0;
    [[nodiscard]] virtual bool romajiInput() const = 0;
    // "On Search Try Removed Match" and its character set (Shift-JIS).
    [[nodiscard]] virtual bool tryRemovedMatch() const = 0;
    [[nodiscard]] virtual jtext::SjisBytes charsToStrip() const = 0;
    [[nodiscard]] virtual bool clipboardLink() const = 0;
    [[nodiscard]] virtual bool autoClearKanji() const = 0;
    [[nodiscard]] virtual bool autoClearDict() const = 0;
    [[nodiscard]] virtual bool loadInMemory() const = 0;
    // 1 to 10000.
    [[nodiscard]] virtual int maximumMatches() const = 0;
    [[nodiscard]] virtual bool autoSelectAll() const = 0;
    [[nodiscard]] virtual ListSortMode kanjiSortMode() const = 0;
    [[nodiscard]] virtual ListSortMode dictSortMode() const = 0;
    // "Common Words First": an English search lists the entries with a sense
    // that is exactly a search term first, then the priority entries, then
    // the rest, before Maximum Matches cuts the list.
    [[nodiscard]] virtual bool commonFirst() const { return false; }
    // "Find Conjugated Forms": a Japanese search also lists the entries a
    // conjugated word of the text comes from, with the form in a Form column.
    [[nodiscard]] virtual bool conjugatedForms() const { return false; }
};

// SearchOptions held in plain fields, with the settings defaults.
struct PlainSearchOptions final : SearchOptions {
    MatchMode match = MatchMode::Start;
    bool caseSens = true;
    bool substrings = true;
    bool romaji = false;
    bool tryRemoved = false;
    jtext::SjisBytes stripChars = kDefaultCharsToStrip;
    bool clipLink = false;
    bool clearKanji = true;
    bool clearDict = true;
    bool inMemory = true;
    int maxMatches = 20;
    bool selectAll = true;
    ListSortMode kanjiSort = ListSortMode::Position;
    ListSortMode dictSort = ListSortMode::Position;
    // Off here: tests and reference comparisons see the plain lookups; the
    // window and the command-line tool switch both on by default.
    bool common = false;
    bool forms = false;

    MatchMode matchMode() const override { return match; }
    bool caseSensitive() const override { return caseSens; }
    bool matchSubstrings() const override { return substrings; }
    bool romajiInput() const override { return romaji; }
    bool tryRemovedMatch() const override { return tryRemoved; }
    jtext::SjisBytes charsToStrip() const override { return stripChars; }
    bool clipboardLink() const override { return clipLink; }
    bool autoClearKanji() const override { return clearKanji; }
    bool autoClearDict() const override { return clearDict; }
    bool loadInMemory() const override { return inMemory; }
    int maximumMatches() const override { return maxMatches; }
    bool autoSelectAll() const override { return selectAll; }
    ListSortMode kanjiSortMode() const override { return kanjiSort; }
    ListSortMode dictSortMode() const override { return dictSort; }
    bool commonFirst() const override { return common; }
    bool conjugatedForms() const override { return forms; }
};

} // namespace lexi::search
