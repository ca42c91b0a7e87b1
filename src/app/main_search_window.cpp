// MainWindow: search wiring (Enter key, Find Selected, Abort), the operations
// on the search options, the sort modes, and the window's side of the search
// engine's interfaces (status bar, message pump, question, buttons).

#include "app/main_window.h"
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
#include <QWindow>

#include <functional>

namespace lexi::app {

// ---- Requests ----

void MainWindow::RunSearch(jtext::SjisView text, bool autoSelect, search::SearchTarget target) {
    if (m_engine) {
        m_lastPump = {}; // a new search hears pending messages at its first pump
        m_engine->RunSearch(text, autoSelect, target);
        applyPendingInMemory();
    }
}

void MainWindow::applyPendingInMemory() {
    if (m_engine && !m_engine->searchRunning() && m_pendingInMemory) {
        // "Load Data in Memory" chosen during the search: the search was
        // reading the copies, so they change only now.
        const bool on = *m_pendingInMemory;
        m_pendingInMemory.reset();
        onLoadDataInMemory(on);
    }
}

void MainWindow::onInputKey(QKeyEvent* event, bool* swallow) {
    if (event->key() != Qt::Key_Return && event->key() != Qt::Key_Enter) {
        return;
    }
    const jtext::SjisBytes text =
        input::caretLineOf(m_inputArea->sjisLines(), m_inputArea->selStart());
    RunSearch(text, true, search::SearchTarget::Both);
    if (m_options.autoSelectAll.value()) {
        *swallow = true;
    }
}

void MainWindow::onFindSelected() {
    RunSearch(m_inputArea->selectedSjisText(), false, search::SearchTarget::Both);
    m_inputArea->setFocus();
}

void MainWindow::onAbort() {
    if (m_engine) {
        m_engine->requestAbort();
    }
}

namespace {

// Runs work once, when the event loop is idle after the window was first
// exposed (and so painted): what it does never delays the window's first
// showing. For a window already exposed, when the loop is next idle; for one
// never shown, never.
class AfterFirstExpose final : public QObject {
  public:
    AfterFirstExpose(QWidget& window, std::function<void()> work)
        : QObject(&window), m_window(window), m_work(std::move(work)) {
        if (QWindow* handle = m_window.windowHandle(); handle && handle->isExposed()) {
            post();
            return;
        }
        m_window.installEventFilter(this);
        if (QWindow* handle = m_window.windowHandle()) {
            handle->installEventFilter(this);
        }
    }

  protected:
    bool eventFilter(QObject* watched, QEvent* event) override {
        if (m_posted) {
            return false;
        }
        if (watched == &m_window && event->type() == QEvent::Show) {
            // The native window exists from the first Show on.
            if (QWindow* handle = m_window.windowHandle()) {
                handle->installEventFilter(this);
            }
        } else if (event->type() == QEvent::Expose) {
            if (const auto* handle = qobject_cast<QWindow*>(watched);
                handle && handle->isExposed()) {
                post();
            }
        }
        return false;
    }

  private:
    void post() {
        m_posted = true;
        // Queued: the exposing paints the window before the work runs.
        QTimer::singleShot(0, this, [this] {
            m_window.removeEventFilter(this);
            if (QWindow* handle = m_window.windowHandle()) {
                handle->removeEventFilter(this);
            }
            const std::function<void()> work = std::move(m_work);
            deleteLater();
            work();
        });
    }

    QWidget& m_window;
    std::function<void()> m_work;
    bool m_posted = false;
};

} // namespace

void MainWindow::createSearchEngine() {
    search::SearchHost& host = *this;
    search::SearchPrompt& prompt = m_env.searchPrompt ? *m_env.searchPrompt : *this;
    search::InputArea& input = *this;
    search::SearchButtons& buttons = *this;
    const search::SearchOptions& options = m_searchOptions;
    m_engine = std::make_unique<search::SearchEngine>(
        search::SearchData{m_dicts.edictIndex, m_dicts.kanjidicIndex, m_dicts.edict,
                           m_dicts.kanjidic},
        m_kanjiRows, m_dictRows, options, search::SearchUi{host, prompt, input, buttons});
    // Beside the index files, in the current folder.
    m_engine->keepSummariesIn(std::string(search::kKeptSummariesFileName));
    // Read (or made) once the window is idle after it first appeared, so
    // that neither the first search nor the window's first showing waits for
    // it.
    new AfterFirstExpose(*this, [this] {
        if (m_engine)
            m_engine->prepareForSearches();
    });
}

// ---- Operations on the options ----

void MainWindow::SetMatchMode(search::MatchMode mode) {
    m_options.matchMode.set(mode);
}

void MainWindow::SetRomajiInput(bool on) {
    m_options.romajiInput.set(on);
}

void MainWindow::SetCaseSensitive(bool on) {
    m_options.caseSensitive.set(on);
}

void MainWindow::SetMatchSubstrings(bool on) {
    m_options.matchSubstrings.set(on);
}

void MainWindow::SetClipboardLink(bool on) {
    // The Input Area commands may refuse; the option shows what they did.
    m_inputCmds->SetClipboardLink(on);
    m_options.clipboardLink.set(m_inputCmds->clipboardLink());
}

void MainWindow::SetDefaultCodeIndex(int index) {
    m_options.defaultCodeIndex.set(index);
}

void MainWindow::SetMaxMatches(int count) {
    m_options.maxMatches.set(count);
}

// ---- Sort modes ----

void MainWindow::ApplyKanjiSortMode(search::ListSortMode mode) {
    if (!preferences::WindowOptions::isKanjiSortMode(mode)) {
        return;
    }
    m_options.kanjiSortMode.set(mode);
    search::ApplyKanjiSortMode(m_kanjiRows, mode, m_inputArea->sjisText());
    m_kanjiList->showSortIndicator();
}

void MainWindow::ApplyDictSortMode(search::ListSortMode mode) {
    if (!preferences::WindowOptions::isDictSortMode(mode)) {
        return;
    }
    m_options.dictSortMode.set(mode);
    search::ApplyDictSortMode(m_dictRows, mode, m_inputArea->sjisText());
    m_dictList->showSortIndicator();
}

// ---- SearchHost, SearchPrompt, InputArea, SearchButtons ----

void MainWindow::setStatusText(jtext::SjisView text) {
    m_statusBar->setSimpleText(jtext::toQString(text));
}
void MainWindow::showSimpleStatus() {
    m_statusBar->showSimple();
}
void MainWindow::showStatusPanels() {
    m_statusBar->showPanels();
}
void MainWindow::setPanelText(jtext::SjisView text) {
    m_statusBar->setPanelText(jtext::toQString(text));
}
void MainWindow::setGauge(int percent) {
    m_statusBar->setGauge(percent);
}

namespace {
// A search asks for the messages at every kanji and term: they are handled
// at most this often, so that a long run (a binary file's thousands of kanji)
// is not spent in the event loop and repainting the status bar, while the
// window keeps painting and an abort is still heard at once.
constexpr auto kPumpInterval = std::chrono::milliseconds(15);
} // namespace

std::chrono::nanoseconds MainWindow::pumpInterval() const {
    return kPumpInterval;
}

void MainWindow::processPendingMessages() {
    const auto now = std::chrono::steady_clock::now();
    if (now - m_lastPump < kPumpInterval) {
        return;
    }
    QCoreApplication::processEvents();
    m_lastPump = std::chrono::steady_clock::now();
}

bool MainWindow::confirm(std::string_view message) {
    const QString text = QString::fromUtf8(message.data(), static_cast<qsizetype>(message.size()));
    return QMessageBox::question(this, QStringLiteral("Confirm"), text,
                                 QMessageBox::Ok | QMessageBox::Cancel,
                                 QMessageBox::Cancel) == QMessageBox::Ok;
}

jtext::SjisBytes MainWindow::wholeText() const {
    return m_inputArea->sjisText();
}
void MainWindow::selectAll() {
    m_inputArea->selectAll();
}

void MainWindow::showSearchRunning(bool running) {
    m_abortButton->setVisible(running);
    m_findButton->setVisible(!running);
    m_abortButton->repaint();
    m_findButton->repaint();
}

} // namespace lexi::app
