#pragma once
// The drawing pad (pnlDraw): a square canvas (pnlDrawCanvas) where the
// mouse, a pen or a finger draws a kanji stroke by stroke; after each stroke
// the best candidates (up to 20) as buttons btnCandidate1..20 in order;
// "Undo Stroke" (btnUndoStroke) and "Clear" (btnClearStrokes); a line
// (lblDrawHint) for hints and for what is missing when the recognizer
// cannot be used.
//
// Clicking a candidate (or its digit key, 1 to 9 and 0 for the tenth, while
// the pad has the focus) asks for it to be inserted as text and clears the
// pad for the next character; right-clicking it (or its context-menu key)
// asks for it to be listed in Kanji Info. Tab moves from the canvas through
// the candidates to the two buttons.
//
// The recognizer is opened on the first stroke, not when the pad is made.

#include "handwriting/drawing_pad.h"

#include "jtext/sjis.h"

#include <QWidget>

#include <array>
#include <memory>

class QLabel;
class QPushButton;
class QToolButton;

namespace lexi::handwriting {

class StrokeRecognizer;

class HandwritingPadWidget final : public QWidget {
    Q_OBJECT

  public:
    // A pad asking libzinnia with its Japanese model (ZinniaSetupFromEnvironment).
    explicit HandwritingPadWidget(QWidget* parent = nullptr);
    // A pad asking recognizer (not null).
    explicit HandwritingPadWidget(std::unique_ptr<StrokeRecognizer> recognizer,
                                  QWidget* parent = nullptr);
    ~HandwritingPadWidget() override;

    [[nodiscard]] const DrawingPad& pad() const noexcept { return *m_pad; }
    // The candidate button n (1 to 20).
    [[nodiscard]] QToolButton* candidateButton(int n) const;

    // Undo Stroke and Clear, as their buttons do.
    void undoStroke();
    void clearStrokes();

  signals:
    // A candidate (Shift-JIS) was chosen: insert it at the caret.
    void insertRequested(const lexi::jtext::SjisBytes& text);
    // A candidate's second action: list this kanji in Kanji Info.
    void kanjiInfoRequested(const lexi::jtext::SjisBytes& kanji);

  protected:
    void keyPressEvent(QKeyEvent* event) override;

  private:
    void buildControls();
    // Shows the pad's candidates, its hint or problem, and the buttons' state.
    void showState();
    void chooseCandidate(int n);
    void kanjiInfoFor(int n);

    std::unique_ptr<StrokeRecognizer> m_recognizer;
    std::unique_ptr<DrawingPad> m_pad;
    QWidget* m_canvas = nullptr;
    QLabel* m_hint = nullptr;
    QPushButton* m_btnUndo = nullptr;
    QPushButton* m_btnClear = nullptr;
    std::array<QToolButton*, kPadCandidates> m_candidates{};
};

} // namespace lexi::handwriting
