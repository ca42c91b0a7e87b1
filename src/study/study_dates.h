#pragma once
// The Date Added texts of the Study List: short date and long time in the
// user's formats, written from a DateTime and read back into one by the
// patterns the locale supplies (see study_locale.h for the pattern letters).

#include "jtext/sjis.h"
#include "study/calendar.h"
#include "study/study_locale.h"

#include <optional>

namespace lexi::study {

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

// Reads many Date Added texts by one locale as ParseDateAdded does, asking
// locale.now() at most once for them all. locale must outlive the reader.
class DateAddedReader {
  public:
    explicit DateAddedReader(const StudyLocale& locale) : m_locale(locale) {}
    // ParseDateAdded(text, locale).
    [[nodiscard]] std::optional<DateTime> read(SjisView text);

  private:
    const StudyLocale& m_locale;
    std::optional<int> m_nowYear; // the year of locale.now() once asked
};

} // namespace lexi::study
