#pragma once
// ListPrint, the pages of a list in the preview: the list's printed form
// laid out on the preview's printer with the print settings, the page shown
// and the zoom. It only shows pages; printing, the PDF export and the
// settings belong to the print commands (print_job.h) and their output
// (print_output_widget.h), which draw the same pages with the same
// PagePainter.

#include "printing/page_painter_widget.h"
#include "printing/print_settings.h"

#include <QPrinter>
#include <QWidget>

#include <memory>

class QPrintPreviewWidget;

namespace lexi::printing {

class ListPrintWidget final : public QWidget {
    Q_OBJECT

  public:
    // Object name "ListPrint"; no list assigned.
    explicit ListPrintWidget(QWidget* parent = nullptr);
    ~ListPrintWidget() override;

    // The list to show and the settings it prints with; the next rebuild
    // lays it out and sets the zoom to the settings' zoom.
    void assign(PrintTable table, PrintSettings printSettings);
    // New settings for the list assigned (after page setup or print
    // options); the next rebuild lays it out with them and keeps the zoom.
    void setPrintSettings(PrintSettings printSettings);
    [[nodiscard]] const PrintTable& table() const noexcept { return m_table; }
    [[nodiscard]] const PrintSettings& printSettings() const noexcept { return m_settings; }

    // Lays the assigned list out on pages again and draws them (wait cursor
    // meanwhile). Afterwards the page count and the current page are valid:
    // the page shown before, clamped to the new count (1 at first, 0
    // without pages). The first rebuild after assigning a list sets the
    // zoom to the settings' zoom; later ones keep the zoom the user chose.
    void rebuildPages();
    [[nodiscard]] int pageCount() const noexcept { return m_pageCount; }
    [[nodiscard]] int currentPage() const noexcept { return m_currentPage; }
    // Shows page `page`, clamped to 1..pageCount (0 without pages).
    void setCurrentPage(int page);

    [[nodiscard]] int zoomPercent() const noexcept { return m_zoom; }
    // The preview's scale, clamped to kMinZoom..kMaxZoom.
    void setZoomPercent(int percent);
    // Scrolls the preview to the top centre of the current page.
    void anchorZoomTopCentre();

    // The printer the pages are laid out on (the list's page setup).
    [[nodiscard]] const QPrinter& printer() const noexcept { return m_printer; }

  signals:
    // The user scrolled the preview to another page.
    void currentPageChanged();

  private:
    void paintPreview(QPrinter* printer);

    PrintSettings m_settings;
    PrintTable m_table;
    QPrinter m_printer;
    std::unique_ptr<PagePainter> m_painter;
    QPrintPreviewWidget* m_preview = nullptr;
    int m_pageCount = 0;
    int m_currentPage = 0;
    int m_zoom = PrintSettings{}.zoom;
    bool m_zoomFromSettings = true;
    bool m_movingPage = false;
};

} // namespace lexi::printing
