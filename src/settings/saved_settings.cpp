/*
 * Moves the three groups of settings written by the Save commands between a SettingsStore and
 * plain structs. Each read function starts from a struct whose members already hold the stored
 * defaults. It then overwrites every field through the key-typed reads, which fall back to each
 * key's own default when the value is missing or invalid. Each write function writes the same
 * fields in the same order as its read. Writes only stage values in the store's backend, because
 * none of these functions calls UpdateFile; the caller must call it to make them permanent.
 */
#include "settings/saved_settings.h"

namespace lexi::settings {

// Each field is read independently, so one bad value only resets that field to its key's default.
OptionSettings readOptions(const SettingsStore& ini) {
    using namespace keys;
    OptionSettings o;
    o.mnuCLignoreAscii = ini.ReadBool(mnuCLignoreAscii);
    o.chkClipboardLink = ini.ReadBool(chkClipboardLink);
    o.chkRomajiInput = ini.ReadBool(chkRomajiInput);
    o.chkCaseSensitive = ini.ReadBool(chkCaseSensitive);
    o.chkJPSubStrings = ini.ReadBool(chkJPSubStrings);
    // An integer key whose text is not a whole decimal int in range reads as the key's default,
    // not as a partial number.
    o.comboDefaultCodeIndex = ini.ReadInteger(comboDefaultCodeIndex);
    o.mnuTryStripMiscChars = ini.ReadBool(mnuTryStripMiscChars);
    o.spnMatchCnt = ini.ReadInteger(spnMatchCnt);
    o.spnMaxRadMatch = ini.ReadInteger(spnMaxRadMatch);
    o.dictMatchType = ini.ReadInteger(dictMatchType);
    o.mnuIAautoSelectAll = ini.ReadBool(mnuIAautoSelectAll);
    o.mnuInputWordWrap = ini.ReadBool(mnuInputWordWrap);
    o.KSortType = ini.ReadInteger(KSortType);
    o.mnuKautoClear = ini.ReadBool(mnuKautoClear);
    o.mnuKAutoSizeColumns = ini.ReadBool(mnuKAutoSizeColumns);
    o.chkRadPanel = ini.ReadBool(chkRadPanel);
    o.DSortType = ini.ReadInteger(DSortType);
    o.mnuDautoClear = ini.ReadBool(mnuDautoClear);
    o.mnuDAutoSizeColumns = ini.ReadBool(mnuDAutoSizeColumns);
    o.mnuSautoSort = ini.ReadBool(mnuSautoSort);
    o.mnuSautoSave = ini.ReadBool(mnuSautoSave);
    o.mnuSautoOpen = ini.ReadBool(mnuSautoOpen);
    o.mnuSAutoSizeColumns = ini.ReadBool(mnuSAutoSizeColumns);
    o.mnuShowRomaji = ini.ReadBool(mnuShowRomaji);
    o.mnuDblClickAddSudy = ini.ReadBool(mnuDblClickAddSudy);
    o.mnuLoadDictionariesinMemory = ini.ReadBool(mnuLoadDictionariesinMemory);
    o.mnuCommonFirst = ini.ReadBool(mnuCommonFirst);
    o.mnuConjugations = ini.ReadBool(mnuConjugations);
    return o;
}

// The write order follows keys::kSaveOptionsIdents. A backend that skips unchanged values leaves
// those keys untouched, so rewriting unchanged options does not mark the file as changed.
void writeOptions(SettingsStore& ini, const OptionSettings& o) {
    using namespace keys;
    ini.WriteBool(mnuCLignoreAscii, o.mnuCLignoreAscii);
    ini.WriteBool(chkClipboardLink, o.chkClipboardLink);
    ini.WriteBool(chkRomajiInput, o.chkRomajiInput);
    ini.WriteBool(chkCaseSensitive, o.chkCaseSensitive);
    ini.WriteBool(chkJPSubStrings, o.chkJPSubStrings);
    ini.WriteInteger(comboDefaultCodeIndex, o.comboDefaultCodeIndex);
    ini.WriteBool(mnuTryStripMiscChars, o.mnuTryStripMiscChars);
    ini.WriteInteger(spnMatchCnt, o.spnMatchCnt);
    ini.WriteInteger(spnMaxRadMatch, o.spnMaxRadMatch);
    ini.WriteInteger(dictMatchType, o.dictMatchType);
    ini.WriteBool(mnuIAautoSelectAll, o.mnuIAautoSelectAll);
    ini.WriteBool(mnuInputWordWrap, o.mnuInputWordWrap);
    ini.WriteInteger(KSortType, o.KSortType);
    ini.WriteBool(mnuKautoClear, o.mnuKautoClear);
    ini.WriteBool(mnuKAutoSizeColumns, o.mnuKAutoSizeColumns);
    ini.WriteBool(chkRadPanel, o.chkRadPanel);
    ini.WriteInteger(DSortType, o.DSortType);
    ini.WriteBool(mnuDautoClear, o.mnuDautoClear);
    ini.WriteBool(mnuDAutoSizeColumns, o.mnuDAutoSizeColumns);
    ini.WriteBool(mnuSautoSort, o.mnuSautoSort);
    ini.WriteBool(mnuSautoSave, o.mnuSautoSave);
    ini.WriteBool(mnuSautoOpen, o.mnuSautoOpen);
    ini.WriteBool(mnuSAutoSizeColumns, o.mnuSAutoSizeColumns);
    ini.WriteBool(mnuShowRomaji, o.mnuShowRomaji);
    ini.WriteBool(mnuDblClickAddSudy, o.mnuDblClickAddSudy);
    ini.WriteBool(mnuLoadDictionariesinMemory, o.mnuLoadDictionariesinMemory);
    ini.WriteBool(mnuCommonFirst, o.mnuCommonFirst);
    ini.WriteBool(mnuConjugations, o.mnuConjugations);
}

WindowPosition readPosition(const SettingsStore& ini, const PaneSizes& currentPanes) {
    using namespace keys;
    WindowPosition p;
    // The window bounds use the fixed defaults of their keys and do not depend on the current
    // layout.
    p.width = ini.ReadInteger(frmWidth);
    p.height = ini.ReadInteger(frmHeight);
    p.top = ini.ReadInteger(frmTop);
    p.left = ini.ReadInteger(frmLeft);
    // Pane sizes are caller-default keys: a missing value keeps the size the window currently has,
    // instead of a fixed number.
    p.panes.inputWidth = ini.ReadInteger(pnlInputWidth, currentPanes.inputWidth);
    p.panes.inputHeight = ini.ReadInteger(pnlInputHeight, currentPanes.inputHeight);
    p.panes.kanjiWidth = ini.ReadInteger(pnlKanjiWidth, currentPanes.kanjiWidth);
    p.panes.kanjiHeight = ini.ReadInteger(pnlKanjiHeight, currentPanes.kanjiHeight);
    p.panes.dictWidth = ini.ReadInteger(pnlDictWidth, currentPanes.dictWidth);
    p.panes.dictHeight = ini.ReadInteger(pnlDictHeight, currentPanes.dictHeight);
    // This must come after the Kanji height read, because its default is derived from it. For
    // example, a Kanji height of 301 gives a default of 150, and -301 gives -150, since int
    // division rounds toward zero.
    p.radHeight = ini.ReadInteger(pnlRadHeight, p.panes.kanjiHeight / 2);
    return p;
}

void writePosition(SettingsStore& ini, const WindowPosition& p) {
    using namespace keys;
    // The window bounds are written before the panes, matching keys::kSavePositionIdents.
    ini.WriteInteger(frmWidth, p.width);
    ini.WriteInteger(frmHeight, p.height);
    ini.WriteInteger(frmTop, p.top);
    ini.WriteInteger(frmLeft, p.left);
    ini.WriteInteger(pnlInputWidth, p.panes.inputWidth);
    ini.WriteInteger(pnlInputHeight, p.panes.inputHeight);
    ini.WriteInteger(pnlKanjiWidth, p.panes.kanjiWidth);
    ini.WriteInteger(pnlKanjiHeight, p.panes.kanjiHeight);
    ini.WriteInteger(pnlDictWidth, p.panes.dictWidth);
    ini.WriteInteger(pnlDictHeight, p.panes.dictHeight);
    // radHeight is written as it stands, even when it still holds the value derived from the Kanji
    // height.
    ini.WriteInteger(pnlRadHeight, p.radHeight);
}

// Only the nine view flags are read; each falls back to its key's default.
ViewSettings readView(const SettingsStore& ini) {
    using namespace keys;
    ViewSettings v;
    v.mnuShowInput = ini.ReadBool(mnuShowInput);
    v.mnuShowKanji = ini.ReadBool(mnuShowKanji);
    v.mnuShowDict = ini.ReadBool(mnuShowDict);
    v.mnuShowStudy = ini.ReadBool(mnuShowStudy);
    v.mnuShowToolBars = ini.ReadBool(mnuShowToolBars);
    v.mnuShowStatusbar = ini.ReadBool(mnuShowStatusbar);
    v.mnuMenuTitle = ini.ReadBool(mnuMenuTitle);
    v.mnuStayOnTop = ini.ReadBool(mnuStayOnTop);
    v.mnuUseTaskbarTray = ini.ReadBool(mnuUseTaskbarTray);
    return v;
}

// The write order follows keys::kSaveViewIdents, and the same order is used by readView.
void writeView(SettingsStore& ini, const ViewSettings& v) {
    using namespace keys;
    ini.WriteBool(mnuShowInput, v.mnuShowInput);
    ini.WriteBool(mnuShowKanji, v.mnuShowKanji);
    ini.WriteBool(mnuShowDict, v.mnuShowDict);
    ini.WriteBool(mnuShowStudy, v.mnuShowStudy);
    ini.WriteBool(mnuShowToolBars, v.mnuShowToolBars);
    ini.WriteBool(mnuShowStatusbar, v.mnuShowStatusbar);
    ini.WriteBool(mnuMenuTitle, v.mnuMenuTitle);
    ini.WriteBool(mnuStayOnTop, v.mnuStayOnTop);
    ini.WriteBool(mnuUseTaskbarTray, v.mnuUseTaskbarTray);
}

} // namespace lexi::settings
