/*
 * Builds one result pane: a PaneWidget whose toolbar holds, in order, the move-to-study, print and
 * remove buttons and then one checkable button per sort mode, and whose content is the
 * ResultListWidget over the given rows. Every button goes through addToolButton, so m_buttons
 * lists them all in toolbar order with their object names. The move and remove clicks and a sort
 * button's choice leave the pane only as its signals; the print button gets no connection here.
 */
#include "app/result_pane_widget.h"

#include "app/option_binder_widget.h"
#include "app/pane_widget.h"
#include "app/result_list_widget.h"

#include <QToolButton>
#include <QVBoxLayout>

namespace lexi::app {

namespace {
// The fill column keeps at least 150 pixels whatever width the other columns take.
constexpr int kLeastFillWidth = 150;
} // namespace

ResultPane::ResultPane(const ResultPaneNames& names, search::ResultList& rows,
                       preferences::Option<search::ListSortMode>& sortMode, QObject* parent)
    : QObject(parent) {
    m_pane = new PaneWidget(names.pane, names.title, names.minimiseHint);
    connect(addToolButton(names.toStudy, QStringLiteral(">>"),
                          QStringLiteral("Move Selected/All to Study List (Ctrl+B)|Move to Study "
                                         "List..."),
                          false),
            &QToolButton::clicked, this, [this] { emit moveToStudyRequested(); });
    addToolButton(names.print, QStringLiteral("P"), names.printHint, false);
    connect(addToolButton(names.remove, QStringLiteral("X"), QStringLiteral("Remove Selected/All"),
                          false),
            &QToolButton::clicked, this, [this] { emit clearRequested(); });
    for (const ResultPaneNames::SortButton& s : names.sortButtons) {
        // The mode is copied so that each button's lambda holds its own mode by value.
        const search::ListSortMode mode = s.mode;
        bindChoice(addToolButton(s.name, s.caption, s.hint, true), sortMode, mode,
                   [this, mode] { emit sortModeRequested(mode); });
    }

    auto* body = new QWidget;
    m_content = new QVBoxLayout(body);
    m_content->setContentsMargins(0, 0, 0, 0);
    m_content->setSpacing(0);
    m_list = new ResultListWidget(names.list, rows, body);
    m_list->setAccessibleName(names.title);
    m_list->setFillColumn(names.fillColumn, kLeastFillWidth);
    setHint(m_list, names.listHint);
    // Stretch 1 gives the list all the spare height; widgets added later by addBelowList sit under
    // it with none.
    m_content->addWidget(m_list, 1);
    m_pane->setContent(body);
}

QToolButton* ResultPane::addToolButton(const char* name, const QString& caption,
                                       const QString& hint, bool checkable) {
    QToolButton* b = m_pane->addToolButton(QString::fromLatin1(name), caption, hint, checkable);
    m_buttons.emplace_back(name, b);
    return b;
}

void ResultPane::addBelowList(QWidget* widget) {
    m_content->addWidget(widget);
}

} // namespace lexi::app
