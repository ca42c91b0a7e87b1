#include "kept_summaries.h"

#include <array>
#include <bit>
#include <cstring>

namespace lexi::search {

namespace {

constexpr char kMagic[8] = {'L', 'X', 'E', 'D', 'S', 'U', 'M', 'S'};
constexpr std::uint32_t kVersion = 1;
constexpr std::size_t kHeaderSize = 96;
constexpr std::size_t kSections = 4;

static_assert(sizeof(EntryKeyInfo) == 12 && alignof(EntryKeyInfo) == 1);
static_assert(sizeof(GlossSignature) == 16);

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

// A 64-bit checksum of bytes: four independent lanes over 8-byte words (fast
// enough to check megabytes on every load), folded with the tail and length.
std::uint64_t checksum(const char* p, std::size_t n) noexcept {
    constexpr std::uint64_t kMul = 0x9E3779B97F4A7C15ull;
    std::uint64_t lane[4] = {1, 2, 3, 4};
    std::size_t i = 0;
    for (; i + 32 <= n; i += 32) {
        for (int l = 0; l < 4; ++l) {
            lane[l] =
                (lane[l] ^ load<std::uint64_t>(p + i + 8 * static_cast<std::size_t>(l))) * kMul;
            lane[l] ^= lane[l] >> 29;
        }
    }
    std::uint64_t h = n;
    for (const std::uint64_t v : lane)
        h = (h ^ v) * kMul;
    for (; i < n; ++i)
        h = (h ^ static_cast<unsigned char>(p[i])) * kMul;
    return h ^ (h >> 32);
}

} // namespace

std::uint64_t EdictRecordsHash(std::span<const dictdata::EdictIndexRecord> records) {
    const jtext::SjisBytes bytes = dictdata::encodeEdictIndexFile(records);
    return checksum(bytes.data(), bytes.size());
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
    for (std::size_t s = 0; s < kSections; ++s) {
        if (checksum(h + at[s], sizes[s]) != load<std::uint64_t>(h + kAtChecksums + 8 * s))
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
    return parts;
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
        store<std::uint64_t>(h + kAtChecksums + 8 * s, checksum(h + at, sizes[s]));
        at += roundUp(sizes[s]);
    }
    return out;
}

} // namespace lexi::search
