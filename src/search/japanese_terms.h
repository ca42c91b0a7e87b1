#pragma once
// The terms of one Japanese dictionary scan: their texts (which change when a
// match is cut out of them), their wildcard flags, and an index that finds,
// for one entry, the terms that can hold its headword or reading. Identical
// terms (same text, kind and flag) are kept once with the positions that hold
// them, so a text that repeats a word costs one comparison per entry, not one
// per occurrence, and memory grows with the distinct terms' text only.

#include "jtext/sjis.h"
#include "jtext/terms.h"

#include <array>
#include <cstddef>
#include <cstdint>
#include <functional>
#include <string>
#include <utility>
#include <vector>

namespace lexi::search {

using jtext::SjisBytes;
using jtext::SjisView;

// A needle found in a text by DbcsPos starts at a character boundary of the
// text. Its key is its first byte (a needle of one byte), its first two bytes
// (two or three bytes) or its first four bytes (four and more); the boundary
// keys of a text are those keys at every character boundary where they fit.
// So a needle occurs in a text only when its key is one of the text's
// boundary keys.
using BoundaryKey = std::uint64_t;

// The key of a needle of length bytes (at least 1) beginning at first.
[[nodiscard]] BoundaryKey NeedleKey(const char* first, std::size_t length) noexcept;

// Calls fn(key) for every boundary key of text (a key may come more than
// once).
template <typename Fn> void ForEachBoundaryKey(SjisView text, Fn&& fn);

// True when a term of kind termKind is compared with an entry of entryKind:
// 1 with 1; 4 with 4, 6, 7; 6 with 6; 7 with 7, 4, 6; 99 with 99.
[[nodiscard]] bool KindsCompatible(jtext::TermKind termKind, std::uint8_t entryKind) noexcept;

// The first bytes of an entry's headword, verb stem and reading, as far as
// the terms that can match it depend on them.
struct EntryNeedles {
    const char* head = nullptr; // the headword's first min(4, headLength) bytes
    std::size_t headLength = 0;
    bool stem = false;             // the verb-stem rule applies: the stem is the headword
                                   // without its last two bytes
    const char* reading = nullptr; // the reading's first min(4, readingLength) bytes
    std::size_t readingLength = 0;
};

// Lists of slot numbers by key, all kept in a few flat arrays (a text of a
// million bytes has millions of boundary keys; one small list object per key
// would cost more than the keys).
class SlotLists {
  public:
    // Adds slot to the list of key, unless it is the last one added there.
    void add(BoundaryKey key, std::uint32_t slot);
    // Calls fn(slot) for every slot in the list of key, newest first.
    template <typename Fn> void forEach(BoundaryKey key, Fn&& fn) const;

  private:
    [[nodiscard]] std::size_t find(BoundaryKey key) const noexcept;
    void grow();
    static constexpr std::uint32_t kNone = 0xFFFFFFFF;
    std::vector<BoundaryKey> m_keys; // open addressing; 0 = free
    std::vector<std::uint32_t> m_heads;
    std::vector<std::pair<std::uint32_t, std::uint32_t>> m_entries; // (slot, next entry)
    std::size_t m_used = 0;
};

// Which boundary keys a set of texts may hold: exact for one- and two-byte
// keys, hashed for four-byte ones (so "no" is sure, "yes" may be wrong). A
// few bit tests rule out most entries before any list is looked at.
class KeyFilter {
  public:
    void add(BoundaryKey key) noexcept;
    [[nodiscard]] bool mayHave(BoundaryKey key) const noexcept;

  private:
    [[nodiscard]] static std::size_t bit(BoundaryKey key) noexcept;
    std::vector<std::uint64_t> m_bits = std::vector<std::uint64_t>((256 + 65536 + 65536) / 64, 0);
};

class JapaneseScanState {
  public:
    // One kept term: its text, kind and wildcard flag, held by the term
    // positions in `positions` (ascending; empty once every one of them was
    // cut into another text).
    struct Slot {
        jtext::Term term;
        bool wildcard = false;
        std::size_t nonStar = 0; // bytes of the text other than "*"
        std::vector<std::uint32_t> positions;
    };

    // flags must have one entry per term (missing ones count as false). With
    // mergeIdentical false every term is kept on its own and every term is a
    // candidate for every entry: the rules as written, term by term, which
    // the tests compare with the merged and indexed form. keepGoing, when
    // given, is called after every few thousand terms (to pump messages);
    // when it returns false the state stops taking terms (the scan is being
    // aborted) and complete() is false.
    JapaneseScanState(jtext::TermList terms, std::vector<bool> wildcardFlags,
                      bool mergeIdentical = true, const std::function<bool()>& keepGoing = {});

    // False when keepGoing stopped the construction early.
    [[nodiscard]] bool complete() const noexcept { return m_complete; }

    // The terms by position, with their current texts and kinds.
    [[nodiscard]] const jtext::TermList& terms() const noexcept { return m_terms; }
    [[nodiscard]] const std::vector<bool>& wildcardFlags() const noexcept { return m_flags; }
    [[nodiscard]] const std::vector<Slot>& slots() const noexcept { return m_slots; }

    // True when some term is compared with entries of entryKind.
    [[nodiscard]] bool anyCompatible(std::uint8_t entryKind) const noexcept {
        return m_compatible[entryKind];
    }

    // The slots that can match an entry of entryKind with these needles, in
    // the order of their first positions: a plain term whose boundary keys
    // hold the key of the headword, of the stem (kind 7 terms) or of the
    // reading (kinds 4 and 7); a wildcard term whose leading literal bytes
    // agree with the headword's or (kinds 4 and 7) the reading's first bytes.
    // Every other slot cannot match. The list is valid until the next call.
    [[nodiscard]] const std::vector<std::uint32_t>& candidates(const EntryNeedles& needles,
                                                               std::uint8_t entryKind);

    // True when candidates(needles, entryKind) holds a wildcard slot whose
    // text begins with a wildcard (a candidate of every entry of a compatible
    // kind) and has at most keyLength bytes other than "*". Such an entry must
    // be matched whatever the other candidates are; this finds out without
    // listing them.
    [[nodiscard]] bool openWildcardMayMatch(const EntryNeedles& needles, std::uint8_t entryKind,
                                            std::size_t keyLength) const noexcept;

    // Cuts len bytes at the 1-based position p out of the term at the first
    // position of slot s: they are replaced by one blank and the kind becomes
    // ClassifyTextKind of the new text.
    void cutOut(std::uint32_t s, std::size_t p, std::size_t len);

  private:
    // The slot of the term (a new one unless merged with an identical one).
    std::uint32_t slotFor(const jtext::Term& term, bool wildcard);
    // Makes the slot table hold at least `slots` slots at most half full.
    void growSlotTable(std::size_t slots);
    void index(std::uint32_t s);
    void addCandidate(std::uint32_t s, int rule);
    void refreshCompatible();
    void refreshWildAlways();

    jtext::TermList m_terms;
    std::vector<bool> m_flags;
    bool m_merge = true;
    bool m_complete = true;
    std::vector<Slot> m_slots;
    // Merged slots by kind, wildcard flag and text: open addressing over a
    // power-of-two table of slot + 1 (0: free), at most half full. Every
    // term is looked up here, and a long text has hundreds of thousands.
    std::vector<std::uint32_t> m_slotTable;
    // Plain slots by their boundary keys; wildcard slots by their leading
    // literal bytes (1 or 2, as a NeedleKey), or always a candidate.
    SlotLists m_plainByKey;
    SlotLists m_wildByPrefix;
    KeyFilter m_plainKeys;
    KeyFilter m_wildKeys;
    // Ordered by first position (so the candidates need not sort them), and
    // the fewest bytes other than "*" among the live ones of each term kind.
    std::vector<std::uint32_t> m_wildAlways;
    std::array<std::size_t, 256> m_wildAlwaysShortest;
    // Live positions per term kind, and the entry kinds they are compared with.
    std::array<std::size_t, 256> m_kindCount{};
    std::array<bool, 256> m_compatible{};
    std::vector<std::uint32_t> m_candidates;
    std::vector<std::pair<std::uint32_t, std::uint32_t>> m_gathered; // (first position, slot)
    std::uint8_t m_entryKind = 0;
};

// ---------------------------------------------------------------------------

template <typename Fn> void ForEachBoundaryKey(SjisView text, Fn&& fn) {
    std::size_t k = 0;
    while (k < text.size()) {
        const std::size_t left = text.size() - k;
        fn(NeedleKey(text.data() + k, 1));
        if (left >= 2)
            fn(NeedleKey(text.data() + k, 2));
        if (left >= 4)
            fn(NeedleKey(text.data() + k, 4));
        k += jtext::charLength(text, k);
    }
}

template <typename Fn> void SlotLists::forEach(BoundaryKey key, Fn&& fn) const {
    if (m_keys.empty())
        return;
    const std::size_t i = find(key);
    if (m_keys[i] != key)
        return;
    for (std::uint32_t e = m_heads[i]; e != kNone; e = m_entries[e].second)
        fn(m_entries[e].first);
}

} // namespace lexi::search
