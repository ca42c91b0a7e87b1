// The English names, the byte order of texts and the cut patterns every
// StudyLocale starts from.

#include "study/study_locale.h"

#include "study/date_pattern.h"

#include <array>

namespace lexi::study {

namespace {

// Indexed by month - 1, so monthName(9, true) takes "September" and cuts it to its first three
// letters, "Sep".
constexpr std::array<const char*, 12> kMonthsLong = {
    "January", "February", "March",     "April",   "May",      "June",
    "July",    "August",   "September", "October", "November", "December"};
// Monday comes first, matching weekday 1 = Monday through 7 = Sunday, so dayName(7, false) reads
// index 6, "Sunday".
constexpr std::array<const char*, 7> kDaysLong = {"Monday", "Tuesday",  "Wednesday", "Thursday",
                                                  "Friday", "Saturday", "Sunday"};

// The byte order of texts, for a locale that keeps StudyLocale::compareText.
class ByteTextOrder final : public StudyLocale::TextOrder {
  public:
    // Holds only views, so the texts' bytes must outlive this order, as prepareTexts requires.
    explicit ByteTextOrder(std::vector<SjisView> texts) : m_texts(std::move(texts)) {}
    [[nodiscard]] int compare(std::size_t i, std::size_t j) const override {
        // Clamped to -1, 0 or 1, the same as StudyLocale::compareText, so a prepared sort and a
        // direct comparison agree.
        const int c = m_texts[i].compare(m_texts[j]);
        return c < 0 ? -1 : (c > 0 ? 1 : 0);
    }

  private:
    std::vector<SjisView> m_texts;
};

} // namespace

// A month of 0 or 13 gives an empty name rather than reading outside the table.
std::string StudyLocale::monthName(int month, bool abbreviated) const {
    if (month < 1 || month > 12) {
        return {};
    }
    const std::string name = kMonthsLong[static_cast<std::size_t>(month - 1)];
    return abbreviated ? name.substr(0, 3) : name;
}

std::string StudyLocale::dayName(int weekday, bool abbreviated) const {
    if (weekday < 1 || weekday > 7) {
        return {};
    }
    const std::string name = kDaysLong[static_cast<std::size_t>(weekday - 1)];
    return abbreviated ? name.substr(0, 3) : name;
}

int StudyLocale::compareText(SjisView a, SjisView b) const {
    const int c = a.compare(b);
    return c < 0 ? -1 : (c > 0 ? 1 : 0);
}

std::unique_ptr<StudyLocale::TextOrder>
StudyLocale::prepareTexts(std::vector<SjisView> texts) const {
    return std::make_unique<ByteTextOrder>(std::move(texts));
}

const pattern::Patterns& StudyLocale::patterns() const {
    // Built on the first call only: both patterns are tokenized once (the time pattern after
    // WithoutTimeZone), and the shared pointer keeps them for every later call.
    if (!m_patterns) {
        m_patterns = std::make_shared<const pattern::Patterns>(
            pattern::Patterns{pattern::tokenize(shortDateFormat()),
                              pattern::tokenize(WithoutTimeZone(longTimeFormat()))});
    }
    return *m_patterns;
}

} // namespace lexi::study
