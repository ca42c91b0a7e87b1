#pragma once
// Every setting the program keeps: its section, its ident and its default,
// in one place. Readers and writers use these constants, never literal idents.
// Defaults that depend on the window's designed values (fonts, pane sizes,
// the flashcard window's bounds) are not here: the caller supplies them.

#include <array>
#include <string_view>

namespace lexi::settings {

// A key whose default is fixed here.
struct BoolKey {
    std::string_view section;
    std::string_view ident;
    bool defaultValue;
};
struct IntKey {
    std::string_view section;
    std::string_view ident;
    int defaultValue;
};
struct StringKey {
    std::string_view section;
    std::string_view ident;
    std::string_view defaultValue; // bytes as stored (Shift-JIS where the key says so)
};
// A key whose default the caller supplies (a designed size or font).
struct CallerIntKey {
    std::string_view section;
    std::string_view ident;
};
struct FontKey {
    std::string_view section;
    std::string_view ident;
};

namespace keys {

inline constexpr std::string_view kConfig = "Config";
inline constexpr std::string_view kFileStatus = "FileStatus";
inline constexpr std::string_view kFlashcardConfig = "FlashcardConfig";

// ---- Section "Config": options ----
inline constexpr BoolKey mnuCLignoreAscii{kConfig, "mnuCLignoreAscii", true};
inline constexpr BoolKey chkClipboardLink{kConfig, "chkClipboardLink", false};
inline constexpr BoolKey chkRomajiInput{kConfig, "chkRomajiInput", false};
inline constexpr BoolKey chkCaseSensitive{kConfig, "chkCaseSensitive", true};
inline constexpr BoolKey chkJPSubStrings{kConfig, "chkJPSubStrings", true};
// 0 "SJIS", 1 "EUC": the input encoding used when detection cannot decide.
inline constexpr IntKey comboDefaultCodeIndex{kConfig, "comboDefaultCodeIndex", 0};
inline constexpr BoolKey mnuTryStripMiscChars{kConfig, "mnuTryStripMiscChars", false};
// Shift-JIS bytes of "っうッウー.". Written by the characters-to-strip command.
inline constexpr StringKey charsToStripSJIS{kConfig, "charsToStripSJIS",
                                            "\x82\xC1\x82\xA4\x83\x62\x83\x45\x81\x5B."};
inline constexpr IntKey spnMatchCnt{kConfig, "spnMatchCnt", 20};
inline constexpr IntKey spnMaxRadMatch{kConfig, "spnMaxRadMatch", 200};
// 1 Start, 2 Anywhere, 3 End, 4 Whole Word; 0 or other: none selected.
inline constexpr IntKey dictMatchType{kConfig, "dictMatchType", 1};
inline constexpr BoolKey mnuIAautoSelectAll{kConfig, "mnuIAautoSelectAll", true};
inline constexpr BoolKey mnuInputWordWrap{kConfig, "mnuInputWordWrap", true};
// Default: the Input Area's designed font.
inline constexpr FontKey memoInputFont{kConfig, "memoInputFont"};
// Default: the Input Area's font, red, underlined.
inline constexpr FontKey matchFont{kConfig, "matchFont"};
// 1 Auto Sort (by column header), 2 Position in Input; 0 neither.
inline constexpr IntKey KSortType{kConfig, "KSortType", 2};
inline constexpr BoolKey mnuKautoClear{kConfig, "mnuKautoClear", true};
inline constexpr BoolKey mnuKAutoSizeColumns{kConfig, "mnuKAutoSizeColumns", false};
inline constexpr FontKey elstKanjiFont{kConfig, "elstKanjiFont"};
// 1 Auto Sort, 2 Position in Input, 3 Length; 0 none.
inline constexpr IntKey DSortType{kConfig, "DSortType", 2};
inline constexpr BoolKey mnuDautoClear{kConfig, "mnuDautoClear", true};
inline constexpr BoolKey mnuDAutoSizeColumns{kConfig, "mnuDAutoSizeColumns", false};
inline constexpr FontKey elstDictFont{kConfig, "elstDictFont"};
inline constexpr BoolKey mnuSautoSort{kConfig, "mnuSautoSort", false};
inline constexpr BoolKey mnuSautoSave{kConfig, "mnuSautoSave", true};
inline constexpr BoolKey mnuSautoOpen{kConfig, "mnuSautoOpen", false};
// Path of the current study list; written whenever a list is opened or saved
// under a name.
inline constexpr StringKey curListFile{kConfig, "curListFile", ""};
inline constexpr BoolKey mnuSAutoSizeColumns{kConfig, "mnuSAutoSizeColumns", false};
inline constexpr FontKey elstStudyFont{kConfig, "elstStudyFont"};
inline constexpr FontKey stsBarFont{kConfig, "stsBarFont"};
inline constexpr BoolKey mnuShowRomaji{kConfig, "mnuShowRomaji", true};
inline constexpr BoolKey mnuDblClickAddSudy{kConfig, "mnuDblClickAddSudy", true};
inline constexpr BoolKey mnuLoadDictionariesinMemory{kConfig, "mnuLoadDictionariesinMemory", true};
// English searches list common words first; Japanese searches find the
// dictionary forms of conjugated words.
inline constexpr BoolKey mnuCommonFirst{kConfig, "mnuCommonFirst", true};
inline constexpr BoolKey mnuConjugations{kConfig, "mnuConjugations", true};
inline constexpr BoolKey chkRadPanel{kConfig, "chkRadPanel", true};
// The display system: written by its setup dialog.
inline constexpr StringKey IMEpath{kConfig, "IMEpath", ""};
inline constexpr BoolKey chkAutoRunIME{kConfig, "chkAutoRunIME", false};
inline constexpr StringKey IMEwindow{kConfig, "IMEwindow", ""};
inline constexpr BoolKey IMEautoClose{kConfig, "IMEautoClose", false};
// Default: three times the flashcard window's font size (flashcard window);
// the main window's font (its font command).
inline constexpr FontKey flashcardFont{kConfig, "flashcardFont"};

// ---- Section "Config": window geometry (pixels; written by Save Position) ----
inline constexpr IntKey frmWidth{kConfig, "frmWidth", 570};
inline constexpr IntKey frmHeight{kConfig, "frmHeight", 450};
inline constexpr IntKey frmTop{kConfig, "frmTop", 20};
inline constexpr IntKey frmLeft{kConfig, "frmLeft", 20};
// Defaults: the pane's current size.
inline constexpr CallerIntKey pnlInputWidth{kConfig, "pnlInput.width"};
inline constexpr CallerIntKey pnlInputHeight{kConfig, "pnlInput.height"};
inline constexpr CallerIntKey pnlKanjiWidth{kConfig, "pnlKanji.width"};
inline constexpr CallerIntKey pnlKanjiHeight{kConfig, "pnlKanji.height"};
inline constexpr CallerIntKey pnlDictWidth{kConfig, "pnlDict.width"};
inline constexpr CallerIntKey pnlDictHeight{kConfig, "pnlDict.height"};
// Default: half the Kanji Info pane's height, rounded toward zero.
inline constexpr CallerIntKey pnlRadHeight{kConfig, "pnlRad.height"};

// ---- Section "Config": view (written by Save View) ----
inline constexpr BoolKey mnuShowInput{kConfig, "mnuShowInput", true};
inline constexpr BoolKey mnuShowKanji{kConfig, "mnuShowKanji", true};
inline constexpr BoolKey mnuShowDict{kConfig, "mnuShowDict", true};
inline constexpr BoolKey mnuShowStudy{kConfig, "mnuShowStudy", true};
inline constexpr BoolKey mnuShowToolBars{kConfig, "mnuShowToolBars", true};
inline constexpr BoolKey mnuShowStatusbar{kConfig, "mnuShowStatusbar", true};
inline constexpr BoolKey mnuMenuTitle{kConfig, "mnuMenuTitle", true};
inline constexpr BoolKey mnuStayOnTop{kConfig, "mnuStayOnTop", false};
inline constexpr BoolKey mnuUseTaskbarTray{kConfig, "mnuUseTaskbarTray", false};

// ---- Section "FileStatus": data files and the sizes their indexes were built from ----
inline constexpr StringKey RadkanjiPath{kFileStatus, "RadkanjiPath", "radkanji.dat"};
inline constexpr StringKey kanjidicPath{kFileStatus, "kanjidicPath", "kanjidic"};
inline constexpr IntKey kanjidicSize{kFileStatus, "kanjidicSize", 0};
inline constexpr StringKey edictPath{kFileStatus, "edictPath", "edict"};
inline constexpr IntKey edictSize{kFileStatus, "edictSize", 0};

// ---- Section "FlashcardConfig" (pixels; defaults: the designed bounds) ----
inline constexpr CallerIntKey flashcardWidth{kFlashcardConfig, "width"};
inline constexpr CallerIntKey flashcardTop{kFlashcardConfig, "top"};
inline constexpr CallerIntKey flashcardLeft{kFlashcardConfig, "left"};

// ---- Keys kept by components, fixed whatever the executable is called ----
// Below each: section "Columns" ("Sizes", "Order") and "Sort" ("Ascending", "SortCol").
inline constexpr std::string_view kKanjiListKey = "Lexidori\\elstKanji";
inline constexpr std::string_view kDictListKey = "Lexidori\\elstDict";
inline constexpr std::string_view kStudyListKey = "Lexidori\\elstStudy";
inline constexpr std::string_view kColumnsSection = "Columns";
inline constexpr std::string_view kColumnSizesIdent = "Sizes";
inline constexpr std::string_view kColumnOrderIdent = "Order";
inline constexpr std::string_view kSortSection = "Sort";
inline constexpr std::string_view kSortAscendingIdent = "Ascending";
inline constexpr std::string_view kSortColumnIdent = "SortCol";
// Recent study lists: section "MRU Items", idents "F0", "F1", ... (most
// recent first, at most kMruMaxItems).
inline constexpr std::string_view kMruKey = "\\Lexidori";
inline constexpr std::string_view kMruSection = "MRU Items";
inline constexpr int kMruMaxItems = 5;
// Print options of the list printing, section "Setup".
inline constexpr std::string_view kListPrintKey = "Lexidori\\ListPrint";
inline constexpr std::string_view kListPrintSection = "Setup";

// ---- What the three Save commands write, in the order they write it ----
// Save Options (all section "Config").
inline constexpr std::array<std::string_view, 28> kSaveOptionsIdents{
    mnuCLignoreAscii.ident,
    chkClipboardLink.ident,
    chkRomajiInput.ident,
    chkCaseSensitive.ident,
    chkJPSubStrings.ident,
    comboDefaultCodeIndex.ident,
    mnuTryStripMiscChars.ident,
    spnMatchCnt.ident,
    spnMaxRadMatch.ident,
    dictMatchType.ident,
    mnuIAautoSelectAll.ident,
    mnuInputWordWrap.ident,
    KSortType.ident,
    mnuKautoClear.ident,
    mnuKAutoSizeColumns.ident,
    chkRadPanel.ident,
    DSortType.ident,
    mnuDautoClear.ident,
    mnuDAutoSizeColumns.ident,
    mnuSautoSort.ident,
    mnuSautoSave.ident,
    mnuSautoOpen.ident,
    mnuSAutoSizeColumns.ident,
    mnuShowRomaji.ident,
    mnuDblClickAddSudy.ident,
    mnuLoadDictionariesinMemory.ident,
    mnuCommonFirst.ident,
    mnuConjugations.ident,
};
// Save Position/Sizes.
inline constexpr std::array<std::string_view, 11> kSavePositionIdents{
    frmWidth.ident,      frmHeight.ident,      frmTop.ident,        frmLeft.ident,
    pnlInputWidth.ident, pnlInputHeight.ident, pnlKanjiWidth.ident, pnlKanjiHeight.ident,
    pnlDictWidth.ident,  pnlDictHeight.ident,  pnlRadHeight.ident,
};
// Save View Settings; start-up restores the view in the same order.
inline constexpr std::array<std::string_view, 9> kSaveViewIdents{
    mnuShowInput.ident, mnuShowKanji.ident,    mnuShowDict.ident,
    mnuShowStudy.ident, mnuShowToolBars.ident, mnuShowStatusbar.ident,
    mnuMenuTitle.ident, mnuStayOnTop.ident,    mnuUseTaskbarTray.ident,
};

} // namespace keys
} // namespace lexi::settings
