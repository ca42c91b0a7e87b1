// Double-click rules, hints, the first argument's role and the start-up runner.

#include "app/list_rules.h"
#include "app/startup_steps.h"

#include <gtest/gtest.h>

#include <vector>

namespace lexi::app {
namespace {

// Shift-JIS texts.
const std::string kKanji = "\x93\xFA";           // 日
const std::string kHiragana = "\x82\xA9";        // か
const std::string kKatakana = "\x83\x4A";        // カ
const std::string kHonyaku = "\x96\x7C\x96\xF3"; // 翻訳

// Captions are read as two-byte pairs starting at offset 0, so a result depends on where each
// character begins. The cases cover empty input, a lone one-byte character, kana only, kana before
// kanji, and a two-kanji word.
TEST(DictCaptionHasKanji, ExaminesPairsFromTheFirstByte) {
    struct Case {
        std::string caption;
        bool expected;
    };
    const Case cases[] = {
        {"", false},
        {"a", false},
        {kKanji, true},
        {kHiragana + kKatakana, false},
        {kHiragana + kKanji, true},
        {kHonyaku, true},
        // A one-byte character in front shifts the pairs: the kanji's bytes
        // are examined as (a, lead) and (trail, end), so no kanji is seen.
        {"a" + kKanji, false},
        // A lead byte in the last position alone is never examined.
        {"ab" + kKanji.substr(0, 1), false},
    };
    for (const Case& c : cases) {
        // Failures report the caption's byte count, which tells the cases apart without printing
        // the raw bytes.
        EXPECT_EQ(DictCaptionHasKanji(c.caption), c.expected) << c.caption.size();
    }
}

TEST(KanjiPatternForMatchMode, WildcardsFollowTheMatchMode) {
    EXPECT_EQ(KanjiPatternForMatchMode(kKanji, search::MatchMode::Start), kKanji + "*");
    EXPECT_EQ(KanjiPatternForMatchMode(kKanji, search::MatchMode::Anywhere), "*" + kKanji + "*");
    EXPECT_EQ(KanjiPatternForMatchMode(kKanji, search::MatchMode::End), "*" + kKanji);
    EXPECT_EQ(KanjiPatternForMatchMode(kKanji, search::MatchMode::WholeWord), kKanji);
    EXPECT_EQ(KanjiPatternForMatchMode(kKanji, search::MatchMode::None), kKanji);
}

TEST(SplitHint, TipBeforeBarStatusAfter) {
    // Only the first bar splits the hint: case c keeps "b|c" whole as the status. A hint with no
    // bar supplies the same text for both parts.
    const HintParts a = SplitHint("Open Input|Load a file...");
    EXPECT_EQ(a.tip, "Open Input");
    EXPECT_EQ(a.status, "Load a file...");
    const HintParts b = SplitHint("Print Input Area");
    EXPECT_EQ(b.tip, "Print Input Area");
    EXPECT_EQ(b.status, "Print Input Area");
    const HintParts c = SplitHint("a|b|c");
    EXPECT_EQ(c.tip, "a");
    EXPECT_EQ(c.status, "b|c");
}

// Only the last path component is searched, case-insensitively, with either slash or backslash as
// separator. So "bfg" in a folder name does not count, while "x.bfg.txt" does.
TEST(IsStudyListArgument, LowerCasedFileNameContainsBfg) {
    EXPECT_TRUE(IsStudyListArgument("WORDS.BFG"));
    EXPECT_TRUE(IsStudyListArgument("/tmp/x.bfg.txt"));
    EXPECT_FALSE(IsStudyListArgument("notes.txt"));
    EXPECT_FALSE(IsStudyListArgument(""));
    // A folder's name is not the file's.
    EXPECT_FALSE(IsStudyListArgument("/home/me/notes.bfg.d/text.txt"));
    EXPECT_FALSE(IsStudyListArgument("C:\\lists.BFG\\text.txt"));
    EXPECT_TRUE(IsStudyListArgument("/home/me/notes.bfg.d/words.bfg"));
}

class RecordingHost final : public StartupHost {
  public:
    explicit RecordingHost(StartupStep failAt) : m_failAt(failAt) {}
    bool runStep(StartupStep step) override {
        steps.push_back(step);
        return step != m_failAt;
    }
    std::vector<StartupStep> steps;

  private:
    StartupStep m_failAt;
};

TEST(RunStartupSequence, RunsEveryStepInOrderAndStopsAtAFailure) {
    // Zero names no listed step, because the steps are checked below to be numbered from 1. So
    // runStep never reports failure and the whole sequence runs.
    RecordingHost all(static_cast<StartupStep>(0));
    EXPECT_TRUE(RunStartupSequence(all));
    ASSERT_EQ(all.steps.size(), kStartupSteps.size());
    // Recorded step i must equal i + 1, so the runner calls each step exactly once, in ascending
    // order starting at 1.
    for (std::size_t i = 0; i < all.steps.size(); ++i) {
        EXPECT_EQ(static_cast<int>(all.steps[i]), static_cast<int>(i) + 1)
            << startupStepName(all.steps[i]);
    }
    RecordingHost failing(StartupStep::OpenKanjidic);
    EXPECT_FALSE(RunStartupSequence(failing));
    // The failing step is the last one recorded, so the runner stops there. Twenty calls in all
    // means OpenKanjidic is the twentieth step run.
    EXPECT_EQ(failing.steps.back(), StartupStep::OpenKanjidic);
    EXPECT_EQ(failing.steps.size(), 20u);
}

} // namespace
} // namespace lexi::app
