// The system locale's conventions: the header sort of the Study List reads
// each cell once and compares prepared texts, in the order the collator
// gives at every comparison.

#include "study/study_column_sort.h"
#include "study/study_dates.h"
#include "study/study_locale_qt.h"

#include "jtext/unicode_bridge.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <numeric>
#include <random>
#include <string>
#include <vector>

namespace lexi::study {
namespace {

int sign(int c) {
    return (c > 0) - (c < 0);
}

// Cells a Study List holds: words in kana, kanji and Latin letters of both
// cases, readings, numbers, dates and times in the locale's own formats, and
// blanks and empty cells.
std::vector<SjisBytes> column(const StudyLocale& locale) {
    std::vector<SjisBytes> cells;
    for (const char* text :
         {"",           " ",          "a",    "A",      "b",    "B",    "abc",    "Abc",  "ABC",
          "ab c",       "ab-c",       "abc ", "10",     "9",    "2500", "2500.0", "-3.5", "1e3",
          "e",          "ä",          "Äb",   "ß",      "いぬ", "イヌ", "ｲﾇ",     "犬",   "猫",
          "いぬ、けん", "ジン, ニン", "人",   "日本語", "〓",   "０",   "１２",   "ａ",   "Ａ"}) {
        cells.push_back(jtext::Utf8ToSjis(text));
    }
    for (const DateTime& when :
         {DateTime{2024, 3, 14, 9, 5, 7, 0}, DateTime{2023, 12, 1, 21, 0, 0, 0},
          DateTime{2024, 3, 14, 0, 0, 0, 0}}) {
        cells.push_back(FormatDateAdded(when, locale));
        cells.push_back(FormatDateAndTime(when, locale));
    }
    return cells;
}

TEST(QtStudyLocale, PreparedSortMatchesComparingEachTime) {
    for (const char* name : {"en_US", "ja_JP", "de_DE", "sv_SE", "C"}) {
        const QtStudyLocale locale{QLocale(QString::fromLatin1(name))};
        std::vector<SjisBytes> cells = column(locale);
        const std::vector<SjisView> views(cells.begin(), cells.end());
        const StudyColumnOrder order(views, locale);
        for (std::size_t i = 0; i < cells.size(); ++i) {
            for (std::size_t j = 0; j < cells.size(); ++j) {
                ASSERT_EQ(sign(order.compare(i, j)),
                          sign(CompareStudyCells(cells[i], cells[j], locale)))
                    << name << ": " << jtext::SjisToUtf8(cells[i]) << " vs "
                    << jtext::SjisToUtf8(cells[j]);
            }
        }
        std::mt19937 rng(7);
        for (int round = 0; round < 3; ++round) {
            std::shuffle(cells.begin(), cells.end(), rng);
            for (const bool ascending : {true, false}) {
                std::vector<std::size_t> want(cells.size());
                std::iota(want.begin(), want.end(), std::size_t{0});
                std::stable_sort(want.begin(), want.end(), [&](std::size_t a, std::size_t b) {
                    const int c = CompareStudyCells(cells[a], cells[b], locale);
                    return ascending ? c < 0 : c > 0;
                });
                EXPECT_EQ(SortStudyCells({cells.begin(), cells.end()}, ascending, locale), want)
                    << name;
            }
        }
    }
}

} // namespace
} // namespace lexi::study
