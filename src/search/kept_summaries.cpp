/*
 * Writes and reads a kept summaries file. It has a 96-byte header (magic, version, record count,
 * data size and change time, index hash, element sizes, lookup count and five section checksums)
 * followed by five sections, each padded to 16 bytes: gloss order, headword order, EntryKeyInfo
 * per record, GlossSignature per record, and 8-byte headword lookup entries. EncodeKeptSummaries
 * builds the bytes. ParseKeptSummaries checks the header against the owner and returns spans into
 * those bytes without copying them. The *Intact methods recheck a section's checksum only when
 * called. KeptSummariesVoucher::vouches reads just the header of the file on disk.
 */
#include "kept_summaries.h"

#include "dictdata/data_source.h"

#include <array>
#include <bit>
#include <cstddef>
#include <cstring>

namespace lexi::search {

namespace {

constexpr char kMagic[8] = {'L', 'X', 'E', 'D', 'S', 'U', 'M', 'S'};
// 3: the data's change time includes its status change time, and index
// files are checked record by record (files of earlier versions may vouch
// for index files a weaker check let through).
// 4: the headword lookup of the conjugated forms is kept too.
constexpr std::uint32_t kVersion = 4;
// The last header field, the lookup checksum at byte 88, ends at byte 96.
constexpr std::size_t kHeaderSize = 96;
constexpr std::size_t kSections = 5;

// Sections are read in place as these types, so their sizes must match the file layout; an
// alignment of 1 lets EntryKeyInfo sit at any offset.
static_assert(sizeof(EntryKeyInfo) == 12 && alignof(EntryKeyInfo) == 1);
static_assert(sizeof(GlossSignature) == 16);
// EdictRecordsHash hashes records straight from memory on little-endian hosts, which needs this
// exact record layout.
static_assert(sizeof(dictdata::EdictIndexRecord) == dictdata::kEdictRecordSize &&
              offsetof(dictdata::EdictIndexRecord, headwordKind) == 4 &&
              offsetof(dictdata::EdictIndexRecord, keyLength) == 5 &&
              offsetof(dictdata::EdictIndexRecord, glossLength) == 6);

// Header fields: byte offsets.
constexpr std::size_t kAtVersion = 8;
constexpr std::size_t kAtCount = 12;
constexpr std::size_t kAtDataSize = 16;
constexpr std::size_t kAtDataChanged = 24;
constexpr std::size_t kAtIndexHash = 32;
constexpr std::size_t kAtKeySize = 40;
constexpr std::size_t kAtSignatureSize = 44;
// Section s (0 to 3) has its checksum at 48 + 8 * s; for example, the keys (section 2) at 64. The
// fifth section's checksum sits at 88.
constexpr std::size_t kAtChecksums = 48; // 4 x 8 bytes: the first four sections
// A 4-byte count; bytes 84 to 87 stay zero.
constexpr std::size_t kAtLookupCount = 80;
constexpr std::size_t kAtLookupChecksum = 88;

std::size_t checksumAt(std::size_t section) noexcept {
    return section < 4 ? kAtChecksums + 8 * section : kAtLookupChecksum;
}

constexpr std::size_t roundUp(std::size_t n) noexcept {
    // Rounds up to a multiple of 16: 20 becomes 32, 16 stays 16 and 0 stays 0.
    return (n + 15) / 16 * 16;
}

// The sizes of the sections for count records and lookup entries.
std::array<std::size_t, kSections> sectionSizes(std::size_t count, std::size_t lookup) noexcept {
    // Example: 1000 records and 1500 lookup entries give 4000, 4000, 12000, 16000 and 12000 bytes.
    return {count * 4, count * 4, count * sizeof(EntryKeyInfo), count * sizeof(GlossSignature),
            lookup * 8};
}

// memcpy reads and writes header fields at any alignment, in host byte order.
template <typename T> T load(const char* p) noexcept {
    T v;
    std::memcpy(&v, p, sizeof v);
    return v;
}

template <typename T> void store(char* p, T v) noexcept {
    std::memcpy(p, &v, sizeof v);
}

} // namespace

std::uint64_t EdictRecordsHash(std::span<const dictdata::EdictIndexRecord> records) {
    // On a little-endian host a record's bytes are its index file bytes.
    if constexpr (std::endian::native == std::endian::little) {
        return dictdata::KeptChecksum(reinterpret_cast<const char*>(records.data()),
                                      records.size_bytes());
    } else {
        const jtext::SjisBytes bytes = dictdata::encodeEdictIndexFile(records);
        return dictdata::KeptChecksum(bytes.data(), bytes.size());
    }
}

std::optional<KeptSummaries> ParseKeptSummaries(jtext::SjisView bytes,
                                                const KeptSummariesOwner& owner) {
    // store writes integers in host byte order, and only little-endian hosts read them back.
    if constexpr (std::endian::native != std::endian::little)
        return std::nullopt;
    if (bytes.size() < kHeaderSize || std::memcmp(bytes.data(), kMagic, sizeof kMagic) != 0)
        return std::nullopt;
    const char* h = bytes.data();
    // Any mismatch with the owner rejects the whole file: version, record count, data stamp, index
    // hash or element sizes.
    if (load<std::uint32_t>(h + kAtVersion) != kVersion ||
        load<std::uint32_t>(h + kAtCount) != owner.count ||
        load<std::int64_t>(h + kAtDataSize) != owner.dataSize ||
        load<std::int64_t>(h + kAtDataChanged) != owner.dataChanged ||
        load<std::uint64_t>(h + kAtIndexHash) != owner.indexHash ||
        load<std::uint32_t>(h + kAtKeySize) != sizeof(EntryKeyInfo) ||
        load<std::uint32_t>(h + kAtSignatureSize) != sizeof(GlossSignature))
        return std::nullopt;
    // A headword and a reading at most for each record.
    const std::uint32_t lookup = load<std::uint32_t>(h + kAtLookupCount);
    // Example: 1000 records allow at most 2000 lookup entries.
    if (lookup > 2 * owner.count)
        return std::nullopt;
    const auto sizes = sectionSizes(owner.count, lookup);
    std::array<std::size_t, kSections> at{};
    std::size_t end = kHeaderSize;
    // Example: with the sizes above, the sections start at 96, 4096, 8096, 20096 and 36096, and
    // the file must be exactly 48096 bytes long.
    for (std::size_t s = 0; s < kSections; ++s) {
        at[s] = end;
        end += roundUp(sizes[s]);
    }
    // The parts are read in place: they must be aligned as their types
    // need (the sections start at multiples of 16 from the file's start).
    if (bytes.size() != end || reinterpret_cast<std::uintptr_t>(h) % alignof(GlossSignature) != 0)
        return std::nullopt;
    KeptSummaries parts;
    // The spans point into bytes, so they stay valid only while that storage lives. The checksums
    // are stored here unverified and are checked by the *Intact methods.
    parts.glossOrder = {reinterpret_cast<const std::uint32_t*>(h + at[0]), owner.count};
    parts.headwordOrder = {reinterpret_cast<const std::uint32_t*>(h + at[1]), owner.count};
    parts.glossOrderChecksum = load<std::uint64_t>(h + kAtChecksums);
    parts.headwordOrderChecksum = load<std::uint64_t>(h + kAtChecksums + 8);
    parts.keys = {reinterpret_cast<const EntryKeyInfo*>(h + at[2]), owner.count};
    parts.signatures = {reinterpret_cast<const GlossSignature*>(h + at[3]), owner.count};
    parts.keysChecksum = load<std::uint64_t>(h + kAtChecksums + 8 * 2);
    parts.signaturesChecksum = load<std::uint64_t>(h + kAtChecksums + 8 * 3);
    parts.headwordEntries = {reinterpret_cast<const std::uint64_t*>(h + at[4]), lookup};
    parts.headwordEntriesChecksum = load<std::uint64_t>(h + kAtLookupChecksum);
    return parts;
}

bool KeptSummaries::glossOrderIntact() const noexcept {
    // Covers exactly the section's bytes and not its padding, as EncodeKeptSummaries did.
    return dictdata::KeptChecksum(reinterpret_cast<const char*>(glossOrder.data()),
                                  glossOrder.size_bytes()) == glossOrderChecksum;
}

bool KeptSummaries::headwordOrderIntact() const noexcept {
    return dictdata::KeptChecksum(reinterpret_cast<const char*>(headwordOrder.data()),
                                  headwordOrder.size_bytes()) == headwordOrderChecksum;
}

bool KeptSummaries::headwordEntriesIntact() const noexcept {
    return dictdata::KeptChecksum(reinterpret_cast<const char*>(headwordEntries.data()),
                                  headwordEntries.size_bytes()) == headwordEntriesChecksum;
}

bool KeptSummaries::keysIntact() const noexcept {
    return dictdata::KeptChecksum(reinterpret_cast<const char*>(keys.data()), keys.size_bytes()) ==
           keysChecksum;
}

bool KeptSummaries::signaturesIntact() const noexcept {
    return dictdata::KeptChecksum(reinterpret_cast<const char*>(signatures.data()),
                                  signatures.size_bytes()) == signaturesChecksum;
}

bool KeptSummariesVoucher::vouches(jtext::SjisView indexFile, std::int64_t dataSize,
                                   dictdata::FileTimeNs dataChanged) const {
    if constexpr (std::endian::native != std::endian::little)
        return false;
    // Opened without waiting and taken only when it is a regular file: a
    // pipe or a device where the kept file belongs is never read.
    auto file = dictdata::FileDataSource::open(m_path);
    // Rejects files too short for a header, and kept files whose write time fails WrittenAfterData
    // against the data's change time, before anything is read.
    if (!file || file.value()->size() < static_cast<std::int64_t>(kHeaderSize) ||
        !dictdata::WrittenAfterData(file.value()->writtenNs(), dataChanged))
        return false;
    jtext::SjisBytes scratch;
    const jtext::SjisView header = file.value()->read(0, kHeaderSize, scratch);
    // A short read rejects the file.
    if (header.size() != kHeaderSize)
        return false;
    const char* h = header.data();
    // Checks only the header: the record count is derived from the index file's size, which must
    // be a whole number of records, and the whole index file is hashed. Section checksums are not
    // looked at here.
    return std::memcmp(h, kMagic, sizeof kMagic) == 0 &&
           load<std::uint32_t>(h + kAtVersion) == kVersion &&
           load<std::uint32_t>(h + kAtCount) == indexFile.size() / dictdata::kEdictRecordSize &&
           indexFile.size() % dictdata::kEdictRecordSize == 0 &&
           load<std::int64_t>(h + kAtDataSize) == dataSize &&
           load<std::int64_t>(h + kAtDataChanged) == dataChanged &&
           load<std::uint64_t>(h + kAtIndexHash) ==
               dictdata::KeptChecksum(indexFile.data(), indexFile.size());
}

jtext::SjisBytes EncodeKeptSummaries(const KeptSummariesOwner& owner,
                                     std::span<const std::uint32_t> glossOrder,
                                     std::span<const std::uint32_t> headwordOrder,
                                     std::span<const EntryKeyInfo> keys,
                                     std::span<const GlossSignature> signatures,
                                     std::span<const std::uint64_t> headwordEntries) {
    // Each span must hold owner.count elements, because sizes come from owner.count and memcpy
    // copies that many bytes from each span.
    const auto sizes = sectionSizes(owner.count, headwordEntries.size());
    const void* parts[kSections] = {glossOrder.data(), headwordOrder.data(), keys.data(),
                                    signatures.data(), headwordEntries.data()};
    std::size_t end = kHeaderSize;
    for (const std::size_t size : sizes)
        end += roundUp(size);
    // Zero-filled, so padding and the unused header bytes are zero.
    jtext::SjisBytes out(end, '\0');
    char* h = out.data();
    std::memcpy(h, kMagic, sizeof kMagic);
    store<std::uint32_t>(h + kAtVersion, kVersion);
    store<std::uint32_t>(h + kAtCount, static_cast<std::uint32_t>(owner.count));
    store<std::int64_t>(h + kAtDataSize, owner.dataSize);
    store<std::int64_t>(h + kAtDataChanged, owner.dataChanged);
    store<std::uint64_t>(h + kAtIndexHash, owner.indexHash);
    store<std::uint32_t>(h + kAtKeySize, sizeof(EntryKeyInfo));
    store<std::uint32_t>(h + kAtSignatureSize, sizeof(GlossSignature));
    store<std::uint32_t>(h + kAtLookupCount, static_cast<std::uint32_t>(headwordEntries.size()));
    std::size_t at = kHeaderSize;
    for (std::size_t s = 0; s < kSections; ++s) {
        // An empty span may have a null data pointer, which memcpy must not get even for zero
        // bytes.
        if (sizes[s] > 0)
            std::memcpy(h + at, parts[s], sizes[s]);
        // Computed over the copied bytes in the output, excluding padding, so that it matches the
        // *Intact methods.
        store<std::uint64_t>(h + checksumAt(s), dictdata::KeptChecksum(h + at, sizes[s]));
        at += roundUp(sizes[s]);
    }
    return out;
}

} // namespace lexi::search
