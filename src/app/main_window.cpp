// MainWindow: construction of the panes, their toolbars and the lists.

#include "app/main_window.h"

#include "app/option_binder_widget.h"
#include "app/pane_area_widget.h"
#include "app/pane_widget.h"
#include "app/result_list_widget.h"
#include "app/result_pane_widget.h"
#include "app/status_bar_widget.h"
#include "input/input_area_widget.h"
#include "input/input_commands_widget.h"
#include "input/input_dialogs_dialog.h"
#include "radicals/radical_panel_widget.h"
#include "study/study_file.h"

#include <QAction>
#include <QApplication>
#include <QComboBox>
#include <QLabel>
#include <QPointer>
#include <QSpinBox>
#include <QStyle>
#include <QToolButton>
#include <QVBoxLayout>

#include <map>

namespace lexi::app {

namespace {
// The columns that take the width the others leave: Kanji Info's English
// meanings and the Dictionary's Definition.
constexpr int kKanjiMeaningsColumn = 3;
constexpr int kDefinitionColumn = 2;

// Gives the keyboard focus back to the control that had it when a modal
// window (a message box, a dialog) opened, once that window closes; the
// window system does not always activate the window below again.
class ModalFocusReturn final : public QObject {
  public:
    // Installed on the application object, the filter sees Show and Hide for every object; as a
    // child of MainWindow it is deleted with the window.
    explicit ModalFocusReturn(QObject* parent) : QObject(parent) {
        QCoreApplication::instance()->installEventFilter(this);
    }

  protected:
    // Every path returns false, so no event is ever consumed; the filter only watches.
    bool eventFilter(QObject* watched, QEvent* event) override {
        const QEvent::Type type = event->type();
        if (type != QEvent::Show && type != QEvent::Hide) {
            return false;
        }
        auto* modal = qobject_cast<QWidget*>(watched);
        // Only top-level modal widgets are tracked; ordinary widgets and modeless windows pass
        // straight through.
        if (!modal || !modal->isWindow() || !modal->isModal()) {
            return false;
        }
        if (type == QEvent::Show) {
            // focusWidget can be null when nothing had focus; that entry is then skipped at Hide.
            m_focus[modal] = QApplication::focusWidget();
            return false;
        }
        const auto it = m_focus.find(modal);
        // A Hide with no recorded Show, or a second Hide for the same window, finds no entry and
        // does nothing.
        if (it == m_focus.end()) {
            return false;
        }
        // The QPointer becomes null if the widget was deleted while the modal was open, and the
        // check below then skips it.
        const QPointer<QWidget> had = it->second;
        m_focus.erase(it);
        // Focus is not restored to a hidden widget or one inside the closing modal; its window is
        // activated first, because setFocus only gives focus within the active window.
        if (had && had->isVisible() && had->window() != modal) {
            had->window()->activateWindow();
            had->setFocus(Qt::ActiveWindowFocusReason);
        }
        return false;
    }

  private:
    // Keyed by the modal window; an entry is erased at that window's Hide.
    std::map<const QObject*, QPointer<QWidget>> m_focus;
};
} // namespace

// Order matters: the four panes must exist before PaneAreaWidget takes their frames, and
// connectStudyCommands needs the File menu and the study pop-up built by buildMenus and
// buildPopupMenus.
MainWindow::MainWindow(MainWindowEnvironment env)
    : m_env(std::move(env)), m_kanjiRows(search::ListId::Kanji, search::KanjiColumnCaptions()),
      m_dictRows(search::ListId::Dict, search::DictColumnCaptions(true)),
      m_studyRows(search::ListId::Study, study::StudyColumnCaptions()) {
    setObjectName(QStringLiteral("frmJdic"));
    setAccessibleName(QStringLiteral("Lexidori"));
    setWindowTitle(QStringLiteral("Lexidori"));
    resize(570, 450);

    buildInputPane();
    buildKanjiPane();
    buildDictPane();
    buildStudyPane();

    auto* central = new QWidget(this);
    central->setObjectName(QStringLiteral("pnlMain"));
    auto* layout = new QVBoxLayout(central);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    m_area = new PaneAreaWidget(m_inputFrame, m_kanjiFrame, m_dictFrame, m_studyFrame, central);
    m_statusBar = new StatusBarWidget(central);
    // With stretch 1 for the pane area and 0 for the status bar, all spare height goes to the
    // panes.
    layout->addWidget(m_area, 1);
    layout->addWidget(m_statusBar, 0);
    setCentralWidget(central);

    buildMenus();
    buildPopupMenus();
    connectCommands();
    connectStudyCommands();
    m_inputArea->setFocus();
    // Parented to this window, so it lives as long as the window does.
    new ModalFocusReturn(this);
}

const PaneLayout& MainWindow::paneLayout() const {
    return m_area->layoutModel();
}

// Unknown names give nullptr; callers such as connectStudyCommands pass the result straight to
// connect, so every name they use must already be registered.
QAction* MainWindow::action(const char* name) const {
    const auto it = m_actions.find(name);
    return it == m_actions.end() ? nullptr : it->second;
}

QToolButton* MainWindow::button(const char* name) const {
    const auto it = m_buttons.find(name);
    return it == m_buttons.end() ? nullptr : it->second;
}

// Each button is registered under its object name so button() can find it later; registering a
// name again replaces the earlier entry.
QToolButton* MainWindow::toolButton(PaneWidget* pane, const char* name, const QString& caption,
                                    const QString& hint, bool checkable) {
    QToolButton* b = pane->addToolButton(QString::fromLatin1(name), caption, hint, checkable);
    m_buttons[name] = b;
    return b;
}

void MainWindow::buildInputPane() {
    m_inputFrame = new PaneWidget(QStringLiteral("pnlInput"), QStringLiteral("Input Area"),
                                  QStringLiteral("Minimize (Ctrl+I)"));
    PaneWidget* p = m_inputFrame;
    const QStyle* s = style();
    toolButton(p, "SpeedButton6", QString(),
               QStringLiteral("Open Input|Load a file into the Input Area, auto converts non-SJIS "
                              "files..."))
        ->setIcon(s->standardIcon(QStyle::SP_DialogOpenButton));
    toolButton(p, "SpeedButton8", QString(),
               QStringLiteral("Save Input|Save Input Area As EUC, JIS, SJIS..."))
        ->setIcon(s->standardIcon(QStyle::SP_DialogSaveButton));
    toolButton(p, "SpeedButton14", QStringLiteral("P"), QStringLiteral("Print Input Area"));
    toolButton(p, "SpeedButton9", QString(), QStringLiteral("Clear Input Area"))
        ->setIcon(s->standardIcon(QStyle::SP_DialogResetButton));
    m_findButton = toolButton(
        p, "btnSelLookup", QStringLiteral("Find"),
        QStringLiteral("Find Selected Text (Ctrl+F)|Search on text selected in the Input Area..."));
    m_abortButton =
        toolButton(p, "spdAbort", QStringLiteral("Abort"),
                   QStringLiteral("Abort Search|Cancel the currently running search..."));
    // The Abort button starts hidden.
    m_abortButton->setVisible(false);
    // Besides binding the check to the option, the extra callback runs SetClipboardLink with the
    // new state.
    bindCheck(toolButton(p, "chkClipboardLink", QStringLiteral("CL"),
                         QStringLiteral("Clipboard Link (Ctrl+L)|Text copied to the Windows "
                                        "clipboard is automatically looked up..."),
                         true),
              m_options.clipboardLink, [this](bool on) { SetClipboardLink(on); });
    bindCheck(toolButton(p, "chkRomajiInput", QStringLiteral("Ro"),
                         QStringLiteral("Romaji Input (Ctrl+R)|Interpret ASCII input as Romaji, "
                                        "defaults to English (Caps for katakana)..."),
                         true),
              m_options.romajiInput);

    // Item 0 is SJIS and item 1 is EUC; the index is bound to defaultCodeIndex, whose observer
    // below forwards it to the Input Area commands.
    m_defaultCodeCombo = new QComboBox;
    m_defaultCodeCombo->setObjectName(QStringLiteral("comboDefaultCodeType"));
    m_defaultCodeCombo->addItems({QStringLiteral("SJIS"), QStringLiteral("EUC")});
    const QString codeHint =
        QStringLiteral("Auto Detect Default|Default input type if auto-detection fails...");
    setHint(m_defaultCodeCombo, codeHint);
    m_defaultCodeCombo->setAccessibleName(spokenHint(codeHint));
    p->addToolWidget(m_defaultCodeCombo);
    bindComboIndex(m_defaultCodeCombo, m_options.defaultCodeIndex);

    m_maxMatchesSpin = new QSpinBox;
    m_maxMatchesSpin->setObjectName(QStringLiteral("spnMatchCnt"));
    // The spin box allows values from 1 up to kMaxMatchesLimit.
    m_maxMatchesSpin->setRange(1, preferences::kMaxMatchesLimit);
    const QString countHint =
        QStringLiteral("Maximum Matches|Maximum matches, longest matched first... ");
    setHint(m_maxMatchesSpin, countHint);
    m_maxMatchesSpin->setAccessibleName(spokenHint(countHint));
    p->addToolWidget(m_maxMatchesSpin);
    bindSpinBox(m_maxMatchesSpin, m_options.maxMatches);

    bindCheck(toolButton(p, "chkJPSubStrings", QStringLiteral("Sub"),
                         QStringLiteral("Match Multiple Substrings|Japanese Search: Matches "
                                        "overlapping substring words..."),
                         true),
              m_options.matchSubstrings);
    bindCheck(
        toolButton(p, "chkCaseSensitive", QStringLiteral("Aa"),
                   QStringLiteral("Case Sensitive Search|Only applies to English searches..."),
                   true),
        m_options.caseSensitive);
    // These four buttons are bound to the same matchMode option, each to one value, so at most the
    // button for the current mode is checked.
    bindChoice(toolButton(p, "chkMatchStart", QStringLiteral("S*"),
                          QStringLiteral("Match Word Start|Match search string from start of "
                                         "words..."),
                          true),
               m_options.matchMode, search::MatchMode::Start);
    bindChoice(toolButton(p, "chkMatchAnywhere", QStringLiteral("*A*"),
                          QStringLiteral("Match Anywhere|Match search string anywhere inside of "
                                         "words..."),
                          true),
               m_options.matchMode, search::MatchMode::Anywhere);
    bindChoice(toolButton(p, "chkMatchEnd", QStringLiteral("*E"),
                          QStringLiteral("Match Word End|Matches search string from end of words "
                                         "only..."),
                          true),
               m_options.matchMode, search::MatchMode::End);
    bindChoice(toolButton(p, "chkMatchWholeWord", QStringLiteral("W"),
                          QStringLiteral("Match Whole Words|Matches whole words or subwords found "
                                         "in search string..."),
                          true),
               m_options.matchMode, search::MatchMode::WholeWord);

    m_inputArea = new input::InputAreaWidget;
    m_inputArea->setLineWrapMode(QPlainTextEdit::WidgetWidth);
    // Key presses in the Input Area go through MainWindow::eventFilter first, where shortcut keys
    // are taken away from the editor.
    m_inputArea->installEventFilter(this);
    m_inputArea->showHelpText();
    input::InputPrompts* prompts = m_env.inputPrompts;
    // When the environment supplies no prompts, the window creates its own dialogs and holds them
    // in m_ownInputPrompts for its lifetime.
    if (!prompts) {
        m_ownInputPrompts = std::make_unique<input::InputDialogs>(this);
        prompts = m_ownInputPrompts.get();
    }
    m_inputCmds = new input::InputCommands(m_inputArea, prompts, this);
    // Setting charsToStrip fires its observer below, which runs syncInputOptions and passes the
    // new characters back to m_inputCmds; the settings file is written only when m_ini exists.
    m_inputCmds->setStripCharsWriter([this](jtext::SjisView chars) {
        m_options.charsToStrip.set(jtext::SjisBytes(chars));
        if (m_ini) {
            m_options.writeCharsToStrip(*m_ini);
            writeSettings();
        }
    });
    // The Input Area commands keep a copy of the options they read.
    m_options.defaultCodeIndex.observe(
        [this](int index) { m_inputCmds->setDefaultCodeIndex(index); });
    // A change to any of these four options re-sends all five input options through
    // syncInputOptions.
    for (preferences::Option<bool>* o : {&m_options.autoSelectAll, &m_options.tryRemovedMatch,
                                         &m_options.showRomaji, &m_options.clipboardIgnoreAscii}) {
        o->observe([this](bool) { syncInputOptions(); });
    }
    m_options.charsToStrip.observe([this](const jtext::SjisBytes&) { syncInputOptions(); });
    p->setContent(m_inputArea);
}

void MainWindow::addResultPane(ResultPane* pane) {
    // The pane's own buttons join m_buttons, so button() finds them by name like the ones made by
    // toolButton.
    for (const auto& [name, b] : pane->buttons()) {
        m_buttons[name] = b;
    }
    ResultListWidget* list = pane->list();
    // Each lambda captures this pane's list, so Clear and Move to Study act on the list of the
    // pane that sent the signal.
    connect(pane, &ResultPane::clearRequested, this, [this, list] { onClearList(list); });
    connect(pane, &ResultPane::moveToStudyRequested, this, [this, list] { moveToStudyList(list); });
}

void MainWindow::buildKanjiPane() {
    ResultPaneNames names;
    names.pane = QStringLiteral("pnlKanji");
    names.title = QStringLiteral("Kanji Info");
    names.minimiseHint = QStringLiteral("Minimize (Ctrl+K)");
    names.list = QStringLiteral("elstKanji");
    names.listHint = QStringLiteral("DoubleClick to search for kanji in dictionary...");
    names.fillColumn = kKanjiMeaningsColumn;
    names.toStudy = "btnKtoStudy";
    names.print = "btnKprint";
    names.printHint = QStringLiteral("Print Kanji Info Matches");
    names.remove = "btnKremove";
    names.sortButtons = {
        {"chkKautoSort", QStringLiteral("Col"), QStringLiteral("Sort On Column Header Selection"),
         search::ListSortMode::Auto},
        {"chkKPosSort", QStringLiteral("Pos"), QStringLiteral("Sort On Position In Input"),
         search::ListSortMode::Position}};
    // The pane shows m_kanjiRows and follows the kanjiSortMode option; the Col and Pos buttons
    // each set one sort mode.
    m_kanjiPane = new ResultPane(names, m_kanjiRows, m_options.kanjiSortMode, this);
    m_kanjiFrame = m_kanjiPane->pane();
    m_kanjiList = m_kanjiPane->list();
    bindCheck(m_kanjiPane->addToolButton("chkRadPanel", QStringLiteral("Rad"),
                                         QStringLiteral("Radical Lookup (Ctrl+Y)|Show radical "
                                                        "lookup panel, select radicals to match "
                                                        "in kanji..."),
                                         true),
              m_options.radicalPanel, [this](bool on) { SetRadicalPanel(on); });
    addResultPane(m_kanjiPane);

    // The radical panel below its splitter; both are shown with the panel.
    m_radicalPanel = new radicals::RadicalPanelWidget;
    // The panel has a fixed 160-pixel height and stays hidden along with its splitter until the
    // radical panel option shows them.
    m_radicalPanel->setFixedHeight(160);
    m_radicalPanel->setVisible(false);
    bindSpinBox(m_radicalPanel->maxMatchesBox(), m_options.maxRadicalMatches);
    m_radicalSplitter = new radicals::RadicalSplitterWidget(m_radicalPanel);
    m_radicalSplitter->setVisible(false);
    // The splitter is added before the panel, so it sits between the list and the panel.
    m_kanjiPane->addBelowList(m_radicalSplitter);
    m_kanjiPane->addBelowList(m_radicalPanel);
    connect(m_kanjiPane, &ResultPane::sortModeRequested, this, &MainWindow::ApplyKanjiSortMode);
}

void MainWindow::buildDictPane() {
    ResultPaneNames names;
    names.pane = QStringLiteral("pnlDict");
    names.title = QStringLiteral("Dictionary");
    names.minimiseHint = QStringLiteral("Minimize (Ctrl+D)");
    names.list = QStringLiteral("elstDict");
    names.listHint =
        QStringLiteral("DoubleClick to search for component kanji in kanji dictionary...");
    names.fillColumn = kDefinitionColumn;
    names.toStudy = "btnDtoStudy";
    names.print = "btnDprint";
    names.printHint = QStringLiteral("Print Dictionary Matches");
    names.remove = "btnDremove";
    names.sortButtons = {
        {"chkDautoSort", QStringLiteral("Col"), QStringLiteral("Sort on Column Header Selection"),
         search::ListSortMode::Auto},
        {"chkDposSort", QStringLiteral("Pos"), QStringLiteral("Sort On Position In Input"),
         search::ListSortMode::Position},
        {"chkDlengthSort", QStringLiteral("Len"), QStringLiteral("Sort On Length"),
         search::ListSortMode::Length}};
    m_dictPane = new ResultPane(names, m_dictRows, m_options.dictSortMode, this);
    m_dictFrame = m_dictPane->pane();
    m_dictList = m_dictPane->list();
    bindCheck(m_dictPane->addToolButton("chkCommonFirst", QStringLiteral("Com"),
                                        QStringLiteral("Common Words First"), true),
              m_options.commonFirst);
    addResultPane(m_dictPane);
    connect(m_dictPane, &ResultPane::sortModeRequested, this, &MainWindow::ApplyDictSortMode);
}

void MainWindow::buildStudyPane() {
    m_studyFrame = new PaneWidget(QStringLiteral("pnlStudy"), QStringLiteral("Study List"),
                                  QStringLiteral("Minimize (Ctrl+U)"));
    PaneWidget* p = m_studyFrame;
    const QStyle* s = style();
    toolButton(p, "btnOpenList", QString(), QStringLiteral("Open List (Ctrl+O)"))
        ->setIcon(s->standardIcon(QStyle::SP_DialogOpenButton));
    toolButton(p, "btnSaveList", QString(), QStringLiteral("Save List (Ctrl+S)"))
        ->setIcon(s->standardIcon(QStyle::SP_DialogSaveButton));
    toolButton(p, "btnSprint", QStringLiteral("P"), QStringLiteral("Print Study List"));
    toolButton(p, "btnSremove", QStringLiteral("X"), QStringLiteral("Remove Selected/All"));
    toolButton(p, "btnFlashcards", QStringLiteral("FC"),
               QStringLiteral("Show Flashcards (Ctrl+B)"));
    auto* colon = new QLabel(QStringLiteral(":"));
    p->addToolWidget(colon);
    m_studyFileLabel = new QLabel(QStringLiteral("<None>"));
    m_studyFileLabel->setObjectName(QStringLiteral("lblCurListFile"));
    m_studyFileLabel->setTextFormat(Qt::PlainText);
    setHint(m_studyFileLabel, QStringLiteral("Current Study List File"));
    p->addToolWidget(m_studyFileLabel);
    m_studyList = new ResultListWidget(QStringLiteral("elstStudy"), m_studyRows);
    m_studyList->setAccessibleName(QStringLiteral("Study List"));
    // The four starting widths, in pixels, match the four Study List columns in order.
    const int widths[] = {70, 70, 150, 40};
    for (int c = 0; c < 4; ++c) {
        m_studyList->setColumnWidth(c, widths[c]);
    }
    p->setContent(m_studyList);
}

} // namespace lexi::app
