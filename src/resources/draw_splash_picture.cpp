// Draws the program's picture, shown by the splash window and the about box,
// into the PNG file named by the argument (src/resources/pictures/splash.png).
// The program loads the finished picture instead of drawing it at every start,
// where the Japanese faces it uses would cost their loading before the window
// shows. Run it after changing the picture:
//   QT_QPA_PLATFORM=offscreen lexidori-draw-splash src/resources/pictures/splash.png

#include <QGuiApplication>
#include <QImage>
#include <QLinearGradient>
#include <QPainter>
#include <QPainterPath>

#include <cstdio>

namespace {

constexpr int kWidth = 490;
constexpr int kPictureHeight = 123;

QImage drawPicture() {
    QImage pix(kWidth, kPictureHeight, QImage::Format_RGB32);
    pix.fill(Qt::black);
    QPainter p(&pix);
    p.setRenderHint(QPainter::Antialiasing);

    // A night-blue band with a soft horizon.
    QLinearGradient sky(0, 0, 0, kPictureHeight);
    sky.setColorAt(0.0, QColor(10, 20, 60));
    sky.setColorAt(1.0, QColor(40, 60, 120));
    p.fillRect(QRect(0, 0, kWidth, kPictureHeight), sky);

    // An open book on the left: two pages mirrored about the spine.
    const QPointF spine(95, 100);
    const auto page = [&spine](double side) { // -1 left, +1 right
        const auto x = [side, &spine](double fromSpine) { return spine.x() + side * fromSpine; };
        QPainterPath path;
        path.moveTo(spine);
        path.cubicTo(x(25), 88, x(55), 88, x(77), 98);
        path.lineTo(x(77), 28);
        path.cubicTo(x(55), 18, x(25), 18, spine.x(), 30);
        path.closeSubpath();
        return path;
    };
    p.setPen(QPen(QColor(200, 180, 120), 2));
    p.setBrush(QColor(250, 244, 225));
    p.drawPath(page(-1));
    p.drawPath(page(1));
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

} // namespace

int main(int argc, char** argv) {
    QGuiApplication app(argc, argv);
    if (argc != 2) {
        std::fprintf(stderr, "usage: lexidori-draw-splash FILE.png\n");
        return 2;
    }
    if (!drawPicture().save(QString::fromLocal8Bit(argv[1]), "PNG")) {
        std::fprintf(stderr, "lexidori-draw-splash: cannot write %s\n", argv[1]);
        return 1;
    }
    return 0;
}
