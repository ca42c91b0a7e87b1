// Date Added texts: formatting and reading by the locale's patterns.

#include "study/study_dates.h"

#include "study/date_pattern.h"

#include "jtext/ascii.h"
#include "jtext/unicode_bridge.h"

#include <string>
#include <string_view>
#include <vector>

namespace lexi::study {

namespace {

using pattern::Field;
using pattern::hasAmPm;
using pattern::Token;

// A blank of a text or a pattern: any run of them matches a pattern's blank.
constexpr bool isBlank(char c) noexcept {
    return jtext::IsBlank(c, jtext::Blanks::SpaceOrTab);
}

// Pads with leading zeros up to width and never cuts a longer number, so number(7, 2) gives "07"
// and number(2024, 2) gives "2024".
std::string number(int value, int width) {
    std::string s = std::to_string(value);
    while (static_cast<int>(s.size()) < width) {
        s.insert(s.begin(), '0');
    }
    return s;
}

// What a parse has read so far.
struct Parsed {
    // Each field stays empty when the patterns had no token for it, so toDateTime can tell a
    // missing value from a zero and supply its own default.
    std::optional<int> year;
    std::optional<int> month;
    std::optional<int> day;
    std::optional<int> hour;
    std::optional<int> minute;
    std::optional<int> second;
    std::optional<int> msec;
    // Set only by an AmPm token: true for the pm text and false for the am text.
    std::optional<bool> pm;
    // Set by an Hour12 token only when the same pattern also has an AmPm field, so an "h" without
    // am/pm is read as a 24-hour value.
    bool twelveHour = false;
};

// The year of locale.now(), asked for once and only when needed (a text
// with a two-digit year or none at all), kept in `year` for later reads.
class NowYear {
  public:
    NowYear(const StudyLocale& locale, std::optional<int>& year) : m_locale(locale), m_year(year) {}
    // The year is written through the reference into the caller's optional, so with a
    // DateAddedReader later texts reuse it instead of asking the locale again.
    [[nodiscard]] int get() {
        if (!m_year) {
            m_year = m_locale.now().year;
        }
        return *m_year;
    }

  private:
    const StudyLocale& m_locale;
    std::optional<int>& m_year;
};

class Reader {
  public:
    // Keeps only a view of text and a position in it; each token read moves the position forward.
    // text must outlive the reader.
    Reader(std::string_view text, const StudyLocale& locale, NowYear& nowYear)
        : m_text(text), m_locale(locale), m_nowYear(nowYear) {}

    [[nodiscard]] std::size_t pos() const noexcept { return m_pos; }
    void skipBlanks() {
        while (m_pos < m_text.size() && isBlank(m_text[m_pos])) {
            ++m_pos;
        }
    }
    [[nodiscard]] bool atEnd() const noexcept { return m_pos == m_text.size(); }

    // Reads the tokens from the current position into p.
    bool read(const std::vector<Token>& tokens, Parsed& p) {
        // Worked out once per pattern, because whether an Hour12 token means twelve-hour time
        // depends on the whole pattern.
        const bool twelve = hasAmPm(tokens);
        for (const Token& t : tokens) {
            if (!readOne(t, twelve, p)) {
                return false;
            }
        }
        return true;
    }

  private:
    bool readOne(const Token& t, bool twelve, Parsed& p) {
        switch (t.field) {
        case Field::Literal:
            return readLiteral(t.text);
        case Field::Day:
            return readNumber(2, p.day);
        case Field::WeekdayShort:
        case Field::WeekdayLong: {
            // A weekday name must be present and is consumed, but it is thrown away and never
            // checked against the date that is read.
            std::optional<int> ignored;
            return readName(
                [&](int i) { return m_locale.dayName(i, t.field == Field::WeekdayShort); }, 7,
                ignored);
        }
        case Field::Month:
            return readNumber(2, p.month);
        case Field::MonthShort:
        case Field::MonthLong:
            return readName(
                [&](int i) { return m_locale.monthName(i, t.field == Field::MonthShort); }, 12,
                p.month);
        case Field::Year2: {
            std::optional<int> yy;
            if (!readNumber(2, yy)) {
                return false;
            }
            // The two digits are put in the current century: when now is 2024, "07" gives 2024 /
            // 100 * 100 + 7 = 2007, and "99" gives 2099.
            p.year = m_nowYear.get() / 100 * 100 + *yy;
            return true;
        }
        case Field::Year4:
            // Up to four digits are taken, so a shorter run such as "24" is read as the year 24.
            return readNumber(4, p.year);
        case Field::Hour12:
            p.twelveHour = twelve;
            return readNumber(2, p.hour);
        case Field::Hour24:
            return readNumber(2, p.hour);
        case Field::Minute:
            return readNumber(2, p.minute);
        case Field::Second:
            return readNumber(2, p.second);
        case Field::Msec:
            return readNumber(3, p.msec);
        case Field::AmPm:
            return readAmPm(p);
        case Field::TimeZone:
            // Nothing is consumed, just as formatTokens writes nothing for a time zone.
            return true;
        }
        // Reached only for a field value the switch does not list; the parse then fails.
        return false;
    }

    bool readLiteral(std::string_view lit) {
        for (char c : lit) {
            if (isBlank(c)) {
                // A blank of the pattern takes any run of blanks, or none.
                skipBlanks();
                continue;
            }
            // The other characters of a literal must match the text exactly, letter case included.
            if (m_pos >= m_text.size() || m_text[m_pos] != c) {
                return false;
            }
            ++m_pos;
        }
        return true;
    }

    // Takes digits greedily, up to maxDigits, and fails only when there are none. "5" gives a day
    // of 5, and with "123" and two digits it reads 12 and leaves "3" for the next token. No sign
    // is read, so no value is negative.
    bool readNumber(int maxDigits, std::optional<int>& out) {
        int value = 0;
        int digits = 0;
        while (digits < maxDigits && m_pos < m_text.size() && m_text[m_pos] >= '0' &&
               m_text[m_pos] <= '9') {
            value = value * 10 + (m_text[m_pos] - '0');
            ++m_pos;
            ++digits;
        }
        if (digits == 0) {
            return false;
        }
        out = value;
        return true;
    }

    // The longest of names(1..count) that the text continues with, in any
    // letter case.
    template <typename Names> bool readName(Names names, int count, std::optional<int>& out) {
        // best is the length of the longest match so far; a name must be strictly longer to
        // replace it, so between names of equal length the lower index wins.
        std::size_t best = 0;
        int bestIndex = 0;
        // Only ASCII letters are folded to lower case; any other bytes must match as they are.
        const std::string rest = jtext::LowerAscii(m_text.substr(m_pos));
        for (int i = 1; i <= count; ++i) {
            const std::string name = jtext::LowerAscii(names(i));
            // Empty names are skipped, so a locale without such a name cannot match with zero
            // characters.
            if (!name.empty() && name.size() > best && rest.starts_with(name)) {
                best = name.size();
                bestIndex = i;
            }
        }
        if (best == 0) {
            return false;
        }
        m_pos += best;
        out = bestIndex;
        return true;
    }

    bool readAmPm(Parsed& p) {
        std::optional<int> which;
        const std::string am = m_locale.amText();
        const std::string pm = m_locale.pmText();
        // am is index 1 and pm index 2; when both match, the longer text wins.
        if (!readName([&](int i) { return i == 1 ? am : pm; }, 2, which)) {
            return false;
        }
        p.pm = *which == 2;
        return true;
    }

    std::string_view m_text;
    const StudyLocale& m_locale;
    NowYear& m_nowYear;
    std::size_t m_pos = 0;
};

std::optional<DateTime> toDateTime(const Parsed& p, bool withDate, bool withTime,
                                   NowYear& nowYear) {
    DateTime d;
    if (withDate) {
        // A date without a year takes the current year; a missing month or day becomes 1.
        d.year = p.year ? *p.year : nowYear.get();
        d.month = p.month.value_or(1);
        d.day = p.day.value_or(1);
        // DaysInMonth depends on the year, so for example 29/2/2023 is refused while 29/2/2024 is
        // kept.
        if (d.year < 1 || d.year > 9999 || d.month < 1 || d.month > 12 || d.day < 1 ||
            d.day > DaysInMonth(d.year, d.month)) {
            return std::nullopt;
        }
    }
    if (withTime) {
        int hour = p.hour.value_or(0);
        // Twelve-hour rules apply when the pattern paired Hour12 with AmPm, or when an am/pm text
        // was read at all. In that case an am/pm text with no hour reads hour 0 and fails.
        if (p.twelveHour || p.pm) {
            if (hour < 1 || hour > 12) {
                return std::nullopt;
            }
            // 12 AM becomes 0, 12 PM stays 12 and 3 PM becomes 3 % 12 + 12 = 15.
            hour = hour % 12 + (p.pm.value_or(false) ? 12 : 0);
        }
        d.hour = hour;
        d.minute = p.minute.value_or(0);
        d.second = p.second.value_or(0);
        d.msec = p.msec.value_or(0);
        // Only upper bounds are checked, because readNumber never yields a negative value.
        if (d.hour > 23 || d.minute > 59 || d.second > 59 || d.msec > 999) {
            return std::nullopt;
        }
    }
    return d;
}

// Each numeric token's width sets how far its value is zero-padded; the fields are written in the
// pattern's order.
std::string formatTokens(const DateTime& date, const std::vector<Token>& tokens,
                         const StudyLocale& locale) {
    const bool twelve = hasAmPm(tokens);
    std::string out;
    for (const Token& t : tokens) {
        switch (t.field) {
        case Field::Literal:
            out += t.text;
            break;
        case Field::Day:
            out += number(date.day, t.width);
            break;
        case Field::WeekdayShort:
        case Field::WeekdayLong:
            out += locale.dayName(Weekday(date), t.field == Field::WeekdayShort);
            break;
        case Field::Month:
            out += number(date.month, t.width);
            break;
        case Field::MonthShort:
        case Field::MonthLong:
            out += locale.monthName(date.month, t.field == Field::MonthShort);
            break;
        case Field::Year2:
            // The added 100 and second % keep the result in 0..99 even when the year is negative;
            // 2007 gives "07".
            out += number(((date.year % 100) + 100) % 100, 2);
            break;
        case Field::Year4:
            out += number(date.year, 4);
            break;
        case Field::Hour12:
            out +=
                number(twelve ? (date.hour % 12 == 0 ? 12 : date.hour % 12) : date.hour, t.width);
            break;
        case Field::Hour24:
            out += number(date.hour, t.width);
            break;
        case Field::Minute:
            out += number(date.minute, t.width);
            break;
        case Field::Second:
            out += number(date.second, t.width);
            break;
        case Field::Msec:
            out += number(date.msec, t.width);
            break;
        case Field::AmPm: {
            // Any hour below 12 takes the am text; the token's upper flag sets the letter case of
            // the text that is written.
            const std::string text = date.hour < 12 ? locale.amText() : locale.pmText();
            out += t.upper ? jtext::UpperAscii(text) : jtext::LowerAscii(text);
            break;
        }
        case Field::TimeZone:
            break;
        }
    }
    return out;
}

std::optional<DateTime> parseDateAdded(SjisView sjis, const StudyLocale& locale, NowYear& nowYear) {
    bool ascii = true;
    for (char c : sjis) {
        // When every byte is below 0x80, the bytes are used as they are; otherwise the text is
        // converted from Shift-JIS to UTF-8 before it is compared with the locale's texts.
        if (jtext::ubyte(c) >= 0x80) {
            ascii = false;
            break;
        }
    }
    const std::string text = ascii ? std::string(sjis) : jtext::SjisToUtf8(sjis);
    if (text.empty()) {
        return std::nullopt;
    }
    const std::vector<Token>& dateTokens = locale.patterns().shortDate;
    const std::vector<Token>& timeTokens = locale.patterns().longTime;

    // Each attempt starts again at the front with an empty Parsed. The order is date with time,
    // then date alone, then time alone, and the first that reads the whole text wins.
    auto attempt = [&](bool withDate, bool withTime) -> std::optional<DateTime> {
        Reader r(text, locale, nowYear);
        Parsed p;
        r.skipBlanks();
        if (withDate && !r.read(dateTokens, p)) {
            return std::nullopt;
        }
        if (withDate && withTime) {
            const std::size_t before = r.pos();
            r.skipBlanks();
            // At least one blank must separate the date from the time. Without this, a date run
            // into its time could still be read.
            if (r.pos() == before) {
                return std::nullopt;
            }
        }
        if (withTime && !r.read(timeTokens, p)) {
            return std::nullopt;
        }
        r.skipBlanks();
        // Text left over after the patterns and the trailing blanks makes the attempt fail.
        if (!r.atEnd()) {
            return std::nullopt;
        }
        return toDateTime(p, withDate, withTime, nowYear);
    };
    if (auto d = attempt(true, true)) {
        return d;
    }
    if (auto d = attempt(true, false)) {
        return d;
    }
    return attempt(false, true);
}

} // namespace

SjisBytes FormatDateAdded(const DateTime& when, const StudyLocale& locale) {
    std::string text = formatTokens(when, locale.patterns().shortDate, locale);
    // A midnight value is written as the date alone; reading it back takes the date-only attempt
    // and again gives midnight.
    if (!when.isMidnight()) {
        text += ' ';
        text += formatTokens(when, locale.patterns().longTime, locale);
    }
    return jtext::Utf8ToSjis(text);
}

SjisBytes FormatDateAndTime(const DateTime& when, const StudyLocale& locale) {
    return jtext::Utf8ToSjis(formatTokens(when, locale.patterns().shortDate, locale) + ' ' +
                             formatTokens(when, locale.patterns().longTime, locale));
}

std::optional<DateTime> ParseDateAdded(SjisView sjis, const StudyLocale& locale) {
    // Each call makes a new reader, so each call may ask locale.now() again.
    return DateAddedReader(locale).read(sjis);
}

std::optional<DateTime> DateAddedReader::read(SjisView text) {
    // Tied to the member m_nowYear, so the current year is asked for at most once over all reads
    // by this reader.
    NowYear nowYear(m_locale, m_nowYear);
    return parseDateAdded(text, m_locale, nowYear);
}

} // namespace lexi::study
