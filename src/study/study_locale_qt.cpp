// The system locale as the Study List's date and text conventions.

#include "study/study_locale_qt.h"

#include "jtext/unicode_bridge.h"

#include <QDateTime>

namespace lexi::study {

namespace {

QString fromSjis(SjisView s) {
    return QString::fromStdString(jtext::SjisToUtf8(s));
}

} // namespace

QtStudyLocale::QtStudyLocale(const QLocale& locale) : m_locale(locale), m_collator(locale) {
    m_collator.setCaseSensitivity(Qt::CaseSensitive);
}

std::string QtStudyLocale::shortDateFormat() const {
    return m_locale.dateFormat(QLocale::ShortFormat).toStdString();
}

std::string QtStudyLocale::longTimeFormat() const {
    return m_locale.timeFormat(QLocale::LongFormat).toStdString();
}

DateTime QtStudyLocale::now() const {
    const QDateTime t = QDateTime::currentDateTime();
    const QDate d = t.date();
    const QTime h = t.time();
    return DateTime{d.year(), d.month(), d.day(), h.hour(), h.minute(), h.second(), 0};
}

std::string QtStudyLocale::monthName(int month, bool abbreviated) const {
    return m_locale.monthName(month, abbreviated ? QLocale::ShortFormat : QLocale::LongFormat)
        .toStdString();
}

std::string QtStudyLocale::dayName(int weekday, bool abbreviated) const {
    return m_locale.dayName(weekday, abbreviated ? QLocale::ShortFormat : QLocale::LongFormat)
        .toStdString();
}

std::string QtStudyLocale::amText() const {
    return m_locale.amText().toStdString();
}

std::string QtStudyLocale::pmText() const {
    return m_locale.pmText().toStdString();
}

int QtStudyLocale::compareText(SjisView a, SjisView b) const {
    const int c = m_collator.compare(fromSjis(a), fromSjis(b));
    if (c != 0) {
        return c < 0 ? -1 : 1;
    }
    return StudyLocale::compareText(a, b);
}

} // namespace lexi::study
