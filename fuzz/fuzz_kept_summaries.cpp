// fuzz-libs: lexi_search lexi_dictdata lexi_jtext
// The reader of the kept arrangements and entry summaries (and the checks of
// the parts) on any bytes: nothing is read outside them, what it accepts
// has the sizes of the index it is asked for, and an index that takes the
// arrangements reads them only as real ones (every record once, keys
// ascending): one that is not is made by sorting instead.
//
// Input: byte 0 gives the record count (0-31); bit 0 of byte 1 picks raw
// bytes (the rest of the input is the file) or a valid file of that count
// with some of its bytes overwritten by the rest of the input (pairs of
// position and byte).

#include "search/kept_summaries.h"

#include "dictdata/edict_index.h"

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <string>
#include <string_view>
#include <vector>

namespace {

using namespace lexi;

void check(bool ok) {
    if (!ok)
        std::abort();
}

dictdata::EdictIndex indexOf(std::size_t count) {
    std::vector<dictdata::EdictIndexRecord> records;
    for (std::size_t i = 0; i < count; ++i)
        records.push_back(
            {static_cast<std::int32_t>(i * 10), static_cast<std::uint8_t>(i % 2 ? 1 : 7),
             static_cast<std::uint8_t>(3 + i % 5), static_cast<std::uint16_t>(i % 4)});
    return dictdata::EdictIndex(std::move(records));
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    if (size < 2)
        return 0;
    const std::size_t count = data[0] % 32;
    const bool patch = (data[1] & 1) != 0;
    const std::string_view rest(reinterpret_cast<const char*>(data + 2), size - 2);

    dictdata::EdictIndex index = indexOf(count);
    const search::KeptSummariesOwner owner{1000, 2000, index.recordsChecksum(), count};
    std::string file;
    if (patch) {
        std::vector<search::EntryKeyInfo> keys(count);
        std::vector<search::GlossSignature> signatures(count);
        const auto g = index.arrangement(dictdata::EdictIndexOrder::GlossLength);
        const auto h = index.arrangement(dictdata::EdictIndexOrder::HeadwordLength);
        std::vector<std::uint64_t> headwords(count + count / 2);
        for (std::size_t i = 0; i < headwords.size(); ++i)
            headwords[i] = std::uint64_t{i} << 32 | (i % (count + 1));
        file = search::EncodeKeptSummaries(owner, g, h, keys, signatures, headwords);
        for (std::size_t i = 0; i + 1 < rest.size(); i += 2)
            file[static_cast<unsigned char>(rest[i]) % file.size()] = rest[i + 1];
    } else {
        file.assign(rest);
    }
    // A heap buffer, aligned as a mapped file would be.
    std::vector<std::uint64_t> buffer(file.size() / 8 + 1);
    std::memcpy(buffer.data(), file.data(), file.size());
    const std::string_view bytes(reinterpret_cast<const char*>(buffer.data()), file.size());

    auto parts = search::ParseKeptSummaries(bytes, owner);
    if (!parts)
        return 0;
    check(parts->glossOrder.size() == count && parts->headwordOrder.size() == count);
    check(parts->keys.size() == count && parts->signatures.size() == count);
    const char* end = bytes.data() + bytes.size();
    check(count == 0 || reinterpret_cast<const char*>(parts->keys.data() + count) <= end);
    check(count == 0 || reinterpret_cast<const char*>(parts->signatures.data() + count) <= end);
    if (parts->keysIntact())
        for (const search::EntryKeyInfo& k : parts->keys)
            (void)k.flags;
    (void)parts->signaturesIntact();
    check(parts->headwordEntries.size() <= 2 * count);
    check(count == 0 || reinterpret_cast<const char*>(parts->headwordEntries.data() +
                                                      parts->headwordEntries.size()) <= end);
    (void)parts->headwordEntriesIntact();
    (void)parts->glossOrderIntact();
    (void)parts->headwordOrderIntact();
    dictdata::EdictIndex fresh = indexOf(count);
    if (fresh.adoptKeptArrangements(parts->glossOrder, parts->glossOrderChecksum,
                                    parts->headwordOrder, parts->headwordOrderChecksum, nullptr)) {
        // One arrangement checked on its own, the other on first use.
        (void)fresh.checkArrangement(data[1] & 2 ? dictdata::EdictIndexOrder::GlossLength
                                                 : dictdata::EdictIndexOrder::HeadwordLength);
        for (auto order :
             {dictdata::EdictIndexOrder::GlossLength, dictdata::EdictIndexOrder::HeadwordLength}) {
            fresh.sortBy(order);
            std::vector<bool> seen(count, false);
            int last = -1000;
            for (std::size_t i = 0; i < fresh.size(); ++i) {
                const std::size_t p = fresh.fileIndex(i);
                check(p < count && !seen[p]);
                seen[p] = true;
                const int key = dictdata::EdictSortKey(fresh[i], order);
                check(key >= last);
                last = key;
            }
        }
    }
    return 0;
}
