// The main window on the offscreen platform, on copies of the fixture
// dictionaries and radical data: start-up order and its failures, the view
// commands, fonts, hints, the Enter key, the double-clicks, a second request
// during a search, the radical panel and "Add All Kanji".

#include "app/dictionary_preload.h"
#include "app/ini_file_status.h"
#include "app/locate_file_dialog.h"
#include "app/main_window.h"
#include "app/pane_area_widget.h"
#include "app/result_list_widget.h"
#include "app/status_bar_widget.h"
#include "dictionary_folder.h"
#include "input/input_area_widget.h"
#include "input/input_prompts.h"
#include "jtext/qt_text.h"
#include "main_fixture.h"
#include "radicals/radical_panel_widget.h"
#include "settings/qsettings_backend.h"
#include "settings/settings_keys.h"
#include "window_test_support.h"

#include <QAccessible>
#include <QAction>
#include <QApplication>
#include <QComboBox>
#include <QDialogButtonBox>
#include <QFile>
#include <QFontDialog>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QMenuBar>
#include <QMessageBox>
#include <QPushButton>
#include <QScreen>
#include <QSet>
#include <QSpinBox>
#include <QStatusTipEvent>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>
#include <QToolButton>
#include <QWindow>

#include <filesystem>
#include <functional>
#include <map>
#include <memory>
#include <optional>

using namespace lexi;
using app::MainWindow;
using app::Pane;
using lexi::test::CountingProgress;
using lexi::test::ScriptedConfirm;
using lexi::test::ScriptedLocate;
using lexi::test::sjis;

namespace {

using lexi::test::captions;
using lexi::test::NoInputPrompts;

bool holds(const search::ResultList& list, const char* utf8) {
    const auto c = captions(list);
    return std::find(c.begin(), c.end(), QString::fromUtf8(utf8)) != c.end();
}

} // namespace

class MainWindowTest : public QObject {
    Q_OBJECT

  private slots:
    void init();
    void cleanup();

    void startupRunsEveryStepAndASecondStartBuildsNoIndex();
    void cancelledLocateEndsStartup();
    void controlsCarryTheirNames();
    void menuCaptionsAndShortcuts();
    void everyMenuGivesEachItemItsOwnAccessKey();
    void paneCommandsKeepPaneSizes();
    void definitionAndMeaningsTakeTheRemainingWidth();
    void viewTogglesAndTheirSettings();
    void fontApplyAndCancelChangeNothing();
    void hintsGoToTheStatusBar();
    void enterSearchesTheCaretLine();
    void doubleClickRules();
    void secondRequestDuringASearchOffersAbort();
    void loadDataInMemoryWaitsForTheRunningSearch();
    void skippedLinesAreShownAfterStartup();
    void entryNoticesAreShownFirst();
    void headerClickSortsAndToggles();
    void rowCommandsOfTheLists();
    void romajiCommandSelectsAllWithAutoSelect();
    void locateFilterOffersLowerCaseNames();
    void radicalButtonsSearchKanjiInfo();
    void radicalPanelStaysInsideItsPane();
    void focusReturnsAfterAMessageBox();
    void radicalDataFilesAtStartup();
    void addAllKanjiFillsTheListAndStopsOnAbort();
    void commonWordsAndConjugatedFormsOptions();
    void searchDataIsPreparedAfterTheWindowFirstShows();
    void dictionariesOpenedAheadAreTakenOver();
    void everyControlOfAnOptionShowsIt();

  private:
    std::unique_ptr<MainWindow> startWindow(bool expectStarted = true,
                                            app::DictionaryPreload* preload = nullptr);
    void waitShown(MainWindow& w);

    std::unique_ptr<QTemporaryDir> m_dir;
    QString m_oldCwd;
    ScriptedLocate m_locate;
    CountingProgress m_progress;
    ScriptedConfirm m_confirm;
    NoInputPrompts m_inputPrompts;
    QStringList m_errors;
    QStringList m_entryNotices;
};

void MainWindowTest::init() {
    m_dir = std::make_unique<QTemporaryDir>();
    QVERIFY(m_dir->isValid());
    m_oldCwd = test::enterDictionaryFolder(*m_dir, QStringLiteral(LEXI_TEST_DATA),
                                           QStringLiteral(LEXI_RADICAL_DATA));
    QVERIFY(!m_oldCwd.isEmpty());
    m_locate = {};
    m_progress = {};
    m_confirm = {};
    m_errors.clear();
    m_entryNotices.clear();
}

void MainWindowTest::cleanup() {
    QDir::setCurrent(m_oldCwd);
    m_dir.reset();
}

std::unique_ptr<MainWindow> MainWindowTest::startWindow(bool expectStarted,
                                                        app::DictionaryPreload* preload) {
    app::MainWindowEnvironment env;
    env.preload = preload;
    env.settingsRoot = m_dir->filePath(QStringLiteral("cfg"));
    env.locatePrompt = &m_locate;
    env.indexProgress = &m_progress;
    env.searchPrompt = &m_confirm;
    env.inputPrompts = &m_inputPrompts;
    env.showError = [this](const QString& m) { m_errors << m; };
    env.startupNotices = m_entryNotices;
    auto w = std::make_unique<MainWindow>(env);
    const bool started = w->runStartup();
    if (started != expectStarted) {
        qWarning() << "start-up result" << started << m_errors;
        return nullptr;
    }
    return w;
}

void MainWindowTest::waitShown(MainWindow& w) {
    w.show();
    QVERIFY(QTest::qWaitForWindowExposed(&w));
}

void MainWindowTest::startupRunsEveryStepAndASecondStartBuildsNoIndex() {
    {
        auto w = startWindow();
        QVERIFY(w);
        QCOMPARE(w->stepsRun().size(), app::kStartupSteps.size());
        for (std::size_t i = 0; i < app::kStartupSteps.size(); ++i) {
            QCOMPARE(w->stepsRun()[i], app::kStartupSteps[i]);
        }
        QVERIFY(!w->isStarting());
        QCOMPARE(m_progress.titles, (std::vector<std::string>{"Building Kanjidic Index File...",
                                                              "Building Edict Index File..."}));
        QVERIFY(m_locate.titles.empty());
        QVERIFY(QFile::exists(m_dir->filePath(QStringLiteral("edict.ndx"))));
        QVERIFY(w->searchEngine());
        // A fresh installation: about two thirds of the screen, the panes
        // in the designed proportions.
        const QRect avail = w->screen()->availableGeometry();
        const app::FirstStartGeometry first =
            app::firstStartGeometry(avail.left(), avail.top(), avail.width(), avail.height());
        QCOMPARE(w->size(), QSize(first.width, first.height));
        QCOMPARE(w->pos(), QPoint(first.left, first.top));
        QCOMPARE(w->paneLayout().paneSizes().inputHeight, first.inputHeight);
        QCOMPARE(w->paneLayout().paneSizes().kanjiWidth, first.kanjiWidth);
        QCOMPARE(w->paneLayout().paneSizes().dictHeight, first.dictHeight);
        // Stored bounds and pane sizes win at the next start.
        w->move(30, 40);
        w->resize(600, 470);
        w->findChild<QAction*>(QStringLiteral("mnuSavePosition"))->trigger();
    }
    m_progress = {};
    auto again = startWindow();
    QVERIFY(again);
    QVERIFY(m_progress.titles.empty());
    QVERIFY(!again->dictionaries().edictIndex.empty());
    QCOMPARE(again->size(), QSize(600, 470));
    QCOMPARE(again->pos(), QPoint(30, 40));
}

// Lines no index record can describe are counted and said once start-up has
// sorted the index (the sort's own status text does not hide them).
void MainWindowTest::skippedLinesAreShownAfterStartup() {
    QVERIFY(QFile::remove(m_dir->filePath(QStringLiteral("edict"))));
    QVERIFY(QFile::copy(QStringLiteral(LEXI_TEST_DATA "/edict-malformed"),
                        m_dir->filePath(QStringLiteral("edict"))));
    auto w = startWindow();
    QVERIFY(w);
    auto* sts = w->findChild<app::StatusBarWidget*>(QStringLiteral("stsBar"));
    QVERIFY2(sts->simpleText().startsWith(QStringLiteral("edict.ndx: ")),
             qPrintable(sts->simpleText()));
    QVERIFY(sts->simpleText().contains(QStringLiteral("lines skipped")));
}

// What the program entry hands over (the platform's limits) is said when
// start-up ends, before the window's own notices, and only once.
void MainWindowTest::entryNoticesAreShownFirst() {
    QVERIFY(QFile::remove(m_dir->filePath(QStringLiteral("edict"))));
    QVERIFY(QFile::copy(QStringLiteral(LEXI_TEST_DATA "/edict-malformed"),
                        m_dir->filePath(QStringLiteral("edict"))));
    const QString notice = QStringLiteral("Running on Wayland without X11.");
    m_entryNotices = {notice};
    auto w = startWindow();
    QVERIFY(w);
    auto* sts = w->findChild<app::StatusBarWidget*>(QStringLiteral("stsBar"));
    QVERIFY2(sts->simpleText().startsWith(notice + QStringLiteral(" edict.ndx: ")),
             qPrintable(sts->simpleText()));
    QCOMPARE(sts->simpleText().count(notice), 1);

    // A window that opens under the pointer gets a hover hint at once: it
    // does not wipe the notices before they can be read.
    QStatusTipEvent hover(QStringLiteral("DoubleClick to search"));
    QCoreApplication::sendEvent(w.get(), &hover);
    QVERIFY2(sts->simpleText().startsWith(notice), qPrintable(sts->simpleText()));
}

void MainWindowTest::cancelledLocateEndsStartup() {
    QVERIFY(QFile::remove(m_dir->filePath(QStringLiteral("kanjidic"))));
    m_locate.answer = std::nullopt;
    auto w = startWindow(false);
    QVERIFY(w);
    QCOMPARE(m_locate.titles, (std::vector<std::string>{"Locate \"Kanjidic\" Kanji Datafile..."}));
    QCOMPARE(m_errors, QStringList{QStringLiteral("Missing \"kanjidic\", kanji data file...")});
    QCOMPARE(w->stepsRun().back(), app::StartupStep::OpenKanjidic);
    QVERIFY(w->isStarting());
    QVERIFY(!w->searchEngine());
    QVERIFY(m_progress.titles.empty());
}

void MainWindowTest::controlsCarryTheirNames() {
    auto w = startWindow();
    QVERIFY(w);
    // The object names stay (settings and tests know the controls by them);
    // a screen reader says what a person calls the control: a list its
    // pane's caption, a button the short part of its hint, a label its text.
    const struct {
        const char* name;
        const char* spoken;
    } controls[] = {
        {"memoInput", "Input Area"},
        {"elstKanji", "Kanji Info"},
        {"elstDict", "Dictionary"},
        {"elstStudy", "Study List"},
        {"stsBar", "Status bar"},
        {"btnSelLookup", "Find Selected Text"},
        {"spdAbort", "Abort Search"},
        {"chkRomajiInput", "Romaji Input"},
        {"chkCaseSensitive", "Case Sensitive Search"},
        {"chkJPSubStrings", "Match Multiple Substrings"},
        {"chkMatchStart", "Match Word Start"},
        {"chkMatchAnywhere", "Match Anywhere"},
        {"chkMatchEnd", "Match Word End"},
        {"chkMatchWholeWord", "Match Whole Words"},
        {"chkKautoSort", "Sort On Column Header Selection"},
        {"chkDlengthSort", "Sort On Length"},
        {"btnKtoStudy", "Move Selected/All to Study List"},
        {"btnKprint", "Print Kanji Info Matches"},
        {"btnMinKanji", "Minimize Kanji Info"},
        {"pnlInput", "Input Area"},
        {"pnlKanji", "Kanji Info"},
        {"pnlDict", "Dictionary"},
        {"pnlStudy", "Study List"},
        {"pnlDictStudy", "Dictionary and Study List"},
        {"pnlRad", "Radical Lookup"},
        {"spltInput", "Input Area splitter"},
        {"spltKanji", "Kanji Info splitter"},
        {"spltDict", "Dictionary splitter"},
        {"spnMatchCnt", "Maximum Matches"},
        {"comboDefaultCodeType", "Auto Detect Default"},
        {"lblCurListFile", "<None>"},
        {"mnuFile", "File"},
        {"mnuOptInput", "Input Area"},
        {"popStudy", "Study List menu"},
    };
    for (const auto& c : controls) {
        auto* widget = w->findChild<QWidget*>(QString::fromLatin1(c.name));
        QVERIFY2(widget, c.name);
        QAccessibleInterface* heard = QAccessible::queryAccessibleInterface(widget);
        QVERIFY2(heard, c.name);
        // A combo box reports its current item as its name here; the name
        // it is given goes with it.
        QCOMPARE(qobject_cast<QComboBox*>(widget) ? widget->accessibleName()
                                                  : heard->text(QAccessible::Name),
                 QString::fromUtf8(c.spoken));
    }

    // Every control: none is heard by its object name, and none that shows
    // a caption, an icon or a text is silent.
    QList<QWidget*> all = w->findChildren<QWidget*>();
    all.prepend(w.get());
    for (QWidget* widget : all) {
        QAccessibleInterface* iface = QAccessible::queryAccessibleInterface(widget);
        // Qt's own parts (the menu bar's overflow button) are Qt's to name.
        if (!iface || widget->objectName().startsWith(QLatin1String("qt_"))) {
            continue;
        }
        const QString heard = iface->text(QAccessible::Name);
        const QString what =
            widget->objectName() + QStringLiteral(" heard as \"") + heard + QLatin1Char('"');
        QVERIFY2(widget->objectName().isEmpty() || heard != widget->objectName(), qPrintable(what));
        const auto* button = qobject_cast<QAbstractButton*>(widget);
        const auto* label = qobject_cast<QLabel*>(widget);
        const bool shows = (button && (!button->text().isEmpty() || !button->icon().isNull())) ||
                           (label && !label->text().isEmpty()) ||
                           qobject_cast<app::ResultListWidget*>(widget) != nullptr;
        QVERIFY2(!shows || !heard.isEmpty(), qPrintable(what));
    }
    QCOMPARE(w->windowTitle(), QStringLiteral("Lexidori"));
    QCOMPARE(w->findChild<QLabel*>(QStringLiteral("lblCurListFile"))->text(),
             QStringLiteral("<None>"));
}

void MainWindowTest::menuCaptionsAndShortcuts() {
    auto w = startWindow();
    QVERIFY(w);
    struct Item {
        const char* name;
        const char* caption;
        QKeySequence shortcut;
    };
    const auto ctrl = [](Qt::Key k) { return QKeySequence(Qt::CTRL | k); };
    const Item items[] = {
        {"mnuOpenList", "&Open List...", ctrl(Qt::Key_O)},
        {"mnuOpenInput", "Open I&nput File...", QKeySequence(Qt::Key_F12)},
        {"mnuPrint", "&Print...", ctrl(Qt::Key_P)},
        {"mnuExit", "E&xit", {}},
        {"mnuFindSelected", "&Find Selected", ctrl(Qt::Key_F)},
        {"mnuShowInput", "&Input Area", ctrl(Qt::Key_I)},
        {"mnuShowStudy", "&Study List", ctrl(Qt::Key_U)},
        {"mnuShowAll", "Show &All...", {}},
        {"mnuShowToolBars", "&Toolbars", ctrl(Qt::Key_T)},
        {"mnuMenuTitle", "&Menu/Titlebar", ctrl(Qt::Key_M)},
        {"mnuClipboardLink", "&Clipboard Link", ctrl(Qt::Key_L)},
        {"mnuRomajiInput", "&Romaji Input", ctrl(Qt::Key_R)},
        {"mnuTryStripMiscChars", "&On Search Try Removed Match", {}},
        {"mnuMatchWhole", "Match &Whole Word", {}},
        {"mnuRadPanel", "&Radical Lookup", ctrl(Qt::Key_Y)},
        {"mnuAddAllKanji", "A&dd All Kanji", {}},
        {"mnuDLengthSort", "&Length", {}},
        {"mnuFlashCards", "&Flash Cards", ctrl(Qt::Key_B)},
        {"mnuDblClickAddSudy", "&Add to Study List on Double-click ", {}},
        {"mnuLoadDictionariesinMemory", "&Load Data in Memory", {}},
        {"mnuIMErun", "&Run Now", ctrl(Qt::Key_W)},
        {"mnuSaveOptions", "&Save Options...", {}},
        {"mnuHelpIndex", "&Index", {}},
        {"mnuAbout", "&About...", {}},
    };
    for (const Item& it : items) {
        auto* a = w->findChild<QAction*>(QString::fromLatin1(it.name));
        QVERIFY2(a, it.name);
        QCOMPARE(a->text(), QString::fromUtf8(it.caption));
        QCOMPARE(a->shortcut(), it.shortcut);
    }
    QStringList tops;
    for (QAction* a : w->menuBar()->actions()) {
        tops << a->text();
    }
    QCOMPARE(tops,
             (QStringList{QStringLiteral("&File"), QStringLiteral("&Edit"), QStringLiteral("&View"),
                          QStringLiteral("&Options"), QStringLiteral("&Help")}));
    QVERIFY(!w->findChild<QAction*>(QStringLiteral("mnuUseTaskbarTray"))->isVisible());

    // The help book opens on its contents page, or on its index with the
    // search field taking the typing.
    w->findChild<QAction*>(QStringLiteral("mnuHelpContents"))->trigger();
    QVERIFY(w->helpWindow());
    QCOMPARE(w->helpWindow()->currentPage(), QStringLiteral("qrc:/help/contents.html"));
    w->findChild<QAction*>(QStringLiteral("mnuHelpIndex"))->trigger();
    auto* search = w->helpWindow()->findChild<QLineEdit*>(QStringLiteral("txtHelpSearch"));
    QVERIFY(search);
    QTest::keyClicks(search, QStringLiteral("stay"));
    QTest::keyClick(search, Qt::Key_Return);
    QCOMPARE(w->helpWindow()->currentPage(), QStringLiteral("qrc:/help/view.html#bars"));
}

// An access key shared by two items of one menu only cycles between them.
// Every menu is walked: the menu bar, its submenus, the lists' pop-ups and
// the toolbars' overflow menus.
void MainWindowTest::everyMenuGivesEachItemItsOwnAccessKey() {
    auto w = startWindow();
    QVERIFY(w);
    QList<QWidget*> menus{w->menuBar()};
    for (QMenu* m : w->findChildren<QMenu*>()) {
        // Menus filled when they open get their items now.
        emit m->aboutToShow();
        menus << m;
    }
    QVERIFY(menus.size() > 10);
    for (const QWidget* menu : menus) {
        std::map<int, QString> keys;
        for (const QAction* a : menu->actions()) {
            if (a->isSeparator() || !a->isVisible()) {
                continue;
            }
            const QKeySequence key = QKeySequence::mnemonic(a->text());
            if (key.isEmpty()) {
                continue;
            }
            const int code = key[0].toCombined();
            const auto [it, added] = keys.emplace(code, a->text());
            QVERIFY2(added,
                     qPrintable(menu->objectName() + QStringLiteral(": \"") + it->second +
                                QStringLiteral("\" and \"") + a->text() + QStringLiteral("\"")));
        }
    }
}

// The Dictionary's Definition takes the width its list has beyond the other
// columns, also after the window grows or another column is widened; Kanji
// Info's meanings reach its list's right edge (its columns after the
// meanings are scrolled to), never below their least width.
void MainWindowTest::definitionAndMeaningsTakeTheRemainingWidth() {
    auto w = startWindow();
    QVERIFY(w);
    waitShown(*w);
    auto* dict = w->findChild<app::ResultListWidget*>(QStringLiteral("elstDict"));
    auto* kanji = w->findChild<app::ResultListWidget*>(QStringLiteral("elstKanji"));
    QVERIFY(dict && kanji);
    const auto othersWidth = [](const QHeaderView* h, int fill) {
        int sum = 0;
        for (int c = 0; c < h->count(); ++c) {
            sum += c == fill ? 0 : h->sectionSize(c);
        }
        return sum;
    };
    // Where the other columns leave it less than its least width, the fill
    // column reaches the right edge and the columns after it are scrolled to.
    const auto fillWidth = [&](const app::ResultListWidget* list, int fill) {
        const QHeaderView* h = list->header();
        const int room = list->viewport()->width();
        const int rest = room - othersWidth(h, fill);
        if (rest >= 150) {
            return rest;
        }
        int before = 0;
        for (int c = 0; c < h->count(); ++c) {
            before += h->visualIndex(c) < h->visualIndex(fill) ? h->sectionSize(c) : 0;
        }
        return std::max(room - before, 150);
    };
    for (const int width : {700, 1300}) {
        w->resize(width, 600);
        QTRY_COMPARE(dict->header()->sectionSize(2), fillWidth(dict, 2));
        QVERIFY(dict->header()->sectionSize(2) >= 150);
    }
    QHeaderView* h = dict->header();
    const int before = h->sectionSize(2);
    h->resizeSection(0, h->sectionSize(0) + 40);
    QCOMPARE(h->sectionSize(2), before - 40);

    // Kanji Info at its designed width and widened by its splitter.
    QHeaderView* k = kanji->header();
    QCOMPARE(k->sectionSize(3), 150);
    w->paneArea()->dragSplitter(app::Splitter::Kanji, 700);
    w->paneArea()->releaseSplitter(app::Splitter::Kanji);
    QTRY_COMPARE(k->sectionPosition(3) + k->sectionSize(3), kanji->viewport()->width());
    QVERIFY(k->sectionSize(3) > 150);
}

void MainWindowTest::paneCommandsKeepPaneSizes() {
    auto w = startWindow();
    QVERIFY(w);
    waitShown(*w);
    app::PaneAreaWidget* area = w->paneArea();
    auto view = [&w](const char* n) { return w->findChild<QAction*>(QString::fromLatin1(n)); };
    auto click = [&w](const char* n) {
        auto* b = w->findChild<QToolButton*>(QString::fromLatin1(n));
        QVERIFY2(b, n);
        b->click();
    };
    auto* pnlInput = w->findChild<QWidget*>(QStringLiteral("pnlInput"));

    // The three lower panes minimised: the Input Area fills the window, the
    // View checks follow; Show All brings every pane back at its size.
    area->dragSplitter(app::Splitter::Input, 100);
    area->releaseSplitter(app::Splitter::Input);
    const app::PaneSizes sizes = w->paneLayout().paneSizes();
    const QRect kanjiBefore = w->findChild<QWidget*>(QStringLiteral("pnlKanji"))->geometry();
    click("btnMinKanji");
    click("btnMinDict");
    click("btnMinStudy");
    QCOMPARE(pnlInput->geometry(), area->rect());
    QVERIFY(view("mnuShowInput")->isChecked());
    QVERIFY(!view("mnuShowKanji")->isChecked());
    QVERIFY(!view("mnuShowStudy")->isChecked());
    view("mnuShowAll")->trigger();
    QCOMPARE(w->findChild<QWidget*>(QStringLiteral("pnlKanji"))->geometry(), kanjiBefore);
    QCOMPARE(pnlInput->height(), 100);
    QVERIFY(view("mnuShowKanji")->isChecked() && view("mnuShowStudy")->isChecked());

    // Ctrl+K from the Input Area toggles the Kanji Info pane (the window's
    // shortcut wins over the editor's key).
    auto* memo = w->findChild<input::InputAreaWidget*>(QStringLiteral("memoInput"));
    memo->setFocus();
    QTest::keyClick(memo, Qt::Key_K, Qt::ControlModifier);
    QVERIFY(!w->paneLayout().isShown(Pane::Kanji));
    QTest::keyClick(memo, Qt::Key_K, Qt::ControlModifier);
    QVERIFY(w->paneLayout().isShown(Pane::Kanji));

    // Maximising the Dictionary keeps the Input Area; Save Position then
    // stores the Dictionary's remembered height, not its full height.
    click("btnMaxDict");
    QVERIFY(w->paneLayout().isShown(Pane::Input));
    QVERIFY(!w->paneLayout().isShown(Pane::Kanji));
    QVERIFY(w->paneLayout().fills(Pane::Dict));
    view("mnuSavePosition")->trigger();
    const auto* ini = w->settingsStore();
    QCOMPARE(ini->ReadInteger(settings::keys::pnlDictHeight, -1), int(sizes.dictHeight));
    QCOMPARE(ini->ReadInteger(settings::keys::pnlInputHeight, -1), 100);
    QCOMPARE(ini->ReadInteger(settings::keys::frmWidth), w->width());
    view("mnuShowStudy")->trigger();
    QCOMPARE(w->findChild<QWidget*>(QStringLiteral("pnlDict"))->height(), int(sizes.dictHeight));
}

void MainWindowTest::viewTogglesAndTheirSettings() {
    auto w = startWindow();
    QVERIFY(w);
    waitShown(*w);
    auto act = [&w](const char* n) { return w->findChild<QAction*>(QString::fromLatin1(n)); };
    auto* toolbar = w->findChild<QWidget*>(QStringLiteral("pnlDictToolbar"));
    auto* sts = w->findChild<QWidget*>(QStringLiteral("stsBar"));

    act("mnuShowToolBars")->trigger();
    QVERIFY(!toolbar->isVisibleTo(w.get()));
    act("mnuShowStatusbar")->trigger();
    QVERIFY(!sts->isVisibleTo(w.get()));
    act("mnuMenuTitle")->trigger();
    QVERIFY(w->windowFlags().testFlag(Qt::FramelessWindowHint));
    QVERIFY(w->windowFlags().testFlag(Qt::Tool));
    act("mnuStayOnTop")->trigger();
    QVERIFY(w->windowFlags().testFlag(Qt::WindowStaysOnTopHint));
    act("mnuUseTaskbarTray")->trigger();
    QVERIFY(act("mnuUseTaskbarTray")->isChecked());

    // Save View stores the states; the next start restores them.
    act("mnuSaveView")->trigger();
    w.reset();
    auto again = startWindow();
    QVERIFY(again);
    QVERIFY(!again->findChild<QAction*>(QStringLiteral("mnuShowToolBars"))->isChecked());
    QVERIFY(
        !again->findChild<QWidget*>(QStringLiteral("pnlDictToolbar"))->isVisibleTo(again.get()));
    QVERIFY(again->windowFlags().testFlag(Qt::FramelessWindowHint));
    QVERIFY(again->windowFlags().testFlag(Qt::WindowStaysOnTopHint));

    // Checking Menu/Titlebar again restores the title bar and the taskbar.
    again->findChild<QAction*>(QStringLiteral("mnuMenuTitle"))->trigger();
    QVERIFY(!again->windowFlags().testFlag(Qt::FramelessWindowHint));
    QVERIFY(!again->windowFlags().testFlag(Qt::Tool));

    // Auto Size Columns switched off changes no width; on sizes to content.
    auto* list = again->findChild<app::ResultListWidget*>(QStringLiteral("elstDict"));
    again->dictList().addRow({sjis("翻訳"), {sjis("ほんやく"), std::string(200, 'x')}, false});
    const int before = list->columnWidth(2);
    auto* autoSize = again->findChild<QAction*>(QStringLiteral("mnuDAutoSizeColumns"));
    QVERIFY(!autoSize->isChecked());
    autoSize->trigger();
    QVERIFY(list->columnWidth(2) > before);
    list->setColumnWidth(2, 50);
    autoSize->trigger();
    QCOMPARE(list->columnWidth(2), 50);
}

void MainWindowTest::fontApplyAndCancelChangeNothing() {
    auto w = startWindow();
    QVERIFY(w);
    auto* memo = w->findChild<input::InputAreaWidget*>(QStringLiteral("memoInput"));
    const QFont before = memo->font();
    bool sawApply = false;
    auto answerDialog = [&sawApply](bool accept, int pointSize) {
        QTimer::singleShot(0, [&sawApply, accept, pointSize] {
            auto* dlg = qobject_cast<QFontDialog*>(QApplication::activeModalWidget());
            QVERIFY(dlg);
            QFont f = dlg->currentFont();
            f.setPointSize(pointSize);
            dlg->setCurrentFont(f);
            if (auto* apply = dlg->findChild<QPushButton*>(QStringLiteral("btnFontApply"))) {
                sawApply = true;
                apply->click();
            }
            if (accept) {
                dlg->accept();
            } else {
                dlg->reject();
            }
        });
    };
    answerDialog(false, 31);
    w->findChild<QAction*>(QStringLiteral("mnuInputFont"))->trigger();
    QVERIFY(sawApply);
    QCOMPARE(memo->font(), before);
    QVERIFY(!w->settingsStore()->ValueExists(settings::keys::kConfig, "memoInputFont"));

    answerDialog(true, 23);
    w->findChild<QAction*>(QStringLiteral("mnuInputFont"))->trigger();
    QCOMPARE(memo->font().pointSize(), 23);
    const std::string stored =
        w->settingsStore()->ReadString(settings::keys::kConfig, "memoInputFont", "");
    QVERIFY2(stored.find(",23,") != std::string::npos, stored.c_str());

    // The match font's dialog has no Apply button.
    sawApply = false;
    answerDialog(false, 12);
    w->findChild<QAction*>(QStringLiteral("mnuMatchFont"))->trigger();
    QVERIFY(!sawApply);
}

void MainWindowTest::hintsGoToTheStatusBar() {
    auto w = startWindow();
    QVERIFY(w);
    auto* find = w->findChild<QToolButton*>(QStringLiteral("btnSelLookup"));
    QCOMPARE(find->toolTip(), QStringLiteral("Find Selected Text (Ctrl+F)"));
    QStatusTipEvent tip(find->statusTip());
    QApplication::sendEvent(find, &tip);
    auto* sts = w->findChild<app::StatusBarWidget*>(QStringLiteral("stsBar"));
    QCOMPARE(sts->simpleText(), QStringLiteral("Search on text selected in the Input Area..."));
    QVERIFY(sts->simpleMode());
}

void MainWindowTest::enterSearchesTheCaretLine() {
    auto w = startWindow();
    QVERIFY(w);
    waitShown(*w);
    auto* memo = w->findChild<input::InputAreaWidget*>(QStringLiteral("memoInput"));
    memo->consumeHelpText();

    // The whole sentence: both lists fill; Auto Select All swallows the key.
    const jtext::SjisBytes sentence = sjis("うまく翻訳できるかやってみよう。");
    memo->setSjisText(sentence);
    memo->setSelection(sentence.size(), 0);
    QTest::keyClick(memo, Qt::Key_Return);
    QVERIFY(holds(w->dictList(), "翻訳"));
    QVERIFY(holds(w->kanjiList(), "翻"));
    QVERIFY(holds(w->kanjiList(), "訳"));
    QCOMPARE(memo->sjisText(), sentence);
    QCOMPARE(memo->selLength(), sentence.size());
    auto* sts = w->findChild<app::StatusBarWidget*>(QStringLiteral("stsBar"));
    QCOMPARE(sts->simpleText(), QStringLiteral("Done."));

    // The caret at the start of the second line searches the first line.
    memo->setSjisText(sjis("日本語\r\n翻訳"));
    memo->setSelection(sjis("日本語\r\n").size(), 0);
    QTest::keyClick(memo, Qt::Key_Return);
    QVERIFY(holds(w->dictList(), "日本語"));
    QVERIFY(!holds(w->dictList(), "翻訳"));

    // Without Auto Select All the line break goes in.
    w->findChild<QAction*>(QStringLiteral("mnuIAautoSelectAll"))->trigger();
    memo->setSjisText(sjis("翻訳"));
    memo->setSelection(4, 0);
    QTest::keyClick(memo, Qt::Key_Return);
    QVERIFY(holds(w->dictList(), "翻訳"));
    QCOMPARE(memo->sjisText(), sjis("翻訳\r\n"));
}

void MainWindowTest::doubleClickRules() {
    auto w = startWindow();
    QVERIFY(w);
    waitShown(*w);
    auto* kanji = w->findChild<app::ResultListWidget*>(QStringLiteral("elstKanji"));
    auto* dict = w->findChild<app::ResultListWidget*>(QStringLiteral("elstDict"));
    w->RunSearch(sjis("翻訳"), false, search::SearchTarget::Both);
    QVERIFY(holds(w->kanjiList(), "翻"));

    auto dclickRow = [](app::ResultListWidget* list, int row) {
        const QRect r = list->visualRect(list->model()->index(row, 0));
        QTest::mouseDClick(list->viewport(), Qt::LeftButton, {}, r.center());
    };
    auto rowOf = [](const search::ResultList& list, const char* utf8) {
        const auto c = captions(list);
        return static_cast<int>(std::find(c.begin(), c.end(), QString::fromUtf8(utf8)) - c.begin());
    };

    // A Kanji Info row searches the Dictionary only, for the kanji with the
    // wildcard of the match mode (Start: kanji + "*").
    const auto kanjiBefore = captions(w->kanjiList());
    w->dictList().clear();
    dclickRow(kanji, rowOf(w->kanjiList(), "翻"));
    QCOMPARE(captions(w->kanjiList()), kanjiBefore);
    QVERIFY(!w->dictList().empty());
    for (const QString& c : captions(w->dictList())) {
        QVERIFY2(c.startsWith(QString::fromUtf8("翻")), qPrintable(c));
    }

    // A Dictionary row with kanji searches Kanji Info for the word.
    w->kanjiList().clear();
    dclickRow(dict, rowOf(w->dictList(), "翻訳"));
    QVERIFY(holds(w->kanjiList(), "翻"));
    QVERIFY(holds(w->kanjiList(), "訳"));

    // A Dictionary row without kanji runs no search.
    w->kanjiList().clear();
    w->dictList().addRow({sjis("テレビ"), {sjis("テレビ")}, false});
    dclickRow(dict, static_cast<int>(w->dictList().rowCount()) - 1);
    QVERIFY(w->kanjiList().empty());

    // Nothing selected: nothing happens.
    w->RunSearch(sjis("翻訳"), false, search::SearchTarget::Kanji);
    const auto afterSearch = captions(w->kanjiList());
    const int dictRows = static_cast<int>(w->dictList().rowCount());
    dict->clearSelection();
    QTest::mouseDClick(dict->viewport(), Qt::LeftButton, {},
                       QPoint(5, dict->viewport()->height() - 3));
    QCOMPARE(static_cast<int>(w->dictList().rowCount()), dictRows);
    QCOMPARE(captions(w->kanjiList()), afterSearch);
}

void MainWindowTest::secondRequestDuringASearchOffersAbort() {
    auto w = startWindow();
    QVERIFY(w);
    waitShown(*w);
    auto* find = w->findChild<QToolButton*>(QStringLiteral("btnSelLookup"));
    auto* abort = w->findChild<QToolButton*>(QStringLiteral("spdAbort"));
    QVERIFY(find->isVisibleTo(w.get()));
    QVERIFY(!abort->isVisibleTo(w.get()));

    for (const bool answerOk : {false, true}) {
        m_confirm = {};
        m_confirm.answer = answerOk;
        bool swapped = false;
        QTimer::singleShot(0, w.get(), [&] {
            swapped = abort->isVisibleTo(w.get()) && !find->isVisibleTo(w.get());
            w->RunSearch(sjis("日本語"), false, search::SearchTarget::Both);
        });
        w->RunSearch(sjis("うまく翻訳できるかやってみよう。"), false, search::SearchTarget::Both);
        QVERIFY(swapped);
        QCOMPARE(m_confirm.messages, std::vector<std::string>{"Abort search..."});
        QVERIFY(!holds(w->dictList(), "日本語"));
        QVERIFY(find->isVisibleTo(w.get()));
        QVERIFY(!abort->isVisibleTo(w.get()));
        QVERIFY(!w->searchEngine()->searchRunning());
        if (!answerOk) {
            QVERIFY(holds(w->dictList(), "翻訳"));
        }
    }
}

// The running search reads the in-memory copies; switching them off during it
// takes effect only once it has ended.
void MainWindowTest::loadDataInMemoryWaitsForTheRunningSearch() {
    auto w = startWindow();
    QVERIFY(w);
    waitShown(*w);
    QVERIFY(w->dictionaries().inMemory());
    auto* inMemory = w->findChild<QAction*>(QStringLiteral("mnuLoadDictionariesinMemory"));
    bool stillInMemory = false;
    QTimer::singleShot(0, w.get(), [&] {
        inMemory->trigger();
        stillInMemory = w->dictionaries().inMemory();
    });
    w->RunSearch(sjis("うまく翻訳できるかやってみよう。"), false, search::SearchTarget::Both);
    QVERIFY(stillInMemory);
    QVERIFY(holds(w->dictList(), "翻訳"));
    QVERIFY(!w->dictionaries().inMemory());
    QVERIFY(!inMemory->isChecked());
}

void MainWindowTest::commonWordsAndConjugatedFormsOptions() {
    auto w = startWindow();
    QVERIFY(w);
    waitShown(*w);
    auto* common = w->findChild<QAction*>(QStringLiteral("mnuCommonFirst"));
    auto* forms = w->findChild<QAction*>(QStringLiteral("mnuConjugations"));
    auto* commonButton = w->findChild<QToolButton*>(QStringLiteral("chkCommonFirst"));
    QVERIFY(common && forms && commonButton);
    QVERIFY(common->isChecked() && forms->isChecked() && commonButton->isChecked());
    QCOMPARE(w->dictList().columnCount(), std::size_t{5});

    // The access keys of the Options menu stay distinct.
    auto* options = w->findChild<QMenu*>(QStringLiteral("mnuOptions"));
    QVERIFY(options);
    QSet<QChar> keys;
    for (QAction* a : options->actions()) {
        const qsizetype amp = a->text().indexOf(QLatin1Char('&'));
        if (a->isSeparator() || amp < 0 || amp + 1 >= a->text().size())
            continue;
        const QChar key = a->text().at(amp + 1).toLower();
        QVERIFY2(!keys.contains(key), qPrintable(a->text()));
        keys.insert(key);
    }

    // A conjugated word gets its dictionary form and the form.
    w->RunSearch(sjis("うまくできなかった"), false, search::SearchTarget::Dictionary);
    bool explained = false;
    for (const search::ResultRow& row : w->dictList().rows())
        explained = explained || row.cell(4) == sjis("できなかった: negative past");
    QVERIFY(explained);

    // The menu command and the button show one state; the Form column
    // follows its option.
    common->trigger();
    QVERIFY(!commonButton->isChecked());
    commonButton->click();
    QVERIFY(common->isChecked());
    forms->trigger();
    QCOMPARE(w->dictList().columnCount(), std::size_t{4});
    w->RunSearch(sjis("うまくできなかった"), false, search::SearchTarget::Dictionary);
    for (const search::ResultRow& row : w->dictList().rows())
        QCOMPARE(row.subItems.size(), std::size_t{3});
    forms->trigger();
    QCOMPARE(w->dictList().columnCount(), std::size_t{5});
}

void MainWindowTest::headerClickSortsAndToggles() {
    auto w = startWindow();
    QVERIFY(w);
    waitShown(*w);
    auto* dict = w->findChild<app::ResultListWidget*>(QStringLiteral("elstDict"));
    auto* posSort = w->findChild<QToolButton*>(QStringLiteral("chkDposSort"));
    auto* autoSort = w->findChild<QToolButton*>(QStringLiteral("chkDautoSort"));
    QVERIFY(posSort->isChecked());
    for (const char* word : {"b", "c", "a"}) {
        w->dictList().addRow({word, {}, false});
    }
    const int x = dict->header()->sectionViewportPosition(0) + 5;
    QTest::mouseClick(dict->header()->viewport(), Qt::LeftButton, {}, QPoint(x, 5));
    QVERIFY(autoSort->isChecked());
    QVERIFY(!posSort->isChecked());
    QVERIFY(w->findChild<QAction*>(QStringLiteral("mnuDautoSort"))->isChecked());
    QCOMPARE(captions(w->dictList()),
             (std::vector<QString>{QStringLiteral("a"), QStringLiteral("b"), QStringLiteral("c")}));
    QTest::mouseClick(dict->header()->viewport(), Qt::LeftButton, {}, QPoint(x, 5));
    QCOMPARE(captions(w->dictList()),
             (std::vector<QString>{QStringLiteral("c"), QStringLiteral("b"), QStringLiteral("a")}));
    QCOMPARE(dict->header()->sortIndicatorOrder(), Qt::DescendingOrder);

    // A sorted column too narrow for its caption and the arrow widens.
    QHeaderView* header = dict->header();
    QVERIFY(header->sectionSize(3) < header->sectionSizeHint(3));
    QTest::mouseClick(header->viewport(), Qt::LeftButton, {},
                      QPoint(header->sectionViewportPosition(3) + 5, 5));
    QCOMPARE(header->sortIndicatorSection(), 3);
    QVERIFY(header->sectionSize(3) >= header->sectionSizeHint(3));
    QTest::mouseClick(header->viewport(), Qt::LeftButton, {}, QPoint(x, 5));
    QTest::mouseClick(header->viewport(), Qt::LeftButton, {}, QPoint(x, 5));
    QCOMPARE(header->sortIndicatorOrder(), Qt::DescendingOrder);

    // The Delete key removes the selected rows; the column state is kept
    // under the list's own key when the window goes.
    w->dictList().setSelected(0, true);
    dict->setFocus();
    QTest::keyClick(dict, Qt::Key_Delete);
    QCOMPARE(w->dictList().rowCount(), std::size_t{2});
    w.reset();
    auto again = startWindow();
    QVERIFY(again);
    QCOMPARE(again->dictList().sortColumn().value_or(99), std::size_t{0});
    QVERIFY(!again->dictList().sortAscending());
}

// The row commands of the lists: pop-up items, the toolbar clear and the
// Delete key (in every state it can arrive in), on rows a, b, c with b
// selected or with none selected.
void MainWindowTest::rowCommandsOfTheLists() {
    auto w = startWindow();
    QVERIFY(w);
    waitShown(*w);
    auto act = [&w](const char* n) { return w->findChild<QAction*>(QString::fromLatin1(n)); };
    auto* dict = w->findChild<app::ResultListWidget*>(QStringLiteral("elstDict"));
    auto* remove = w->findChild<QToolButton*>(QStringLiteral("btnDremove"));
    auto deleteKey = [dict](Qt::KeyboardModifiers mods) {
        return [dict, mods] {
            dict->setFocus();
            QTest::keyClick(dict, Qt::Key_Delete, mods);
        };
    };
    struct Case {
        const char* what;
        bool selectB;
        std::function<void()> command;
        std::vector<QString> left;
    };
    const QString a = QStringLiteral("a"), b = QStringLiteral("b"), c = QStringLiteral("c");
    const Case cases[] = {
        {"Remove Selected", true, [&] { act("popDictRemoveSelected")->trigger(); }, {a, c}},
        {"Remove Selected, none",
         false,
         [&] { act("popDictRemoveSelected")->trigger(); },
         {a, b, c}},
        {"Remove Unselected", true, [&] { act("popDictRemoveUnselected")->trigger(); }, {b}},
        {"Remove Unselected, none", false, [&] { act("popDictRemoveUnselected")->trigger(); }, {}},
        {"Toggle then Remove Selected",
         true,
         [&] {
             act("popDictToggleSelected")->trigger();
             act("popDictRemoveSelected")->trigger();
         },
         {b}},
        {"Clear List", true, [&] { act("popDictClearList")->trigger(); }, {}},
        {"toolbar Remove Selected/All", true, [&] { remove->click(); }, {}},
        {"Delete", true, deleteKey(Qt::NoModifier), {a, c}},
        {"keypad Delete", true, deleteKey(Qt::KeypadModifier), {a, c}},
        {"Shift+Delete", true, deleteKey(Qt::ShiftModifier), {a, c}},
    };
    for (const Case& k : cases) {
        w->dictList().clear();
        for (const char* word : {"a", "b", "c"}) {
            w->dictList().addRow({word, {}, false});
        }
        if (k.selectB) {
            w->dictList().setSelected(1, true);
        }
        k.command();
        QVERIFY2(captions(w->dictList()) == k.left, k.what);
    }
}

// "&Romaji Input" switched by its command selects the whole Input Area text
// when Auto Select All is checked, and leaves the selection alone otherwise.
void MainWindowTest::romajiCommandSelectsAllWithAutoSelect() {
    auto w = startWindow();
    QVERIFY(w);
    auto* memo = w->findChild<input::InputAreaWidget*>(QStringLiteral("memoInput"));
    auto* autoSelect = w->findChild<QAction*>(QStringLiteral("mnuIAautoSelectAll"));
    auto* romaji = w->findChild<QAction*>(QStringLiteral("mnuRomajiInput"));
    auto* button = w->findChild<QToolButton*>(QStringLiteral("chkRomajiInput"));
    memo->consumeHelpText();
    const jtext::SjisBytes text = sjis("tea time");
    for (const bool selectAll : {true, false}) {
        if (autoSelect->isChecked() != selectAll) {
            autoSelect->trigger();
        }
        memo->setSjisText(text);
        memo->setSelection(2, 0);
        const bool wasOn = button->isChecked();
        romaji->trigger();
        QCOMPARE(button->isChecked(), !wasOn);
        QCOMPARE(romaji->isChecked(), !wasOn);
        QCOMPARE(memo->selLength(), selectAll ? text.size() : std::size_t{0});
    }
}

void MainWindowTest::locateFilterOffersLowerCaseNames() {
    QCOMPARE(app::qtNameFilters(dictdata::kLocateDialogFilter),
             (QStringList{QStringLiteral("All Files (*)"),
                          QStringLiteral("Edict Dictionary File (EDICT edict)"),
                          QStringLiteral("Kanjidict Dictionary File (KANJIDIC kanjidic)")}));
}

// Dragged up as far as it goes, the radical panel ends at its pane's bottom
// (its scroll bar and last radicals stay reachable) and the list keeps a
// strip; a smaller window makes the panel smaller, and growing back gives
// it its height again.
void MainWindowTest::radicalPanelStaysInsideItsPane() {
    auto w = startWindow();
    QVERIFY(w);
    waitShown(*w);
    auto* panel = w->findChild<QWidget*>(QStringLiteral("pnlRad"));
    auto* bar = w->findChild<QWidget*>(QStringLiteral("spltRad"));
    auto* pane = w->findChild<QWidget*>(QStringLiteral("pnlKanji"));
    auto* list = w->findChild<QWidget*>(QStringLiteral("elstKanji"));
    QVERIFY(panel && bar && pane && list && panel->isVisible());
    const auto inside = [&] {
        const QRect r(panel->mapTo(pane, QPoint(0, 0)), panel->size());
        return r.top() >= 0 && r.bottom() < pane->height() && list->height() > 0;
    };
    const auto send = [bar](QEvent::Type type, int y, Qt::MouseButtons buttons) {
        const QPointF local(5, y);
        QMouseEvent e(type, local, bar->mapToGlobal(local), Qt::LeftButton, buttons,
                      Qt::NoModifier);
        QApplication::sendEvent(bar, &e);
    };
    send(QEvent::MouseButtonPress, 1, Qt::LeftButton);
    send(QEvent::MouseMove, -2000, Qt::LeftButton);
    send(QEvent::MouseButtonRelease, -2000, Qt::NoButton);
    const auto where = [&] {
        return QStringLiteral("panel %1+%2 in pane %3, list %4 (least %5)")
            .arg(panel->mapTo(pane, QPoint(0, 0)).y())
            .arg(panel->height())
            .arg(pane->height())
            .arg(list->height())
            .arg(list->minimumSizeHint().height());
    };
    // Checked at once: the list and the panel are placed as the height
    // changes, not on a later pass of the event loop.
    QVERIFY2(inside(), qPrintable(where()));
    const int dragged = panel->height();
    QVERIFY(dragged > w->paneLayout().paneSizes().kanjiHeight / 2);
    auto* scroll = panel->findChild<QWidget*>(QStringLiteral("radScroll"));
    QVERIFY(scroll->isVisible());
    QVERIFY(scroll->mapTo(pane, QPoint(0, scroll->height() - 1)).y() < pane->height());

    const QSize size = w->size();
    w->resize(size.width(), size.height() - 150);
    QTRY_VERIFY(panel->height() < dragged);
    QVERIFY2(inside(), qPrintable(where()));
    w->resize(size);
    QTRY_COMPARE(panel->height(), dragged);
    QVERIFY2(inside(), qPrintable(where()));
}

// The keyboard goes back to the control that had it (a list, the Input
// Area) once a message box closes.
void MainWindowTest::focusReturnsAfterAMessageBox() {
    auto w = startWindow();
    QVERIFY(w);
    waitShown(*w);
    w->activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(w.get()));
    for (const char* name : {"elstStudy", "memoInput"}) {
        auto* control = w->findChild<QWidget*>(QString::fromLatin1(name));
        control->setFocus();
        QTRY_COMPARE(QApplication::focusWidget(), control);
        int boxes = 0;
        QTimer closer;
        closer.setInterval(10);
        connect(&closer, &QTimer::timeout, [&boxes, &closer] {
            if (auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget())) {
                ++boxes;
                box->done(QMessageBox::Ok);
                closer.stop();
            }
        });
        closer.start();
        QMessageBox::warning(w.get(), QStringLiteral("Lexidori"), QStringLiteral("A warning"));
        QCOMPARE(boxes, 1);
        QTRY_COMPARE(QApplication::focusWidget(), control);
    }
}

// Pressing radical buttons runs Kanji Info searches; the panel and its
// toggles go together, and hiding it keeps the selection.
void MainWindowTest::radicalButtonsSearchKanjiInfo() {
    auto w = startWindow();
    QVERIFY(w);
    waitShown(*w);
    auto* panel = w->findChild<radicals::RadicalPanelWidget*>(QStringLiteral("pnlRad"));
    auto* toggle = w->findChild<QToolButton*>(QStringLiteral("chkRadPanel"));
    auto* item = w->findChild<QAction*>(QStringLiteral("mnuRadPanel"));
    QVERIFY(panel->isVisible() && toggle->isChecked() && item->isChecked());
    QVERIFY(w->findChild<QWidget*>(QStringLiteral("spltRad"))->isVisible());
    QCOMPARE(panel->height(), w->paneLayout().paneSizes().kanjiHeight / 2);
    auto press = [&w](int n) {
        auto* b = w->findChild<QToolButton*>(QStringLiteral("btnRad%1").arg(n));
        QVERIFY(b);
        QTest::mouseClick(b, Qt::LeftButton);
    };

    press(2); // 一
    QVERIFY(holds(w->kanjiList(), "一") && holds(w->kanjiList(), "三"));
    const std::size_t oneRows = w->kanjiList().rowCount();
    press(3); // 丨 narrows to the kanji with both
    std::vector<QString> both = captions(w->kanjiList());
    std::sort(both.begin(), both.end());
    std::vector<QString> expected;
    for (const char* k : {"亜", "唖", "井", "円", "下", "遣", "東", "湯", "暴", "餅"}) {
        expected.push_back(QString::fromUtf8(k));
    }
    std::sort(expected.begin(), expected.end());
    QCOMPARE(both, expected);
    press(3); // released: the first list again
    QCOMPARE(w->kanjiList().rowCount(), oneRows);
    press(4); // 丶 lies past the end of the cut data: no kanji, rows kept
    QCOMPARE(w->kanjiList().rowCount(), oneRows);

    // The menu item hides the panel and drops its data; showing it again keeps
    // the pressed buttons.
    item->trigger();
    QVERIFY(!panel->isVisible() && !toggle->isChecked() && !item->isChecked());
    QVERIFY(panel->radicalKanji().empty());
    toggle->click();
    QVERIFY(panel->isVisible() && item->isChecked());
    QVERIFY(!panel->radicalKanji().empty());
    QVERIFY(w->findChild<QToolButton*>(QStringLiteral("btnRad2"))->isChecked());

    // Save Options keeps the panel's options.
    panel->setMaxMatches(35);
    toggle->click();
    w->findChild<QAction*>(QStringLiteral("mnuSaveOptions"))->trigger();
    QCOMPARE(w->settingsStore()->ReadInteger(settings::keys::spnMaxRadMatch), 35);
    QVERIFY(!w->settingsStore()->ReadBool(settings::keys::chkRadPanel));
}

void MainWindowTest::radicalDataFilesAtStartup() {
    // Without radkanji.dat, a cancelled locate dialog ends start-up.
    QVERIFY(QFile::remove(m_dir->filePath(QStringLiteral("radkanji.dat"))));
    {
        auto w = startWindow(false);
        QVERIFY(w);
        QCOMPARE(m_locate.titles,
                 (std::vector<std::string>{"Locate \"radkanji.dat\" Radical Datafile..."}));
        QCOMPARE(m_errors,
                 QStringList{QStringLiteral("Missing \"radkanji.dat\", radical data file...")});
        QCOMPARE(w->stepsRun().back(), app::StartupStep::LocateRadicalData);
        // The next start finds it in another folder by its stored path.
        w->settingsStore()->WriteString(
            settings::keys::RadkanjiPath,
            m_dir->filePath(QStringLiteral("rad/radkanji.dat")).toStdString());
        QVERIFY(w->settingsStore()->UpdateFile().ok());
    }

    // There the meanings are read from beside radkanji.dat.
    QVERIFY(QDir(m_dir->path()).mkpath(QStringLiteral("rad")));
    QVERIFY(QFile::copy(QStringLiteral(LEXI_TEST_DATA "/radkanji.dat"),
                        m_dir->filePath(QStringLiteral("rad/radkanji.dat"))));
    QVERIFY(QFile::rename(m_dir->filePath(QStringLiteral("radimi.txt")),
                          m_dir->filePath(QStringLiteral("rad/radimi.txt"))));
    m_locate = {};
    m_errors.clear();
    {
        auto w = startWindow();
        QVERIFY(w);
        // The buttons are made when the panel first shows, with the meanings
        // start-up found.
        QVERIFY(!w->findChild<QToolButton*>(QStringLiteral("btnRad75")));
        waitShown(*w);
        QCOMPARE(w->findChild<QToolButton*>(QStringLiteral("btnRad75"))->statusTip(),
                 QStringLiteral("Meaning: \"water (at left)\""));
        QVERIFY(m_errors.isEmpty());
    }

    // No radimi.txt anywhere: start-up goes on, the hints are empty and the
    // status bar says why.
    QVERIFY(QFile::remove(m_dir->filePath(QStringLiteral("rad/radimi.txt"))));
    auto w = startWindow();
    QVERIFY(w);
    waitShown(*w);
    QCOMPARE(w->findChild<QToolButton*>(QStringLiteral("btnRad75"))->statusTip(),
             QStringLiteral("Meaning: \"\""));
    auto* sts = w->findChild<app::StatusBarWidget*>(QStringLiteral("stsBar"));
    QVERIFY2(sts->simpleText().contains(QStringLiteral("radimi.txt")),
             qPrintable(sts->simpleText()));
}

void MainWindowTest::addAllKanjiFillsTheListAndStopsOnAbort() {
    auto w = startWindow();
    QVERIFY(w);
    waitShown(*w);
    auto* addAll = w->findChild<QAction*>(QStringLiteral("mnuAddAllKanji"));
    auto* sts = w->findChild<app::StatusBarWidget*>(QStringLiteral("stsBar"));
    const std::size_t total = w->dictionaries().kanjidicIndex.size();
    QVERIFY(total > 100);

    addAll->trigger();
    QCOMPARE(w->kanjiList().rowCount(), total);
    QCOMPARE(sts->simpleText(), QStringLiteral("Done."));

    // While it runs, a second request does nothing and a search only offers
    // to abort; Abort stops it and keeps the rows added so far.
    bool running = false;
    QTimer::singleShot(0, w.get(), [&] {
        running = w->searchEngine()->searchRunning();
        addAll->trigger();
        w->findChild<QToolButton*>(QStringLiteral("spdAbort"))->click();
    });
    addAll->trigger();
    QVERIFY(running);
    QVERIFY(w->kanjiList().rowCount() < total);
    QVERIFY(!w->searchEngine()->searchRunning());
    QVERIFY(w->findChild<QToolButton*>(QStringLiteral("btnSelLookup"))->isVisibleTo(w.get()));
}

// The kept summaries the searches read are read or made once the window has
// first appeared and the loop is idle: never while the window is not yet
// shown, and never ahead of its first painting.
void MainWindowTest::searchDataIsPreparedAfterTheWindowFirstShows() {
    auto w = startWindow();
    QVERIFY(w);
    const QString kept = m_dir->filePath(QStringLiteral("edict.sum"));
    QCoreApplication::processEvents();
    QVERIFY(!QFile::exists(kept));

    struct ExposeWatch final : QObject {
        QString file;
        std::optional<bool> existedAtExpose;
        bool eventFilter(QObject*, QEvent* event) override {
            if (event->type() == QEvent::Expose && !existedAtExpose) {
                existedAtExpose = QFile::exists(file);
            }
            return false;
        }
    } watch;
    watch.file = kept;
    (void)w->winId(); // the native window, to watch before it shows
    w->windowHandle()->installEventFilter(&watch);
    waitShown(*w);
    QTRY_VERIFY(QFile::exists(kept));
    QVERIFY(watch.existedAtExpose.has_value());
    QVERIFY(!*watch.existedAtExpose);
    w->windowHandle()->removeEventFilter(&watch);
}

// The dictionaries the program entry opened ahead are what the start-up
// steps would have opened: the same indexes, notices and settings, and an
// index that has to be built is still built by the step, with its progress.
void MainWindowTest::dictionariesOpenedAheadAreTakenOver() {
    struct Start {
        std::vector<std::size_t> edictOrder;
        std::size_t kanjidicRecords = 0;
        std::vector<std::string> builds;
        QString status;
        QByteArray settings;
        std::vector<app::StartupStep> steps;
    };
    const QString settingsFile = m_dir->filePath(QStringLiteral("cfg/lexidori.ini"));
    const auto start = [&](bool ahead) {
        Start out;
        m_progress = {};
        app::DictionaryPreload::Request request;
        {
            const auto ini =
                settings::openSettingsStore("lexidori", m_dir->filePath(QStringLiteral("cfg")));
            const app::IniFileStatusStore fileStatus(*ini);
            request.kanjidic = app::ReadFileStatusValues(dictdata::DictKind::Kanjidic, fileStatus);
            request.edict = app::ReadFileStatusValues(dictdata::DictKind::Edict, fileStatus);
        }
        request.folder = std::filesystem::current_path();
        std::optional<app::DictionaryPreload> preload;
        if (ahead) {
            preload.emplace(std::move(request));
        }
        auto w = startWindow(true, ahead ? &*preload : nullptr);
        if (!w) {
            return out;
        }
        const dictdata::EdictIndex& edict = w->dictionaries().edictIndex;
        for (std::size_t i = 0; i < edict.size(); ++i) {
            out.edictOrder.push_back(edict.fileIndex(i));
        }
        out.kanjidicRecords = w->dictionaries().kanjidicIndex.size();
        out.builds = m_progress.titles;
        out.status = w->findChild<app::StatusBarWidget*>(QStringLiteral("stsBar"))->simpleText();
        out.steps = w->stepsRun();
        w.reset();
        QFile file(settingsFile);
        if (file.open(QIODevice::ReadOnly)) {
            out.settings = file.readAll();
        }
        return out;
    };
    const auto same = [](const Start& a, const Start& b) {
        QCOMPARE(a.edictOrder, b.edictOrder);
        QCOMPARE(a.kanjidicRecords, b.kanjidicRecords);
        QCOMPARE(a.builds, b.builds);
        QCOMPARE(a.status, b.status);
        QCOMPARE(a.settings, b.settings);
        QCOMPARE(a.steps.size(), b.steps.size());
    };
    // A first start builds both index files.
    const Start first = start(true);
    QCOMPARE(first.builds.size(), std::size_t{2});
    QVERIFY(!first.edictOrder.empty());

    const Start own = start(false);
    const Start ahead = start(true);
    QVERIFY(own.builds.empty());
    same(own, ahead);
    QCOMPARE(ahead.edictOrder, first.edictOrder);

    // An index to build is built by the step, as without the thread.
    QVERIFY(QFile::remove(m_dir->filePath(QStringLiteral("edict.ndx"))));
    const Start rebuilt = start(true);
    QCOMPARE(rebuilt.builds, std::vector<std::string>{"Building Edict Index File..."});
    QCOMPARE(rebuilt.edictOrder, first.edictOrder);
}

void MainWindowTest::everyControlOfAnOptionShowsIt() {
    auto w = startWindow();
    QVERIFY(w);
    preferences::WindowOptions& options = w->options();
    auto act = [&w](const char* n) { return w->findChild<QAction*>(QString::fromLatin1(n)); };
    auto btn = [&w](const char* n) { return w->findChild<QToolButton*>(QString::fromLatin1(n)); };
    auto spin = [&w](const char* n) { return w->findChild<QSpinBox*>(QString::fromLatin1(n)); };

    // Changed by the program: the box, the menu items and the buttons follow.
    options.maxMatches.set(50);
    QCOMPARE(spin("spnMatchCnt")->value(), 50);
    QVERIFY(act("mnuMaxMatches50")->isChecked());
    QVERIFY(!act("mnuMaxMatches20")->isChecked());
    options.matchMode.set(search::MatchMode::End);
    QVERIFY(btn("chkMatchEnd")->isChecked() && act("mnuMatchEnd")->isChecked());
    QVERIFY(!btn("chkMatchStart")->isChecked() && !act("mnuMatchStart")->isChecked());
    options.maxRadicalMatches.set(30);
    QCOMPARE(spin("spnMaxRadMatch")->value(), 30);

    // Changed by a control: the option and the other controls follow.
    const bool caseSensitive = options.caseSensitive.value();
    btn("chkCaseSensitive")->click();
    QCOMPARE(options.caseSensitive.value(), !caseSensitive);
    QCOMPARE(act("mnuCaseSensitive")->isChecked(), !caseSensitive);
    act("mnuMaxMatches5")->trigger();
    QCOMPARE(options.maxMatches.value(), 5);
    QCOMPARE(spin("spnMatchCnt")->value(), 5);
    act("mnuDLengthSort")->trigger();
    QCOMPARE(options.dictSortMode.value(), search::ListSortMode::Length);
    QVERIFY(btn("chkDlengthSort")->isChecked() && !btn("chkDposSort")->isChecked());

    // Save Options writes what the options hold; the next start reads it.
    act("mnuSaveOptions")->trigger();
    w.reset();
    auto again = startWindow();
    QVERIFY(again);
    QCOMPARE(again->options().maxMatches.value(), 5);
    QCOMPARE(again->options().matchMode.value(), search::MatchMode::End);
    QCOMPARE(again->options().caseSensitive.value(), !caseSensitive);
    QCOMPARE(again->options().maxRadicalMatches.value(), 30);
    QCOMPARE(again->options().dictSortMode.value(), search::ListSortMode::Length);
    QVERIFY(again->findChild<QAction*>(QStringLiteral("mnuMaxMatches5"))->isChecked());
    QVERIFY(again->findChild<QToolButton*>(QStringLiteral("chkMatchEnd"))->isChecked());
}

QTEST_MAIN(MainWindowTest)
#include "main_window_test.moc"
