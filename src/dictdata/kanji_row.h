#pragma once
// The Kanji Info row made from one KANJIDIC line: the kanji as caption, its
// On and Kun readings, its English meanings and twenty code columns.

#include "data_source.h"
#include "index_records.h"

#include <array>
#include <cstddef>
#include <optional>
#include <string_view>

namespace lexi::dictdata {

inline constexpr std::size_t kKanjiColumnCount = 24;                     // caption + sub-items
inline constexpr std::size_t kKanjiSubItemCount = kKanjiColumnCount - 1; // 23

// Column numbers (0 is the caption; column c is sub-item c - 1).
enum KanjiColumn : std::size_t {
    kcKanji = 0,
    kcOnReading = 1,
    kcKunReading = 2,
    kcMeanings = 3,
    kcFirstCode = 4, // F; the code columns follow kKanjiFieldLetters
};

// The column captions, in column order (ASCII).
inline constexpr std::array<std::string_view, kKanjiColumnCount> kKanjiColumnCaptions{
    "Kanji",
    "On Reading",
    "Kun Reading",
    "English Meanings",
    "(F)requency of Use (0 = most common)",
    "(S)troke Count",
    "Jouyou (G)rade Level",
    "(B)ushu (Radical) Number",
    "(U)nicode Hex Value",
    "SKIP (P)attern Code",
    "Four Corner Code (Q)",
    "Pin(Y)in",
    "(C)lassical Radical #",
    "Korean Reading (W)",
    "Cross-reference Code (X)",
    "Japanese Names Index (O)",
    "New Japanese-English Character Dictionary Index (H)",
    "(N) Modern Reader's Japanese-English Character Dictionary Index",
    "(V) The New Nelson Japanese-English Character Dictionary Index",
    "(I) The Kanji Dictionary/The Kanji & Kana Index",
    "(M)orohashi \"Daikanwajiten\" Index/Page",
    "Ga(K)ken Kanji Dictionary Index",
    "(L) Remembering The Kanji Index",
    "(E) A Guide To Remembering Japanese Characters Index",
};

// A token whose first character stands at 1-based position k (3..22) of this
// text fills sub-item k (column k + 1); position 2 ("{") starts the meanings.
inline constexpr std::string_view kKanjiFieldLetters = " {FSGBUPQYCWXOHNVIMKLE";

// The column a code letter fills, or 0 when letter is not one of the twenty.
[[nodiscard]] constexpr std::size_t kanjiCodeColumn(char letter) noexcept {
    const std::size_t pos = kKanjiFieldLetters.find(letter);
    return (pos == std::string_view::npos || pos < 2) ? 0 : pos + 2;
}

// The cells of one Kanji Info row (Shift-JIS texts).
struct KanjiRow {
    SjisBytes caption;
    std::array<SjisBytes, kKanjiSubItemCount> subItems;

    // Column c: 0 the caption, else sub-item c - 1; requires c < kKanjiColumnCount.
    [[nodiscard]] const SjisBytes& cell(std::size_t c) const noexcept {
        return c == 0 ? caption : subItems[c - 1];
    }
    [[nodiscard]] SjisBytes& cell(std::size_t c) noexcept {
        return c == 0 ? caption : subItems[c - 1];
    }
    friend bool operator==(const KanjiRow&, const KanjiRow&) = default;
};

// The row of a KANJIDIC line (trailing blanks already removed): tokens split
// at single blanks, parsing stops at the first empty token; token 1 is the
// caption, token 2 is skipped; code fields collect their values joined by
// ", "; "T1"/"T2" append " nanori: " / " rad. name: " to the Kun cell; a token
// beginning with another uppercase letter is ignored; a reading goes to On
// when it begins with a katakana character, else to Kun; from the first token
// beginning with "{" the rest of the line is the meanings, braces turned into
// ", " separators (trailing blanks and the final "," dropped). nullopt for a
// line whose first token is empty.
[[nodiscard]] std::optional<KanjiRow> BuildKanjiRow(SjisView line);

// The Kanji Info list as AddKanjiRow needs it.
class KanjiRowSink {
  public:
    virtual ~KanjiRowSink() = default;
    // Index of the first row whose caption equals caption byte for byte, or -1.
    [[nodiscard]] virtual int findRowByCaption(SjisView caption) const = 0;
    // Appends the row.
    virtual void addKanjiRow(KanjiRow row) = 0;
};

// Reads line n of index from src and adds its row to sink. With
// duplicateCheck (ignored when autoClear is set) a kanji that sink already
// lists is not added. Returns true when a row was added; false for a
// duplicate, n out of range, or an empty line.
bool AddKanjiRow(const DataSource& src, const KanjidicIndex& index, std::size_t n,
                 KanjiRowSink& sink, bool duplicateCheck, bool autoClear);

// The duplicate check of AddKanjiRow alone: whether a row with this caption
// is to be added to sink (for a caller that keeps its rows in another form).
[[nodiscard]] bool KanjiRowWanted(SjisView caption, const KanjiRowSink& sink, bool duplicateCheck,
                                  bool autoClear);

} // namespace lexi::dictdata
