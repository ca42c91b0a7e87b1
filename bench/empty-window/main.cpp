// An empty main window: the least any Qt Widgets program pays from launch to
// its window shown. With LEXIDORI_STARTUP_PROBE set to the launch time in
// nanoseconds since the epoch it prints "startup-ms <n>" at the first expose
// and quits, exactly as Lexidori's probe does.

#include <QApplication>
#include <QMainWindow>
#include <QTimer>
#include <QWindow>

#include <chrono>
#include <cstdio>
#include <cstdlib>

namespace {

class StartupProbe final : public QObject {
  public:
    explicit StartupProbe(long long launchNs) : m_launchNs(launchNs) {}
    bool eventFilter(QObject* watched, QEvent* event) override {
        if (event->type() == QEvent::Expose && !m_done) {
            if (auto* w = qobject_cast<QWindow*>(watched); w && w->isExposed()) {
                m_done = true;
                const auto now = std::chrono::duration_cast<std::chrono::nanoseconds>(
                                     std::chrono::system_clock::now().time_since_epoch())
                                     .count();
                std::printf("startup-ms %.1f\n", static_cast<double>(now - m_launchNs) / 1e6);
                std::fflush(stdout);
                QTimer::singleShot(0, qApp, &QCoreApplication::quit);
            }
        }
        return false;
    }

  private:
    long long m_launchNs;
    bool m_done = false;
};

} // namespace

int main(int argc, char** argv) {
    QApplication app(argc, argv);
    QMainWindow window;
    window.resize(800, 600);
    const char* launch = std::getenv("LEXIDORI_STARTUP_PROBE");
    StartupProbe timed(launch ? std::atoll(launch) : 0);
    window.show();
    if (launch && window.windowHandle())
        window.windowHandle()->installEventFilter(&timed);
    return QApplication::exec();
}
