#pragma once
// The help viewer: the program's own HTML help book, shipped as Qt
// resources, shown in a browser window either at its contents page or at
// its index (a search field over the keyword list).

#include <QWidget>

class QLineEdit;
class QListWidget;
class QTextBrowser;

namespace lexi::app {

class HelpWindow final : public QWidget {
    Q_OBJECT

  public:
    explicit HelpWindow(QWidget* parent = nullptr);

    // Shows the contents page (the "Contents()" view).
    void showContents();
    // Shows the index with the search field focused (the "Search()" view).
    void showIndex();

    [[nodiscard]] QString currentPage() const;

  private:
    void filterIndex(const QString& text);
    void openIndexEntry();

    QLineEdit* m_search;
    QListWidget* m_index;
    QTextBrowser* m_browser;
};

} // namespace lexi::app
