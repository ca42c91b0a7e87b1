// Status-bar hints of the result lists.

#include "input/list_hints.h"

#include "jtext/ascii.h"
#include "jtext/dbcs.h"
#include "jtext/romaji.h"

namespace lexi::input {
namespace {

// Builds a hint cell by cell; stops quietly at the first missing column.
class HintBuilder {
  public:
    // The span does not own the cells; they must outlive the builder.
    explicit HintBuilder(std::span<const SjisView> cells) : m_cells(cells) {}

    [[nodiscard]] bool has(std::size_t column) const noexcept { return column < m_cells.size(); }
    [[nodiscard]] SjisView cell(std::size_t column) const noexcept {
        return has(column) ? m_cells[column] : SjisView{};
    }

    // Public so the hint functions append to it and return it directly.
    SjisBytes text;

  private:
    std::span<const SjisView> m_cells;
};

// Appends separator + romaji of kana when showRomaji is on and the romaji is
// not empty.
void appendRomaji(SjisBytes& out, std::string_view separator, SjisView kana, bool showRomaji) {
    if (!showRomaji || kana.empty()) {
        return;
    }
    const std::string romaji = jtext::KanaToRomaji(kana);
    if (!romaji.empty()) {
        out += separator;
        out += romaji;
    }
}

// The common shape of the Dictionary and Study List hints.
SjisBytes wordRowHint(std::span<const SjisView> cells, bool showRomaji,
                      std::string_view romajiSeparator, std::string_view freqPrefix) {
    HintBuilder b(cells);
    if (!b.has(0)) {
        return {};
    }
    b.text += b.cell(0);
    if (!b.has(1)) {
        return b.text;
    }
    const SjisView reading = b.cell(1);
    if (!reading.empty()) {
        b.text += " : ";
        b.text += reading;
    }
    // The romaji comes from the Reading, or from the Word when the Reading is empty; it follows
    // the separator even when no " : " Reading was written.
    appendRomaji(b.text, romajiSeparator, reading.empty() ? b.cell(0) : reading, showRomaji);
    if (!b.has(2)) {
        return b.text;
    }
    b.text += " : ";
    b.text += b.cell(2);
    // An empty Frequency cell adds nothing, not an empty bracket.
    if (b.has(3) && !b.cell(3).empty()) {
        b.text += freqPrefix;
        b.text += b.cell(3);
        b.text += "]";
    }
    return b.text;
}

} // namespace

SjisBytes DictRowHint(std::span<const SjisView> cells, bool showRomaji) {
    // The Dictionary hint puts only a space before the romaji, the Study List hint " : ".
    SjisBytes hint = wordRowHint(cells, showRomaji, " ", " [Freq avg ");
    // The Form column, while it is shown: the conjugated word of the text.
    if (cells.size() > 4 && !cells[4].empty()) {
        hint += " [";
        hint += cells[4];
        hint += "]";
    }
    return hint;
}

SjisBytes StudyRowHint(std::span<const SjisView> cells, bool showRomaji) {
    return wordRowHint(cells, showRomaji, " : ", " [Freq ");
}

SjisBytes KanjiRowHint(std::span<const SjisView> cells, bool showRomaji) {
    HintBuilder b(cells);
    if (!b.has(0)) {
        return {};
    }
    b.text += b.cell(0);
    if (!b.has(1)) {
        return b.text;
    }
    const SjisView on = b.cell(1);
    if (!on.empty()) {
        b.text += " : ";
        b.text += on;
        // The On romaji is added only when the On cell is not empty.
        appendRomaji(b.text, " ", on, showRomaji);
    }
    if (!b.has(2)) {
        return b.text;
    }
    // The Kun column is cut before its nanori and radical-name parts before it is shown.
    const SjisView kun = KunPart(b.cell(2));
    if (!kun.empty()) {
        b.text += " : ";
        b.text += kun;
        appendRomaji(b.text, " ", kun, showRomaji);
    }
    if (!b.has(3)) {
        return b.text;
    }
    b.text += " : ";
    b.text += b.cell(3);
    if (b.has(4) && !b.cell(4).empty()) {
        b.text += " : Freq = ";
        b.text += b.cell(4);
    }
    return b.text;
}

SjisView KunPart(SjisView kunColumn) noexcept {
    SjisView part = kunColumn;
    for (const SjisView marker : {SjisView(" nanori: "), SjisView(" rad. name: ")}) {
        // DbcsPos gives a 1-based position, 0 when absent, so p - 1 is where the marker starts.
        const std::size_t p = jtext::DbcsPos(marker, part);
        if (p != 0) {
            // Each marker cuts what the previous one left, so the earlier one wins: "ka rad. name:
            // b nanori: c" becomes "ka rad. name: b", then "ka".
            part = part.substr(0, p - 1);
        }
    }
    return jtext::TrimBlanks(part);
}

} // namespace lexi::input
