#pragma once
// TdlgFlashcard, "Flashcards": drills the Study List one card at a time.
//
// A toolbar (pnlToolbar) with the flat buttons OKbtn (its caption tells the
// card's stage), btnRestart "&Restart" and cancelBtn "&Close" and the card
// counter lblCardCount ("3 / 20": the card's place in the pass); below it
// three lowered bands, top to bottom the meaning (pnlDef, lblDef), the word
// (pnlWord, lblWord) and the reading (pnlReading, lblReading). The labels
// wrap long texts; the window is at least as high as the height rule asks
// and grows to fit a card whose texts need more lines.
//
// A character key, Space or Enter does what OKbtn does, once per key press
// (held keys do not repeat; modifier keys and chords with Ctrl, Alt or Meta
// do nothing, so a button's Alt accelerator acts once). Escape closes.

#include "study/flashcard_bounds.h"
#include "study/flashcards.h"

#include <array>

#include <QDialog>

class QKeyEvent;
class QLabel;
class QResizeEvent;
class QShowEvent;
class QToolButton;

namespace lexi::settings {
class SettingsStore;
}

namespace lexi::study {

class TdlgFlashcard : public QDialog {
    Q_OBJECT

  public:
    // rows: the Study List; random: the run's generator; both not owned and
    // must outlive the dialog, and the rows must not change while it is
    // open. ini: where flashcardFont and "FlashcardConfig" are read (null:
    // the defaults). The labels get the flashcard font; the height follows
    // it; width, left and top come from the settings, each defaulting to the
    // designed width centred on the screen, and the whole is kept on a
    // screen. Shows no card yet: call ShowNextCard before showing it.
    TdlgFlashcard(const search::ResultList& rows, bool randomOrder, FlashcardRandom& random,
                  const settings::SettingsStore* ini, QWidget* parent = nullptr);

    // The next row at the word stage (nothing on an empty list).
    void ShowNextCard();

    // Width, left and top as they are now (the frame's position), for
    // WriteFlashcardBounds.
    [[nodiscard]] WindowRect bounds() const;
    [[nodiscard]] const FlashcardDrill& drill() const noexcept { return m_drill; }

  protected:
    void keyPressEvent(QKeyEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    void showEvent(QShowEvent* event) override;

  private:
    void onOk();
    void onRestart();
    // Shows the current card at its stage.
    void showCard();
    void applyFont(const settings::SettingsStore* ini);
    void placeWindow(const settings::SettingsStore* ini);
    // Makes the window tall enough for the texts of every card at its width:
    // never lower than the height rule, never taller than its screen. Each
    // band is as high as its tallest text of any card, so the window keeps
    // one height across the cards and no band moves.
    void fitHeight();
    // The heights of the tallest word, reading and meaning of any card at
    // the labels' width.
    [[nodiscard]] std::array<int, 3> tallestTexts(int labelWidth);

    const search::ResultList& m_rows;
    FlashcardDrill m_drill;
    int m_ruleHeight = 0;
    int m_tallestWidth = -1; // the label width m_tallest was measured at
    std::array<int, 3> m_tallest{};
    QWidget* m_toolbar;
    QToolButton* m_ok;
    QToolButton* m_restart;
    QToolButton* m_close;
    QLabel* m_count;
    QLabel* m_word;
    QLabel* m_reading;
    QLabel* m_def;
};

// True when a key press advances a card: not a repeat of a held key, no
// Ctrl, Alt or Meta held, and Space, Return, Enter or a key that types a
// printable character.
[[nodiscard]] bool KeyAdvancesCard(const QKeyEvent& event);

} // namespace lexi::study
