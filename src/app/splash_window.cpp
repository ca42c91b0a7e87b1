#include "app/splash_window.h"

#include <QApplication>
#include <QEvent>
#include <QLinearGradient>
#include <QPainter>
#include <QPainterPath>
#include <QScreen>

namespace lexi::app {

TfrmSplash::TfrmSplash()
    : QWidget(nullptr, Qt::SplashScreen | Qt::FramelessWindowHint | Qt::WindowStaysOnTopHint),
      m_picture(drawPicture()) {
    setObjectName(QStringLiteral("frmSplash"));
    setAccessibleName(QStringLiteral("Lexidori"));
    setFixedSize(kWidth, kHeight);
    setAutoFillBackground(true);
    QPalette pal = palette();
    pal.setColor(QPalette::Window, Qt::black);
    setPalette(pal);
}

void TfrmSplash::showNow() {
    if (const QScreen* screen = QGuiApplication::primaryScreen()) {
        const QRect avail = screen->geometry();
        move(avail.center() - QPoint(kWidth / 2, kHeight / 2));
    }
    show();
    repaint();
    QCoreApplication::processEvents(QEventLoop::ExcludeUserInputEvents);
}

SplashGuard::SplashGuard(TfrmSplash& splash) : m_splash(splash) {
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
    return QObject::eventFilter(watched, event);
}

QPixmap TfrmSplash::drawPicture() {
    QPixmap pix(kWidth, kPictureHeight);
    pix.fill(Qt::black);
    QPainter p(&pix);
    p.setRenderHint(QPainter::Antialiasing);

    // A night-blue band with a soft horizon.
    QLinearGradient sky(0, 0, 0, kPictureHeight);
    sky.setColorAt(0.0, QColor(10, 20, 60));
    sky.setColorAt(1.0, QColor(40, 60, 120));
    p.fillRect(QRect(0, 0, kWidth, kPictureHeight), sky);

    // An open book on the left.
    const QPointF spine(95, 100);
    QPainterPath left;
    left.moveTo(spine);
    left.cubicTo(70, 88, 40, 88, 18, 98);
    left.lineTo(18, 28);
    left.cubicTo(40, 18, 70, 18, 95, 30);
    left.closeSubpath();
    QPainterPath right;
    right.moveTo(spine);
    right.cubicTo(120, 88, 150, 88, 172, 98);
    right.lineTo(172, 28);
    right.cubicTo(150, 18, 120, 18, 95, 30);
    right.closeSubpath();
    p.setPen(QPen(QColor(200, 180, 120), 2));
    p.setBrush(QColor(250, 244, 225));
    p.drawPath(left);
    p.drawPath(right);
    p.drawLine(QPointF(95, 30), spine);

    // Lines of text on the left page, a large kanji on the right page.
    p.setPen(QPen(QColor(150, 150, 170), 1.5));
    for (int i = 0; i < 5; ++i) {
        const double y = 40 + i * 10;
        p.drawLine(QPointF(30, y), QPointF(84, y - 3));
    }
    QFont kanjiFont(QStringLiteral("Noto Serif CJK JP"));
    kanjiFont.setPixelSize(54);
    kanjiFont.setBold(true);
    p.setFont(kanjiFont);
    p.setPen(QColor(150, 20, 20));
    // U+8AAD, "to read".
    p.drawText(QRectF(100, 26, 70, 66), Qt::AlignCenter, QString(QChar(0x8AAD)));

    // The program's name and a subtitle.
    QFont title(QStringLiteral("Noto Sans CJK JP"));
    title.setPixelSize(44);
    title.setBold(true);
    p.setFont(title);
    p.setPen(QColor(255, 255, 255));
    p.drawText(QRectF(195, 14, 290, 56), Qt::AlignLeft | Qt::AlignVCenter,
               QStringLiteral("Lexidori"));
    QFont sub(QStringLiteral("Noto Sans CJK JP"));
    sub.setPixelSize(15);
    p.setFont(sub);
    p.setPen(QColor(200, 210, 240));
    p.drawText(QRectF(198, 70, 290, 22), Qt::AlignLeft | Qt::AlignVCenter,
               QStringLiteral("Japanese reading aid"));
    // Japanese subtitle: "reading aid" in kana and kanji.
    p.drawText(QRectF(198, 92, 290, 22), Qt::AlignLeft | Qt::AlignVCenter,
               QString::fromUtf8("\xE8\xAA\xAD\xE8\xA7\xA3\xE3\x81\xAE\xE6\x89\x8B\xE5\x8A\xA9\xE3"
                                 "\x81\x91"));
    return pix;
}

void TfrmSplash::paintEvent(QPaintEvent*) {
    QPainter p(this);
    p.fillRect(rect(), Qt::black);
    p.drawPixmap(0, 0, m_picture);
    p.setPen(Qt::white);
    QFont f = font();
    f.setPixelSize(11);
    p.setFont(f);
    p.drawText(QRect(0, kPictureHeight, kWidth - 6, kHeight - kPictureHeight),
               Qt::AlignRight | Qt::AlignVCenter, QString::fromLatin1(kVersionText));
}

} // namespace lexi::app
