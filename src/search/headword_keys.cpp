#include "edict_key_cache.h"

#include <algorithm>
#include <array>

namespace lexi::search {

namespace {

// The sort value of a needle of length bytes (at least 1) at first for entry
// position: its key's bytes big-endian, so that needles sharing leading
// bytes sort together whatever their length.
std::uint64_t needleValue(const char* first, std::size_t length, std::uint32_t position) noexcept {
    const std::size_t n = length >= 4 ? 4 : length >= 2 ? 2 : 1;
    const unsigned lengthClass = n == 4 ? 3 : n == 2 ? 2 : 1;
    std::uint32_t be = 0;
    for (std::size_t i = 0; i < n; ++i)
        be |= std::uint32_t{static_cast<unsigned char>(first[i])} << (24 - 8 * i);
    const std::uint64_t kept = std::min<std::size_t>(length, 255);
    return std::uint64_t{be} << 32 | std::uint64_t{lengthClass} << 30 | kept << 22 | position;
}

// Calls fn(value) for the needles of the summaries (as needleValue makes
// them), in ascending position, and fn for the entries without a summary
// through unsummarized(position).
template <typename Fn, typename Slow>
void forEachNeedle(std::span<const EntryKeyInfo> summaries, Fn&& fn, Slow&& unsummarized) {
    for (std::size_t i = 0; i < summaries.size(); ++i) {
        const EntryKeyInfo& info = summaries[i];
        const auto position = static_cast<std::uint32_t>(i);
        if (info.flags & EntryKeyInfo::kSlow) {
            unsummarized(position);
            continue;
        }
        std::uint64_t head = 0;
        if (info.headLength > 0) {
            head = needleValue(info.head, info.headLength, position);
            fn(head);
        }
        if ((info.flags & EntryKeyInfo::kStemRule) && info.headLength > 2) {
            const std::uint64_t stem = needleValue(info.head, info.headLength - 2u, position);
            if (stem != head)
                fn(stem);
        }
        if (info.readingLength > 0) {
            const std::uint64_t reading = needleValue(info.reading, info.readingLength, position);
            if (reading != head)
                fn(reading);
        }
    }
}

} // namespace

void HeadwordKeys::clear() noexcept {
    m_needles = {};
    m_unsummarized = {};
    m_built = false;
}

void HeadwordKeys::build(std::span<const EntryKeyInfo> summaries) {
    clear();
    if (summaries.size() > kPositionMask)
        return;
    // Counted by their first two bytes, then placed in those groups in
    // ascending position, then each group sorted by the next two bytes with
    // stable byte-wise passes: one array of the final size and a small one
    // for the largest group, so that little fresh memory is touched.
    std::vector<std::uint32_t> groupStart(65536 + 1, 0);
    forEachNeedle(
        summaries, [&](std::uint64_t v) { ++groupStart[(v >> 48) + 1]; }, [](std::uint32_t) {});
    for (std::size_t g = 1; g < groupStart.size(); ++g)
        groupStart[g] += groupStart[g - 1];
    std::vector<std::uint64_t> needles(groupStart.back());
    std::vector<std::uint32_t> next(groupStart.begin(), groupStart.end() - 1);
    forEachNeedle(
        summaries, [&](std::uint64_t v) { needles[next[v >> 48]++] = v; },
        [&](std::uint32_t position) { m_unsummarized.push_back(position); });
    std::vector<std::uint64_t> scratch;
    for (std::size_t g = 0; g + 1 < groupStart.size(); ++g) {
        const std::size_t first = groupStart[g];
        const std::size_t size = groupStart[g + 1] - first;
        if (size < 2)
            continue;
        scratch.resize(std::max(scratch.size(), size));
        for (const unsigned shift : {32u, 40u}) {
            std::array<std::size_t, 257> starts{};
            for (std::size_t i = first; i < first + size; ++i)
                ++starts[((needles[i] >> shift) & 0xFF) + 1];
            if (starts[1 + ((needles[first] >> shift) & 0xFF)] == size)
                continue; // one byte value: already in order
            for (std::size_t b = 1; b < starts.size(); ++b)
                starts[b] += starts[b - 1];
            for (std::size_t i = first; i < first + size; ++i)
                scratch[starts[(needles[i] >> shift) & 0xFF]++] = needles[i];
            std::copy_n(scratch.begin(), size,
                        needles.begin() + static_cast<std::ptrdiff_t>(first));
        }
    }
    m_needles = std::move(needles);
    m_built = true;
}

const HeadwordKeys& EdictKeyCache::headwordKeys() {
    if (!m_headwordKeys.built() && m_cache.size() > 0)
        m_headwordKeys.build(m_cache.all());
    return m_headwordKeys;
}

} // namespace lexi::search
