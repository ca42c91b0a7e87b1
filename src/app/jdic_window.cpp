// TfrmJdic: construction of the panes, their toolbars and the lists.

#include "app/jdic_window.h"

#include "app/option_binder_widget.h"
#include "app/pane_area_widget.h"
#include "app/pane_widget.h"
#include "app/result_list_widget.h"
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
// These are the column indexes of the fill columns in the kanji and dictionary lists.
constexpr int kDefinitionColumn = 2;
// This is the least width a fill column is given when the other columns take the space.
constexpr int kLeastFillWidth = 150;

// Gives the keyboard focus back to the control that had it when a modal
// window (a message box, a dialog) opened, once that window closes; the
// window system does not always activate the window below again.
class ModalFocusReturn final : public QObject {
  public:
    // The filter is installed on the application, so it sees the Show and Hide events of every
    // object. It is a child of the window, so it lives as long as the window does.
    explicit ModalFocusReturn(QObject* parent) : QObject(parent) {
        QCoreApplication::instance()->installEventFilter(this);
    }

  protected:
    // The filter always returns false, so every event goes on as usual. It only watches.
    bool eventFilter(QObject* watched, QEvent* event) override {
        const QEvent::Type type = event->type();
        if (type != QEvent::Show && type != QEvent::Hide) {
            return false;
        }
        auto* modal = qobject_cast<QWidget*>(watched);
        // Only modal top-level windows count. Ordinary widgets and modeless windows are ignored.
        if (!modal || !modal->isWindow() || !modal->isModal()) {
            return false;
        }
        if (type == QEvent::Show) {
            // The focus widget is stored as a QPointer, which becomes null if that widget is
            // deleted while the modal window is open.
            m_focus[modal] = QApplication::focusWidget();
            return false;
        }
        // A Hide with no matching Show is ignored.
        const auto it = m_focus.find(modal);
        if (it == m_focus.end()) {
            return false;
        }
        const QPointer<QWidget> had = it->second;
        m_focus.erase(it);
        // Focus is restored only to a widget that still exists, is visible and does not belong to
        // the closing window itself. Its window is activated first, so that setFocus takes effect.
        if (had && had->isVisible() && had->window() != modal) {
            had->window()->activateWindow();
            had->setFocus(Qt::ActiveWindowFocusReason);
        }
        return false;
    }

  private:
    // Entries are keyed by the modal window and removed when it hides.
    std::map<const QObject*, QPointer<QWidget>> m_focus;
};
} // namespace

// The row models are built in the initializer list, before the panes, because the panes' result
// lists are given these models.
TfrmJdic::TfrmJdic(JdicEnvironment env)
    : m_env(std::move(env)), m_kanjiRows(search::kKanjiListTag, search::KanjiColumnCaptions()),
      m_dictRows(search::kDictListTag, search::DictColumnCaptions(true)),
      m_studyRows(search::kStudyListTag, study::StudyColumnCaptions()) {
    setObjectName(QStringLiteral("frmJdic"));
    setAccessibleName(QStringLiteral("Lexidori"));
    setWindowTitle(QStringLiteral("Lexidori"));
    // This is the window's starting size.
    resize(570, 450);

    // The four panes must exist before PaneAreaWidget is made, because it receives them.
    buildInputPane();
    buildKanjiPane();
    buildDictPane();
    buildStudyPane();

    auto* central = new QWidget(this);
    central->setObjectName(QStringLiteral("pnlMain"));
    auto* layout = new QVBoxLayout(central);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    m_area = new PaneAreaWidget(m_pnlInput, m_pnlKanji, m_pnlDict, m_pnlStudy, central);
    m_stsBar = new StatusBarWidget(central);
    // A stretch of 1 gives the pane area all the extra height. The status bar keeps its own
    // height.
    layout->addWidget(m_area, 1);
    layout->addWidget(m_stsBar, 0);
    setCentralWidget(central);

    // Menus and command wiring come after the panes, which have by then put their buttons into
    // m_buttons by name.
    buildMenus();
    buildPopupMenus();
    connectCommands();
    connectStudyCommands();
    m_memoInput->setFocus();
    // The window owns this object as its parent and never uses it directly. Creating it is enough
    // to start watching modal windows.
    new ModalFocusReturn(this);
}

const PaneLayout& TfrmJdic::paneLayout() const {
    return m_area->layoutModel();
}

// This returns null for a name that was never registered. Callers such as the option getters
// dereference the result at once, so each name they use must have been registered.
QAction* TfrmJdic::action(const char* name) const {
    const auto it = m_actions.find(name);
    return it == m_actions.end() ? nullptr : it->second;
}

QToolButton* TfrmJdic::button(const char* name) const {
    const auto it = m_buttons.find(name);
    return it == m_buttons.end() ? nullptr : it->second;
}

// Each toolbar button is registered in m_buttons under its object name. Registering the same name
// twice would replace the earlier entry.
QToolButton* TfrmJdic::toolButton(PaneWidget* pane, const char* name, const QString& caption,
                                  const QString& hint, bool checkable) {
    QToolButton* b = pane->addToolButton(QString::fromLatin1(name), caption, hint, checkable);
    m_buttons[name] = b;
    return b;
}

void TfrmJdic::buildInputPane() {
    m_pnlInput = new PaneWidget(QStringLiteral("pnlInput"), QStringLiteral("Input Area"),
                                QStringLiteral("Minimize (Ctrl+I)"));
    PaneWidget* p = m_pnlInput;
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
    // Abort stays hidden until showSearchRunning(true) swaps it with Find.
    m_abortButton->setVisible(false);
    // bindCheck ties the button to its option. For the clipboard link it also calls
    // SetClipboardLink whenever the button is toggled.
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

    // Index 0 is SJIS and index 1 is EUC, the same order that SetDefaultCodeIndex and the mnuSJIS
    // and mnuEUC items use.
    m_comboDefaultCodeType = new QComboBox;
    m_comboDefaultCodeType->setObjectName(QStringLiteral("comboDefaultCodeType"));
    m_comboDefaultCodeType->addItems({QStringLiteral("SJIS"), QStringLiteral("EUC")});
    const QString codeHint =
        QStringLiteral("Auto Detect Default|Default input type if auto-detection fails...");
    setHint(m_comboDefaultCodeType, codeHint);
    m_comboDefaultCodeType->setAccessibleName(spokenHint(codeHint));
    p->addToolWidget(m_comboDefaultCodeType);
    bindComboIndex(m_comboDefaultCodeType, m_options.defaultCodeIndex);

    m_spnMatchCnt = new QSpinBox;
    m_spnMatchCnt->setObjectName(QStringLiteral("spnMatchCnt"));
    // The lower bound of 1 is why SetMaxMatches reads the value back after setting it.
    m_spnMatchCnt->setRange(1, preferences::kMaxMatchesLimit);
    const QString countHint =
        QStringLiteral("Maximum Matches|Maximum matches, longest matched first... ");
    setHint(m_spnMatchCnt, countHint);
    m_spnMatchCnt->setAccessibleName(spokenHint(countHint));
    p->addToolWidget(m_spnMatchCnt);
    bindSpinBox(m_spnMatchCnt, m_options.maxMatches);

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
    // All four match buttons are bound to the single matchMode option, each with its own value, so
    // they behave as one choice.
    bindChoice(toolButton(p, "chkMatchStart", QStringLiteral("S*"),
                          QStringLiteral("Match Word Start|Match search string from start of "
                                         "words..."),
                          true),
               m_options.matchMode, search::mmStart);
    bindChoice(toolButton(p, "chkMatchAnywhere", QStringLiteral("*A*"),
                          QStringLiteral("Match Anywhere|Match search string anywhere inside of "
                                         "words..."),
                          true),
               m_options.matchMode, search::mmAnywhere);
    bindChoice(toolButton(p, "chkMatchEnd", QStringLiteral("*E"),
                          QStringLiteral("Match Word End|Matches search string from end of words "
                                         "only..."),
                          true),
               m_options.matchMode, search::mmEnd);
    bindChoice(toolButton(p, "chkMatchWholeWord", QStringLiteral("W"),
                          QStringLiteral("Match Whole Words|Matches whole words or subwords found "
                                         "in search string..."),
                          true),
               m_options.matchMode, search::mmWholeWord);

    m_memoInput = new input::InputAreaWidget;
    m_memoInput->setLineWrapMode(QPlainTextEdit::WidgetWidth);
    // The window filters the input area's events.
    m_memoInput->installEventFilter(this);
    m_memoInput->showHelpText();
    input::InputPrompts* prompts = m_env.inputPrompts;
    // When the environment gives no prompts, the window makes its own InputDialogs and keeps
    // ownership of them in m_ownInputPrompts.
    if (!prompts) {
        m_ownInputPrompts = std::make_unique<input::InputDialogs>(this);
        prompts = m_ownInputPrompts.get();
    }
    m_inputCmds = new input::InputCommands(m_memoInput, prompts, this);
    // The option is always updated. It is written to the settings file only when one is loaded in
    // m_ini.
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
    // A change to any of these four options, or to the characters to strip, pushes the options
    // again to the input commands' copy.
    for (preferences::Option<bool>* o : {&m_options.autoSelectAll, &m_options.tryRemovedMatch,
                                         &m_options.showRomaji, &m_options.clipboardIgnoreAscii}) {
        o->observe([this](bool) { syncInputOptions(); });
    }
    m_options.charsToStrip.observe([this](const jtext::SjisBytes&) { syncInputOptions(); });
    p->setContent(m_memoInput);
}

void TfrmJdic::buildKanjiPane() {
    m_pnlKanji = new PaneWidget(QStringLiteral("pnlKanji"), QStringLiteral("Kanji Info"),
                                QStringLiteral("Minimize (Ctrl+K)"));
    PaneWidget* p = m_pnlKanji;
    toolButton(p, "btnKtoStudy", QStringLiteral(">>"),
               QStringLiteral("Move Selected/All to Study List (Ctrl+B)|Move to Study List..."));
    toolButton(p, "btnKprint", QStringLiteral("P"), QStringLiteral("Print Kanji Info Matches"));
    toolButton(p, "btnKremove", QStringLiteral("X"), QStringLiteral("Remove Selected/All"));
    bindChoice(toolButton(p, "chkKautoSort", QStringLiteral("Col"),
                          QStringLiteral("Sort On Column Header Selection"), true),
               m_options.kanjiSortMode, search::smAuto,
               [this] { ApplyKanjiSortMode(search::smAuto); });
    bindChoice(toolButton(p, "chkKPosSort", QStringLiteral("Pos"),
                          QStringLiteral("Sort On Position In Input"), true),
               m_options.kanjiSortMode, search::smPosition,
               [this] { ApplyKanjiSortMode(search::smPosition); });
    bindCheck(toolButton(p, "chkRadPanel", QStringLiteral("Rad"),
                         QStringLiteral("Radical Lookup (Ctrl+Y)|Show radical lookup panel, select "
                                        "radicals to match in kanji..."),
                         true),
              m_options.radicalPanel, [this](bool on) { SetRadicalPanel(on); });

    auto* body = new QWidget;
    auto* layout = new QVBoxLayout(body);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    // The kanji list takes its captions and rows from m_kanjiRows, which the kanji sort also
    // reorders.
    m_elstKanji = new ResultListWidget(QStringLiteral("elstKanji"), m_kanjiRows, body);
    m_elstKanji->setAccessibleName(QStringLiteral("Kanji Info"));
    m_elstKanji->setFillColumn(kKanjiMeaningsColumn, kLeastFillWidth);
    setHint(m_elstKanji, QStringLiteral("DoubleClick to search for kanji in dictionary..."));
    layout->addWidget(m_elstKanji, 1);
    // The radical panel below its splitter; both are shown with the panel.
    m_pnlRad = new radicals::RadicalPanelWidget(body);
    // The radical panel has a fixed height of 160.
    m_pnlRad->setFixedHeight(160);
    // The panel and its splitter both start hidden.
    m_pnlRad->setVisible(false);
    // The radical panel's own spin box is bound to a separate option, maxRadicalMatches, not to
    // the main Maximum Matches box.
    bindSpinBox(m_pnlRad->maxMatchesBox(), m_options.maxRadicalMatches);
    m_spltRad = new radicals::RadicalSplitterWidget(m_pnlRad, body);
    m_spltRad->setVisible(false);
    // The splitter is added above the panel, so it sits between the kanji list and the radical
    // panel.
    layout->addWidget(m_spltRad);
    layout->addWidget(m_pnlRad);
    p->setContent(body);
}

void TfrmJdic::buildDictPane() {
    m_pnlDict = new PaneWidget(QStringLiteral("pnlDict"), QStringLiteral("Dictionary"),
                               QStringLiteral("Minimize (Ctrl+D)"));
    PaneWidget* p = m_pnlDict;
    toolButton(p, "btnDtoStudy", QStringLiteral(">>"),
               QStringLiteral("Move Selected/All to Study List (Ctrl+B)|Move to Study List..."));
    toolButton(p, "btnDprint", QStringLiteral("P"), QStringLiteral("Print Dictionary Matches"));
    toolButton(p, "btnDremove", QStringLiteral("X"), QStringLiteral("Remove Selected/All"));
    bindChoice(toolButton(p, "chkDautoSort", QStringLiteral("Col"),
                          QStringLiteral("Sort on Column Header Selection"), true),
               m_options.dictSortMode, search::smAuto,
               [this] { ApplyDictSortMode(search::smAuto); });
    bindChoice(toolButton(p, "chkDposSort", QStringLiteral("Pos"),
                          QStringLiteral("Sort On Position In Input"), true),
               m_options.dictSortMode, search::smPosition,
               [this] { ApplyDictSortMode(search::smPosition); });
    bindChoice(toolButton(p, "chkDlengthSort", QStringLiteral("Len"),
                          QStringLiteral("Sort On Length"), true),
               m_options.dictSortMode, search::smLength,
               [this] { ApplyDictSortMode(search::smLength); });
    bindCheck(toolButton(p, "chkCommonFirst", QStringLiteral("Com"),
                         QStringLiteral("Common Words First"), true),
              m_options.commonFirst);
    // The dictionary list reads from m_dictRows, the same model that ApplyDictSortMode sorts.
    m_elstDict = new ResultListWidget(QStringLiteral("elstDict"), m_dictRows);
    m_elstDict->setAccessibleName(QStringLiteral("Dictionary"));
    m_elstDict->setFillColumn(kDefinitionColumn, kLeastFillWidth);
    setHint(m_elstDict,
            QStringLiteral("DoubleClick to search for component kanji in kanji dictionary..."));
    p->setContent(m_elstDict);
}

void TfrmJdic::buildStudyPane() {
    m_pnlStudy = new PaneWidget(QStringLiteral("pnlStudy"), QStringLiteral("Study List"),
                                QStringLiteral("Minimize (Ctrl+U)"));
    PaneWidget* p = m_pnlStudy;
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
    m_lblCurListFile = new QLabel(QStringLiteral("<None>"));
    m_lblCurListFile->setObjectName(QStringLiteral("lblCurListFile"));
    m_lblCurListFile->setTextFormat(Qt::PlainText);
    setHint(m_lblCurListFile, QStringLiteral("Current Study List File"));
    p->addToolWidget(m_lblCurListFile);
    m_elstStudy = new ResultListWidget(QStringLiteral("elstStudy"), m_studyRows);
    m_elstStudy->setAccessibleName(QStringLiteral("Study List"));
    // These are the starting widths of the study list's first four columns. The loop count must
    // match the size of this array.
    const int widths[] = {70, 70, 150, 40};
    for (int c = 0; c < 4; ++c) {
        m_elstStudy->setColumnWidth(c, widths[c]);
    }
    p->setContent(m_elstStudy);
}

} // namespace lexi::app
