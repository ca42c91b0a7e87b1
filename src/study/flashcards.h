#pragma once
// Flashcards drilled from the Study List: the pseudo-random generator of the
// random order, the order the rows come in (list order with wrap-around, or
// random passes that show every row once before any row comes again), the
// three stages of a card and the texts of its three labels.

#include "search/result_list.h"

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string_view>
#include <vector>

namespace lexi::study {

using jtext::SjisBytes;
using jtext::SjisView;
using search::ResultList;
using search::ResultRow;

// The linear congruential generator of the random card order. Its 32-bit
// state is 0 when made and is never seeded: one object lives for the whole
// run, so the first random drill of every run shows the same order for the
// same list, and later drills carry on from where the last one stopped.
class FlashcardRandom {
  public:
    // Sets state = state * 134775813 + 1 (modulo 2^32) and returns
    // (state * n) div 2^32, an integer in 0 .. n - 1. For n = 0 the state
    // still moves on and the result is 0.
    [[nodiscard]] std::uint32_t draw(std::uint32_t n) noexcept;

    [[nodiscard]] std::uint32_t state() const noexcept { return m_state; }

  private:
    std::uint32_t m_state = 0;
};

// Which row comes next. Row positions are 0-based positions in the Study
// List's order; the list must not change while a deck uses it.
class FlashcardDeck {
  public:
    // rowCount: the Study List's rows; randomOrder: random passes instead of
    // list order. random is not owned and must outlive the deck.
    FlashcardDeck(std::size_t rowCount, bool randomOrder, FlashcardRandom& random);

    // The next row. List order: the row after the current one, the first
    // after the last. Random order: a row not yet shown in this pass (a new
    // pass begins once every row was shown). Nothing for an empty list.
    std::optional<std::size_t> nextRow();
    // Starts again: list order from the first row, random order with a fresh
    // pass (the generator carries on).
    void restart();

    // The current row's place in its pass, 1-based (0 before the first row):
    // its position + 1 in list order, the number of rows shown so far in this
    // pass in random order.
    [[nodiscard]] std::size_t place() const noexcept;
    [[nodiscard]] std::size_t rowCount() const noexcept { return m_rowCount; }
    [[nodiscard]] bool randomOrder() const noexcept { return m_randomOrder; }
    // The position in list order; -1 before the first row (list order only).
    [[nodiscard]] long long cardIndex() const noexcept { return m_cardIndex; }
    // The rows shown in the current random pass, in the order shown.
    [[nodiscard]] const std::vector<std::size_t>& shownCards() const noexcept {
        return m_shownCards;
    }

  private:
    std::size_t drawUnshown();

    std::size_t m_rowCount;
    bool m_randomOrder;
    FlashcardRandom& m_random;
    long long m_cardIndex = -1;
    std::vector<std::size_t> m_shownCards;
    std::vector<bool> m_shown; // m_shown[r]: r is in m_shownCards
};

// What a card shows so far; the caption of the OK button tells it.
enum class CardStage {
    Word,    // the word; the button says "&Show Reading"
    Reading, // and its reading; "&Show Meaning"
    Meaning, // and its meaning; "&Next..."
};

// The OK button's caption at a stage (ASCII).
[[nodiscard]] std::string_view OkButtonCaption(CardStage stage) noexcept;

// The three label texts of a Study List row (Shift-JIS).
struct CardTexts {
    SjisBytes word;    // " Word: " + Word
    SjisBytes reading; // " Reading: " + Reading + " : " + its romaji, or
                       // " Reading: " + the Word's romaji when Reading is empty
    SjisBytes meaning; // " Meaning: " + Definition
};

// The label texts of row (Word is the caption, Reading and Definition the
// first two sub-items; missing cells read as empty). Kana become romaji
// through KanaToRomaji, so kanji and other signs drop out of the romaji.
[[nodiscard]] CardTexts MakeCardTexts(const ResultRow& row);

// One drill of the Study List: the deck, the current row and its stage.
class FlashcardDrill {
  public:
    // rows: the Study List (not owned; must outlive the drill and not change
    // while it runs); random: the run's generator (likewise).
    FlashcardDrill(const ResultList& rows, bool randomOrder, FlashcardRandom& random);

    // The next row at the word stage; nothing happens on an empty list.
    void ShowNextCard();
    // The OK button: word -> reading -> meaning -> ShowNextCard.
    void advance();
    // "&Restart": the deck starts again, then ShowNextCard.
    void restart();

    [[nodiscard]] CardStage stage() const noexcept { return m_stage; }
    // The current row; nothing before the first card (or on an empty list).
    [[nodiscard]] std::optional<std::size_t> currentRow() const noexcept { return m_row; }
    // The texts of the current row (empty texts before the first card).
    [[nodiscard]] const CardTexts& texts() const noexcept { return m_texts; }
    [[nodiscard]] const FlashcardDeck& deck() const noexcept { return m_deck; }

  private:
    const ResultList& m_rows;
    FlashcardDeck m_deck;
    CardStage m_stage = CardStage::Word;
    std::optional<std::size_t> m_row;
    CardTexts m_texts;
};

} // namespace lexi::study
