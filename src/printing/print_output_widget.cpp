/*
 * Lays out, prints and exports list tables through Qt's print support. PrintTableOf turns a job's
 * rows into the cell strings that PagePainter draws, and ApplyPageLayout gives a printer or PDF
 * writer the job's paper, orientation and margins before any page is laid out. Printing and PDF
 * export both follow the same path: PagePainter lays out the pages, paints a page range, then
 * hands over the characters and fonts it drew. drawnTextFixes turns these into TextFixes, which
 * WithFixedTextMaps applies to the PDF bytes: in memory for an export, or to the written file when
 * a printer wrote a PDF.
 */
#include "printing/print_output_widget.h"

#include "jtext/file_bytes.h"
#include "jtext/file_replace.h"
#include "jtext/qt_text.h"
#include "printing/pdf_text_maps.h"
#include "printing/print_preview_window.h"

#include <QBuffer>
#include <QDateTime>
#include <QPageLayout>
#include <QPageSize>
#include <QPdfWriter>
#include <QPrinter>
#include <QTextDocument>

#include <algorithm>

namespace lexi::printing {

namespace {

// Walks every Qt page size id from 0 to LastPageSize and returns the first whose key equals the
// stored paper name; an unknown or empty name falls back to A4.
QPageSize pageSizeOf(const std::string& key) {
    const QString wanted = QString::fromStdString(key);
    for (int id = 0; id <= static_cast<int>(QPageSize::LastPageSize); ++id) {
        const auto sizeId = static_cast<QPageSize::PageSizeId>(id);
        if (QPageSize::key(sizeId) == wanted) {
            return QPageSize(sizeId);
        }
    }
    return QPageSize(QPageSize::A4);
}

// A PDF the printer wrote to a file gets the same text maps as an export.
// Only an improvement of a printout that is already there: when the file
// cannot be read or replaced, it stays as the printer wrote it.
void mendPrintedPdf(const QPrinter& printer, const TextFixes& fixes) {
    // Only a PDF written to a named file can be read back and patched; a physical printer's output
    // is left alone.
    if (printer.outputFormat() != QPrinter::PdfFormat || printer.outputFileName().isEmpty()) {
        return;
    }
    const Result<std::string> written =
        jtext::ReadFileBytes(jtext::toPath(printer.outputFileName()));
    if (!written) {
        return;
    }
    const std::string mended = WithFixedTextMaps(written.value(), fixes);
    // The file is rewritten only when the mended bytes differ in length from what was read; a
    // same-length result is not written back.
    if (mended.size() != written.value().size()) {
        (void)jtext::ReplaceFileContents(jtext::toPath(printer.outputFileName()), mended);
    }
}

} // namespace

// Reads the clock once, so the date and the time parts come from the same moment; seconds are
// dropped.
PrintClock clockNow() {
    const QDateTime now = QDateTime::currentDateTime();
    return PrintClock{now.date().year(), now.date().month(), now.date().day(), now.time().hour(),
                      now.time().minute()};
}

// A PDF target with no file name is reported as no printer being available; a named PDF as an
// unwritable file; any other output format by the printer's name.
QString printStartError(const QPrinter& printer) {
    if (printer.outputFormat() == QPrinter::PdfFormat) {
        if (printer.outputFileName().isEmpty()) {
            return QStringLiteral("Cannot print: no printer is available.");
        }
        return QStringLiteral("Cannot print to \"%1\": the file cannot be written.")
            .arg(printer.outputFileName());
    }
    return QStringLiteral("Cannot print: the printer \"%1\" could not be started.")
        .arg(printer.printerName());
}

// The PDF-without-file check runs before render, so nothing is drawn when there is no destination;
// the text maps are mended only after the printer reports no error.
void printWithDialog(const QString& title, PrinterPrompts& prompts,
                     const std::function<TextFixes(QPrinter&)>& render) {
    QPrinter printer(QPrinter::HighResolution);
    printer.setDocName(title);
    // A page count of 0 asks for the dialog without a page range, so render always draws the whole
    // document.
    if (!prompts.choosePrinter(printer, 0)) {
        return;
    }
    if (printer.outputFormat() == QPrinter::PdfFormat && printer.outputFileName().isEmpty()) {
        prompts.showError(printStartError(printer).toStdString());
        return;
    }
    const TextFixes fixes = render(printer);
    if (printer.printerState() == QPrinter::Error) {
        prompts.showError(printStartError(printer).toStdString());
        return;
    }
    mendPrintedPdf(printer, fixes);
}

// The document is cloned so the caller's default font is not changed by the no-shaping strategy.
// The fixes are computed against the font resolved for the printer's resolution, QFont(font,
// &printer), since that is the font the pages were drawn with.
TextFixes printTextDocument(const QTextDocument& document, QPrinter& printer) {
    const std::unique_ptr<QTextDocument> copy(document.clone());
    QFont font = copy->defaultFont();
    font.setStyleStrategy(QFont::PreferNoShaping);
    copy->setDefaultFont(font);
    copy->print(&printer);
    DrawnCharacters drawn;
    const QString text = copy->toPlainText();
    // QString stores UTF-16 code units and size() counts units, so the view covers the whole text,
    // with a surrogate pair as two units.
    drawn.add(std::u16string_view(reinterpret_cast<const char16_t*>(text.utf16()),
                                  static_cast<std::size_t>(text.size())));
    return drawnTextFixes(drawn, {QFont(font, &printer)});
}

// A job without rows yields a table with headings and widths only. Each row's cells are taken in
// job.columns order, so index c picks row.cell(c): columns can be reordered or left out.
PrintTable PrintTableOf(const PrintJob& job) {
    PrintTable table;
    table.list = job.list;
    for (const std::string& heading : job.headings) {
        table.headings << QString::fromStdString(heading);
    }
    table.widthsPx = job.widthsPx;
    if (!job.rows) {
        return table;
    }
    table.rows.reserve(job.rows->rowCount());
    for (const search::ResultRow& row : job.rows->rows()) {
        QStringList cells;
        cells.reserve(static_cast<qsizetype>(job.columns.size()));
        for (const std::size_t c : job.columns) {
            cells << jtext::toQString(row.cell(c));
        }
        table.rows.push_back(std::move(cells));
    }
    return table;
}

// Margins are passed in millimetres. setPageLayout returns false when the device rejects the
// layout.
void ApplyPageLayout(QPagedPaintDevice& device, const PageSetup& setup) {
    const MarginsMm& m = setup.margins;
    const QPageLayout::Orientation orientation = setup.orientation == Orientation::Landscape
                                                     ? QPageLayout::Landscape
                                                     : QPageLayout::Portrait;
    const QPageLayout layout(pageSizeOf(setup.paperSize), orientation,
                             QMarginsF(m.left, m.top, m.right, m.bottom), QPageLayout::Millimeter);
    if (!device.setPageLayout(layout)) {
        // Margins the paper cannot take: the paper and orientation alone.
        device.setPageSize(layout.pageSize());
        device.setPageOrientation(orientation);
    }
}

// The PDF is built in a QBuffer and reaches path only through the last WriteFileBytes call, so an
// error on no pages or a failed paint never touches the file. The inner block destroys the painter
// and writer before buffer.data() is read, while the fixes, which need the painter, are taken
// inside it.
Status WriteTablePdf(const PrintTable& table, const PrintSettings& printSettings,
                     const QString& title, const std::filesystem::path& path) {
    QBuffer buffer;
    buffer.open(QIODevice::WriteOnly);
    TextFixes fixes;
    {
        QPdfWriter writer(&buffer);
        // The resolution of the printer the pages are laid out for.
        writer.setResolution(QPrinter(QPrinter::HighResolution).resolution());
        writer.setTitle(title);
        writer.setCreator(QStringLiteral("Lexidori"));
        ApplyPageLayout(writer, PageSetupFor(printSettings, table.list));
        PagePainter painter(table, printSettings, clockNow());
        const int pages = painter.layout(writer);
        if (pages == 0) {
            return Error{"There are no pages to write."};
        }
        if (!painter.paint(writer, 1, pages)) {
            return Error{"Cannot make the PDF document."};
        }
        fixes = drawnTextFixes(painter.drawnCharacters(), painter.printFonts(writer));
    }
    const std::string pdf = WithFixedTextMaps(buffer.data().toStdString(), fixes);
    return jtext::WriteFileBytes(path, pdf);
}

PrinterOutput::PrinterOutput(PrinterPrompts& prompts, QWidget* parent)
    : m_prompts(prompts), m_parent(parent) {}

// The dialog lives on the stack and runs modally. The job is assigned and the pages are built and
// zoomed before exec, so the window opens on finished pages.
void PrinterOutput::preview(ListPrinting& printing, const PrintJob& job) {
    PrintPreviewDialog window(printing, m_parent);
    window.assignJob(job);
    window.showPages();
    window.exec();
}

// The first layout, on a default high-resolution printer, only counts the pages for the dialog. A
// job with no pages, or a cancelled dialog, returns success without printing.
Status PrinterOutput::print(const PrintJob& job) {
    const PrintTable table = PrintTableOf(job);
    QPrinter printer(QPrinter::HighResolution);
    ApplyPageLayout(printer, job.pageSetup());
    printer.setDocName(QString::fromStdString(job.title));
    const int pages = PagePainter(table, job.settings, clockNow()).layout(printer);
    if (pages == 0) {
        return success();
    }
    // The dialog opens with every page chosen, 1 to pages.
    printer.setPrintRange(QPrinter::AllPages);
    printer.setFromTo(1, pages);
    if (!m_prompts.choosePrinter(printer, pages)) {
        return success();
    }
    int first = 1;
    int last = pages;
    // A chosen range starting above 0 is used, and a to-page of 0 means through the last page:
    // with 12 pages, a range from 3 to 0 prints pages 3 to 12.
    if (printer.printRange() == QPrinter::PageRange && printer.fromPage() > 0) {
        first = printer.fromPage();
        last = printer.toPage() > 0 ? printer.toPage() : pages;
    }
    // Laid out again for the chosen printer, whose resolution may differ.
    PagePainter painter(table, job.settings, clockNow());
    painter.layout(printer);
    if (!painter.paint(printer, first, last)) {
        return Error{printStartError(printer).toStdString()};
    }
    // A printer writing PDF gets its text maps mended; mendPrintedPdf itself skips a PDF with no
    // file name.
    if (printer.outputFormat() == QPrinter::PdfFormat) {
        mendPrintedPdf(printer,
                       drawnTextFixes(painter.drawnCharacters(), painter.printFonts(printer)));
    }
    return success();
}

Status PrinterOutput::writePdf(const PrintJob& job, const std::filesystem::path& path) {
    return WriteTablePdf(PrintTableOf(job), job.settings, QString::fromStdString(job.title), path);
}

// The printer starts from current, so the dialog opens on the stored layout. On OK, the paper key,
// orientation and margins in millimetres are read back from the printer's layout; Cancel gives
// nullopt.
std::optional<PageSetup> PrinterOutput::pageSetup(const PageSetup& current) {
    QPrinter printer(QPrinter::HighResolution);
    ApplyPageLayout(printer, current);
    if (!m_prompts.pageSetup(printer)) {
        return std::nullopt;
    }
    const QPageLayout layout = printer.pageLayout();
    const QMarginsF mm = layout.margins(QPageLayout::Millimeter);
    return PageSetup{QPageSize::key(layout.pageSize().id()).toStdString(),
                     layout.orientation() == QPageLayout::Landscape ? Orientation::Landscape
                                                                    : Orientation::Portrait,
                     MarginsMm{mm.left(), mm.top(), mm.right(), mm.bottom()}};
}

} // namespace lexi::printing
