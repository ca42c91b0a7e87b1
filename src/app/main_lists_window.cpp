// MainWindow: the row commands of the three lists (Delete key, pop-up menus,
// toolbar clear), header clicks, and the double-clicks that start searches.

#include "app/list_rules.h"
#include "app/main_window.h"
#include "app/result_list_widget.h"

#include <QAction>

namespace lexi::app {

// Passing true removes the selected rows. onRemoveUnselected passes false to remove all the other
// rows instead.
void MainWindow::onRemoveSelected(ResultListWidget* list) {
    list->list().RemoveItemsBySelection(true);
}

void MainWindow::onRemoveUnselected(ResultListWidget* list) {
    list->list().RemoveItemsBySelection(false);
}

void MainWindow::onToggleSelected(ResultListWidget* list) {
    list->list().ToggleItemSelection();
}

void MainWindow::onClearList(ResultListWidget* list) {
    list->list().clear();
}

void MainWindow::onHeaderClicked(ResultListWidget* list, int column) {
    // A negative column is dropped before it is cast to an unsigned index.
    if (column < 0) {
        return;
    }
    // The list notes the click (same column again: the other direction).
    list->list().clickColumnHeader(static_cast<std::size_t>(column));
    // Only the Kanji and Dictionary lists switch their sort mode to Auto here. The Study List only
    // gets the sort indicator.
    if (list == m_kanjiList) {
        ApplyKanjiSortMode(search::ListSortMode::Auto);
    } else if (list == m_dictList) {
        ApplyDictSortMode(search::ListSortMode::Auto);
    }
    list->showSortIndicator();
}

void MainWindow::onKanjiDoubleClick() {
    // Only the first selected row is used. Nothing happens when no row is selected.
    const auto row = m_kanjiList->firstSelectedRow();
    if (!row) {
        return;
    }
    // With Match Start, a kanji caption K becomes the Dictionary search "K*". With Whole Word or
    // no mode, K is searched as it is.
    const jtext::SjisBytes pattern =
        KanjiPatternForMatchMode(m_kanjiRows.row(*row).caption, m_options.matchMode.value());
    RunSearch(pattern, false, search::SearchTarget::Dictionary);
    // The row is moved to the Study List after the search has run.
    if (m_options.doubleClickAddsToStudy.value()) {
        moveToStudyList(m_kanjiList);
    }
}

void MainWindow::onDictDoubleClick() {
    const auto row = m_dictList->firstSelectedRow();
    if (!row) {
        return;
    }
    const jtext::SjisBytes caption = m_dictRows.row(*row).caption;
    // A caption with no kanji starts no Kanji Info search, but its row can still go to the Study
    // List.
    if (DictCaptionHasKanji(caption)) {
        RunSearch(caption, false, search::SearchTarget::Kanji);
    }
    if (m_options.doubleClickAddsToStudy.value()) {
        moveToStudyList(m_dictList);
    }
}

// Study rows go to Kanji Info without the kanji check the Dictionary uses, and are never moved.
void MainWindow::onStudyDoubleClick() {
    const auto row = m_studyList->firstSelectedRow();
    if (!row) {
        return;
    }
    const jtext::SjisBytes caption = m_studyRows.row(*row).caption;
    RunSearch(caption, false, search::SearchTarget::Kanji);
}

} // namespace lexi::app
