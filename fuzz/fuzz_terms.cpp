// fuzz-libs: lexi_jtext
// The term scanner, the three splitters and MakeSearchTerms on any bytes:
// no read past the end, every term non-empty with a kind its splitter gives.

#include "jtext/terms.h"

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string_view>

namespace {

using namespace lexi::jtext;

// A failed condition aborts the process, which libFuzzer reports as a crash for the input at hand.
void check(bool ok) {
    if (!ok)
        std::abort();
}

// The kinds SplitJapaneseTerms and MakeSearchTerms' japaneseTerms may give; tkEnglish and tkCode
// belong only to the English lists.
bool japaneseKind(TermKind k) {
    return k == tkKatakana || k == tkHiragana || k == tkKanji || k == tkKanjiKana || k == tkOther;
}

void checkJapanese(const TermList& terms) {
    for (const Term& t : terms)
        check(!t.text.empty() && japaneseKind(t.kind));
}

void checkEnglish(const TermList& terms) {
    for (const Term& t : terms)
        check(!t.text.empty() && (t.kind == tkEnglish || t.kind == tkCode));
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string_view text(reinterpret_cast<const char*>(data), size);

    for (ScanMode mode : {ScanMode::Katakana, ScanMode::KanaKanji, ScanMode::Word, ScanMode::Code,
                          ScanMode::Quoted}) {
        // Each mode is tried from every offset up to 7, capped at text.size() itself. For 3 bytes
        // the starts are 0, 1, 2 and 3, so a scan beginning at the very end is covered.
        for (std::size_t start = 0; start <= text.size() && start < 8; ++start) {
            std::size_t pos = start;
            const SjisBytes run = ScanTermRun(mode, text, pos);
            // ScanTermRun moves pos through its reference. It may not step back or run past the
            // end, and its run can be no longer than the bytes left from start.
            check(pos >= start && pos <= text.size());
            check(run.size() <= text.size() - start);
        }
    }

    TermList japanese;
    SplitJapaneseTerms(text, japanese);
    checkJapanese(japanese);

    TermList romaji;
    SplitRomajiTerms(text, romaji);
    // Romaji splitting may only yield kana terms, never kanji, English or code.
    for (const Term& t : romaji)
        check(!t.text.empty() && (t.kind == tkKatakana || t.kind == tkHiragana));

    for (bool caseSensitive : {false, true}) {
        TermList required, optional;
        SplitEnglishTerms(text, required, optional, caseSensitive);
        checkEnglish(required);
        checkEnglish(optional);
        for (bool romajiInput : {false, true}) {
            const SearchTerms found = MakeSearchTerms(text, romajiInput, caseSensitive);
            checkJapanese(found.japaneseTerms);
            checkEnglish(found.required);
            checkEnglish(found.optional);
            // The query counts as Japanese when the text holds Japanese or when splitting still
            // produced Japanese terms. In that case both English lists must stay empty.
            check(found.japanese == (HoldsJapanese(text) || !found.japaneseTerms.empty()));
            if (found.japanese)
                check(found.required.empty() && found.optional.empty());
        }
    }
    return 0;
}
