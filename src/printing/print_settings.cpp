/*
 * Reads and writes PrintSettings in the list print section of the settings store, one key per
 * field. Reading starts from default-constructed settings and keeps each default whenever the
 * stored value is missing or unusable: unknown part numbers, orientations other than 0 or 1,
 * unparsable margins or an empty paper name. The zoom is clamped and margins are capped at
 * kMaxMarginMm. Writing stores every field, with margins as decimal text and a missing or empty
 * title as a deleted key, so the two functions round-trip. Small helpers derive the printed title,
 * the header line and each list's orientation.
 */
#include "printing/print_settings.h"

#include "settings/ini_plus.h"
#include "settings/settings_keys.h"

#include <algorithm>
#include <cmath>

namespace lexi::printing {

namespace {

using settings::keys::kListPrintSection;

// The idents of section "Setup".
constexpr std::string_view kTitle = "Title";
constexpr std::string_view kHeaderText = "HeaderText";
constexpr std::string_view kFooterText = "FooterText";
constexpr std::string_view kHeaderFont = "HeaderFont";
constexpr std::string_view kFooterFont = "FooterFont";
constexpr std::string_view kBodyFont = "BodyFont";
// Index 0, 1 and 2 are the left, centre and right parts, in the same order as the parts arrays.
constexpr std::array<std::string_view, 3> kHeaderParts{"HeaderLeft", "HeaderCenter", "HeaderRight"};
constexpr std::array<std::string_view, 3> kFooterParts{"FooterLeft", "FooterCenter", "FooterRight"};
constexpr std::string_view kPageFrames = "PageFrames";
constexpr std::string_view kPrintGridlines = "PrintGridlines";
constexpr std::string_view kZoom = "Zoom";
constexpr std::string_view kPaperSize = "PaperSize";
constexpr std::string_view kOrientation = "Orientation";
constexpr std::string_view kKanjiOrientation = "KanjiOrientation";
constexpr std::string_view kMarginLeft = "MarginLeft";
constexpr std::string_view kMarginTop = "MarginTop";
constexpr std::string_view kMarginRight = "MarginRight";
constexpr std::string_view kMarginBottom = "MarginBottom";

// The current value is passed as the read default, so a missing key keeps it, and a number
// PartKindFromNumber does not accept also keeps it.
void readParts(const settings::SettingsStore& store, const std::array<std::string_view, 3>& idents,
               std::array<PartKind, 3>& parts) {
    for (std::size_t i = 0; i < parts.size(); ++i) {
        const int n = store.ReadInteger(kListPrintSection, idents[i], static_cast<int>(parts[i]));
        parts[i] = PartKindFromNumber(n).value_or(parts[i]);
    }
}

void writeParts(settings::SettingsStore& store, const std::array<std::string_view, 3>& idents,
                const std::array<PartKind, 3>& parts) {
    for (std::size_t i = 0; i < parts.size(); ++i) {
        store.WriteInteger(kListPrintSection, idents[i], static_cast<int>(parts[i]));
    }
}

// Only 0 and 1 are accepted; any other stored number, or a missing key, gives fallback.
Orientation readOrientation(const settings::SettingsStore& store, std::string_view ident,
                            Orientation fallback) {
    const int n = store.ReadInteger(kListPrintSection, ident, static_cast<int>(fallback));
    return n == 0 ? Orientation::Portrait : n == 1 ? Orientation::Landscape : fallback;
}

double readMargin(const settings::SettingsStore& store, std::string_view ident, double fallback) {
    const auto mm = MillimetresFromText(
        store.ReadString(kListPrintSection, ident, MillimetresToText(fallback)));
    return mm ? std::min(*mm, kMaxMarginMm) : fallback;
}

} // namespace

PrintSettings ReadPrintSettings(const settings::SettingsStore& store) {
    PrintSettings s;
    // An empty stored title counts as none, leaving s.title unset so PrintTitle uses the list's
    // default.
    if (store.ValueExists(kListPrintSection, kTitle)) {
        std::string title = store.ReadString(kListPrintSection, kTitle, "");
        if (!title.empty()) {
            s.title = std::move(title);
        }
    }
    s.headerText = store.ReadString(kListPrintSection, kHeaderText, s.headerText);
    s.footerText = store.ReadString(kListPrintSection, kFooterText, s.footerText);
    const PrintSettings defaults;
    store.ReadFont(kListPrintSection, kHeaderFont, s.headerFont, defaults.headerFont);
    store.ReadFont(kListPrintSection, kFooterFont, s.footerFont, defaults.footerFont);
    store.ReadFont(kListPrintSection, kBodyFont, s.bodyFont, defaults.bodyFont);
    readParts(store, kHeaderParts, s.headerParts);
    readParts(store, kFooterParts, s.footerParts);
    s.pageFrames = store.ReadBool(kListPrintSection, kPageFrames, s.pageFrames);
    s.printGridlines = store.ReadBool(kListPrintSection, kPrintGridlines, s.printGridlines);
    // The zoom is clamped to the zoom bar's range.
    s.zoom = std::clamp(store.ReadInteger(kListPrintSection, kZoom, s.zoom), kMinZoom, kMaxZoom);
    const std::string paper = store.ReadString(kListPrintSection, kPaperSize, s.paperSize);
    if (!paper.empty()) {
        s.paperSize = paper;
    }
    s.orientation = readOrientation(store, kOrientation, s.orientation);
    s.kanjiOrientation = readOrientation(store, kKanjiOrientation, s.kanjiOrientation);
    s.margins.left = readMargin(store, kMarginLeft, s.margins.left);
    s.margins.top = readMargin(store, kMarginTop, s.margins.top);
    s.margins.right = readMargin(store, kMarginRight, s.margins.right);
    s.margins.bottom = readMargin(store, kMarginBottom, s.margins.bottom);
    return s;
}

void WritePrintSettings(settings::SettingsStore& store, const PrintSettings& s) {
    // A missing or empty title deletes the key, which ReadPrintSettings reads back as no title.
    if (s.title && !s.title->empty()) {
        store.WriteString(kListPrintSection, kTitle, *s.title);
    } else {
        store.DeleteKey(kListPrintSection, kTitle);
    }
    store.WriteString(kListPrintSection, kHeaderText, s.headerText);
    store.WriteString(kListPrintSection, kFooterText, s.footerText);
    store.WriteFont(kListPrintSection, kHeaderFont, s.headerFont);
    store.WriteFont(kListPrintSection, kFooterFont, s.footerFont);
    store.WriteFont(kListPrintSection, kBodyFont, s.bodyFont);
    writeParts(store, kHeaderParts, s.headerParts);
    writeParts(store, kFooterParts, s.footerParts);
    store.WriteBool(kListPrintSection, kPageFrames, s.pageFrames);
    store.WriteBool(kListPrintSection, kPrintGridlines, s.printGridlines);
    store.WriteInteger(kListPrintSection, kZoom, std::clamp(s.zoom, kMinZoom, kMaxZoom));
    store.WriteString(kListPrintSection, kPaperSize, s.paperSize);
    store.WriteInteger(kListPrintSection, kOrientation, static_cast<int>(s.orientation));
    store.WriteInteger(kListPrintSection, kKanjiOrientation, static_cast<int>(s.kanjiOrientation));
    store.WriteString(kListPrintSection, kMarginLeft, MillimetresToText(s.margins.left));
    store.WriteString(kListPrintSection, kMarginTop, MillimetresToText(s.margins.top));
    store.WriteString(kListPrintSection, kMarginRight, MillimetresToText(s.margins.right));
    store.WriteString(kListPrintSection, kMarginBottom, MillimetresToText(s.margins.bottom));
}

// A title that is present is returned as is, even when empty; only a missing one falls back to the
// list's default.
std::string PrintTitle(const PrintSettings& s, ListId list) {
    return s.title ? *s.title : DefaultPrintTitle(list);
}

// An empty header text prints the title in its place.
std::string HeaderLineText(const PrintSettings& s, ListId list) {
    return s.headerText.empty() ? PrintTitle(s, list) : s.headerText;
}

// The Kanji list has its own stored orientation; every other list shares the other one.
Orientation OrientationFor(const PrintSettings& s, ListId list) noexcept {
    return list == ListId::Kanji ? s.kanjiOrientation : s.orientation;
}

void SetOrientationFor(PrintSettings& s, ListId list, Orientation orientation) noexcept {
    (list == ListId::Kanji ? s.kanjiOrientation : s.orientation) = orientation;
}

// NaN, infinities and negative values become 0. Values are capped at 1e9 so the rounding cannot
// overflow a long long. At most one decimal is written, and none when it is zero: 12.34 gives 123
// tenths, "12.3"; 5.96 gives 60 tenths, "6".
std::string MillimetresToText(double mm) {
    if (!std::isfinite(mm) || mm < 0) {
        mm = 0;
    }
    const long long tenths = std::llround(std::min(mm, 1e9) * 10);
    std::string out = std::to_string(tenths / 10);
    if (tenths % 10 != 0) {
        out += '.';
        out += static_cast<char>('0' + tenths % 10);
    }
    return out;
}

// Accepts digits, then optionally a point followed by at least one digit, and nothing else.
// "12.25" gives 12.25, while "", ".5", "7." and "-1" give nullopt.
std::optional<double> MillimetresFromText(std::string_view text) {
    double value = 0;
    std::size_t i = 0;
    std::size_t digits = 0;
    for (; i < text.size() && text[i] >= '0' && text[i] <= '9'; ++i, ++digits) {
        value = value * 10 + (text[i] - '0');
    }
    if (digits == 0) {
        return std::nullopt;
    }
    if (i < text.size() && text[i] == '.') {
        ++i;
        double scale = 0.1;
        std::size_t decimals = 0;
        for (; i < text.size() && text[i] >= '0' && text[i] <= '9'; ++i, ++decimals) {
            value += (text[i] - '0') * scale;
            scale /= 10;
        }
        if (decimals == 0) {
            return std::nullopt;
        }
    }
    // Any trailing character, such as a space or a unit, rejects the whole text.
    if (i != text.size()) {
        return std::nullopt;
    }
    return value;
}

} // namespace lexi::printing
