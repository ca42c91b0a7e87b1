#pragma once
// A result pane of the main window, Kanji Info or Dictionary: its frame and
// toolbar, its list view and its sort-mode buttons. The rows belong to the
// window's result list; what the user asks of the pane (move the rows to the
// Study List, clear the list, a sort mode) goes out through its signals.

#include "preferences/option.h"
#include "search/search_options.h"

#include <QObject>
#include <QString>

#include <utility>
#include <vector>

class QToolButton;
class QVBoxLayout;
class QWidget;

namespace lexi::search {
class ResultList;
}

namespace lexi::app {

class PaneWidget;
class ResultListWidget;

// What tells the two result panes apart: the names users, settings and tests
// see, and the list's column that takes the remaining width.
struct ResultPaneNames {
    struct SortButton {
        const char* name; // "chkKautoSort"
        QString caption;  // "Col"
        QString hint;
        search::ListSortMode mode;
    };
    QString pane;         // "pnlKanji"
    QString title;        // "Kanji Info", also the list's accessible name
    QString minimiseHint; // "Minimize (Ctrl+K)"
    QString list;         // "elstKanji"
    QString listHint;
    int fillColumn = 0;
    const char* toStudy = ""; // "btnKtoStudy"
    const char* print = "";   // "btnKprint"
    QString printHint;
    const char* remove = ""; // "btnKremove"
    std::vector<SortButton> sortButtons;
};

class ResultPane final : public QObject {
    Q_OBJECT

  public:
    // The pane shows `rows`; its sort buttons show `sortMode`.
    ResultPane(const ResultPaneNames& names, search::ResultList& rows,
               preferences::Option<search::ListSortMode>& sortMode, QObject* parent);

    [[nodiscard]] PaneWidget* pane() const noexcept { return m_pane; }
    [[nodiscard]] ResultListWidget* list() const noexcept { return m_list; }
    // Every toolbar button with its object name, in toolbar order.
    [[nodiscard]] const std::vector<std::pair<const char*, QToolButton*>>&
    buttons() const noexcept {
        return m_buttons;
    }

    // A further toolbar button after the sort buttons.
    QToolButton* addToolButton(const char* name, const QString& caption, const QString& hint,
                               bool checkable);
    // A widget below the list, in the pane's content.
    void addBelowList(QWidget* widget);

  signals:
    void moveToStudyRequested();
    void clearRequested();
    void sortModeRequested(search::ListSortMode mode);

  private:
    PaneWidget* m_pane = nullptr;
    ResultListWidget* m_list = nullptr;
    QVBoxLayout* m_content = nullptr;
    std::vector<std::pair<const char*, QToolButton*>> m_buttons;
};

} // namespace lexi::app
