// The Input Area's commands and the Clipboard Link.

#include "input/input_commands_widget.h"

#include "input/input_area_widget.h"
#include "input/input_codec.h"
#include "input/input_files.h"
#include "input/list_hints.h"
#include "jtext/dbcs.h"
#include "jtext/qt_text.h"

#include <QClipboard>
#include <QFileInfo>
#include <QGuiApplication>
#include <QMimeData>
#include <QTextCursor>

namespace lexi::input {
namespace {

// Delay of the one-shot search timer: a burst of copies is looked up this many milliseconds after
// its first copy.
constexpr int kSearchDelayMs = 500;
// "っうッウー." in Shift-JIS.
constexpr std::string_view kDefaultStripChars = "\x82\xC1\x82\xA4\x83\x62\x83\x45\x81\x5B.";

} // namespace

// One viewer per process: there is no other viewer to pass notifications to,
// and the toolkit's clipboard-changed signal stands for WM_DRAWCLIPBOARD.
class InputCommands::QtClipboardPlatform final : public ClipboardPlatform {
  public:
    // Returns 0 as the next viewer handle; the other chain calls beside it do nothing.
    WindowHandle SetClipboardViewer(WindowHandle) override { return 0; }
    void ChangeClipboardChain(WindowHandle, WindowHandle) override {}
    MessageResult SendMessage(WindowHandle, unsigned, std::uintptr_t, std::intptr_t) override {
        return 0;
    }
    // The toolkit hands clipboard text over as Unicode.
    std::optional<ClipboardText> readClipboardText() override {
        // A missing clipboard object, missing data or data without text all give an empty optional
        // rather than an empty string.
        const QClipboard* clipboard = QGuiApplication::clipboard();
        const QMimeData* data =
            clipboard != nullptr ? clipboard->mimeData(QClipboard::Clipboard) : nullptr;
        if (data == nullptr || !data->hasText()) {
            return std::nullopt;
        }
        // toStdString yields UTF-8, and the true flag lets clipboardTextArrived insert this
        // original text instead of its Shift-JIS form.
        return ClipboardText{data->text().toStdString(), true};
    }
    // A Wayland client is told of the clipboard each time it gets the focus.
    bool announcesOnFocus() const override {
        // Decided by the platform plugin name: any name beginning with wayland counts.
        return QGuiApplication::platformName().startsWith(QLatin1String("wayland"));
    }
};

// Passes the viewer's callback on to the private clipboardTextArrived, so ClipboardViewer only
// sees the ClipboardTextSink interface.
class InputCommands::LinkSink final : public ClipboardTextSink {
  public:
    explicit LinkSink(InputCommands& owner) : m_owner(owner) {}
    void clipboardTextArrived(const SjisBytes& sjis, const ClipboardText& copied) override {
        m_owner.clipboardTextArrived(sjis, copied);
    }

  private:
    // A reference to the owner, which holds this sink through m_sink and so outlives it.
    InputCommands& m_owner;
};

// m_viewer takes *m_platform and is built after it, which relies on m_platform being declared
// before m_viewer; this object's address serves as the viewer's window handle.
InputCommands::InputCommands(InputAreaWidget* area, InputPrompts* prompts, QObject* parent)
    : QObject(parent), m_area(area), m_prompts(prompts),
      m_platform(std::make_unique<QtClipboardPlatform>()),
      m_sink(std::make_unique<LinkSink>(*this)),
      m_viewer(
          std::make_unique<ClipboardViewer>(*m_platform, reinterpret_cast<WindowHandle>(this))),
      m_stripChars(kDefaultStripChars) {
    m_doSearchTimer.setObjectName(QStringLiteral("doSearchTimer"));
    // Single-shot with the 500 ms interval: clipboardTextArrived arms it, and onSearchTimer emits
    // the search when it fires.
    m_doSearchTimer.setSingleShot(true);
    m_doSearchTimer.setInterval(kSearchDelayMs);
    connect(&m_doSearchTimer, &QTimer::timeout, this, &InputCommands::onSearchTimer);
    // Text the area asks to insert goes through insertPasted and so through the same size check as
    // paste().
    connect(m_area, &InputAreaWidget::insertRequested, this, &InputCommands::insertPasted);
    // Every mouse move over the area gives memoInputMouseMove the chance to clear a mark left by
    // listMouseMove.
    connect(m_area, &InputAreaWidget::mouseMoved, this, [this] { memoInputMouseMove(); });
}

InputCommands::~InputCommands() {
    // Cuts the dataChanged connection from joinClipboardChain; disconnecting an invalid Connection
    // just returns false, so this also runs when the chain was never joined.
    QObject::disconnect(m_clipboardConnection);
}

// --- Options ----------------------------------------------------------------

bool InputCommands::wordWrap() const {
    return m_area->wordWrap();
}

void InputCommands::setWordWrap(bool on) {
    m_area->setWordWrap(on);
}

void InputCommands::setDefaultCodeIndex(int index) {
    // Any value but 1 becomes 0, so 2 or -1 both select SJIS; an unchanged value returns before
    // emitting, which stops a loop with the window's handlers.
    const int clamped = index == 1 ? 1 : 0;
    if (clamped == m_defaultCodeIndex) {
        return;
    }
    m_defaultCodeIndex = clamped;
    emit defaultCodeIndexChanged(m_defaultCodeIndex);
}

// --- Clipboard Link -------------------------------------------------------------

void InputCommands::SetClipboardLink(bool on) {
    // Taken before the flag is written, so the signal fires only on a real switch while the area
    // is still reset on every call.
    const bool changed = m_linkOn != on;
    m_linkOn = on;
    if (on) {
        m_area->moveCaretToStart();
        m_area->setReadOnlyLook(true);
        // While the help text is still shown it stays; otherwise turning the link on empties the
        // area for the copied text.
        if (!m_area->helpTextShown()) {
            m_area->clearText();
        }
    } else {
        m_area->setReadOnlyLook(false);
        m_area->moveCaretToStart();
    }
    // Runs for both directions, after the caret move, so the selection ends up covering the whole
    // text.
    if (m_autoSelectAll) {
        m_area->selectAll();
    }
    if (changed) {
        emit clipboardLinkChanged(on);
    }
}

void InputCommands::joinClipboardChain() {
    // Returns early while the viewer reports it has joined, so a repeated call does not connect
    // dataChanged a second time.
    if (m_viewer->joined()) {
        return;
    }
    // Without a clipboard object no signal is connected, yet the viewer's join() still runs.
    if (QClipboard* clipboard = QGuiApplication::clipboard()) {
        m_clipboardConnection =
            connect(clipboard, &QClipboard::dataChanged, this, &InputCommands::onClipboardChanged);
    }
    m_viewer->join();
}

void InputCommands::leaveClipboardChain() {
    // The connection is cut first so no new text can restart the timer, then the timer is stopped
    // so no delayed search fires after leaving.
    QObject::disconnect(m_clipboardConnection);
    m_doSearchTimer.stop();
    m_viewer->leave();
}

void InputCommands::onClipboardChanged() {
    // A fresh snapshot of the flags is taken for each change, so option changes take effect on the
    // next copy without telling the viewer.
    const ClipboardLinkState state{m_starting, m_linkOn, m_ignoreAscii, m_defaultCodeIndex};
    m_viewer->onDrawClipboard(state, *m_sink);
}

void InputCommands::clipboardTextArrived(const SjisBytes& sjis, const ClipboardText& copied) {
    // The help text goes before the size check, so it is removed even when the copied text is then
    // refused.
    m_area->consumeHelpText();
    // The limit is checked on the Shift-JIS size even for Unicode copies, as refuseOverLimit
    // counts the area's text in Shift-JIS bytes.
    if (refuseOverLimit("The copied text", sjis.size())) {
        return;
    }
    // Unicode copies go in from the original UTF-8, so characters Shift-JIS cannot hold stay in
    // the area; the search still uses the Shift-JIS form.
    if (copied.unicode) {
        m_area->replaceSelectionText(QString::fromStdString(copied.bytes));
    } else {
        m_area->replaceSelection(sjis);
    }
    m_pendingText = sjis;
    // A running timer is not restarted: copies within the delay give one
    // search, of the last text, when the delay after the first has passed.
    if (!m_doSearchTimer.isActive()) {
        m_doSearchTimer.start();
    }
}

void InputCommands::onSearchTimer() {
    // autoSelect is true here, unlike findSelected's false.
    m_doSearchTimer.stop();
    emit searchRequested(m_pendingText, true);
}

// --- Edit commands ---------------------------------------------------------------

void InputCommands::undo() {
    m_area->undo();
}

void InputCommands::cut() {
    m_area->cut();
}

void InputCommands::copy() {
    m_area->copy();
}

void InputCommands::paste() {
    // A missing clipboard or one without text passes an empty string, which insertPasted takes as
    // nothing to paste after removing the help text.
    const QClipboard* clipboard = QGuiApplication::clipboard();
    const QMimeData* data =
        clipboard != nullptr ? clipboard->mimeData(QClipboard::Clipboard) : nullptr;
    insertPasted(data != nullptr && data->hasText() ? data->text() : QString());
}

void InputCommands::insertPasted(const QString& unicodeText) {
    m_area->consumeHelpText();
    if (unicodeText.isEmpty()) {
        return; // nothing to paste: the selection stays
    }
    // Its size in Shift-JIS: one byte for ASCII, at most two for the rest
    // and for a line break (CR LF).
    std::size_t bytes = 0;
    // Counted per UTF-16 unit, an upper estimate: "a\r\nb" gives 1+2+2+1=6, and a surrogate pair
    // counts 2+2=4.
    for (const QChar c : unicodeText) {
        bytes += c.unicode() < 0x80 && c != QLatin1Char('\n') && c != QLatin1Char('\r') ? 1 : 2;
    }
    if (refuseOverLimit("The pasted text", bytes)) {
        return;
    }
    // Text that arrives as Unicode is never detected: it goes in as it is.
    m_area->replaceSelectionText(unicodeText);
}

void InputCommands::selectAll() {
    m_area->selectAll();
}

void InputCommands::findSelected() {
    // The selection may be empty; the search is emitted anyway and the focus returns to the area
    // afterwards.
    const SjisBytes text = m_area->selectedSjisText();
    emit searchRequested(text, false);
    m_area->setFocus();
}

void InputCommands::clear() {
    m_area->clearText();
    m_area->setFocus();
}

// --- Files --------------------------------------------------------------------------

void InputCommands::openInputFile() {
    const std::optional<QString> path = m_prompts->chooseInputFile();
    if (!path) {
        return;
    }
    m_area->consumeHelpText();
    // The append question is asked only when the area holds lines; an empty area loads as if the
    // answer were Yes.
    const InputPrompts::Answer answer =
        m_area->lineCount() > 0 ? m_prompts->askAppend() : InputPrompts::Answer::Yes;
    if (answer == InputPrompts::Answer::Cancel) {
        return;
    }
    // The file is read before anything is emptied: a file that cannot be
    // loaded leaves the text as it was.
    const Result<SjisBytes> text = readInputFileText(jtext::toPath(*path), m_defaultCodeIndex);
    if (!text) {
        m_prompts->showError(QString::fromStdString(text.error()));
        return;
    }
    // With No the present text will be dropped, so only the file counts: kept is 0 and a file of N
    // bytes passes when N is at most kMaxInputTextBytes.
    const std::size_t kept = answer == InputPrompts::Answer::No ? 0 : m_area->sjisText().size();
    if (kept + text.value().size() > kMaxInputTextBytes) {
        m_prompts->showError(QString::fromStdString(inputTooLargeMessage(
            "The Input Area's text with this file", kept + text.value().size())));
        return;
    }
    // Emptying the area and loading the file are one undo step.
    QTextCursor step(m_area->document());
    step.beginEditBlock();
    if (answer == InputPrompts::Answer::No) {
        m_area->clearText();
    }
    m_area->appendSjisText(text.value());
    step.endEditBlock();
}

bool InputCommands::LoadInputFile(const QString& path) {
    // The error is shown here and the area stays as it was, since appendFile returns before
    // appending on either failure.
    const Status loaded = appendFile(path);
    if (!loaded) {
        m_prompts->showError(QString::fromStdString(loaded.error()));
    }
    return loaded.ok();
}

Status InputCommands::appendFile(const QString& path) {
    const Result<SjisBytes> text = readInputFileText(jtext::toPath(path), m_defaultCodeIndex);
    if (!text) {
        return Error{text.error()};
    }
    // Appending never replaces anything, so the whole present text counts toward the limit, unlike
    // refuseOverLimit, which leaves out the selection.
    const std::size_t total = m_area->sjisText().size() + text.value().size();
    if (total > kMaxInputTextBytes) {
        return Error{inputTooLargeMessage("The Input Area's text with this file", total)};
    }
    m_area->appendSjisText(text.value());
    return success();
}

bool InputCommands::refuseOverLimit(std::string_view what, std::size_t addedBytes) {
    // The selection will be replaced, so its bytes are left out: 100 bytes held with 30 selected
    // and 50 added gives 70 + 50 = 120.
    const std::size_t kept = m_area->sjisText().size() - m_area->selLength();
    if (kept + addedBytes <= kMaxInputTextBytes) {
        return false;
    }
    std::string named(what);
    // The extra wording appears only when some text stays beside the new one.
    if (kept > 0) {
        named += " with the text already there";
    }
    m_prompts->showError(QString::fromStdString(inputTooLargeMessage(named, kept + addedBytes)));
    return true;
}

Result<bool> InputCommands::loadCommandLineFile(const QString& path) {
    // An empty or non-file path is no error: false means nothing was loaded and the area was not
    // touched.
    if (path.isEmpty() || !QFileInfo(path).isFile()) {
        return false;
    }
    m_area->consumeHelpText();
    // Emptied before the read, so a failing file also leaves the area empty.
    m_area->setSjisText({});
    if (const Status loaded = appendFile(path); !loaded) {
        return Error{loaded.error()};
    }
    return true;
}

void InputCommands::saveInputAs() {
    // An area without lines saves nothing and shows no dialog.
    if (m_area->lineCount() == 0) {
        return;
    }
    const std::optional<InputPrompts::SaveChoice> choice = m_prompts->chooseSaveFile();
    if (!choice) {
        return;
    }
    // UTF-8 is written from the area's own Unicode text, which holds what
    // Shift-JIS cannot (emoji, Hangul, ...).
    const SaveEncoding target = saveEncodingForFilter(choice->filterIndex);
    const Status written =
        target == SaveEncoding::Utf8
            ? writeFileReplacing(jtext::toPath(choice->path),
                                 utf8TextForSave(m_area->toPlainText().toStdString()))
            : writeInputFile(jtext::toPath(choice->path), m_area->sjisLines(), target);
    if (!written) {
        m_prompts->showError(QString::fromStdString(written.error()));
    }
}

void InputCommands::enterCharacters() {
    // Cancelling returns nothing and keeps the old characters; an accepted empty edit still
    // replaces them.
    std::optional<SjisBytes> chars = m_prompts->editStripChars(m_stripChars);
    if (!chars) {
        return;
    }
    m_stripChars = std::move(*chars);
    // The writer is optional; without one the new characters are kept only in this object.
    if (m_stripCharsWriter) {
        m_stripCharsWriter(m_stripChars);
    }
}

// --- Mouse-over links -------------------------------------------------------------

std::optional<SjisBytes> InputCommands::listMouseMove(HintList list,
                                                      std::span<const jtext::SjisView> cells) {
    // While closing no hint is produced and the area is left alone.
    if (m_closing) {
        return std::nullopt;
    }
    switch (list) {
    case HintList::Dictionary: {
        if (cells.empty()) {
            return SjisBytes(kDictListHint);
        }
        SjisBytes hint = DictRowHint(cells, m_showRomaji);
        // DbcsPos gives 0 when the word is not in the text; then the second cell is marked, unless
        // the row has a single cell, when the first is marked anyway.
        const bool wordFound = jtext::DbcsPos(cells[0], m_area->sjisText()) != 0;
        m_area->HighlightInInput(wordFound || cells.size() < 2 ? cells[0] : cells[1]);
        return hint;
    }
    case HintList::Kanji: {
        if (cells.empty()) {
            return SjisBytes(kKanjiListHint);
        }
        SjisBytes hint = KanjiRowHint(cells, m_showRomaji);
        m_area->HighlightInInput(cells[0]);
        return hint;
    }
    // Study rows fall through to the code below and never mark anything in the area.
    case HintList::Study:
        break;
    }
    if (cells.empty()) {
        return SjisBytes(kStudyListHint);
    }
    return StudyRowHint(cells, m_showRomaji);
}

void InputCommands::memoInputMouseMove() {
    // Only a mark left by listMouseMove leads to any change, so ordinary mouse moves keep the
    // user's selection and caret.
    if (m_closing || !m_area->highlightRange()) {
        return;
    }
    m_area->clearHighlight();
    if (m_autoSelectAll) {
        m_area->selectAll();
    } else {
        m_area->moveCaretToStart();
    }
}

} // namespace lexi::input
