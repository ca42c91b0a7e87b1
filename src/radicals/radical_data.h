#pragma once
// Readers of the two radical data files: radkanji.dat (the kanji lists, JIS
// X 0208 codes stored low byte first, no header) and radimi.txt (one meaning
// per radical, in radical-ordinal order). Neither reads past the end of what
// it was given, whatever the file holds.

#include "radical_table.h"

#include "jtext/result.h"
#include "jtext/sjis.h"

#include <string>
#include <string_view>
#include <vector>

namespace lexi::radicals {

// The radical data as the panel holds it while shown: the whole file with
// blanks and control bytes (0x00-0x20) trimmed at both ends, each JIS code
// turned into its two Shift-JIS bytes. A final odd byte is dropped; empty
// input gives empty output.
[[nodiscard]] jtext::SjisBytes RadicalKanjiFromFile(std::string_view fileBytes);

// The bytes radical data must hold for every list of the built-in table: the
// end of the list that ends last (the size of the radkanji.dat made with it).
[[nodiscard]] std::size_t RadicalDataSize() noexcept;

// Radical data as RadicalKanjiFromFile gives it, checked against the
// built-in table. Error (naming both sizes) when it is shorter than
// RadicalDataSize(): the file was cut short or is not the data the table was
// made with, and its lists would give missing or wrong kanji.
[[nodiscard]] Status CheckRadicalKanji(jtext::SjisView radicalKanji);

// The kanji list of entry e in radicalKanji: 2 x count bytes at its offset,
// cut to the whole two-byte characters that exist (a list reaching past the
// end yields only those; one starting at or past the end is empty). A
// separator or a variant (count 0) gives an empty list.
[[nodiscard]] jtext::SjisView RadicalList(jtext::SjisView radicalKanji,
                                          const RadicalEntry& e) noexcept;

// The meaning on one line of radimi.txt (without its line break): the text
// after the first double quote up to the next one or the end of the line; a
// line without a double quote is the meaning as a whole.
[[nodiscard]] std::string_view MeaningOfLine(std::string_view line) noexcept;

struct RadicalMeanings {
    // One meaning per radical ordinal (index 0 is ordinal 1), always
    // kRadicalCount texts; "" where the file had no line.
    std::vector<std::string> meanings = std::vector<std::string>(kRadicalCount);
    // Lines the file gave, at most kRadicalCount. Fewer means a short file.
    int lines = 0;
};

// Meanings from the text of radimi.txt: lines end at LF, CR LF or CR; a last
// line without a break counts; lines after the 241st are ignored.
[[nodiscard]] RadicalMeanings ParseRadicalMeanings(std::string_view text);

// Reads and parses the radimi.txt at path. Error: the file cannot be read
// (the message names the file and the system's reason).
[[nodiscard]] Result<RadicalMeanings> LoadRadicalMeanings(const std::string& path);

// The hint of a radical button: Meaning: "meaning".
[[nodiscard]] std::string RadicalHint(std::string_view meaning);

} // namespace lexi::radicals
