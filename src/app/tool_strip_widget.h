#pragma once
// The row of controls on a pane's toolbar. Every control gets the width it
// asks for, left to right, so none is ever squeezed into something
// unreadable; the controls that do not fit go behind a "»" button at the
// strip's right end, whose menu offers them (a button as an item with its
// check mark, a combo box as a submenu of its items, a spin box as a spin
// box of its own kept in step).
//
// Controls that do not fit stay shown (isHidden() stays the owner's choice)
// but are placed beyond the strip's right edge, where nothing of them is
// drawn.

#include <QWidget>

#include <vector>

class QMenu;
class QToolButton;

namespace lexi::app {

class ToolStripWidget final : public QWidget {
    Q_OBJECT

  public:
    // name: the pane's short name ("Input"); the overflow button is
    // "btnMore" + name.
    explicit ToolStripWidget(const QString& name, QWidget* parent = nullptr);

    // Adds a control after the others; the strip becomes its parent.
    void addTool(QWidget* tool);

    // The controls, not hidden by their owner, that did not fit, in order.
    [[nodiscard]] const std::vector<QWidget*>& overflowed() const noexcept { return m_overflowed; }
    [[nodiscard]] QToolButton* overflowButton() const noexcept { return m_more; }
    [[nodiscard]] QMenu* overflowMenu() const noexcept { return m_menu; }

    // Room for every control; at least room for the overflow button.
    [[nodiscard]] QSize sizeHint() const override;
    [[nodiscard]] QSize minimumSizeHint() const override;

  protected:
    bool event(QEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;

  private:
    static constexpr int kSpacing = 1;

    void layoutTools();
    void fillOverflowMenu();
    [[nodiscard]] std::vector<QWidget*> shownTools() const;
    [[nodiscard]] static int widthOf(const QWidget* tool);

    std::vector<QWidget*> m_tools;
    std::vector<QWidget*> m_overflowed;
    QToolButton* m_more;
    QMenu* m_menu;
};

} // namespace lexi::app
