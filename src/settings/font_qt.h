#pragma once
// FontSpec <-> QFont and colour values <-> QColor (QtGui only). System
// colours (clWindowText, clWindow, clHighlight, ...) resolve through the
// matching QPalette role when a font is applied.

#include <optional>

#include <QColor>
#include <QFont>
#include <QPalette>

#include "settings/font_spec.h"

namespace lexi::settings {

// The QFont of a FontSpec: family, styles, and the size in points (a
// negative size is a pixel height; 0 keeps QFont's default size), brought
// into the sane range by SaneFontSize.
[[nodiscard]] QFont toQFont(const FontSpec& fontSpec);

// The FontSpec of a QFont with the given colour. A font sized in pixels gets
// a negative size.
[[nodiscard]] FontSpec fontSpecFromQFont(const QFont& font, Colour colour);

// The palette role a system colour stands for (clWindowText -> WindowText,
// clWindow -> Base, clHighlight -> Highlight, clBtnFace -> Button, clInfoBk ->
// ToolTipBase, ...); nothing for other values and unknown indexes.
[[nodiscard]] std::optional<QPalette::ColorRole> paletteRoleOf(Colour colour);

// The QColor of a colour value: system colours from `palette` (clGrayText
// from its disabled text colour; an unknown index gives WindowText),
// clDefault gives the palette's WindowText, clNone an invalid QColor (keep
// the current colour), any other value its red, green and blue bytes.
[[nodiscard]] QColor resolveColour(Colour colour, const QPalette& palette);

// The colour value 0x00BBGGRR of a QColor (alpha dropped).
[[nodiscard]] Colour colourFromQColor(const QColor& color);

// Applies a font's colour to a palette as its text colours (WindowText and
// Text); a colour that resolves to an invalid QColor leaves the palette as is.
void applyFontColour(QPalette& palette, Colour colour);

} // namespace lexi::settings
