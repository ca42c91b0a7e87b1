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
constexpr std::uint32_t kVersion = 3;
constexpr std::size_t kHeaderSize = 96;
constexpr std::size_t kSections = 4;

static_assert(sizeof(EntryKeyInfo) == 12 && alignof(EntryKeyInfo) == 1);
static_assert(sizeof(GlossSignature) == 16);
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
constexpr std::size_t kAtChecksums = 48; // kSections x 8 bytes

constexpr std::size_t roundUp(std::size_t n) noexcept {
    return (n + 15) / 16 * 16;
}

// The sizes of the sections for count records.
std::array<std::size_t, kSections> sectionSizes(std::size_t count) noexcept {
    return {count * 4, count * 4, count * sizeof(EntryKeyInfo), count * sizeof(GlossSignature)};
}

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
    if constexpr (std::endian::native != std::endian::little)
        return std::nullopt;
    if (bytes.size() < kHeaderSize || std::memcmp(bytes.data(), kMagic, sizeof kMagic) != 0)
        return std::nullopt;
    const char* h = bytes.data();
    if (load<std::uint32_t>(h + kAtVersion) != kVersion ||
        load<std::uint32_t>(h + kAtCount) != owner.count ||
        load<std::int64_t>(h + kAtDataSize) != owner.dataSize ||
        load<std::int64_t>(h + kAtDataChanged) != owner.dataChanged ||
        load<std::uint64_t>(h + kAtIndexHash) != owner.indexHash ||
        load<std::uint32_t>(h + kAtKeySize) != sizeof(EntryKeyInfo) ||
        load<std::uint32_t>(h + kAtSignatureSize) != sizeof(GlossSignature))
        return std::nullopt;
    const auto sizes = sectionSizes(owner.count);
    std::array<std::size_t, kSections> at{};
    std::size_t end = kHeaderSize;
    for (std::size_t s = 0; s < kSections; ++s) {
        at[s] = end;
        end += roundUp(sizes[s]);
    }
    // Signatures are read in place: they must be aligned as the type needs.
    if (bytes.size() != end ||
        reinterpret_cast<std::uintptr_t>(h + at[3]) % alignof(GlossSignature) != 0)
        return std::nullopt;
    for (std::size_t s = 0; s < 2; ++s) {
        if (dictdata::KeptChecksum(h + at[s], sizes[s]) !=
            load<std::uint64_t>(h + kAtChecksums + 8 * s))
            return std::nullopt;
    }
    KeptSummaries parts;
    parts.glossOrder.resize(owner.count);
    parts.headwordOrder.resize(owner.count);
    if (owner.count > 0) {
        std::memcpy(parts.glossOrder.data(), h + at[0], sizes[0]);
        std::memcpy(parts.headwordOrder.data(), h + at[1], sizes[1]);
    }
    parts.keys = {reinterpret_cast<const EntryKeyInfo*>(h + at[2]), owner.count};
    parts.signatures = {reinterpret_cast<const GlossSignature*>(h + at[3]), owner.count};
    parts.keysChecksum = load<std::uint64_t>(h + kAtChecksums + 8 * 2);
    parts.signaturesChecksum = load<std::uint64_t>(h + kAtChecksums + 8 * 3);
    return parts;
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
    if (!file || file.value()->size() < static_cast<std::int64_t>(kHeaderSize) ||
        !dictdata::WrittenAfterData(file.value()->writtenNs(), dataChanged))
        return false;
    jtext::SjisBytes scratch;
    const jtext::SjisView header = file.value()->read(0, kHeaderSize, scratch);
    if (header.size() != kHeaderSize)
        return false;
    const char* h = header.data();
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
                                     std::span<const GlossSignature> signatures) {
    const auto sizes = sectionSizes(owner.count);
    const void* parts[kSections] = {glossOrder.data(), headwordOrder.data(), keys.data(),
                                    signatures.data()};
    std::size_t end = kHeaderSize;
    for (const std::size_t size : sizes)
        end += roundUp(size);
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
    std::size_t at = kHeaderSize;
    for (std::size_t s = 0; s < kSections; ++s) {
        if (sizes[s] > 0)
            std::memcpy(h + at, parts[s], sizes[s]);
        store<std::uint64_t>(h + kAtChecksums + 8 * s, dictdata::KeptChecksum(h + at, sizes[s]));
        at += roundUp(sizes[s]);
    }
    return out;
}

} // namespace lexi::search
