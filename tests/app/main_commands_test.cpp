// The main window's commands as a user meets them: every control under its
// own name, no enabled command that does nothing, the process ending with the
// window, settings that could not be written, start-up messages, list hints
// and toolbars that stay readable.

#include "main_fixture.h"

#include "app/main_window.h"
#include "app/progress_window.h"
#include "app/result_list_widget.h"
#include "app/splash_window.h"
#include "app/status_bar_widget.h"
#include "input/list_hints.h"

#include <QAction>
#include <QApplication>
#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QFileDialog>
#include <QFontDialog>
#include <QLabel>
#include <QMenu>
#include <QMessageBox>
#include <QRegularExpression>
#include <QSpinBox>
#include <QTest>
#include <QTimer>

#include <QToolButton>
#include <filesystem>
#include <functional>
#include <string_view>

using namespace lexi;
using lexi::test::MainFixture;
using lexi::test::sjis;

class MainCommandsTest : public QObject {
    Q_OBJECT

  private slots:
    void controlsCarryTheNamesOfTheParts();
    void exitEndsTheProgramWithOrWithoutTheTitleBar();
    void settingsThatCannotBeWrittenAreReported();
    void startupMessagesGoThroughTheWindowsErrorBox();
    void splashStepsAsideForStartupWindows();
    void splashShowsTheProgramPicture();
    void listHintsFollowTheMouse();
    void noEnabledCommandDoesNothing();
    void toolbarsStayReadable();
    void overflowMenuKeepsNothingOfEarlierOpenings();
};

// The names the commands, toolbar buttons and the default-type box are
// known by (object names), and what a screen reader says for them (the
// short part of the hint).
void MainCommandsTest::controlsCarryTheNamesOfTheParts() {
    MainFixture fx;
    auto w = fx.start();
    QVERIFY(w);
    const struct {
        const char* name;
        const char* hint;
    } widgets[] = {
        {"comboDefaultCodeType", "Auto Detect Default"},
        {"SpeedButton6", "Open Input"},
        {"SpeedButton8", "Save Input"},
        {"SpeedButton9", "Clear Input Area"},
        {"SpeedButton14", "Print Input Area"},
    };
    for (const auto& c : widgets) {
        auto* widget = w->findChild<QWidget*>(QString::fromLatin1(c.name));
        QVERIFY2(widget, c.name);
        QCOMPARE(widget->accessibleName(), QString::fromLatin1(c.hint));
        QCOMPARE(widget->toolTip(), QString::fromLatin1(c.hint));
    }
    const struct {
        const char* name;
        const char* caption;
    } actions[] = {{"mnuSJIS", "&SJIS"}, {"mnuEUC", "&EUC"}, {"mnuCLignoreASCII", "Ignore &ASCII"}};
    for (const auto& c : actions) {
        auto* a = w->findChild<QAction*>(QString::fromLatin1(c.name));
        QVERIFY2(a, c.name);
        QCOMPARE(a->text(), QString::fromLatin1(c.caption));
    }
}

// File > Exit ends the event loop, also after "&Menu/Titlebar" made the
// window a frameless tool window, and also when that was the stored view.
void MainCommandsTest::exitEndsTheProgramWithOrWithoutTheTitleBar() {
    MainFixture fx;
    enum Case { TitleBar, SwitchedOff, StoredOff };
    for (const Case c : {TitleBar, SwitchedOff, StoredOff}) {
        auto w = fx.start();
        QVERIFY(w);
        if (c == SwitchedOff) {
            w->findChild<QAction*>(QStringLiteral("mnuMenuTitle"))->trigger();
        }
        QCOMPARE(w->windowFlags().testFlag(Qt::FramelessWindowHint), c != TitleBar);
        w->show();
        QVERIFY(QTest::qWaitForWindowExposed(w.get()));
        bool timedOut = false;
        QTimer::singleShot(0, w.get(),
                           [&w] { w->findChild<QAction*>(QStringLiteral("mnuExit"))->trigger(); });
        // Ends a loop that Exit did not end (and goes with this pass).
        QTimer guard;
        guard.setSingleShot(true);
        connect(&guard, &QTimer::timeout, qApp, [&timedOut] {
            timedOut = true;
            QCoreApplication::exit(1);
        });
        guard.start(10000);
        QApplication::exec();
        QVERIFY2(!timedOut, c == TitleBar      ? "with the title bar"
                            : c == SwitchedOff ? "after Menu/Titlebar"
                                               : "stored without the title bar");
        if (c == SwitchedOff) {
            w->findChild<QAction*>(QStringLiteral("mnuSaveView"))->trigger();
        }
    }
}

namespace {

// From now on no settings file can be written: the folder of the settings
// files is replaced by a plain file.
void breakSettingsFolder(const MainFixture& fx) {
    QVERIFY(QDir(fx.settingsRoot()).removeRecursively());
    QFile blocker(fx.settingsRoot());
    QVERIFY(blocker.open(QIODevice::WriteOnly));
}

// Accepts the next font dialog as it is.
void acceptNextFontDialog() {
    QTimer::singleShot(0, qApp, [] {
        if (auto* dialog = qobject_cast<QFontDialog*>(QApplication::activeModalWidget())) {
            dialog->accept();
        }
    });
}

} // namespace

// Every command that writes settings says so when they could not be written,
// naming the settings file; shutdown says it once (in a box only while the
// window is up).
void MainCommandsTest::settingsThatCannotBeWrittenAreReported() {
    struct Case {
        const char* command;
        std::function<void(MainFixture&, app::MainWindow&)> run;
    };
    const auto trigger = [](const char* name) {
        return [name](MainFixture&, app::MainWindow& w) {
            w.findChild<QAction*>(QString::fromLatin1(name))->trigger();
        };
    };
    const Case cases[] = {
        {"Save Options", trigger("mnuSaveOptions")},
        {"Save Position", trigger("mnuSavePosition")},
        {"Save View", trigger("mnuSaveView")},
        {"a font command",
         [](MainFixture&, app::MainWindow& w) {
             acceptNextFontDialog();
             w.findChild<QAction*>(QStringLiteral("mnuKanjiFont"))->trigger();
         }},
        {"Enter Characters", trigger("mnuEnterChars")},
        // The Study List's file name (curListFile) and its recent files.
        {"Save List As",
         [](MainFixture& fx, app::MainWindow& w) {
             w.studyList().addRow({sjis("切手"), {sjis("きって"), "stamp", "", ""}, false});
             fx.studyPrompts.saveAnswers.push_back(
                 std::filesystem::path(fx.path(QStringLiteral("words.bfg")).toStdString()));
             w.findChild<QAction*>(QStringLiteral("mnuSaveListAs"))->trigger();
         }},
    };
    for (const Case& c : cases) {
        MainFixture fx;
        fx.inputPrompts.newChars = sjis("ー");
        auto w = fx.start();
        QVERIFY(w);
        breakSettingsFolder(fx);
        c.run(fx, *w);
        QStringList errors = fx.errors;
        for (const std::string& e : fx.studyPrompts.errors) {
            errors << QString::fromStdString(e);
        }
        QVERIFY2(!errors.isEmpty(), c.command);
        QVERIFY2(errors[0].contains(fx.settingsFile()), qPrintable(errors.join(QLatin1Char('|'))));
        for (const QString& e : errors) {
            QVERIFY2(e.contains(fx.settingsRoot()), qPrintable(e));
        }
        QVERIFY2(errors.size() == (std::string_view(c.command) == "Save List As" ? 2 : 1),
                 qPrintable(errors.join(QLatin1Char('|'))));
        fx.errors.clear();
        w.reset(); // the list views' columns cannot be written either: hidden, no box
        QVERIFY2(fx.errors.isEmpty(), c.command);
    }

    // The located data file paths (radical data and both dictionaries) are
    // written at start-up: said once.
    {
        MainFixture fx;
        breakSettingsFolder(fx);
        auto w = fx.start();
        QVERIFY(w);
        QCOMPARE(fx.errors.size(), 1);
        QVERIFY(fx.errors[0].contains(fx.settingsFile()));
    }

    // Shutdown with the window up: one box for all the stores.
    {
        MainFixture fx;
        auto w = fx.start();
        QVERIFY(w);
        w->show();
        QVERIFY(QTest::qWaitForWindowExposed(w.get()));
        breakSettingsFolder(fx);
        w.reset();
        QCOMPARE(fx.errors.size(), 1);
        QVERIFY(fx.errors[0].contains(QStringLiteral("elstKanji")));
    }
}

// Every start-up message goes through the window's error box, which the
// program entry makes hide the always-on-top splash first: so also the error
// of an input file on the command line that cannot be read. Start-up goes on.
void MainCommandsTest::startupMessagesGoThroughTheWindowsErrorBox() {
    MainFixture fx;
    // A regular file whose reading fails (at offset 0 nothing is mapped).
    const QString unreadable = QStringLiteral("/proc/self/mem");
    auto w = fx.start({unreadable});
    QVERIFY(w);
    QCOMPARE(fx.errors.size(), 1);
    QVERIFY2(fx.errors[0].contains(unreadable), qPrintable(fx.errors[0]));
    QVERIFY(fx.inputPrompts.errors.isEmpty());
    QVERIFY(w->searchEngine());
}

// The always-on-top splash never covers a window start-up shows (a locate
// dialog, a message box); the progress window, on top itself, leaves it up.
void MainCommandsTest::splashStepsAsideForStartupWindows() {
    const std::function<QWidget*()> makers[] = {
        [] {
            return new QMessageBox(QMessageBox::Critical, QStringLiteral("Lexidori"),
                                   QStringLiteral("Cannot read file"));
        },
        [] { return new QFileDialog(nullptr, QStringLiteral("Locate")); },
    };
    for (const auto& make : makers) {
        app::SplashWindow splash;
        splash.showNow();
        const app::SplashGuard guard(splash);
        app::ProgressWindow progress;
        progress.begin("Building Edict Index File...");
        QVERIFY(splash.isVisible());
        progress.end();
        const std::unique_ptr<QWidget> shown(make());
        shown->show();
        QTRY_VERIFY(!splash.isVisible());
    }
}

// The splash paints the program's picture from the resources above the
// version line.
void MainCommandsTest::splashShowsTheProgramPicture() {
    const QImage picture = app::SplashWindow::picture().toImage();
    QCOMPARE(picture.size(), QSize(app::SplashWindow::kWidth, app::SplashWindow::kPictureHeight));
    app::SplashWindow splash;
    splash.showNow();
    const QImage shown = splash.grab().toImage();
    QCOMPARE(shown.size(), QSize(app::SplashWindow::kWidth, app::SplashWindow::kHeight));
    // The sky's corner is blue, not the black of an empty picture.
    for (const QImage& image : {picture, shown}) {
        const QColor corner = image.pixelColor(2, 2);
        QVERIFY2(corner.blue() > 40 && corner.blue() > corner.red(), qPrintable(corner.name()));
    }
}

// Over a row the status bar shows the row's hint; over the list but no row,
// the list's default hint; once the mouse has left the list, no row hint.
void MainCommandsTest::listHintsFollowTheMouse() {
    MainFixture fx;
    auto w = fx.start();
    QVERIFY(w);
    w->show();
    QVERIFY(QTest::qWaitForWindowExposed(w.get()));
    auto* dict = w->findChild<app::ResultListWidget*>(QStringLiteral("elstDict"));
    auto* sts = w->findChild<app::StatusBarWidget*>(QStringLiteral("stsBar"));
    w->dictList().addRow({sjis("切手"), {sjis("きって"), "stamp", ""}, false});
    const QRect row = dict->visualRect(dict->model()->index(0, 0));
    const QString rowHint = QString::fromUtf8("切手 : きって kit-te : stamp");
    const QString defaultHint =
        QString::fromLatin1(input::kDictListHint.data(), qsizetype(input::kDictListHint.size()));

    for (int pass = 0; pass < 2; ++pass) {
        QTest::mouseMove(dict->viewport(), row.center());
        QTRY_COMPARE(sts->simpleText(), rowHint);
        QTest::mouseMove(dict->viewport(),
                         QPoint(row.center().x(), dict->viewport()->height() - 4));
        QTRY_COMPARE(sts->simpleText(), defaultHint);
        QTest::mouseMove(dict->viewport(), row.center());
        QTRY_COMPARE(sts->simpleText(), rowHint);
        auto* memo = w->findChild<QWidget*>(QStringLiteral("memoInput"));
        QTest::mouseMove(memo, memo->rect().center());
        QTRY_VERIFY(sts->simpleText() != rowHint);
    }
}

namespace {

// Enabled by design without a command of their own: "&Delete" has none; the
// check mark is all there is to the others, read where it acts (Auto Clear by
// the searches, Auto Save and Auto Open at closing and start-up, Add to Study
// List on Double-click by the double-clicks; "&Use Taskbar Tray" is a hidden
// mark nothing reads).
const QStringList kNoCommandByDesign{
    QStringLiteral("mnuDelete"),        QStringLiteral("mnuKautoClear"),
    QStringLiteral("mnuDautoClear"),    QStringLiteral("mnuSautoSave"),
    QStringLiteral("mnuSautoOpen"),     QStringLiteral("mnuDblClickAddSudy"),
    QStringLiteral("mnuUseTaskbarTray")};

// The number of receivers of a signal of obj (SIGNAL() text). QObject keeps
// that question for itself (protected); a pointer to the inherited member
// asks it of any object.
struct SignalProbe : QObject {
    static int receiversOf(const QObject* obj, const char* signal) {
        return (obj->*(&SignalProbe::receivers))(signal);
    }
};

// Connections the toolkit makes to an action's triggered signal: one from
// every menu showing it and one from its action group.
int toolkitConnections(const QAction* a) {
    int n = a->actionGroup() != nullptr ? 1 : 0;
    for (const QObject* o : a->associatedObjects()) {
        n += qobject_cast<const QMenu*>(o) != nullptr ? 1 : 0;
    }
    return n;
}

} // namespace

// Every menu item, pop-up item and button of the window that is enabled is
// connected to something (value boxes are read when they are needed).
void MainCommandsTest::noEnabledCommandDoesNothing() {
    MainFixture fx;
    auto w = fx.start();
    QVERIFY(w);
    QStringList silent;
    QStringList seen;
    // control: its receivers beyond those the toolkit makes itself.
    const auto check = [&](const QObject* control, bool enabled, int ownReceivers) {
        seen << control->objectName();
        if (enabled && ownReceivers == 0 && !kNoCommandByDesign.contains(control->objectName())) {
            silent << control->objectName();
        }
    };
    for (const QMenu* menu : w->findChildren<QMenu*>()) {
        for (const QAction* a : menu->actions()) {
            if (a->isSeparator() || a->menu() != nullptr) {
                continue; // a separator, or a submenu (its items are walked)
            }
            check(a, a->isEnabled(),
                  SignalProbe::receiversOf(a, SIGNAL(triggered(bool))) - toolkitConnections(a) +
                      SignalProbe::receiversOf(a, SIGNAL(toggled(bool))));
        }
    }
    for (const QToolButton* b : w->findChildren<QToolButton*>()) {
        if (b->objectName().startsWith(QStringLiteral("qt_")) || b->menu() != nullptr) {
            continue; // the toolkit's own buttons, and buttons that open a menu
        }
        check(b, b->isEnabled(),
              SignalProbe::receiversOf(b, SIGNAL(clicked(bool))) +
                  SignalProbe::receiversOf(b, SIGNAL(toggled(bool))));
    }
    QVERIFY2(silent.isEmpty(), qPrintable(silent.join(QLatin1Char(' '))));
    QVERIFY(!seen.contains(QString()));

    for (const QString& name : kNoCommandByDesign) {
        QVERIFY2(seen.contains(name), qPrintable(name));
    }
}

// At the designed size (570 x 450) and larger, every control of the four pane
// toolbars is either shown whole, at the width it asks for and clear of the
// pane's name, its neighbours and the minimise button, or offered by the
// toolbar's "»" menu and not drawn at all. The ctest entry
// main_toolbars_scaled runs this at 200 % (QT_SCALE_FACTOR=2).
void MainCommandsTest::toolbarsStayReadable() {
    MainFixture fx;
    auto w = fx.start();
    QVERIFY(w);
    w->show();
    QVERIFY(QTest::qWaitForWindowExposed(w.get()));
    for (const QSize size : {QSize(570, 450), QSize(700, 520), QSize(1000, 700)}) {
        w->resize(size);
        QTRY_COMPARE(w->size(), size);
        QCoreApplication::processEvents();
        for (const char* pane : {"Input", "Kanji", "Dict", "Study"}) {
            const QString name = QString::fromLatin1(pane);
            const QString where =
                QStringLiteral("%1 at %2x%3").arg(name).arg(size.width()).arg(size.height());
            auto* bar = w->findChild<QWidget*>(QStringLiteral("pnl%1Toolbar").arg(name));
            auto* title = w->findChild<QWidget*>(QStringLiteral("pnl%1Title").arg(name));
            auto* minimise = w->findChild<QWidget*>(QStringLiteral("btnMin%1").arg(name));
            QVERIFY2(bar && title && minimise, qPrintable(where));
            QVERIFY2(title->width() >= title->sizeHint().width(), qPrintable(where));
            QVERIFY2(bar->rect().contains(minimise->geometry()), qPrintable(where));
            // Where the controls may be drawn: between the name and minimise.
            const QRect room(QPoint(title->geometry().right() + 1, 0),
                             QPoint(minimise->geometry().left() - 1, bar->height() - 1));

            QStringList offered;
            if (auto* more = w->findChild<QMenu*>(QStringLiteral("popMore%1").arg(name))) {
                emit more->aboutToShow();
                for (const QAction* a : more->actions()) {
                    offered << a->objectName();
                }
            }
            std::vector<QRect> shown;
            for (QWidget* tool : bar->findChildren<QWidget*>()) {
                const bool control = qobject_cast<QAbstractButton*>(tool) ||
                                     qobject_cast<QComboBox*>(tool) ||
                                     qobject_cast<QSpinBox*>(tool) || qobject_cast<QLabel*>(tool);
                if (!control || !tool->isVisibleTo(bar) || tool == title ||
                    tool->objectName().startsWith(QStringLiteral("btnM"))) {
                    continue; // the name, minimise, maximise and "»"
                }
                const QString what = where + QLatin1Char(' ') + tool->objectName();
                const QRect r(tool->mapTo(bar, QPoint(0, 0)), tool->size());
                const QRect drawn = r.intersected(tool->parentWidget()->rect().translated(
                    tool->parentWidget()->mapTo(bar, QPoint(0, 0))));
                if (drawn.isEmpty()) {
                    QVERIFY2(offered.contains(tool->objectName()), qPrintable(what));
                    continue;
                }
                QVERIFY2(room.contains(r), qPrintable(what));
                QVERIFY2(tool->width() >= tool->sizeHint().width(), qPrintable(what));
                for (const QRect& other : shown) {
                    QVERIFY2(!other.intersects(r), qPrintable(what));
                }
                shown.push_back(r);
            }
        }
        // The default input type and the maximum matches are never put away
        // at these sizes.
        for (const char* box : {"comboDefaultCodeType", "spnMatchCnt"}) {
            auto* control = w->findChild<QWidget*>(QString::fromLatin1(box));
            const QRect r(control->mapTo(control->parentWidget(), QPoint(0, 0)), control->size());
            QVERIFY2(control->parentWidget()->rect().contains(r), box);
        }
    }
}

// The "»" menu is filled anew at each opening; a box put away there becomes
// a submenu, and the submenus of earlier openings must not pile up.
void MainCommandsTest::overflowMenuKeepsNothingOfEarlierOpenings() {
    MainFixture fx;
    auto w = fx.start();
    QVERIFY(w);
    w->show();
    QVERIFY(QTest::qWaitForWindowExposed(w.get()));
    w->resize(300, 400); // narrow enough to put the default-type box away
    QCoreApplication::processEvents();
    bool sawSubmenu = false;
    for (QMenu* more : w->findChildren<QMenu*>(QRegularExpression(QStringLiteral("^popMore")))) {
        const auto submenus = [more] {
            return more->findChildren<QMenu*>(Qt::FindDirectChildrenOnly).size();
        };
        emit more->aboutToShow();
        const auto first = submenus();
        sawSubmenu = sawSubmenu || first > 0;
        for (int i = 0; i < 3; ++i) {
            emit more->aboutToShow();
        }
        QCOMPARE(submenus(), first);
    }
    QVERIFY(sawSubmenu);
}

QTEST_MAIN(MainCommandsTest)
#include "main_commands_test.moc"
