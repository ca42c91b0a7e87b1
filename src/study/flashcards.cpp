// Flashcards: generator, deck, stages and label texts.

#include "study/flashcards.h"

#include "jtext/romaji.h"

#include <algorithm>
#include <limits>

namespace lexi::study {

namespace {
constexpr std::uint32_t kMultiplier = 134775813u;
constexpr std::string_view kWordPrefix = " Word: ";
constexpr std::string_view kReadingPrefix = " Reading: ";
constexpr std::string_view kRomajiSeparator = " : ";
constexpr std::string_view kMeaningPrefix = " Meaning: ";
} // namespace

// The state is advanced first, so the first draw of a run never uses the initial 0. The product is
// taken in 64 bits because state times n can reach nearly 2^64. Its high 32 bits scale the state
// into 0 .. n - 1: for example, state 2^31 with n = 10 gives (2^31 * 10) >> 32 = 5.
std::uint32_t FlashcardRandom::draw(std::uint32_t n) noexcept {
    m_state = m_state * kMultiplier + 1u; // unsigned: wraps modulo 2^32
    return static_cast<std::uint32_t>((static_cast<std::uint64_t>(m_state) * n) >> 32);
}

FlashcardDeck::FlashcardDeck(std::size_t rowCount, bool randomOrder, FlashcardRandom& random)
    : m_rowCount(rowCount), m_randomOrder(randomOrder), m_random(random), m_shown(rowCount) {}

// In list order m_cardIndex starts at -1, so the first call returns row 0. With 3 rows the calls
// give 0, 1, 2, 0, 1, and so on.
std::optional<std::size_t> FlashcardDeck::nextRow() {
    if (m_rowCount == 0) {
        return std::nullopt;
    }
    if (m_randomOrder) {
        return drawUnshown();
    }
    ++m_cardIndex;
    if (static_cast<std::size_t>(m_cardIndex) >= m_rowCount) {
        m_cardIndex = 0;
    }
    return static_cast<std::size_t>(m_cardIndex);
}

std::size_t FlashcardDeck::drawUnshown() {
    // The new pass begins on the call after the last row of a pass. This lets place() report the
    // full count for the pass's last card, for example "20 / 20" before "1 / 20".
    if (m_shownCards.size() == m_rowCount) {
        m_shownCards.clear();
        m_shown.assign(m_rowCount, false);
    }
    // The generator runs through all 2^32 states, so every row is drawn
    // sooner or later; a list longer than 2^32 rows cannot exist in memory.
    const auto n = static_cast<std::uint32_t>(
        std::min<std::size_t>(m_rowCount, std::numeric_limits<std::uint32_t>::max()));
    std::size_t r = m_random.draw(n);
    // Draws that land on a row already shown are rejected and repeated, so the last rows of a long
    // pass can take many draws.
    while (m_shown[r]) {
        r = m_random.draw(n);
    }
    // m_shown and m_shownCards are updated together: the flag gives a constant-time lookup, and
    // the vector gives the order and the count that place() uses.
    m_shown[r] = true;
    m_shownCards.push_back(r);
    return r;
}

void FlashcardDeck::restart() {
    // -1 makes the next nextRow in list order return row 0.
    m_cardIndex = -1;
    m_shownCards.clear();
    m_shown.assign(m_rowCount, false);
}

std::size_t FlashcardDeck::place() const noexcept {
    if (m_randomOrder) {
        return m_shownCards.size();
    }
    // Before the first row m_cardIndex is -1, so this gives 0.
    return static_cast<std::size_t>(m_cardIndex + 1);
}

std::string_view OkButtonCaption(CardStage stage) noexcept {
    switch (stage) {
    case CardStage::Word:
        return "&Show Reading";
    case CardStage::Reading:
        return "&Show Meaning";
    case CardStage::Meaning:
        return "&Next...";
    }
    // This is reached only for a value outside the three enumerators, and it gives an empty
    // caption.
    return {};
}

CardTexts MakeCardTexts(const ResultRow& row) {
    const SjisView word = row.caption;
    const SjisView reading = row.cell(1);
    CardTexts t;
    t.word.assign(kWordPrefix);
    t.word.append(word);
    t.reading.assign(kReadingPrefix);
    if (!reading.empty()) {
        t.reading.append(reading);
        t.reading.append(kRomajiSeparator);
        t.reading.append(jtext::KanaToRomaji(reading));
    } else {
        // Without a Reading, the romaji comes from the Word itself, and the kana Reading part and
        // the separator are left out.
        t.reading.append(jtext::KanaToRomaji(word));
    }
    t.meaning.assign(kMeaningPrefix);
    t.meaning.append(row.cell(2));
    return t;
}

FlashcardDrill::FlashcardDrill(const ResultList& rows, bool randomOrder, FlashcardRandom& random)
    : m_rows(rows), m_deck(rows.rowCount(), randomOrder, random) {}

void FlashcardDrill::ShowNextCard() {
    const std::optional<std::size_t> r = m_deck.nextRow();
    // On an empty list the row, the texts and the stage keep whatever they held before.
    if (!r) {
        return;
    }
    m_row = r;
    m_texts = MakeCardTexts(m_rows.row(*r));
    // Every new card starts again at the word stage, whatever stage the last card was at.
    m_stage = CardStage::Word;
}

void FlashcardDrill::advance() {
    switch (m_stage) {
    case CardStage::Word:
        m_stage = CardStage::Reading;
        break;
    case CardStage::Reading:
        m_stage = CardStage::Meaning;
        break;
    case CardStage::Meaning:
        // On an empty list ShowNextCard does nothing, so the stage stays at Meaning.
        ShowNextCard();
        break;
    }
}

void FlashcardDrill::restart() {
    m_deck.restart();
    // The deck must be reset before ShowNextCard, so that the card shown is the first of the fresh
    // order.
    ShowNextCard();
}

} // namespace lexi::study
