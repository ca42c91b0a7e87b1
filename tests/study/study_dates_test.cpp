// Date Added texts under several locales' patterns, and the calendar
// arithmetic under them.

#include "study/calendar.h"
#include "study/date_pattern.h"
#include "study/study_dates.h"
#include "study_test_support.h"

namespace lexi::study {
namespace {

using test::sjis;

const DateTime kMorning{2024, 3, 14, 9, 5, 7, 0};
const DateTime kEvening{2024, 3, 14, 21, 5, 7, 0};
const DateTime kMidnight{2024, 3, 14, 0, 0, 0, 0};
const DateTime kNoon{2024, 12, 1, 12, 0, 0, 0};

TEST(StudyDates, TimeZoneLeavesTheLongTimeFormat) {
    const std::vector<std::pair<std::string, std::string>> cases = {
        {"h:mm:ss AP t", "h:mm:ss AP"},
        {"HH:mm:ss t", "HH:mm:ss"},
        {"t HH:mm:ss", "HH:mm:ss"},
        {"HH:mm:ss tttt", "HH:mm:ss"},
        {"H'h'mm 't' t", "H'h'mm 't'"},
        {"H:mm:ss", "H:mm:ss"},
        // The narrow no-break space some locales put before AM/PM.
        {"h:mm:ss\u202FAP t", "h:mm:ss AP"},
    };
    for (const auto& [pattern, want] : cases) {
        EXPECT_EQ(WithoutTimeZone(pattern), want) << pattern;
    }
}

TEST(StudyDates, DateAddedUnderEachLocale) {
    struct Case {
        const char* shortDate;
        const char* longTime;
        DateTime when;
        const char* text; // UTF-8
    };
    const std::vector<Case> cases = {
        {"M/d/yy", "h:mm:ss AP t", kMorning, "3/14/24 9:05:07 AM"},
        {"M/d/yy", "h:mm:ss AP t", kEvening, "3/14/24 9:05:07 PM"},
        {"M/d/yy", "h:mm:ss ap", kNoon, "12/1/24 12:00:00 pm"},
        {"dd.MM.yy", "HH:mm:ss t", kMorning, "14.03.24 09:05:07"},
        {"yyyy/MM/dd", "H:mm:ss t", kEvening, "2024/03/14 21:05:07"},
        {"yyyy/MM/dd", "H時mm分ss秒 t", kEvening, "2024/03/14 21時05分07秒"},
        {"yyyy/M/d", "t HH:mm:ss", kMorning, "2024/3/14 09:05:07"},
        {"d MMM yyyy", "HH:mm:ss", kMorning, "14 Mar 2024 09:05:07"},
        {"dddd, d MMMM yyyy", "HH:mm", kMorning, "Thursday, 14 March 2024 09:05"},
        {"yyyy'年'M'月'd'日'", "H:mm:ss", kMorning, "2024年3月14日 9:05:07"},
        // Midnight: the time is left out.
        {"M/d/yy", "h:mm:ss AP t", kMidnight, "3/14/24"},
    };
    for (const Case& c : cases) {
        const FixedStudyLocale locale(c.shortDate, c.longTime, kMorning);
        EXPECT_EQ(FormatDateAdded(c.when, locale), sjis(c.text)) << c.shortDate;
        // The edit dialog always writes the time.
        if (c.when.isMidnight()) {
            EXPECT_EQ(FormatDateAndTime(c.when, locale), sjis("3/14/24 12:00:00 AM"));
        }
        // Each text reads back as the time it was made from (to the minute
        // where the pattern has no seconds).
        const auto back = ParseDateAdded(sjis(c.text), locale);
        ASSERT_TRUE(back.has_value()) << c.text;
        DateTime want = c.when;
        if (std::string_view(c.longTime) == "HH:mm") {
            want.second = 0;
        }
        EXPECT_EQ(*back, want) << c.text;
    }
}

TEST(StudyDates, ReadingTexts) {
    const FixedStudyLocale us("M/d/yy", "h:mm:ss AP t", kMorning);
    const FixedStudyLocale de("dd.MM.yyyy", "HH:mm:ss", kMorning);
    struct Case {
        const StudyLocale* locale;
        const char* text;
        std::optional<DateTime> want;
    };
    const DateTime timeOnly{1899, 12, 30, 21, 5, 7, 0};
    const std::vector<Case> cases = {
        {&us, "3/14/24 9:05:07 PM", kEvening},
        {&us, "  3/14/24   9:05:07 pm ", kEvening},
        {&us, "3/14/24", kMidnight},
        {&us, "9:05:07 PM", timeOnly},
        {&us, "12/1/24 12:00:00 PM", kNoon},
        {&us, "3/14/24 12:00:00 AM", kMidnight},
        // Two-digit years fall in the current century.
        {&us, "1/2/99", DateTime{2099, 1, 2}},
        {&us, "2/29/23", std::nullopt},
        {&us, "2/29/24", DateTime{2024, 2, 29}},
        {&us, "13/1/24", std::nullopt},
        {&us, "3/14/24 13:00:00 PM", std::nullopt},
        {&us, "3/14/24 9:61:00 AM", std::nullopt},
        {&us, "3/14/24 9:05:07 AM JST", std::nullopt},
        {&us, "14.03.2024 09:05:07", std::nullopt},
        {&us, "", std::nullopt},
        {&us, "1234", std::nullopt},
        {&de, "14.03.2024 21:05:07", kEvening},
        {&de, "29.02.1900", std::nullopt}, // 1900 is not a leap year
        {&de, "3/14/24 9:05:07 PM", std::nullopt},
    };
    // One reader per locale over all its texts reads each as alone.
    DateAddedReader usReader(us);
    DateAddedReader deReader(de);
    for (const Case& c : cases) {
        EXPECT_EQ(ParseDateAdded(sjis(c.text), *c.locale), c.want) << c.text;
        DateAddedReader& reader = c.locale == &us ? usReader : deReader;
        EXPECT_EQ(reader.read(sjis(c.text)), c.want) << c.text;
    }
}

TEST(StudyDates, CalendarArithmetic) {
    struct Case {
        DateTime date;
        int weekday; // 1 Monday .. 7 Sunday
        int daysInMonth;
    };
    const std::vector<Case> cases = {
        {DateTime{1970, 1, 1}, 4, 31},          // the epoch, a Thursday
        {DateTime{1969, 12, 31}, 3, 31},        // before it
        {DateTime{1899, 12, 30}, 6, 31},        // the day of a time without a date
        {DateTime{2024, 2, 29}, 4, 29},         // leap year
        {DateTime{2023, 2, 1}, 3, 28},          // common year
        {DateTime{1900, 2, 1}, 4, 28},          // divisible by 100, not a leap year
        {DateTime{2000, 2, 1}, 2, 29},          // divisible by 400, a leap year
        {DateTime{2024, 3, 14, 23, 59}, 4, 31}, // the time of day plays no part
        {DateTime{2024, 4, 7}, 7, 30},          // a Sunday
        {DateTime{1, 1, 1}, 1, 31},
        {DateTime{9999, 12, 31}, 5, 31},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(Weekday(c.date), c.weekday)
            << c.date.year << '-' << c.date.month << '-' << c.date.day;
        EXPECT_EQ(DaysInMonth(c.date.year, c.date.month), c.daysInMonth)
            << c.date.year << '-' << c.date.month;
    }
}

} // namespace
} // namespace lexi::study
