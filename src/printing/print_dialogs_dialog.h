#pragma once
// PrintPrompts answered with the platform's print and page setup dialogs,
// the Print Options dialog, a save dialog and a message box.

#include "printing/print_prompts.h"

namespace lexi::printing {

class PrintDialogs final : public PrintPrompts {
  public:
    bool choosePrinter(QWidget* parent, QPrinter& printer, int pageCount) override;
    bool pageSetup(QWidget* parent, QPrinter& printer) override;
    std::optional<PrintSettings> printOptions(QWidget* parent, const PrintSettings& current,
                                              const QString& listTitle) override;
    std::optional<QString> choosePdfFile(QWidget* parent, const QString& suggestedName) override;
    void showError(QWidget* parent, const QString& message) override;
};

} // namespace lexi::printing
