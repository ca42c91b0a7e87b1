#include "japanese_search.h"

#include "jtext/char_class.h"
#include "jtext/dbcs.h"
#include "jtext/wildcard.h"

#include "dictdata/dict_lines.h"

#include <algorithm>
#include <array>
#include <cstring>

namespace lexi::search {

using jtext::charCode;
using jtext::IsSjisLeadByte;
using jtext::TermKind;
using jtext::TermList;

namespace {

// u-row endings "うくすつぬふむゆるぐずづぶぷ".
constexpr std::array<std::uint16_t, 14> kURowEndings = {0x82A4, 0x82AD, 0x82B7, 0x82C2, 0x82CA,
                                                        0x82D3, 0x82DE, 0x82E4, 0x82E9, 0x82AE,
                                                        0x82B8, 0x82C3, 0x82D4, 0x82D5};
// Particles "はがをもとにへのでや".
constexpr std::array<std::uint16_t, 10> kParticles = {0x82CD, 0x82AA, 0x82F0, 0x82E0, 0x82C6,
                                                      0x82C9, 0x82D6, 0x82CC, 0x82C5, 0x82E2};
// "な".
constexpr std::uint16_t kNa = 0x82C8;

template <std::size_t N>
constexpr bool inSet(const std::array<std::uint16_t, N>& set, std::uint16_t c) noexcept {
    return std::find(set.begin(), set.end(), c) != set.end();
}

bool isParticle(std::uint16_t c) noexcept {
    return inSet(kParticles, c);
}
bool isURowEnding(std::uint16_t c) noexcept {
    return inSet(kURowEndings, c);
}

// A hiragana character that may stand before a word: a particle, a u-row
// ending or "な". Any other hiragana there means the word is inside another.
bool isBreakingHiragana(std::uint16_t c) noexcept {
    return isParticle(c) || isURowEnding(c) || c == kNa;
}

// DbcsPos(needle, text); 0 for an empty needle or one longer than text.
std::size_t posIn(SjisView needle, SjisView text) noexcept {
    if (needle.empty() || needle.size() > text.size())
        return 0;
    return jtext::DbcsPos(needle, text);
}

// The headword and reading of an entry key, computed on first use.
struct EntryParts {
    SjisView headword;
    SjisView reading;
};

EntryParts splitKey(SjisView key, std::uint8_t entryKind) noexcept {
    EntryParts parts;
    if (entryKind != jtext::tkKanji && entryKind != jtext::tkKanjiKana) {
        parts.headword = key;
        return parts;
    }
    const std::size_t b = key.find(' ');
    if (b == SjisView::npos) {
        // A kanji entry without a reading: the whole key is the headword.
        parts.headword = key;
        return parts;
    }
    parts.headword = key.substr(0, b);
    if (key.size() > b + 3)
        parts.reading = key.substr(b + 2, key.size() - b - 3);
    return parts;
}

void bumpGauge(SearchRun& run, std::size_t n, std::size_t count) {
    const auto done = static_cast<int>((n + 1) * 100 / count);
    run.host.setGauge(100 - done);
    run.host.processPendingMessages();
}

} // namespace

// ---- Preparation -----------------------------------------------------------

JapaneseScanState PrepareJapaneseScan(const TermList& terms, MatchMode mode, bool clipboardLink,
                                      SearchTarget target, bool remove, SjisView stripChars,
                                      bool mergeIdentical, const std::function<bool()>& keepGoing) {
    TermList all = terms;
    if (!terms.empty() && !jtext::HasWildcard(terms.front().text)) {
        for (const jtext::Term& t : terms) {
            switch (mode) {
            case MatchMode::Start:
                all.push_back({t.text + "*", t.kind});
                break;
            case MatchMode::Anywhere:
                all.push_back({"*" + t.text + "*", t.kind});
                break;
            case MatchMode::End:
                all.push_back({"*" + t.text, t.kind});
                break;
            default:
                break;
            }
        }
    }
    std::vector<bool> flags;
    flags.reserve(all.size());
    const bool literal = clipboardLink && target != SearchTarget::Dictionary;
    for (const jtext::Term& t : all)
        flags.push_back(!literal && jtext::HasWildcard(t.text));
    if (remove) {
        for (jtext::Term& t : all)
            t.text = jtext::DbcsStripChars(t.text, stripChars);
    }
    return JapaneseScanState(std::move(all), std::move(flags), mergeIdentical, keepGoing);
}

// ---- Matching --------------------------------------------------------------

namespace {

// How one term compares with one entry: not at all, or matched at the
// 1-based position p over length bytes (what a cut-out removes).
struct TermMatch {
    bool matched = false;
    std::size_t p = 0;
    std::size_t length = 0;
};

// The rules for one term whose kind is compatible with the entry's.
TermMatch matchTerm(const JapaneseScanState::Slot& slot, SjisView key, const EntryParts& parts,
                    std::uint8_t entryKind, std::size_t keyLength) {
    const jtext::Term& term = slot.term;
    const SjisView t = term.text;
    const bool kanaReadable = term.kind == jtext::tkHiragana || term.kind == jtext::tkKanjiKana;

    if (slot.wildcard) {
        if (slot.nonStar > keyLength)
            return {};
        return {jtext::WildcardMatch(t, parts.headword) ||
                (kanaReadable && jtext::WildcardMatch(t, parts.reading))};
    }

    std::size_t p = posIn(parts.headword, t);
    std::size_t matched = parts.headword.size();

    // Verb stem: '書く' found in '書きます' through '書' + a hiragana that is
    // not a particle.
    if (p == 0 && term.kind == jtext::tkKanjiKana && entryKind == jtext::tkKanjiKana &&
        parts.headword.size() >= 2 &&
        isURowEnding(charCode(parts.headword, parts.headword.size() - 2))) {
        const SjisView stem = parts.headword.substr(0, parts.headword.size() - 2);
        p = posIn(stem, t);
        if (p != 0) {
            const std::size_t after = p - 1 + stem.size(); // 0-based
            const bool stands = t.size() >= p + stem.size() + 1 && IsSjisLeadByte(t[after]) &&
                                jtext::IsHiraganaChar(charCode(t, after)) &&
                                !isParticle(charCode(t, after));
            if (stands)
                matched = stem.size();
            else
                p = 0;
        }
    }

    // A hiragana entry must not stand inside another word.
    if (entryKind == jtext::tkHiragana && p != 0) {
        if (key.size() == 2 && t.size() > 2)
            return {};
        if (p >= 3 && IsSjisLeadByte(t[p - 3])) {
            const std::uint16_t c = charCode(t, p - 3);
            if (jtext::IsKanjiChar(c) || jtext::IsKatakanaChar(c))
                return {};
            if (jtext::IsHiraganaChar(c) && !isBreakingHiragana(c))
                return {};
        }
    }

    // The reading, for kana and kanji-kana terms.
    if (p == 0 && !parts.reading.empty() && kanaReadable) {
        p = posIn(parts.reading, t);
        if (p != 0) {
            const SjisView r = parts.reading;
            if (r.size() == 2 && t.size() > 2)
                return {};
            if (p >= 3 && IsSjisLeadByte(t[p - 3])) {
                const std::uint16_t c = charCode(t, p - 3);
                if (jtext::IsKanjiChar(c))
                    return {};
                if (jtext::IsHiraganaChar(c) && !isBreakingHiragana(c))
                    return {};
            }
            const std::size_t after = p - 1 + r.size(); // 0-based
            if (t.size() >= p + r.size() + 1 && IsSjisLeadByte(t[after])) {
                const std::uint16_t d = charCode(t, after);
                if (jtext::IsHiraganaChar(d) && !isParticle(d))
                    return {};
            }
            matched = r.size();
        }
    }
    return {p != 0, p, matched};
}

// The verb-stem rule can apply to an entry of this kind and headword.
bool stemRule(std::uint8_t entryKind, SjisView headword) noexcept {
    return entryKind == jtext::tkKanjiKana && headword.size() >= 2 &&
           isURowEnding(charCode(headword, headword.size() - 2));
}

} // namespace

bool MatchDictionaryKey(SjisView key, std::uint8_t entryKind, std::size_t keyLength,
                        JapaneseScanState& state, bool substrings,
                        const std::vector<std::uint32_t>* listed) {
    if (!state.anyCompatible(entryKind))
        return false;
    const EntryParts parts = splitKey(key, entryKind);
    if (listed == nullptr) {
        EntryNeedles needles;
        needles.head = parts.headword.data();
        needles.headLength = parts.headword.size();
        needles.stem = stemRule(entryKind, parts.headword);
        needles.reading = parts.reading.data();
        needles.readingLength = parts.reading.size();
        listed = &state.candidates(needles, entryKind);
    }
    for (const std::uint32_t s : *listed) {
        const JapaneseScanState::Slot& slot = state.slots()[s];
        const TermMatch m = matchTerm(slot, key, parts, entryKind, keyLength);
        if (!m.matched)
            continue;
        if (!slot.wildcard && !substrings)
            state.cutOut(s, m.p, m.length);
        return true;
    }
    return false;
}

bool MatchDictionaryEntry(SearchRun& run, std::size_t n, bool remove, SjisView stripChars,
                          JapaneseScanState& state, const std::vector<std::uint32_t>* listed) {
    const dictdata::EdictIndexRecord& rec = run.edictIndex[n];
    if (!state.anyCompatible(rec.headwordKind))
        return false;
    SjisView key = dictdata::edictKeyPart(run.edict, rec, run.scratch);
    if (!key.empty())
        key.remove_suffix(1); // the blank before the first "/"
    if (remove) {
        run.scratch2 = jtext::DbcsStripChars(key, stripChars);
        key = run.scratch2;
    }
    return MatchDictionaryKey(key, rec.headwordKind, rec.keyLength, state,
                              run.options.matchSubstrings(), remove ? nullptr : listed);
}

// ---- Key summaries ---------------------------------------------------------

EntryKeyInfo SummarizeKey(SjisView key, std::uint8_t entryKind) noexcept {
    EntryKeyInfo info;
    if (key.find('\0') != SjisView::npos) {
        info.flags = EntryKeyInfo::kSlow;
        return info;
    }
    const EntryParts parts = splitKey(key, entryKind);
    info.headLength = static_cast<std::uint8_t>(std::min<std::size_t>(parts.headword.size(), 255));
    info.readingLength =
        static_cast<std::uint8_t>(std::min<std::size_t>(parts.reading.size(), 255));
    for (std::size_t i = 0; i < 4 && i < parts.headword.size(); ++i)
        info.head[i] = parts.headword[i];
    for (std::size_t i = 0; i < 4 && i < parts.reading.size(); ++i)
        info.reading[i] = parts.reading[i];
    if (entryKind == jtext::tkKanjiKana && parts.headword.size() >= 2 &&
        isURowEnding(charCode(parts.headword, parts.headword.size() - 2)))
        info.flags |= EntryKeyInfo::kStemRule;
    return info;
}

void EdictKeyCache::update(dictdata::EdictIndex& index, const dictdata::DataSource& src) {
    const int builds = m_cache.builds();
    m_cache.update(index, src,
                   [](const dictdata::EdictIndexRecord& rec, const dictdata::DataSource& source,
                      SjisBytes& scratch) {
                       SjisView key = dictdata::edictKeyPart(source, rec, scratch);
                       if (key.empty()) {
                           EntryKeyInfo slow;
                           slow.flags = EntryKeyInfo::kSlow;
                           return slow;
                       }
                       key.remove_suffix(1);
                       return SummarizeKey(key, rec.headwordKind);
                   });
    if (m_cache.builds() != builds)
        m_headwordKeys.clear();
}

bool EntryMayMatch(const EntryKeyInfo& info, std::uint8_t entryKind, std::size_t keyLength,
                   JapaneseScanState& state, const std::vector<std::uint32_t>** listed) {
    if (info.flags & EntryKeyInfo::kSlow)
        return true;
    if (!state.anyCompatible(entryKind))
        return false;
    EntryNeedles needles;
    needles.head = info.head;
    needles.headLength = info.headLength;
    needles.stem = (info.flags & EntryKeyInfo::kStemRule) != 0;
    needles.reading = info.reading;
    needles.readingLength = info.readingLength;
    // The summary's needles give the candidates the whole key gives (the
    // lengths it caps at 255 still tell the same keys and rules).
    if (state.openWildcardMayMatch(needles, entryKind, keyLength))
        return true;
    const std::vector<std::uint32_t>& candidates = state.candidates(needles, entryKind);
    for (const std::uint32_t s : candidates) {
        const JapaneseScanState::Slot& slot = state.slots()[s];
        if (!slot.wildcard || slot.nonStar <= keyLength) {
            if (listed != nullptr)
                *listed = &candidates;
            return true;
        }
    }
    return false;
}

// ---- Rows ------------------------------------------------------------------

long FrequencyAverage(SearchRun& run, SjisView word) {
    long sum = 0;
    long count = 0;
    std::size_t i = 0;
    while (i + 1 < word.size()) {
        if (!IsSjisLeadByte(word[i])) {
            ++i;
            continue;
        }
        const SjisView ch = word.substr(i, 2);
        i += 2;
        if (!jtext::IsKanjiChar(charCode(ch, 0)))
            continue;
        const int rec = dictdata::FindKanjidicRecord(run.kanjidicIndex, ch);
        if (rec < 0)
            continue;
        const SjisView line = dictdata::readKanjidicLineView(
            run.kanjidic, run.kanjidicIndex, static_cast<std::size_t>(rec), run.scratch2);
        const std::size_t f = line.find(" F");
        if (f == SjisView::npos) {
            ++count;
            sum += 2500;
            continue;
        }
        SjisView value = line.substr(f + 2);
        value = value.substr(0, value.find(' '));
        if (value.empty())
            continue;
        // The rank's leading digits (KANJIDIC ranks are plain numbers).
        long rank = 0;
        std::size_t d = 0;
        while (d < value.size() && value[d] >= '0' && value[d] <= '9' && rank < 100000000) {
            rank = rank * 10 + (value[d] - '0');
            ++d;
        }
        ++count;
        sum += rank;
    }
    if (sum <= 0)
        return -1;
    return sum / count;
}

bool AddDictionaryRow(SearchRun& run, std::size_t n) {
    if (n >= run.edictIndex.size())
        return false;
    SjisView line = dictdata::readEdictLineView(run.edict, run.edictIndex[n], run.scratch);
    SjisView keyPart = jtext::DbcsSplitToken(line, "/");
    while (!keyPart.empty() && keyPart.back() == ' ')
        keyPart.remove_suffix(1);
    const SjisView word = jtext::DbcsSplitToken(keyPart, " ");

    if (!run.options.autoClearDict() && run.dictList.FindRowByCaption(word) >= 0)
        return false;

    ResultRow row;
    row.caption.assign(word);
    row.subItems.resize(3);
    SjisView rest = keyPart;
    (void)jtext::DbcsSplitToken(rest, "[");
    if (!rest.empty())
        row.subItems[0].assign(rest.substr(0, rest.size() - 1));
    // The line view may live in run.scratch; FrequencyAverage reads KANJIDIC
    // into run.scratch2 only.
    const long f = FrequencyAverage(run, word);
    if (f >= 0)
        row.subItems[2] = std::to_string(f);
    SjisBytes& definition = row.subItems[1];
    for (;;) {
        const SjisView gloss = jtext::DbcsSplitToken(line, "/");
        if (gloss.empty())
            break;
        if (!definition.empty())
            definition += ", ";
        definition.append(gloss);
    }
    run.dictList.addRow(std::move(row));
    return true;
}

// ---- The scan --------------------------------------------------------------

namespace {

// Above this many bytes of term text (all slots together) the scan passes
// over every entry: such a text's keys find most of the dictionary anyway.
constexpr std::size_t kLookupTextLimit = 4096;
// Messages are pumped after this many looked-up entries (the full scan pumps
// after every 800 entries it passes).
constexpr std::size_t kLookupPumpEvery = 512;

// Compares entry k of the headword-length arrangement with the terms and
// adds its row when it matches. True when Maximum Matches is reached.
bool compareEntry(SearchRun& run, std::size_t k, bool remove, SjisView stripChars,
                  JapaneseScanState& state, EdictKeyCache* cache, int& added) {
    ++run.entriesCompared;
    const dictdata::EdictIndexRecord& rec = run.edictIndex[k];
    const std::vector<std::uint32_t>* listed = nullptr;
    const bool mayMatch =
        state.anyCompatible(rec.headwordKind) &&
        (!cache || EntryMayMatch((*cache)[k], rec.headwordKind, rec.keyLength, state, &listed));
    if (mayMatch && MatchDictionaryEntry(run, k, remove, stripChars, state, listed) &&
        AddDictionaryRow(run, k)) {
        ++added;
        return run.reachedMaximum(added);
    }
    return false;
}

// Calls fn(key, rest) for every boundary key of text (see
// ForEachBoundaryKey) with the bytes from its place to the end of the text.
template <typename Fn> void forEachKeyPlace(SjisView text, Fn&& fn) {
    std::size_t k = 0;
    while (k < text.size()) {
        const std::size_t rest = text.size() - k;
        fn(NeedleKey(text.data() + k, 1), rest);
        if (rest >= 2)
            fn(NeedleKey(text.data() + k, 2), rest);
        if (rest >= 4)
            fn(NeedleKey(text.data() + k, 4), rest);
        k += jtext::charLength(text, k);
    }
}

bool literalByte(char c) noexcept {
    return c != '*' && c != '?' && c != '\0';
}

// The entries the slots of a scan state can match, found through the sorted
// needles, highest position first (the order of the scan). An entry can
// match a plain term only when one of its needles' keys is a boundary key of
// the term (see JapaneseScanState::candidates), and a wildcard term only when
// its headword or reading begins with the term's leading literal bytes.
class EntryCandidates {
  public:
    EntryCandidates(const HeadwordKeys& keys, std::size_t limit) : m_keys(keys), m_limit(limit) {}

    // Adds the entries below `below` that slots [first, end) of state can
    // match. False when some slot can match entries no needle tells (a
    // wildcard term that begins with a wildcard), or the entries are more
    // than the limit: then only a full scan finds them.
    bool addSlots(const JapaneseScanState& state, std::size_t first, std::size_t below) {
        const std::vector<JapaneseScanState::Slot>& slots = state.slots();
        // (key, the most bytes from a place the key stands in a text to the
        // text's end): a needle found there is no longer than that.
        std::vector<std::pair<std::uint64_t, std::size_t>> plainKeys;
        std::vector<std::uint64_t> prefixes; // n << 16 | first two bytes
        for (std::size_t s = first; s < slots.size(); ++s) {
            const SjisView text = slots[s].term.text;
            if (!slots[s].wildcard) {
                forEachKeyPlace(text, [&](BoundaryKey key, std::size_t rest) {
                    plainKeys.emplace_back(key, rest);
                });
                continue;
            }
            // The matcher is anchored and byte-wise: a headword or reading
            // it matches begins with the literal bytes before the first
            // wildcard, so its needle begins with them as far as both go.
            std::size_t literal = 0;
            while (literal < text.size() && literalByte(text[literal]))
                ++literal;
            if (literal == 0)
                return false;
            if (literal >= 4) {
                plainKeys.emplace_back(NeedleKey(text.data(), 4), 255);
                continue;
            }
            const std::size_t n = literal >= 2 ? 2 : 1;
            const auto b0 = static_cast<unsigned char>(text[0]);
            const auto b1 = n == 2 ? static_cast<unsigned char>(text[1]) : 0u;
            prefixes.push_back(std::uint64_t{n} << 16 | std::uint64_t{b0} << 8 | b1);
        }
        // Each key once, with its longest rest.
        std::sort(plainKeys.begin(), plainKeys.end(), [](const auto& a, const auto& b) {
            return a.first != b.first ? a.first < b.first : a.second > b.second;
        });
        plainKeys.erase(
            std::unique(plainKeys.begin(), plainKeys.end(),
                        [](const auto& a, const auto& b) { return a.first == b.first; }),
            plainKeys.end());
        std::sort(prefixes.begin(), prefixes.end());
        prefixes.erase(std::unique(prefixes.begin(), prefixes.end()), prefixes.end());
        const std::size_t before = m_heap.size();
        auto add = [&](std::uint32_t i) {
            if (i < below)
                m_heap.push_back(i);
        };
        for (const auto& [key, rest] : plainKeys) {
            m_keys.forNeedleKey(key, rest, add);
            if (m_heap.size() > m_limit)
                return false;
        }
        for (const std::uint64_t p : prefixes) {
            const char bytes[2] = {static_cast<char>((p >> 8) & 0xFF), static_cast<char>(p & 0xFF)};
            m_keys.forPrefix(bytes, static_cast<std::size_t>(p >> 16), add);
            if (m_heap.size() > m_limit)
                return false;
        }
        if (first == 0) {
            for (const std::uint32_t i : m_keys.unsummarized())
                add(i);
            if (m_heap.size() > m_limit)
                return false;
        }
        if (before == 0) {
            std::make_heap(m_heap.begin(), m_heap.end());
        } else {
            for (std::size_t j = before + 1; j <= m_heap.size(); ++j)
                std::push_heap(m_heap.begin(), m_heap.begin() + static_cast<std::ptrdiff_t>(j));
        }
        return true;
    }

    // The next entry (each once, highest first), or false when none is left.
    bool next(std::size_t& k) {
        while (!m_heap.empty()) {
            std::pop_heap(m_heap.begin(), m_heap.end());
            const std::uint32_t i = m_heap.back();
            m_heap.pop_back();
            if (i == m_last)
                continue;
            m_last = i;
            k = i;
            return true;
        }
        return false;
    }

  private:
    const HeadwordKeys& m_keys;
    std::size_t m_limit;
    std::vector<std::uint32_t> m_heap;
    std::uint32_t m_last = 0xFFFFFFFF;
};

// The scan through the candidates of the sorted needles, for a short text.
// Returns how many entries (from the top) are still to be passed over one by
// one: 0 when it did the whole scan, count when it could not start, and the
// position it reached when a cut-out made a term it cannot look up.
std::size_t lookupScan(SearchRun& run, JapaneseScanState& state, EdictKeyCache& cache, int& added) {
    const std::size_t count = run.edictIndex.size();
    std::size_t textBytes = 0;
    for (const JapaneseScanState::Slot& slot : state.slots())
        textBytes += slot.term.text.size();
    if (textBytes > kLookupTextLimit)
        return count;
    const HeadwordKeys& keys = cache.headwordKeys();
    if (!keys.built())
        return count;
    EntryCandidates candidates(keys, count / 4);
    std::size_t slotsSeen = state.slots().size();
    if (!candidates.addSlots(state, 0, count))
        return count;
    std::size_t compared = 0;
    std::size_t k = 0;
    while (candidates.next(k)) {
        if (run.aborted())
            return 0;
        if (compareEntry(run, k, false, {}, state, &cache, added))
            return 0;
        // A cut-out may have made a term with keys not looked up yet: the
        // entries below this one that they find join the candidates.
        if (state.slots().size() != slotsSeen) {
            if (!candidates.addSlots(state, slotsSeen, k))
                return k;
            slotsSeen = state.slots().size();
        }
        if (++compared % kLookupPumpEvery == 0)
            bumpGauge(run, k, count);
    }
    return 0;
}

} // namespace

void JapaneseDictionaryScan(SearchRun& run, const TermList& terms) {
    if (run.aborted())
        return;
    run.host.setStatusText("Sorting...");
    run.host.processPendingMessages();
    run.edictIndex.ensureOrder(dictdata::EdictIndexOrder::HeadwordLength);
    run.host.showStatusPanels();
    run.host.setPanelText("Searching...            ");
    run.host.processPendingMessages();

    const bool remove = run.options.tryRemovedMatch();
    const SjisBytes stripChars = run.options.charsToStrip();
    // A long text makes many terms: messages are pumped while they are taken.
    JapaneseScanState state =
        PrepareJapaneseScan(terms, run.options.matchMode(), run.options.clipboardLink(), run.target,
                            remove, stripChars, run.mergeTerms, [&run] {
                                run.host.processPendingMessages();
                                return !run.aborted();
                            });
    if (!state.complete())
        return;
    const std::size_t count = run.edictIndex.size();
    int added = 0;
    EdictKeyCache* cache = remove ? nullptr : run.keyCache;
    if (cache)
        cache->update(run.edictIndex, run.edict);
    std::size_t end = count;
    if (cache && run.headwordLookup && run.mergeTerms)
        end = lookupScan(run, state, *cache, added);
    for (std::size_t k = end; k-- > 0;) {
        if (run.aborted())
            break;
        if (compareEntry(run, k, remove, stripChars, state, cache, added))
            break;
        if (k % 800 == 0)
            bumpGauge(run, k, count);
    }
}

} // namespace lexi::search
