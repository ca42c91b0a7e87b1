#pragma once
// What the searches make from EDICT on their first use, kept on disk beside
// the index files so that a later run (or a one-shot lookup) need not make it
// again: the two sorted arrangements of the index, the key summaries, the
// gloss signatures and the headword lookup of the conjugated forms. The file belongs to one data
// file (its size and last change) and one index (a hash of its records); a file that does not
// belong, is cut short, or fails its checksums is never used and is made again.
//
// Layout (little-endian, every section starting at a multiple of 16 bytes):
// a 96-byte header (magic "LXEDSUMS", version, record count, data size, data
// change time, index hash, item sizes, a checksum for each of the first four
// sections, the lookup's entry count and its checksum), then the
// gloss-length arrangement and the headword-length arrangement (32-bit
// file-order positions), the key summaries in the headword-length
// arrangement and the gloss signatures in the gloss-length arrangement (the
// arrangements the scans that read them run in), and the headword lookup's
// entries (HeadwordLookup::entries). The file ends with the last section.

#include "edict_key_cache.h"
#include "gloss_filter.h"

#include "dictdata/edict_index.h"
#include "dictdata/index_check.h"
#include "jtext/sjis.h"

#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace lexi::search {

// The kept file's name, opened by bare name in the current folder.
inline constexpr std::string_view kKeptSummariesFileName = "edict.sum";

// What a kept file must belong to.
struct KeptSummariesOwner {
    std::int64_t dataSize = 0;
    dictdata::FileTimeNs dataChanged = 0;
    std::uint64_t indexHash = 0; // EdictRecordsHash of the index's records
    std::size_t count = 0;       // records in the index
};

// A checksum of records in file order (their index file bytes).
[[nodiscard]] std::uint64_t EdictRecordsHash(std::span<const dictdata::EdictIndexRecord> records);

// The parts of a kept file. The spans view the file's bytes. Each part is
// checked only when a search is about to read it (the arrangements by
// EdictIndex::adoptKeptArrangements, the summaries by keysIntact() and
// signaturesIntact()), so that reading the file touches no more of it than
// the searches do.
struct KeptSummaries {
    std::span<const std::uint32_t> glossOrder;
    std::span<const std::uint32_t> headwordOrder;
    std::span<const EntryKeyInfo> keys;
    std::span<const GlossSignature> signatures;
    std::span<const std::uint64_t> headwordEntries;
    std::uint64_t glossOrderChecksum = 0;
    std::uint64_t headwordOrderChecksum = 0;
    std::uint64_t keysChecksum = 0;
    std::uint64_t signaturesChecksum = 0;
    std::uint64_t headwordEntriesChecksum = 0;

    // True when the bytes of an arrangement match its checksum.
    [[nodiscard]] bool glossOrderIntact() const noexcept;
    [[nodiscard]] bool headwordOrderIntact() const noexcept;
    // True when the bytes of keys (signatures) match their checksum.
    [[nodiscard]] bool keysIntact() const noexcept;
    [[nodiscard]] bool signaturesIntact() const noexcept;
    [[nodiscard]] bool headwordEntriesIntact() const noexcept;
};

// The parts of bytes when they are a kept file of owner: right magic and
// version, every field equal to owner's, exactly the length the count
// gives, and bytes aligned for the arrangements and the signatures (as a
// mapped file or a heap buffer is). nullopt otherwise, whatever the bytes.
// No part is checked here (see KeptSummaries).
[[nodiscard]] std::optional<KeptSummaries> ParseKeptSummaries(jtext::SjisView bytes,
                                                              const KeptSummariesOwner& owner);

// Vouches for an EDICT index file when the kept file at path was written for
// data of that size and change time and for exactly that index: the runs
// that write it have checked (or built) the index they summarise. Reads only
// the kept file's header.
class KeptSummariesVoucher final : public dictdata::FitVoucher {
  public:
    explicit KeptSummariesVoucher(std::string path) : m_path(std::move(path)) {}
    [[nodiscard]] bool vouches(jtext::SjisView indexFile, std::int64_t dataSize,
                               dictdata::FileTimeNs dataChanged) const override;

  private:
    std::string m_path;
};

// The bytes of a kept file of owner with these parts; every span but the
// headword lookup's entries holds owner.count items, that one at most twice
// as many.
[[nodiscard]] jtext::SjisBytes EncodeKeptSummaries(const KeptSummariesOwner& owner,
                                                   std::span<const std::uint32_t> glossOrder,
                                                   std::span<const std::uint32_t> headwordOrder,
                                                   std::span<const EntryKeyInfo> keys,
                                                   std::span<const GlossSignature> signatures,
                                                   std::span<const std::uint64_t> headwordEntries);

} // namespace lexi::search
