// MainWindow: the main menu, the pop-up menus of the lists, and the wiring of
// every command to its operation.

#include "app/about_dialog.h"
#include "app/help_window.h"
#include "app/main_window.h"
#include "app/option_binder_widget.h"
#include "app/pane_area_widget.h"
#include "app/pane_widget.h"
#include "app/result_list_widget.h"
#include "input/input_area_widget.h"
#include "input/input_commands_widget.h"
#include "study/study_commands_widget.h"

#include <QAction>
#include <QActionGroup>
#include <QComboBox>
#include <QMenu>
#include <QMenuBar>
#include <QSpinBox>
#include <QToolButton>

#include <tuple>

namespace lexi::app {

namespace {
// The values offered by "&Max Word Matches".
constexpr int kMaxMatchValues[] = {1, 2, 3, 4, 5, 10, 20, 30, 50, 100, 200, 500, 1000, 10000};

// A menu's caption as it is read out: without its access-key marker and dots.
QString spokenCaption(const QString& caption) {
    QString spoken;
    for (qsizetype i = 0; i < caption.size(); ++i) {
        // The "&" is skipped and the character after it is kept, so "&File" reads "File" and
        // "A&&B" reads "A&B". A lone "&" at the end is kept.
        if (caption[i] == QLatin1Char('&') && i + 1 < caption.size()) {
            ++i; // "&&" is a plain "&", "&x" marks x
        }
        spoken += caption[i];
    }
    // Trailing dots are dropped, so "&Open List..." is read as "Open List".
    while (spoken.endsWith(QLatin1Char('.'))) {
        spoken.chop(1);
    }
    return spoken;
}
} // namespace

// Creates the action with its caption, object name, shortcut and check mode, and stores it in
// m_actions under the same name. The names are how connectCommands and the other connect functions
// later reach each command.
QAction* MainWindow::addItem(QMenu* menu, const char* name, const QString& caption,
                             const QKeySequence& shortcut, bool checkable) {
    QAction* a = menu->addAction(caption);
    a->setObjectName(QString::fromLatin1(name));
    // An empty key sequence leaves the item without a shortcut.
    a->setShortcut(shortcut);
    a->setCheckable(checkable);
    m_actions[name] = a;
    return a;
}

// Builds the menu bar from top to bottom, and the order of the calls is the order on screen. Each
// menu and item is stored in m_actions by its object name. Checkable items are tied to an option
// through bindCheck, or through bindChoice for one value of a multi-valued option. Plain items get
// no handler here; connectCommands and the other connect functions wire them later by name.
void MainWindow::buildMenus() {
    QMenuBar* bar = menuBar();
    bar->setObjectName(QStringLiteral("mnuMain"));
    bar->setAccessibleName(QStringLiteral("Menu bar"));
    // A submenu is stored under its name by its menuAction, so it can be found like an item. Its
    // accessible name is its spoken caption, e.g. "Clipboard Link" for "&Clipboard Link".
    auto sub = [this](QMenu* parent, const char* name, const QString& caption) {
        QMenu* m = parent->addMenu(caption);
        m->setObjectName(QString::fromLatin1(name));
        m->setAccessibleName(spokenCaption(caption));
        m_actions[name] = m->menuAction();
        return m;
    };
    // Same as sub, but the menu goes straight onto the menu bar.
    auto top = [this, bar](const char* name, const QString& caption) {
        QMenu* m = bar->addMenu(caption);
        m->setObjectName(QString::fromLatin1(name));
        m->setAccessibleName(spokenCaption(caption));
        m_actions[name] = m->menuAction();
        return m;
    };
    // Ctrl plus one key, e.g. ctrl(Qt::Key_O) gives Ctrl+O.
    const auto ctrl = [](Qt::Key k) { return QKeySequence(Qt::CTRL | k); };

    QMenu* file = top("mnuFile", QStringLiteral("&File"));
    addItem(file, "mnuOpenList", QStringLiteral("&Open List..."), ctrl(Qt::Key_O));
    addItem(file, "mnuOpenInput", QStringLiteral("Open I&nput File..."), QKeySequence(Qt::Key_F12));
    addItem(file, "mnuSaveList", QStringLiteral("&Save List"), ctrl(Qt::Key_S));
    addItem(file, "mnuSaveListAs", QStringLiteral("Save List &As..."));
    addItem(file, "mnuExportList", QStringLiteral("Expor&t Study List..."));
    addItem(file, "mnuImportList", QStringLiteral("I&mport Study List..."));
    addItem(file, "mnuSaveInputAs", QStringLiteral("Save &Input As..."));
    addItem(file, "mnuPageSetup", QStringLiteral("Page S&etup..."));
    addItem(file, "mnuPrintOptions", QStringLiteral("P&rint Options..."));
    addItem(file, "mnuPrintPreview", QStringLiteral("Print Pre&view..."));
    addItem(file, "mnuPrint", QStringLiteral("&Print..."), ctrl(Qt::Key_P));
    addItem(file, "mnuExportPdf", QStringLiteral("Export P&DF..."));
    addItem(file, "mnuExit", QStringLiteral("E&xit"));
    // The recent study lists follow this separator.
    file->addSeparator()->setObjectName(QStringLiteral("mnuMRUSeparator"));

    QMenu* edit = top("mnuEdit", QStringLiteral("&Edit"));
    addItem(edit, "mnuUndo", QStringLiteral("&Undo"), ctrl(Qt::Key_Z));
    addItem(edit, "mnuCut", QStringLiteral("Cu&t"), ctrl(Qt::Key_X));
    addItem(edit, "mnuCopy", QStringLiteral("&Copy"), ctrl(Qt::Key_C));
    addItem(edit, "mnuPaste", QStringLiteral("&Paste"), ctrl(Qt::Key_V));
    addItem(edit, "mnuDelete", QStringLiteral("&Delete"));
    addItem(edit, "mnuFindSelected", QStringLiteral("&Find Selected"), ctrl(Qt::Key_F));
    addItem(edit, "mnuSelectAll", QStringLiteral("&Select All"), ctrl(Qt::Key_A));

    QMenu* view = top("mnuView", QStringLiteral("&View"));
    // The pane items: the item's check mark was flipped by the click; the
    // pane follows it, and the check marks then follow the panes shown.
    const auto paneItem = [this, view](const char* name, const QString& caption,
                                       const QKeySequence& shortcut,
                                       preferences::Option<bool>& option, Pane pane) {
        // The callback here passes the new check state to onViewPane and does not set the option
        // itself. The toggles further down set their option first.
        bindCheck(addItem(view, name, caption, shortcut, true), option,
                  [this, pane](bool on) { onViewPane(pane, on); });
    };
    paneItem("mnuShowInput", QStringLiteral("&Input Area"), ctrl(Qt::Key_I), m_options.showInput,
             Pane::Input);
    paneItem("mnuShowKanji", QStringLiteral("&Kanji Info"), ctrl(Qt::Key_K), m_options.showKanji,
             Pane::Kanji);
    paneItem("mnuShowDict", QStringLiteral("&Dictionary"), ctrl(Qt::Key_D), m_options.showDict,
             Pane::Dict);
    paneItem("mnuShowStudy", QStringLiteral("&Study List"), ctrl(Qt::Key_U), m_options.showStudy,
             Pane::Study);
    // Show All, Save Position/Sizes and Save View Settings are plain commands, connected in
    // connectCommands.
    addItem(view, "mnuShowAll", QStringLiteral("Show &All..."));
    view->addSeparator();
    // This toggle and the three after it set the option before applying the change, so the option
    // already holds the new value when the handler runs.
    bindCheck(addItem(view, "mnuShowToolBars", QStringLiteral("&Toolbars"), ctrl(Qt::Key_T), true),
              m_options.showToolbars, [this](bool on) {
                  m_options.showToolbars.set(on);
                  onToolbars(on);
              });
    bindCheck(addItem(view, "mnuShowStatusbar", QStringLiteral("Status &Bar"), {}, true),
              m_options.showStatusBar, [this](bool on) {
                  m_options.showStatusBar.set(on);
                  onStatusBar(on);
              });
    bindCheck(
        addItem(view, "mnuMenuTitle", QStringLiteral("&Menu/Titlebar"), ctrl(Qt::Key_M), true),
        m_options.menuTitle, [this](bool on) {
            m_options.menuTitle.set(on);
            onMenuTitle(on);
        });
    bindCheck(addItem(view, "mnuStayOnTop", QStringLiteral("Stay &on Top"), {}, true),
              m_options.stayOnTop, [this](bool on) {
                  m_options.stayOnTop.set(on);
                  onStayOnTop(on);
              });
    // The tray item is built and bound to its option but stays hidden, so the option is kept
    // without being offered in the menu.
    QAction* tray =
        addItem(view, "mnuUseTaskbarTray", QStringLiteral("&Use Taskbar Tray"), {}, true);
    tray->setVisible(false);
    bindCheck(tray, m_options.useTaskbarTray);
    view->addSeparator();
    addItem(view, "mnuSavePosition", QStringLiteral("Save &Position/Sizes..."));
    addItem(view, "mnuSaveView", QStringLiteral("Save &View Settings..."));

    QMenu* options = top("mnuOptions", QStringLiteral("&Options"));
    QMenu* clip = sub(options, "mnuOptClipboard", QStringLiteral("&Clipboard Link"));
    // Bound without a callback, so only the option changes when this is clicked.
    bindCheck(addItem(clip, "mnuCLignoreASCII", QStringLiteral("Ignore &ASCII"), {}, true),
              m_options.clipboardIgnoreAscii);

    QMenu* input = sub(options, "mnuOptInput", QStringLiteral("&Input Area"));
    // SetClipboardLink gets the new state. The input commands can also change the link, and
    // connectCommands copies that back into the option.
    bindCheck(addItem(input, "mnuClipboardLink", QStringLiteral("&Clipboard Link"), ctrl(Qt::Key_L),
                      true),
              m_options.clipboardLink, [this](bool on) { SetClipboardLink(on); });
    bindCheck(
        addItem(input, "mnuRomajiInput", QStringLiteral("&Romaji Input"), ctrl(Qt::Key_R), true),
        m_options.romajiInput, [this](bool on) {
            SetRomajiInput(on);
            // Switched by its command, romaji input also selects the
            // whole text with Auto Select All, so the next typing
            // replaces it.
            if (m_options.autoSelectAll.value()) {
                m_inputArea->selectAll();
            }
        });
    QMenu* code = sub(input, "mnuDefaultInputType", QStringLiteral("&Default Input Type"));
    // The two code items form an exclusive group. Each one stands for one index of
    // defaultCodeIndex: 0 for SJIS, 1 for EUC.
    auto* codeGroup = new QActionGroup(this);
    for (const auto& [name, caption, index] : {std::tuple{"mnuSJIS", QStringLiteral("&SJIS"), 0},
                                               std::tuple{"mnuEUC", QStringLiteral("&EUC"), 1}}) {
        QAction* a = addItem(code, name, caption, {}, true);
        codeGroup->addAction(a);
        bindChoice(a, m_options.defaultCodeIndex, index);
    }
    QMenu* maxm = sub(input, "mnuMaxMatches", QStringLiteral("&Max Word Matches"));
    auto* maxGroup = new QActionGroup(this);
    // These items are built without addItem. Each name is made from its value, e.g.
    // "mnuMaxMatches50", the value is also kept as the action's data, and no item has a shortcut.
    for (int v : kMaxMatchValues) {
        const std::string name = "mnuMaxMatches" + std::to_string(v);
        QAction* a = maxm->addAction(QString::number(v));
        a->setObjectName(QString::fromStdString(name));
        a->setCheckable(true);
        a->setData(v);
        maxGroup->addAction(a);
        m_actions[name] = a;
        // Each item is tied to its own value of maxMatches, so choosing "100" selects the value
        // 100.
        bindChoice(a, m_options.maxMatches, v);
    }
    QMenu* strip = sub(input, "mnuTryRemoveChars", QStringLiteral("&Try Remove Chars"));
    // The checkbox and Enter Characters share one submenu. Enter Characters is connected in
    // connectCommands to the input commands.
    bindCheck(addItem(strip, "mnuTryStripMiscChars", QStringLiteral("&On Search Try Removed Match"),
                      {}, true),
              m_options.tryRemovedMatch);
    addItem(strip, "mnuEnterChars", QStringLiteral("&Enter Characters..."));
    bindCheck(addItem(input, "mnuMatchSubstrings", QStringLiteral("Matc&h Substrings"), {}, true),
              m_options.matchSubstrings);
    bindCheck(addItem(input, "mnuCaseSensitive", QStringLiteral("Case Sens&itive Match"), {}, true),
              m_options.caseSensitive);
    auto* modeGroup = new QActionGroup(this);
    // With ExclusiveOptional, at most one match mode is checked, and the checked one can be
    // unchecked so that none is.
    modeGroup->setExclusionPolicy(QActionGroup::ExclusionPolicy::ExclusiveOptional);
    for (const auto& [name, caption, mode] :
         {std::tuple{"mnuMatchStart", QStringLiteral("Match &Start"), search::MatchMode::Start},
          std::tuple{"mnuMatchAnywhere", QStringLiteral("Match &Anywhere"),
                     search::MatchMode::Anywhere},
          std::tuple{"mnuMatchEnd", QStringLiteral("Match &End"), search::MatchMode::End},
          std::tuple{"mnuMatchWhole", QStringLiteral("Match &Whole Word"),
                     search::MatchMode::WholeWord}}) {
        // The mode items go straight into the Input Area submenu, not into a submenu of their own.
        QAction* a = addItem(input, name, caption, {}, true);
        modeGroup->addAction(a);
        bindChoice(a, m_options.matchMode, mode);
    }
    bindCheck(addItem(input, "mnuIAautoSelectAll", QStringLiteral("A&uto Select All"), {}, true),
              m_options.autoSelectAll);
    bindCheck(addItem(input, "mnuInputWordWrap", QStringLiteral("Word Wra&p"), {}, true),
              m_options.wordWrap, [this](bool on) {
                  m_options.wordWrap.set(on);
                  onWordWrap(on);
              });
    addItem(input, "mnuMatchFont", QStringLiteral("Match Fo&nt..."));
    addItem(input, "mnuInputFont", QStringLiteral("&Font..."));

    QMenu* kanji = sub(options, "mnuOptKanji", QStringLiteral("&Kanji Info"));
    // The menu item shows the panel when the toolbar toggle is up, and hides
    // it when the toggle is down.
    bindCheck(
        addItem(kanji, "mnuRadPanel", QStringLiteral("&Radical Lookup"), ctrl(Qt::Key_Y), true),
        m_options.radicalPanel, [this](bool) { SetRadicalPanel(!m_options.radicalPanel.value()); });
    // SetDrawKanji stores the state itself and builds the drawing window on first use. Closing
    // that window clears the option again.
    bindCheck(addItem(kanji, "mnuDrawKanji", QStringLiteral("Dra&w Kanji"), ctrl(Qt::Key_J), true),
              m_options.drawKanji, [this](bool on) { SetDrawKanji(on); });
    // Add All Kanji gets no binding or handler here.
    addItem(kanji, "mnuAddAllKanji", QStringLiteral("A&dd All Kanji"));
    QMenu* ksort = sub(kanji, "mnuKSortMode", QStringLiteral("&Sort Mode"));
    auto* kGroup = new QActionGroup(this);
    // The sort modes, like the match modes, allow at most one checked item and allow none.
    kGroup->setExclusionPolicy(QActionGroup::ExclusionPolicy::ExclusiveOptional);
    for (const auto& [name, caption, mode] :
         {std::tuple{"mnuKautoSort", QStringLiteral("A&uto Sort"), search::ListSortMode::Auto},
          std::tuple{"mnuKPosSort", QStringLiteral("&Position in Input"),
                     search::ListSortMode::Position}}) {
        QAction* a = addItem(ksort, name, caption, {}, true);
        kGroup->addAction(a);
        // The mode is copied into m, so the lambda captures a plain variable rather than the
        // structured binding.
        const search::ListSortMode m = mode;
        // Choosing a mode also applies it to the Kanji list at once through ApplyKanjiSortMode.
        bindChoice(a, m_options.kanjiSortMode, m, [this, m] { ApplyKanjiSortMode(m); });
    }
    bindCheck(addItem(kanji, "mnuKautoClear", QStringLiteral("&Auto Clear"), {}, true),
              m_options.kanjiAutoClear);
    bindCheck(addItem(kanji, "mnuKAutoSizeColumns", QStringLiteral("Auto Si&ze Columns"), {}, true),
              m_options.kanjiAutoSizeColumns, [this](bool on) {
                  m_options.kanjiAutoSizeColumns.set(on);
                  // onAutoSizeColumns gets the Kanji list itself. The Dictionary and Study items
                  // below pass their own lists the same way.
                  onAutoSizeColumns(m_kanjiList, on);
              });
    addItem(kanji, "mnuKanjiFont", QStringLiteral("&Font..."));

    QMenu* dict = sub(options, "mnuOptDict", QStringLiteral("&Dictionary"));
    QMenu* dsort = sub(dict, "mnuDSortMode", QStringLiteral("&Sort Mode"));
    auto* dGroup = new QActionGroup(this);
    dGroup->setExclusionPolicy(QActionGroup::ExclusionPolicy::ExclusiveOptional);
    // The Dictionary offers Length as a third order, next to Auto and Position.
    for (const auto& [name, caption, mode] :
         {std::tuple{"mnuDautoSort", QStringLiteral("A&uto Sort"), search::ListSortMode::Auto},
          std::tuple{"mnuDPosSort", QStringLiteral("&Position in Input"),
                     search::ListSortMode::Position},
          std::tuple{"mnuDLengthSort", QStringLiteral("&Length"), search::ListSortMode::Length}}) {
        QAction* a = addItem(dsort, name, caption, {}, true);
        dGroup->addAction(a);
        const search::ListSortMode m = mode;
        bindChoice(a, m_options.dictSortMode, m, [this, m] { ApplyDictSortMode(m); });
    }
    bindCheck(addItem(dict, "mnuDautoClear", QStringLiteral("&Auto Clear"), {}, true),
              m_options.dictAutoClear);
    bindCheck(addItem(dict, "mnuDAutoSizeColumns", QStringLiteral("Auto Si&ze Columns"), {}, true),
              m_options.dictAutoSizeColumns, [this](bool on) {
                  m_options.dictAutoSizeColumns.set(on);
                  onAutoSizeColumns(m_dictList, on);
              });
    addItem(dict, "mnuDictFont", QStringLiteral("&Font..."));

    QMenu* study = sub(options, "mnuOptStudy", QStringLiteral("S&tudy List"));
    // Ctrl+B opens the cards. connectFlashcardCommands wires this item, the Study List's button
    // and the font item.
    addItem(study, "mnuFlashCards", QStringLiteral("&Flash Cards"), ctrl(Qt::Key_B));
    // The order is read when the cards open; it is not stored, so every run
    // starts in list order.
    bindCheck(addItem(study, "mnuFlashRandom", QStringLiteral("Random Flash&card Order"), {}, true),
              m_options.flashcardRandomOrder);
    addItem(study, "mnuFlashcardFont", QStringLiteral("F&lashcard Font..."));
    // The Study List's Auto Sort, Auto Save and Auto Open only change their options here.
    bindCheck(addItem(study, "mnuSautoSort", QStringLiteral("&Auto Sort"), {}, true),
              m_options.studyAutoSort);
    bindCheck(addItem(study, "mnuSautoSave", QStringLiteral("Auto &Save"), {}, true),
              m_options.studyAutoSave);
    bindCheck(addItem(study, "mnuSautoOpen", QStringLiteral("Auto &Open"), {}, true),
              m_options.studyAutoOpen);
    bindCheck(addItem(study, "mnuSAutoSizeColumns", QStringLiteral("Auto Si&ze Columns"), {}, true),
              m_options.studyAutoSizeColumns, [this](bool on) {
                  m_options.studyAutoSizeColumns.set(on);
                  onAutoSizeColumns(m_studyList, on);
              });
    addItem(study, "mnuStudyFont", QStringLiteral("Fo&nt..."));

    QMenu* misc = sub(options, "mnuOptMisc", QStringLiteral("&Misc"));
    bindCheck(
        addItem(misc, "mnuShowRomaji", QStringLiteral("&Show Romaji in Status Bar"), {}, true),
        m_options.showRomaji);
    // onKanjiDoubleClick and onDictDoubleClick read this option after their search, to move the
    // row to the Study List.
    bindCheck(addItem(misc, "mnuDblClickAddSudy",
                      QStringLiteral("&Add to Study List on Double-click "), {}, true),
              m_options.doubleClickAddsToStudy);
    addItem(misc, "mnuStatusBarFont", QStringLiteral("Status &Bar Font..."));

    bindCheck(addItem(options, "mnuCommonFirst", QStringLiteral("Common Words &First"), {}, true),
              m_options.commonFirst);
    // The Form column shows while conjugated forms are found.
    bindCheck(
        addItem(options, "mnuConjugations", QStringLiteral("Find Co&njugated Forms"), {}, true),
        m_options.conjugatedForms, [this](bool on) {
            // The option is set first, then the Dictionary column captions are rebuilt from it.
            // DictColumnCaptions(on) gives the set with or without the Form column.
            m_options.conjugatedForms.set(on);
            m_dictRows.setColumnCaptions(search::DictColumnCaptions(on));
        });
    bindCheck(addItem(options, "mnuLoadDictionariesinMemory",
                      QStringLiteral("&Load Data in Memory"), {}, true),
              m_options.loadInMemory, [this](bool on) { onLoadDataInMemory(on); });
    QMenu* ime = sub(options, "mnuIME", QStringLiteral("&Japanese Font System"));
    // Setup and Run Now are connected in connectCommands, to onIMEsetup and RunDisplaySystem.
    addItem(ime, "mnuIMEsetup", QStringLiteral("&Setup..."));
    addItem(ime, "mnuIMErun", QStringLiteral("&Run Now"), ctrl(Qt::Key_W));
    // Save Options sits directly in the Options menu, after the Japanese Font System submenu.
    addItem(options, "mnuSaveOptions", QStringLiteral("&Save Options..."));

    QMenu* help = top("mnuHelp", QStringLiteral("&Help"));
    // The help items and About are connected in connectCommands.
    addItem(help, "mnuHelpContents", QStringLiteral("&Contents"));
    addItem(help, "mnuHelpIndex", QStringLiteral("&Index"));
    addItem(help, "mnuAbout", QStringLiteral("&About..."));
}

// Builds one pop-up menu per list. Each item's object name is the menu's name plus a suffix, e.g.
// "popKanjiRemoveSelected", and is stored in m_actions. withCopy is false only for the Study
// List's menu, so that menu has no Copy to Study List item and no separator.
void MainWindow::buildPopupMenus() {
    auto popup = [this](const char* name, ResultListWidget* list, bool withCopy) {
        // The window is the menu's parent, so the menu lives as long as the window.
        auto* m = new QMenu(this);
        m->setObjectName(QString::fromLatin1(name));
        m->setAccessibleName(list->accessibleName() + QStringLiteral(" menu"));
        const std::string base(name);
        // m and base are captured by reference. This is fine because item is only called while
        // popup itself runs.
        auto item = [&](const char* suffix, const QString& caption) {
            QAction* a = m->addAction(caption);
            const std::string n = base + suffix;
            a->setObjectName(QString::fromStdString(n));
            m_actions[n] = a;
            return a;
        };
        if (withCopy) {
            connect(item("CopyToStudy", QStringLiteral("Copy to &Study List")), &QAction::triggered,
                    this, [this, list] { copyToStudyList(list); });
            m->addSeparator();
        }
        connect(item("RemoveSelected", QStringLiteral("&Remove Selected")), &QAction::triggered,
                this, [this, list] { onRemoveSelected(list); });
        connect(item("RemoveUnselected", QStringLiteral("Remove &Unselected")), &QAction::triggered,
                this, [this, list] { onRemoveUnselected(list); });
        connect(item("ToggleSelected", QStringLiteral("&Toggle Selected")), &QAction::triggered,
                this, [this, list] { onToggleSelected(list); });
        connect(item("ClearList", QStringLiteral("&Clear List")), &QAction::triggered, this,
                [this, list] { onClearList(list); });
        // The list is handed its menu to show. The same pointer is returned and kept in
        // m_kanjiPopup, m_dictPopup or m_studyPopup.
        list->setPopupMenu(m);
        return m;
    };
    m_kanjiPopup = popup("popKanji", m_kanjiList, true);
    m_dictPopup = popup("popDict", m_dictList, true);
    m_studyPopup = popup("popStudy", m_studyList, false);
}

// Wires each named menu item and toolbar button to its handler. The names used here are the object
// names given in buildMenus, buildPopupMenus or the toolbars. The radical, print and flashcard
// commands are wired by their own connect functions, called part way through.
void MainWindow::connectCommands() {
    // fn is forwarded into connect as the slot, with the window as the context object. Qt drops
    // each connection when the window is destroyed.
    auto onAction = [this](const char* name, auto&& fn) {
        connect(action(name), &QAction::triggered, this, std::forward<decltype(fn)>(fn));
    };
    auto onButton = [this](const char* name, auto&& fn) {
        connect(button(name), &QToolButton::clicked, this, std::forward<decltype(fn)>(fn));
    };

    // File and Edit.
    onAction("mnuExit", [this] { close(); });
    // The edit commands go to the InputCommands object. Its pointer is captured directly rather
    // than being read through this on each call.
    input::InputCommands* in = m_inputCmds;
    onAction("mnuUndo", [in] { in->undo(); });
    onAction("mnuCut", [in] { in->cut(); });
    onAction("mnuCopy", [in] { in->copy(); });
    onAction("mnuPaste", [in] { in->paste(); });
    onAction("mnuSelectAll", [in] { in->selectAll(); });
    onAction("mnuFindSelected", [in] { in->findSelected(); });
    // The toolbar's lookup button does the same as Find Selected.
    onButton("btnSelLookup", [in] { in->findSelected(); });
    onButton("spdAbort", [this] { onAbort(); });
    onButton("SpeedButton9", [in] { in->clear(); });
    onButton("SpeedButton6", [in] { in->openInputFile(); });
    onAction("mnuOpenInput", [in] { in->openInputFile(); });
    onButton("SpeedButton8", [in] { in->saveInputAs(); });
    onAction("mnuSaveInputAs", [in] { in->saveInputAs(); });
    onAction("mnuEnterChars", [in] { in->enterCharacters(); });
    // A search asked for by the input commands goes to both Kanji Info and the Dictionary.
    connect(in, &input::InputCommands::searchRequested, this,
            [this](const jtext::SjisBytes& text, bool autoSelect) {
                RunSearch(text, autoSelect, search::SearchTarget::Both);
            });
    // When the input commands switch the clipboard link themselves, the option is set to match.
    connect(in, &input::InputCommands::clipboardLinkChanged, this,
            [this](bool on) { m_options.clipboardLink.set(on); });
    connect(in, &input::InputCommands::defaultCodeIndexChanged, this,
            &MainWindow::SetDefaultCodeIndex);
    // Mouse moves over the Input Area are passed on to the input commands.
    connect(m_inputArea, &input::InputAreaWidget::mouseMoved, in,
            [in] { in->memoInputMouseMove(); });
    for (ResultListWidget* l : {m_kanjiList, m_dictList, m_studyList}) {
        // Hovering over a row gives onListHover the list and the row index.
        connect(l, &ResultListWidget::rowHovered, this,
                [this, l](int row) { onListHover(l, row); });
        // A row's hint does not outlive the mouse's stay over the list.
        connect(l, &ResultListWidget::mouseLeft, this, [this] { showHint(QString()); });
    }

    // View.
    const std::pair<PaneWidget*, Pane> paneWidgets[] = {{m_inputFrame, Pane::Input},
                                                        {m_kanjiFrame, Pane::Kanji},
                                                        {m_dictFrame, Pane::Dict},
                                                        {m_studyFrame, Pane::Study}};
    // Every pane has its own minimise and maximise buttons. The pane is copied into p so the
    // lambdas capture a plain value.
    for (const auto& [widget, pane] : paneWidgets) {
        const Pane p = pane;
        connect(widget, &PaneWidget::minimiseClicked, this, [this, p] { onMinimise(p); });
        connect(widget, &PaneWidget::maximiseClicked, this, [this, p] { onMaximise(p); });
    }
    onAction("mnuShowAll", [this] { onShowAll(); });
    onAction("mnuSavePosition", [this] { onSavePosition(); });
    onAction("mnuSaveView", [this] { onSaveView(); });

    connectRadicalCommands();

    // Columns and fonts.
    onAction("mnuInputFont", [this] { onFontCommand(FontTarget::Input); });
    onAction("mnuKanjiFont", [this] { onFontCommand(FontTarget::Kanji); });
    onAction("mnuDictFont", [this] { onFontCommand(FontTarget::Dict); });
    onAction("mnuStudyFont", [this] { onFontCommand(FontTarget::Study); });
    onAction("mnuStatusBarFont", [this] { onFontCommand(FontTarget::StatusBar); });
    onAction("mnuMatchFont", [this] { onFontCommand(FontTarget::Match); });

    // Lists.
    // The result lists' X clears them; the Study List's X removes the
    // selected rows, or asks before removing all (the user's own rows).
    onButton("btnSremove", [this] { m_studyCmds->removeSelectedOrAll(); });
    // In all three lists, Delete removes the selected rows, and a header click goes to
    // onHeaderClicked with the column.
    for (ResultListWidget* l : {m_kanjiList, m_dictList, m_studyList}) {
        connect(l, &ResultListWidget::deletePressed, this, [this, l] { onRemoveSelected(l); });
        connect(l, &ResultListWidget::headerClicked, this,
                [this, l](int column) { onHeaderClicked(l, column); });
    }
    // Each list's double-click has its own handler, because the three lists search different
    // targets.
    connect(m_kanjiList, &ResultListWidget::rowDoubleClicked, this,
            &MainWindow::onKanjiDoubleClick);
    connect(m_dictList, &ResultListWidget::rowDoubleClicked, this, &MainWindow::onDictDoubleClick);
    connect(m_studyList, &ResultListWidget::rowDoubleClicked, this,
            &MainWindow::onStudyDoubleClick);

    // Search from the Input Area.
    connect(m_inputArea, &input::InputAreaWidget::keyPressArrived, this, &MainWindow::onInputKey,
            Qt::DirectConnection);

    // The flashcard function wires Flash Cards, the Study List's flashcard button and Flashcard
    // Font. Random Flashcard Order was only bound to its option in buildMenus.
    connectPrintCommands();
    connectFlashcardCommands();

    // Data, saving, help.
    onAction("mnuSaveOptions", [this] { onSaveOptions(); });
    onAction("mnuIMEsetup", [this] { onIMEsetup(); });
    onAction("mnuIMErun", [this] { RunDisplaySystem(); });
    // The help window is made on first use, with this window as its parent, and is shared by
    // Contents and Index.
    onAction("mnuHelpContents", [this] {
        if (!m_help) {
            m_help = new HelpWindow(this);
        }
        m_help->showContents();
    });
    onAction("mnuHelpIndex", [this] {
        if (!m_help) {
            m_help = new HelpWindow(this);
        }
        m_help->showIndex();
    });
    // About is a modal dialog on the stack. It exists only while exec runs.
    onAction("mnuAbout", [this] {
        TfmAbout about(this);
        about.exec();
    });
}

} // namespace lexi::app
