/*
 * Shows a black, frameless, always-on-top splash window with the program's picture and version
 * text, and hides it when another window appears. showNow centres and paints it at once, before
 * the event loop runs. While a SplashGuard lives, its application-wide filter sees every Show
 * event and hides the splash for any other top-level window that does not stay on top itself.
 */
#include "app/splash_window.h"

#include <QApplication>
#include <QEvent>
#include <QPainter>
#include <QScreen>

namespace lexi::app {

SplashWindow::SplashWindow()
    : QWidget(nullptr, Qt::SplashScreen | Qt::FramelessWindowHint | Qt::WindowStaysOnTopHint),
      m_picture(picture()) {
    setObjectName(QStringLiteral("frmSplash"));
    setAccessibleName(QStringLiteral("Lexidori"));
    setFixedSize(kWidth, kHeight);
    setAutoFillBackground(true);
    QPalette pal = palette();
    pal.setColor(QPalette::Window, Qt::black);
    setPalette(pal);
}

void SplashWindow::showNow() {
    if (const QScreen* screen = QGuiApplication::primaryScreen()) {
        const QRect avail = screen->geometry();
        move(avail.center() - QPoint(kWidth / 2, kHeight / 2));
    }
    show();
    // repaint paints at once; processEvents then lets the window reach the screen but drops clicks
    // and keys meant for a program still being built.
    repaint();
    QCoreApplication::processEvents(QEventLoop::ExcludeUserInputEvents);
}

SplashGuard::SplashGuard(SplashWindow& splash) : m_splash(splash) {
    QCoreApplication::instance()->installEventFilter(this);
}

SplashGuard::~SplashGuard() {
    QCoreApplication::instance()->removeEventFilter(this);
}

bool SplashGuard::eventFilter(QObject* watched, QEvent* event) {
    if (event->type() == QEvent::Show && watched->isWidgetType()) {
        const auto* w = static_cast<QWidget*>(watched);
        if (w->isWindow() && w != &m_splash &&
            !w->windowFlags().testFlag(Qt::WindowStaysOnTopHint)) {
            m_splash.hide();
        }
    }
    // The event always goes on to its receiver; the filter only watches.
    return QObject::eventFilter(watched, event);
}

QPixmap SplashWindow::picture() {
    return QPixmap(QStringLiteral(":/pictures/splash.png"));
}

void SplashWindow::paintEvent(QPaintEvent*) {
    QPainter p(this);
    p.fillRect(rect(), Qt::black);
    p.drawPixmap(0, 0, m_picture);
    p.setPen(Qt::white);
    QFont f = font();
    f.setPixelSize(11);
    p.setFont(f);
    // The text fills the 17-pixel strip below the 123-pixel picture (140 − 123), right-aligned and
    // ending 6 pixels short of the right edge (490 − 6 = 484).
    p.drawText(QRect(0, kPictureHeight, kWidth - 6, kHeight - kPictureHeight),
               Qt::AlignRight | Qt::AlignVCenter, QString::fromLatin1(kVersionText));
}

} // namespace lexi::app
