// fuzz-libs: lexi_dictdata lexi_jtext
// The index loader's check on any data and any index file bytes: nothing is
// read outside either; the records the builder makes always fit; records
// that fit are exactly the builder's (the headword kind of every record
// included), so every line a search reads through them lies inside the data.
//
// Input: byte 0 picks EDICT (even) or KANJIDIC (odd) and how the index is
// made: raw bytes from the input (bit 1 clear), or the built index with some
// of its bytes overwritten from the input (bit 1 set); bytes 1-2 give the
// length of the data, which follows; the rest is the index or the patch.

#include "dictdata/dict_lines.h"
#include "dictdata/index_builder.h"
#include "dictdata/index_check.h"
#include "dictdata/index_records.h"

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>
#include <string_view>
#include <vector>

namespace {

using namespace lexi::dictdata;

void check(bool ok) {
    if (!ok)
        std::abort();
}

// index with the patch applied: pairs of (position, byte) from patch.
std::string patched(std::string index, std::string_view patch) {
    for (std::size_t i = 0; i + 1 < patch.size() && !index.empty(); i += 2)
        index[static_cast<unsigned char>(patch[i]) % index.size()] = patch[i + 1];
    return index;
}

void edict(std::string_view data, bool patch, std::string_view rest) {
    NoProgress progress;
    const std::vector<EdictIndexRecord> built = buildEdictRecords(data, progress).records;
    check(CheckEdictRecords(built, data).empty());
    const std::string file = patch ? patched(encodeEdictIndexFile(built), rest) : std::string(rest);
    const std::vector<EdictIndexRecord> records = decodeEdictIndexFile(file);
    if (!CheckEdictRecords(records, data).empty())
        return;
    check(records == built);
    const MemoryDataSource src{std::string(data)};
    const EdictIndex index(records);
    for (std::size_t i = 0; i < index.size(); ++i)
        check(ReadEdictLine(src, index, i).size() <= index[i].keyLength + index[i].glossLength);
}

void kanjidic(std::string_view data, bool patch, std::string_view rest) {
    NoProgress progress;
    const std::vector<KanjidicIndexRecord> built = buildKanjidicRecords(data, progress).records;
    check(CheckKanjidicRecords(built, data).empty());
    const std::string file =
        patch ? patched(encodeKanjidicIndexFile(built), rest) : std::string(rest);
    const std::vector<KanjidicIndexRecord> records = decodeKanjidicIndexFile(file);
    if (!CheckKanjidicRecords(records, data).empty())
        return;
    check(records == built);
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* bytes, std::size_t size) {
    if (size < 3)
        return 0;
    const std::string_view input(reinterpret_cast<const char*>(bytes), size);
    const std::size_t dataLength =
        std::min<std::size_t>(static_cast<std::size_t>(bytes[1] | (bytes[2] << 8)), size - 3);
    const std::string_view data = input.substr(3, dataLength);
    const std::string_view rest = input.substr(3 + dataLength);
    const bool patch = (bytes[0] & 2) != 0;
    if (bytes[0] & 1)
        kanjidic(data, patch, rest);
    else
        edict(data, patch, rest);
    return 0;
}
