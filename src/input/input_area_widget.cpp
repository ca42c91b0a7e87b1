// The Input Area widget.

#include "input/input_area_widget.h"

namespace lexi::input {

InputAreaWidget::InputAreaWidget(QWidget* parent) : QPlainTextEdit(parent) {
    setObjectName(QStringLiteral("memoInput"));
    setAccessibleName(QStringLiteral("memoInput"));
}
InputAreaWidget::~InputAreaWidget() = default;

SjisBytes InputAreaWidget::sjisText() const { return {}; }
void InputAreaWidget::setSjisText(SjisView) {}
std::vector<SjisBytes> InputAreaWidget::sjisLines() const { return {}; }
std::size_t InputAreaWidget::lineCount() const { return 0; }
void InputAreaWidget::appendSjisLines(const std::vector<SjisBytes>&) {}
void InputAreaWidget::clearText() {}
std::size_t InputAreaWidget::selStart() const { return 0; }
std::size_t InputAreaWidget::selLength() const { return 0; }
std::size_t InputAreaWidget::caretPos() const { return 0; }
void InputAreaWidget::setSelection(std::size_t, std::size_t) {}
SjisBytes InputAreaWidget::selectedSjisText() const { return {}; }
void InputAreaWidget::replaceSelection(SjisView) {}
void InputAreaWidget::moveCaretToStart() {}
SjisBytes InputAreaWidget::caretLineText() const { return {}; }
void InputAreaWidget::setReadOnlyLook(bool on) { m_readOnlyLook = on; }
void InputAreaWidget::setWordWrap(bool) {}
bool InputAreaWidget::wordWrap() const { return true; }
void InputAreaWidget::showHelpText() { m_helpTextShown = true; }
bool InputAreaWidget::consumeHelpText() { return false; }
void InputAreaWidget::setMatchFormat(const QTextCharFormat& format) { m_matchFormat = format; }
void InputAreaWidget::HighlightInInput(SjisView) {}
bool InputAreaWidget::clearHighlight() { return false; }
void InputAreaWidget::keyPressEvent(QKeyEvent* event) { QPlainTextEdit::keyPressEvent(event); }
void InputAreaWidget::mousePressEvent(QMouseEvent* event) { QPlainTextEdit::mousePressEvent(event); }
void InputAreaWidget::mouseMoveEvent(QMouseEvent* event) { QPlainTextEdit::mouseMoveEvent(event); }
int InputAreaWidget::docPositionOf(std::size_t) const { return 0; }
std::size_t InputAreaWidget::sjisOffsetOf(int) const { return 0; }
void InputAreaWidget::applyHighlight() {}

}  // namespace lexi::input
