#pragma once
// The print options of the list printer and where they are kept: the store
// under the fixed key "Lexidori\ListPrint", section "Setup". Lengths are in
// millimetres. Texts (title, header and footer) are UTF-8 display texts.

#include "printing/print_layout.h"
#include "settings/font_spec.h"

#include <array>
#include <optional>
#include <string>
#include <string_view>

namespace lexi::settings {
class SettingsStore;
}

namespace lexi::printing {

enum class Orientation { Portrait = 0, Landscape = 1 };

struct MarginsMm {
    double left = 15;
    double top = 15;
    double right = 15;
    double bottom = 15;

    friend bool operator==(const MarginsMm&, const MarginsMm&) = default;
};

// The preview's zoom range, in percent.
inline constexpr int kMinZoom = 20;
inline constexpr int kMaxZoom = 120;
// The largest margin kept, in millimetres.
inline constexpr double kMaxMarginMm = 100;
// The face the default fonts name: it holds Japanese, so Japanese text is
// drawn (and embedded in a PDF) from it.
inline constexpr std::string_view kDefaultPrintFontName = "Noto Sans CJK JP";

struct PrintSettings {
    // The printed title; nothing until the user stores one, and then each
    // list prints under its own name (DefaultPrintTitle).
    std::optional<std::string> title;
    // The header's and the footer's "Text" part; an empty header text shows
    // the title instead.
    std::string headerText;
    std::string footerText;
    settings::FontSpec headerFont{std::string(kDefaultPrintFontName), 10, true};
    settings::FontSpec footerFont{std::string(kDefaultPrintFontName), 8};
    settings::FontSpec bodyFont{std::string(kDefaultPrintFontName), 9};
    // Left, centre and right parts.
    std::array<PartKind, 3> headerParts{PartKind::Text, PartKind::Empty, PartKind::Date};
    std::array<PartKind, 3> footerParts{PartKind::Empty, PartKind::PageNr, PartKind::Empty};
    // A frame around each page's printable area.
    bool pageFrames = false;
    // Lines between all cells; without them one line under the heading row.
    bool printGridlines = true;
    // The preview's zoom when it opens, kMinZoom to kMaxZoom.
    int zoom = 40;
    // Page setup. The paper is named by its size key ("A4", "Letter", ...).
    std::string paperSize = "A4";
    // Dictionary and Study List (and page setup with no list); the wide
    // Kanji Info list keeps its own, landscape until changed.
    Orientation orientation = Orientation::Portrait;
    Orientation kanjiOrientation = Orientation::Landscape;
    MarginsMm margins;

    friend bool operator==(const PrintSettings&, const PrintSettings&) = default;
};

// The settings in the store's section "Setup"; a value that is missing or
// not valid gives its default (a zoom or margin out of range is clamped).
[[nodiscard]] PrintSettings ReadPrintSettings(const settings::SettingsStore& store);

// Writes every setting to section "Setup"; the title only when it holds a
// text (an empty or missing title removes "Title", so the lists print under
// their own names again). The caller flushes the store.
void WritePrintSettings(settings::SettingsStore& store, const PrintSettings& printSettings);

// The title `list` prints under: the stored title, or the list's own
// name while none is stored.
[[nodiscard]] std::string PrintTitle(const PrintSettings& printSettings, ListId list);

// What the header's "Text" part shows: the header text, or the title when
// the header text is empty.
[[nodiscard]] std::string HeaderLineText(const PrintSettings& printSettings, ListId list);

// The orientation `list` prints in (the Kanji Info list's own for Kanji,
// the common one for any other id), and its setter.
[[nodiscard]] Orientation OrientationFor(const PrintSettings& printSettings, ListId list) noexcept;
void SetOrientationFor(PrintSettings& printSettings, ListId list, Orientation orientation) noexcept;

// A length in millimetres as stored: at most one decimal, no trailing ".0"
// ("15", "12.7"). Parsing takes digits with an optional "." and decimals;
// nothing for anything else (signs, blanks, exponents, an empty text).
[[nodiscard]] std::string MillimetresToText(double mm);
[[nodiscard]] std::optional<double> MillimetresFromText(std::string_view text);

} // namespace lexi::printing
