// Calendar arithmetic of the Study List's dates.

#include "study/calendar.h"

#include <array>
#include <cstddef>

namespace lexi::study {

namespace {

// Days since 1 January 1970 of a proleptic Gregorian date.
long daysFromCivil(int y, int m, int d) noexcept {
    y -= m <= 2 ? 1 : 0;
    const long era = (y >= 0 ? y : y - 399) / 400;
    const long yoe = y - era * 400;
    const long doy = (153 * (m + (m > 2 ? -3 : 9)) + 2) / 5 + d - 1;
    const long doe = yoe * 365 + yoe / 4 - yoe / 100 + doy;
    return era * 146097 + doe - 719468;
}

} // namespace

bool IsLeapYear(int year) noexcept {
    return (year % 4 == 0 && year % 100 != 0) || year % 400 == 0;
}

int DaysInMonth(int year, int month) noexcept {
    static constexpr std::array<int, 12> kDays = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
    return month == 2 && IsLeapYear(year) ? 29 : kDays[static_cast<std::size_t>(month - 1)];
}

int Weekday(const DateTime& date) noexcept {
    const long days = daysFromCivil(date.year, date.month, date.day);
    const long w = ((days % 7) + 7 + 3) % 7; // 1970-01-01 was a Thursday
    return static_cast<int>(w) + 1;
}

} // namespace lexi::study
