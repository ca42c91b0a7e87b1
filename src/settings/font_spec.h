#pragma once
// A font as the settings store keeps it (face name, size, four styles, colour)
// and the colour text of the font string: a colour constant's name such as
// "clRed" or "clWindowText", or "$" and eight hex digits of the value.
// Plain C++; the Qt side (QFont, QColor, QPalette) is in font_qt.h.

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace lexi::settings {

// A colour value 0x00BBGGRR (blue in the highest of the three bytes). The
// system colours are 0x80000000 plus an index (see the constants below);
// clNone and clDefault are special values.
using Colour = std::uint32_t;

namespace colours {
inline constexpr Colour clBlack = 0x000000;
inline constexpr Colour clMaroon = 0x000080;
inline constexpr Colour clGreen = 0x008000;
inline constexpr Colour clOlive = 0x008080;
inline constexpr Colour clNavy = 0x800000;
inline constexpr Colour clPurple = 0x800080;
inline constexpr Colour clTeal = 0x808000;
inline constexpr Colour clGray = 0x808080;
inline constexpr Colour clSilver = 0xC0C0C0;
inline constexpr Colour clRed = 0x0000FF;
inline constexpr Colour clLime = 0x00FF00;
inline constexpr Colour clYellow = 0x00FFFF;
inline constexpr Colour clBlue = 0xFF0000;
inline constexpr Colour clFuchsia = 0xFF00FF;
inline constexpr Colour clAqua = 0xFFFF00;
inline constexpr Colour clWhite = 0xFFFFFF;
inline constexpr Colour clMoneyGreen = 0xC0DCC0;
inline constexpr Colour clSkyBlue = 0xF0CAA6;
inline constexpr Colour clCream = 0xF0FBFF;
inline constexpr Colour clMedGray = 0xA4A0A0;
inline constexpr Colour clNone = 0x1FFFFFFF;
inline constexpr Colour clDefault = 0x20000000;

inline constexpr Colour kSystemColourBase = 0x80000000;
inline constexpr Colour clScrollBar = kSystemColourBase + 0;
inline constexpr Colour clBackground = kSystemColourBase + 1;
inline constexpr Colour clActiveCaption = kSystemColourBase + 2;
inline constexpr Colour clInactiveCaption = kSystemColourBase + 3;
inline constexpr Colour clMenu = kSystemColourBase + 4;
inline constexpr Colour clWindow = kSystemColourBase + 5;
inline constexpr Colour clWindowFrame = kSystemColourBase + 6;
inline constexpr Colour clMenuText = kSystemColourBase + 7;
inline constexpr Colour clWindowText = kSystemColourBase + 8;
inline constexpr Colour clCaptionText = kSystemColourBase + 9;
inline constexpr Colour clActiveBorder = kSystemColourBase + 10;
inline constexpr Colour clInactiveBorder = kSystemColourBase + 11;
inline constexpr Colour clAppWorkSpace = kSystemColourBase + 12;
inline constexpr Colour clHighlight = kSystemColourBase + 13;
inline constexpr Colour clHighlightText = kSystemColourBase + 14;
inline constexpr Colour clBtnFace = kSystemColourBase + 15;
inline constexpr Colour clBtnShadow = kSystemColourBase + 16;
inline constexpr Colour clGrayText = kSystemColourBase + 17;
inline constexpr Colour clBtnText = kSystemColourBase + 18;
inline constexpr Colour clInactiveCaptionText = kSystemColourBase + 19;
inline constexpr Colour clBtnHighlight = kSystemColourBase + 20;
inline constexpr Colour cl3DDkShadow = kSystemColourBase + 21;
inline constexpr Colour cl3DLight = kSystemColourBase + 22;
inline constexpr Colour clInfoText = kSystemColourBase + 23;
inline constexpr Colour clInfoBk = kSystemColourBase + 24;
} // namespace colours

// True for 0x80000000 plus an index (a colour taken from the system palette).
[[nodiscard]] constexpr bool isSystemColour(Colour c) noexcept {
    return (c & 0xFF000000u) == colours::kSystemColourBase;
}
// The index of a system colour (0 for clScrollBar, 24 for clInfoBk, ...).
[[nodiscard]] constexpr std::uint32_t systemColourIndex(Colour c) noexcept {
    return c & 0x00FFFFFFu;
}

// A font as stored in the settings. The face name is UTF-8.
struct FontSpec {
    std::string name;
    int size = 8; // points; a negative size is a height in pixels
    bool bold = false;
    bool italic = false;
    bool underline = false;
    bool strikeOut = false;
    Colour colour = colours::clWindowText;

    friend bool operator==(const FontSpec&, const FontSpec&) = default;
};

// The sizes a stored font is shown at: points from kMinFontPoints to
// kMaxFontPoints, pixel heights from kMinFontPixels to kMaxFontPixels.
inline constexpr int kMinFontPoints = 4;
inline constexpr int kMaxFontPoints = 200;
inline constexpr int kMinFontPixels = 5;
inline constexpr int kMaxFontPixels = 270;

// A stored size brought into that range: a positive size (points) or a
// negative one (a pixel height) keeps its kind; 0 (the default size) stays.
[[nodiscard]] int SaneFontSize(int size) noexcept;

// The colour text of a value: the constant's name when the value has one
// ("clRed", "clWindowText"), otherwise "$" and eight upper-case hex digits
// ("$00123456").
[[nodiscard]] std::string colourToText(Colour c);

// Reads a colour text: a constant's name (letter case ignored), "$" and one to
// eight hex digits, or a decimal integer (optionally negative, taken as its
// 32-bit two's complement). Anything else, including an empty text or
// surrounding spaces, gives nothing.
[[nodiscard]] std::optional<Colour> colourFromText(std::string_view text);

// The name of a colour constant, or nothing when the value has no name.
[[nodiscard]] std::optional<std::string_view> colourName(Colour c);

} // namespace lexi::settings
