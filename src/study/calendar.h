#pragma once
// Calendar dates with a time of day, and the arithmetic the Study List's
// dates need (weekdays, month lengths) on the proleptic Gregorian calendar.

#include <compare>

namespace lexi::study {

// A calendar date with a time of day. A time read without a date falls on
// 30 December 1899, so it sorts before every real date.
struct DateTime {
    int year = 1899;
    int month = 12;
    int day = 30;
    int hour = 0;
    int minute = 0;
    int second = 0;
    int msec = 0;

    auto operator<=>(const DateTime&) const = default;
    [[nodiscard]] bool isMidnight() const noexcept {
        return hour == 0 && minute == 0 && second == 0 && msec == 0;
    }
};

// True for a leap year: divisible by 4, and not by 100 unless by 400.
[[nodiscard]] bool IsLeapYear(int year) noexcept;

// The number of days of month 1-12 in year (29 for February of a leap year).
// Requires 1 <= month <= 12.
[[nodiscard]] int DaysInMonth(int year, int month) noexcept;

// The weekday of the date's day, 1 (Monday) to 7 (Sunday); the time of day
// plays no part. Requires a month of 1-12.
[[nodiscard]] int Weekday(const DateTime& date) noexcept;

} // namespace lexi::study
