/*
 * Lays out a row of controls by hand, left to right, and moves those that do not fit behind a "»"
 * button whose menu offers them instead. addTool adopts and watches each control; layoutTools
 * places them again on every resize, layout request or show or hide of a control, collecting the
 * ones past the room in m_overflowed. The menu is rebuilt from m_overflowed each time it is about
 * to show, so its entries follow the controls' current state and act on the real controls.
 */
#include "app/tool_strip_widget.h"

#include <QActionGroup>
#include <QComboBox>
#include <QEvent>
#include <QLabel>
#include <QMenu>
#include <QSpinBox>
#include <QToolButton>
#include <QWidgetAction>

#include <algorithm>

namespace lexi::app {

namespace {

// The text a control is offered under in the overflow menu: the short part
// of its hint, else its own text, else its accessible name.
QString menuText(const QWidget* tool) {
    if (!tool->toolTip().isEmpty()) {
        return tool->toolTip();
    }
    // Without a tooltip, a label gives its text even when empty, a button only when its text is
    // not.
    if (const auto* label = qobject_cast<const QLabel*>(tool)) {
        return label->text();
    }
    if (const auto* button = qobject_cast<const QAbstractButton*>(tool);
        button && !button->text().isEmpty()) {
        return button->text();
    }
    return tool->accessibleName();
}

} // namespace

ToolStripWidget::ToolStripWidget(const QString& name, QWidget* parent)
    : QWidget(parent), m_more(new QToolButton(this)), m_menu(new QMenu(this)) {
    setObjectName(QStringLiteral("strip") + name);
    setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Preferred);
    m_more->setObjectName(QStringLiteral("btnMore") + name);
    m_more->setAccessibleName(QStringLiteral("More ") + name + QStringLiteral(" tools"));
    m_more->setToolTip(QStringLiteral("More tools"));
    m_more->setAutoRaise(true);
    m_more->setText(QStringLiteral("\u00BB"));
    m_more->setFocusPolicy(Qt::NoFocus);
    m_more->hide();
    m_menu->setObjectName(QStringLiteral("popMore") + name);
    connect(m_menu, &QMenu::aboutToShow, this, &ToolStripWidget::fillOverflowMenu);
    // The menu opens below the button (not as the button's own menu, which
    // would add an arrow to the "»").
    connect(m_more, &QToolButton::clicked, this,
            [this] { m_menu->popup(m_more->mapToGlobal(QPoint(0, m_more->height()))); });
}

void ToolStripWidget::addTool(QWidget* tool) {
    tool->setParent(this);
    tool->installEventFilter(this);
    m_tools.push_back(tool);
    // A newly adopted control stacks above the earlier children, so the "»" button is raised again
    // to stay on top.
    m_more->raise();
    updateGeometry();
    layoutTools();
}

int ToolStripWidget::widthOf(const QWidget* tool) {
    // The larger of the two widths, so no control gets less than its minimum.
    return std::max(tool->sizeHint().width(), tool->minimumSizeHint().width());
}

std::vector<QWidget*> ToolStripWidget::shownTools() const {
    std::vector<QWidget*> shown;
    std::copy_if(m_tools.begin(), m_tools.end(), std::back_inserter(shown),
                 [](const QWidget* t) { return !t->isHidden(); });
    return shown;
}

QSize ToolStripWidget::sizeHint() const {
    int width = 0;
    // The height starts from the "»" button's so it always fits; the width counts kSpacing only
    // between controls.
    int height = m_more->sizeHint().height();
    for (const QWidget* tool : shownTools()) {
        width += (width > 0 ? kSpacing : 0) + widthOf(tool);
        height = std::max(height, tool->sizeHint().height());
    }
    return {width, height};
}

QSize ToolStripWidget::minimumSizeHint() const {
    // Only the "»" button's size, so the strip may shrink until every control is in the menu.
    return {m_more->sizeHint().width(), m_more->sizeHint().height()};
}

bool ToolStripWidget::event(QEvent* event) {
    if (event->type() == QEvent::LayoutRequest) {
        // A control asks for another size (a longer text, say).
        updateGeometry();
        layoutTools();
    }
    return QWidget::event(event);
}

bool ToolStripWidget::eventFilter(QObject* watched, QEvent* event) {
    const QEvent::Type type = event->type();
    if (type == QEvent::ShowToParent || type == QEvent::HideToParent) {
        // The owner showed or hid a control: the others move up or make room.
        updateGeometry();
        layoutTools();
    }
    return QWidget::eventFilter(watched, event);
}

void ToolStripWidget::resizeEvent(QResizeEvent* event) {
    QWidget::resizeEvent(event);
    layoutTools();
}

void ToolStripWidget::layoutTools() {
    const std::vector<QWidget*> shown = shownTools();
    // Overflow is judged by the width all shown controls need together, before the "»" button
    // takes its share.
    const bool overflow = sizeHint().width() > width();
    // With an overflow the "»" button takes the right end.
    const int room = overflow ? width() - m_more->sizeHint().width() - kSpacing : width();
    m_overflowed.clear();
    int x = 0;
    for (QWidget* tool : shown) {
        const int w = widthOf(tool);
        const int h = std::min(tool->sizeHint().height(), height());
        // Once one control misses the room, it and every later one overflow, even a narrower one
        // that would fit, so the menu keeps the strip's order. E.g. with room 180 and controls
        // 120, 100 and 10 wide, the 120 is placed, the 100 would end past 180, and both it and the
        // 10 go to the menu.
        if (m_overflowed.empty() && x + w <= room) {
            tool->setGeometry(x, (height() - h) / 2, w, h);
            x += w + kSpacing;
        } else {
            // Beyond the right edge: nothing of it is drawn or clicked.
            m_overflowed.push_back(tool);
            tool->setGeometry(width() + 1, 0, w, h);
        }
    }
    m_more->setVisible(overflow);
    if (overflow) {
        const QSize more = m_more->sizeHint();
        const int h = std::min(more.height(), height());
        m_more->setGeometry(width() - more.width(), (height() - h) / 2, more.width(), h);
    }
}

void ToolStripWidget::fillOverflowMenu() {
    // clear() deletes the actions the menu owns, but a submenu made by
    // addMenu() owns its own action: delete the submenus of the last opening.
    qDeleteAll(m_menu->findChildren<QMenu*>(Qt::FindDirectChildrenOnly));
    m_menu->clear();
    for (QWidget* tool : m_overflowed) {
        const QString text = menuText(tool);
        if (auto* button = qobject_cast<QToolButton*>(tool)) {
            // The entry copies the button's checkable, checked and enabled state as of this
            // opening; choosing it clicks the real button, so the button's own handlers run.
            QAction* a = m_menu->addAction(button->icon(), text);
            a->setCheckable(button->isCheckable());
            a->setChecked(button->isChecked());
            a->setEnabled(button->isEnabled());
            connect(a, &QAction::triggered, button, [button] { button->click(); });
            a->setObjectName(tool->objectName());
        } else if (auto* combo = qobject_cast<QComboBox*>(tool)) {
            QMenu* items = m_menu->addMenu(text);
            items->menuAction()->setObjectName(tool->objectName());
            // A QActionGroup is exclusive by default, so only the combo's current item shows
            // checked.
            auto* group = new QActionGroup(items);
            for (int i = 0; i < combo->count(); ++i) {
                QAction* a = items->addAction(combo->itemText(i));
                a->setCheckable(true);
                a->setChecked(combo->currentIndex() == i);
                group->addAction(a);
                connect(a, &QAction::triggered, combo, [combo, i] {
                    combo->setCurrentIndex(i);
                    emit combo->activated(i); // as if picked in the box itself
                });
            }
        } else if (auto* spin = qobject_cast<QSpinBox*>(tool)) {
            // The QWidgetAction takes ownership of the proxy as its default widget; values flow
            // only from the proxy to the real spin box.
            auto* proxy = new QSpinBox;
            proxy->setObjectName(tool->objectName() + QStringLiteral("More"));
            proxy->setPrefix(text + QStringLiteral(": "));
            proxy->setRange(spin->minimum(), spin->maximum());
            proxy->setValue(spin->value());
            connect(proxy, &QSpinBox::valueChanged, spin, &QSpinBox::setValue);
            auto* a = new QWidgetAction(m_menu);
            a->setObjectName(tool->objectName());
            a->setDefaultWidget(proxy);
            m_menu->addAction(a);
        } else {
            // Any other control is listed as a disabled entry, seen in the menu but doing nothing.
            QAction* a = m_menu->addAction(text);
            a->setObjectName(tool->objectName());
            a->setEnabled(false);
        }
    }
}

} // namespace lexi::app
