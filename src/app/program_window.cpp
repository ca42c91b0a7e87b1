#include "app/program_window.h"

#include "app/data_folder_window.h"
#include "app/jdic_window.h"
#include "app/splash_window.h"
#include "settings/ini_plus.h"

#include <QApplication>
#include <QDir>
#include <QFileInfo>
#include <QMessageBox>
#include <QTimer>
#include <QWindow>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <memory>

namespace lexi::app {

namespace {

// Prints the time from launch to the first showing of the window and quits.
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

int runProgram(int argc, char** argv) {
    QApplication app(argc, argv);
    QApplication::setApplicationName(QStringLiteral("Lexidori"));
    QApplication::setApplicationDisplayName(QStringLiteral("Lexidori"));
    // Japanese text is drawn with a Japanese CJK face wherever the user's
    // font has no glyph.
    QFont font = QApplication::font();
    font.setFamilies({font.family(), QStringLiteral("Noto Sans CJK JP")});
    QApplication::setFont(font);

    JdicEnvironment env;
    // File arguments name files from the folder the program was started in;
    // the program itself then works in its data folder.
    for (int i = 1; i < argc; ++i) {
        env.arguments << QDir::current().absoluteFilePath(QString::fromLocal8Bit(argv[i]));
    }
    enterDataFolder([](const QString& message) {
        QMessageBox::critical(nullptr, QStringLiteral("Lexidori"), message, QMessageBox::Ok);
    });
    env.settingsKey = settings::settingsKeyForExecutable(
        QFileInfo(QString::fromLocal8Bit(argv[0])).fileName().toStdString());

    env.showError = [](const QString& message) {
        QMessageBox::critical(nullptr, QStringLiteral("Lexidori"), message, QMessageBox::Ok);
    };
    std::unique_ptr<TfrmJdic> window;
    bool started = false;
    {
        // The splash lives exactly as long as this block, so it never
        // outlives the creation of the main window, also when that fails;
        // every window start-up shows (a locate dialog, a message) first
        // makes it step aside.
        TfrmSplash splash;
        splash.showNow();
        const SplashGuard guard(splash);
        window = std::make_unique<TfrmJdic>(env);
        started = window->runStartup();
    }
    if (!started) {
        return 1;
    }

    std::unique_ptr<StartupProbe> probe;
    if (const char* launch = std::getenv("LEXIDORI_STARTUP_PROBE")) {
        probe = std::make_unique<StartupProbe>(std::atoll(launch));
    }
    window->show();
    if (probe && window->windowHandle()) {
        window->windowHandle()->installEventFilter(probe.get());
    }
    return QApplication::exec();
}

} // namespace lexi::app
