// An empty main window: the least any Qt Widgets program pays from launch to
// its window shown. With LEXIDORI_STARTUP_PROBE set to the launch time in
// nanoseconds since the epoch it prints "startup-ms <n>" at the first expose
// and quits, by the same probe as Lexidori's (src/app/startup_probe_window.h).

#include "app/startup_probe_window.h"

#include <QApplication>
#include <QMainWindow>

int main(int argc, char** argv) {
    QApplication app(argc, argv);
    QMainWindow window;
    window.resize(800, 600);
    window.show();
    const auto probe = lexi::app::WatchStartup(window);
    return QApplication::exec();
}
