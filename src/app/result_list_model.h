#pragma once
// A Qt table model over a search::ResultList (Kanji Info, Dictionary, Study
// List). It owns nothing: the list holds the rows, and the model follows it
// through ResultListObserver, so the views always show the list as it is.
// QtCore only.

#include "search/result_list.h"

#include <QAbstractTableModel>

#include <cstddef>
#include <functional>
#include <optional>

namespace lexi::app {

class ResultListModel final : public QAbstractTableModel, private search::ResultListObserver {
    Q_OBJECT

  public:
    // Watches list, which must outlive the model.
    explicit ResultListModel(search::ResultList& list, QObject* parent = nullptr);
    ~ResultListModel() override;

    [[nodiscard]] search::ResultList& list() noexcept { return m_list; }
    [[nodiscard]] const search::ResultList& list() const noexcept { return m_list; }

    [[nodiscard]] int rowCount(const QModelIndex& parent = {}) const override;
    [[nodiscard]] int columnCount(const QModelIndex& parent = {}) const override;
    // The cell text (display, tooltip and accessible text); nothing else.
    [[nodiscard]] QVariant data(const QModelIndex& index, int role) const override;
    // The column captions for the horizontal header; row numbers otherwise.
    [[nodiscard]] QVariant headerData(int section, Qt::Orientation orientation,
                                      int role) const override;
    // Selectable, enabled and draggable; the caption (column 0) is editable
    // while a caption editor is set.
    [[nodiscard]] Qt::ItemFlags flags(const QModelIndex& index) const override;
    // A caption edited in place goes to the caption editor.
    bool setData(const QModelIndex& index, const QVariant& value, int role) override;

    // Stores an edited caption (row, new text) and says whether it did; an
    // empty function makes the captions read-only again.
    using CaptionEditor = std::function<bool(std::size_t row, const QString& text)>;
    void setCaptionEditor(CaptionEditor editor) { m_captionEditor = std::move(editor); }

  signals:
    // The selected flag or the cells of some row changed in the list (not
    // through the view's own selection), or the whole list was reset.
    void listRowsChanged();

  private:
    void listReset() override;
    void rowsInserted(std::size_t first, std::size_t count) override;
    void rowsRemoved(std::size_t first, std::size_t count) override;
    void rowChanged(std::size_t row) override;
    // The list row shown at model row r while a change is being announced,
    // or nothing for a row that is already gone.
    [[nodiscard]] std::optional<std::size_t> listRow(int r) const;

    struct Pending {
        bool insert = false;
        std::size_t first = 0;
        std::size_t count = 0;
    };

    search::ResultList& m_list;
    CaptionEditor m_captionEditor;
    int m_rows = 0;
    std::optional<Pending> m_pending;
};

} // namespace lexi::app
