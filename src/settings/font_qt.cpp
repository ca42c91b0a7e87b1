/*
 * Converts the stored font and colour forms to and from Qt's. toQFont and fontSpecFromQFont map a
 * FontSpec to and from a QFont. resolveColour turns a colour value into a QColor, looking system
 * colours up in a QPalette through the kSystemRoles table that paletteRoleOf indexes by system
 * colour index. applyFontColour puts the resolved colour into a palette's text roles, and
 * colourFromQColor packs a QColor back into the 0x00BBGGRR form.
 */
#include "settings/font_qt.h"

#include <array>

namespace lexi::settings {
namespace {

// Palette role of each system colour index 0..24 (clScrollBar .. clInfoBk).
constexpr std::array<QPalette::ColorRole, 25> kSystemRoles{
    QPalette::Button,          // clScrollBar
    QPalette::Window,          // clBackground (the desktop)
    QPalette::Highlight,       // clActiveCaption
    QPalette::Mid,             // clInactiveCaption
    QPalette::Window,          // clMenu
    QPalette::Base,            // clWindow
    QPalette::Shadow,          // clWindowFrame
    QPalette::WindowText,      // clMenuText
    QPalette::WindowText,      // clWindowText
    QPalette::HighlightedText, // clCaptionText
    QPalette::Window,          // clActiveBorder
    QPalette::Window,          // clInactiveBorder
    QPalette::Dark,            // clAppWorkSpace
    QPalette::Highlight,       // clHighlight
    QPalette::HighlightedText, // clHighlightText
    QPalette::Button,          // clBtnFace
    QPalette::Dark,            // clBtnShadow
    QPalette::Text,            // clGrayText (taken from the disabled group)
    QPalette::ButtonText,      // clBtnText
    QPalette::HighlightedText, // clInactiveCaptionText
    QPalette::Light,           // clBtnHighlight
    QPalette::Shadow,          // cl3DDkShadow
    QPalette::Midlight,        // cl3DLight
    QPalette::ToolTipText,     // clInfoText
    QPalette::ToolTipBase,     // clInfoBk
};

} // namespace

QFont toQFont(const FontSpec& fontSpec) {
    QFont font;
    font.setFamily(
        QString::fromUtf8(fontSpec.name.data(), static_cast<qsizetype>(fontSpec.name.size())));
    // A damaged or absurd stored size would leave the text unreadable or
    // not drawn at all.
    const int size = SaneFontSize(fontSpec.size);
    if (size > 0) {
        font.setPointSize(size);
    } else if (size < 0) {
        font.setPixelSize(-size);
    }
    font.setBold(fontSpec.bold);
    font.setItalic(fontSpec.italic);
    font.setUnderline(fontSpec.underline);
    font.setStrikeOut(fontSpec.strikeOut);
    return font;
}

FontSpec fontSpecFromQFont(const QFont& font, Colour colour) {
    FontSpec fontSpec;
    fontSpec.name = font.family().toStdString();
    // QFont reports -1 for the unit that was not set, so a pixel-sized font reaches the pixel
    // branch. When neither is positive, size keeps FontSpec's default of 8.
    if (font.pointSize() > 0) {
        fontSpec.size = font.pointSize();
    } else if (font.pixelSize() > 0) {
        fontSpec.size = -font.pixelSize();
    }
    fontSpec.bold = font.bold();
    fontSpec.italic = font.italic();
    fontSpec.underline = font.underline();
    fontSpec.strikeOut = font.strikeOut();
    fontSpec.colour = colour;
    return fontSpec;
}

std::optional<QPalette::ColorRole> paletteRoleOf(Colour colour) {
    // The index must be below 25, the table's size. For example, 0x80000019 is a system colour
    // with no role and gives nothing.
    if (!isSystemColour(colour) || systemColourIndex(colour) >= kSystemRoles.size()) {
        return std::nullopt;
    }
    return kSystemRoles[systemColourIndex(colour)];
}

QColor resolveColour(Colour colour, const QPalette& palette) {
    // clNone and clDefault are tested before the byte extraction below, which would otherwise read
    // them as white (0x1FFFFFFF) and black (0x20000000).
    if (colour == colours::clNone) {
        return {};
    }
    if (colour == colours::clDefault) {
        return palette.color(QPalette::WindowText);
    }
    if (isSystemColour(colour)) {
        if (colour == colours::clGrayText) {
            return palette.color(QPalette::Disabled, QPalette::Text);
        }
        // The WindowText fallback applies only to system colours whose index lies past the table.
        return palette.color(paletteRoleOf(colour).value_or(QPalette::WindowText));
    }
    // The top byte is ignored. For example, 0x0000FF (clRed) gives QColor(255, 0, 0).
    return QColor(static_cast<int>(colour & 0xFF), static_cast<int>((colour >> 8) & 0xFF),
                  static_cast<int>((colour >> 16) & 0xFF));
}

Colour colourFromQColor(const QColor& color) {
    // toRgb converts a colour held in another spec (HSV, CMYK) so that red(), green() and blue()
    // give its components. For example, QColor(0, 128, 255) gives 0xFF8000.
    const QColor rgb = color.toRgb();
    return static_cast<Colour>(rgb.red()) | (static_cast<Colour>(rgb.green()) << 8) |
           (static_cast<Colour>(rgb.blue()) << 16);
}

void applyFontColour(QPalette& palette, Colour colour) {
    // Resolving comes first, against the palette as it is, so clDefault copies the current
    // WindowText into Text as well.
    const QColor resolved = resolveColour(colour, palette);
    if (!resolved.isValid()) {
        return;
    }
    palette.setColor(QPalette::WindowText, resolved);
    palette.setColor(QPalette::Text, resolved);
}

} // namespace lexi::settings
