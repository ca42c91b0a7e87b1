// The header sort order of the Study List's cells: date-times, numbers and
// text, compared each time and read once.

#include "study/study_column_sort.h"
#include "study/study_dates.h"
#include "study_test_support.h"

#include <algorithm>
#include <numeric>
#include <random>

namespace lexi::study {
namespace {

using test::sjis;

const DateTime kMorning{2024, 3, 14, 9, 5, 7, 0};

TEST(StudyColumnSort, Numbers) {
    const std::vector<std::pair<const char*, std::optional<double>>> cases = {
        {"2500", 2500.0},      {" 12 ", 12.0},        {"-3.5", -3.5},         {"+7", 7.0},
        {"1e3", 1000.0},       {".5", 0.5},           {"", std::nullopt},     {"12a", std::nullopt},
        {"inf", std::nullopt}, {"nan", std::nullopt}, {"0x10", std::nullopt}, {"1e", std::nullopt},
        {"-", std::nullopt},
    };
    for (const auto& [text, want] : cases) {
        EXPECT_EQ(ParseNumber(text), want) << text;
    }
}

// Date-times when both cells are ones, then numbers, then text.
TEST(StudyColumnSort, HeaderSortOrder) {
    const FixedStudyLocale us("M/d/yy", "h:mm:ss AP t", kMorning);
    struct Case {
        const char* a;
        const char* b;
        int sign;
    };
    const std::vector<Case> cases = {
        {"2/1/24", "12/1/23", 1}, // as dates, not as text
        {"3/14/24 9:05:07 AM", "3/14/24 9:05:07 PM", -1},
        {"3/14/24", "3/14/24 12:00:00 AM", 0},
        {"9", "10", -1}, // as numbers, not as text
        {"2500", "2500.0", 0},
        {"", "5", -1}, // text: empty first
        {"abc", "abd", -1},
        {"B", "a", -1},      // byte order by default (case-sensitive)
        {"2/1/24", "10", 1}, // a date and a number: as text
    };
    for (const Case& c : cases) {
        const int got = CompareStudyCells(sjis(c.a), sjis(c.b), us);
        EXPECT_EQ((got > 0) - (got < 0), c.sign) << c.a << " vs " << c.b;
        const int back = CompareStudyCells(sjis(c.b), sjis(c.a), us);
        EXPECT_EQ((back > 0) - (back < 0), -c.sign) << c.b << " vs " << c.a;
    }
}

int sign(int c) {
    return (c > 0) - (c < 0);
}

// The column order by CompareStudyCells at every comparison: what the
// read-once sort must give, ties and all.
std::vector<std::size_t> sortComparingEachTime(const std::vector<SjisBytes>& cells, bool ascending,
                                               const StudyLocale& locale) {
    std::vector<std::size_t> order(cells.size());
    std::iota(order.begin(), order.end(), std::size_t{0});
    std::stable_sort(order.begin(), order.end(), [&](std::size_t a, std::size_t b) {
        const int c = CompareStudyCells(cells[a], cells[b], locale);
        return ascending ? c < 0 : c > 0;
    });
    return order;
}

std::vector<SjisView> views(const std::vector<SjisBytes>& cells) {
    return {cells.begin(), cells.end()};
}

// A column of dates (with and without times, two- and four-digit years as the
// locale writes them), times alone, numbers, text, blanks and empty cells.
std::vector<SjisBytes> randomColumn(std::mt19937& rng, std::size_t rows,
                                    const StudyLocale& locale) {
    const std::vector<std::string> words = {"abc",  "Abc", "b",   "10a", "1/2", "いぬ",
                                            "イヌ", "犬",  " x ", "-",   "e5",  "2500 "};
    auto pick = [&](int n) { return static_cast<int>(rng() % static_cast<unsigned>(n)); };
    std::vector<SjisBytes> cells;
    for (std::size_t i = 0; i < rows; ++i) {
        // Few distinct values, so that equal keys (and ties) are common.
        const DateTime when{
            2020 + pick(3), 1 + pick(12), 1 + pick(28), pick(3) * 11, pick(2) * 30, 0, 0};
        switch (pick(7)) {
        case 0:
            cells.push_back(FormatDateAdded(when, locale));
            break;
        case 1:
            cells.push_back(FormatDateAndTime(when, locale));
            break;
        case 2: // a time alone
            cells.push_back(
                FormatDateAndTime(when, locale)
                    .substr(
                        FormatDateAdded(DateTime{when.year, when.month, when.day}, locale).size() +
                        1));
            break;
        case 3:
            cells.push_back(std::to_string(pick(30) - 5));
            break;
        case 4:
            cells.push_back(std::to_string(pick(20)) + (pick(2) == 0 ? ".5" : "e1"));
            break;
        case 5:
            cells.push_back(
                sjis(words[static_cast<std::size_t>(pick(static_cast<int>(words.size())))]));
            break;
        default:
            cells.push_back(pick(2) == 0 ? "" : " ");
            break;
        }
    }
    return cells;
}

// Reading each cell once gives CompareStudyCells for every pair, and the
// sort gives the order of a stable sort comparing the cells each time, even
// where the mixed order is not transitive (a date, a number and a text).
TEST(StudyColumnSort, SortReadingEachCellOnceMatchesComparingEachTime) {
    const FixedStudyLocale us("M/d/yy", "h:mm:ss AP t", kMorning);
    const FixedStudyLocale usLong("M/d/yyyy", "h:mm:ss AP t", kMorning);
    const FixedStudyLocale de("dd.MM.yyyy", "HH:mm:ss", kMorning);
    const FixedStudyLocale ja("yyyy/MM/dd", "H:mm:ss", kMorning);
    const std::vector<const StudyLocale*> locales = {&us, &usLong, &de, &ja};

    const std::vector<SjisBytes> handPicked = {
        sjis("12/1/19"),
        sjis("1/2/20"),
        "10",
        "5",
        "",
        sjis("2/1/24"),
        "12/1/23",
        "9",
        "10",
        "2500",
        "2500.0",
        "abc",
        "abd",
        "B",
        "a",
        "3/14/24",
        "3/14/24 12:00:00 AM",
        "9:05:07 PM",
        "14.03.2024",
        "14.03.2024 21:05:07",
        "2024/03/14",
        "2024/03/14 9:05:07",
        " 12 ",
        sjis("いぬ"),
        sjis("犬"),
        "-3.5",
        "1e3",
        "13/1/24",
        "3/14/24 9:05:07 AM JST",
        "21:05:07",
    };
    std::mt19937 rng(20240314);
    for (const StudyLocale* locale : locales) {
        std::vector<std::vector<SjisBytes>> columns = {handPicked};
        for (const std::size_t rows : {2U, 7U, 40U, 300U}) {
            columns.push_back(randomColumn(rng, rows, *locale));
        }
        for (const std::vector<SjisBytes>& cells : columns) {
            const StudyColumnOrder order(views(cells), *locale);
            for (std::size_t i = 0; i < cells.size() && i < 60; ++i) {
                for (std::size_t j = 0; j < cells.size() && j < 60; ++j) {
                    ASSERT_EQ(sign(order.compare(i, j)),
                              sign(CompareStudyCells(cells[i], cells[j], *locale)))
                        << locale->shortDateFormat() << ": " << test::hex(cells[i]) << " vs "
                        << test::hex(cells[j]);
                }
            }
            for (const bool ascending : {true, false}) {
                EXPECT_EQ(SortStudyCells(views(cells), ascending, *locale),
                          sortComparingEachTime(cells, ascending, *locale))
                    << locale->shortDateFormat() << ", " << cells.size() << " rows, "
                    << (ascending ? "ascending" : "descending");
            }
        }
    }
}

} // namespace
} // namespace lexi::study
