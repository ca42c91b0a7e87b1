#pragma once
// The Study List's header sort: cells that read as date-times sort as such,
// then cells that read as numbers, then the rest by the locale's text order.

#include "jtext/sjis.h"
#include "study/calendar.h"
#include "study/study_locale.h"

#include <cstddef>
#include <memory>
#include <optional>
#include <vector>

namespace lexi::study {

// A whole text as a decimal number ("12", "-3.5", "1e3"; blanks and tabs
// around it ignored); nothing otherwise (no "inf", "nan" or hex).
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
