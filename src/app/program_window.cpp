#include "app/program_window.h"

#include "app/data_folder_window.h"
#include "app/dictionary_preload.h"
#include "app/display_platform.h"
#include "app/ini_file_status.h"
#include "app/main_window.h"
#include "app/splash_window.h"
#include "app/startup_probe_window.h"
#include "app/status_bar_widget.h"
#include "input/input_commands_widget.h"
#include "jtext/qt_text.h"
#include "search/kept_summaries.h"
#include "settings/ini_plus.h"
#include "settings/qsettings_backend.h"

#include <QApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QFileInfo>
#include <QMessageBox>
#include <QTimer>
#include <QWindow>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <ctime>
#include <filesystem>
#include <memory>
#include <optional>

namespace lexi::app {

namespace {

// Runs the searches named in LEXIDORI_SEARCH_PROBE ("|"-separated, UTF-8) one
// after another once the window is shown, each after a pause of
// LEXIDORI_SEARCH_PROBE_PAUSE_MS (default 500 ms) in which the window is idle
// as between a user's searches, and prints per search
// "search-ms <n> <wall ms> <thread CPU ms> <wall ms until the loop was idle>";
// then quits.
class SearchProbe final : public QObject {
  public:
    SearchProbe(MainWindow& window, const QString& texts, int pauseMs)
        : m_window(window), m_texts(texts.split(QLatin1Char('|'))), m_pauseMs(pauseMs) {}
    void start() {
        QTimer::singleShot(m_pauseMs, this, [this] { next(); });
    }

  private:
    static double cpuMs() {
        timespec t{};
        ::clock_gettime(CLOCK_THREAD_CPUTIME_ID, &t);
        return static_cast<double>(t.tv_sec) * 1e3 + static_cast<double>(t.tv_nsec) / 1e6;
    }
    void next() {
        if (m_done >= m_texts.size()) {
            QCoreApplication::quit();
            return;
        }
        const jtext::SjisBytes text = jtext::toSjis(m_texts[m_done]);
        m_clock.start();
        const double cpu = cpuMs();
        m_window.RunSearch(text, false, search::SearchTarget::Both);
        const double wall = static_cast<double>(m_clock.nsecsElapsed()) / 1e6;
        const double used = cpuMs() - cpu;
        QTimer::singleShot(0, this, [this, wall, used] {
            std::printf("search-ms %lld %.2f %.2f %.2f\n", static_cast<long long>(m_done + 1), wall,
                        used, static_cast<double>(m_clock.nsecsElapsed()) / 1e6);
            std::fflush(stdout);
            ++m_done;
            QTimer::singleShot(m_pauseMs, this, [this] { next(); });
        });
    }
    MainWindow& m_window;
    QStringList m_texts;
    int m_pauseMs;
    qsizetype m_done = 0;
    QElapsedTimer m_clock;
};

// Reports what the Clipboard Link hears, for a check of the program in a
// desktop session: once the window has the focus (where the clipboard is told
// on focus, its first notice has come then), prints "platform <name>",
// "status <status bar text>" and "ready"; then prints "clipboard-search
// <text>" (UTF-8) for each text the link hands to the search, and quits after
// the number of them given in LEXIDORI_CLIPBOARD_PROBE (at least one). The
// link itself is on or off as the settings say.
class ClipboardProbe final : public QObject {
  public:
    ClipboardProbe(MainWindow& window, int searches)
        : m_window(window), m_searches(std::max(searches, 1)) {}
    void start() {
        connect(m_window.inputCommands(), &input::InputCommands::searchRequested, this,
                [this](const jtext::SjisBytes& text, bool) {
                    std::printf("clipboard-search %s\n",
                                jtext::toQString(text).toUtf8().constData());
                    std::fflush(stdout);
                    if (--m_searches == 0) {
                        QTimer::singleShot(0, qApp, &QCoreApplication::quit);
                    }
                });
        connect(qApp, &QGuiApplication::focusWindowChanged, this, [this](QWindow* focus) {
            if (focus != nullptr) {
                QTimer::singleShot(0, this, [this] { ready(); });
            }
        });
        if (QGuiApplication::focusWindow() != nullptr) {
            QTimer::singleShot(0, this, [this] { ready(); });
        }
    }

  private:
    void ready() {
        if (m_ready) {
            return;
        }
        m_ready = true;
        const auto* bar = m_window.findChild<StatusBarWidget*>();
        std::printf("platform %s\nstatus %s\nready\n",
                    QGuiApplication::platformName().toUtf8().constData(),
                    bar != nullptr ? bar->simpleText().toUtf8().constData() : "");
        std::fflush(stdout);
    }

    MainWindow& m_window;
    int m_searches;
    bool m_ready = false;
};

// With LEXIDORI_STARTUP_TRACE set, marks the phases of program entry on
// stderr: "entry <phase> <ms>", counted from the launch time the start-up
// probe was given (LEXIDORI_STARTUP_PROBE), else from program entry.
class EntryTrace {
  public:
    EntryTrace() : m_on(std::getenv("LEXIDORI_STARTUP_TRACE") != nullptr) {
        const char* launch = std::getenv("LEXIDORI_STARTUP_PROBE");
        m_startNs = launch != nullptr ? std::atoll(launch) : nowNs();
    }
    void mark(const char* phase) const {
        if (m_on) {
            std::fprintf(stderr, "entry %-22s %7.1f ms\n", phase,
                         static_cast<double>(nowNs() - m_startNs) / 1e6);
        }
    }

  private:
    static long long nowNs() {
        return std::chrono::duration_cast<std::chrono::nanoseconds>(
                   std::chrono::system_clock::now().time_since_epoch())
            .count();
    }
    bool m_on;
    long long m_startNs;
};

} // namespace

int runProgram(int argc, char** argv) {
    const EntryTrace trace;
    trace.mark("entered");
    // On a Wayland session the window goes through XWayland where there is
    // one. The choice is the toolkit's only: the variable is gone again
    // before any program is started from here.
    const std::string platform = chooseDisplayPlatform(currentDisplayEnvironment());
    if (!platform.empty()) {
        qputenv("QT_QPA_PLATFORM", QByteArray::fromStdString(platform));
    }
    QApplication app(argc, argv);
    if (!platform.empty()) {
        qunsetenv("QT_QPA_PLATFORM");
    }
    trace.mark("application");
    QApplication::setApplicationName(QStringLiteral("Lexidori"));
    QApplication::setApplicationDisplayName(QStringLiteral("Lexidori"));
    // Japanese text is drawn with a Japanese CJK face wherever the user's
    // font has no glyph.
    QFont font = QApplication::font();
    font.setFamilies({font.family(), QStringLiteral("Noto Sans CJK JP")});
    QApplication::setFont(font);

    MainWindowEnvironment env;
    // File arguments name files from the folder the program was started in;
    // the program itself then works in its data folder.
    for (int i = 1; i < argc; ++i) {
        env.arguments << QDir::current().absoluteFilePath(QString::fromLocal8Bit(argv[i]));
    }
    const auto showError = [](const QString& message) {
        QMessageBox::critical(nullptr, QStringLiteral("Lexidori"), message, QMessageBox::Ok);
    };
    enterDataFolder(showError);
    trace.mark("data folder");
    env.settingsKey = settings::settingsKeyForExecutable(
        QFileInfo(QString::fromLocal8Bit(argv[0])).fileName().toStdString());

    env.showError = showError;

    // The dictionaries are opened ahead, on a thread of their own, from the
    // data file settings as they are now, while the windows are built.
    const search::KeptSummariesVoucher voucher{std::string(search::kKeptSummariesFileName)};
    DictionaryPreload::Request ahead;
    {
        const std::unique_ptr<settings::SettingsStore> ini =
            settings::openSettingsStore(env.settingsKey, env.settingsRoot);
        const IniFileStatusStore fileStatus(*ini);
        ahead.kanjidic = ReadFileStatusValues(dictdata::DictKind::Kanjidic, fileStatus);
        ahead.edict = ReadFileStatusValues(dictdata::DictKind::Edict, fileStatus);
    }
    std::error_code noFolder;
    ahead.folder = std::filesystem::current_path(noFolder);
    ahead.edictVoucher = &voucher;
    // The splash is shown only when start-up will make the user wait: an
    // index to build, or a data file to look for.
    const bool longStart =
        OpeningWillWait(dictdata::DictKind::Kanjidic, ahead.kanjidic, ahead.folder) ||
        OpeningWillWait(dictdata::DictKind::Edict, ahead.edict, ahead.folder);
    DictionaryPreload preload(std::move(ahead)); // outlives the window
    env.preload = &preload;
    trace.mark("preload started");

    if (const std::string notice =
            displayPlatformNotice(QGuiApplication::platformName().toStdString());
        !notice.empty()) {
        env.startupNotices << QString::fromStdString(notice);
    }
    std::unique_ptr<MainWindow> window;
    bool started = false;
    {
        // The splash lives at most as long as this block, so it never
        // outlives the creation of the main window, also when that fails;
        // every window start-up shows (a locate dialog, a message) first
        // makes it step aside.
        std::optional<SplashWindow> splash;
        std::optional<SplashGuard> guard;
        if (longStart) {
            splash.emplace();
            splash->showNow();
            guard.emplace(*splash);
            trace.mark("splash");
        }
        window = std::make_unique<MainWindow>(env);
        trace.mark("window built");
        started = window->runStartup();
        trace.mark("start-up steps");
    }
    if (!started) {
        return 1;
    }

    window->show();
    trace.mark("window shown");
    const std::unique_ptr<StartupProbe> probe = WatchStartup(*window);
    std::unique_ptr<SearchProbe> searches;
    if (qEnvironmentVariableIsSet("LEXIDORI_SEARCH_PROBE")) {
        const int pause = qEnvironmentVariableIsSet("LEXIDORI_SEARCH_PROBE_PAUSE_MS")
                              ? qEnvironmentVariableIntValue("LEXIDORI_SEARCH_PROBE_PAUSE_MS")
                              : 500;
        searches = std::make_unique<SearchProbe>(
            *window, qEnvironmentVariable("LEXIDORI_SEARCH_PROBE"), pause);
        searches->start();
    }
    std::unique_ptr<ClipboardProbe> clipboardProbe;
    if (qEnvironmentVariableIsSet("LEXIDORI_CLIPBOARD_PROBE")) {
        clipboardProbe = std::make_unique<ClipboardProbe>(
            *window, qEnvironmentVariableIntValue("LEXIDORI_CLIPBOARD_PROBE"));
        clipboardProbe->start();
    }
    return QApplication::exec();
}

} // namespace lexi::app
