#pragma once
// The user's date and time conventions as the Study List needs them: the
// short date and long time patterns, month and weekday names, the AM/PM
// texts, "now", and the order of plain texts. The window answers from the
// system locale (QtStudyLocale); tests and the command-line tool use
// FixedStudyLocale.
//
// Pattern letters (as the platform's locale reports them): d dd (day), ddd
// dddd (weekday name), M MM (month), MMM MMMM (month name), yy yyyy (year),
// h hh (hour, 1-12 when the pattern has an AM/PM marker, else 0-23), H HH
// (hour 0-23), m mm, s ss, z zzz (milliseconds), AP A ap a (AM/PM), t
// (time zone). Text in single quotes is literal ('' is a quote); every other
// character stands for itself.

#include "jtext/sjis.h"
#include "study/calendar.h"

#include <cstddef>
#include <memory>
#include <string>
#include <utility>
#include <vector>

namespace lexi::study {

using jtext::SjisBytes;
using jtext::SjisView;

namespace pattern {
struct Patterns;
} // namespace pattern

class StudyLocale {
  public:
    virtual ~StudyLocale() = default;
    // The short date and long time patterns (UTF-8).
    [[nodiscard]] virtual std::string shortDateFormat() const = 0;
    [[nodiscard]] virtual std::string longTimeFormat() const = 0;
    // The current local date and time.
    [[nodiscard]] virtual DateTime now() const = 0;
    // Month 1-12 and weekday 1 (Monday) to 7 names, and the AM/PM texts
    // (UTF-8). English unless overridden; empty for a number out of range.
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

} // namespace lexi::study
