/*
 * Counts the two-byte kanji, katakana and hiragana characters of a Shift-JIS text, skipping single
 * bytes, and picks a term kind from those counts alone.
 */
#include "char_class.h"

namespace lexi::jtext {

TermKind ClassifyTextKind(SjisView text) noexcept {
    int kanji = 0;
    int katakana = 0;
    int hiragana = 0;
    const std::size_t n = text.size();
    std::size_t i = 0;
    // Only positions before the last byte can start a two-byte character.
    while (i + 1 < n) {
        if (!IsSjisLeadByte(text[i])) {
            ++i;
            continue;
        }
        const std::uint16_t c = charCode(text, i);
        // A kana mark passes IsKatakanaChar first, so it is counted as katakana only; a text of
        // just a long-vowel mark gives tkKatakana.
        if (IsKanjiChar(c))
            ++kanji;
        else if (IsKatakanaChar(c))
            ++katakana;
        else if (IsHiraganaChar(c))
            ++hiragana;
        i += 2;
    }
    // Kanji with hiragana wins first; kanji with only katakana still gives tkKanji.
    if (kanji > 0 && hiragana > 0)
        return tkKanjiKana;
    if (kanji > 0)
        return tkKanji;
    // Katakana needs strictly more characters than hiragana; a tie with both above zero gives
    // tkHiragana.
    if (katakana > hiragana)
        return tkKatakana;
    if (hiragana > 0)
        return tkHiragana;
    return tkOther;
}

} // namespace lexi::jtext
