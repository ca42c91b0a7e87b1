#include "english_search.h"

#include "english_rank_index.h"
#include "english_ranking.h"
#include "japanese_search.h"
#include "term_match.h"

#include "dictdata/dict_lines.h"

#include <algorithm>
#include <array>
#include <vector>

namespace lexi::search {

namespace {

// text lowered into out as DbcsLowerCase does (A-Z lowered, second bytes of
// two-byte characters kept), reusing out's storage.
void lowerInto(SjisView text, SjisBytes& out) {
    out.assign(text);
    const std::size_t n = out.size();
    std::size_t i = 0;
    while (i < n) {
        const char c = out[i];
        if (jtext::IsSjisLeadByte(c) && i + 1 < n) {
            i += 2;
            continue;
        }
        if (c >= 'A' && c <= 'Z')
            out[i] = static_cast<char>(c + ('a' - 'A'));
        ++i;
    }
}

} // namespace

SjisBytes EnglishSearchStatus(const jtext::TermList& required, const jtext::TermList& optional,
                              bool& codeTermAt) {
    codeTermAt = false;
    SjisBytes text = "Searching for: ";
    for (std::size_t i = 0; i < required.size(); ++i) {
        if (i > 0)
            text += " & ";
        text += required[i].text;
        if (required[i].kind == jtext::tkCode) {
            codeTermAt = true;
            return text;
        }
    }
    if (!required.empty() && !optional.empty())
        text += " with ";
    for (std::size_t i = 0; i < optional.size(); ++i) {
        if (i > 0)
            text += " or ";
        text += optional[i].text;
        if (optional[i].kind == jtext::tkCode) {
            codeTermAt = true;
            return text;
        }
    }
    text += "...";
    return text;
}

void SearchDictionaryByTerms(SearchRun& run, const jtext::TermList& required,
                             const jtext::TermList& optional) {
    if (run.aborted())
        return;
    run.host.showStatusPanels();
    run.host.setPanelText("Searching for: ");
    bool codeTerm = false;
    const SjisBytes status = EnglishSearchStatus(required, optional, codeTerm);
    run.host.setPanelText(status);
    if (codeTerm)
        return;

    // Repeated terms change nothing in a match; each is compared once.
    const jtext::TermList uniqueRequired = UniqueTerms(required);
    const jtext::TermList uniqueOptional = UniqueTerms(optional);
    const MatchMode mode = run.options.matchMode();
    const bool caseSensitive = run.options.caseSensitive();
    const std::size_t count = run.edictIndex.size();

    // What a gloss must hold to match: the byte pairs of every required term
    // and of at least one optional term.
    GlossFilterCache* cache = run.glossCache;
    if (cache)
        cache->update(run.edictIndex, run.edict);
    GlossSignature requiredSig{0, 0};
    for (const jtext::Term& t : uniqueRequired) {
        const GlossSignature s = SignatureOf(t.text);
        requiredSig[0] |= s[0];
        requiredSig[1] |= s[1];
    }
    std::vector<GlossSignature> optionalSigs;
    for (const jtext::Term& t : uniqueOptional)
        optionalSigs.push_back(SignatureOf(t.text));
    auto mayMatch = [&](const GlossSignature& have) {
        if (!Covers(have, requiredSig))
            return false;
        if (optionalSigs.empty())
            return true;
        for (const GlossSignature& s : optionalSigs) {
            if (Covers(have, s))
                return true;
        }
        return false;
    };

    // The gloss of entry n as the terms are compared with it, when it matches.
    auto matchingGloss = [&](std::size_t n, SjisView& gloss) {
        // The signature first: the record is read only for the entries
        // that may match.
        if (cache && !mayMatch((*cache)[n]))
            return false;
        const dictdata::EdictIndexRecord& rec = run.edictIndex[n];
        if (rec.glossLength == 0)
            return false;
        gloss = dictdata::edictGlossPart(run.edict, rec, run.scratch);
        gloss = gloss.substr(0, rec.glossLength - 1u);
        if (!caseSensitive) {
            lowerInto(gloss, run.scratch2);
            gloss = run.scratch2;
        }
        return PreparedLineMatchesTerms(gloss, uniqueRequired, uniqueOptional, mode);
    };
    auto pump = [&](std::size_t done, std::size_t of) {
        run.host.setGauge(static_cast<int>(done * 100 / of));
        run.host.processPendingMessages();
    };

    // Common words first: the rows are added rank by rank, in scan order
    // within a rank.
    const bool ranked = run.options.commonFirst();
    std::array<std::vector<std::size_t>, 3> byRank;
    int added = 0;
    auto addRanked = [&](std::size_t upTo) {
        for (std::size_t r = 0; r < upTo; ++r) {
            for (const std::size_t n : byRank[r]) {
                if (run.reachedMaximum(added))
                    return;
                if (AddDictionaryRow(run, n))
                    ++added;
            }
        }
    };
    EnglishRankIndex* rankIndex = run.rankIndex;
    if (ranked && rankIndex && run.edictIndex.order() == dictdata::EdictIndexOrder::GlossLength) {
        rankIndex->update(run.edictIndex, run.edict);
        if (rankIndex->describes(run.edictIndex)) {
            // The entries of the first two ranks are among the priority
            // entries and those with a sense that reads as a term: only these
            // are read to find them all. Then the scan adds the other
            // matching entries until Maximum Matches.
            std::vector<std::uint32_t> exact;
            for (const jtext::TermList* list : {&uniqueRequired, &uniqueOptional}) {
                for (const jtext::Term& t : *list)
                    rankIndex->appendExactSenseCandidates(t.text, exact);
            }
            std::sort(exact.begin(), exact.end());
            exact.erase(std::unique(exact.begin(), exact.end()), exact.end());
            const std::span<const std::uint32_t> priority = rankIndex->priorityEntries();
            const std::size_t candidates = exact.size() + priority.size();
            std::size_t e = 0;
            std::size_t p = 0;
            for (std::size_t done = 0; e < exact.size() || p < priority.size(); ++done) {
                if (run.aborted())
                    break;
                if (done % 2000 == 0)
                    pump(done, candidates * 2);
                std::size_t n = 0;
                if (p == priority.size() || (e < exact.size() && exact[e] <= priority[p])) {
                    n = exact[e++];
                    if (p < priority.size() && priority[p] == n)
                        ++p;
                } else {
                    n = priority[p++];
                }
                SjisView gloss;
                if (n >= count || !matchingGloss(n, gloss))
                    continue;
                const EnglishRank rank = RankEnglishEntry(gloss, uniqueRequired, uniqueOptional);
                if (rank != erOther)
                    byRank[rank].push_back(n);
            }
            // After an abort the entries found so far are listed.
            addRanked(2);
            for (std::size_t n = 0; n < count; ++n) {
                if (run.aborted() || run.reachedMaximum(added))
                    break;
                if (n % 2000 == 0)
                    pump(count + n, count * 2);
                SjisView gloss;
                if (matchingGloss(n, gloss) &&
                    RankEnglishEntry(gloss, uniqueRequired, uniqueOptional) == erOther &&
                    AddDictionaryRow(run, n))
                    ++added;
            }
            return;
        }
    }

    for (std::size_t n = 0; n < count; ++n) {
        if (run.aborted())
            break;
        if (n % 2000 == 0)
            pump(n, count);
        SjisView gloss;
        if (!matchingGloss(n, gloss))
            continue;
        if (ranked) {
            byRank[RankEnglishEntry(gloss, uniqueRequired, uniqueOptional)].push_back(n);
        } else if (AddDictionaryRow(run, n)) {
            ++added;
            if (run.reachedMaximum(added))
                break;
        }
    }
    // After an abort the entries found so far are listed, as without ranking.
    addRanked(3);
}

} // namespace lexi::search
