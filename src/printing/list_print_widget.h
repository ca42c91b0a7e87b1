#pragma once
// ListPrint, the list printing component: it holds the print settings (kept
// in the store under "Lexidori\ListPrint"), the list assigned to it, the
// printer, and the preview of the pages, which it draws below the preview
// window's toolbar. Printing, the PDF export and the preview all get their
// pages from the same PagePainter.

#include "jtext/result.h"
#include "printing/page_painter_widget.h"
#include "printing/print_settings.h"

#include <QPrinter>
#include <QWidget>

#include <functional>
#include <memory>

class QPrintPreviewWidget;
class QTextDocument;

namespace lexi::settings {
class TIniPlus;
}

namespace lexi::printing {

class PrintPrompts;

class ListPrintWidget final : public QWidget {
    Q_OBJECT

  public:
    // Reads the print settings from store; store and prompts must outlive
    // the widget. Object name "ListPrint".
    ListPrintWidget(settings::TIniPlus& store, PrintPrompts& prompts, QWidget* parent = nullptr);
    ~ListPrintWidget() override;

    // The list to print (a copy of its rows); the next rebuild lays it out.
    void assignTable(PrintTable table);
    [[nodiscard]] const PrintTable& table() const noexcept { return m_table; }
    [[nodiscard]] const PrintSettings& printSettings() const noexcept { return m_settings; }
    // The title of the printout (the stored title or the list's own name).
    [[nodiscard]] QString title() const;

    // Lays the assigned list out on pages again (wait cursor meanwhile).
    // Afterwards the page count and the current page are valid: the page
    // shown before, clamped to the new count (1 at first, 0 without pages).
    // The first rebuild after assigning a list sets the zoom to the stored
    // zoom; later ones keep the zoom the user chose.
    void rebuildPages();
    // Only the layout part of rebuildPages(), for a print() or exportPdf()
    // without the preview: the page count is valid afterwards, the preview
    // is neither drawn nor moved (print() and the export draw their pages
    // themselves).
    void layOutPages();
    [[nodiscard]] int pageCount() const noexcept { return m_pageCount; }
    [[nodiscard]] int currentPage() const noexcept { return m_currentPage; }
    // Shows page `page`, clamped to 1..pageCount (0 without pages).
    void setCurrentPage(int page);

    [[nodiscard]] int zoomPercent() const noexcept { return m_zoom; }
    // The preview's scale, clamped to kMinZoom..kMaxZoom.
    void setZoomPercent(int percent);
    // Scrolls the preview to the top centre of the current page.
    void anchorZoomTopCentre();

    // The print command: the platform's print dialog with all pages chosen,
    // then the chosen pages to the chosen printer or file. Does nothing when
    // there are no pages; a printout that cannot start is reported.
    void print();
    // The "Print Options" dialog; on OK the settings are stored. True on OK.
    bool printOptionsDialog();
    // The platform's page setup dialog; on OK margins, paper and the
    // orientation (of the Kanji Info list when it is assigned, else the
    // common one) are stored. True on OK.
    bool pageSetupDialog();
    // "Export PDF": asks for a file and writes the pages to it as a PDF.
    // Does nothing when there are no pages; failures are reported.
    void exportPdf();
    // Writes the pages as a PDF document to path, replacing the file only
    // once the whole document is written. An error message on failure.
    [[nodiscard]] Status writePdf(const QString& path);

    // The printer the pages are laid out for (the last page setup applied).
    [[nodiscard]] QPrinter& printer() noexcept { return m_printer; }

  signals:
    // The user scrolled the preview to another page.
    void currentPageChanged();

  private:
    void applyPageLayout(QPagedPaintDevice& device) const;
    void storeSettings();
    void paintPreview(QPrinter* printer);

    settings::TIniPlus& m_store;
    PrintPrompts& m_prompts;
    PrintSettings m_settings;
    PrintTable m_table;
    QPrinter m_printer;
    std::unique_ptr<PagePainter> m_painter;
    QPrintPreviewWidget* m_preview = nullptr;
    int m_pageCount = 0;
    int m_currentPage = 0;
    int m_zoom = 40;
    bool m_zoomFromSettings = true;
    bool m_movingPage = false;
};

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
void printWithDialog(QWidget* parent, const QString& title, PrintPrompts& prompts,
                     const std::function<TextFixes(QPrinter&)>& render);

// Prints a text document on printer with the text engine's own page
// layout, its font without optional shaping as the lists are printed (so
// a PDF's text reads back as printed).
// Returns the corrections a PDF of it needs.
TextFixes printTextDocument(const QTextDocument& document, QPrinter& printer);

} // namespace lexi::printing
