// Program entry: a few lines of wiring.

#include <QApplication>
#include <QMainWindow>

int main(int argc, char** argv) {
    QApplication app(argc, argv);
    QApplication::setApplicationName(QStringLiteral("Lexidori"));
    QMainWindow window;
    window.setWindowTitle(QStringLiteral("Lexidori"));
    window.resize(570, 450);
    window.show();
    return QApplication::exec();
}
