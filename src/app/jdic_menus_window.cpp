// TfrmJdic: the main menu, the pop-up menus of the lists, and the wiring of
// every command to its operation.

#include "app/about_dialog.h"
#include "app/help_window.h"
#include "app/jdic_window.h"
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

namespace lexi::app {

namespace {
// The values offered by "&Max Word Matches".
constexpr int kMaxMatchValues[] = {1, 2, 3, 4, 5, 10, 20, 30, 50, 100, 200, 500, 1000, 10000};

// A menu's caption as it is read out: without its access-key marker and dots.
QString spokenCaption(const QString& caption) {
    // Walks the caption once. An '&' followed by another character is dropped and that character
    // kept, so "&File" reads "File" and "A&&B" reads "A&B".
    QString spoken;
    for (qsizetype i = 0; i < caption.size(); ++i) {
        // A lone '&' at the very end has nothing after it and is kept.
        if (caption[i] == QLatin1Char('&') && i + 1 < caption.size()) {
            ++i; // "&&" is a plain "&", "&x" marks x
        }
        spoken += caption[i];
    }
    // Every trailing dot is removed, so "Save List &As..." ends as "Save List As"; dots elsewhere
    // stay.
    while (spoken.endsWith(QLatin1Char('.'))) {
        spoken.chop(1);
    }
    return spoken;
}
} // namespace

// Creates one menu item and records it in m_actions under its object name, which is how later code
// refers to it. Giving a second item the same name would overwrite the map entry, while both items
// stay in the menu.
QAction* TfrmJdic::addItem(QMenu* menu, const char* name, const QString& caption,
                           const QKeySequence& shortcut, bool checkable) {
    QAction* a = menu->addAction(caption);
    a->setObjectName(QString::fromLatin1(name));
    a->setShortcut(shortcut);
    a->setCheckable(checkable);
    m_actions[name] = a;
    return a;
}

// Builds the whole menu bar. Every menu and item gets an object name and an m_actions entry, and
// connectCommands refers to them by these same names.
void TfrmJdic::buildMenus() {
    QMenuBar* bar = menuBar();
    bar->setObjectName(QStringLiteral("mnuMain"));
    bar->setAccessibleName(QStringLiteral("Menu bar"));
    // sub and top differ only in where the menu is added. Both record the menu's own action under
    // the menu's name, so a submenu can be looked up like any item.
    auto sub = [this](QMenu* parent, const char* name, const QString& caption) {
        QMenu* m = parent->addMenu(caption);
        m->setObjectName(QString::fromLatin1(name));
        m->setAccessibleName(spokenCaption(caption));
        m_actions[name] = m->menuAction();
        return m;
    };
    auto top = [this, bar](const char* name, const QString& caption) {
        QMenu* m = bar->addMenu(caption);
        m->setObjectName(QString::fromLatin1(name));
        m->setAccessibleName(spokenCaption(caption));
        m_actions[name] = m->menuAction();
        return m;
    };
    // For example, ctrl(Qt::Key_O) gives the Ctrl+O shortcut.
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
    addItem(view, "mnuShowInput", QStringLiteral("&Input Area"), ctrl(Qt::Key_I), true);
    addItem(view, "mnuShowKanji", QStringLiteral("&Kanji Info"), ctrl(Qt::Key_K), true);
    addItem(view, "mnuShowDict", QStringLiteral("&Dictionary"), ctrl(Qt::Key_D), true);
    addItem(view, "mnuShowStudy", QStringLiteral("&Study List"), ctrl(Qt::Key_U), true);
    addItem(view, "mnuShowAll", QStringLiteral("Show &All..."));
    view->addSeparator();
    addItem(view, "mnuShowToolBars", QStringLiteral("&Toolbars"), ctrl(Qt::Key_T), true);
    addItem(view, "mnuShowStatusbar", QStringLiteral("Status &Bar"), {}, true);
    addItem(view, "mnuMenuTitle", QStringLiteral("&Menu/Titlebar"), ctrl(Qt::Key_M), true);
    addItem(view, "mnuStayOnTop", QStringLiteral("Stay &on Top"), {}, true);
    // The tray item is created and recorded but hidden, so lookups by its name still find it.
    addItem(view, "mnuUseTaskbarTray", QStringLiteral("&Use Taskbar Tray"), {}, true)
        ->setVisible(false);
    view->addSeparator();
    addItem(view, "mnuSavePosition", QStringLiteral("Save &Position/Sizes..."));
    addItem(view, "mnuSaveView", QStringLiteral("Save &View Settings..."));
    // These seven View items start checked. Stay on Top and Use Taskbar Tray start unchecked.
    for (const char* n : {"mnuShowInput", "mnuShowKanji", "mnuShowDict", "mnuShowStudy",
                          "mnuShowToolBars", "mnuShowStatusbar", "mnuMenuTitle"}) {
        setCheck(action(n), true);
    }

    QMenu* options = top("mnuOptions", QStringLiteral("&Options"));
    QMenu* clip = sub(options, "mnuOptClipboard", QStringLiteral("&Clipboard Link"));
    addItem(clip, "mnuCLignoreASCII", QStringLiteral("Ignore &ASCII"), {}, true);

    QMenu* input = sub(options, "mnuOptInput", QStringLiteral("&Input Area"));
    addItem(input, "mnuClipboardLink", QStringLiteral("&Clipboard Link"), ctrl(Qt::Key_L), true);
    addItem(input, "mnuRomajiInput", QStringLiteral("&Romaji Input"), ctrl(Qt::Key_R), true);
    QMenu* code = sub(input, "mnuDefaultInputType", QStringLiteral("&Default Input Type"));
    // The default policy of a QActionGroup is exclusive, so once SJIS or EUC is checked, checking
    // one unchecks the other. Neither is checked here.
    auto* codeGroup = new QActionGroup(this);
    codeGroup->addAction(addItem(code, "mnuSJIS", QStringLiteral("&SJIS"), {}, true));
    codeGroup->addAction(addItem(code, "mnuEUC", QStringLiteral("&EUC"), {}, true));
    QMenu* maxm = sub(input, "mnuMaxMatches", QStringLiteral("&Max Word Matches"));
    auto* maxGroup = new QActionGroup(this);
    // These items are made directly instead of through addItem, so each carries its number as data
    // and has a name built from it. For example, 50 gives mnuMaxMatches50 with caption "50".
    for (int v : kMaxMatchValues) {
        const std::string name = "mnuMaxMatches" + std::to_string(v);
        QAction* a = maxm->addAction(QString::number(v));
        a->setObjectName(QString::fromStdString(name));
        a->setCheckable(true);
        a->setData(v);
        maxGroup->addAction(a);
        m_actions[name] = a;
        // v is captured by value, so each item passes its own number to SetMaxMatches.
        connect(a, &QAction::triggered, this, [this, v] { SetMaxMatches(v); });
    }
    QMenu* strip = sub(input, "mnuTryRemoveChars", QStringLiteral("&Try Remove Chars"));
    addItem(strip, "mnuTryStripMiscChars", QStringLiteral("&On Search Try Removed Match"), {},
            true);
    addItem(strip, "mnuEnterChars", QStringLiteral("&Enter Characters..."));
    addItem(input, "mnuMatchSubstrings", QStringLiteral("Matc&h Substrings"), {}, true);
    addItem(input, "mnuCaseSensitive", QStringLiteral("Case Sens&itive Match"), {}, true);
    auto* modeGroup = new QActionGroup(this);
    // ExclusiveOptional keeps at most one match mode checked but lets the checked one be
    // unchecked, leaving none.
    modeGroup->setExclusionPolicy(QActionGroup::ExclusionPolicy::ExclusiveOptional);
    modeGroup->addAction(addItem(input, "mnuMatchStart", QStringLiteral("Match &Start"), {}, true));
    modeGroup->addAction(
        addItem(input, "mnuMatchAnywhere", QStringLiteral("Match &Anywhere"), {}, true));
    modeGroup->addAction(addItem(input, "mnuMatchEnd", QStringLiteral("Match &End"), {}, true));
    modeGroup->addAction(
        addItem(input, "mnuMatchWhole", QStringLiteral("Match &Whole Word"), {}, true));
    addItem(input, "mnuIAautoSelectAll", QStringLiteral("A&uto Select All"), {}, true);
    addItem(input, "mnuInputWordWrap", QStringLiteral("Word Wra&p"), {}, true);
    addItem(input, "mnuMatchFont", QStringLiteral("Match Fo&nt..."));
    addItem(input, "mnuInputFont", QStringLiteral("&Font..."));

    QMenu* kanji = sub(options, "mnuOptKanji", QStringLiteral("&Kanji Info"));
    addItem(kanji, "mnuRadPanel", QStringLiteral("&Radical Lookup"), ctrl(Qt::Key_Y), true);
    addItem(kanji, "mnuDrawKanji", QStringLiteral("Dra&w Kanji"), ctrl(Qt::Key_J), true);
    addItem(kanji, "mnuAddAllKanji", QStringLiteral("A&dd All Kanji"));
    QMenu* ksort = sub(kanji, "mnuKSortMode", QStringLiteral("&Sort Mode"));
    auto* kGroup = new QActionGroup(this);
    // The kanji sort group has only Auto and Position, and like the dictionary group it allows no
    // item to be checked.
    kGroup->setExclusionPolicy(QActionGroup::ExclusionPolicy::ExclusiveOptional);
    kGroup->addAction(addItem(ksort, "mnuKautoSort", QStringLiteral("A&uto Sort"), {}, true));
    kGroup->addAction(
        addItem(ksort, "mnuKPosSort", QStringLiteral("&Position in Input"), {}, true));
    addItem(kanji, "mnuKautoClear", QStringLiteral("&Auto Clear"), {}, true);
    addItem(kanji, "mnuKAutoSizeColumns", QStringLiteral("Auto Si&ze Columns"), {}, true);
    addItem(kanji, "mnuKanjiFont", QStringLiteral("&Font..."));

    QMenu* dict = sub(options, "mnuOptDict", QStringLiteral("&Dictionary"));
    QMenu* dsort = sub(dict, "mnuDSortMode", QStringLiteral("&Sort Mode"));
    auto* dGroup = new QActionGroup(this);
    dGroup->setExclusionPolicy(QActionGroup::ExclusionPolicy::ExclusiveOptional);
    dGroup->addAction(addItem(dsort, "mnuDautoSort", QStringLiteral("A&uto Sort"), {}, true));
    dGroup->addAction(
        addItem(dsort, "mnuDPosSort", QStringLiteral("&Position in Input"), {}, true));
    dGroup->addAction(addItem(dsort, "mnuDLengthSort", QStringLiteral("&Length"), {}, true));
    addItem(dict, "mnuDautoClear", QStringLiteral("&Auto Clear"), {}, true);
    addItem(dict, "mnuDAutoSizeColumns", QStringLiteral("Auto Si&ze Columns"), {}, true);
    addItem(dict, "mnuDictFont", QStringLiteral("&Font..."));

    QMenu* study = sub(options, "mnuOptStudy", QStringLiteral("S&tudy List"));
    addItem(study, "mnuFlashCards", QStringLiteral("&Flash Cards"), ctrl(Qt::Key_B));
    addItem(study, "mnuFlashRandom", QStringLiteral("Random Flash&card Order"), {}, true);
    addItem(study, "mnuFlashcardFont", QStringLiteral("F&lashcard Font..."));
    addItem(study, "mnuSautoSort", QStringLiteral("&Auto Sort"), {}, true);
    addItem(study, "mnuSautoSave", QStringLiteral("Auto &Save"), {}, true);
    addItem(study, "mnuSautoOpen", QStringLiteral("Auto &Open"), {}, true);
    addItem(study, "mnuSAutoSizeColumns", QStringLiteral("Auto Si&ze Columns"), {}, true);
    addItem(study, "mnuStudyFont", QStringLiteral("Fo&nt..."));

    QMenu* misc = sub(options, "mnuOptMisc", QStringLiteral("&Misc"));
    addItem(misc, "mnuShowRomaji", QStringLiteral("&Show Romaji in Status Bar"), {}, true);
    addItem(misc, "mnuDblClickAddSudy", QStringLiteral("&Add to Study List on Double-click "), {},
            true);
    addItem(misc, "mnuStatusBarFont", QStringLiteral("Status &Bar Font..."));

    // Common Words First and Find Conjugated Forms are the only items here that start checked.
    addItem(options, "mnuCommonFirst", QStringLiteral("Common Words &First"), {}, true)
        ->setChecked(true);
    addItem(options, "mnuConjugations", QStringLiteral("Find Co&njugated Forms"), {}, true)
        ->setChecked(true);
    addItem(options, "mnuLoadDictionariesinMemory", QStringLiteral("&Load Data in Memory"), {},
            true);
    QMenu* ime = sub(options, "mnuIME", QStringLiteral("&Japanese Font System"));
    addItem(ime, "mnuIMEsetup", QStringLiteral("&Setup..."));
    addItem(ime, "mnuIMErun", QStringLiteral("&Run Now"), ctrl(Qt::Key_W));
    addItem(options, "mnuSaveOptions", QStringLiteral("&Save Options..."));

    QMenu* help = top("mnuHelp", QStringLiteral("&Help"));
    addItem(help, "mnuHelpContents", QStringLiteral("&Contents"));
    addItem(help, "mnuHelpIndex", QStringLiteral("&Index"));
    addItem(help, "mnuAbout", QStringLiteral("&About..."));
}

void TfrmJdic::buildPopupMenus() {
    // Builds the pop-up menu for one list. Each item is recorded as the menu name plus a suffix,
    // for example popKanjiClearList, and its handler captures that list, so one set of handlers
    // serves all three menus.
    auto popup = [this](const char* name, ResultListWidget* list, bool withCopy) {
        auto* m = new QMenu(this);
        m->setObjectName(QString::fromLatin1(name));
        m->setAccessibleName(list->accessibleName() + QStringLiteral(" menu"));
        const std::string base(name);
        // item captures base and m by reference; it is called only inside popup while both are
        // alive.
        auto item = [&](const char* suffix, const QString& caption) {
            QAction* a = m->addAction(caption);
            const std::string n = base + suffix;
            a->setObjectName(QString::fromStdString(n));
            m_actions[n] = a;
            return a;
        };
        // Only the kanji and dictionary menus get Copy to Study List, followed by a separator.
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
        // The list is given the menu to open, while the window stays the menu's Qt parent.
        list->setPopupMenu(m);
        return m;
    };
    m_popKanji = popup("popKanji", m_elstKanji, true);
    m_popDict = popup("popDict", m_elstDict, true);
    m_popStudy = popup("popStudy", m_elstStudy, false);
}

void TfrmJdic::connectCommands() {
    // Both helpers look the sender up by name and connect its triggered or clicked signal.
    // Handlers that take a bool receive the checked state, and handlers that take nothing ignore
    // it.
    auto onAction = [this](const char* name, auto&& fn) {
        connect(action(name), &QAction::triggered, this, std::forward<decltype(fn)>(fn));
    };
    auto onButton = [this](const char* name, auto&& fn) {
        connect(button(name), &QToolButton::clicked, this, std::forward<decltype(fn)>(fn));
    };

    // File and Edit.
    onAction("mnuExit", [this] { close(); });
    // Edit items and several toolbar buttons go to the same InputCommands methods, so an item and
    // its button do the same thing.
    input::InputCommands* in = m_inputCmds;
    onAction("mnuUndo", [in] { in->undo(); });
    onAction("mnuCut", [in] { in->cut(); });
    onAction("mnuCopy", [in] { in->copy(); });
    onAction("mnuPaste", [in] { in->paste(); });
    onAction("mnuSelectAll", [in] { in->selectAll(); });
    onAction("mnuFindSelected", [in] { in->findSelected(); });
    onButton("btnSelLookup", [in] { in->findSelected(); });
    onButton("spdAbort", [this] { onAbort(); });
    onButton("SpeedButton9", [in] { in->clear(); });
    onButton("SpeedButton6", [in] { in->openInputFile(); });
    onAction("mnuOpenInput", [in] { in->openInputFile(); });
    onButton("SpeedButton8", [in] { in->saveInputAs(); });
    onAction("mnuSaveInputAs", [in] { in->saveInputAs(); });
    onAction("mnuEnterChars", [in] { in->enterCharacters(); });
    // A search started from the input area targets both kanji and dictionary, unlike the list
    // double-clicks, which choose one target.
    connect(in, &input::InputCommands::searchRequested, this,
            [this](const jtext::SjisBytes& text, bool autoSelect) {
                RunSearch(text, autoSelect, search::SearchTarget::Both);
            });
    // When the input side changes the clipboard link, the toolbar button and the menu item are
    // both set to match.
    connect(in, &input::InputCommands::clipboardLinkChanged, this, [this](bool on) {
        setDown(button("chkClipboardLink"), on);
        setCheck(action("mnuClipboardLink"), on);
    });
    connect(in, &input::InputCommands::defaultCodeIndexChanged, this,
            &TfrmJdic::SetDefaultCodeIndex);
    // All four options are re-read together by syncInputOptions, whichever one was triggered.
    for (const char* name :
         {"mnuIAautoSelectAll", "mnuTryStripMiscChars", "mnuShowRomaji", "mnuCLignoreASCII"}) {
        onAction(name, [this] { syncInputOptions(); });
    }
    connect(m_memoInput, &input::InputAreaWidget::mouseMoved, in,
            [in] { in->memoInputMouseMove(); });
    // Hovering a row in any of the three lists goes to onListHover with that list.
    for (ResultListWidget* l : {m_elstKanji, m_elstDict, m_elstStudy}) {
        connect(l, &ResultListWidget::rowHovered, this,
                [this, l](int row) { onListHover(l, row); });
        // A row's hint does not outlive the mouse's stay over the list.
        connect(l, &ResultListWidget::mouseLeft, this, [this] { showHint(QString()); });
    }

    // View.
    const std::pair<const char*, Pane> panes[] = {{"mnuShowInput", Pane::Input},
                                                  {"mnuShowKanji", Pane::Kanji},
                                                  {"mnuShowDict", Pane::Dict},
                                                  {"mnuShowStudy", Pane::Study}};
    // The binding is copied into p because a C++17 lambda cannot capture a structured binding.
    for (const auto& [name, pane] : panes) {
        const Pane p = pane;
        connect(action(name), &QAction::triggered, this, [this, p](bool on) { onViewPane(p, on); });
    }
    const std::pair<PaneWidget*, Pane> paneWidgets[] = {{m_pnlInput, Pane::Input},
                                                        {m_pnlKanji, Pane::Kanji},
                                                        {m_pnlDict, Pane::Dict},
                                                        {m_pnlStudy, Pane::Study}};
    // Each pane's minimise and maximise buttons report through the pane's own enum value.
    for (const auto& [widget, pane] : paneWidgets) {
        const Pane p = pane;
        connect(widget, &PaneWidget::minimiseClicked, this, [this, p] { onMinimise(p); });
        connect(widget, &PaneWidget::maximiseClicked, this, [this, p] { onMaximise(p); });
    }
    onAction("mnuShowAll", [this] { onShowAll(); });
    connect(action("mnuShowToolBars"), &QAction::triggered, this, &TfrmJdic::onToolbars);
    connect(action("mnuShowStatusbar"), &QAction::triggered, this, &TfrmJdic::onStatusBar);
    connect(action("mnuMenuTitle"), &QAction::triggered, this, &TfrmJdic::onMenuTitle);
    connect(action("mnuStayOnTop"), &QAction::triggered, this, &TfrmJdic::onStayOnTop);
    onAction("mnuSavePosition", [this] { onSavePosition(); });
    onAction("mnuSaveView", [this] { onSaveView(); });

    // Options shared by a button and a menu item: one operation each.
    onButton("chkClipboardLink", [this](bool on) { SetClipboardLink(on); });
    onAction("mnuClipboardLink", [this](bool on) { SetClipboardLink(on); });
    onButton("chkRomajiInput", [this](bool on) { SetRomajiInput(on); });
    onAction("mnuRomajiInput", [this](bool on) {
        SetRomajiInput(on);
        // Switched by its command, romaji input also selects the whole text
        // with Auto Select All, so the next typing replaces it.
        if (autoSelectAll()) {
            m_memoInput->selectAll();
        }
    });
    onButton("chkCaseSensitive", [this](bool on) { SetCaseSensitive(on); });
    onAction("mnuCaseSensitive", [this](bool on) { SetCaseSensitive(on); });
    onButton("chkJPSubStrings", [this](bool on) { SetMatchSubstrings(on); });
    onAction("mnuMatchSubstrings", [this](bool on) { SetMatchSubstrings(on); });
    // Buttons and menu items use different names for the same modes (chkMatchWholeWord versus
    // mnuMatchWhole), so each set has its own table, and both end in SetMatchMode.
    const std::pair<const char*, search::MatchMode> modeButtons[] = {
        {"chkMatchStart", search::MatchMode::Start},
        {"chkMatchAnywhere", search::MatchMode::Anywhere},
        {"chkMatchEnd", search::MatchMode::End},
        {"chkMatchWholeWord", search::MatchMode::WholeWord}};
    const std::pair<const char*, search::MatchMode> modeItems[] = {
        {"mnuMatchStart", search::MatchMode::Start},
        {"mnuMatchAnywhere", search::MatchMode::Anywhere},
        {"mnuMatchEnd", search::MatchMode::End},
        {"mnuMatchWhole", search::MatchMode::WholeWord}};
    for (const auto& [name, mode] : modeButtons) {
        const search::MatchMode m = mode;
        onButton(name, [this, m] { SetMatchMode(m); });
    }
    for (const auto& [name, mode] : modeItems) {
        const search::MatchMode m = mode;
        onAction(name, [this, m] { SetMatchMode(m); });
    }
    // The combo's activated index and the two menu items all go to SetDefaultCodeIndex, with SJIS
    // as 0 and EUC as 1.
    connect(m_comboDefaultCodeType, &QComboBox::activated, this, &TfrmJdic::SetDefaultCodeIndex);
    onAction("mnuSJIS", [this] { SetDefaultCodeIndex(0); });
    onAction("mnuEUC", [this] { SetDefaultCodeIndex(1); });
    // The spin box and the Max Word Matches items both set the count through SetMaxMatches.
    connect(m_spnMatchCnt, &QSpinBox::valueChanged, this, &TfrmJdic::SetMaxMatches);
    connect(action("mnuInputWordWrap"), &QAction::triggered, this, &TfrmJdic::onWordWrap);

    connectRadicalCommands();
    connectHandwritingCommands();

    // Sort modes.
    onButton("chkKautoSort", [this] { ApplyKanjiSortMode(search::ListSortMode::Auto); });
    onButton("chkKPosSort", [this] { ApplyKanjiSortMode(search::ListSortMode::Position); });
    onAction("mnuKautoSort", [this] { ApplyKanjiSortMode(search::ListSortMode::Auto); });
    onAction("mnuKPosSort", [this] { ApplyKanjiSortMode(search::ListSortMode::Position); });
    onButton("chkDautoSort", [this] { ApplyDictSortMode(search::ListSortMode::Auto); });
    onButton("chkDposSort", [this] { ApplyDictSortMode(search::ListSortMode::Position); });
    onButton("chkDlengthSort", [this] { ApplyDictSortMode(search::ListSortMode::Length); });
    // Common words first: the menu check and the toolbar button show one state.
    onAction("mnuCommonFirst", [this] {
        setDown(button("chkCommonFirst"), action("mnuCommonFirst")->isChecked());
    });
    // This is the reverse of the handler above: the button sets the menu check.
    onButton("chkCommonFirst", [this] {
        setCheck(action("mnuCommonFirst"), button("chkCommonFirst")->isChecked());
    });
    // The Form column shows while conjugated forms are found.
    onAction("mnuConjugations", [this] {
        m_dictRows.setColumnCaptions(
            search::DictColumnCaptions(action("mnuConjugations")->isChecked()));
    });
    // The dictionary sort menu items go to the same ApplyDictSortMode calls as the three buttons
    // above.
    onAction("mnuDautoSort", [this] { ApplyDictSortMode(search::ListSortMode::Auto); });
    onAction("mnuDPosSort", [this] { ApplyDictSortMode(search::ListSortMode::Position); });
    onAction("mnuDLengthSort", [this] { ApplyDictSortMode(search::ListSortMode::Length); });

    // Columns and fonts.
    connect(action("mnuKAutoSizeColumns"), &QAction::triggered, this,
            [this](bool on) { onAutoSizeColumns(m_elstKanji, on); });
    connect(action("mnuDAutoSizeColumns"), &QAction::triggered, this,
            [this](bool on) { onAutoSizeColumns(m_elstDict, on); });
    connect(action("mnuSAutoSizeColumns"), &QAction::triggered, this,
            [this](bool on) { onAutoSizeColumns(m_elstStudy, on); });
    // Every font command goes through onFontCommand; only the target differs.
    onAction("mnuInputFont", [this] { onFontCommand(FontTarget::Input); });
    onAction("mnuKanjiFont", [this] { onFontCommand(FontTarget::Kanji); });
    onAction("mnuDictFont", [this] { onFontCommand(FontTarget::Dict); });
    onAction("mnuStudyFont", [this] { onFontCommand(FontTarget::Study); });
    onAction("mnuStatusBarFont", [this] { onFontCommand(FontTarget::StatusBar); });
    onAction("mnuMatchFont", [this] { onFontCommand(FontTarget::Match); });

    // Lists.
    // The result lists' X clears them; the Study List's X removes the
    // selected rows, or asks before removing all (the user's own rows).
    onButton("btnKremove", [this] { onClearList(m_elstKanji); });
    onButton("btnDremove", [this] { onClearList(m_elstDict); });
    onButton("btnSremove", [this] { m_studyCmds->removeSelectedOrAll(); });
    // The Delete key removes selected rows in every list, including the study list, without the
    // question that its X button may ask.
    for (ResultListWidget* l : {m_elstKanji, m_elstDict, m_elstStudy}) {
        connect(l, &ResultListWidget::deletePressed, this, [this, l] { onRemoveSelected(l); });
        connect(l, &ResultListWidget::headerClicked, this,
                [this, l](int column) { onHeaderClicked(l, column); });
    }
    // Each list's double-click has its own handler because each searches a different target.
    connect(m_elstKanji, &ResultListWidget::rowDoubleClicked, this, &TfrmJdic::onKanjiDoubleClick);
    connect(m_elstDict, &ResultListWidget::rowDoubleClicked, this, &TfrmJdic::onDictDoubleClick);
    connect(m_elstStudy, &ResultListWidget::rowDoubleClicked, this, &TfrmJdic::onStudyDoubleClick);
    onButton("btnKtoStudy", [this] { moveToStudyList(m_elstKanji); });
    onButton("btnDtoStudy", [this] { moveToStudyList(m_elstDict); });

    // Search from the Input Area.
    connect(m_memoInput, &input::InputAreaWidget::keyPressArrived, this, &TfrmJdic::onInputKey,
            Qt::DirectConnection);

    connectPrintCommands();
    connectFlashcardCommands();

    // Data, saving, help.
    connect(action("mnuLoadDictionariesinMemory"), &QAction::triggered, this,
            &TfrmJdic::onLoadDataInMemory);
    onAction("mnuSaveOptions", [this] { onSaveOptions(); });
    onAction("mnuIMEsetup", [this] { onIMEsetup(); });
    onAction("mnuIMErun", [this] { RunDisplaySystem(); });
    // The help window is created on first use as a child of this window and then reused by both
    // help items.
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
    // The About dialog lives on the stack, runs modally and is destroyed when exec returns.
    onAction("mnuAbout", [this] {
        TfmAbout about(this);
        about.exec();
    });
}

} // namespace lexi::app
