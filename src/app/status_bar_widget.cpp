/*
 * Builds the status bar from a sunken text label and a narrow maroon gauge, and switches it
 * between simple-text and panel modes. Each mode keeps its own text, and every setter stores its
 * value and then calls refresh, which shows the current mode's text and shows the gauge only in
 * panel mode. Switching modes therefore brings back the text last set for that mode.
 */
#include "app/status_bar_widget.h"

#include <QFontMetrics>
#include <QHBoxLayout>
#include <QLabel>
#include <QProgressBar>

#include <algorithm>

namespace lexi::app {

StatusBarWidget::StatusBarWidget(QWidget* parent)
    : QWidget(parent), m_label(new QLabel(this)), m_gauge(new QProgressBar(this)) {
    setObjectName(QStringLiteral("stsBar"));
    setAccessibleName(QStringLiteral("Status bar"));
    auto* layout = new QHBoxLayout(this);
    layout->setContentsMargins(2, 1, 2, 1);
    layout->setSpacing(2);
    m_label->setObjectName(QStringLiteral("stsBarText"));
    m_label->setFrameShape(QFrame::Panel);
    m_label->setFrameShadow(QFrame::Sunken);
    m_label->setTextFormat(Qt::PlainText);
    // Ignored horizontally, so a long text is cut off instead of widening the bar.
    m_label->setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Preferred);
    m_gauge->setObjectName(QStringLiteral("stsBarGauge"));
    m_gauge->setAccessibleName(QStringLiteral("Search progress"));
    m_gauge->setRange(0, 100);
    m_gauge->setValue(0);
    m_gauge->setTextVisible(false);
    m_gauge->setFixedWidth(kGaugePanelWidth);
    m_gauge->setStyleSheet(
        QStringLiteral("QProgressBar { border: 1px solid gray; background: white; }"
                       "QProgressBar::chunk { background-color: maroon; }"));
    layout->addWidget(m_label, 1);
    layout->addWidget(m_gauge, 0);
    setBarFont(font());
    // Starts in simple mode with an empty text and the gauge hidden.
    refresh();
}

void StatusBarWidget::showSimple() {
    m_simple = true;
    refresh();
}

void StatusBarWidget::showPanels() {
    m_simple = false;
    refresh();
}

void StatusBarWidget::setSimpleText(const QString& text) {
    m_simpleText = text;
    refresh();
}

void StatusBarWidget::setPanelText(const QString& text) {
    m_panelText = text;
    refresh();
}

void StatusBarWidget::setGauge(int percent) {
    // E.g. 150 shows 100 and -5 shows 0; the value stays while the gauge is hidden in simple mode.
    m_gauge->setValue(std::clamp(percent, 0, 100));
}

int StatusBarWidget::gauge() const {
    return m_gauge->value();
}

void StatusBarWidget::setBarFont(const QFont& font) {
    setFont(font);
    m_label->setFont(font);
    // The characters' height plus 10 pixels.
    setFixedHeight(QFontMetrics(font).height() + 10);
}

void StatusBarWidget::refresh() {
    m_gauge->setVisible(!m_simple);
    m_label->setText(m_simple ? m_simpleText : m_panelText);
    m_label->setAccessibleName(m_label->text());
}

} // namespace lexi::app
