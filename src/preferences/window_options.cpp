/*
 * WindowOptions holds the window's options as Option values, filling them from a settings store in
 * read() and writing them back as OptionSettings and ViewSettings records. Each set() in read()
 * runs that option's normaliser and tells its observers only when the value changes. charsToStrip
 * uses its own string key and is saved only by writeCharsToStrip. LiveSearchOptions answers every
 * query from m_options at the moment it is asked, so search code sees changes made after it was
 * built.
 */
#include "preferences/window_options.h"

#include <algorithm>

namespace lexi::preferences {

namespace keys = settings::keys;

namespace {
// Builds the normaliser for a range-limited number. For example, clampedTo(1, 10) turns 0 into 1,
// 15 into 10, and leaves 7 as 7.
Option<int>::Normaliser clampedTo(int least, int most) {
    return [least, most](int value) { return std::clamp(value, least, most); };
}
} // namespace

// The Option constructor also normalises the initial values, so the defaults are clamped too. Any
// defaultCodeIndex other than 1, such as 2 or -1, becomes 0.
WindowOptions::WindowOptions()
    : defaultCodeIndex(0, [](int index) { return index == 1 ? 1 : 0; }),
      maxMatches(keys::spnMatchCnt.defaultValue, clampedTo(1, kMaxMatchesLimit)),
      maxRadicalMatches(keys::spnMaxRadMatch.defaultValue, clampedTo(1, kMaxRadicalMatchesLimit)) {}

// The kanji list accepts only Auto and Position. read() uses this test to reject any other stored
// sort mode, such as Length.
bool WindowOptions::isKanjiSortMode(search::ListSortMode mode) noexcept {
    return mode == search::ListSortMode::Auto || mode == search::ListSortMode::Position;
}

// The dictionary list also accepts Length, on top of the two kanji modes.
bool WindowOptions::isDictSortMode(search::ListSortMode mode) noexcept {
    return mode == search::ListSortMode::Auto || mode == search::ListSortMode::Position ||
           mode == search::ListSortMode::Length;
}

// Observers run inside each set(), in the order of the statements below. An observer of an earlier
// option can therefore still see later options holding their previous values.
void WindowOptions::read(const settings::SettingsStore& ini) {
    const settings::OptionSettings o = settings::readOptions(ini);
    clipboardIgnoreAscii.set(o.mnuCLignoreAscii);
    clipboardLink.set(o.chkClipboardLink);
    romajiInput.set(o.chkRomajiInput);
    caseSensitive.set(o.chkCaseSensitive);
    matchSubstrings.set(o.chkJPSubStrings);
    defaultCodeIndex.set(o.comboDefaultCodeIndex);
    tryRemovedMatch.set(o.mnuTryStripMiscChars);
    // This is read as a raw string from its own key rather than from OptionSettings. writeOptions
    // does not save it.
    charsToStrip.set(ini.ReadString(keys::charsToStripSJIS));
    maxMatches.set(o.spnMatchCnt);
    maxRadicalMatches.set(o.spnMaxRadMatch);
    // A stored number outside the Start..WholeWord range, for example a negative one, becomes None
    // instead of being cast to an enumerator.
    matchMode.set(o.dictMatchType >= static_cast<int>(search::MatchMode::Start) &&
                          o.dictMatchType <= static_cast<int>(search::MatchMode::WholeWord)
                      ? static_cast<search::MatchMode>(o.dictMatchType)
                      : search::MatchMode::None);
    autoSelectAll.set(o.mnuIAautoSelectAll);
    wordWrap.set(o.mnuInputWordWrap);

    // A stored number that is not a kanji sort mode leaves kanjiSortMode as it was; it is not
    // reset to a default.
    if (const auto mode = static_cast<search::ListSortMode>(o.KSortType); isKanjiSortMode(mode)) {
        kanjiSortMode.set(mode);
    }
    kanjiAutoClear.set(o.mnuKautoClear);
    kanjiAutoSizeColumns.set(o.mnuKAutoSizeColumns);
    radicalPanel.set(o.chkRadPanel);

    // As with the kanji list, a value that fails isDictSortMode keeps the current dictSortMode.
    if (const auto mode = static_cast<search::ListSortMode>(o.DSortType); isDictSortMode(mode)) {
        dictSortMode.set(mode);
    }
    dictAutoClear.set(o.mnuDautoClear);
    dictAutoSizeColumns.set(o.mnuDAutoSizeColumns);
    commonFirst.set(o.mnuCommonFirst);
    conjugatedForms.set(o.mnuConjugations);

    studyAutoSort.set(o.mnuSautoSort);
    studyAutoSave.set(o.mnuSautoSave);
    studyAutoOpen.set(o.mnuSautoOpen);
    studyAutoSizeColumns.set(o.mnuSAutoSizeColumns);

    showRomaji.set(o.mnuShowRomaji);
    doubleClickAddsToStudy.set(o.mnuDblClickAddSudy);
    loadInMemory.set(o.mnuLoadDictionariesinMemory);

    // The view flags come from a separate record, which is written back only by writeView.
    const settings::ViewSettings v = settings::readView(ini);
    showInput.set(v.mnuShowInput);
    showKanji.set(v.mnuShowKanji);
    showDict.set(v.mnuShowDict);
    showStudy.set(v.mnuShowStudy);
    showToolbars.set(v.mnuShowToolBars);
    showStatusBar.set(v.mnuShowStatusbar);
    menuTitle.set(v.mnuMenuTitle);
    stayOnTop.set(v.mnuStayOnTop);
    useTaskbarTray.set(v.mnuUseTaskbarTray);
}

// Builds the record from the current values. The fields that read() loaded through OptionSettings
// are all set here, but charsToStrip is not among them.
settings::OptionSettings WindowOptions::savedOptions() const {
    settings::OptionSettings o;
    o.mnuCLignoreAscii = clipboardIgnoreAscii.value();
    o.chkClipboardLink = clipboardLink.value();
    o.chkRomajiInput = romajiInput.value();
    o.chkCaseSensitive = caseSensitive.value();
    o.chkJPSubStrings = matchSubstrings.value();
    o.comboDefaultCodeIndex = defaultCodeIndex.value();
    o.mnuTryStripMiscChars = tryRemovedMatch.value();
    o.spnMatchCnt = maxMatches.value();
    o.spnMaxRadMatch = maxRadicalMatches.value();
    // Stored as its integer value. When read() loads it back, anything outside Start..WholeWord,
    // None included, becomes None.
    o.dictMatchType = static_cast<int>(matchMode.value());
    o.mnuIAautoSelectAll = autoSelectAll.value();
    o.mnuInputWordWrap = wordWrap.value();
    // Only modes that passed isKanjiSortMode or the Option's initial value can be stored here, so
    // the value reads back unchanged.
    o.KSortType = static_cast<int>(kanjiSortMode.value());
    o.mnuKautoClear = kanjiAutoClear.value();
    o.mnuKAutoSizeColumns = kanjiAutoSizeColumns.value();
    o.chkRadPanel = radicalPanel.value();
    o.DSortType = static_cast<int>(dictSortMode.value());
    o.mnuDautoClear = dictAutoClear.value();
    o.mnuDAutoSizeColumns = dictAutoSizeColumns.value();
    o.mnuSautoSort = studyAutoSort.value();
    o.mnuSautoSave = studyAutoSave.value();
    o.mnuSautoOpen = studyAutoOpen.value();
    o.mnuSAutoSizeColumns = studyAutoSizeColumns.value();
    o.mnuShowRomaji = showRomaji.value();
    o.mnuDblClickAddSudy = doubleClickAddsToStudy.value();
    o.mnuLoadDictionariesinMemory = loadInMemory.value();
    o.mnuCommonFirst = commonFirst.value();
    o.mnuConjugations = conjugatedForms.value();
    return o;
}

void WindowOptions::writeOptions(settings::SettingsStore& ini) const {
    settings::writeOptions(ini, savedOptions());
}

settings::ViewSettings WindowOptions::savedView() const {
    settings::ViewSettings v;
    v.mnuShowInput = showInput.value();
    v.mnuShowKanji = showKanji.value();
    v.mnuShowDict = showDict.value();
    v.mnuShowStudy = showStudy.value();
    v.mnuShowToolBars = showToolbars.value();
    v.mnuShowStatusbar = showStatusBar.value();
    v.mnuMenuTitle = menuTitle.value();
    v.mnuStayOnTop = stayOnTop.value();
    v.mnuUseTaskbarTray = useTaskbarTray.value();
    return v;
}

void WindowOptions::writeView(settings::SettingsStore& ini) const {
    settings::writeView(ini, savedView());
}

void WindowOptions::writeCharsToStrip(settings::SettingsStore& ini) const {
    ini.WriteString(keys::charsToStripSJIS, charsToStrip.value());
}

// ---- LiveSearchOptions ----

search::MatchMode LiveSearchOptions::matchMode() const {
    // Each getter reads the option when it is called, so a value changed after this object was
    // built is seen on the next call.
    return m_options.matchMode.value();
}
bool LiveSearchOptions::caseSensitive() const {
    return m_options.caseSensitive.value();
}
bool LiveSearchOptions::matchSubstrings() const {
    return m_options.matchSubstrings.value();
}
bool LiveSearchOptions::romajiInput() const {
    return m_options.romajiInput.value();
}
bool LiveSearchOptions::tryRemovedMatch() const {
    return m_options.tryRemovedMatch.value();
}
// Returns a copy of the bytes, so later changes to the option do not alter a result the caller
// already holds.
jtext::SjisBytes LiveSearchOptions::charsToStrip() const {
    return m_options.charsToStrip.value();
}
bool LiveSearchOptions::clipboardLink() const {
    return m_options.clipboardLink.value();
}
bool LiveSearchOptions::autoClearKanji() const {
    return m_options.kanjiAutoClear.value();
}
bool LiveSearchOptions::autoClearDict() const {
    return m_options.dictAutoClear.value();
}
bool LiveSearchOptions::loadInMemory() const {
    return m_options.loadInMemory.value();
}
// Already clamped to 1..kMaxMatchesLimit by the normaliser set in the constructor.
int LiveSearchOptions::maximumMatches() const {
    return m_options.maxMatches.value();
}
bool LiveSearchOptions::autoSelectAll() const {
    return m_options.autoSelectAll.value();
}
search::ListSortMode LiveSearchOptions::kanjiSortMode() const {
    return m_options.kanjiSortMode.value();
}
search::ListSortMode LiveSearchOptions::dictSortMode() const {
    return m_options.dictSortMode.value();
}
bool LiveSearchOptions::commonFirst() const {
    return m_options.commonFirst.value();
}
bool LiveSearchOptions::conjugatedForms() const {
    return m_options.conjugatedForms.value();
}

} // namespace lexi::preferences
