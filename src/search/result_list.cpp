/*
 * Keeps the rows of one result list in a vector and reports each change to the registered
 * observers through notify(). Inside a batch update, notify() only records that something changed,
 * and endUpdate() turns that into one listReset(). Sorting has three sources, tried in this order:
 * a column sort of its own, which returns a permutation that reorder() applies; a set cell order;
 * or CompareCells. The last two are used with a stable sort. Every reordering is reported as a
 * whole-list reset.
 */
#include "result_list.h"

#include "dictdata/kanji_row.h"

#include <algorithm>
#include <numeric>

namespace lexi::search {

// Column 0 is handled first, so column - 1 cannot wrap around below. For example, column 3 of a
// row with 2 sub-items gives 2 < 2, which is false, so the result is an empty view.
SjisView ResultRow::cell(std::size_t column) const noexcept {
    if (column == 0)
        return caption;
    if (column - 1 < subItems.size())
        return subItems[column - 1];
    return {};
}

namespace {

bool isDigit(char c) noexcept {
    return c >= '0' && c <= '9';
}

// Compares the leading digit runs of a and b by value (without overflow:
// leading zeros skipped, then length, then digits).
int compareLeadingNumbers(SjisView a, SjisView b) noexcept {
    // The digit run loses its leading zeros but keeps its last digit, so "007x" gives "7" and
    // "000" gives "0". Runs of equal length then compare by bytes exactly as they would by value;
    // "10" beats "9" on length alone.
    auto digits = [](SjisView s) {
        std::size_t end = 0;
        while (end < s.size() && isDigit(s[end]))
            ++end;
        std::size_t start = 0;
        while (start + 1 < end && s[start] == '0')
            ++start;
        return s.substr(start, end - start);
    };
    SjisView da = digits(a);
    SjisView db = digits(b);
    if (da.size() != db.size())
        return da.size() < db.size() ? -1 : 1;
    int c = da.compare(db);
    return c < 0 ? -1 : (c > 0 ? 1 : 0);
}

int compareBytes(SjisView a, SjisView b) noexcept {
    // std::string_view compares through char_traits<char>, which compares as
    // unsigned char.
    int c = a.compare(b);
    return c < 0 ? -1 : (c > 0 ? 1 : 0);
}

// 0 for empty, 1 for a leading digit, 2 otherwise; comparing these classes first puts empty cells
// before numeric ones and numeric ones before all others.
int cellClass(SjisView s) noexcept {
    if (s.empty())
        return 0;
    return isDigit(s[0]) ? 1 : 2;
}

} // namespace

int CompareCells(SjisView a, SjisView b) noexcept {
    int ca = cellClass(a);
    int cb = cellClass(b);
    if (ca != cb)
        return ca < cb ? -1 : 1;
    // Equal leading values fall through to bytes, so "12a" and "012b" tie on 12 and then "012b"
    // comes first ('0' < '1').
    if (ca == 1) {
        int c = compareLeadingNumbers(a, b);
        if (c != 0)
            return c;
    }
    return compareBytes(a, b);
}

ResultList::ResultList(ListId id, std::vector<std::string> columnCaptions)
    : m_id(id), m_columns(std::move(columnCaptions)) {
    // At least one column is kept, so columnCount() - 1 in addRow and setColumnCaptions never
    // wraps around.
    if (m_columns.empty())
        m_columns.emplace_back();
}

// Inside a batch the particular change is dropped; only the dirty flag survives, to become one
// listReset() at the outermost endUpdate().
template <typename F> void ResultList::notify(F&& f) {
    if (m_updateDepth > 0) {
        m_dirty = true;
        return;
    }
    // Copy: an observer may remove itself while being told.
    auto observers = m_observers;
    for (ResultListObserver* o : observers)
        f(*o);
}

void ResultList::changedWhole() {
    notify([](ResultListObserver& o) { o.listReset(); });
}

std::size_t ResultList::addRow(ResultRow row) {
    // A sub-item count that is already right changes nothing, so a row copied from another keeps
    // sharing its texts.
    row.subItems.resize(m_columns.size() - 1);
    m_rows.push_back(std::move(row));
    std::size_t index = m_rows.size() - 1;
    notify([index](ResultListObserver& o) { o.rowsInserted(index, 1); });
    return index;
}

void ResultList::setSubItem(std::size_t i, std::size_t k, SjisBytes text) {
    if (i >= m_rows.size() || k >= m_rows[i].subItems.size())
        return;
    m_rows[i].subItems[k] = std::move(text);
    notify([i](ResultListObserver& o) { o.rowChanged(i); });
}

void ResultList::setCaption(std::size_t i, SjisBytes text) {
    if (i >= m_rows.size())
        return;
    m_rows[i].caption = std::move(text);
    notify([i](ResultListObserver& o) { o.rowChanged(i); });
}

void ResultList::setSelected(std::size_t i, bool selected) {
    if (i >= m_rows.size() || m_rows[i].selected == selected)
        return;
    m_rows[i].selected = selected;
    notify([i](ResultListObserver& o) { o.rowChanged(i); });
}

void ResultList::removeRow(std::size_t i) {
    if (i >= m_rows.size())
        return;
    m_rows.erase(m_rows.begin() + static_cast<std::ptrdiff_t>(i));
    notify([i](ResultListObserver& o) { o.rowsRemoved(i, 1); });
}

void ResultList::setColumnCaptions(std::vector<std::string> columnCaptions) {
    // An empty caption list is refused, which keeps the at-least-one-column rule. A sort column
    // beyond the new count is forgotten.
    if (columnCaptions == m_columns || columnCaptions.empty())
        return;
    m_columns = std::move(columnCaptions);
    for (ResultRow& row : m_rows)
        row.subItems.resize(m_columns.size() - 1);
    if (m_sortColumn && *m_sortColumn >= m_columns.size())
        m_sortColumn.reset();
    changedWhole();
}

void ResultList::clear() {
    if (m_rows.empty())
        return;
    std::size_t count = m_rows.size();
    // The storage goes too: a list of a long text can hold a row per kanji.
    std::vector<ResultRow>().swap(m_rows);
    notify([count](ResultListObserver& o) { o.rowsRemoved(0, count); });
}

long ResultList::FindRowByCaption(SjisView text) const noexcept {
    for (std::size_t i = 0; i < m_rows.size(); ++i) {
        if (m_rows[i].caption == text)
            return static_cast<long>(i);
    }
    return -1;
}

void ResultList::RemoveItemsBySelection(bool selected) {
    // Rows whose flag differs from `selected` move to the front in their old order; it marks the
    // first row to delete. When no row matches, nothing changes and nothing is reported.
    auto it = std::stable_partition(m_rows.begin(), m_rows.end(), [selected](const ResultRow& r) {
        return r.selected != selected;
    });
    if (it == m_rows.end())
        return;
    m_rows.erase(it, m_rows.end());
    changedWhole();
}

void ResultList::ToggleItemSelection() {
    if (m_rows.empty())
        return;
    for (ResultRow& r : m_rows)
        r.selected = !r.selected;
    changedWhole();
}

void ResultList::clickColumnHeader(std::size_t column) {
    if (column >= m_columns.size())
        return;
    // Example: after an ascending sort on column 2, a second click on 2 sorts descending, and a
    // click on 3 sorts ascending again.
    bool ascending = true;
    if (m_sortColumn && *m_sortColumn == column)
        ascending = !m_sortAscending;
    setSortColumn(column, ascending);
}

void ResultList::setSortColumn(std::size_t column, bool ascending) {
    if (column >= m_columns.size())
        return;
    m_sortColumn = column;
    m_sortAscending = ascending;
    resort();
}

void ResultList::resort() {
    if (!m_sortColumn || m_rows.size() < 2)
        return;
    const std::size_t column = *m_sortColumn;
    const bool ascending = m_sortAscending;
    // The cells are views into the current rows; the returned permutation goes to reorder(), which
    // ignores it unless its size equals the row count.
    if (m_columnSort) {
        std::vector<SjisView> cells;
        cells.reserve(m_rows.size());
        for (const ResultRow& r : m_rows)
            cells.push_back(r.cell(column));
        reorder(m_columnSort(std::move(cells), ascending));
        return;
    }
    const CellOrder& order = m_cellOrder;
    std::stable_sort(m_rows.begin(), m_rows.end(),
                     [column, ascending, &order](const ResultRow& a, const ResultRow& b) {
                         const int c = order ? order(a.cell(column), b.cell(column))
                                             : CompareCells(a.cell(column), b.cell(column));
                         // Descending uses c > 0 rather than negating the result, so rows that
                         // compare equal keep their order in both directions.
                         return ascending ? c < 0 : c > 0;
                     });
    changedWhole();
}

void ResultList::sortByKeys(const std::vector<long>& keys) {
    if (keys.size() != m_rows.size() || m_rows.size() < 2)
        return;
    // The indices are sorted, not the rows: keys {5, 2, 5} give the order {1, 0, 2}, which
    // reorder() then applies.
    std::vector<std::size_t> order(m_rows.size());
    std::iota(order.begin(), order.end(), std::size_t{0});
    std::stable_sort(order.begin(), order.end(),
                     [&keys](std::size_t a, std::size_t b) { return keys[a] < keys[b]; });
    reorder(order);
}

void ResultList::reorder(const std::vector<std::size_t>& order) {
    if (order.size() != m_rows.size())
        return;
    std::vector<ResultRow> sorted;
    sorted.reserve(m_rows.size());
    // order[j] is the old index of the row that ends up at position j; each row is moved, not
    // copied.
    for (std::size_t i : order)
        sorted.push_back(std::move(m_rows[i]));
    m_rows = std::move(sorted);
    changedWhole();
}

void ResultList::beginUpdate() noexcept {
    ++m_updateDepth;
}

void ResultList::endUpdate() {
    // An endUpdate() without a matching beginUpdate() is ignored. A batch that changed nothing
    // reports nothing.
    if (m_updateDepth == 0)
        return;
    if (--m_updateDepth == 0 && m_dirty) {
        m_dirty = false;
        changedWhole();
    }
}

void ResultList::addObserver(ResultListObserver* observer) {
    // Null pointers and duplicates are skipped, so each observer hears of a change once.
    if (observer &&
        std::find(m_observers.begin(), m_observers.end(), observer) == m_observers.end())
        m_observers.push_back(observer);
}

void ResultList::removeObserver(ResultListObserver* observer) {
    std::erase(m_observers, observer);
}

std::vector<std::string> KanjiColumnCaptions() {
    std::vector<std::string> captions;
    for (std::string_view c : dictdata::kKanjiColumnCaptions)
        captions.emplace_back(c);
    return captions;
}

std::vector<std::string> DictColumnCaptions(bool withForm) {
    if (withForm)
        return {"Word", "Reading", "Definition", "Frequency Average", "Form"};
    return {"Word", "Reading", "Definition", "Frequency Average"};
}

} // namespace lexi::search
