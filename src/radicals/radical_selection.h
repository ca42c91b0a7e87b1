#pragma once
// Which radicals are selected, and the kanji that hold all of them.
//
// The panel's buttons drive the selection flags: a radical's flag is set
// while its button is down, and a pair's data and variant members are both
// flagged while either member's button is down. The intersection walks the
// flagged entries in table order and reads the data members' lists.

#include "radical_table.h"

#include "jtext/sjis.h"

#include <array>
#include <optional>
#include <vector>

namespace lexi::radicals {

class RadicalSelection {
  public:
    // Flags are indexed by entry number; index 0 is never set.
    static constexpr int kFlagCount = kRadicalEntryCount + 1;

    explicit RadicalSelection(RadicalTable table = kRadicalTable) noexcept : m_table(table) {}

    // The radical button of entry n went down or up: sets its flag and those
    // of its pair partners. Ignored for a separator or a number outside 1 to
    // 258. The partners' buttons are not touched.
    void setButton(int n, bool down) noexcept;
    // Every button up and all flags cleared.
    void clear() noexcept;

    [[nodiscard]] bool buttonDown(int n) const noexcept;
    // The selection flag of entry n; false outside 1 to 258.
    [[nodiscard]] bool flag(int n) const noexcept;
    // True when any flag is set.
    [[nodiscard]] bool anyFlag() const noexcept;
    [[nodiscard]] RadicalTable table() const noexcept { return m_table; }

  private:
    void updateFlags() noexcept;

    RadicalTable m_table;
    std::array<bool, kFlagCount> m_down{};
    std::array<bool, kFlagCount> m_flags{};
};

// The kanji (Shift-JIS) that hold every selected radical, in the order of the
// first flagged radical's list, cut to maxKanji kanji (at least 1). Each
// flagged entry that is not a pair's variant is read from radicalKanji
// (RadicalList); a kanji of the running result that is not in it is dropped,
// and the walk stops once the result is empty. nullopt when no list was read
// (no flag set); an empty text when no kanji has them all.
[[nodiscard]] std::optional<jtext::SjisBytes>
IntersectSelected(const RadicalSelection& selection, jtext::SjisView radicalKanji, int maxKanji);

// Entry numbers of the first `limit` flagged radicals in table order (a
// selected variant and its partner both count), for the preview pictures.
[[nodiscard]] std::vector<int> PreviewEntries(const RadicalSelection& selection, int limit = 6);

} // namespace lexi::radicals
