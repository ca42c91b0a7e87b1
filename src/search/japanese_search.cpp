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
            case mmStart:
                all.push_back({t.text + "*", t.kind});
                break;
            case mmAnywhere:
                all.push_back({"*" + t.text + "*", t.kind});
                break;
            case mmEnd:
                all.push_back({"*" + t.text, t.kind});
                break;
            default:
                break;
            }
        }
    }
    std::vector<bool> flags;
    flags.reserve(all.size());
    const bool literal = clipboardLink && target != stDictionary;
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
    for (std::size_t k = count; k-- > 0;) {
        if (run.aborted())
            break;
        const dictdata::EdictIndexRecord& rec = run.edictIndex[k];
        const std::vector<std::uint32_t>* listed = nullptr;
        const bool mayMatch =
            state.anyCompatible(rec.headwordKind) &&
            (!cache || EntryMayMatch((*cache)[k], rec.headwordKind, rec.keyLength, state, &listed));
        if (mayMatch && MatchDictionaryEntry(run, k, remove, stripChars, state, listed) &&
            AddDictionaryRow(run, k)) {
            ++added;
            if (run.reachedMaximum(added))
                break;
        }
        if (k % 800 == 0)
            bumpGauge(run, k, count);
    }
}

} // namespace lexi::search
