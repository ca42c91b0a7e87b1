/*
 * Implements the rules for double-clicks and hints as free functions with no shared state. They
 * scan a Shift-JIS caption for a kanji, wrap a kanji in wildcards according to the match mode, and
 * split a hint string at its first bar.
 */
#include "app/list_rules.h"

#include "jtext/char_class.h"

namespace lexi::app {

bool DictCaptionHasKanji(jtext::SjisView caption) noexcept {
    // The test i + 1 < size means an odd trailing byte is never read. A 5-byte caption checks the
    // pairs at offsets 0 and 2 only.
    for (std::size_t i = 0; i + 1 < caption.size(); i += 2) {
        if (jtext::IsKanjiChar(jtext::charCode(caption, i))) {
            return true;
        }
    }
    return false;
}

jtext::SjisBytes KanjiPatternForMatchMode(jtext::SjisView kanji, search::MatchMode mode) {
    const jtext::SjisBytes k(kanji);
    switch (mode) {
    case search::MatchMode::Start:
        return k + "*";
    case search::MatchMode::Anywhere:
        return "*" + k + "*";
    case search::MatchMode::End:
        return "*" + k;
    case search::MatchMode::WholeWord:
    case search::MatchMode::None:
        break;
    }
    return k;
}

HintParts SplitHint(std::string_view hint) {
    const auto bar = hint.find('|');
    if (bar == std::string_view::npos) {
        return {std::string(hint), std::string(hint)};
    }
    // Only the first bar splits the hint. "a|b|c" gives the tip "a" and the status "b|c".
    return {std::string(hint.substr(0, bar)), std::string(hint.substr(bar + 1))};
}

} // namespace lexi::app
