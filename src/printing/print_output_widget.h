#pragma once
// The pages of a print job on Qt's print support: PrinterOutput prints them
// through the platform's print dialog, writes them as a PDF and shows them
// in the preview window, and puts the page setup dialog over a printer. The
// questions that need a printer go through PrinterPrompts.

#include "printing/page_painter_widget.h"
#include "printing/print_job.h"
#include "printing/print_prompts.h"

#include <QString>

#include <filesystem>
#include <functional>

class QPagedPaintDevice;
class QPrinter;
class QTextDocument;
class QWidget;

namespace lexi::printing {

// The print commands' questions with the two that work on a printer.
class PrinterPrompts : public PrintPrompts {
  public:
    // The platform's print dialog for printer, offering pages 1 to
    // pageCount with all of them chosen. False when cancelled; on OK the
    // printer holds the choices (printer or file, page range, copies).
    virtual bool choosePrinter(QPrinter& printer, int pageCount) = 0;
    // The platform's page setup dialog on printer's page layout. False when
    // cancelled.
    virtual bool pageSetup(QPrinter& printer) = 0;
};

class PrinterOutput final : public PrintOutput {
  public:
    // prompts must outlive the output; parent is the preview's parent.
    explicit PrinterOutput(PrinterPrompts& prompts, QWidget* parent = nullptr);

    void preview(ListPrinting& printing, const PrintJob& job) override;
    Status print(const PrintJob& job) override;
    Status writePdf(const PrintJob& job, const std::filesystem::path& path) override;
    std::optional<PageSetup> pageSetup(const PageSetup& current) override;

  private:
    PrinterPrompts& m_prompts;
    QWidget* m_parent;
};

// The cells of job as the painter draws them: its headings, widths and
// rows, each row's cells in the job's column order.
[[nodiscard]] PrintTable PrintTableOf(const PrintJob& job);

// Sets device's paper, orientation and margins to setup (the paper and
// orientation alone when the paper cannot take the margins).
void ApplyPageLayout(QPagedPaintDevice& device, const PageSetup& setup);

// Writes the pages of table as a PDF document titled `title` to path,
// replacing the file only once the whole document is written. An error
// message when there are no pages or the file cannot be written.
[[nodiscard]] Status WriteTablePdf(const PrintTable& table, const PrintSettings& printSettings,
                                   const QString& title, const std::filesystem::path& path);

// Why a printout on printer could not start: the file that cannot be
// written, no printer available, or the printer named.
[[nodiscard]] QString printStartError(const QPrinter& printer);

// The local time now, for the date and time parts.
[[nodiscard]] PrintClock clockNow();

// Prints through the platform's print dialog (no page range offered) under
// the job title `title`: render draws the whole document on the chosen
// printer (a text control's own printing). Cancel prints nothing; a
// printout that cannot start is reported through prompts.
// render returns the corrections the PDF's text maps need for what it drew
// (used when the printout goes to a PDF file).
void printWithDialog(const QString& title, PrinterPrompts& prompts,
                     const std::function<TextFixes(QPrinter&)>& render);

// Prints a text document on printer with the text engine's own page
// layout, its font without optional shaping as the lists are printed (so
// a PDF's text reads back as printed).
// Returns the corrections a PDF of it needs.
TextFixes printTextDocument(const QTextDocument& document, QPrinter& printer);

} // namespace lexi::printing
