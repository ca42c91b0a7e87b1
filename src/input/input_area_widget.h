#pragma once
// The Input Area (`memoInput`): a plain-text editor that shows Unicode but
// speaks Shift-JIS to the rest of the program. Text, lines, selection and
// caret are Shift-JIS bytes and byte offsets, every line break counting as
// the two bytes CR LF (see sjis_offsets.h for the one mapping between the
// two). It also keeps the help-text flag and the mark of the word that the
// result list under the mouse points at.

#include "jtext/sjis.h"

#include <QPlainTextEdit>
#include <QTextCharFormat>

#include <cstddef>
#include <optional>
#include <vector>

class QKeyEvent;
class QMimeData;
class QMouseEvent;

namespace lexi::input {

using jtext::SjisBytes;
using jtext::SjisView;

class InputAreaWidget : public QPlainTextEdit {
    Q_OBJECT

  public:
    // An empty Input Area with objectName and accessibleName "memoInput",
    // both scroll bars as needed, word wrap on, the selection drawn also
    // without focus. Call showHelpText() to fill it with the help text.
    explicit InputAreaWidget(QWidget* parent = nullptr);
    ~InputAreaWidget() override;

    // --- Shift-JIS text -------------------------------------------------------

    // The whole text as Shift-JIS with CR LF line breaks. The text is kept
    // until the Input Area changes, so repeated calls are cheap; the
    // reference is valid only until the next change of the text.
    [[nodiscard]] const SjisBytes& sjisText() const;
    // Replaces the whole text; CR LF, LF and CR all end a line. Clears the
    // undo history and the mark; the caret goes to the start.
    void setSjisText(SjisView text);
    // The lines (Shift-JIS, without their breaks). Empty text has no line; a
    // line break at the very end does not start another line.
    [[nodiscard]] std::vector<SjisBytes> sjisLines() const;
    // Number of lines as sjisLines() counts them (cheap).
    [[nodiscard]] std::size_t lineCount() const;
    // Adds the lines after the last line (a line break is put between the
    // present text and the first new line when the text does not already end
    // with one). Fast for very large inputs; one undo step.
    void appendSjisLines(const std::vector<SjisBytes>& lines);
    // The same for lines given as one text (CR LF, LF or CR between lines);
    // an empty text adds nothing.
    void appendSjisText(SjisView lines);
    // Empties the Input Area (undoable like typing; the help-text flag stays).
    void clearText();

    // --- Selection and caret, as Shift-JIS byte offsets -------------------------

    // Byte offset of the start of the selection (the caret when nothing is
    // selected).
    [[nodiscard]] std::size_t selStart() const;
    // Length of the selection in bytes (0 when nothing is selected).
    [[nodiscard]] std::size_t selLength() const;
    // Byte offset of the caret (the moving end of the selection).
    [[nodiscard]] std::size_t caretPos() const;
    // Selects length bytes from start. Offsets inside a two-byte character
    // are moved back to its start; offsets past the end go to the end.
    void setSelection(std::size_t start, std::size_t length);
    // The selected text as Shift-JIS (CR LF line breaks).
    [[nodiscard]] SjisBytes selectedSjisText() const;
    // Replaces the selection (or inserts at the caret) with text; CR LF, LF
    // and CR become line breaks. Undoable.
    void replaceSelection(SjisView text);
    // The same for Unicode text, inserted as it is (the Shift-JIS view of
    // the text converts it, see sjis_offsets.h).
    void replaceSelectionText(const QString& text);
    // Caret to the start of the text, nothing selected.
    void moveCaretToStart();
    // The Enter-key text: the caret's line from its start up to the caret.
    // Lines are counted with their length plus 2 for the break; the line is
    // the first for which sum + length + 2 >= caret position.
    [[nodiscard]] SjisBytes caretLineText() const;

    // --- Look ------------------------------------------------------------------

    // true: read-only with the background of inactive window borders (the
    // Clipboard Link look); false: editable with the normal base colour.
    void setReadOnlyLook(bool on);
    [[nodiscard]] bool readOnlyLook() const noexcept { return m_readOnlyLook; }
    // Word wrap at the widget's width (on) or no wrap (off).
    void setWordWrap(bool on);
    [[nodiscard]] bool wordWrap() const;

    // --- Help text -------------------------------------------------------------

    // Shows the 20 lines of help text and sets the help-text flag.
    void showHelpText();
    [[nodiscard]] bool helpTextShown() const noexcept { return m_helpTextShown; }
    // The help-text rule: when the flag is set, clears it and empties the
    // Input Area and returns true; otherwise returns false and changes nothing.
    bool consumeHelpText();

    // --- Mark of the word under the mouse in a list ----------------------------

    // The format that marks a word (by default the area's font, red and
    // underlined). Applies to the present mark as well.
    void setMatchFormat(const QTextCharFormat& format);
    [[nodiscard]] QTextCharFormat matchFormat() const { return m_matchFormat; }
    // Marks the first occurrence (DbcsPos) of word in the text. Nothing for an
    // empty word, a word not found (the previous mark stays) or a word whose
    // place is already marked. The user's selection is not changed.
    void HighlightInInput(SjisView word);
    // The marked range (byte offset, byte length), or nothing.
    [[nodiscard]] std::optional<std::pair<std::size_t, std::size_t>> highlightRange() const {
        return m_highlight;
    }
    // Removes the mark (the area's font again); false when there was none.
    bool clearHighlight();

  signals:
    // A key press arrived, after the help-text rule and before the editor
    // handles it (so before Enter inserts a line break). Set *swallow to true
    // to drop the key. Connect directly (same thread).
    void keyPressArrived(QKeyEvent* event, bool* swallow);
    // A mouse button was pressed in the text (after the help-text rule).
    void mousePressed(QMouseEvent* event);
    // The mouse moved over the text.
    void mouseMoved(QMouseEvent* event);
    // The editor's own paste (Ctrl+V, Shift+Insert, context menu) or a drop
    // wants to insert text. When this signal is connected the receiver
    // inserts it (with its encoding rules); otherwise it is inserted as is.
    void insertRequested(const QString& text);

  protected:
    void keyPressEvent(QKeyEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void insertFromMimeData(const QMimeData* source) override;

  private:
    [[nodiscard]] int docPositionOf(std::size_t sjisOffset) const;
    [[nodiscard]] std::size_t sjisOffsetOf(int docPosition) const;
    void applyHighlight();
    // on: the editor's own selection is not drawn (applyHighlight draws it
    // below the mark); off: it is drawn again in its colours.
    void drawSelectionAsMarkBackground(bool on);

    mutable std::optional<SjisBytes> m_sjisCache;
    bool m_helpTextShown = false;
    bool m_readOnlyLook = false;
    QTextCharFormat m_matchFormat;
    std::optional<std::pair<std::size_t, std::size_t>> m_highlight;
    // The mark as document positions [from, to); valid while m_highlight is.
    std::pair<int, int> m_highlightSpan{0, 0};
    bool m_selectionBelowMark = false;
    std::pair<QColor, QColor> m_selectionColours; // highlight, highlighted text
};

} // namespace lexi::input
