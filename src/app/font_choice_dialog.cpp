/*
 * Runs Qt's non-native font dialog with an added Colour button and, when asked, an Apply button.
 * The colour is kept in a local that the Colour button's handler updates, and it is returned with
 * the selected font only when the dialog is accepted.
 */
#include "app/font_choice_dialog.h"

#include "settings/font_qt.h"

#include <QColorDialog>
#include <QDialogButtonBox>
#include <QFontDialog>
#include <QPushButton>

namespace lexi::app {

std::optional<FontChoice> chooseFont(QWidget* parent, const QFont& initial, settings::Colour colour,
                                     bool withApply) {
    QFontDialog dialog(initial, parent);
    dialog.setObjectName(QStringLiteral("dlgFont"));
    dialog.setOption(QFontDialog::DontUseNativeDialog, true);
    settings::Colour chosen = colour;
    // The extra buttons go into the dialog's own button box; if no such child is found, the dialog
    // runs without Colour and Apply.
    if (auto* box = dialog.findChild<QDialogButtonBox*>()) {
        QPushButton* colourButton =
            box->addButton(QStringLiteral("&Colour..."), QDialogButtonBox::ActionRole);
        colourButton->setObjectName(QStringLiteral("btnFontColour"));
        // The handler writes chosen by reference; it can fire only while exec below runs, so
        // chosen is still in scope.
        QObject::connect(colourButton, &QPushButton::clicked, &dialog, [&dialog, &chosen] {
            const QColor c =
                QColorDialog::getColor(settings::resolveColour(chosen, dialog.palette()), &dialog);
            // A cancelled colour dialog gives an invalid QColor, which leaves the previous colour
            // in place.
            if (c.isValid()) {
                chosen = settings::colourFromQColor(c);
            }
        });
        if (withApply) {
            // Apply is offered, and pressing it changes nothing.
            QPushButton* apply = box->addButton(QDialogButtonBox::Apply);
            apply->setObjectName(QStringLiteral("btnFontApply"));
        }
    }
    if (dialog.exec() != QDialog::Accepted) {
        return std::nullopt;
    }
    // If Colour was never used, the colour returned is the one passed in.
    return FontChoice{dialog.selectedFont(), chosen};
}

} // namespace lexi::app
