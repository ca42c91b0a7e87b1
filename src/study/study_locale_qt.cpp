// The system locale as the Study List's date and text conventions.

#include "study/study_locale_qt.h"

#include "jtext/qt_text.h"

#include <QCollatorSortKey>
#include <QDateTime>

namespace lexi::study {

namespace {

// compareText through sort keys: the collator's order, then bytes.
class CollatedTextOrder final : public StudyLocale::TextOrder {
  public:
    // Each text becomes a collation sort key once here, so a column sort of n rows converts n
    // texts instead of two per comparison; the collator itself is not kept.
    CollatedTextOrder(const QCollator& collator, std::vector<SjisView> texts)
        : m_texts(std::move(texts)) {
        m_keys.reserve(m_texts.size());
        for (const SjisView text : m_texts) {
            m_keys.push_back(collator.sortKey(jtext::toQString(text)));
        }
    }
    // Keys that differ decide the order; equal keys fall back to the bytes, so two different texts
    // never compare as 0, as in QtStudyLocale::compareText.
    [[nodiscard]] int compare(std::size_t i, std::size_t j) const override {
        const int c = m_keys[i].compare(m_keys[j]);
        if (c != 0) {
            return c < 0 ? -1 : 1;
        }
        const int bytes = m_texts[i].compare(m_texts[j]);
        return bytes < 0 ? -1 : (bytes > 0 ? 1 : 0);
    }

  private:
    std::vector<SjisView> m_texts;
    // One key per text, at the same index as m_texts.
    std::vector<QCollatorSortKey> m_keys;
};

} // namespace

QtStudyLocale::QtStudyLocale(const QLocale& locale) : m_locale(locale), m_collator(locale) {
    // Case differences count in the collator's own order, before any byte-wise tie-break.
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
    // Only the date, hour, minute and second come from the clock; the last field is always 0.
    return DateTime{d.year(), d.month(), d.day(), h.hour(), h.minute(), h.second(), 0};
}

std::string QtStudyLocale::monthName(int month, bool abbreviated) const {
    return m_locale.monthName(month, abbreviated ? QLocale::ShortFormat : QLocale::LongFormat)
        .toStdString();
}

// Qt numbers weekdays 1 (Monday) to 7, the same numbering the base dayName uses.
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
    const int c = m_collator.compare(jtext::toQString(a), jtext::toQString(b));
    if (c != 0) {
        return c < 0 ? -1 : 1;
    }
    // Only texts the collator finds equal reach the byte-wise base order.
    return StudyLocale::compareText(a, b);
}

std::unique_ptr<StudyLocale::TextOrder>
QtStudyLocale::prepareTexts(std::vector<SjisView> texts) const {
    return std::make_unique<CollatedTextOrder>(m_collator, std::move(texts));
}

} // namespace lexi::study
