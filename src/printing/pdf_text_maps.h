#pragma once
// Makes the text of a PDF read back as it was printed where a font gives
// several characters one glyph. A PDF's ToUnicode map gives each glyph one
// text; Qt's PDF writer gives a shared glyph the lowest code point that uses
// it, so 手 comes back as U+2F3F KANGXI RADICAL HAND, 戸 as 戶, 〈 as U+2329
// and ・ as ‧, and searching the PDF for what was printed finds nothing.
// These functions put the drawn characters back into the maps.

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace lexi::printing {

// One correction: a map entry that reads `readBack` was drawn as `drawn`.
struct TextFix {
    char32_t readBack;
    char32_t drawn;

    friend bool operator==(const TextFix&, const TextFix&) = default;
};

// A set of corrections, one per read-back character (the first given for
// a character wins).
class TextFixes {
  public:
    TextFixes() = default;
    explicit TextFixes(std::vector<TextFix> fixes);

    // Every radical and stroke to its equivalent ideograph: the correction
    // for a PDF whose drawn characters are not known.
    [[nodiscard]] static TextFixes Radicals();

    [[nodiscard]] std::optional<char32_t> drawnFor(char32_t readBack) const;
    [[nodiscard]] bool empty() const noexcept { return m_fixes.empty(); }
    [[nodiscard]] const std::vector<TextFix>& fixes() const noexcept { return m_fixes; }

  private:
    std::vector<TextFix> m_fixes; // ascending by readBack
};

// The characters a printout drew, collected while it is drawn.
class DrawnCharacters {
  public:
    // Adds the characters of UTF-16 text (a lone surrogate counts as itself).
    void add(std::u16string_view text);
    [[nodiscard]] bool contains(char32_t c) const noexcept;
    // The characters in ascending order.
    [[nodiscard]] std::vector<char32_t> list() const;

  private:
    std::vector<std::uint64_t> m_bits; // one bit per code point, grown on demand
};

// The corrections one font calls for. bmpGlyphs holds the font's glyph of
// each code point below 0x10000 (0 for none); drawnGlyphs the glyph this
// font drew for each drawn character. Every code point that shares a drawn
// character's glyph and was not drawn itself reads back as that character.
[[nodiscard]] std::vector<TextFix>
SharedGlyphFixes(const std::vector<std::uint32_t>& bmpGlyphs,
                 const std::vector<std::pair<char32_t, std::uint32_t>>& drawnGlyphs,
                 const DrawnCharacters& drawn);

// The corrections for a printout that drew `drawn`: those of its fonts
// (fontFixes, from SharedGlyphFixes), then each radical whose ideograph was
// drawn while the radical itself was not.
[[nodiscard]] TextFixes DrawnTextFixes(const DrawnCharacters& drawn,
                                       std::vector<TextFix> fontFixes);

// Rewrites one ToUnicode CMap (the text of its stream): every code whose
// text is a single character with a correction gets the drawn character;
// all mappings are written out as single codes (bfchar). Nothing when no
// code needed it, or when the text is not a CMap with a codespace and
// bfrange/bfchar sections this can read.
[[nodiscard]] std::optional<std::string> FixTextMap(std::string_view cmap, const TextFixes& fixes);

// A whole PDF as Qt's PDF writer leaves it (a classic cross-reference table,
// ToUnicode streams not compressed) with an incremental update appended
// that replaces each ToUnicode CMap FixTextMap changes. Only the streams of
// the objects the cross-reference table lists are read as maps. The
// original bytes stay as they are. Returns the PDF unchanged when no map
// needs it or when the file is not laid out as expected.
[[nodiscard]] std::string WithFixedTextMaps(std::string pdf, const TextFixes& fixes);

// FixTextMap and WithFixedTextMaps with the radical corrections alone.
[[nodiscard]] std::optional<std::string> MapRadicalsToIdeographs(std::string_view cmap);
[[nodiscard]] std::string WithIdeographTextMaps(std::string pdf);

} // namespace lexi::printing
