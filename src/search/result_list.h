#pragma once
// The rows of one result list (Kanji Info, Dictionary, Study List) as a plain
// model: a caption and sub-item texts per row, a selected flag per row, the
// column captions, and the column the user last sorted on. A Qt model adapter
// watches it through ResultListObserver.

#include "row_cells.h"

#include "jtext/sjis.h"
#include "search/list_id.h"

#include <cstddef>
#include <functional>
#include <optional>
#include <string>
#include <vector>

namespace lexi::search {

using jtext::SjisBytes;
using jtext::SjisView;

// A row is cheap to copy: the copies share their sub-item texts until one of
// them changes a text (RowCells).
struct ResultRow {
    SjisBytes caption; // the first column
    RowCells subItems; // one per further column
    bool selected = false;

    // The text of column c: 0 is the caption, c >= 1 is sub-item c - 1; an
    // empty view for a column the row does not have.
    [[nodiscard]] SjisView cell(std::size_t column) const noexcept;
};

// Told about changes so that a view can follow. Outside a batch update every
// change is reported as it happens; inside one, nothing is reported until the
// outermost endUpdate(), which reports one listReset().
class ResultListObserver {
  public:
    virtual ~ResultListObserver() = default;
    // Everything may have changed (rows, order, count).
    virtual void listReset() = 0;
    // Rows [first, first + count) were inserted.
    virtual void rowsInserted(std::size_t first, std::size_t count) = 0;
    // Rows [first, first + count) were removed.
    virtual void rowsRemoved(std::size_t first, std::size_t count) = 0;
    // Cells or the selected flag of one row changed.
    virtual void rowChanged(std::size_t row) = 0;
};

// How a column sort compares two cells: empty cells first; then cells that
// begin with a decimal digit, by the value of their leading digits and then
// byte-wise; then all other cells byte-wise (unsigned). A descending sort
// reverses this. Returns <0, 0 or >0.
[[nodiscard]] int CompareCells(SjisView a, SjisView b) noexcept;

class ResultList {
  public:
    // id: ListId::Kanji, ListId::Dict or ListId::Study. columnCaptions are
    // UTF-8 (display texts); rows get columnCaptions.size() - 1 sub-items.
    ResultList(ListId id, std::vector<std::string> columnCaptions);

    [[nodiscard]] ListId id() const noexcept { return m_id; }
    [[nodiscard]] const std::vector<std::string>& columnCaptions() const noexcept {
        return m_columns;
    }
    [[nodiscard]] std::size_t columnCount() const noexcept { return m_columns.size(); }

    [[nodiscard]] std::size_t rowCount() const noexcept { return m_rows.size(); }
    [[nodiscard]] bool empty() const noexcept { return m_rows.empty(); }
    // Row i; requires i < rowCount().
    [[nodiscard]] const ResultRow& row(std::size_t i) const { return m_rows[i]; }
    [[nodiscard]] const std::vector<ResultRow>& rows() const noexcept { return m_rows; }

    // Appends a row; its sub-items are padded with empty texts (or cut) to
    // columnCount() - 1. Returns the new row's index.
    std::size_t addRow(ResultRow row);
    // Replaces sub-item k of row i (k < columnCount() - 1); ignored otherwise.
    void setSubItem(std::size_t i, std::size_t k, SjisBytes text);
    // Replaces the caption of row i; ignored for a row that does not exist.
    void setCaption(std::size_t i, SjisBytes text);
    // Sets the selected flag of row i; ignored for a row that does not exist.
    void setSelected(std::size_t i, bool selected);
    // Removes row i; ignored for a row that does not exist.
    void removeRow(std::size_t i);
    // Replaces the columns; every row's sub-items are padded with empty texts
    // (or cut) to the new count. Reported as a reset; nothing happens when
    // the captions are the same.
    void setColumnCaptions(std::vector<std::string> columnCaptions);
    // Removes all rows.
    void clear();

    // Index of the first row whose caption equals text byte for byte, or -1.
    [[nodiscard]] long FindRowByCaption(SjisView text) const noexcept;
    // Deletes every row whose selected flag equals `selected`, keeping the
    // order of the others.
    void RemoveItemsBySelection(bool selected);
    // Flips every row's selected flag.
    void ToggleItemSelection();

    // The column of the last header click and its direction; no column until
    // the first click (or setSortColumn).
    [[nodiscard]] std::optional<std::size_t> sortColumn() const noexcept { return m_sortColumn; }
    [[nodiscard]] bool sortAscending() const noexcept { return m_sortAscending; }
    // A header click: the same column again reverses the direction, another
    // column sorts ascending. Sorts the rows by it. Out-of-range columns are
    // ignored.
    void clickColumnHeader(std::size_t column);
    // Sets the sort column and direction and sorts the rows by it.
    void setSortColumn(std::size_t column, bool ascending);
    // Re-sorts by the current sort column and direction (the cell order, a
    // stable sort); does nothing when no column was chosen yet.
    void resort();
    // How the column sort compares two cells (<0, 0, >0); CompareCells
    // until set, and again after setting an empty function.
    using CellOrder = std::function<int(SjisView, SjisView)>;
    void setCellOrder(CellOrder order) { m_cellOrder = std::move(order); }
    // A column sort of its own, in place of the cell order: given the sort
    // column's cells (row order) and the direction, the row indices in their
    // new order (a permutation of 0 .. rowCount() - 1). None again after
    // setting an empty function.
    using ColumnSort =
        std::function<std::vector<std::size_t>(std::vector<SjisView> cells, bool ascending)>;
    void setColumnSort(ColumnSort sort) { m_columnSort = std::move(sort); }
    // Reorders the rows by ascending integer keys (one per row, in the current
    // row order); rows with equal keys keep their relative order. Requires
    // keys.size() == rowCount().
    void sortByKeys(const std::vector<long>& keys);

    // Batch update: changes between begin and the matching end are reported
    // as one listReset() at the outermost end. Calls nest.
    void beginUpdate() noexcept;
    void endUpdate();
    [[nodiscard]] bool inUpdate() const noexcept { return m_updateDepth > 0; }

    // Observers are not owned; remove an observer before it is destroyed.
    void addObserver(ResultListObserver* observer);
    void removeObserver(ResultListObserver* observer);

  private:
    template <typename F> void notify(F&& f);
    void changedWhole();
    void reorder(const std::vector<std::size_t>& order);

    ListId m_id;
    std::vector<std::string> m_columns;
    std::vector<ResultRow> m_rows;
    std::optional<std::size_t> m_sortColumn;
    bool m_sortAscending = true;
    CellOrder m_cellOrder;
    ColumnSort m_columnSort;
    int m_updateDepth = 0;
    bool m_dirty = false;
    std::vector<ResultListObserver*> m_observers;
};

// RAII batch update: begins in the constructor, ends in the destructor.
class ResultListUpdate {
  public:
    explicit ResultListUpdate(ResultList& list) : m_list(list) { m_list.beginUpdate(); }
    ~ResultListUpdate() { m_list.endUpdate(); }
    ResultListUpdate(const ResultListUpdate&) = delete;
    ResultListUpdate& operator=(const ResultListUpdate&) = delete;

  private:
    ResultList& m_list;
};

// The column captions of the Kanji Info list (24) and the Dictionary list (4,
// or 5 with the Form column of conjugated forms), UTF-8.
[[nodiscard]] std::vector<std::string> KanjiColumnCaptions();
[[nodiscard]] std::vector<std::string> DictColumnCaptions(bool withForm = false);

} // namespace lexi::search
