// MainWindow: the view commands (panes, toolbars, status bar, title bar, stay
// on top, word wrap), the font commands, auto-sizing of columns, and the
// routing of hints to the status bar.

#include "app/font_choice_dialog.h"
#include "app/main_window.h"
#include "app/pane_area_widget.h"
#include "app/pane_widget.h"
#include "app/result_list_widget.h"
#include "app/status_bar_widget.h"
#include "input/input_area_widget.h"
#include "input/input_commands_widget.h"
#include "jtext/qt_text.h"
#include "settings/font_qt.h"

#include <QAction>
#include <QEvent>
#include <QKeyEvent>
#include <QSpinBox>
#include <QStatusTipEvent>

namespace lexi::app {

// ---- Panes ----

void MainWindow::onViewPane(Pane pane, bool show) {
    // The item's check mark was flipped by the click; the pane follows it.
    PaneLayout& layout = m_area->layoutModel();
    // Once the layout model holds the new state, the same two steps follow as in the other pane
    // commands: applyLayout rearranges the widgets, then syncViewChecks copies the result back
    // into the options.
    if (show) {
        layout.show(pane);
    } else {
        layout.hide(pane);
    }
    m_area->applyLayout();
    syncViewChecks();
}

// Minimise uses the same hide path as clearing a pane's View item, so the two always leave the
// layout in the same state.
void MainWindow::onMinimise(Pane pane) {
    m_area->layoutModel().hide(pane);
    m_area->applyLayout();
    syncViewChecks();
}

// After maximise the four show options take whatever the layout model reports, so every pane that
// maximise hid is recorded as hidden too.
void MainWindow::onMaximise(Pane pane) {
    m_area->layoutModel().maximise(pane);
    m_area->applyLayout();
    syncViewChecks();
}

void MainWindow::onShowAll() {
    m_area->layoutModel().showAll();
    m_area->applyLayout();
    syncViewChecks();
}

// The options follow the layout model here, not the reverse: each of the four show options is set
// from isShown after every layout change.
void MainWindow::syncViewChecks() {
    const PaneLayout& layout = m_area->layoutModel();
    m_options.showInput.set(layout.isShown(Pane::Input));
    m_options.showKanji.set(layout.isShown(Pane::Kanji));
    m_options.showDict.set(layout.isShown(Pane::Dict));
    m_options.showStudy.set(layout.isShown(Pane::Study));
}

// ---- Bars and the window frame ----

void MainWindow::onToolbars(bool on) {
    // The flag reaches the toolbars of all four pane frames at once; there is no per-pane toolbar
    // setting here.
    for (PaneWidget* p : {m_inputFrame, m_kanjiFrame, m_dictFrame, m_studyFrame}) {
        p->toolbar()->setVisible(on);
    }
}

void MainWindow::onStatusBar(bool on) {
    m_statusBar->setVisible(on);
}

void MainWindow::onMenuTitle(bool on) {
    // Visibility and frame geometry are read before the flags change, because changing window
    // flags on a visible Qt window hides it.
    const bool wasVisible = isVisible();
    const QRect frame = frameGeometry();
    // Without the title bar the window also leaves the taskbar (a tool
    // window on X11); with it, both come back.
    setWindowFlag(Qt::FramelessWindowHint, !on);
    setWindowFlag(Qt::Tool, !on);
    // Qt takes a tool window's closing for that of a secondary window and
    // clears this attribute; closing the main window always ends the program.
    setAttribute(Qt::WA_QuitOnClose, true);
    // frame.height() was taken with the title bar still included, so a window whose frame was 480
    // pixels tall gets a 480-pixel client area once the bar is gone.
    if (!on) {
        // The client area takes the height the whole window had.
        resize(width(), frame.height());
    }
    // Only a window that was showing is shown again; WA_ShowWithoutActivating is set just for that
    // show(), then cleared so later shows activate as usual.
    if (wasVisible) {
        setAttribute(Qt::WA_ShowWithoutActivating, true);
        show();
        setAttribute(Qt::WA_ShowWithoutActivating, false);
    }
}

void MainWindow::onStayOnTop(bool) {
    applyStayOnTop();
}

void MainWindow::applyStayOnTop() {
    const bool want = m_options.stayOnTop.value();
    // changeEvent calls this on every activation, so the early return keeps a matching flag from
    // hiding and re-showing the window each time.
    if (windowFlags().testFlag(Qt::WindowStaysOnTopHint) == want) {
        return;
    }
    const bool wasVisible = isVisible();
    // The position is kept because re-showing a window after a flag change can place it somewhere
    // else.
    const QPoint pos = this->pos();
    setWindowFlag(Qt::WindowStaysOnTopHint, want);
    if (wasVisible) {
        // Shown again in place, without taking the focus.
        setAttribute(Qt::WA_ShowWithoutActivating, true);
        move(pos);
        show();
        setAttribute(Qt::WA_ShowWithoutActivating, false);
    }
}

void MainWindow::onWordWrap(bool on) {
    m_inputCmds->setWordWrap(on);
}

// Each of the five input options is pushed into m_inputCmds, which keeps its own copies; the
// observers set up in buildInputPane call this whenever one of them changes.
void MainWindow::syncInputOptions() {
    m_inputCmds->setAutoSelectAll(m_options.autoSelectAll.value());
    m_inputCmds->setTryStripMiscChars(m_options.tryRemovedMatch.value());
    m_inputCmds->setShowRomaji(m_options.showRomaji.value());
    m_inputCmds->setIgnoreAscii(m_options.clipboardIgnoreAscii.value());
    m_inputCmds->setStripChars(m_options.charsToStrip.value());
}

void MainWindow::onListHover(ResultListWidget* list, int row) {
    const search::ResultList& rows = list->list();
    std::vector<jtext::SjisView> cells;
    // A negative row, or one at or past rowCount, leaves cells empty; a valid row gives its
    // caption first, then each sub-item in order.
    if (row >= 0 && static_cast<std::size_t>(row) < rows.rowCount()) {
        const search::ResultRow& r = rows.row(static_cast<std::size_t>(row));
        cells.emplace_back(r.caption);
        for (const auto& s : r.subItems) {
            cells.emplace_back(s);
        }
    }
    // Any list other than the Kanji and Dictionary lists counts as the Study List.
    const input::HintList which = list == m_kanjiList  ? input::HintList::Kanji
                                  : list == m_dictList ? input::HintList::Dictionary
                                                       : input::HintList::Study;
    // A hint reaches the status bar only when listMouseMove returns one.
    if (const auto hint = m_inputCmds->listMouseMove(which, cells)) {
        showHint(jtext::toQString(*hint));
    }
}

void MainWindow::onAutoSizeColumns(ResultListWidget* list, bool on) {
    // Turning auto-size off keeps the current column widths; only turning it on resizes.
    if (on) {
        list->autoSizeColumns();
    }
}

// ---- Fonts ----

settings::FontSpec MainWindow::currentFont(FontTarget target) const {
    const auto colour = [this, target] {
        const auto it = m_fontColours.find(target);
        // A target that applyFont never set falls back to clWindowText.
        return it == m_fontColours.end() ? settings::colours::clWindowText : it->second;
    }();
    switch (target) {
    case FontTarget::Input:
        return settings::fontSpecFromQFont(m_inputArea->font(), colour);
    case FontTarget::Kanji:
        return settings::fontSpecFromQFont(m_kanjiList->font(), colour);
    case FontTarget::Dict:
        return settings::fontSpecFromQFont(m_dictList->font(), colour);
    case FontTarget::Study:
        return settings::fontSpecFromQFont(m_studyList->font(), colour);
    case FontTarget::StatusBar:
        return settings::fontSpecFromQFont(m_statusBar->font(), colour);
    case FontTarget::Match:
        // The Match font takes its colour from m_matchColour, because applyFont never stores a
        // Match entry in m_fontColours.
        return settings::fontSpecFromQFont(m_matchFont, m_matchColour);
    }
    // Reached only when target holds a value outside the six enumerators.
    return {};
}

void MainWindow::applyFont(FontTarget target, const settings::FontSpec& fontSpec) {
    const QFont font = settings::toQFont(fontSpec);
    auto withColour = [&fontSpec](QWidget* w) {
        QPalette pal = w->palette();
        settings::applyFontColour(pal, fontSpec.colour);
        w->setPalette(pal);
    };
    // Match keeps its colour in m_matchColour instead, so m_fontColours holds only the five widget
    // targets.
    if (target != FontTarget::Match) {
        m_fontColours[target] = fontSpec.colour;
    }
    switch (target) {
    case FontTarget::Input:
        m_inputArea->setFont(font);
        withColour(m_inputArea);
        break;
    case FontTarget::Kanji:
        m_kanjiList->setFont(font);
        withColour(m_kanjiList);
        break;
    case FontTarget::Dict:
        m_dictList->setFont(font);
        withColour(m_dictList);
        break;
    case FontTarget::Study:
        m_studyList->setFont(font);
        withColour(m_studyList);
        break;
    case FontTarget::StatusBar:
        m_statusBar->setBarFont(font);
        withColour(m_statusBar);
        break;
    // The match font is not set on a widget; it becomes a character format for the Input Area,
    // with its colour resolved against the Input Area's palette.
    case FontTarget::Match: {
        m_matchFont = font;
        m_matchColour = fontSpec.colour;
        QTextCharFormat format;
        format.setFont(font);
        format.setForeground(settings::resolveColour(fontSpec.colour, m_inputArea->palette()));
        m_inputArea->setMatchFormat(format);
        break;
    }
    }
}

void MainWindow::onFontCommand(FontTarget target) {
    // Each of the six targets has a key here, so kKeys.at cannot throw for any enumerator.
    static const std::map<FontTarget, settings::FontKey> kKeys{
        {FontTarget::Input, settings::keys::memoInputFont},
        {FontTarget::Kanji, settings::keys::elstKanjiFont},
        {FontTarget::Dict, settings::keys::elstDictFont},
        {FontTarget::Study, settings::keys::elstStudyFont},
        {FontTarget::StatusBar, settings::keys::stsBarFont},
        {FontTarget::Match, settings::keys::matchFont}};
    // Focus moves to the widget being changed before the dialog opens, so ModalFocusReturn records
    // that widget and gives focus back to it when the dialog closes.
    QWidget* focus = m_inputArea;
    switch (target) {
    case FontTarget::Kanji:
        focus = m_kanjiList;
        break;
    case FontTarget::Dict:
        focus = m_dictList;
        break;
    case FontTarget::Study:
        focus = m_studyList;
        break;
    case FontTarget::StatusBar:
        focus = m_statusBar;
        break;
    case FontTarget::Match:
        // The Match font has no widget of its own, so the spin box in the Input pane takes focus
        // while the dialog is open.
        focus = m_maxMatchesSpin;
        break;
    case FontTarget::Input:
        break;
    }
    focus->setFocus();
    const settings::FontSpec current = currentFont(target);
    const auto choice =
        chooseFont(this, settings::toQFont(current), current.colour, target != FontTarget::Match);
    if (choice) {
        const settings::FontSpec fontSpec =
            settings::fontSpecFromQFont(choice->font, choice->colour);
        applyFont(target, fontSpec);
        // Without m_ini the font is still applied for this session but nothing is written.
        if (m_ini) {
            m_ini->WriteFont(kKeys.at(target), fontSpec);
            writeSettings();
        }
    }
    // After the Match dialog, focus returns to the Input Area rather than staying on the spin box.
    if (target == FontTarget::Match) {
        m_inputArea->setFocus();
    }
}

// ---- Hints, activation, shortcuts ----

void MainWindow::showHint(const QString& text) {
    // Hints are dropped until m_noticeHeldUntil has passed, so a notice on the status bar is not
    // overwritten by mouse movement.
    if (std::chrono::steady_clock::now() < m_noticeHeldUntil) {
        return;
    }
    if (m_routeHints && !m_isClosing) {
        m_statusBar->setSimpleText(text);
    }
}

bool MainWindow::event(QEvent* event) {
    // Status tips from hovered widgets and actions go through showHint and are consumed, so
    // QMainWindow's default status-bar handling never sees them.
    if (event->type() == QEvent::StatusTip) {
        showHint(static_cast<QStatusTipEvent*>(event)->tip());
        return true;
    }
    return QMainWindow::event(event);
}

void MainWindow::changeEvent(QEvent* event) {
    QMainWindow::changeEvent(event);
    // The base class sees the event first; stay-on-top is then checked again each time the window
    // becomes active.
    if (event->type() == QEvent::ActivationChange && isActiveWindow()) {
        applyStayOnTop();
    }
}

bool MainWindow::eventFilter(QObject* watched, QEvent* event) {
    // The window's shortcuts win over the Input Area's own keys (Ctrl+K,
    // Ctrl+U and others would otherwise edit the text).
    if (watched == m_inputArea && event->type() == QEvent::ShortcutOverride) {
        const auto* key = static_cast<QKeyEvent*>(event);
        const QKeySequence seq(key->keyCombination());
        // Only an enabled action with a non-empty shortcut equal to the pressed sequence takes the
        // key away from the Input Area.
        for (const auto& [name, a] : m_actions) {
            if (!a->shortcut().isEmpty() && a->shortcut() == seq && a->isEnabled()) {
                static const QList<QKeySequence> kEditKeys{
                    QKeySequence(Qt::CTRL | Qt::Key_Z), QKeySequence(Qt::CTRL | Qt::Key_X),
                    QKeySequence(Qt::CTRL | Qt::Key_C), QKeySequence(Qt::CTRL | Qt::Key_V),
                    QKeySequence(Qt::CTRL | Qt::Key_A)};
                // Ignoring a ShortcutOverride lets the window's shortcut fire; the five standard
                // edit keys stay with the text editor, so Ctrl+C still copies even when an action
                // uses it.
                if (!kEditKeys.contains(seq)) {
                    event->ignore();
                    return true;
                }
            }
        }
    }
    return QMainWindow::eventFilter(watched, event);
}

} // namespace lexi::app
