// fuzz-libs: lexi_radicals
// The radkanji.dat and radimi.txt readers and the intersection on any bytes
// and any table offsets: no read past the end, whole two-byte kanji out, a
// result cut to the maximum and drawn from the first flagged list.

#include "radicals/radical_data.h"
#include "radicals/radical_selection.h"

#include <array>
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>
#include <string_view>

namespace {

using namespace lexi::radicals;

void check(bool ok) {
    if (!ok)
        std::abort();
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string_view bytes(reinterpret_cast<const char*>(data), size);

    // radimi.txt: every line's meaning lies inside the line.
    const RadicalMeanings meanings = ParseRadicalMeanings(bytes);
    check(meanings.meanings.size() == std::size_t(kRadicalCount));
    check(meanings.lines >= 0 && meanings.lines <= kRadicalCount);
    for (const std::string& m : meanings.meanings)
        check(m.size() <= size);

    // radkanji.dat: two Shift-JIS bytes per JIS word.
    const std::string radicalKanji = RadicalKanjiFromFile(bytes);
    check(radicalKanji.size() % 2 == 0 && radicalKanji.size() <= size);

    // A table whose first radicals take their offsets and counts from the
    // input, so lists start anywhere, overlap and reach past the end.
    std::array<RadicalEntry, kRadicalEntryCount> table = kRadicalTable;
    for (std::size_t i = 0; i + 4 <= size && i < 4 * 16; i += 4) {
        RadicalEntry& e = table[1 + i / 4]; // entries 2 to 17
        e.offset = static_cast<std::uint16_t>(data[i] | (data[i + 1] << 8));
        e.count = static_cast<std::uint16_t>(data[i + 2] | (data[i + 3] << 8));
    }
    for (const RadicalEntry& e : table) {
        const std::string_view list = RadicalList(radicalKanji, e);
        check(list.size() % 2 == 0 && list.size() <= 2 * std::size_t{e.count});
        if (!list.empty())
            check(list.data() >= radicalKanji.data() &&
                  list.data() + list.size() <= radicalKanji.data() + radicalKanji.size());
    }

    // Presses chosen by the input's last bytes; the maximum by its first.
    RadicalSelection selection(table);
    for (std::size_t i = size > 8 ? size - 8 : 0; i < size; ++i)
        selection.setButton(1 + data[i] % kRadicalEntryCount, (data[i] & 0x80) == 0);
    const int max = size > 0 ? 1 + data[0] % 64 : 200;
    const auto found = IntersectSelected(selection, radicalKanji, max);
    check(found.has_value() == selection.anyFlag());
    if (found) {
        check(found->size() % 2 == 0 && found->size() <= 2 * std::size_t(max));
        int first = 0;
        for (int n = 1; n <= kRadicalEntryCount && first == 0; ++n) {
            if (selection.flag(n) && !isVariantMember(n))
                first = n;
        }
        // The result keeps kanji of the first list, in its order.
        const std::string_view list = RadicalList(radicalKanji, table[first - 1]);
        std::size_t at = 0;
        for (std::size_t i = 0; i < found->size(); i += 2) {
            while (at < list.size() && list.substr(at, 2) != std::string_view(*found).substr(i, 2))
                at += 2;
            check(at < list.size());
            at += 2;
        }
    }
    check(PreviewEntries(selection).size() <= 6);
    return 0;
}
