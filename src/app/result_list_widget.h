#pragma once
// A result list view (elstKanji, elstDict, elstStudy): report style with
// multi-select, full-row select, movable columns, sort arrows and header
// clicks, the Delete key and a pop-up menu. The rows and their selected
// flags live in the search::ResultList; the view follows them both ways.

#include "app/result_list_model.h"

#include <QTreeView>

#include <optional>

class QMenu;

namespace lexi::settings {
class SettingsStore;
}

namespace lexi::app {

class ResultListWidget final : public QTreeView {
    Q_OBJECT

  public:
    // name: "elstKanji", "elstDict" or "elstStudy" (object and accessible name).
    ResultListWidget(const QString& name, search::ResultList& list, QWidget* parent = nullptr);

    [[nodiscard]] search::ResultList& list() noexcept { return m_model.list(); }
    [[nodiscard]] ResultListModel& listModel() noexcept { return m_model; }

    // The pop-up menu shown on a right click (not owned).
    void setPopupMenu(QMenu* menu) noexcept { m_popup = menu; }
    // The first selected row, or nothing.
    [[nodiscard]] std::optional<std::size_t> firstSelectedRow() const;
    // Sets every column to the width of its contents, in one update.
    void autoSizeColumns();
    // The column that takes the width the other columns leave in the list,
    // never less than `least` (nor, after autoSizeColumns, than its
    // contents); when the others leave less, it reaches the list's right
    // edge and the columns after it are scrolled to.
    void setFillColumn(int column, int least);
    // Fits the fill column to the list's width now.
    void fitFillColumn();
    // Shows the list's sort column and direction as the header's arrow.
    void showSortIndicator();
    // Rows can be dragged from this list (to drop them on another).
    void enableRowDrags();
    // Rows dragged from another ResultListWidget can be dropped here; a drop
    // emits rowsDropped.
    void acceptRowDrops();
    // Whether a drag from source may be dropped here.
    [[nodiscard]] bool acceptsDropFrom(const QObject* source) const;

    // Column widths, order and sort state under the store's sections
    // "Columns" ("Sizes", "Order") and "Sort" ("Ascending", "SortCol").
    void saveColumnState(settings::SettingsStore& store) const;
    // Restores what saveColumnState wrote; values that do not fit the
    // columns are ignored. The rows are re-sorted by a stored sort column.
    void restoreColumnState(const settings::SettingsStore& store);

  signals:
    // A column header was clicked (logical column).
    void headerClicked(int column);
    // The Delete key was pressed in the list.
    void deletePressed();
    // A row was double-clicked.
    void rowDoubleClicked();
    // The mouse moved onto row r, or off the rows within the list (-1).
    void rowHovered(int row);
    // Rows dragged from source were dropped on this list.
    void rowsDropped(ResultListWidget* source);
    // The mouse left the list.
    void mouseLeft();

  protected:
    void keyPressEvent(QKeyEvent* event) override;
    void contextMenuEvent(QContextMenuEvent* event) override;
    void mouseDoubleClickEvent(QMouseEvent* event) override;
    void dragEnterEvent(QDragEnterEvent* event) override;
    void dragMoveEvent(QDragMoveEvent* event) override;
    void dropEvent(QDropEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    bool viewportEvent(QEvent* event) override;
    void selectionChanged(const QItemSelection& selected,
                          const QItemSelection& deselected) override;

  private:
    void syncSelectionFromList();

    ResultListModel m_model;
    QMenu* m_popup = nullptr;
    bool m_syncing = false;
    bool m_acceptRowDrops = false;
    int m_fillColumn = -1;
    int m_fillLeast = 0;
    int m_fillContents = 0; // its contents' width when the columns were sized to them
    bool m_fitting = false;
    // The row under the mouse as last announced (-1 no row, -2 not known).
    int m_hoverRow = -2;
};

} // namespace lexi::app
