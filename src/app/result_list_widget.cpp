/*
 * Shows a ResultList through its own ResultListModel in a flat tree view that selects whole rows.
 * It keeps the list's per-row selected flags and the view's selection in step in both directions,
 * with m_syncing stopping each direction from echoing back into the other. One column may be a
 * fill column that takes whatever viewport width the other visible columns leave; it is refitted
 * when another column is resized, when the viewport is resized and after auto-sizing. Column
 * widths, column order and the list's sort are saved to and restored from a SettingsStore. Rows
 * can be dragged to another ResultListWidget, and key, double-click, hover and leave events are
 * passed on as signals.
 */
#include "app/result_list_widget.h"

#include "settings/ini_plus.h"
#include "settings/settings_keys.h"

#include <QContextMenuEvent>
#include <QDropEvent>
#include <QHeaderView>
#include <QKeyEvent>
#include <QMenu>
#include <QMouseEvent>

#include <algorithm>

namespace lexi::app {

namespace keys = settings::keys;

namespace {

// Example: {80, 120, 60} becomes "80,120,60"; an empty vector gives an empty string.
std::string joinInts(const std::vector<int>& values) {
    std::string out;
    for (std::size_t i = 0; i < values.size(); ++i) {
        if (i > 0) {
            out += ',';
        }
        out += std::to_string(values[i]);
    }
    return out;
}

// Example: "80,120,60" gives {80, 120, 60}, and a trailing comma, as in "80,", is tolerated. Any
// piece that is not a decimal integer, as in "80,,60" or "80,x", empties the whole result, which
// the restore code treats as nothing saved.
std::vector<int> splitInts(std::string_view text) {
    std::vector<int> out;
    while (!text.empty()) {
        const auto comma = text.find(',');
        const auto v = settings::parseDecimalInt(text.substr(0, comma));
        if (!v) {
            return {};
        }
        out.push_back(*v);
        if (comma == std::string_view::npos) {
            break;
        }
        text.remove_prefix(comma + 1);
    }
    return out;
}

} // namespace

ResultListWidget::ResultListWidget(const QString& name, search::ResultList& list, QWidget* parent)
    : QTreeView(parent), m_model(list, this) {
    setObjectName(name);
    setModel(&m_model);
    setRootIsDecorated(false);
    setItemsExpandable(false);
    setUniformRowHeights(true);
    setAllColumnsShowFocus(true);
    setSelectionMode(QAbstractItemView::ExtendedSelection);
    setSelectionBehavior(QAbstractItemView::SelectRows);
    // No click or key opens an in-place editor, even when the model marks column 0 editable; only
    // an explicit edit call does.
    setEditTriggers(QAbstractItemView::NoEditTriggers);
    setMouseTracking(true);
    // The list does its own sorting, and header clicks go to headerClicked, so the view's built-in
    // sorting stays off.
    setSortingEnabled(false);
    QHeaderView* h = header();
    h->setSectionsMovable(true);
    h->setSectionsClickable(true);
    h->setSortIndicatorShown(true);
    // A section of -1 shows no arrow until the list's sort is known.
    h->setSortIndicator(-1, Qt::AscendingOrder);
    h->setStretchLastSection(false);
    h->setDefaultSectionSize(80);
    connect(h, &QHeaderView::sectionClicked, this, &ResultListWidget::headerClicked);
    // Another column made wider or narrower: the fill column takes the rest.
    connect(h, &QHeaderView::sectionResized, this, [this](int column) {
        // Resizes of the fill column itself, including those made by fitFillColumn, are skipped
        // here, so refitting cannot call itself again.
        if (column != m_fillColumn) {
            fitFillColumn();
        }
    });
    connect(&m_model, &ResultListModel::listRowsChanged, this,
            &ResultListWidget::syncSelectionFromList);
    // After each reset the arrow is drawn again from the list's sort column and direction.
    connect(&m_model, &QAbstractItemModel::modelReset, this, &ResultListWidget::showSortIndicator);
    // Rows that change under a resting mouse are announced at its next move.
    const auto forgetHoverRow = [this] { m_hoverRow = -2; };
    connect(&m_model, &ResultListModel::listRowsChanged, this, forgetHoverRow);
    connect(&m_model, &QAbstractItemModel::modelReset, this, forgetHoverRow);
}

// Reads the list's selected flags rather than the view's selection and returns the lowest selected
// index.
std::optional<std::size_t> ResultListWidget::firstSelectedRow() const {
    const search::ResultList& l = m_model.list();
    for (std::size_t i = 0; i < l.rowCount(); ++i) {
        if (l.row(i).selected) {
            return i;
        }
    }
    return std::nullopt;
}

void ResultListWidget::autoSizeColumns() {
    // Updates stay off so the view is not repainted once per column. m_fitting stops fitFillColumn
    // from running between the per-column resizes.
    setUpdatesEnabled(false);
    m_fitting = true;
    for (int c = 0; c < m_model.columnCount(); ++c) {
        resizeColumnToContents(c);
    }
    m_fitting = false;
    // The fill column keeps at least the width of its contents.
    m_fillContents = m_fillColumn >= 0 ? columnWidth(m_fillColumn) : 0;
    fitFillColumn();
    setUpdatesEnabled(true);
}

void ResultListWidget::setFillColumn(int column, int least) {
    m_fillColumn = column;
    m_fillLeast = least;
    fitFillColumn();
}

// Example: with a viewport of 500, other visible columns of 80 and 120 and a least width of 100,
// the fill column gets 300. If the other columns total 450, the remaining 50 is below the least
// width, so the fill column takes the viewport minus only the columns before it (500 - 80 = 420)
// and the columns after it scroll. The result is never below m_fillLeast or m_fillContents, and
// the section is resized only when its width differs.
void ResultListWidget::fitFillColumn() {
    QHeaderView* h = header();
    // Nothing is done during auto-sizing, without a fill column, or when the fill column is out of
    // range or hidden.
    if (m_fitting || m_fillColumn < 0 || m_fillColumn >= h->count() ||
        h->isSectionHidden(m_fillColumn)) {
        return;
    }
    const int fillVisual = h->visualIndex(m_fillColumn);
    int others = 0;
    int before = 0;
    for (int c = 0; c < h->count(); ++c) {
        if (c == m_fillColumn || h->isSectionHidden(c)) {
            continue;
        }
        others += h->sectionSize(c);
        if (h->visualIndex(c) < fillVisual) {
            before += h->sectionSize(c);
        }
    }
    const int room = viewport()->width();
    int width = room - others;
    if (width < m_fillLeast) {
        width = room - before;
    }
    width = std::max({width, m_fillLeast, m_fillContents});
    if (width != h->sectionSize(m_fillColumn)) {
        m_fitting = true;
        h->resizeSection(m_fillColumn, width);
        m_fitting = false;
    }
}

void ResultListWidget::showSortIndicator() {
    const auto col = m_model.list().sortColumn();
    QHeaderView* h = header();
    h->setSortIndicator(col ? static_cast<int>(*col) : -1,
                        m_model.list().sortAscending() ? Qt::AscendingOrder : Qt::DescendingOrder);
    // The arrow takes room at the caption's side: the sorted column is made
    // wide enough for both.
    if (col && static_cast<int>(*col) < h->count()) {
        const int sorted = static_cast<int>(*col);
        const int wanted = h->sectionSizeHint(sorted);
        // The sorted column is only widened, never narrowed, and a hidden column is left alone.
        if (wanted > h->sectionSize(sorted) && !h->isSectionHidden(sorted)) {
            h->resizeSection(sorted, wanted);
        }
    }
}

void ResultListWidget::enableRowDrags() {
    setDragEnabled(true);
    // DragOnly lets the view start drags. Drops are taken only after acceptRowDrops(), through the
    // overridden drag and drop handlers below.
    setDragDropMode(QAbstractItemView::DragOnly);
    setDefaultDropAction(Qt::CopyAction);
}

void ResultListWidget::acceptRowDrops() {
    m_acceptRowDrops = true;
    setAcceptDrops(true);
    viewport()->setAcceptDrops(true);
}

// Drops are accepted only from a different ResultListWidget. A drag with no source widget, or with
// a source of any other kind, fails the cast and is refused.
bool ResultListWidget::acceptsDropFrom(const QObject* source) const {
    const auto* list = qobject_cast<const ResultListWidget*>(source);
    return m_acceptRowDrops && list && list != this;
}

void ResultListWidget::dragEnterEvent(QDragEnterEvent* event) {
    // Entering uses the same test as moving, so the copy cursor shows at once.
    dragMoveEvent(event);
}

void ResultListWidget::dragMoveEvent(QDragMoveEvent* event) {
    if (acceptsDropFrom(event->source())) {
        event->setDropAction(Qt::CopyAction);
        event->accept();
    } else {
        event->ignore();
    }
}

void ResultListWidget::dropEvent(QDropEvent* event) {
    if (!acceptsDropFrom(event->source())) {
        event->ignore();
        return;
    }
    event->setDropAction(Qt::CopyAction);
    event->accept();
    // The signal hands over the source widget; the dragged data itself is not read here.
    emit rowsDropped(qobject_cast<ResultListWidget*>(event->source()));
}

// Sizes are stored by logical column. The order lists the logical column at each visual position.
// The sort column is stored as -1 when the list is unsorted.
void ResultListWidget::saveColumnState(settings::SettingsStore& store) const {
    const QHeaderView* h = header();
    std::vector<int> sizes;
    std::vector<int> order;
    for (int c = 0; c < h->count(); ++c) {
        sizes.push_back(h->sectionSize(c));
        order.push_back(h->logicalIndex(c));
    }
    store.WriteString(keys::kColumnsSection, keys::kColumnSizesIdent, joinInts(sizes));
    store.WriteString(keys::kColumnsSection, keys::kColumnOrderIdent, joinInts(order));
    const auto col = m_model.list().sortColumn();
    store.WriteBool(keys::kSortSection, keys::kSortAscendingIdent, m_model.list().sortAscending());
    store.WriteInteger(keys::kSortSection, keys::kSortColumnIdent,
                       col ? static_cast<int>(*col) : -1);
}

// Sizes and order are each used only when they hold exactly one value per current column, so
// values saved for a different column count are ignored. Sizes of 0 or less are skipped.
void ResultListWidget::restoreColumnState(const settings::SettingsStore& store) {
    QHeaderView* h = header();
    const int n = h->count();
    const auto sizes =
        splitInts(store.ReadString(keys::kColumnsSection, keys::kColumnSizesIdent, ""));
    if (static_cast<int>(sizes.size()) == n) {
        for (int c = 0; c < n; ++c) {
            if (sizes[static_cast<std::size_t>(c)] > 0) {
                h->resizeSection(c, sizes[static_cast<std::size_t>(c)]);
            }
        }
    }
    const auto order =
        splitInts(store.ReadString(keys::kColumnsSection, keys::kColumnOrderIdent, ""));
    if (static_cast<int>(order.size()) == n) {
        // Use the order only when it names every column once.
        std::vector<bool> seen(static_cast<std::size_t>(n), false);
        bool valid = true;
        for (int v : order) {
            if (v < 0 || v >= n || seen[static_cast<std::size_t>(v)]) {
                valid = false;
                break;
            }
            seen[static_cast<std::size_t>(v)] = true;
        }
        for (int visual = 0; valid && visual < n; ++visual) {
            // Columns are placed left to right, and each move leaves the positions already filled
            // untouched. Example: the order {2, 0, 1} first moves column 2 to position 0, then
            // column 0 to position 1.
            h->moveSection(h->visualIndex(order[static_cast<std::size_t>(visual)]), visual);
        }
    }
    const int col = store.ReadInteger(keys::kSortSection, keys::kSortColumnIdent, -1);
    const bool asc = store.ReadBool(keys::kSortSection, keys::kSortAscendingIdent, true);
    // A stored -1 or an out-of-range column leaves the list's sort as it was; the arrow below is
    // drawn from the list either way.
    if (col >= 0 && col < n) {
        m_model.list().setSortColumn(static_cast<std::size_t>(col), asc);
    }
    showSortIndicator();
}

void ResultListWidget::keyPressEvent(QKeyEvent* event) {
    // The Delete key in any state (keypad Delete and with Shift too).
    if (event->key() == Qt::Key_Delete) {
        emit deletePressed();
        event->accept();
        return;
    }
    QTreeView::keyPressEvent(event);
}

void ResultListWidget::contextMenuEvent(QContextMenuEvent* event) {
    // Without a popup menu set, no menu is shown.
    if (m_popup) {
        m_popup->popup(event->globalPos());
        event->accept();
    }
}

void ResultListWidget::mouseDoubleClickEvent(QMouseEvent* event) {
    // The base handler runs first so the clicked row is selected before rowDoubleClicked is
    // emitted.
    QTreeView::mouseDoubleClickEvent(event);
    emit rowDoubleClicked();
}

void ResultListWidget::mouseMoveEvent(QMouseEvent* event) {
    QTreeView::mouseMoveEvent(event);
    // The row is -1 over empty space; rowHovered is emitted only when the row under the mouse
    // changes.
    const int row = indexAt(event->position().toPoint()).row();
    if (row != m_hoverRow) {
        m_hoverRow = row;
        emit rowHovered(row);
    }
}

bool ResultListWidget::viewportEvent(QEvent* event) {
    if (event->type() == QEvent::Leave) {
        // Resetting to -2 makes the row be announced again when the mouse comes back, even over
        // the same row.
        m_hoverRow = -2;
        emit mouseLeft();
    }
    const bool handled = QTreeView::viewportEvent(event);
    // The fill column is refitted after the base handler, so the viewport already has its new
    // width.
    if (event->type() == QEvent::Resize) {
        fitFillColumn();
    }
    return handled;
}

// Copies the view's selection into the list's flags for every row, writing only flags that differ.
// m_syncing keeps the resulting listRowsChanged from running syncSelectionFromList and writing
// back in the middle of the loop.
void ResultListWidget::selectionChanged(const QItemSelection& selected,
                                        const QItemSelection& deselected) {
    QTreeView::selectionChanged(selected, deselected);
    if (m_syncing) {
        return;
    }
    m_syncing = true;
    search::ResultList& l = m_model.list();
    const QItemSelectionModel* sel = selectionModel();
    for (std::size_t i = 0; i < l.rowCount(); ++i) {
        const bool on = sel->isRowSelected(static_cast<int>(i), {});
        if (l.row(i).selected != on) {
            l.setSelected(i, on);
        }
    }
    m_syncing = false;
}

// Rebuilds the view's selection from the list's flags, replacing the old selection. Full-row
// ranges match the row selection behaviour. m_syncing keeps selectionChanged from copying the
// selection back into the list.
void ResultListWidget::syncSelectionFromList() {
    if (m_syncing) {
        return;
    }
    m_syncing = true;
    QItemSelection want;
    const search::ResultList& l = m_model.list();
    for (std::size_t i = 0; i < l.rowCount(); ++i) {
        if (l.row(i).selected) {
            const int r = static_cast<int>(i);
            want.select(m_model.index(r, 0), m_model.index(r, m_model.columnCount() - 1));
        }
    }
    selectionModel()->select(want, QItemSelectionModel::ClearAndSelect);
    m_syncing = false;
}

} // namespace lexi::app
