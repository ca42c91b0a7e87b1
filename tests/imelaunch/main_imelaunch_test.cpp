// The display-system launcher in the main window on the offscreen platform:
// the setup command, "&Run Now" and the start-up step, and the closing of the
// display program's windows when the window is asked to close.

#include "app/dictionary_folder.h"
#include "app/main_window.h"
#include "app/status_bar_widget.h"
#include "fake_window_list.h"
#include "settings/qsettings_backend.h"
#include "settings/settings_keys.h"

#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QCloseEvent>
#include <QFile>
#include <QLineEdit>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>

#include <memory>

using namespace lexi;
using app::MainWindow;
using imelaunch::test::FakeWindowList;
namespace keys = settings::keys;

// Each slot gets a fresh temporary folder, a working folder inside it, a cleared error list and a
// reset fake desktop from init.
class MainImeLaunchTest : public QObject {
    Q_OBJECT

  private slots:
    void init();
    void cleanup();

    void setupWritesTheFourKeysAndCancelWritesNothing();
    void runNowAndStartupTellTheUserWhereTheyShould();
    void startupRunsTheProgram();
    void closeAsksTheDisplayWindowsOnceAndNeverItsOwn();

  private:
    std::unique_ptr<MainWindow> startWindow();
    void writeSettings(const std::function<void(settings::SettingsStore&)>& write);
    QString writeScript(const QString& name, const QByteArray& text, bool executable);

    std::unique_ptr<QTemporaryDir> m_dir;
    QString m_oldCwd;
    QStringList m_errors;
    // Handed to every window through env.windowList, so a test's titles and hook are what the
    // window's close sees.
    FakeWindowList m_desktop;
};

void MainImeLaunchTest::init() {
    m_dir = std::make_unique<QTemporaryDir>();
    QVERIFY(m_dir->isValid());
    // Makes the temporary folder the current folder with the test data in place. It returns the
    // old folder, or empty on failure, and cleanup restores that folder.
    m_oldCwd = test::enterDictionaryFolder(*m_dir, QStringLiteral(LEXI_TEST_DATA),
                                           QStringLiteral(LEXI_RADICAL_DATA));
    QVERIFY(!m_oldCwd.isEmpty());
    m_errors.clear();
    // Assigning a default object clears the windows, the hook, the counters and the recorded ids.
    m_desktop = {};
}

void MainImeLaunchTest::cleanup() {
    // The old folder is restored before the temporary one is deleted, so the process never sits in
    // a removed folder.
    QDir::setCurrent(m_oldCwd);
    m_dir.reset();
}

// Settings live under cfg in the temporary folder, and errors go to m_errors instead of a box. A
// failed start-up returns null, so each caller's QVERIFY(w) stops the test.
std::unique_ptr<MainWindow> MainImeLaunchTest::startWindow() {
    app::MainWindowEnvironment env;
    env.settingsRoot = m_dir->filePath(QStringLiteral("cfg"));
    env.showError = [this](const QString& m) { m_errors << m; };
    env.windowList = &m_desktop;
    auto w = std::make_unique<MainWindow>(env);
    if (!w->runStartup()) {
        qWarning() << "start-up failed" << m_errors;
        return nullptr;
    }
    return w;
}

// Opens the same "lexidori" store under cfg that the window reads, lets write fill it and saves
// it. It must run before startWindow for start-up to see the values.
void MainImeLaunchTest::writeSettings(const std::function<void(settings::SettingsStore&)>& write) {
    auto ini = settings::openSettingsStore("lexidori", m_dir->filePath(QStringLiteral("cfg")));
    write(*ini);
    QVERIFY(ini->UpdateFile());
}

// Returns an empty path unless every byte was written. Permissions are owner-only, with execute
// added on request.
QString MainImeLaunchTest::writeScript(const QString& name, const QByteArray& text,
                                       bool executable) {
    const QString path = m_dir->filePath(name);
    QFile f(path);
    if (!f.open(QIODevice::WriteOnly) || f.write(text) != text.size()) {
        return {};
    }
    f.close();
    QFile::Permissions perms = QFile::ReadOwner | QFile::WriteOwner;
    if (executable) {
        perms |= QFile::ExeOwner;
    }
    f.setPermissions(perms);
    return path;
}

void MainImeLaunchTest::setupWritesTheFourKeysAndCancelWritesNothing() {
    auto w = startWindow();
    QVERIFY(w);
    for (const bool ok : {true, false}) {
        // The cancelled pass types different texts and unticks both boxes. Unchanged stored values
        // after it show that Cancel wrote nothing.
        QTimer::singleShot(0, [ok] {
            QTRY_VERIFY(QApplication::activeModalWidget() != nullptr);
            QWidget* dialog = QApplication::activeModalWidget();
            const QString mark = ok ? QString() : QStringLiteral(" (cancelled)");
            dialog->findChild<QLineEdit*>(QStringLiteral("txtIMEpath"))
                ->setText(QStringLiteral(" /opt/jwin/jwin ") + mark);
            dialog->findChild<QLineEdit*>(QStringLiteral("txtIMEwindow"))
                ->setText(QStringLiteral(" Japanese , jwin ") + mark);
            dialog->findChild<QCheckBox*>(QStringLiteral("chkIMEautoclose"))->setChecked(ok);
            dialog->findChild<QCheckBox*>(QStringLiteral("chkAutoRunIME"))->setChecked(ok);
            QTest::mouseClick(dialog->findChild<QPushButton*>(ok ? QStringLiteral("OKBtn")
                                                                 : QStringLiteral("CancelBtn")),
                              Qt::LeftButton);
        });
        // Runs the setup command, which shows the dialog modally and returns after the queued
        // answer clicks.
        w->findChild<QAction*>(QStringLiteral("mnuIMEsetup"))->trigger();
        // Stored, not trimmed; the cancelled dialog changed nothing.
        auto stored =
            settings::openSettingsStore("lexidori", m_dir->filePath(QStringLiteral("cfg")));
        QCOMPARE(stored->ReadString(keys::IMEpath), std::string(" /opt/jwin/jwin "));
        QCOMPARE(stored->ReadString(keys::IMEwindow), std::string(" Japanese , jwin "));
        QVERIFY(stored->ReadBool(keys::IMEautoClose));
        QVERIFY(stored->ReadBool(keys::chkAutoRunIME));
    }
    QVERIFY(m_errors.isEmpty());
}

void MainImeLaunchTest::runNowAndStartupTellTheUserWhereTheyShould() {
    const QString missing = m_dir->filePath(QStringLiteral("no such program"));
    const QString plain =
        writeScript(QStringLiteral("not executable"), "#!/bin/sh\nexit 0\n", false);
    // The exact text for a file that exists but lacks execute permission.
    const QString cannot = QStringLiteral("Cannot run \"%1\": Permission denied").arg(plain);
    const struct {
        QString path;
        QStringList onRunNow;  // error boxes of "&Run Now"
        QString startupStatus; // the status bar after start-up with Auto Run
    } cases[] = {
        {missing, {QStringLiteral("Bad or undefined IME path...")}, QString()},
        {plain, {cannot}, cannot},
    };
    for (const auto& c : cases) {
        writeSettings([&](settings::SettingsStore& ini) {
            ini.WriteString(keys::IMEpath, c.path.toStdString());
            ini.WriteBool(keys::chkAutoRunIME, true);
        });
        m_errors.clear();
        // Auto Run is on, so start-up tries the program. m_errors must stay empty, because
        // start-up reports to the status bar, not in boxes.
        auto w = startWindow();
        QVERIFY(w);
        QVERIFY(m_errors.isEmpty());
        QCOMPARE(w->findChild<app::StatusBarWidget*>(QStringLiteral("stsBar"))->simpleText(),
                 c.startupStatus);
        QAction* runNow = w->findChild<QAction*>(QStringLiteral("mnuIMErun"));
        QCOMPARE(runNow->shortcut(), QKeySequence(Qt::CTRL | Qt::Key_W));
        runNow->trigger();
        QCOMPARE(m_errors, c.onRunNow);
    }
}

void MainImeLaunchTest::startupRunsTheProgram() {
    const QString marker = m_dir->filePath(QStringLiteral("started"));
    const QString program =
        writeScript(QStringLiteral("jwin; helper"),
                    QByteArray("#!/bin/sh\ntouch '") + marker.toUtf8() + QByteArray("'\n"), true);
    // The pass without Auto Run must come first, because the pass with it leaves the marker
    // behind.
    for (const bool autoRun : {false, true}) {
        writeSettings([&](settings::SettingsStore& ini) {
            ini.WriteString(keys::IMEpath, program.toStdString());
            ini.WriteBool(keys::chkAutoRunIME, autoRun);
        });
        auto w = startWindow();
        QVERIFY(w);
        if (autoRun) {
            // The program runs on its own, so its marker may appear after start-up; the wait is up
            // to 20 s.
            QTRY_VERIFY_WITH_TIMEOUT(QFile::exists(marker), 20000);
        } else {
            // The program would have been started before start-up returned.
            w.reset();
            QVERIFY(!QFile::exists(marker));
        }
    }
    QVERIFY(m_errors.isEmpty());
}

void MainImeLaunchTest::closeAsksTheDisplayWindowsOnceAndNeverItsOwn() {
    for (const bool autoClose : {false, true}) {
        writeSettings([&](settings::SettingsStore& ini) {
            ini.WriteBool(keys::IMEautoClose, autoClose);
            // The fragments become "jwin" and "lexidori", so the window's own title matches too.
            ini.WriteString(keys::IMEwindow, " jwin , Lexidori ");
        });
        m_desktop = {};
        auto w = startWindow();
        QVERIFY(w);
        w->show();
        QVERIFY(QTest::qWaitForWindowExposed(w.get()));
        // The window's native id is what it must pass to the list as its own.
        const auto ownId = static_cast<imelaunch::WindowId>(w->winId());
        // "Lexidori" is own, "my jwin 2" and "JWIN pad" hold jwin in any case, and "Japan" holds
        // no fragment.
        m_desktop.windows = {{ownId, "Lexidori"},
                             {ownId + 1, "my jwin 2"},
                             {ownId + 2, "Japan"},
                             {ownId + 3, "JWIN pad"}};
        // Each request lets pending messages through; a second close request
        // arriving then is the same request and returns at once.
        std::vector<bool> reentryAccepted;
        // Sends a second close event to the window while the first close is still asking windows.
        m_desktop.onClose = [&](const imelaunch::TopLevelWindow&) {
            QCloseEvent again;
            QApplication::sendEvent(w.get(), &again);
            reentryAccepted.push_back(again.isAccepted());
        };
        QVERIFY(w->close());
        QVERIFY(w->isClosing());
        QVERIFY(!w->isVisible());
        if (!autoClose) {
            // Without auto close, the window list is never even asked for its windows.
            QCOMPARE(m_desktop.listings, 0);
            continue;
        }
        // One listing although two nested close events arrived during the requests.
        QCOMPARE(m_desktop.listings, 1);
        QVERIFY(std::find(m_desktop.ownSeen.begin(), m_desktop.ownSeen.end(), ownId) !=
                m_desktop.ownSeen.end());
        // Only ids +1 and +3 are asked. The own window matches lexidori but is skipped, and Japan
        // matches nothing.
        QCOMPARE(m_desktop.closed, (std::vector<imelaunch::WindowId>{ownId + 1, ownId + 3}));
        // One refused nested close event per request, two in all.
        QCOMPARE(reentryAccepted, (std::vector<bool>{false, false}));
    }
}

QTEST_MAIN(MainImeLaunchTest)
#include "main_imelaunch_test.moc"
