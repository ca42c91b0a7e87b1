#pragma once
// The dialogs printing asks the user through. The window passes a
// PrintDialogs (print_dialogs_dialog.h); tests pass scripted answers.

#include "printing/print_settings.h"

#include <QString>

#include <optional>

class QPrinter;
class QWidget;

namespace lexi::printing {

class PrintPrompts {
  public:
    virtual ~PrintPrompts() = default;

    // The platform's print dialog for printer, offering pages 1 to
    // pageCount with all of them chosen. False when cancelled; on OK the
    // printer holds the choices (printer or file, page range, copies).
    virtual bool choosePrinter(QWidget* parent, QPrinter& printer, int pageCount) = 0;
    // The platform's page setup dialog (margins, paper size, orientation)
    // on printer's page layout. False when cancelled.
    virtual bool pageSetup(QWidget* parent, QPrinter& printer) = 0;
    // The "Print Options" dialog showing current; listTitle is what the
    // title would be while none is stored. The edited settings on OK,
    // nothing on Cancel.
    virtual std::optional<PrintSettings> printOptions(QWidget* parent, const PrintSettings& current,
                                                      const QString& listTitle) = 0;
    // The save dialog for a PDF file, proposing suggestedName; the path, or
    // nothing when cancelled.
    virtual std::optional<QString> choosePdfFile(QWidget* parent, const QString& suggestedName) = 0;
    // An error box with OK.
    virtual void showError(QWidget* parent, const QString& message) = 0;
};

} // namespace lexi::printing
