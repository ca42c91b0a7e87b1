#pragma once
// The font dialog of the font commands: a font dialog preset with a font and
// its colour, with effects (underline, strike-out) and a colour button, and
// optionally an Apply button that changes nothing.

#include "settings/font_spec.h"

#include <QFont>

#include <optional>

class QWidget;

namespace lexi::app {

struct FontChoice {
    QFont font;
    settings::Colour colour;
};

// Runs the dialog modally. withApply: show an Apply button (pressing it
// changes nothing). Returns the chosen font and colour on OK, nothing on
// Cancel.
[[nodiscard]] std::optional<FontChoice> chooseFont(QWidget* parent, const QFont& initial,
                                                   settings::Colour colour, bool withApply);

} // namespace lexi::app
