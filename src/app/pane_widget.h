#pragma once
// One pane of the main window: a 25-pixel toolbar (the pane's name at the
// left, the pane's controls, minimise and maximise at the right edge) above
// the pane's content.

#include <QFrame>

class QAbstractButton;
class QToolButton;
class QVBoxLayout;

namespace lexi::app {

class ToolStripWidget;

// Gives a control its hint: the part before "|" becomes the tooltip and the
// accessible description, the part after it the status-bar text.
void setHint(QWidget* widget, const QString& hint);

// What a person hears for a control named by its hint: the part before "|"
// without a trailing key in parentheses ("Clipboard Link (Ctrl+L)" is
// "Clipboard Link").
QString spokenHint(const QString& hint);

class PaneWidget final : public QFrame {
    Q_OBJECT

  public:
    static constexpr int kToolbarHeight = 25;

    // objectName: "pnlInput" etc.; title: "Input Area" etc.; minimiseHint:
    // "Minimize (Ctrl+I)" etc.
    PaneWidget(const QString& objectName, const QString& title, const QString& minimiseHint,
               QWidget* parent = nullptr);

    // Adds a flat toolbar button (objectName, caption, hint "short|long").
    QToolButton* addToolButton(const QString& objectName, const QString& caption,
                               const QString& hint, bool checkable = false);
    // Adds any control to the toolbar, left of the minimise button.
    void addToolWidget(QWidget* widget);
    // Sets the pane's content below the toolbar.
    void setContent(QWidget* content);

    [[nodiscard]] QWidget* toolbar() const noexcept { return m_toolbar; }
    // The row of the pane's controls on the toolbar.
    [[nodiscard]] ToolStripWidget* toolStrip() const noexcept { return m_tools; }
    [[nodiscard]] QToolButton* minimiseButton() const noexcept { return m_min; }
    [[nodiscard]] QToolButton* maximiseButton() const noexcept { return m_max; }

  signals:
    void minimiseClicked();
    void maximiseClicked();

  private:
    QWidget* m_toolbar;
    ToolStripWidget* m_tools;
    QVBoxLayout* m_layout;
    QToolButton* m_min;
    QToolButton* m_max;
};

} // namespace lexi::app
