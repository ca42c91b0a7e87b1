// TfrmJdic: search wiring (Enter key, Find Selected, Abort), the options a
// search reads, the sort modes, and the window's side of the search
// engine's interfaces (status bar, message pump, question, buttons).

#include "app/jdic_window.h"
#include "app/result_list_widget.h"
#include "app/status_bar_widget.h"
#include "input/input_area_widget.h"
#include "input/input_commands_widget.h"
#include "input/input_text.h"
#include "jtext/qt_text.h"
#include "search/kept_summaries.h"
#include "search/sort_modes.h"

#include <QAction>
#include <QComboBox>
#include <QCoreApplication>
#include <QKeyEvent>
#include <QMessageBox>
#include <QSpinBox>
#include <QTimer>
#include <QToolButton>

namespace lexi::app {

// ---- Requests ----

void TfrmJdic::RunSearch(jtext::SjisView text, bool autoSelect, search::SearchTarget target) {
    // Nothing happens until createSearchEngine has made an engine. After the engine's RunSearch
    // returns, any "Load Data in Memory" choice recorded while it ran is applied.
    if (m_engine) {
        m_lastPump = {}; // a new search hears pending messages at its first pump
        m_engine->RunSearch(text, autoSelect, target);
        applyPendingInMemory();
    }
}

// Applies a stored "Load Data in Memory" choice only when an engine exists, no search is running
// and a choice is waiting. While a search is running the choice stays stored for a later call.
void TfrmJdic::applyPendingInMemory() {
    if (m_engine && !m_engine->searchRunning() && m_pendingInMemory) {
        // "Load Data in Memory" chosen during the search: the search was
        // reading the copies, so they change only now.
        const bool on = *m_pendingInMemory;
        // The stored choice is cleared before onLoadDataInMemory runs, so it is applied only once.
        m_pendingInMemory.reset();
        onLoadDataInMemory(on);
    }
}

// Only Return and Enter start a search. Every other key returns at once, and *swallow keeps
// whatever the caller set.
void TfrmJdic::onInputKey(QKeyEvent* event, bool* swallow) {
    if (event->key() != Qt::Key_Return && event->key() != Qt::Key_Enter) {
        return;
    }
    // The search text is the whole line holding the caret, found from the selection start. Nothing
    // has to be selected.
    const jtext::SjisBytes text =
        input::caretLineOf(m_memoInput->sjisLines(), m_memoInput->selStart());
    RunSearch(text, true, search::SearchTarget::Both);
    // With the Auto Select All menu item on, the Enter key is marked as swallowed. With it off,
    // the key is left for the input area to handle.
    if (autoSelectAll()) {
        *swallow = true;
    }
}

// Unlike Enter, this searches only the selected text and passes autoSelect as false. Focus then
// goes back to the input area.
void TfrmJdic::onFindSelected() {
    RunSearch(m_memoInput->selectedSjisText(), false, search::SearchTarget::Both);
    m_memoInput->setFocus();
}

// This only sets a request on the engine. The running search has to notice it, which can happen
// during its message pumps in processPendingMessages.
void TfrmJdic::onAbort() {
    if (m_engine) {
        m_engine->requestAbort();
    }
}

// The window itself serves as the engine's host, input area, buttons and options. Only the prompt
// can come from the environment instead.
void TfrmJdic::createSearchEngine() {
    search::SearchHost& host = *this;
    search::SearchPrompt& prompt = m_env.searchPrompt ? *m_env.searchPrompt : *this;
    search::InputArea& input = *this;
    search::SearchButtons& buttons = *this;
    const search::SearchOptions& options = *this;
    // Both dictionaries and their indexes go in, together with the kanji and dictionary row models
    // that the result lists show.
    m_engine = std::make_unique<search::SearchEngine>(
        search::SearchData{m_dicts.edictIndex, m_dicts.kanjidicIndex, m_dicts.edict,
                           m_dicts.kanjidic},
        m_kanjiRows, m_dictRows, options, search::SearchUi{host, prompt, input, buttons});
    // Beside the index files, in the current folder.
    m_engine->keepSummariesIn(std::string(search::kKeptSummariesFileName));
    // Read (or made) once the window is idle, so that the first search does
    // not wait for it.
    QTimer::singleShot(0, this, [this] {
        // The timer runs after this function has returned, so the engine is checked again before
        // it is used.
        if (m_engine)
            m_engine->prepareForSearches();
    });
}

// ---- Options kept together by one operation each ----

void TfrmJdic::SetMatchMode(search::MatchMode mode) {
    // Entry i stands for the MatchMode whose integer value is i + 1. For example, a mode with
    // value 3 lights chkMatchEnd and mnuMatchEnd and clears the other three. A value outside 1 to
    // 4 clears all four.
    const std::pair<const char*, const char*> pairs[] = {{"chkMatchStart", "mnuMatchStart"},
                                                         {"chkMatchAnywhere", "mnuMatchAnywhere"},
                                                         {"chkMatchEnd", "mnuMatchEnd"},
                                                         {"chkMatchWholeWord", "mnuMatchWhole"}};
    for (int i = 0; i < 4; ++i) {
        const bool on = static_cast<int>(mode) == i + 1;
        setDown(button(pairs[i].first), on);
        setCheck(action(pairs[i].second), on);
    }
}

void TfrmJdic::SetRomajiInput(bool on) {
    setDown(button("chkRomajiInput"), on);
    setCheck(action("mnuRomajiInput"), on);
}

void TfrmJdic::SetCaseSensitive(bool on) {
    setDown(button("chkCaseSensitive"), on);
    setCheck(action("mnuCaseSensitive"), on);
}

void TfrmJdic::SetMatchSubstrings(bool on) {
    setDown(button("chkJPSubStrings"), on);
    setCheck(action("mnuMatchSubstrings"), on);
}

// The input commands are told first. The button and menu item then show the state those commands
// report back, which may differ from `on`.
void TfrmJdic::SetClipboardLink(bool on) {
    m_inputCmds->SetClipboardLink(on);
    setDown(button("chkClipboardLink"), m_inputCmds->clipboardLink());
    setCheck(action("mnuClipboardLink"), m_inputCmds->clipboardLink());
}

// Any index other than 1 becomes 0. So SJIS is the fallback and EUC is chosen only by 1.
void TfrmJdic::SetDefaultCodeIndex(int index) {
    const int i = index == 1 ? 1 : 0;
    {
        // Signals are blocked while the index is set, so the combo box's change handler does not
        // run again for a value set from here.
        const QSignalBlocker block(m_comboDefaultCodeType);
        m_comboDefaultCodeType->setCurrentIndex(i);
    }
    setCheck(action("mnuSJIS"), i == 0);
    setCheck(action("mnuEUC"), i == 1);
    m_inputCmds->setDefaultCodeIndex(i);
}

// The spin box clamps the count to its range, and the menu items are matched against the clamped
// value read back. For example, a count of 0 checks the item whose data is 1.
void TfrmJdic::SetMaxMatches(int count) {
    {
        const QSignalBlocker block(m_spnMatchCnt);
        m_spnMatchCnt->setValue(count);
    }
    const int value = m_spnMatchCnt->value();
    for (auto& [name, a] : m_actions) {
        // rfind with position 0 tests for the "mnuMaxMatches" prefix. Items without data are left
        // alone.
        if (name.rfind("mnuMaxMatches", 0) == 0 && a->data().isValid()) {
            setCheck(a, a->data().toInt() == value);
        }
    }
}

// ---- Sort modes ----

void TfrmJdic::ApplyKanjiSortMode(search::ListSortMode mode) {
    // The kanji list knows only Auto and Position. Any other mode returns early and changes
    // neither the buttons nor the rows.
    if (mode != search::ListSortMode::Auto && mode != search::ListSortMode::Position) {
        return;
    }
    setDown(button("chkKautoSort"), mode == search::ListSortMode::Auto);
    setDown(button("chkKPosSort"), mode == search::ListSortMode::Position);
    setCheck(action("mnuKautoSort"), mode == search::ListSortMode::Auto);
    setCheck(action("mnuKPosSort"), mode == search::ListSortMode::Position);
    // The whole input text is passed in, because a Position sort orders rows by where they occur
    // in it.
    search::ApplyKanjiSortMode(m_kanjiRows, mode, m_memoInput->sjisText());
    m_elstKanji->showSortIndicator();
}

void TfrmJdic::ApplyDictSortMode(search::ListSortMode mode) {
    // The dictionary list also accepts Length. Any other mode is ignored.
    if (mode != search::ListSortMode::Auto && mode != search::ListSortMode::Position && mode != search::ListSortMode::Length) {
        return;
    }
    setDown(button("chkDautoSort"), mode == search::ListSortMode::Auto);
    setDown(button("chkDposSort"), mode == search::ListSortMode::Position);
    setDown(button("chkDlengthSort"), mode == search::ListSortMode::Length);
    setCheck(action("mnuDautoSort"), mode == search::ListSortMode::Auto);
    setCheck(action("mnuDPosSort"), mode == search::ListSortMode::Position);
    setCheck(action("mnuDLengthSort"), mode == search::ListSortMode::Length);
    search::ApplyDictSortMode(m_dictRows, mode, m_memoInput->sjisText());
    m_elstDict->showSortIndicator();
}

// The mode is read back from the buttons, and the first checked one wins. None is returned when no
// button is down.
search::ListSortMode TfrmJdic::shownKanjiSortMode() const {
    if (button("chkKautoSort")->isChecked()) {
        return search::ListSortMode::Auto;
    }
    if (button("chkKPosSort")->isChecked()) {
        return search::ListSortMode::Position;
    }
    return search::ListSortMode::None;
}

search::ListSortMode TfrmJdic::shownDictSortMode() const {
    if (button("chkDautoSort")->isChecked()) {
        return search::ListSortMode::Auto;
    }
    if (button("chkDposSort")->isChecked()) {
        return search::ListSortMode::Position;
    }
    if (button("chkDlengthSort")->isChecked()) {
        return search::ListSortMode::Length;
    }
    return search::ListSortMode::None;
}

// ---- SearchOptions: read from the buttons and menu items ----

search::MatchMode TfrmJdic::matchMode() const {
    // Read in the order Start, Anywhere, Whole Word, End.
    if (button("chkMatchStart")->isChecked()) {
        return search::MatchMode::Start;
    }
    if (button("chkMatchAnywhere")->isChecked()) {
        return search::MatchMode::Anywhere;
    }
    if (button("chkMatchWholeWord")->isChecked()) {
        return search::MatchMode::WholeWord;
    }
    if (button("chkMatchEnd")->isChecked()) {
        return search::MatchMode::End;
    }
    return search::MatchMode::None;
}

bool TfrmJdic::caseSensitive() const {
    return button("chkCaseSensitive")->isChecked();
}
bool TfrmJdic::matchSubstrings() const {
    return button("chkJPSubStrings")->isChecked();
}
bool TfrmJdic::romajiInput() const {
    return button("chkRomajiInput")->isChecked();
}
// This option has no toolbar button, so it is read from its menu item.
bool TfrmJdic::tryRemovedMatch() const {
    return action("mnuTryStripMiscChars")->isChecked();
}
jtext::SjisBytes TfrmJdic::charsToStrip() const {
    return m_charsToStrip;
}
bool TfrmJdic::clipboardLink() const {
    return button("chkClipboardLink")->isChecked();
}
bool TfrmJdic::autoClearKanji() const {
    return action("mnuKautoClear")->isChecked();
}
bool TfrmJdic::autoClearDict() const {
    return action("mnuDautoClear")->isChecked();
}
bool TfrmJdic::commonFirst() const {
    return action("mnuCommonFirst")->isChecked();
}
bool TfrmJdic::conjugatedForms() const {
    return action("mnuConjugations")->isChecked();
}
bool TfrmJdic::loadInMemory() const {
    return action("mnuLoadDictionariesinMemory")->isChecked();
}
int TfrmJdic::maximumMatches() const {
    return m_spnMatchCnt->value();
}
bool TfrmJdic::autoSelectAll() const {
    return action("mnuIAautoSelectAll")->isChecked();
}
// Both sort options come from the shown buttons, so a search uses exactly the state the user sees.
search::ListSortMode TfrmJdic::kanjiSortMode() const {
    return shownKanjiSortMode();
}
search::ListSortMode TfrmJdic::dictSortMode() const {
    return shownDictSortMode();
}

// ---- SearchHost, SearchPrompt, InputArea, SearchButtons ----

void TfrmJdic::setStatusText(jtext::SjisView text) {
    m_stsBar->setSimpleText(jtext::toQString(text));
}
void TfrmJdic::showSimpleStatus() {
    m_stsBar->showSimple();
}
void TfrmJdic::showStatusPanels() {
    m_stsBar->showPanels();
}
void TfrmJdic::setPanelText(jtext::SjisView text) {
    m_stsBar->setPanelText(jtext::toQString(text));
}
void TfrmJdic::setGauge(int percent) {
    m_stsBar->setGauge(percent);
}
void TfrmJdic::processPendingMessages() {
    // A search asks for the messages at every kanji and term: handle them
    // at most every few milliseconds, so that a long run (a binary file's
    // thousands of kanji) is not spent in the event loop, while the window
    // keeps painting and an abort is still heard at once.
    constexpr auto kPumpInterval = std::chrono::milliseconds(15);
    const auto now = std::chrono::steady_clock::now();
    // RunSearch resets m_lastPump to the clock's epoch, so the first pump of each search always
    // runs.
    if (now - m_lastPump < kPumpInterval) {
        return;
    }
    QCoreApplication::processEvents();
    // The time is taken after the events have been handled, so the 15 ms interval counts from the
    // end of the last pump.
    m_lastPump = std::chrono::steady_clock::now();
}

bool TfrmJdic::confirm(std::string_view message) {
    // The engine's message is read as UTF-8.
    const QString text = QString::fromUtf8(message.data(), static_cast<qsizetype>(message.size()));
    // Cancel is the default button. Any answer other than Ok, including closing the box, gives
    // false.
    return QMessageBox::question(this, QStringLiteral("Confirm"), text,
                                 QMessageBox::Ok | QMessageBox::Cancel,
                                 QMessageBox::Cancel) == QMessageBox::Ok;
}

jtext::SjisBytes TfrmJdic::wholeText() const {
    return m_memoInput->sjisText();
}
void TfrmJdic::selectAll() {
    m_memoInput->selectAll();
}

// Abort and Find share one place, and only one of them is visible at a time.
void TfrmJdic::showSearchRunning(bool running) {
    QToolButton* abort = button("spdAbort");
    QToolButton* find = button("btnSelLookup");
    abort->setVisible(running);
    find->setVisible(!running);
    // repaint draws the buttons immediately, rather than waiting for the next pass of the event
    // loop, which a running search enters only now and then.
    abort->repaint();
    find->repaint();
}

} // namespace lexi::app
