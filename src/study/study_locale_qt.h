#pragma once
// The user's date and time conventions and text order from the system
// locale (QtCore only).

#include "study/study_locale.h"

#include <QCollator>
#include <QLocale>

namespace lexi::study {

class QtStudyLocale final : public StudyLocale {
  public:
    explicit QtStudyLocale(const QLocale& locale = QLocale::system());

    [[nodiscard]] std::string shortDateFormat() const override;
    [[nodiscard]] std::string longTimeFormat() const override;
    [[nodiscard]] DateTime now() const override;
    [[nodiscard]] std::string monthName(int month, bool abbreviated) const override;
    [[nodiscard]] std::string dayName(int weekday, bool abbreviated) const override;
    [[nodiscard]] std::string amText() const override;
    [[nodiscard]] std::string pmText() const override;
    // The locale's collation, case-sensitive; texts it finds equal are
    // ordered byte-wise, so the order is total.
    [[nodiscard]] int compareText(SjisView a, SjisView b) const override;
    // Each text's collation sort key, made once.
    [[nodiscard]] std::unique_ptr<TextOrder>
    prepareTexts(std::vector<SjisView> texts) const override;

  private:
    QLocale m_locale;
    QCollator m_collator;
};

} // namespace lexi::study
