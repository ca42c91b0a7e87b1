/*
 * Finds dictionary entries whose conjugated forms occur in the search terms, then labels or adds
 * their rows in the result list. HeadwordLookup keeps sorted 64-bit keys, each a 32-bit hash of an
 * entry's headword or reading above its index position. One binary search therefore reaches every
 * candidate for a word, and rereading the key part drops hash collisions. AddConjugatedForms
 * refreshes the lookup first, then ExplainConjugatedWords deinflects stretches of each term, and
 * the explained entries are written into the rows.
 */
#include "conjugated_forms.h"

#include "japanese_search.h"

#include "jtext/char_class.h"
#include "jtext/terms.h"

#include "dictdata/dict_lines.h"
#include "dictdata/index_check.h"

#include <algorithm>
#include <functional>
#include <iterator>
#include <string_view>

namespace lexi::search {

namespace {

struct KeyParts {
    jtext::SjisView headword;
    jtext::SjisView reading;
};

// The headword and reading of a key part ("headword [reading] ").
KeyParts splitKeyPart(jtext::SjisView key) noexcept {
    while (!key.empty() && key.back() == ' ')
        key.remove_suffix(1);
    KeyParts parts;
    parts.headword = dictdata::edictHeadword(key);
    // The '[' search starts after the headword, so a bracket inside the headword is not taken for
    // the reading; an unclosed '[' leaves the reading empty.
    const std::size_t open = key.find('[', parts.headword.size());
    if (open != jtext::SjisView::npos) {
        const std::size_t close = key.find(']', open);
        if (close != jtext::SjisView::npos)
            parts.reading = key.substr(open + 1, close - open - 1);
    }
    return parts;
}

// Hiragana after which a word may start: the particles "はがをもとにへのでや"
// and the u-row endings "うくすつぬふむゆるぐずづぶぷ". After any other
// hiragana (な included: かった in 食べなかった is no word), or after a kanji,
// a hiragana character is inside a word.
bool breaksBeforeWord(std::uint16_t c) noexcept {
    static constexpr std::uint16_t kBreaks[] = {0x82CD, 0x82AA, 0x82F0, 0x82E0, 0x82C6, 0x82C9,
                                                0x82D6, 0x82CC, 0x82C5, 0x82E2, 0x82A4, 0x82AD,
                                                0x82B7, 0x82C2, 0x82CA, 0x82D3, 0x82DE, 0x82E4,
                                                0x82E9, 0x82AE, 0x82B8, 0x82C3, 0x82D4, 0x82D5};
    return std::find(std::begin(kBreaks), std::end(kBreaks), c) != std::end(kBreaks);
}

// Characters of the longest word looked at from one place of the text.
constexpr std::size_t kLongestWord = 12;

} // namespace

std::uint32_t HeadwordLookup::WordHash(jtext::SjisView word) noexcept {
    // Only the low 32 bits of the checksum are kept, which leaves the other half of each key for
    // the position; different words can share a hash, and find sorts them out.
    return static_cast<std::uint32_t>(dictdata::KeptChecksum(word.data(), word.size()));
}

void HeadwordLookup::update(const dictdata::EdictIndex& index, const dictdata::DataSource& src) {
    // The rebuild is skipped while the same index, at the same size, has already been read; an
    // empty index gives no keys and so is read again on each call.
    if (m_identity == index.identity() && m_size == index.size() && !m_keys.empty())
        return;
    m_made.clear();
    m_made.reserve(index.size() * 2);
    jtext::SjisBytes scratch;
    const auto records = index.records();
    for (std::size_t i = 0; i < records.size(); ++i) {
        const KeyParts parts = splitKeyPart(dictdata::edictKeyPart(src, records[i], scratch));
        const auto position = static_cast<std::uint32_t>(i);
        if (!parts.headword.empty())
            m_made.push_back(std::uint64_t{WordHash(parts.headword)} << 32 | position);
        // A reading equal to the headword would add the same key twice.
        if (!parts.reading.empty() && parts.reading != parts.headword)
            m_made.push_back(std::uint64_t{WordHash(parts.reading)} << 32 | position);
    }
    // Keys sort by hash first, then by position; find's lower_bound on h << 32 relies on this to
    // reach the first key of a hash.
    std::sort(m_made.begin(), m_made.end());
    m_keys = m_made;
    m_identity = index.identity();
    m_size = index.size();
}

void HeadwordLookup::adopt(const dictdata::EdictIndex& index, std::span<const std::uint64_t> kept) {
    m_made.clear();
    // The kept keys are not checked against index; find skips positions past the records and
    // entries whose headword and reading differ from the word.
    m_keys = kept;
    m_identity = index.identity();
    m_size = index.size();
}

std::vector<std::uint32_t> HeadwordLookup::find(jtext::SjisView word,
                                                const dictdata::EdictIndex& index,
                                                const dictdata::DataSource& src,
                                                jtext::SjisBytes& scratch) const {
    std::vector<std::uint32_t> found;
    const std::uint64_t h = WordHash(word);
    // Kept entries may be in any order: a stretch that is not sorted only
    // misses words, it never reads outside the entries or the index.
    auto it = std::lower_bound(m_keys.begin(), m_keys.end(), h << 32);
    const auto records = index.records();
    for (; it != m_keys.end() && (*it >> 32) == h; ++it) {
        const auto position = static_cast<std::uint32_t>(*it);
        if (position >= records.size())
            continue;
        const KeyParts parts =
            splitKeyPart(dictdata::edictKeyPart(src, records[position], scratch));
        // Rereading the key part rules out hash collisions; the found check keeps a position once
        // even when it appears under several keys.
        if ((parts.headword == word || parts.reading == word) &&
            std::find(found.begin(), found.end(), position) == found.end())
            found.push_back(position);
    }
    return found;
}

std::vector<ExplainedEntry> ExplainConjugatedWords(SearchRun& run, const jtext::TermList& terms,
                                                   const HeadwordLookup& lookup) {
    std::vector<ExplainedEntry> explained;
    const auto records = run.edictIndex.records();
    for (const jtext::Term& term : terms) {
        const jtext::SjisView text = term.text;
        if (jtext::HasWildcard(text))
            continue;
        std::vector<std::size_t> starts; // byte offsets of the characters, then the end
        for (std::size_t i = 0; i < text.size(); i += jtext::charLength(text, i))
            starts.push_back(i);
        starts.push_back(text.size());
        for (std::size_t s = 0; s + 1 < starts.size(); ++s) {
            if (run.aborted())
                return explained;
            const std::size_t at = starts[s];
            // A word does not start inside the word before it.
            if (s > 0 && jtext::charLength(text, at) == 2 &&
                jtext::IsHiraganaChar(jtext::charCode(text, at)) &&
                jtext::charLength(text, starts[s - 1]) == 2) {
                const std::uint16_t before = jtext::charCode(text, starts[s - 1]);
                if (jtext::IsKanjiChar(before) ||
                    (jtext::IsHiraganaChar(before) && !breaksBeforeWord(before)))
                    continue;
            }
            // Surfaces end at most 12 characters on: in a 5-character term, start 0 tries lengths
            // 5 down to 1, longest first.
            const std::size_t last = std::min(starts.size() - 1, s + kLongestWord);
            for (std::size_t e = last; e > s; --e) {
                const jtext::SjisView surface = text.substr(at, starts[e] - at);
                if (!MayBeConjugated(surface))
                    continue;
                for (const Deinflection& d : Deinflect(surface)) {
                    for (const std::uint32_t fp :
                         lookup.find(d.word, run.edictIndex, run.edict, run.scratch)) {
                        const bool known = std::any_of(
                            explained.begin(), explained.end(),
                            [fp](const ExplainedEntry& x) { return x.filePosition == fp; });
                        // Each entry is explained once, by the first surface that reaches it, so
                        // longer and earlier stretches win over shorter and later ones.
                        if (known)
                            continue;
                        const std::uint16_t classes = EntryWordClasses(
                            dictdata::edictGlossPart(run.edict, records[fp], run.scratch));
                        // The deinflection's word classes must share a bit with those in the
                        // entry's gloss, so a form of one class is not matched to a headword of
                        // another.
                        if ((classes & d.classes) == 0)
                            continue;
                        const KeyParts parts = splitKeyPart(
                            dictdata::edictKeyPart(run.edict, records[fp], run.scratch));
                        explained.push_back({fp, jtext::SjisBytes(parts.headword),
                                             jtext::SjisBytes(parts.reading),
                                             FormCellText(surface, d)});
                    }
                }
            }
        }
    }
    return explained;
}

void AddConjugatedForms(SearchRun& run, const jtext::TermList& terms, std::size_t firstRow,
                        HeadwordLookup& lookup) {
    // lookup.update may read the whole dictionary, so an aborted run returns before it.
    if (run.aborted())
        return;
    lookup.update(run.edictIndex, run.edict);
    const std::vector<ExplainedEntry> explained = ExplainConjugatedWords(run, terms, lookup);
    if (explained.empty())
        return;
    ResultList& list = run.dictList;
    constexpr std::size_t kFormItem = 3;
    std::vector<bool> listed(explained.size(), false);
    std::vector<long> keys(list.rowCount(), 0);
    for (std::size_t i = firstRow; i < list.rowCount(); ++i) {
        // Keys rank the rows for sortByKeys: rows before firstRow keep 0, rows of this search get
        // 2, and rows given a form get 1.
        keys[i] = 2;
        const ResultRow& row = list.row(i);
        for (std::size_t x = 0; x < explained.size(); ++x) {
            // A row matches an entry by its caption and column 1 against the headword and reading;
            // the first matching entry sets the row's form.
            if (row.caption == explained[x].headword && row.cell(1) == explained[x].reading) {
                list.setSubItem(i, kFormItem, explained[x].form);
                listed[x] = true;
                keys[i] = 1;
                break;
            }
        }
    }
    for (std::size_t x = 0; x < explained.size(); ++x) {
        if (listed[x])
            continue;
        // Rows added here count toward the search's maximum, measured from firstRow.
        if (run.aborted() || run.reachedMaximum(static_cast<int>(list.rowCount() - firstRow)))
            break;
        // The entry's place in the index's current arrangement.
        std::size_t n = 0;
        // A linear search for the entry's position in the current arrangement, which is what
        // AddDictionaryRow takes, rather than the file position.
        while (n < run.edictIndex.size() &&
               run.edictIndex.fileIndex(n) != explained[x].filePosition)
            ++n;
        const std::size_t before = list.rowCount();
        // A key is pushed only when a row was actually added, keeping one key per row.
        if (AddDictionaryRow(run, n) && list.rowCount() > before) {
            list.setSubItem(before, kFormItem, explained[x].form);
            keys.push_back(1);
        }
    }
    list.sortByKeys(keys);
}

} // namespace lexi::search
