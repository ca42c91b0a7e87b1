#pragma once
// The print commands' questions answered with the platform's print and page
// setup dialogs, the Print Options dialog, a save dialog and a message box.

#include "printing/print_output_widget.h"

class QWidget;

namespace lexi::printing {

class PrintDialogs final : public PrinterPrompts {
  public:
    // The dialogs open over parent (none: top-level).
    explicit PrintDialogs(QWidget* parent = nullptr) : m_parent(parent) {}

    bool choosePrinter(QPrinter& printer, int pageCount) override;
    bool pageSetup(QPrinter& printer) override;
    std::optional<PrintSettings> printOptions(const PrintSettings& current,
                                              const std::string& listTitle) override;
    std::optional<std::filesystem::path> choosePdfFile(const std::string& suggestedName) override;
    void showError(const std::string& message) override;

  private:
    QWidget* m_parent;
};

} // namespace lexi::printing
