/*
 * Implements the index-build progress callbacks as a fixed 300 by 80 dialog-style window with a
 * 0-100 gauge. begin() counts the build, sets the title, resets the gauge, centres the window and
 * shows it; setPercent() moves the gauge; end() only hides it. begin() and setPercent() both pump
 * pending events so the window is painted even though the caller does not return to the event loop
 * between steps.
 */
#include "app/progress_window.h"

#include <QCoreApplication>
#include <QGuiApplication>
#include <QLabel>
#include <QProgressBar>
#include <QScreen>
#include <QVBoxLayout>

namespace lexi::app {

ProgressWindow::ProgressWindow()
    : QWidget(nullptr, Qt::Dialog | Qt::WindowStaysOnTopHint | Qt::WindowTitleHint),
      m_gauge(new QProgressBar(this)) {
    setObjectName(QStringLiteral("frmProgress"));
    auto* layout = new QVBoxLayout(this);
    auto* label = new QLabel(QStringLiteral("Progress:"), this);
    label->setObjectName(QStringLiteral("lblProgress"));
    m_gauge->setObjectName(QStringLiteral("gauge"));
    m_gauge->setAccessibleName(QStringLiteral("Progress"));
    m_gauge->setRange(0, 100);
    layout->addWidget(label);
    layout->addWidget(m_gauge);
    setFixedSize(300, 80);
}

void ProgressWindow::begin(jtext::SjisView title) {
    ++m_builds;
    setWindowTitle(QString::fromLatin1(title.data(), static_cast<qsizetype>(title.size())));
    m_gauge->setValue(0);
    if (const QScreen* screen = QGuiApplication::primaryScreen()) {
        // Moves the window's own centre onto the primary screen's centre; with no primary screen
        // the window stays where it was.
        move(screen->geometry().center() - rect().center());
    }
    show();
    // Leaving out user input keeps clicks and keys from being handled in the middle of a build.
    QCoreApplication::processEvents(QEventLoop::ExcludeUserInputEvents);
}

void ProgressWindow::setPercent(int percent) {
    m_gauge->setValue(percent);
    QCoreApplication::processEvents(QEventLoop::ExcludeUserInputEvents);
}

void ProgressWindow::end() {
    hide();
}

int ProgressWindow::percent() const {
    return m_gauge->value();
}

} // namespace lexi::app
