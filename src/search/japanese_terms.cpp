/*
 * Builds the index that tells a dictionary scan which Japanese terms may match an entry. Each term
 * position joins a slot, and with merging, identical text, kind and wildcard flag share one slot.
 * Plain slots are filed under boundary keys in a SlotLists map with a KeyFilter bitset checked
 * first. Wildcard slots with a literal start are filed by a one- or two-byte prefix, and those
 * starting with a wildcard go to m_wildAlways. candidates() gathers slots by headword, stem and
 * reading needles in first-position order, and cutOut() rewrites a matched term and moves its
 * position to the slot of the cut text.
 */
#include "japanese_terms.h"

#include "jtext/char_class.h"

#include <algorithm>
#include <cstring>

namespace lexi::search {

namespace {

// '*' and '?' are the wildcards and NUL ends the text, so only other bytes can start a prefix key.
bool isLiteral(char c) noexcept {
    return c != '*' && c != '?' && c != '\0';
}

// Term kinds that may match through an entry's kana reading, so they apply to kByReading needles
// and to entries with no headword needle.
bool kanaReadable(jtext::TermKind kind) noexcept {
    return kind == jtext::tkHiragana || kind == jtext::tkKanjiKana;
}

// Which needle a candidate list was found by.
enum Rule { kByHead, kByStem, kByReading };

} // namespace

// Packs the first 4, 2 or 1 bytes with that count in bits 32 and up (length 3 keeps two bytes,
// length 5 keeps four). The count is at least 1, so a key is never 0, which SlotLists uses as its
// empty cell.
BoundaryKey NeedleKey(const char* first, std::size_t length) noexcept {
    const std::size_t n = length >= 4 ? 4 : length >= 2 ? 2 : 1;
    std::uint32_t bytes = 0;
    std::memcpy(&bytes, first, n);
    return (static_cast<BoundaryKey>(n) << 32) | bytes;
}

// Katakana, kanji and other terms match only entries of their own kind, hiragana and kanji-kana
// terms match hiragana, kanji and kanji-kana entries, and any other kind matches nothing.
bool KindsCompatible(jtext::TermKind termKind, std::uint8_t entryKind) noexcept {
    switch (termKind) {
    case jtext::tkKatakana:
        return entryKind == jtext::tkKatakana;
    case jtext::tkHiragana:
    case jtext::tkKanjiKana:
        return entryKind == jtext::tkHiragana || entryKind == jtext::tkKanji ||
               entryKind == jtext::tkKanjiKana;
    case jtext::tkKanji:
        return entryKind == jtext::tkKanji;
    case jtext::tkOther:
        return entryKind == jtext::tkOther;
    default:
        return false;
    }
}

// ---- SlotLists ----------------------------------------------------------------

std::size_t SlotLists::find(BoundaryKey key) const noexcept {
    // Linear probing over a power-of-two table returns the cell holding key or the first empty
    // cell, so it needs a free cell, which add keeps by growing first.
    const std::size_t mask = m_keys.size() - 1;
    std::size_t i = static_cast<std::size_t>((key * 0x9E3779B97F4A7C15ull) >> 17) & mask;
    while (m_keys[i] != 0 && m_keys[i] != key)
        i = (i + 1) & mask;
    return i;
}

// Doubles the table (starting at 1024 cells) and reinserts each key with its list head, while the
// m_entries chains stay valid because they are indexed by position.
void SlotLists::grow() {
    std::vector<BoundaryKey> keys = std::move(m_keys);
    std::vector<std::uint32_t> heads = std::move(m_heads);
    m_keys.assign(keys.empty() ? 1024 : keys.size() * 2, 0);
    m_heads.assign(m_keys.size(), kNone);
    for (std::size_t j = 0; j < keys.size(); ++j) {
        if (keys[j] != 0) {
            const std::size_t i = find(keys[j]);
            m_keys[i] = keys[j];
            m_heads[i] = heads[j];
        }
    }
}

void SlotLists::add(BoundaryKey key, std::uint32_t slot) {
    // Keeps the table at most half full: with 1024 cells, m_used 512 gives 2*513 > 1024 and grows
    // before the 513th key.
    if (2 * (m_used + 1) > m_keys.size())
        grow();
    const std::size_t i = find(key);
    if (m_keys[i] == 0) {
        m_keys[i] = key;
        ++m_used;
    } else if (m_entries[m_heads[i]].first == slot) {
        return;
    }
    // Each key's list is a chain in m_entries, newest first, linked through the previous head down
    // to kNone.
    m_entries.emplace_back(slot, m_heads[i]);
    m_heads[i] = static_cast<std::uint32_t>(m_entries.size() - 1);
}

// ---- KeyFilter ------------------------------------------------------------------

std::size_t KeyFilter::bit(BoundaryKey key) noexcept {
    // One-byte keys get bits 0-255 and two-byte keys get the next 65536 exactly, while four-byte
    // keys are hashed into 65536 further bits, so only they can give false positives.
    const auto length = static_cast<std::size_t>(key >> 32);
    const auto bytes = static_cast<std::uint32_t>(key);
    if (length == 1)
        return bytes & 0xFF;
    if (length == 2)
        return 256 + (bytes & 0xFFFF);
    return 256 + 65536 + ((bytes * 2654435761u) >> 16);
}

void KeyFilter::add(BoundaryKey key) noexcept {
    const std::size_t b = bit(key);
    m_bits[b >> 6] |= std::uint64_t{1} << (b & 63);
}

bool KeyFilter::mayHave(BoundaryKey key) const noexcept {
    const std::size_t b = bit(key);
    return (m_bits[b >> 6] >> (b & 63)) & 1;
}

// ---- JapaneseScanState ----------------------------------------------------------

JapaneseScanState::JapaneseScanState(jtext::TermList terms, std::vector<bool> wildcardFlags,
                                     bool mergeIdentical, const std::function<bool()>& keepGoing)
    : m_terms(std::move(terms)), m_flags(std::move(wildcardFlags)), m_merge(mergeIdentical) {
    // SIZE_MAX marks a kind with no leading-wildcard slot, so the <= keyLength test in
    // openWildcardMayMatch fails for it.
    m_wildAlwaysShortest.fill(SIZE_MAX);
    m_flags.resize(m_terms.size(), false);
    for (std::size_t i = 0; i < m_terms.size(); ++i) {
        // keepGoing is polled every 2048 terms, and on false the remaining terms get no slot and
        // m_complete records the stop.
        if (i % 2048 == 2047 && keepGoing && !keepGoing()) {
            m_complete = false;
            break;
        }
        const std::uint32_t s = slotFor(m_terms[i], m_flags[i]);
        m_slots[s].positions.push_back(static_cast<std::uint32_t>(i));
        ++m_kindCount[static_cast<std::uint8_t>(m_terms[i].kind)];
    }
    refreshCompatible();
}

void JapaneseScanState::refreshCompatible() {
    // Entry kind e is compatible when some term kind with a nonzero count may match it, so whole
    // entries can be skipped with one lookup.
    for (int e = 0; e < 256; ++e) {
        bool any = false;
        for (int k = 0; k < 256 && !any; ++k) {
            any = m_kindCount[static_cast<std::size_t>(k)] > 0 &&
                  KindsCompatible(static_cast<jtext::TermKind>(k), static_cast<std::uint8_t>(e));
        }
        m_compatible[static_cast<std::size_t>(e)] = any;
    }
}

namespace {

std::size_t slotHash(const jtext::Term& term, bool wildcard) noexcept {
    const std::size_t sort = (std::size_t{static_cast<std::uint8_t>(term.kind)} << 1) | wildcard;
    return std::hash<SjisView>{}(term.text) ^ (sort * 0x9E3779B97F4A7C15ull);
}

} // namespace

void JapaneseScanState::growSlotTable(std::size_t slots) {
    // At least 64 cells and at least twice the slot count, for example 40 slots give 64, then 128.
    // Cells hold slot index plus one, so 0 means empty.
    std::size_t size = std::max<std::size_t>(m_slotTable.size(), 64);
    while (size < 2 * slots)
        size *= 2;
    if (size == m_slotTable.size())
        return;
    m_slotTable.assign(size, 0);
    const std::size_t mask = size - 1;
    for (std::uint32_t s = 0; s < m_slots.size(); ++s) {
        std::size_t i = slotHash(m_slots[s].term, m_slots[s].wildcard) & mask;
        while (m_slotTable[i] != 0)
            i = (i + 1) & mask;
        m_slotTable[i] = s + 1;
    }
}

std::uint32_t JapaneseScanState::slotFor(const jtext::Term& term, bool wildcard) {
    std::size_t cell = 0;
    if (m_merge) {
        // Makes room for one more slot before probing, so the loop stops at an empty cell and cell
        // is where a new slot goes.
        growSlotTable(m_slots.size() + 1);
        const std::size_t mask = m_slotTable.size() - 1;
        for (cell = slotHash(term, wildcard) & mask; m_slotTable[cell] != 0;
             cell = (cell + 1) & mask) {
            const std::uint32_t s = m_slotTable[cell] - 1;
            const Slot& slot = m_slots[s];
            if (slot.wildcard == wildcard && slot.term.kind == term.kind &&
                slot.term.text == term.text)
                return s;
        }
    }
    const auto s = static_cast<std::uint32_t>(m_slots.size());
    Slot slot;
    // Counts the characters other than '*' (a '?' counts), which are compared with an entry's key
    // length for slots that start with a wildcard.
    slot.nonStar = static_cast<std::size_t>(
        std::count_if(term.text.begin(), term.text.end(), [](char c) { return c != '*'; }));
    slot.term = term;
    slot.wildcard = wildcard;
    m_slots.push_back(std::move(slot));
    // Only merged states index slots, because unmerged ones scan every slot in candidates.
    if (m_merge) {
        m_slotTable[cell] = s + 1;
        index(s);
    }
    return s;
}

void JapaneseScanState::index(std::uint32_t s) {
    const SjisView text = m_slots[s].term.text;
    if (!m_slots[s].wildcard) {
        ForEachBoundaryKey(text, [&](BoundaryKey key) {
            m_plainByKey.add(key, s);
            m_plainKeys.add(key);
        });
        return;
    }
    // Empty text or a leading '*' or '?' gives no literal prefix, so the slot is a candidate for
    // any entry, and the least nonStar per kind is kept.
    if (text.empty() || !isLiteral(text[0])) {
        // Slots are made in the order of their first positions (a cut-out
        // of a wildcard term, which does not keep that order, sorts again).
        m_wildAlways.push_back(s);
        std::size_t& shortest =
            m_wildAlwaysShortest[static_cast<std::uint8_t>(m_slots[s].term.kind)];
        shortest = std::min(shortest, m_slots[s].nonStar);
        return;
    }
    // "ab*" is filed under the key of "ab" and "a?c" under the key of "a", matching the 1- and
    // 2-byte needle prefixes candidates looks up.
    const BoundaryKey key = NeedleKey(text.data(), text.size() >= 2 && isLiteral(text[1]) ? 2 : 1);
    m_wildByPrefix.add(key, s);
    m_wildKeys.add(key);
}

void JapaneseScanState::refreshWildAlways() {
    auto first = [this](std::uint32_t s) {
        return m_slots[s].positions.empty() ? std::uint32_t{0xFFFFFFFF}
                                            : m_slots[s].positions.front();
    };
    // After cuts have moved positions, this restores first-position order with emptied slots last,
    // and the per-kind shortest length counts only slots still holding a term.
    std::stable_sort(m_wildAlways.begin(), m_wildAlways.end(),
                     [&](std::uint32_t a, std::uint32_t b) { return first(a) < first(b); });
    m_wildAlwaysShortest.fill(SIZE_MAX);
    for (const std::uint32_t s : m_wildAlways) {
        const Slot& slot = m_slots[s];
        std::size_t& shortest = m_wildAlwaysShortest[static_cast<std::uint8_t>(slot.term.kind)];
        if (!slot.positions.empty())
            shortest = std::min(shortest, slot.nonStar);
    }
}

bool JapaneseScanState::openWildcardMayMatch(const EntryNeedles& needles, std::uint8_t entryKind,
                                             std::size_t keyLength) const noexcept {
    if (m_wildAlways.empty() || (needles.headLength == 0 && needles.readingLength == 0))
        return false;
    for (const jtext::TermKind kind : {jtext::tkKatakana, jtext::tkHiragana, jtext::tkKanji,
                                       jtext::tkKanjiKana, jtext::tkOther}) {
        // True when a kind has a leading-wildcard term no longer than the key, fits the entry, and
        // either a headword exists or the term can match by reading.
        if (m_wildAlwaysShortest[kind] <= keyLength && KindsCompatible(kind, entryKind) &&
            (needles.headLength > 0 || kanaReadable(kind)))
            return true;
    }
    return false;
}

void JapaneseScanState::addCandidate(std::uint32_t s, int rule) {
    const Slot& slot = m_slots[s];
    // Skips emptied slots, slots of an incompatible kind, stem hits that are not kanji-kana terms
    // and reading hits of kinds that are not kana-readable, and pairs the rest with their first
    // position for sorting.
    if (slot.positions.empty() || !KindsCompatible(slot.term.kind, m_entryKind))
        return;
    if (rule == kByStem && slot.term.kind != jtext::tkKanjiKana)
        return;
    if (rule == kByReading && !kanaReadable(slot.term.kind))
        return;
    m_gathered.emplace_back(slot.positions.front(), s);
}

const std::vector<std::uint32_t>& JapaneseScanState::candidates(const EntryNeedles& needles,
                                                                std::uint8_t entryKind) {
    m_candidates.clear();
    m_gathered.clear();
    m_entryKind = entryKind;
    // Without merging there is no index, so every live compatible slot is a candidate, in slot
    // order.
    if (!m_merge) {
        for (std::uint32_t s = 0; s < m_slots.size(); ++s) {
            const Slot& slot = m_slots[s];
            if (!slot.positions.empty() && KindsCompatible(slot.term.kind, entryKind))
                m_candidates.push_back(s);
        }
        return m_candidates;
    }
    auto byNeedle = [&](const char* first, std::size_t length, int rule) {
        if (length == 0)
            return;
        auto add = [&](std::uint32_t s) { addCandidate(s, rule); };
        const BoundaryKey key = NeedleKey(first, length);
        if (m_plainKeys.mayHave(key))
            m_plainByKey.forEach(key, add);
        if (rule == kByStem)
            return;
        // Wildcard prefix slots are looked up by the needle's first one and two bytes, the latter
        // only when the needle is at least two bytes long.
        for (const std::size_t n : {std::size_t{1}, std::size_t{2}}) {
            const BoundaryKey prefix = NeedleKey(first, n);
            if (n <= length && m_wildKeys.mayHave(prefix))
                m_wildByPrefix.forEach(prefix, add);
        }
    };
    byNeedle(needles.head, needles.headLength, kByHead);
    // The stem needle is the headword without its last two bytes, tried only for headwords longer
    // than two bytes and only against plain terms.
    if (needles.stem && needles.headLength > 2)
        byNeedle(needles.head, needles.headLength - 2, kByStem);
    byNeedle(needles.reading, needles.readingLength, kByReading);
    // Sorting by (first position, slot) puts a slot found by several needles next to its repeats,
    // which takeGathered drops.
    if (m_gathered.size() > 1)
        std::sort(m_gathered.begin(), m_gathered.end());
    // The slots that begin with a wildcard are candidates by the headword and
    // the reading alike. They are never in m_gathered, and m_wildAlways holds
    // them by first position already: merged in, each comes once.
    auto next = m_gathered.cbegin();
    auto takeGathered = [&](std::uint32_t before) {
        for (; next != m_gathered.cend() && next->first < before; ++next) {
            if (m_candidates.empty() || m_candidates.back() != next->second)
                m_candidates.push_back(next->second);
        }
    };
    // Leading-wildcard slots are interleaved by first position: gathered positions 3 and 9 with a
    // wildcard slot at 5 give the order 3, 5, 9.
    if (needles.headLength > 0 || needles.readingLength > 0) {
        for (const std::uint32_t s : m_wildAlways) {
            const Slot& slot = m_slots[s];
            if (slot.positions.empty() || !KindsCompatible(slot.term.kind, entryKind) ||
                (needles.headLength == 0 && !kanaReadable(slot.term.kind)))
                continue;
            takeGathered(slot.positions.front());
            m_candidates.push_back(s);
        }
    }
    // 0xFFFFFFFF is above any position, so every remaining gathered slot is flushed.
    takeGathered(0xFFFFFFFF);
    return m_candidates;
}

// Cuts len bytes at 1-based p out of the slot's first term and leaves one blank, so "abcdef" with
// p 3 and len 2 becomes "ab ef" and the parts do not join into a new match.
void JapaneseScanState::cutOut(std::uint32_t s, std::size_t p, std::size_t len) {
    if (s >= m_slots.size() || m_slots[s].positions.empty())
        return;
    const std::uint32_t position = m_slots[s].positions.front();
    const SjisView t = m_slots[s].term.text;
    // A p of 0 or more than one past the end leaves the term unchanged.
    if (p == 0 || p - 1 > t.size())
        return;
    jtext::Term cut;
    cut.text.reserve(t.size());
    cut.text.append(t.substr(0, p - 1));
    cut.text.push_back(' ');
    cut.text.append(t.substr(std::min(t.size(), p - 1 + len)));
    cut.kind = jtext::ClassifyTextKind(cut.text);
    // Moves the count from the old kind to the new one, and the compatibility table is rebuilt
    // only when a count leaves or reaches zero.
    const bool kindGone = --m_kindCount[static_cast<std::uint8_t>(m_slots[s].term.kind)] == 0;
    const bool kindNew = m_kindCount[static_cast<std::uint8_t>(cut.kind)]++ == 0;
    if (kindGone || kindNew)
        refreshCompatible();
    m_terms[position] = cut;
    // Unmerged slots each hold one position, so the slot is rewritten in place.
    if (!m_merge) {
        m_slots[s].term = std::move(cut);
        return;
    }
    const bool wildcard = m_slots[s].wildcard;
    // The position joins the slot of the cut text, which may be new and indexed, and is inserted
    // in order so positions.front() stays the first one.
    m_slots[s].positions.erase(m_slots[s].positions.begin());
    const std::uint32_t target = slotFor(cut, wildcard);
    std::vector<std::uint32_t>& positions = m_slots[target].positions;
    positions.insert(std::lower_bound(positions.begin(), positions.end(), position), position);
    // The wildcard slot's first position may have changed, so m_wildAlways is sorted again.
    if (wildcard)
        refreshWildAlways();
}

} // namespace lexi::search
