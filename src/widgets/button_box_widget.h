#pragma once
// The OK/Cancel buttons at the foot of a dialog.

class QDialog;
class QDialogButtonBox;

namespace lexi::widgets {

// A button box child of dialog holding "OK" (object name btnOK, the default
// button, accepts the dialog) and "Cancel" (btnCancel, rejects it). The
// caller places it in the dialog's layout.
[[nodiscard]] QDialogButtonBox* AddOkCancelButtons(QDialog* dialog);

} // namespace lexi::widgets
