/*
 * Shows help pages compiled into Qt resources, with a search field and a keyword list on the left
 * and a text browser on the right. The constructor reads the index file once and turns each line
 * into a list item that carries its target page under a custom data role. Typing filters the list
 * and makes the first match current. Enter, a click or an activation opens the current item's page
 * under qrc:/help/.
 */
#include "app/help_window.h"

#include <QFile>
#include <QHBoxLayout>
#include <QLineEdit>
#include <QListWidget>
#include <QTextBrowser>
#include <QVBoxLayout>

// Makes the resources of the static library known to the program.
static void lexiInitResources() {
    // The macro is expanded in this global wrapper because Q_INIT_RESOURCE must not be used inside
    // a namespace.
    Q_INIT_RESOURCE(resources);
}

namespace lexi::app {

namespace {
void initHelpResources() {
    // The function-local static is initialised only once, so constructing more windows does not
    // register the resources again.
    static const bool done = [] {
        ::lexiInitResources();
        return true;
    }();
    (void)done;
}
// Data role that holds an index entry's page name, which is the text after the '|'.
constexpr int kTargetRole = Qt::UserRole + 1;
} // namespace

HelpWindow::HelpWindow(QWidget* parent)
    : QWidget(parent, Qt::Window), m_search(new QLineEdit(this)), m_index(new QListWidget(this)),
      m_browser(new QTextBrowser(this)) {
    initHelpResources();
    setObjectName(QStringLiteral("frmHelp"));
    setWindowTitle(QStringLiteral("Lexidori Help"));
    resize(720, 480);
    m_search->setObjectName(QStringLiteral("txtHelpSearch"));
    m_search->setAccessibleName(QStringLiteral("Search the help index"));
    m_search->setPlaceholderText(QStringLiteral("Type a keyword..."));
    m_index->setObjectName(QStringLiteral("lstHelpIndex"));
    m_index->setAccessibleName(QStringLiteral("Help index"));
    m_browser->setObjectName(QStringLiteral("helpBrowser"));
    m_browser->setAccessibleName(QStringLiteral("Help page"));
    // Relative links inside the help pages resolve against the :/help resource folder.
    m_browser->setSearchPaths({QStringLiteral(":/help")});

    // If the index cannot be opened, the list stays empty and the contents page still works.
    QFile file(QStringLiteral(":/help/index.txt"));
    if (file.open(QIODevice::ReadOnly | QIODevice::Text)) {
        const QStringList lines = QString::fromUtf8(file.readAll()).split(QLatin1Char('\n'));
        for (const QString& line : lines) {
            // Each line is keyword|page. For example, "fonts|fonts.html" lists "fonts" and opens
            // qrc:/help/fonts.html. Lines with no '|' or with more than one, including the empty
            // last line, are skipped.
            const auto parts = line.split(QLatin1Char('|'));
            if (parts.size() == 2) {
                auto* item = new QListWidgetItem(parts[0], m_index);
                item->setData(kTargetRole, parts[1]);
            }
        }
    }

    auto* side = new QVBoxLayout;
    side->addWidget(m_search);
    side->addWidget(m_index);
    auto* layout = new QHBoxLayout(this);
    // Stretch factors of 1 and 3 give the browser three quarters of the width.
    layout->addLayout(side, 1);
    layout->addWidget(m_browser, 3);

    connect(m_search, &QLineEdit::textChanged, this, &HelpWindow::filterIndex);
    connect(m_search, &QLineEdit::returnPressed, this, &HelpWindow::openIndexEntry);
    connect(m_index, &QListWidget::itemActivated, this, &HelpWindow::openIndexEntry);
    connect(m_index, &QListWidget::itemClicked, this, &HelpWindow::openIndexEntry);
}

void HelpWindow::showContents() {
    m_browser->setSource(QUrl(QStringLiteral("qrc:/help/contents.html")));
    show();
    raise();
    activateWindow();
}

void HelpWindow::showIndex() {
    // The index view loads the same contents page; it differs from showContents only in putting
    // focus in the search field with its text selected.
    m_browser->setSource(QUrl(QStringLiteral("qrc:/help/contents.html")));
    show();
    raise();
    activateWindow();
    m_search->setFocus();
    m_search->selectAll();
}

QString HelpWindow::currentPage() const {
    return m_browser->source().toString();
}

void HelpWindow::filterIndex(const QString& text) {
    QListWidgetItem* first = nullptr;
    for (int i = 0; i < m_index->count(); ++i) {
        QListWidgetItem* item = m_index->item(i);
        // An empty search text matches every item, so clearing the field shows the whole index
        // again.
        const bool match = item->text().contains(text, Qt::CaseInsensitive);
        item->setHidden(!match);
        if (match && !first) {
            first = item;
        }
    }
    // When nothing matches, the old current item stays current but hidden, and openIndexEntry then
    // ignores it.
    if (first) {
        m_index->setCurrentItem(first);
    }
}

void HelpWindow::openIndexEntry() {
    const QListWidgetItem* item = m_index->currentItem();
    if (!item || item->isHidden()) {
        return;
    }
    m_browser->setSource(QUrl(QStringLiteral("qrc:/help/") + item->data(kTargetRole).toString()));
}

} // namespace lexi::app
