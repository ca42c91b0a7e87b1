/*
 * Mirrors a search::ResultList as a flat table. The model registers as the list's observer for its
 * whole life and keeps its own row count, m_rows, which changes only when the list's notifications
 * are turned into Qt reset, insert and remove announcements. While an insert or removal is being
 * announced, listRow() maps view rows to list rows, so data() reads rows as the view still counts
 * them. In-place caption edits in column 0 go to an optional caption editor.
 */
#include "app/result_list_model.h"

#include "jtext/qt_text.h"

namespace lexi::app {

ResultListModel::ResultListModel(search::ResultList& list, QObject* parent)
    : QAbstractTableModel(parent), m_list(list), m_rows(static_cast<int>(list.rowCount())) {
    m_list.addObserver(this);
}

ResultListModel::~ResultListModel() {
    m_list.removeObserver(this);
}

int ResultListModel::rowCount(const QModelIndex& parent) const {
    return parent.isValid() ? 0 : m_rows;
}

int ResultListModel::columnCount(const QModelIndex& parent) const {
    return parent.isValid() ? 0 : static_cast<int>(m_list.columnCount());
}

// Example: after the list gained 2 rows at index 3, model row 5 is list row 7 during the
// announcement. After 2 rows at index 3 were removed, model rows 3 and 4 give nothing and model
// row 5 is list row 3.
std::optional<std::size_t> ResultListModel::listRow(int r) const {
    const auto row = static_cast<std::size_t>(r);
    if (!m_pending) {
        return row;
    }
    const Pending& p = *m_pending;
    if (row < p.first) {
        return row;
    }
    if (p.insert) {
        return row + p.count;
    }
    if (row < p.first + p.count) {
        return std::nullopt;
    }
    return row - p.count;
}

QVariant ResultListModel::data(const QModelIndex& index, int role) const {
    if (!checkIndex(index, CheckIndexOption::IndexIsValid | CheckIndexOption::ParentIsInvalid)) {
        return {};
    }
    if (role != Qt::DisplayRole && role != Qt::ToolTipRole && role != Qt::AccessibleTextRole &&
        role != Qt::EditRole) {
        return {};
    }
    const auto row = listRow(index.row());
    // A mapped row past the list's end also gives an empty value.
    if (!row || *row >= m_list.rowCount()) {
        return {};
    }
    return jtext::toQString(m_list.row(*row).cell(static_cast<std::size_t>(index.column())));
}

QVariant ResultListModel::headerData(int section, Qt::Orientation orientation, int role) const {
    if (role != Qt::DisplayRole && role != Qt::AccessibleTextRole) {
        return {};
    }
    if (orientation == Qt::Vertical) {
        // Vertical sections are shown as 1-based row numbers.
        return section + 1;
    }
    if (section < 0 || static_cast<std::size_t>(section) >= m_list.columnCount()) {
        return {};
    }
    const std::string& caption = m_list.columnCaptions()[static_cast<std::size_t>(section)];
    return QString::fromUtf8(caption.data(), static_cast<qsizetype>(caption.size()));
}

Qt::ItemFlags ResultListModel::flags(const QModelIndex& index) const {
    if (!index.isValid()) {
        return Qt::NoItemFlags;
    }
    Qt::ItemFlags f =
        Qt::ItemIsSelectable | Qt::ItemIsEnabled | Qt::ItemIsDragEnabled | Qt::ItemNeverHasChildren;
    if (m_captionEditor && index.column() == 0) {
        f |= Qt::ItemIsEditable;
    }
    return f;
}

bool ResultListModel::setData(const QModelIndex& index, const QVariant& value, int role) {
    if (role != Qt::EditRole || !m_captionEditor || index.column() != 0 ||
        !checkIndex(index, CheckIndexOption::IndexIsValid | CheckIndexOption::ParentIsInvalid)) {
        return false;
    }
    // The list tells the model about a stored caption itself.
    return m_captionEditor(static_cast<std::size_t>(index.row()), value.toString());
}

void ResultListModel::listReset() {
    beginResetModel();
    m_rows = static_cast<int>(m_list.rowCount());
    endResetModel();
    emit listRowsChanged();
}

void ResultListModel::rowsInserted(std::size_t first, std::size_t count) {
    if (count == 0) {
        return;
    }
    // m_pending is set only across beginInsertRows, when views may ask about rows the list already
    // holds but the model has not yet announced. Example: 2 rows at index 3 are announced as rows
    // 3 to 4.
    m_pending = Pending{true, first, count};
    beginInsertRows({}, static_cast<int>(first), static_cast<int>(first + count - 1));
    m_rows += static_cast<int>(count);
    // The mapping is cleared before endInsertRows because m_rows already counts the new rows.
    m_pending.reset();
    endInsertRows();
}

void ResultListModel::rowsRemoved(std::size_t first, std::size_t count) {
    if (count == 0) {
        return;
    }
    // Same pattern as an insert: during beginRemoveRows the removed rows map to nothing and later
    // rows are shifted back by count.
    m_pending = Pending{false, first, count};
    beginRemoveRows({}, static_cast<int>(first), static_cast<int>(first + count - 1));
    m_rows -= static_cast<int>(count);
    m_pending.reset();
    endRemoveRows();
}

void ResultListModel::rowChanged(std::size_t row) {
    const int r = static_cast<int>(row);
    // Rows outside the model's current count are ignored.
    if (r < 0 || r >= m_rows) {
        return;
    }
    // The whole row is reported changed; listRowsChanged then lets the widget copy the list's
    // selected flags into the view.
    emit dataChanged(index(r, 0), index(r, columnCount() - 1));
    emit listRowsChanged();
}

} // namespace lexi::app
