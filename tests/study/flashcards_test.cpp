// Flashcards: the generator, the order of the cards, their stages and label
// texts, and where the window opens.

#include "study/flashcard_bounds.h"
#include "study/flashcards.h"
#include "study/study_file.h"
#include "study_test_support.h"

#include "../settings/recording_backend.h"

#include <algorithm>

namespace lexi::study {
namespace {

using test::sjis;

// Tests the pieces below the dialog. FlashcardRandom is a 32-bit congruential generator.
// FlashcardDeck hands out row indices in list or shuffled order and tracks the place in the
// current pass. MakeCardTexts and FlashcardDrill turn a row into label texts and step it through
// its stages. A set of bounds functions size the window, read and write its kept rectangle, and
// clamp it onto the screens. Decks and drills borrow a generator passed in by reference, so its
// state carries over between the decks that share it, and several tests pin exact draws against
// exact states.
search::ResultList studyRows(std::initializer_list<const char*> words) {
    search::ResultList rows(search::ListId::Study, StudyColumnCaptions());
    for (const char* w : words) {
        // Every row shares one reading and one meaning, so only the word tells the cards apart.
        rows.addRow({sjis(w), {sjis("よみ"), "meaning", "", ""}, false});
    }
    return rows;
}

// The rows a deck gives for `count` cards.
std::vector<std::size_t> deal(FlashcardDeck& deck, int count) {
    std::vector<std::size_t> rows;
    for (int i = 0; i < count; ++i) {
        // value() throws when the deck yields no row, so deal is only used on decks that have
        // rows.
        rows.push_back(deck.nextRow().value());
    }
    return rows;
}

TEST(FlashcardRandom, StartsFromZeroAndStepsTheCongruence) {
    // state = state * 134775813 + 1 (mod 2^32); the draw is (state * n) >> 32.
    struct Draw {
        std::uint32_t state;
        std::uint32_t forThree;
    };
    const Draw expected[] = {
        {1u, 0},          {134775814u, 0},  {3698175007u, 2}, {870078620u, 0},
        {1172187917u, 0}, {2884733762u, 2}, {1368768587u, 0}, {694906232u, 0},
        {1598751577u, 1}, {1828254910u, 1}, {352239543u, 0},  {2039224980u, 1},
    };
    FlashcardRandom random;
    EXPECT_EQ(random.state(), 0u);
    for (const Draw& d : expected) {
        // Each draw steps the state first and then scales the new state. The first step gives 0 →
        // 1 and (1·3)>>32 = 0. The third gives state 3698175007, and (3698175007·3)>>32 = 2.
        EXPECT_EQ(random.draw(3), d.forThree);
        EXPECT_EQ(random.state(), d.state);
    }
}

TEST(FlashcardRandom, DrawStaysInRange) {
    FlashcardRandom random;
    // Since (state·0)>>32 is 0, drawing with n = 0 returns 0.
    EXPECT_EQ(random.draw(0), 0u);
    EXPECT_EQ(random.state(), 1u); // the state moved on all the same
    // The state is below 2^32, so (state·n)>>32 stays below n even for the largest n.
    for (const std::uint32_t n : {1u, 2u, 7u, 4294967295u}) {
        for (int i = 0; i < 1000; ++i) {
            EXPECT_LT(random.draw(n), n);
        }
    }
}

TEST(FlashcardDeck, ListOrderWrapsAndRestarts) {
    FlashcardRandom random;
    FlashcardDeck deck(3, false, random);
    // Before any card is dealt, the index is -1 and the place is 0.
    EXPECT_EQ(deck.cardIndex(), -1);
    EXPECT_EQ(deck.place(), 0u);
    // Rows 0, 1 and 2 fill the first pass and two more start the second, which is why the place
    // reads 2 afterwards.
    EXPECT_EQ(deal(deck, 5), (std::vector<std::size_t>{0, 1, 2, 0, 1}));
    EXPECT_EQ(deck.place(), 2u);
    deck.restart();
    EXPECT_EQ(deck.nextRow(), 0u);
    EXPECT_EQ(deck.place(), 1u);
    EXPECT_EQ(random.state(), 0u); // list order draws nothing
}

TEST(FlashcardDeck, SingleRowAndEmptyList) {
    for (const bool randomOrder : {false, true}) {
        FlashcardRandom random;
        FlashcardDeck one(1, randomOrder, random);
        // With one row every pass is one card long, so the place stays at 1 and the generator's
        // draws cannot change the row.
        EXPECT_EQ(deal(one, 4), (std::vector<std::size_t>{0, 0, 0, 0})) << randomOrder;
        EXPECT_EQ(one.place(), 1u);
        FlashcardDeck none(0, randomOrder, random);
        // An empty deck yields nothing and its place stays at 0.
        EXPECT_FALSE(none.nextRow().has_value());
        EXPECT_EQ(none.place(), 0u);
    }
}

TEST(FlashcardDeck, RandomOrderOfAFreshRunCarriesOnAcrossDecks) {
    // One generator for the run: the second drill continues where the first
    // stopped; a new run (a new generator) repeats the first drill's order.
    FlashcardRandom run;
    FlashcardDeck first(3, true, run);
    EXPECT_EQ(deal(first, 6), (std::vector<std::size_t>{0, 2, 1, 1, 0, 2}));
    FlashcardDeck second(3, true, run);
    // The first pass matches the first deck's, but the second pass differs because the shared
    // generator moved on.
    EXPECT_EQ(deal(second, 6), (std::vector<std::size_t>{0, 2, 1, 2, 0, 1}));

    FlashcardRandom nextRun;
    FlashcardDeck again(3, true, nextRun);
    // A fresh generator reproduces the first deck's six rows exactly.
    EXPECT_EQ(deal(again, 6), (std::vector<std::size_t>{0, 2, 1, 1, 0, 2}));
}

TEST(FlashcardDeck, EveryRandomPassShowsEveryRowOnce) {
    for (const std::size_t rows : {2u, 3u, 5u, 17u, 100u}) {
        FlashcardRandom random;
        FlashcardDeck deck(rows, true, random);
        for (int pass = 0; pass < 4; ++pass) {
            std::vector<std::size_t> shown;
            for (std::size_t i = 0; i < rows; ++i) {
                shown.push_back(deck.nextRow().value());
                EXPECT_EQ(deck.place(), i + 1);
            }
            // shownCards keeps this pass's rows in the order they were dealt. Sorting them then
            // proves the pass is a permutation of 0 to rows − 1.
            EXPECT_EQ(deck.shownCards(), shown);
            std::sort(shown.begin(), shown.end());
            for (std::size_t i = 0; i < rows; ++i) {
                ASSERT_EQ(shown[i], i) << rows << " rows, pass " << pass;
            }
        }
    }
}

TEST(FlashcardDeck, RestartBeginsAFreshPass) {
    FlashcardRandom random;
    FlashcardDeck deck(3, true, random);
    (void)deal(deck, 2);
    deck.restart();
    EXPECT_TRUE(deck.shownCards().empty());
    EXPECT_EQ(deck.place(), 0u);
    // The generator carries on (the first pass took draws 1 to 3), and the
    // new pass may show the rows already shown before the restart.
    EXPECT_EQ(random.state(), 3698175007u);
    EXPECT_EQ(deal(deck, 3), (std::vector<std::size_t>{0, 2, 1}));
}

TEST(FlashcardCard, LabelTexts) {
    struct Case {
        const char* word;
        const char* reading;
        const char* definition;
        const char* readingLabel;
    };
    const Case cases[] = {
        {"翻訳", "ほんやく", "translation", " Reading: ほんやく : honyaku"},
        {"ラーメン", "", "noodles", " Reading: ra-men"},
        // Kanji have no romaji; one-byte characters are copied.
        {"漢字", "", "kanji", " Reading: "},
        {"人", "ジン, ひと", "person", " Reading: ジン, ひと : jin, hito"},
        {"", "", "", " Reading: "},
    };
    for (const Case& c : cases) {
        // The sub-items after the meaning do not affect any of the three texts.
        const ResultRow row{sjis(c.word), {sjis(c.reading), sjis(c.definition), "12", "d"}, false};
        const CardTexts t = MakeCardTexts(row);
        EXPECT_EQ(t.word, sjis(" Word: ") + sjis(c.word)) << c.word;
        EXPECT_EQ(t.reading, sjis(c.readingLabel)) << c.word;
        EXPECT_EQ(t.meaning, " Meaning: " + sjis(c.definition)) << c.word;
    }
    // A row without sub-items reads them as empty.
    const CardTexts bare = MakeCardTexts(ResultRow{sjis("かな"), {}, false});
    // With no reading given, the word's own kana are romanised.
    EXPECT_EQ(bare.reading, " Reading: kana");
    EXPECT_EQ(bare.meaning, " Meaning: ");
}

TEST(FlashcardDrill, StagesAndRestart) {
    const search::ResultList rows = studyRows({"一", "二", "三"});
    FlashcardRandom random;
    FlashcardDrill drill(rows, false, random);
    // No row exists until ShowNextCard is called.
    EXPECT_FALSE(drill.currentRow().has_value());
    drill.ShowNextCard();

    // Each press moves one stage on; the third shows the next card.
    struct Step {
        std::size_t row;
        CardStage stage;
        const char* caption;
    };
    const Step steps[] = {
        {0, CardStage::Word, "&Show Reading"},    {0, CardStage::Reading, "&Show Meaning"},
        {0, CardStage::Meaning, "&Next..."},      {1, CardStage::Word, "&Show Reading"},
        {1, CardStage::Reading, "&Show Meaning"}, {1, CardStage::Meaning, "&Next..."},
        {2, CardStage::Word, "&Show Reading"},
    };
    for (const Step& s : steps) {
        EXPECT_EQ(drill.currentRow(), s.row);
        EXPECT_EQ(drill.stage(), s.stage);
        // The caption depends only on the stage.
        EXPECT_EQ(OkButtonCaption(drill.stage()), s.caption);
        drill.advance();
    }
    // After seven presses the drill sits on row 2, at the word stage.
    EXPECT_EQ(drill.texts().word, sjis(" Word: 三"));

    drill.restart();
    EXPECT_EQ(drill.currentRow(), 0u);
    EXPECT_EQ(drill.stage(), CardStage::Word);
    EXPECT_EQ(drill.texts().word, sjis(" Word: 一"));
}

TEST(FlashcardDrill, EmptyListShowsNoCard) {
    const search::ResultList rows = studyRows({});
    FlashcardRandom random;
    FlashcardDrill drill(rows, true, random);
    drill.ShowNextCard();
    drill.advance();
    drill.restart();
    EXPECT_FALSE(drill.currentRow().has_value());
    // With no rows, nothing draws from the generator, even in random order.
    EXPECT_EQ(random.state(), 0u);
}

TEST(FlashcardBounds, HeightFollowsTheLabelFont) {
    // This gives a 30 pixel toolbar plus three 40 pixel lines plus 60.
    EXPECT_EQ(FlashcardHeight(30, 40), 30 + 120 + 60);
}

TEST(FlashcardBounds, ReadDefaultsAndWriteOrder) {
    settings::test::WriteLog log;
    settings::SettingsStore ini(std::make_unique<settings::test::RecordingBackend>(log));
    const WindowRect current{10, 20, 364, 171};
    // An empty store hands back the current rectangle unchanged.
    EXPECT_EQ(ReadFlashcardBounds(ini, current), current);

    // The writes go in the order width, left, top, and the height of 999 is never written.
    WriteFlashcardBounds(ini, WindowRect{-5, 7, 400, 999});
    const settings::test::WriteLog order{
        {"FlashcardConfig", "width"}, {"FlashcardConfig", "left"}, {"FlashcardConfig", "top"}};
    EXPECT_EQ(log, order);
    // The height is not kept.
    EXPECT_EQ(ReadFlashcardBounds(ini, current), (WindowRect{-5, 7, 400, 171}));

    // A value that is not a number gives that value's default.
    ini.WriteString("FlashcardConfig", "top", "high");
    // Only top falls back, to the current value of 20; left and width keep what was stored.
    EXPECT_EQ(ReadFlashcardBounds(ini, current), (WindowRect{-5, 20, 400, 171}));
}

// The third argument names the screen used when a rectangle overlaps none. In "over the right
// edge", x becomes 1280+1024−364 = 1940. The rectangle at 1100 overlaps the first screen by
// 180·200 = 36000 and the second by 184·180 = 33120, so it is clamped into the first, at 1280−364
// = 916. The one at 1150 overlaps by 26000 and 42120, so it moves onto the second screen.
TEST(FlashcardBounds, ClampToScreens) {
    // Two screens side by side; the right one has a panel along its top.
    const std::vector<WindowRect> screens{{0, 0, 1280, 1000}, {1280, 30, 1024, 738}};
    struct Case {
        const char* what;
        WindowRect in;
        WindowRect out;
    };
    const Case cases[] = {
        {"inside stays", {100, 100, 364, 200}, {100, 100, 364, 200}},
        {"on the second screen stays", {1400, 100, 364, 200}, {1400, 100, 364, 200}},
        {"over the right edge moves in", {2200, 100, 364, 200}, {1940, 100, 364, 200}},
        {"mostly on the first screen goes there", {1100, 10, 364, 200}, {916, 10, 364, 200}},
        {"mostly on the second screen goes there", {1150, 10, 364, 200}, {1280, 30, 364, 200}},
        {"above and left of everything", {-900, -500, 364, 200}, {0, 0, 364, 200}},
        {"a monitor that is gone", {5000, 3000, 364, 200}, {916, 800, 364, 200}},
        {"larger than the screen shrinks", {0, 0, 3000, 2000}, {0, 0, 1280, 1000}},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(ClampToScreens(c.in, screens, 0), c.out) << c.what;
    }
    // Off every screen, the fallback screen takes it.
    EXPECT_EQ(ClampToScreens({5000, 3000, 364, 200}, screens, 1),
              (WindowRect{1940, 568, 364, 200}));
    // With no screens the rectangle is returned as given.
    EXPECT_EQ(ClampToScreens({5000, 3000, 364, 200}, {}, 0), (WindowRect{5000, 3000, 364, 200}));
}

} // namespace
} // namespace lexi::study
