#pragma once
// The questions the print commands ask the user. The window answers with
// its dialogs (print_dialogs_dialog.h); tests with scripted answers. Texts
// are UTF-8.

#include "printing/print_settings.h"

#include <filesystem>
#include <optional>
#include <string>

namespace lexi::printing {

class PrintPrompts {
  public:
    virtual ~PrintPrompts() = default;

    // The "Print Options" dialog showing current; listTitle is what the
    // title would be while none is stored. The edited settings on OK,
    // nothing on Cancel.
    virtual std::optional<PrintSettings> printOptions(const PrintSettings& current,
                                                      const std::string& listTitle) = 0;
    // The save dialog for a PDF file, proposing suggestedName; the path, or
    // nothing when cancelled.
    virtual std::optional<std::filesystem::path>
    choosePdfFile(const std::string& suggestedName) = 0;
    // An error box with OK.
    virtual void showError(const std::string& message) = 0;
};

} // namespace lexi::printing
