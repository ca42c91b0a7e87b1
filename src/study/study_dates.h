#pragma once
// Dates and times of the Study List. The Date Added column holds text in the
// user's short date and long time formats; this turns such text into a
// DateTime and back, by format patterns the user's locale supplies.
//
// Pattern letters (as the platform's locale reports them): d dd (day), ddd
// dddd (weekday name), M MM (month), MMM MMMM (month name), yy yyyy (year),
// h hh (hour, 1-12 when the pattern has an AM/PM marker, else 0-23), H HH
// (hour 0-23), m mm, s ss, z zzz (milliseconds), AP A ap a (AM/PM), t
// (time zone). Text in single quotes is literal ('' is a quote); every other
// character stands for itself.

#include "jtext/sjis.h"

#include <compare>
#include <cstddef>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace lexi::study {

using jtext::SjisBytes;
using jtext::SjisView;

namespace pattern {
struct Patterns;
} // namespace pattern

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

// The user's date and time conventions. The window answers from the system
// locale; tests and the command-line tool use FixedStudyLocale.
class StudyLocale {
  public:
    virtual ~StudyLocale() = default;
    // The short date and long time patterns (UTF-8).
    [[nodiscard]] virtual std::string shortDateFormat() const = 0;
    [[nodiscard]] virtual std::string longTimeFormat() const = 0;
    // The current local date and time.
    [[nodiscard]] virtual DateTime now() const = 0;
    // Month 1-12 and weekday 1 (Monday) to 7 names, and the AM/PM texts
    // (UTF-8). English unless overridden.
    [[nodiscard]] virtual std::string monthName(int month, bool abbreviated) const;
    [[nodiscard]] virtual std::string dayName(int weekday, bool abbreviated) const;
    [[nodiscard]] virtual std::string amText() const { return "AM"; }
    [[nodiscard]] virtual std::string pmText() const { return "PM"; }
    // The order of two texts that are not both date-times or both numbers:
    // <0, 0 or >0. Byte-wise (unsigned) unless overridden.
    [[nodiscard]] virtual int compareText(SjisView a, SjisView b) const;

    // Texts prepared once for many comparisons among them (a column sort).
    class TextOrder {
      public:
        virtual ~TextOrder() = default;
        // compareText(texts[i], texts[j]) of the prepared texts.
        [[nodiscard]] virtual int compare(std::size_t i, std::size_t j) const = 0;
    };
    // The texts (which must outlive the result) prepared for compareText. An
    // override of compareText overrides this too.
    [[nodiscard]] virtual std::unique_ptr<TextOrder>
    prepareTexts(std::vector<SjisView> texts) const;

    // The short date and the long time (without its time zone) patterns cut
    // into tokens; taken from the formats on first use and kept, as a
    // locale's formats do not change. Not safe to call from two threads at
    // once on a locale never asked before.
    [[nodiscard]] const pattern::Patterns& patterns() const;

  private:
    mutable std::shared_ptr<const pattern::Patterns> m_patterns;
};

// A locale with fixed patterns and a fixed "now".
class FixedStudyLocale final : public StudyLocale {
  public:
    FixedStudyLocale(std::string shortDate, std::string longTime, DateTime now)
        : m_shortDate(std::move(shortDate)), m_longTime(std::move(longTime)), m_now(now) {}
    [[nodiscard]] std::string shortDateFormat() const override { return m_shortDate; }
    [[nodiscard]] std::string longTimeFormat() const override { return m_longTime; }
    [[nodiscard]] DateTime now() const override { return m_now; }
    void setNow(DateTime now) { m_now = now; }

  private:
    std::string m_shortDate;
    std::string m_longTime;
    DateTime m_now;
};

// The pattern without its time-zone letters ("t" runs) and the blanks that
// join them to the rest: "h:mm:ss AP t" -> "h:mm:ss AP". Quoted text stays.
[[nodiscard]] std::string WithoutTimeZone(std::string_view pattern);

// date formatted by pattern (UTF-8); time-zone letters write nothing.
[[nodiscard]] std::string FormatWithPattern(const DateTime& date, std::string_view pattern,
                                            const StudyLocale& locale);

// The Date Added text of a row added at `when`: short date, a blank and the
// long time (without its time zone), as Shift-JIS; the time part is left out
// when `when` is exactly midnight.
[[nodiscard]] SjisBytes FormatDateAdded(const DateTime& when, const StudyLocale& locale);

// The Date Added text the edit dialog stores: short date, a blank, long time,
// always with the time.
[[nodiscard]] SjisBytes FormatDateAndTime(const DateTime& when, const StudyLocale& locale);

// Reads a Date Added text (Shift-JIS): a short date, a blank and a long time;
// or a short date alone; or a long time alone (on 30 December 1899). Blanks
// around the text are ignored. A two-digit year falls in the current century
// of locale.now(). Nothing for any other text, or for a day, month or time
// that does not exist.
[[nodiscard]] std::optional<DateTime> ParseDateAdded(SjisView text, const StudyLocale& locale);

// A whole text as a decimal number ("12", "-3.5", "1e3"; blanks around it
// ignored); nothing otherwise.
[[nodiscard]] std::optional<double> ParseNumber(SjisView text);

// The Study List's header sort order of two cells: as date-times when both
// read as one (ParseDateAdded), else as numbers when both read as one, else
// by locale.compareText. Returns <0, 0 or >0.
[[nodiscard]] int CompareStudyCells(SjisView a, SjisView b, const StudyLocale& locale);

// A column of cells read once for many CompareStudyCells: each cell's
// date-time and number (when it reads as one) and its prepared text.
class StudyColumnOrder {
  public:
    // cells (and the texts they view) must outlive this object.
    StudyColumnOrder(std::vector<SjisView> cells, const StudyLocale& locale);
    // CompareStudyCells(cells[i], cells[j], locale), the same for every pair.
    [[nodiscard]] int compare(std::size_t i, std::size_t j) const;

  private:
    struct Key {
        std::optional<DateTime> date;
        std::optional<double> number;
    };
    std::vector<Key> m_keys;
    std::unique_ptr<StudyLocale::TextOrder> m_text;
};

// The indices of cells in the order of a stable sort by CompareStudyCells,
// ascending or descending (a descending sort keeps equal cells in their
// order too), each cell read once.
[[nodiscard]] std::vector<std::size_t> SortStudyCells(std::vector<SjisView> cells, bool ascending,
                                                      const StudyLocale& locale);

} // namespace lexi::study
