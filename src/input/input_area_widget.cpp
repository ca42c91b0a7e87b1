// The Input Area widget: Unicode on screen, Shift-JIS byte offsets outside.

#include "input/input_area_widget.h"

#include "input/help_text.h"
#include "input/input_text.h"
#include "input/sjis_offsets.h"
#include "jtext/dbcs.h"
#include "jtext/qt_text.h"

#include <QKeyEvent>
#include <QMetaMethod>
#include <QMimeData>
#include <QMouseEvent>
#include <QPalette>
#include <QStyle>
#include <QTextBlock>
#include <QTextCursor>
#include <QTextDocument>

#include <algorithm>
#include <string_view>

namespace lexi::input {
namespace {

// Borrows the QString's UTF-16 buffer without copying, so the view is valid only while that
// QString lives unchanged. A temporary such as toPlainText() lasts to the end of the full
// expression, which covers a call that takes the view directly.
[[nodiscard]] std::u16string_view viewOf(const QString& s) noexcept {
    return {reinterpret_cast<const char16_t*>(s.utf16()), static_cast<std::size_t>(s.size())};
}

// Text with every line break (CR LF, LF, CR) as '\n', as the editor takes it.
[[nodiscard]] QString withNewlines(QString s) {
    // Strings without CR skip both passes. CR LF is replaced first, so it becomes one '\n' and not
    // two: "a\r\nb\rc" becomes "a\nb\nc".
    if (s.contains(QLatin1Char('\r'))) {
        s.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
        s.replace(QLatin1Char('\r'), QLatin1Char('\n'));
    }
    return s;
}

// Shift-JIS text as the editor shows it: Unicode, every line break '\n'.
[[nodiscard]] QString toDisplay(SjisView text) {
    // Empty text skips the conversion and gives an empty QString.
    if (text.empty()) {
        return {};
    }
    return withNewlines(jtext::toQString(text));
}

} // namespace

InputAreaWidget::InputAreaWidget(QWidget* parent) : QPlainTextEdit(parent) {
    setObjectName(QStringLiteral("memoInput"));
    setAccessibleName(QStringLiteral("Input Area"));
    setHorizontalScrollBarPolicy(Qt::ScrollBarAsNeeded);
    setVerticalScrollBarPolicy(Qt::ScrollBarAsNeeded);
    setLineWrapMode(QPlainTextEdit::WidgetWidth);
    viewport()->setMouseTracking(true);

    // The selection stays visible when the area loses the focus.
    QPalette pal = palette();
    // The inactive group takes the active highlight colours, so a selection keeps its look when
    // the focus goes elsewhere.
    pal.setColor(QPalette::Inactive, QPalette::Highlight,
                 pal.color(QPalette::Active, QPalette::Highlight));
    pal.setColor(QPalette::Inactive, QPalette::HighlightedText,
                 pal.color(QPalette::Active, QPalette::HighlightedText));
    setPalette(pal);

    m_matchFormat.setForeground(QColor(Qt::red));
    m_matchFormat.setFontUnderline(true);

    // A change of the text moves words away from the marked offsets.
    const auto textChanged = [this] {
        m_sjisCache.reset();
        clearHighlight();
    };
    connect(document(), &QTextDocument::contentsChanged, this, textChanged);
    connect(this, &QPlainTextEdit::textChanged, this, textChanged);
    // The selection drawn below a mark follows the user's selection.
    connect(this, &QPlainTextEdit::selectionChanged, this, [this] {
        if (m_highlight) {
            applyHighlight();
        }
    });
}

InputAreaWidget::~InputAreaWidget() = default;

// --- Shift-JIS text ---------------------------------------------------------

const SjisBytes& InputAreaWidget::sjisText() const {
    // Built lazily on first use after a change. The text-change lambda empties it, and the setters
    // below also reset it after setPlainText.
    if (!m_sjisCache) {
        m_sjisCache = utf16ToSjis(viewOf(toPlainText()));
    }
    return *m_sjisCache;
}

void InputAreaWidget::setSjisText(SjisView text) {
    setPlainText(toDisplay(text));
    m_sjisCache.reset();
    moveCaretToStart();
}

std::vector<SjisBytes> InputAreaWidget::sjisLines() const {
    return splitLines(sjisText());
}

std::size_t InputAreaWidget::lineCount() const {
    const QTextDocument* doc = document();
    if (doc->isEmpty()) {
        return 0;
    }
    const auto blocks = static_cast<std::size_t>(doc->blockCount());
    // A trailing '\n' leaves an empty last block (length 1, only its terminator), which is not
    // counted: "a\nb\n" has 3 blocks and gives 2 lines, matching sjisLines().
    return doc->lastBlock().length() <= 1 ? blocks - 1 : blocks;
}

void InputAreaWidget::appendSjisLines(const std::vector<SjisBytes>& lines) {
    if (!lines.empty()) {
        appendSjisText(joinLines(lines, false));
    }
}

void InputAreaWidget::appendSjisText(SjisView lines) {
    if (lines.empty()) {
        return;
    }
    QString text = toDisplay(lines);
    QTextDocument* doc = document();
    // The break is added only when the last block has text: "a" plus "b" gives "a\nb", and "a\n"
    // plus "b" also gives "a\nb".
    if (!doc->isEmpty() && doc->lastBlock().length() > 1) {
        text.prepend(QLatin1Char('\n'));
    }
    // One edit at the end, one undo step.
    QTextCursor cursor(doc);
    cursor.movePosition(QTextCursor::End);
    // The edit block makes the append one undo step. Inserting at the end keeps the undo history,
    // which setPlainText would clear.
    cursor.beginEditBlock();
    cursor.insertText(text);
    cursor.endEditBlock();
}

void InputAreaWidget::clearText() {
    // Removing the text through a cursor puts the removal on the undo stack; m_helpTextShown is
    // left as it is.
    QTextCursor cursor(document());
    cursor.select(QTextCursor::Document);
    cursor.removeSelectedText();
    setTextCursor(cursor);
}

// --- Selection and caret -------------------------------------------------------

int InputAreaWidget::docPositionOf(std::size_t sjisOffset) const {
    return static_cast<int>(utf16IndexAt(viewOf(toPlainText()), sjisOffset));
}

std::size_t InputAreaWidget::sjisOffsetOf(int docPosition) const {
    // Negative positions are clamped to 0 before they become an unsigned index.
    return sjisOffsetAt(viewOf(toPlainText()), static_cast<std::size_t>(std::max(docPosition, 0)));
}

std::size_t InputAreaWidget::selStart() const {
    return sjisOffsetOf(textCursor().selectionStart());
}

std::size_t InputAreaWidget::selLength() const {
    const QTextCursor cursor = textCursor();
    if (!cursor.hasSelection()) {
        return 0;
    }
    const QString text = toPlainText();
    const std::u16string_view view = viewOf(text);
    // The length is the difference of two offsets, because a UTF-16 unit maps to 1 or 2 bytes and
    // '\n' counts as 2. For example, a selection over "あ\nb" is 3 units but 5 bytes.
    return sjisOffsetAt(view, static_cast<std::size_t>(cursor.selectionEnd())) -
           sjisOffsetAt(view, static_cast<std::size_t>(cursor.selectionStart()));
}

std::size_t InputAreaWidget::caretPos() const {
    return sjisOffsetOf(textCursor().position());
}

void InputAreaWidget::setSelection(std::size_t start, std::size_t length) {
    const QString text = toPlainText();
    const std::u16string_view view = viewOf(text);
    QTextCursor cursor(document());
    cursor.setPosition(static_cast<int>(utf16IndexAt(view, start)));
    // The anchor goes at start and the moving end at start + length, so caretPos() afterwards
    // reports the end of the selection.
    cursor.setPosition(static_cast<int>(utf16IndexAt(view, start + length)),
                       QTextCursor::KeepAnchor);
    setTextCursor(cursor);
}

SjisBytes InputAreaWidget::selectedSjisText() const {
    return utf16ToSjis(viewOf(textCursor().selectedText()));
}

void InputAreaWidget::replaceSelection(SjisView text) {
    replaceSelectionText(toDisplay(text));
}

void InputAreaWidget::replaceSelectionText(const QString& text) {
    QTextCursor cursor = textCursor();
    // textCursor() returns a copy. insertText replaces that copy's selection, and setTextCursor
    // puts the widget's caret after the inserted text.
    cursor.insertText(withNewlines(text));
    setTextCursor(cursor);
}

void InputAreaWidget::moveCaretToStart() {
    QTextCursor cursor = textCursor();
    cursor.movePosition(QTextCursor::Start);
    setTextCursor(cursor);
}

SjisBytes InputAreaWidget::caretLineText() const {
    // The line is found from the selection's start, not from the caret, so with a backward or
    // forward selection the earlier end decides.
    return caretLineOf(sjisLines(), selStart());
}

// --- Look --------------------------------------------------------------------------

void InputAreaWidget::setReadOnlyLook(bool on) {
    m_readOnlyLook = on;
    // setReadOnly resets the interaction flags itself, so the selectable flags are set after it
    // and only when on.
    setReadOnly(on);
    if (on) {
        // Read-only, but the text can still be selected and copied.
        setTextInteractionFlags(Qt::TextSelectableByMouse | Qt::TextSelectableByKeyboard);
    }
    QPalette pal = palette();
    // Colours come from the style's standard palette, so switching the look off restores the
    // style's base colour rather than a leftover window colour.
    const QPalette system = style()->standardPalette();
    for (const QPalette::ColorGroup group : {QPalette::Active, QPalette::Inactive}) {
        pal.setColor(group, QPalette::Base,
                     on ? system.color(QPalette::Inactive, QPalette::Window)
                        : system.color(group, QPalette::Base));
    }
    setPalette(pal);
}

void InputAreaWidget::setWordWrap(bool on) {
    setLineWrapMode(on ? QPlainTextEdit::WidgetWidth : QPlainTextEdit::NoWrap);
}

bool InputAreaWidget::wordWrap() const {
    return lineWrapMode() != QPlainTextEdit::NoWrap;
}

// --- Help text ----------------------------------------------------------------

void InputAreaWidget::showHelpText() {
    setSjisText(HelpText());
    // The flag is set after the text, and the first qualifying key or mouse press clears both
    // through consumeHelpText().
    m_helpTextShown = true;
}

bool InputAreaWidget::consumeHelpText() {
    if (!m_helpTextShown) {
        return false;
    }
    m_helpTextShown = false;
    // setPlainText also clears the undo history, so undo cannot bring the help text back.
    setPlainText(QString());
    m_sjisCache.reset();
    return true;
}

// --- Mark --------------------------------------------------------------------------

void InputAreaWidget::setMatchFormat(const QTextCharFormat& format) {
    m_matchFormat = format;
    applyHighlight();
}

void InputAreaWidget::HighlightInInput(SjisView word) {
    if (word.empty()) {
        return;
    }
    // DbcsPos gives a 1-based position and 0 for "not found": a word at byte 0 gives p = 1 and the
    // range {0, size}.
    const std::size_t p = jtext::DbcsPos(word, sjisText());
    if (p == 0) {
        return;
    }
    const std::pair<std::size_t, std::size_t> range{p - 1, word.size()};
    // The same range is already drawn, so nothing is recomputed or redrawn.
    if (m_highlight == range) {
        return;
    }
    // The mark goes with any change of the text, so its place in the document
    // stays put while it is shown and is worked out only here.
    const QString text = toPlainText();
    const std::u16string_view view = viewOf(text);
    m_highlight = range;
    // Computed once, from the current text. Any text change clears the mark through the
    // text-change lambda, so this span never goes stale.
    m_highlightSpan = {static_cast<int>(utf16IndexAt(view, range.first)),
                       static_cast<int>(utf16IndexAt(view, range.first + range.second))};
    applyHighlight();
}

bool InputAreaWidget::clearHighlight() {
    // With no mark there is no redraw and the result is false.
    if (!m_highlight) {
        return false;
    }
    m_highlight.reset();
    applyHighlight();
    return true;
}

void InputAreaWidget::applyHighlight() {
    // The mark is drawn over the text (the document and its undo history are
    // not touched), so the user's selection stays as it is. The editor would
    // draw its own selection over the mark; while a mark is shown the
    // selection is drawn here instead, in pieces that do not overlap the
    // mark's, and the selected part of the mark keeps the selection's
    // background. So the mark stays visible over selected text (Auto Select
    // All leaves all of it selected).
    drawSelectionAsMarkBackground(m_highlight.has_value());
    QList<QTextEdit::ExtraSelection> pieces;
    if (m_highlight) {
        const auto [m0, m1] = m_highlightSpan;
        const QTextCursor cursor = textCursor();
        const int s0 = cursor.selectionStart();
        const int s1 = cursor.selectionEnd();
        std::vector<int> cuts{m0, m1, s0, s1};
        // Sorted cuts split the text so each interval lies wholly inside or outside the mark and
        // the selection. Mark [2,6) with selection [4,9) gives cuts 2, 4, 6, 9: [2,4) marked only,
        // [4,6) both, and [6,9) selected only.
        std::sort(cuts.begin(), cuts.end());
        for (std::size_t i = 0; i + 1 < cuts.size(); ++i) {
            const int from = cuts[i];
            const int to = cuts[i + 1];
            const bool marked = from >= m0 && to <= m1;
            const bool selected = from >= s0 && to <= s1;
            // An empty interval, such as s0 == s1 when nothing is selected, or a gap outside both
            // ranges, draws nothing.
            if (from == to || (!marked && !selected)) {
                continue;
            }
            QTextEdit::ExtraSelection piece;
            piece.cursor = QTextCursor(document());
            piece.cursor.setPosition(from);
            piece.cursor.setPosition(to, QTextCursor::KeepAnchor);
            if (selected) {
                // The saved colours are used here because the palette's own highlight is
                // transparent while a mark is shown.
                piece.format.setBackground(m_selectionColours.first);
                piece.format.setForeground(m_selectionColours.second);
            }
            if (marked) {
                // Merged last, so where the selection and the mark overlap, the mark's properties
                // (red text) override the selection's text colour but keep its background.
                piece.format.merge(m_matchFormat);
            }
            pieces.append(piece);
        }
    }
    setExtraSelections(pieces);
}

void InputAreaWidget::drawSelectionAsMarkBackground(bool on) {
    // The guard makes repeated calls no-ops. It also makes sure "off" only follows an "on", so
    // m_selectionColours always holds real colours when they are restored.
    if (on == m_selectionBelowMark) {
        return;
    }
    m_selectionBelowMark = on;
    QPalette pal = palette();
    if (on) {
        // The colours are saved before the palette is made transparent; saving them afterwards
        // would capture the transparent colour.
        m_selectionColours = {pal.color(QPalette::Active, QPalette::Highlight),
                              pal.color(QPalette::Active, QPalette::HighlightedText)};
    }
    // A fully transparent colour hides the editor's own selection drawing in both colour groups.
    const QColor none(0, 0, 0, 0);
    for (const QPalette::ColorGroup group : {QPalette::Active, QPalette::Inactive}) {
        pal.setColor(group, QPalette::Highlight, on ? none : m_selectionColours.first);
        pal.setColor(group, QPalette::HighlightedText, on ? none : m_selectionColours.second);
    }
    setPalette(pal);
}

// --- Events ------------------------------------------------------------------------

void InputAreaWidget::keyPressEvent(QKeyEvent* event) {
    const bool command = (event->modifiers() & (Qt::ControlModifier | Qt::MetaModifier)) != 0;
    // Keys that produce text without Ctrl or Meta clear the help text before the editor inserts
    // them. Shortcuts such as Ctrl+C leave it shown.
    if (!event->text().isEmpty() && !command) {
        consumeHelpText();
    }
    bool swallow = false;
    // The swallow flag can be read back only after the handlers have run, which is why the signal
    // needs a direct connection.
    emit keyPressArrived(event, &swallow);
    if (swallow) {
        event->accept();
        return;
    }
    QPlainTextEdit::keyPressEvent(event);
}

void InputAreaWidget::mousePressEvent(QMouseEvent* event) {
    // Every press clears the help text before the signal and before the base handler places the
    // caret.
    consumeHelpText();
    emit mousePressed(event);
    QPlainTextEdit::mousePressEvent(event);
}

void InputAreaWidget::mouseMoveEvent(QMouseEvent* event) {
    emit mouseMoved(event);
    QPlainTextEdit::mouseMoveEvent(event);
}

void InputAreaWidget::insertFromMimeData(const QMimeData* source) {
    // Drops with no text (an image, say) are ignored entirely.
    if (source == nullptr || !source->hasText()) {
        return;
    }
    // A connected receiver does the insertion with its own rules; only when nothing is connected
    // does the editor insert the text as is.
    if (isSignalConnected(QMetaMethod::fromSignal(&InputAreaWidget::insertRequested))) {
        emit insertRequested(source->text());
        return;
    }
    QPlainTextEdit::insertFromMimeData(source);
}

} // namespace lexi::input
