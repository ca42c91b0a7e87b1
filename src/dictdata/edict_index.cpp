/*
 * Builds and keeps the EDICT index. Records are held in m_ownRecords or viewed in backed
 * index-file bytes, and each arrangement's positions are either sorted here into made or viewed in
 * kept bytes. Because m_records and each positions span may point into this object's own vectors,
 * copies and moves must re-point them. Kept arrangements are taken unchecked and verified on first
 * use by checkArrangement, and make() sorts anew when a check fails. HeadwordLength is sorted
 * starting from the GlossLength arrangement, not from file order.
 */
#include "edict_index.h"

#include "index_check.h"

#include <atomic>
#include <bit>
#include <cstddef>
#include <numeric>

namespace lexi::dictdata {

namespace {

// Identities start at 1, leaving 0 for a default or moved-from index; the atomic gives concurrent
// constructions distinct values.
std::uint64_t nextIdentity() noexcept {
    static std::atomic<std::uint64_t> last{0};
    return ++last;
}

// A record's bytes in memory are its index file bytes.
constexpr bool kRecordsAsStored =
    std::endian::native == std::endian::little && sizeof(EdictIndexRecord) == kEdictRecordSize &&
    offsetof(EdictIndexRecord, headwordKind) == 4 && offsetof(EdictIndexRecord, keyLength) == 5 &&
    offsetof(EdictIndexRecord, glossLength) == 6;

} // namespace

EdictIndex::EdictIndex(std::vector<EdictIndexRecord> records)
    : m_ownRecords(std::move(records)), m_records(m_ownRecords), m_identity(nextIdentity()) {}

EdictIndex::EdictIndex(SjisView bytes, std::shared_ptr<const void> backing)
    : m_identity(nextIdentity()) {
    // Integer division drops any bytes after the last whole record.
    const std::size_t count = bytes.size() / kEdictRecordSize;
    const bool aligned =
        reinterpret_cast<std::uintptr_t>(bytes.data()) % alignof(EdictIndexRecord) == 0;
    // Viewing in place needs the in-memory layout to match the file layout, a pointer aligned for
    // the struct, and an owner to keep the bytes alive; otherwise the bytes are decoded into an
    // owned list.
    if (kRecordsAsStored && aligned && backing) {
        m_records = {reinterpret_cast<const EdictIndexRecord*>(bytes.data()), count};
        m_recordsBacking = std::move(backing);
    } else {
        m_ownRecords = decodeEdictIndexFile(bytes);
        m_records = m_ownRecords;
    }
}

void EdictIndex::takeViews(const EdictIndex& from) noexcept {
    // When from viewed its own list, the member copy left this object viewing from's storage, so
    // it is pointed at its own copy; views of backed bytes stay as they are.
    if (from.m_records.data() == from.m_ownRecords.data())
        m_records = m_ownRecords;
    for (auto [mine, theirs] :
         {std::pair{&m_gloss, &from.m_gloss}, std::pair{&m_headword, &from.m_headword}}) {
        // The same test for each arrangement: positions that viewed from's made are pointed at
        // this object's made.
        if (theirs->positions.data() == theirs->made.data())
            mine->positions = mine->made;
    }
}

// The member copies leave the spans pointing at other's vectors; takeViews re-points them
// afterwards.
EdictIndex::EdictIndex(const EdictIndex& other)
    : m_ownRecords(other.m_ownRecords), m_records(other.m_records),
      m_recordsBacking(other.m_recordsBacking), m_keptBacking(other.m_keptBacking),
      m_gloss(other.m_gloss), m_headword(other.m_headword), m_order(other.m_order),
      m_identity(other.m_identity), m_checksum(other.m_checksum),
      m_checksumKnown(other.m_checksumKnown) {
    takeViews(other);
}

EdictIndex::EdictIndex(EdictIndex&& other) noexcept
    : m_ownRecords(std::move(other.m_ownRecords)), m_records(other.m_records),
      m_recordsBacking(std::move(other.m_recordsBacking)),
      m_keptBacking(std::move(other.m_keptBacking)), m_gloss(std::move(other.m_gloss)),
      m_headword(std::move(other.m_headword)), m_order(other.m_order), m_identity(other.m_identity),
      m_checksum(other.m_checksum), m_checksumKnown(other.m_checksumKnown) {
    // A moved vector keeps its storage, so views of it stay right; views of
    // an emptied list are pointed at this object's (empty) lists.
    if (m_ownRecords.empty() && m_recordsBacking == nullptr)
        m_records = m_ownRecords;
    // other is reset to a default index, so it keeps no spans into storage now owned here, and its
    // identity becomes 0.
    other = EdictIndex();
}

EdictIndex& EdictIndex::operator=(const EdictIndex& other) {
    if (this != &other) {
        // The copy is made first and then moved in, so a copy that throws leaves this object
        // unchanged.
        EdictIndex copy(other);
        *this = std::move(copy);
    }
    return *this;
}

EdictIndex& EdictIndex::operator=(EdictIndex&& other) noexcept {
    if (this != &other) {
        m_ownRecords = std::move(other.m_ownRecords);
        m_records = other.m_records;
        m_recordsBacking = std::move(other.m_recordsBacking);
        m_keptBacking = std::move(other.m_keptBacking);
        m_gloss = std::move(other.m_gloss);
        m_headword = std::move(other.m_headword);
        m_order = other.m_order;
        m_identity = other.m_identity;
        m_checksum = other.m_checksum;
        m_checksumKnown = other.m_checksumKnown;
        // A moved-from empty list may not keep its storage, so a span over it is pointed at this
        // object's list.
        if (m_ownRecords.empty() && m_recordsBacking == nullptr)
            m_records = m_ownRecords;
        // The source's spans are cleared, so it no longer views storage that this object now owns.
        other.m_records = {};
        other.m_gloss = {};
        other.m_headword = {};
        other.m_order = EdictIndexOrder::FileOrder;
        other.m_identity = 0;
        other.m_checksumKnown = false;
    }
    return *this;
}

std::uint64_t EdictIndex::recordsChecksum() const {
    // The checksum is worked out once and cached in the mutable fields; knowRecordsChecksum can
    // set it beforehand.
    if (!m_checksumKnown) {
        // When the layouts match, the record bytes are hashed directly; otherwise they are encoded
        // to file form first, so both paths hash the file form.
        if constexpr (kRecordsAsStored) {
            m_checksum = KeptChecksum(reinterpret_cast<const char*>(m_records.data()),
                                      m_records.size_bytes());
        } else {
            const SjisBytes bytes = encodeEdictIndexFile(m_records);
            m_checksum = KeptChecksum(bytes.data(), bytes.size());
        }
        m_checksumKnown = true;
    }
    return m_checksum;
}

bool EdictIndex::checkArrangement(EdictIndexOrder order) {
    // FileOrder has no arrangement to check.
    if (order == EdictIndexOrder::FileOrder)
        return true;
    Arrangement& a = slot(order);
    // Already checked: the earlier verdict stands. Arrangements made here are never unchecked, so
    // they pass.
    if (!a.unchecked)
        return !a.rejected;
    a.unchecked = false;
    // The checksum is compared first; validArrangement, which walks every position, runs only when
    // it matches.
    const bool sound = KeptChecksum(reinterpret_cast<const char*>(a.positions.data()),
                                    a.positions.size_bytes()) == a.checksum &&
                       validArrangement(a.positions, order);
    if (!sound) {
        // Emptying positions makes make() see a count mismatch and sort anew, and the kept bytes
        // are no longer read.
        a.positions = {};
        a.records.clear();
        a.rejected = true;
    }
    return sound;
}

std::span<const std::uint32_t> EdictIndex::make(EdictIndexOrder order) {
    Arrangement& a = slot(order);
    (void)checkArrangement(order);
    // The arrangement is ready when it covers every record; for an empty index this returns the
    // empty span at once.
    if (a.positions.size() == m_records.size())
        return a.positions;
    const auto keyOf = [this, order](std::uint32_t p) { return EdictSortKey(m_records[p], order); };
    // GlossLength starts from 0..n-1 (file order), e.g. {0, 1, 2} for three records;
    // HeadwordLength starts from the GlossLength arrangement, which the recursive call makes
    // first.
    if (order == EdictIndexOrder::GlossLength) {
        a.made.resize(m_records.size());
        std::iota(a.made.begin(), a.made.end(), std::uint32_t{0});
    } else {
        const std::span<const std::uint32_t> gloss = make(EdictIndexOrder::GlossLength);
        a.made.assign(gloss.begin(), gloss.end());
    }
    SortIndexList(a.made, keyOf);
    // positions now views made; any records copied for the old positions are dropped.
    a.positions = a.made;
    a.records.clear();
    return a.positions;
}

std::vector<EdictIndexRecord> EdictIndex::arranged(std::span<const std::uint32_t> positions) const {
    std::vector<EdictIndexRecord> out;
    out.reserve(positions.size());
    for (const std::uint32_t p : positions)
        out.push_back(m_records[p]);
    return out;
}

void EdictIndex::sortBy(EdictIndexOrder order) {
    // Any order other than FileOrder is made or checked before it becomes current, so operator[]
    // finds full positions.
    if (order != EdictIndexOrder::FileOrder)
        (void)make(order);
    m_order = order;
}

std::span<const std::uint32_t> EdictIndex::arrangement(EdictIndexOrder order) {
    if (order == EdictIndexOrder::FileOrder)
        return {};
    return make(order);
}

void EdictIndex::copyArrangedRecords() {
    for (Arrangement* a : {&m_gloss, &m_headword}) {
        // An arrangement is copied only when it is checked or made here, covers every record, and
        // is not copied yet; an unchecked kept one is still read through its positions.
        if (!a->unchecked && a->positions.size() == m_records.size() &&
            a->records.size() != m_records.size())
            a->records = arranged(a->positions);
    }
}

bool EdictIndex::validArrangement(std::span<const std::uint32_t> positions,
                                  EdictIndexOrder order) const {
    const std::size_t n = m_records.size();
    // The count must match the number of records.
    if (positions.size() != n)
        return false;
    std::vector<bool> seen(n, false);
    int lastKey = 0;
    for (std::size_t i = 0; i < n; ++i) {
        const std::uint32_t p = positions[i];
        // An out-of-range or repeated position fails; with the count test, this means each
        // position appears exactly once.
        if (p >= n || seen[p])
            return false;
        seen[p] = true;
        const int key = EdictSortKey(m_records[p], order);
        // Keys must not decrease, and equal keys may come in any order; e.g. keys 3, 3, 5 pass and
        // 3, 5, 4 fail.
        if (i > 0 && key < lastKey)
            return false;
        lastKey = key;
    }
    return true;
}

bool EdictIndex::adoptArrangements(std::vector<std::uint32_t> glossOrder,
                                   std::vector<std::uint32_t> headwordOrder) {
    // Both arrangements are checked before either is taken, so a failure leaves the current ones
    // as they were.
    if (!validArrangement(glossOrder, EdictIndexOrder::GlossLength) ||
        !validArrangement(headwordOrder, EdictIndexOrder::HeadwordLength))
        return false;
    // Resetting drops copied records and check flags left from earlier arrangements.
    m_gloss = {};
    m_headword = {};
    m_gloss.made = std::move(glossOrder);
    m_gloss.positions = m_gloss.made;
    m_headword.made = std::move(headwordOrder);
    m_headword.positions = m_headword.made;
    return true;
}

bool EdictIndex::adoptKeptArrangements(std::span<const std::uint32_t> glossOrder,
                                       std::uint64_t glossChecksum,
                                       std::span<const std::uint32_t> headwordOrder,
                                       std::uint64_t headwordChecksum,
                                       std::shared_ptr<const void> backing) {
    // Only the counts are checked here; the contents are checked when each arrangement is first
    // used.
    if (glossOrder.size() != m_records.size() || headwordOrder.size() != m_records.size())
        return false;
    m_gloss = {};
    m_headword = {};
    m_gloss.positions = glossOrder;
    m_gloss.checksum = glossChecksum;
    m_gloss.unchecked = true;
    m_headword.positions = headwordOrder;
    m_headword.checksum = headwordChecksum;
    m_headword.unchecked = true;
    // The backing keeps the viewed bytes alive while positions point into them.
    m_keptBacking = std::move(backing);
    // The arrangement in use is read at once: check it now.
    if (m_order != EdictIndexOrder::FileOrder)
        (void)make(m_order);
    return true;
}

} // namespace lexi::dictdata
