// TfrmJdic: the row commands of the three lists (Delete key, pop-up menus,
// toolbar clear), header clicks, and the double-clicks that start searches.

#include "app/jdic_window.h"
#include "app/list_rules.h"
#include "app/result_list_widget.h"

#include <QAction>

namespace lexi::app {

// These four handlers act on whichever list they are given, so one pop-up menu, key or button
// wiring serves all three lists.
void TfrmJdic::onRemoveSelected(ResultListWidget* list) {
    list->list().RemoveItemsBySelection(true);
}

void TfrmJdic::onRemoveUnselected(ResultListWidget* list) {
    list->list().RemoveItemsBySelection(false);
}

void TfrmJdic::onToggleSelected(ResultListWidget* list) {
    list->list().ToggleItemSelection();
}

void TfrmJdic::onClearList(ResultListWidget* list) {
    list->list().clear();
}

void TfrmJdic::onHeaderClicked(ResultListWidget* list, int column) {
    // A negative column is dropped before the cast to size_t, where it would wrap to a huge index.
    if (column < 0) {
        return;
    }
    // The list notes the click (same column again: the other direction).
    list->list().clickColumnHeader(static_cast<std::size_t>(column));
    // Only the kanji and dictionary lists switch to Auto sort mode after a header click; the study
    // list just shows the indicator.
    if (list == m_elstKanji) {
        ApplyKanjiSortMode(search::ListSortMode::Auto);
    } else if (list == m_elstDict) {
        ApplyDictSortMode(search::ListSortMode::Auto);
    }
    list->showSortIndicator();
}

void TfrmJdic::onKanjiDoubleClick() {
    const auto row = m_elstKanji->firstSelectedRow();
    if (!row) {
        return;
    }
    // The kanji row's caption becomes a pattern shaped by the current match mode, and that pattern
    // searches the dictionary.
    const jtext::SjisBytes pattern =
        KanjiPatternForMatchMode(m_kanjiRows.row(*row).caption, m_options.matchMode.value());
    RunSearch(pattern, false, search::SearchTarget::Dictionary);
    if (m_options.doubleClickAddsToStudy.value()) {
        moveToStudyList(m_elstKanji);
    }
}

void TfrmJdic::onDictDoubleClick() {
    const auto row = m_elstDict->firstSelectedRow();
    if (!row) {
        return;
    }
    const jtext::SjisBytes caption = m_dictRows.row(*row).caption;
    // A dictionary row starts a kanji search only when its caption holds kanji, but it is still
    // moved to the study list if that option is on.
    if (DictCaptionHasKanji(caption)) {
        RunSearch(caption, false, search::SearchTarget::Kanji);
    }
    if (m_options.doubleClickAddsToStudy.value()) {
        moveToStudyList(m_elstDict);
    }
}

void TfrmJdic::onStudyDoubleClick() {
    const auto row = m_elstStudy->firstSelectedRow();
    if (!row) {
        return;
    }
    // A study row searches kanji and is never moved, since it is already in the study list.
    const jtext::SjisBytes caption = m_studyRows.row(*row).caption;
    RunSearch(caption, false, search::SearchTarget::Kanji);
}

} // namespace lexi::app
