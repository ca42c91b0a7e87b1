// The help text of the Input Area.

#include "input/help_text.h"

#include "input/input_text.h"

#include <vector>

namespace lexi::input {

// Line 7: 自 (8E A9) ？ (81 48) 車 (8E D4); line 8: うまく翻訳できるかやってみよう。
const std::array<std::string_view, 20> kHelpTextLines{
    "English Searches:",
    "     green black +tea\t\t(which means: (\"green\" or \"black\") and \"tea\")",
    "     \"green tea\" \"black tea\"\t(use quotes to include spaces)",
    "Japanese Searches:",
    "     *jisyo\t\t(in romaji mode, all words ending in \"jisyo\", hiragana only)",
    "     *Hi-ta-\t\t(romaji, all words ending in \"Hi-ta-\", uppercase so katakana)",
    "     \x8E\xA9\x81\x48\x8E\xD4\t(use the large \"\x81\x48\" or \"?\" to match any one "
    "character)",
    "     \x82\xA4\x82\xDC\x82\xAD\x96\x7C\x96\xF3\x82\xC5\x82\xAB\x82\xE9\x82\xA9\x82\xE2\x82"
    "\xC1\x82\xC4\x82\xDD\x82\xE6\x82\xA4\x81\x42\t(enter whole sentences, longest words "
    "matched first)",
    "Clipboard Search (Any code format):",
    "     Highlight the Japanese text in any application and press: (Ctrl+C)",
    "Kanji Code/Info Searches:",
    "     #G1\t(\"#\" and the code letter in parens \"Jouyou (G)rade\" 1, also see "
    "\"kanjidic.doc\" for codes)",
    "     #S10\t(Add all kanji with a \"(S)troke Count\" of 10, use Match Whole Words mode)",
    "",
    "Input Note: If Japanese is detected then a Japanese search is done.  Romaji input needs "
    "to be activated with the button (but is autodetected when possible).  Sometimes EUC and "
    "SJIS can not be differentiated thus the default box is provided.",
    "",
    "Wildcards Note: using wildcards takes longer to search, the \"?\" matches any single "
    "Japanese character, hiragana, katakana, kanji.  The \"*\" matches any number of characters "
    "or no characters.",
    "",
    " ",
    " ",
};

// Builds the text that showHelpText() puts into the Input Area.
jtext::SjisBytes HelpText() {
    // Each string_view is copied into an owned SjisBytes, since joinLines takes a vector of those.
    std::vector<SjisBytes> lines(kHelpTextLines.begin(), kHelpTextLines.end());
    return joinLines(lines, false);
}

} // namespace lexi::input
