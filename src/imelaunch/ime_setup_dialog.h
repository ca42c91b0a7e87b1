#pragma once
// "Setup Japanese Font Display System": the program to start, whether to
// start it with Lexidori, and which windows to close when Lexidori closes.

#include "imelaunch/display_settings.h"

#include <QDialog>

#include <optional>

class QCheckBox;
class QFileDialog;
class QLineEdit;

namespace lexi::imelaunch {

class TdlgIMEsetup : public QDialog {
    Q_OBJECT

  public:
    // The controls start with `current`. Without `canCloseWindows` (the
    // platform lists no windows of other programs) the dialog says that
    // closing windows on exit does nothing here.
    TdlgIMEsetup(const DisplaySystemSettings& current, bool canCloseWindows,
                 QWidget* parent = nullptr);

    // The controls' values, the texts as typed.
    [[nodiscard]] DisplaySystemSettings values() const;

    // Prepares the open dialog "Select Program To Run" (object name
    // exeOpenDialog) of "&Browse...": an existing file, starting at the root
    // folder, the filter "Executable (*.exe)" and, where programs have no
    // ".exe", "All Executable Files" (selected there); there only files the
    // user may run are listed.
    static void prepareProgramDialog(QFileDialog& dialog);

    // Shows the dialog modally; the new values on OK, nothing on Cancel.
    [[nodiscard]] static std::optional<DisplaySystemSettings>
    edit(const DisplaySystemSettings& current, bool canCloseWindows, QWidget* parent);

  private:
    void browse();

    QCheckBox* m_chkAutoRunIME;
    QLineEdit* m_txtIMEpath;
    QCheckBox* m_chkIMEautoclose;
    QLineEdit* m_txtIMEwindow;
};

} // namespace lexi::imelaunch
