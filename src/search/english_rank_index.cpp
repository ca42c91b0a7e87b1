#include "english_rank_index.h"

#include "english_ranking.h"

#include "dictdata/dict_lines.h"

#include <algorithm>

namespace lexi::search {

namespace {

// A 32-bit key of text with every byte A-Z read as a-z (so a text, its
// lowered form and any other casing share the key).
std::uint32_t foldedKey(jtext::SjisView text) noexcept {
    std::uint64_t h = 0xcbf29ce484222325u;
    for (const char c : text) {
        std::uint8_t b = jtext::ubyte(c);
        if (b >= 'A' && b <= 'Z')
            b = static_cast<std::uint8_t>(b + ('a' - 'A'));
        h = (h ^ b) * 0x100000001b3u;
    }
    return static_cast<std::uint32_t>(h ^ (h >> 32));
}

// True when text begins with "to " in either case.
bool startsWithTo(jtext::SjisView text) noexcept {
    return text.size() > 3 && (text[0] == 't' || text[0] == 'T') &&
           (text[1] == 'o' || text[1] == 'O') && text[2] == ' ';
}

// entries in ascending order of their upper 32 bits (a key; the order of the
// positions under one key does not matter): two counting passes of 16 bits.
void sortByKey(std::vector<std::uint64_t>& entries) {
    std::vector<std::uint64_t> other(entries.size());
    for (const int shift : {32, 48}) {
        std::vector<std::size_t> start(65537, 0);
        for (const std::uint64_t e : entries)
            ++start[((e >> shift) & 0xFFFFu) + 1];
        for (std::size_t i = 1; i < start.size(); ++i)
            start[i] += start[i - 1];
        for (const std::uint64_t e : entries)
            other[start[(e >> shift) & 0xFFFFu]++] = e;
        entries.swap(other);
    }
}

} // namespace

void EnglishRankIndex::update(dictdata::EdictIndex& index, const dictdata::DataSource& src) {
    if (describes(index))
        return;
    const std::span<const dictdata::EdictIndexRecord> records = index.records();
    const std::span<const std::uint32_t> arranged =
        index.arrangement(dictdata::EdictIndexOrder::GlossLength);
    std::vector<std::uint32_t> positionOf(records.size(), 0);
    for (std::size_t pos = 0; pos < arranged.size(); ++pos) {
        if (arranged[pos] < positionOf.size())
            positionOf[arranged[pos]] = static_cast<std::uint32_t>(pos);
    }
    std::vector<std::uint32_t> priority;
    std::vector<std::uint64_t> senses;
    senses.reserve(records.size() * 3);
    jtext::SjisBytes scratch;
    // The glosses are read in file order, as the scan cuts them. Lowering
    // changes no byte that splits a gloss into senses or sets tags, notes
    // and "(P)" apart, so the raw gloss stands for its lowered form too.
    for (std::size_t p = 0; p < records.size(); ++p) {
        const dictdata::EdictIndexRecord& rec = records[p];
        if (rec.glossLength == 0)
            continue;
        const jtext::SjisView gloss =
            dictdata::edictGlossPart(src, rec, scratch).substr(0, rec.glossLength - 1u);
        const std::uint64_t pos = positionOf[p];
        if (HasPriorityField(gloss))
            priority.push_back(static_cast<std::uint32_t>(pos));
        (void)AnySenseWord(gloss, [&](jtext::SjisView word) {
            if (!word.empty())
                senses.push_back(std::uint64_t{foldedKey(word)} << 32 | pos);
            if (startsWithTo(word))
                senses.push_back(std::uint64_t{foldedKey(word.substr(3))} << 32 | pos);
            return false;
        });
    }
    std::sort(priority.begin(), priority.end());
    sortByKey(senses);
    m_priority = std::move(priority);
    m_senses = std::move(senses);
    m_identity = index.identity();
    m_size = index.size();
    m_built = true;
    ++m_builds;
}

void EnglishRankIndex::appendExactSenseCandidates(jtext::SjisView word,
                                                  std::vector<std::uint32_t>& out) const {
    if (word.empty())
        return;
    const std::uint64_t key = std::uint64_t{foldedKey(word)} << 32;
    for (auto it = std::lower_bound(m_senses.begin(), m_senses.end(), key);
         it != m_senses.end() && (*it >> 32) == (key >> 32); ++it)
        out.push_back(static_cast<std::uint32_t>(*it));
}

} // namespace lexi::search
