#pragma once
// The groups of settings written together by the three Save commands (Save
// Options, Save Position/Sizes, Save View Settings), as plain values. The
// window fills a struct from its controls and calls the write function;
// start-up reads the struct and applies it. The order of the writes is the
// order of keys::kSaveOptionsIdents, kSavePositionIdents and kSaveViewIdents.

#include "settings/ini_plus.h"

namespace lexi::settings {

// Save Options. Member defaults are the stored defaults.
struct OptionSettings {
    bool mnuCLignoreAscii = keys::mnuCLignoreAscii.defaultValue;
    bool chkClipboardLink = keys::chkClipboardLink.defaultValue;
    bool chkRomajiInput = keys::chkRomajiInput.defaultValue;
    bool chkCaseSensitive = keys::chkCaseSensitive.defaultValue;
    bool chkJPSubStrings = keys::chkJPSubStrings.defaultValue;
    int comboDefaultCodeIndex = keys::comboDefaultCodeIndex.defaultValue;
    bool mnuTryStripMiscChars = keys::mnuTryStripMiscChars.defaultValue;
    int spnMatchCnt = keys::spnMatchCnt.defaultValue;
    int spnMaxRadMatch = keys::spnMaxRadMatch.defaultValue;
    int dictMatchType = keys::dictMatchType.defaultValue;
    bool mnuIAautoSelectAll = keys::mnuIAautoSelectAll.defaultValue;
    bool mnuInputWordWrap = keys::mnuInputWordWrap.defaultValue;
    int KSortType = keys::KSortType.defaultValue;
    bool mnuKautoClear = keys::mnuKautoClear.defaultValue;
    bool mnuKAutoSizeColumns = keys::mnuKAutoSizeColumns.defaultValue;
    bool chkRadPanel = keys::chkRadPanel.defaultValue;
    int DSortType = keys::DSortType.defaultValue;
    bool mnuDautoClear = keys::mnuDautoClear.defaultValue;
    bool mnuDAutoSizeColumns = keys::mnuDAutoSizeColumns.defaultValue;
    bool mnuSautoSort = keys::mnuSautoSort.defaultValue;
    bool mnuSautoSave = keys::mnuSautoSave.defaultValue;
    bool mnuSautoOpen = keys::mnuSautoOpen.defaultValue;
    bool mnuSAutoSizeColumns = keys::mnuSAutoSizeColumns.defaultValue;
    bool mnuShowRomaji = keys::mnuShowRomaji.defaultValue;
    bool mnuDblClickAddSudy = keys::mnuDblClickAddSudy.defaultValue;
    bool mnuLoadDictionariesinMemory = keys::mnuLoadDictionariesinMemory.defaultValue;
    bool mnuCommonFirst = keys::mnuCommonFirst.defaultValue;
    bool mnuConjugations = keys::mnuConjugations.defaultValue;

    friend bool operator==(const OptionSettings&, const OptionSettings&) = default;
};

// Every Save Options key, each with its default when missing or invalid.
[[nodiscard]] OptionSettings readOptions(const SettingsStore& ini);
// Save Options: writes the 26 keys in their fixed order.
void writeOptions(SettingsStore& ini, const OptionSettings& options);

// The six remembered pane sizes.
struct PaneSizes {
    int inputWidth = 0;
    int inputHeight = 0;
    int kanjiWidth = 0;
    int kanjiHeight = 0;
    int dictWidth = 0;
    int dictHeight = 0;

    friend bool operator==(const PaneSizes&, const PaneSizes&) = default;
};

// Save Position/Sizes: the window bounds, the remembered pane sizes and the
// radical panel's height.
struct WindowPosition {
    int width = keys::frmWidth.defaultValue;
    int height = keys::frmHeight.defaultValue;
    int top = keys::frmTop.defaultValue;
    int left = keys::frmLeft.defaultValue;
    PaneSizes panes;
    int radHeight = 0;

    friend bool operator==(const WindowPosition&, const WindowPosition&) = default;
};

// Reads the window bounds (fixed defaults) and pane sizes (defaults:
// `currentPanes`). radHeight defaults to half the Kanji Info pane height
// read here, rounded toward zero; a window that lays the panes out first may
// re-read keys::pnlRadHeight with the height it applied.
[[nodiscard]] WindowPosition readPosition(const SettingsStore& ini, const PaneSizes& currentPanes);
// Save Position/Sizes: writes the 11 keys in their fixed order.
void writePosition(SettingsStore& ini, const WindowPosition& position);

// Save View Settings. Member defaults are the stored defaults.
struct ViewSettings {
    bool mnuShowInput = keys::mnuShowInput.defaultValue;
    bool mnuShowKanji = keys::mnuShowKanji.defaultValue;
    bool mnuShowDict = keys::mnuShowDict.defaultValue;
    bool mnuShowStudy = keys::mnuShowStudy.defaultValue;
    bool mnuShowToolBars = keys::mnuShowToolBars.defaultValue;
    bool mnuShowStatusbar = keys::mnuShowStatusbar.defaultValue;
    bool mnuMenuTitle = keys::mnuMenuTitle.defaultValue;
    bool mnuStayOnTop = keys::mnuStayOnTop.defaultValue;
    bool mnuUseTaskbarTray = keys::mnuUseTaskbarTray.defaultValue;

    friend bool operator==(const ViewSettings&, const ViewSettings&) = default;
};

[[nodiscard]] ViewSettings readView(const SettingsStore& ini);
// Save View Settings: writes the 9 keys in their fixed order.
void writeView(SettingsStore& ini, const ViewSettings& view);

} // namespace lexi::settings
