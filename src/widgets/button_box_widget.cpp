/*
 * Builds the OK/Cancel box of a dialog: the buttons' roles make the box emit accepted or rejected,
 * which are wired to the dialog's accept and reject, and OK is the default button.
 */
#include "widgets/button_box_widget.h"

#include <QDialog>
#include <QDialogButtonBox>
#include <QPushButton>

namespace lexi::widgets {

QDialogButtonBox* AddOkCancelButtons(QDialog* dialog) {
    auto* buttons = new QDialogButtonBox(dialog);
    QPushButton* ok = buttons->addButton(QStringLiteral("OK"), QDialogButtonBox::AcceptRole);
    QPushButton* cancel =
        buttons->addButton(QStringLiteral("Cancel"), QDialogButtonBox::RejectRole);
    ok->setObjectName(QStringLiteral("btnOK"));
    cancel->setObjectName(QStringLiteral("btnCancel"));
    ok->setDefault(true);
    QObject::connect(buttons, &QDialogButtonBox::accepted, dialog, &QDialog::accept);
    QObject::connect(buttons, &QDialogButtonBox::rejected, dialog, &QDialog::reject);
    return buttons;
}

} // namespace lexi::widgets
