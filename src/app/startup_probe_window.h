#pragma once
// The start-up time probe shared by the program and bench/empty-window, the
// yardstick it is measured against. Header-only (QtGui and QtWidgets), so
// that the yardstick builds on its own from this one file.
//
// With the environment variable LEXIDORI_STARTUP_PROBE set to the launch
// time in nanoseconds since the epoch, prints "startup-ms <n>" to stdout when
// the window is first exposed, and "startup-peak-kib <n>", the peak resident
// size until then (where the system tells it), then quits the event loop.

#include <QCoreApplication>
#include <QEvent>
#include <QObject>
#include <QTimer>
#include <QWidget>
#include <QWindow>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <memory>

namespace lexi::app {

// Prints the time from launch to the first exposing of the window it filters
// and quits.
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
                if (const long peak = peakResidentKib(); peak > 0) {
                    std::printf("startup-peak-kib %ld\n", peak);
                }
                std::fflush(stdout);
                QTimer::singleShot(0, qApp, &QCoreApplication::quit);
            }
        }
        return false;
    }

  private:
    // VmHWM of /proc/self/status; 0 where there is none.
    static long peakResidentKib() {
        std::FILE* status = std::fopen("/proc/self/status", "r");
        if (status == nullptr) {
            return 0;
        }
        char line[256];
        long kib = 0;
        while (std::fgets(line, sizeof line, status) != nullptr) {
            if (std::sscanf(line, "VmHWM: %ld kB", &kib) == 1) {
                break;
            }
        }
        std::fclose(status);
        return kib;
    }

    long long m_launchNs;
    bool m_done = false;
};

// Watches shownWindow (shown, the event loop not yet run) when
// LEXIDORI_STARTUP_PROBE is set; the probe must live until the event loop
// ends. Null when the variable is not set or the window has no native window.
[[nodiscard]] inline std::unique_ptr<StartupProbe> WatchStartup(const QWidget& shownWindow) {
    const char* launch = std::getenv("LEXIDORI_STARTUP_PROBE");
    QWindow* handle = shownWindow.windowHandle();
    if (launch == nullptr || handle == nullptr) {
        return nullptr;
    }
    auto probe = std::make_unique<StartupProbe>(std::atoll(launch));
    handle->installEventFilter(probe.get());
    return probe;
}

} // namespace lexi::app
