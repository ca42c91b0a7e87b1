#pragma once
// The date and time patterns of the Study List's dates, cut into tokens: the
// pattern letters as fields, everything else (quoted text too) as literal
// text. Used by the formatting and reading in study_dates.cpp and by the
// locale, which keeps its patterns cut.

#include <string>
#include <string_view>
#include <vector>

namespace lexi::study::pattern {

enum class Field {
    Literal,
    Day,
    WeekdayShort,
    WeekdayLong,
    Month,
    MonthShort,
    MonthLong,
    Year2,
    Year4,
    Hour12, // h: 1-12 with an AM/PM marker, else 0-23
    Hour24, // H
    Minute,
    Second,
    Msec,
    AmPm,
    TimeZone,
};

struct Token {
    Field field = Field::Literal;
    int width = 1;     // digits written for numbers (1: no padding)
    bool upper = true; // AM/PM in upper case
    std::string text;  // literal text
};

// The pattern cut into tokens; adjacent literal text is one token. Blanks of
// other kinds (no-break, narrow no-break and thin spaces) become ASCII
// blanks, so a pattern never writes a character Shift-JIS cannot hold.
[[nodiscard]] std::vector<Token> tokenize(std::string_view pattern);

// True when the tokens have an AM/PM field (then "h" is a 12-hour field).
[[nodiscard]] bool hasAmPm(const std::vector<Token>& tokens);

// A locale's short date and long time (time zone taken out) patterns, cut.
struct Patterns {
    std::vector<Token> shortDate;
    std::vector<Token> longTime;
};

} // namespace lexi::study::pattern

namespace lexi::study {

// The pattern without its time-zone letters ("t" runs) and the blanks that
// join them to the rest: "h:mm:ss AP t" -> "h:mm:ss AP". Quoted text stays.
// Blanks of other kinds become ASCII blanks, as in tokenize.
[[nodiscard]] std::string WithoutTimeZone(std::string_view pattern);

} // namespace lexi::study
