/*
 * Tracks which radical buttons are down and derives the selection flags from them, then builds the
 * kanji intersection and the preview list from those flags. setButton and clear are the only
 * writers of the button state. setButton rebuilds every flag through updateFlags after each
 * change, so the flags always follow the buttons and the pairs.
 */
#include "radical_selection.h"

#include "radical_data.h"

#include "jtext/dbcs.h"

namespace lexi::radicals {

namespace {

// Both arrays have 259 slots indexed directly by entry number, so this keeps slot 0 and numbers
// past 258 out of the getters.
bool inRange(int n) noexcept {
    return n >= 1 && n <= kRadicalEntryCount;
}

std::size_t at(int n) noexcept {
    return static_cast<std::size_t>(n);
}

} // namespace

void RadicalSelection::setButton(int n, bool down) noexcept {
    // isRadicalEntry also checks the range, so a separator or an out-of-range number leaves both
    // arrays unchanged.
    if (!isRadicalEntry(m_table, n))
        return;
    m_down[at(n)] = down;
    updateFlags();
}

void RadicalSelection::clear() noexcept {
    m_down.fill(false);
    m_flags.fill(false);
}

void RadicalSelection::updateFlags() noexcept {
    // Flags are rebuilt from the buttons on every call, so releasing one member clears its
    // partner's flag unless the partner's own button is down.
    m_flags = m_down;
    // A pair's members follow "either member's button is down"; entry 68
    // stays flagged while either of its two variants is down.
    for (const RadicalPair& p : kRadicalPairs) {
        if (!isRadicalEntry(m_table, p.data) || !isRadicalEntry(m_table, p.variant))
            continue;
        if (m_down[at(p.variant)])
            m_flags[at(p.data)] = true;
        if (m_down[at(p.data)])
            m_flags[at(p.variant)] = true;
    }
}

bool RadicalSelection::buttonDown(int n) const noexcept {
    return inRange(n) && m_down[at(n)];
}

bool RadicalSelection::flag(int n) const noexcept {
    return inRange(n) && m_flags[at(n)];
}

bool RadicalSelection::anyFlag() const noexcept {
    for (int n = 1; n <= kRadicalEntryCount; ++n) {
        if (m_flags[at(n)])
            return true;
    }
    return false;
}

std::optional<jtext::SjisBytes> IntersectSelected(const RadicalSelection& selection,
                                                  jtext::SjisView radicalKanji, int maxKanji) {
    std::optional<jtext::SjisBytes> result;
    for (int n = 1; n <= kRadicalEntryCount; ++n) {
        // Once the intersection is empty, no later list can refill it.
        if (result && result->empty())
            break;
        // A variant's kanji are read through its data member, which is flagged whenever the
        // variant's button is down.
        if (!selection.flag(n) || isVariantMember(n))
            continue;
        const jtext::SjisView list = RadicalList(radicalKanji, entryOf(selection.table(), n));
        if (!result) {
            // The first list read is taken whole; each later list can only remove kanji from it.
            result = jtext::SjisBytes(list);
            continue;
        }
        // Keep the kanji of the result that the list holds, in result order.
        jtext::SjisBytes kept;
        kept.reserve(result->size());
        for (std::size_t i = 0; i + 1 < result->size(); i += 2) {
            const jtext::SjisView kanji = jtext::SjisView(*result).substr(i, 2);
            if (jtext::DbcsPos(kanji, list) != 0)
                kept.append(kanji);
        }
        *result = std::move(kept);
    }
    if (result) {
        // The cap is in bytes, two per kanji, and a maxKanji below 1 counts as 1: maxKanji 0 keeps
        // 2 bytes, maxKanji 9000 keeps up to 18000.
        const std::size_t max =
            std::size_t{2} * static_cast<std::size_t>(maxKanji < 1 ? 1 : maxKanji);
        if (result->size() > max)
            result->resize(max);
    }
    return result;
}

std::vector<int> PreviewEntries(const RadicalSelection& selection, int limit) {
    std::vector<int> out;
    for (int n = 1; n <= kRadicalEntryCount && static_cast<int>(out.size()) < limit; ++n) {
        if (selection.flag(n) && isRadicalEntry(selection.table(), n))
            out.push_back(n);
    }
    return out;
}

} // namespace lexi::radicals
