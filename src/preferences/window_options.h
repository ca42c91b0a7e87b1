#pragma once
// Every option of the main window in one object: the check marks of the
// menus, the toolbar toggles, Maximum Matches, the default code type, the
// characters to strip, the sort modes and the view. It is the only place an
// option is kept: the controls show it, the search reads it while it runs,
// start-up reads it from the settings once and Save Options writes it.
//
// The initial values are what the window shows before any settings are read
// (a fresh window: no match mode, no sort mode, Common Words First on). The
// stored defaults, used when a key is missing or unreadable, are those of
// settings/settings_keys.h.

#include "jtext/sjis.h"
#include "preferences/option.h"
#include "search/search_options.h"
#include "settings/ini_plus.h"
#include "settings/saved_settings.h"

namespace lexi::preferences {

// The range of Maximum Matches and of the radical panel's Max Matches.
inline constexpr int kMaxMatchesLimit = 10000;
inline constexpr int kMaxRadicalMatchesLimit = 9000;

class WindowOptions {
  public:
    WindowOptions();
    WindowOptions(const WindowOptions&) = delete;
    WindowOptions& operator=(const WindowOptions&) = delete;

    // ---- Input Area and search ----
    Option<bool> clipboardIgnoreAscii{false}; // mnuCLignoreASCII
    Option<bool> clipboardLink{false};        // chkClipboardLink, mnuClipboardLink
    Option<bool> romajiInput{false};          // chkRomajiInput, mnuRomajiInput
    Option<bool> caseSensitive{false};        // chkCaseSensitive, mnuCaseSensitive
    Option<bool> matchSubstrings{false};      // chkJPSubStrings, mnuMatchSubstrings
    Option<int> defaultCodeIndex;        // 0 SJIS, 1 EUC: comboDefaultCodeType, mnuSJIS, mnuEUC
    Option<bool> tryRemovedMatch{false}; // mnuTryStripMiscChars
    Option<jtext::SjisBytes> charsToStrip{search::kDefaultCharsToStrip};
    Option<int> maxMatches;        // spnMatchCnt, mnuMaxMatches<n>: 1 to 10000
    Option<int> maxRadicalMatches; // spnMaxRadMatch: 1 to 9000
    Option<search::MatchMode> matchMode{search::MatchMode::None}; // chkMatch*, mnuMatch*
    Option<bool> autoSelectAll{false};                            // mnuIAautoSelectAll
    Option<bool> wordWrap{false};                                 // mnuInputWordWrap

    // ---- Kanji Info ----
    Option<search::ListSortMode> kanjiSortMode{search::ListSortMode::None}; // chkK*Sort, mnuK*Sort
    Option<bool> kanjiAutoClear{false};                                     // mnuKautoClear
    Option<bool> kanjiAutoSizeColumns{false};                               // mnuKAutoSizeColumns
    Option<bool> radicalPanel{false}; // chkRadPanel, mnuRadPanel
    Option<bool> drawKanji{false};    // mnuDrawKanji: the drawing pad is shown; not stored

    // ---- Dictionary ----
    Option<search::ListSortMode> dictSortMode{search::ListSortMode::None}; // chkD*Sort, mnuD*Sort
    Option<bool> dictAutoClear{false};                                     // mnuDautoClear
    Option<bool> dictAutoSizeColumns{false};                               // mnuDAutoSizeColumns
    Option<bool> commonFirst{true};     // chkCommonFirst, mnuCommonFirst
    Option<bool> conjugatedForms{true}; // mnuConjugations

    // ---- Study List ----
    Option<bool> studyAutoSort{false};        // mnuSautoSort
    Option<bool> studyAutoSave{false};        // mnuSautoSave
    Option<bool> studyAutoOpen{false};        // mnuSautoOpen
    Option<bool> studyAutoSizeColumns{false}; // mnuSAutoSizeColumns
    Option<bool> flashcardRandomOrder{false}; // mnuFlashRandom; not stored

    // ---- Misc ----
    Option<bool> showRomaji{false};             // mnuShowRomaji
    Option<bool> doubleClickAddsToStudy{false}; // mnuDblClickAddSudy
    Option<bool> loadInMemory{false};           // mnuLoadDictionariesinMemory

    // ---- View ----
    Option<bool> showInput{true};       // mnuShowInput
    Option<bool> showKanji{true};       // mnuShowKanji
    Option<bool> showDict{true};        // mnuShowDict
    Option<bool> showStudy{true};       // mnuShowStudy
    Option<bool> showToolbars{true};    // mnuShowToolBars
    Option<bool> showStatusBar{true};   // mnuShowStatusbar
    Option<bool> menuTitle{true};       // mnuMenuTitle
    Option<bool> stayOnTop{false};      // mnuStayOnTop
    Option<bool> useTaskbarTray{false}; // mnuUseTaskbarTray

    // Reads every stored option: the Save Options keys, the characters to
    // strip and the view. A match mode outside 1 to 4 is none; a sort mode
    // the list does not have leaves the list's mode as it is; a default code
    // index other than 1 is SJIS; counts are brought into their range.
    void read(const settings::SettingsStore& ini);

    // The Save Options group as it is written, and its write.
    [[nodiscard]] settings::OptionSettings savedOptions() const;
    void writeOptions(settings::SettingsStore& ini) const;
    // The Save View Settings group, and its write.
    [[nodiscard]] settings::ViewSettings savedView() const;
    void writeView(settings::SettingsStore& ini) const;
    // The characters to strip are written when they are entered.
    void writeCharsToStrip(settings::SettingsStore& ini) const;

    // The sort modes each list has; others are refused by the lists.
    [[nodiscard]] static bool isKanjiSortMode(search::ListSortMode mode) noexcept;
    [[nodiscard]] static bool isDictSortMode(search::ListSortMode mode) noexcept;
};

// The options a search reads, asked of the window's options at every read.
class LiveSearchOptions final : public search::SearchOptions {
  public:
    explicit LiveSearchOptions(const WindowOptions& options) : m_options(options) {}

    [[nodiscard]] search::MatchMode matchMode() const override;
    [[nodiscard]] bool caseSensitive() const override;
    [[nodiscard]] bool matchSubstrings() const override;
    [[nodiscard]] bool romajiInput() const override;
    [[nodiscard]] bool tryRemovedMatch() const override;
    [[nodiscard]] jtext::SjisBytes charsToStrip() const override;
    [[nodiscard]] bool clipboardLink() const override;
    [[nodiscard]] bool autoClearKanji() const override;
    [[nodiscard]] bool autoClearDict() const override;
    [[nodiscard]] bool loadInMemory() const override;
    [[nodiscard]] int maximumMatches() const override;
    [[nodiscard]] bool autoSelectAll() const override;
    [[nodiscard]] search::ListSortMode kanjiSortMode() const override;
    [[nodiscard]] search::ListSortMode dictSortMode() const override;
    [[nodiscard]] bool commonFirst() const override;
    [[nodiscard]] bool conjugatedForms() const override;

  private:
    const WindowOptions& m_options;
};

} // namespace lexi::preferences
