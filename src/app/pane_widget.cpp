/*
 * Builds a pane frame with a fixed-height toolbar strip and the pane's content below it. The strip
 * holds the bold title, a ToolStripWidget for the pane's own controls, and minimise and maximise
 * buttons whose clicks re-emit as the pane's signals. Hints are strings of the form tooltip|status
 * text. setHint splits them, and spokenHint derives the accessible names of the tool buttons from
 * them.
 */
#include "app/pane_widget.h"

#include "app/tool_strip_widget.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QStyle>
#include <QToolButton>
#include <QVBoxLayout>

namespace lexi::app {

void setHint(QWidget* widget, const QString& hint) {
    // Without a bar, the whole hint is both tooltip and status tip. "Copy|Copies the word" gives
    // tooltip "Copy" and status "Copies the word".
    const qsizetype bar = hint.indexOf(QLatin1Char('|'));
    const QString tip = bar < 0 ? hint : hint.left(bar);
    const QString status = bar < 0 ? hint : hint.mid(bar + 1);
    widget->setToolTip(tip);
    widget->setStatusTip(status);
    widget->setAccessibleDescription(tip);
}

QString spokenHint(const QString& hint) {
    // With no bar, indexOf gives -1 and left(-1) returns the whole string.
    QString tip = hint.left(hint.indexOf(QLatin1Char('|'))).trimmed();
    // A trailing parenthesised part is dropped, so "Clear input (Esc)" reads "Clear input". The
    // open > 0 test keeps a tip that is entirely in parentheses.
    if (tip.endsWith(QLatin1Char(')'))) {
        const qsizetype open = tip.lastIndexOf(QLatin1Char('('));
        if (open > 0) {
            tip = tip.left(open).trimmed();
        }
    }
    return tip;
}

PaneWidget::PaneWidget(const QString& objectName, const QString& title, const QString& minimiseHint,
                       QWidget* parent)
    : QFrame(parent), m_toolbar(new QWidget(this)),
      m_tools(new ToolStripWidget(objectName.mid(3), m_toolbar)), m_layout(new QVBoxLayout(this)),
      m_min(new QToolButton(m_toolbar)), m_max(new QToolButton(m_toolbar)) {
    setObjectName(objectName);
    setAccessibleName(title);
    setFrameShape(QFrame::NoFrame);
    m_layout->setContentsMargins(0, 0, 0, 0);
    m_layout->setSpacing(0);

    m_toolbar->setObjectName(objectName + QStringLiteral("Toolbar"));
    m_toolbar->setAccessibleName(title + QStringLiteral(" toolbar"));
    m_toolbar->setFixedHeight(kToolbarHeight);
    m_toolbar->setAutoFillBackground(true);
    auto* bar = new QHBoxLayout(m_toolbar);
    bar->setContentsMargins(4, 0, 1, 0);
    bar->setSpacing(1);
    auto* name = new QLabel(title, m_toolbar);
    name->setObjectName(objectName + QStringLiteral("Title"));
    QFont bold = name->font();
    bold.setBold(true);
    name->setFont(bold);
    bar->addWidget(name);
    bar->addSpacing(6);
    // The pane's controls take the room between its name and the two
    // buttons at the right edge; what does not fit goes behind "»".
    bar->addWidget(m_tools, 1);

    // Dropping three characters turns "pnlInput" into "Input", which names the buttons
    // "btnMinInput" and "btnMaxInput".
    const QString base = objectName.mid(3); // "Input", "Kanji", ...
    m_min->setObjectName(QStringLiteral("btnMin") + base);
    m_min->setAccessibleName(QStringLiteral("Minimize ") + title);
    m_min->setAutoRaise(true);
    m_min->setIcon(style()->standardIcon(QStyle::SP_TitleBarMinButton));
    // NoFocus means clicking these buttons leaves keyboard focus where it was.
    m_min->setFocusPolicy(Qt::NoFocus);
    setHint(m_min, minimiseHint);
    m_max->setObjectName(QStringLiteral("btnMax") + base);
    m_max->setAccessibleName(QStringLiteral("Maximize ") + title);
    m_max->setAutoRaise(true);
    m_max->setIcon(style()->standardIcon(QStyle::SP_TitleBarMaxButton));
    m_max->setFocusPolicy(Qt::NoFocus);
    bar->addWidget(m_min);
    bar->addWidget(m_max);
    connect(m_min, &QToolButton::clicked, this, &PaneWidget::minimiseClicked);
    connect(m_max, &QToolButton::clicked, this, &PaneWidget::maximiseClicked);

    m_layout->addWidget(m_toolbar);
}

QToolButton* PaneWidget::addToolButton(const QString& objectName, const QString& caption,
                                       const QString& hint, bool checkable) {
    auto* b = new QToolButton;
    b->setObjectName(objectName);
    // Captions such as "P", ">>" or "CL" say little when read out; the hint
    // says what the button does.
    const QString spoken = spokenHint(hint);
    // Falls back to the caption when the hint has no text before its bar.
    b->setAccessibleName(spoken.isEmpty() ? caption : spoken);
    b->setText(caption);
    b->setAutoRaise(true);
    b->setCheckable(checkable);
    b->setFocusPolicy(Qt::NoFocus);
    setHint(b, hint);
    m_tools->addTool(b);
    return b;
}

void PaneWidget::addToolWidget(QWidget* widget) {
    m_tools->addTool(widget);
}

void PaneWidget::setContent(QWidget* content) {
    // Stretch 1 gives the content all the height below the fixed-height toolbar.
    m_layout->addWidget(content, 1);
}

} // namespace lexi::app
