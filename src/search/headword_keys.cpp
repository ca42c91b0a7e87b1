#include "edict_key_cache.h"

#include <algorithm>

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

// One stable counting pass over 16 bits of the values, from bit shift on.
void radixPass(const std::vector<std::uint64_t>& from, std::vector<std::uint64_t>& to,
               unsigned shift) {
    std::vector<std::uint32_t> starts(65536 + 1, 0);
    for (const std::uint64_t v : from)
        ++starts[((v >> shift) & 0xFFFF) + 1];
    for (std::size_t i = 1; i < starts.size(); ++i)
        starts[i] += starts[i - 1];
    to.resize(from.size());
    for (const std::uint64_t v : from)
        to[starts[(v >> shift) & 0xFFFF]++] = v;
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
    std::vector<std::uint64_t> made;
    made.reserve(summaries.size() * 2);
    for (std::size_t i = 0; i < summaries.size(); ++i) {
        const EntryKeyInfo& info = summaries[i];
        const auto position = static_cast<std::uint32_t>(i);
        if (info.flags & EntryKeyInfo::kSlow) {
            m_unsummarized.push_back(position);
            continue;
        }
        std::uint64_t head = 0;
        if (info.headLength > 0) {
            head = needleValue(info.head, info.headLength, position);
            made.push_back(head);
        }
        if ((info.flags & EntryKeyInfo::kStemRule) && info.headLength > 2) {
            const std::uint64_t stem = needleValue(info.head, info.headLength - 2u, position);
            if (stem != head)
                made.push_back(stem);
        }
        if (info.readingLength > 0) {
            const std::uint64_t reading = needleValue(info.reading, info.readingLength, position);
            if (reading != head)
                made.push_back(reading);
        }
    }
    // Made in ascending position: two stable passes over the 32 bits of
    // needle bytes keep each needle's entries in that order.
    std::vector<std::uint64_t> sorted;
    radixPass(made, sorted, 32);
    radixPass(sorted, made, 48);
    m_needles = std::move(made);
    m_needles.shrink_to_fit();
    m_built = true;
}

const HeadwordKeys& EdictKeyCache::headwordKeys() {
    if (!m_headwordKeys.built() && m_cache.size() > 0)
        m_headwordKeys.build(m_cache.all());
    return m_headwordKeys;
}

} // namespace lexi::search
