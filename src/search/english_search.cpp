#include "english_search.h"

#include "english_ranking.h"
#include "japanese_search.h"
#include "term_match.h"

#include "dictdata/dict_lines.h"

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

    // Common words first: every matching entry is noted by its rank and the
    // rows are added afterwards, rank by rank, in scan order within a rank.
    const bool ranked = run.options.commonFirst();
    std::array<std::vector<std::size_t>, 3> byRank;

    int added = 0;
    for (std::size_t n = 0; n < count; ++n) {
        if (run.aborted())
            break;
        if (n % 2000 == 0) {
            run.host.setGauge(static_cast<int>(n * 100 / count));
            run.host.processPendingMessages();
        }
        const dictdata::EdictIndexRecord& rec = run.edictIndex[n];
        if (rec.glossLength == 0 || (cache && !mayMatch((*cache)[n])))
            continue;
        SjisView gloss = dictdata::edictGlossPart(run.edict, rec, run.scratch);
        gloss = gloss.substr(0, rec.glossLength - 1u);
        if (!caseSensitive) {
            lowerInto(gloss, run.scratch2);
            gloss = run.scratch2;
        }
        if (!PreparedLineMatchesTerms(gloss, uniqueRequired, uniqueOptional, mode))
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
    for (const std::vector<std::size_t>& rank : byRank) {
        for (const std::size_t n : rank) {
            if (run.reachedMaximum(added))
                return;
            if (AddDictionaryRow(run, n))
                ++added;
        }
    }
}

} // namespace lexi::search
