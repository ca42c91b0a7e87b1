#include "printing/list_print_widget.h"

#include "jtext/file_bytes.h"
#include "jtext/file_replace.h"
#include "jtext/qt_text.h"
#include "printing/pdf_text_maps.h"
#include "printing/print_prompts.h"
#include "settings/ini_plus.h"

#include <QBuffer>
#include <QDateTime>
#include <QFrame>
#include <QGraphicsView>
#include <QGuiApplication>
#include <QPageLayout>
#include <QPageSize>
#include <QPdfWriter>
#include <QPrintPreviewWidget>
#include <QScrollBar>
#include <QTextDocument>
#include <QVBoxLayout>

#include <algorithm>
#include <filesystem>

namespace lexi::printing {

namespace {

// The preview's scroll bars move 16 pixels a step.
constexpr int kScrollStep = 16;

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

// The wait cursor for as long as it lives.
struct WaitCursor {
    WaitCursor() { QGuiApplication::setOverrideCursor(Qt::WaitCursor); }
    ~WaitCursor() { QGuiApplication::restoreOverrideCursor(); }
    WaitCursor(const WaitCursor&) = delete;
    WaitCursor& operator=(const WaitCursor&) = delete;
};

// A PDF the printer wrote to a file gets the same text maps as an export.
// Only an improvement of a printout that is already there: when the file
// cannot be read or replaced, it stays as the printer wrote it.
void mendPrintedPdf(const QPrinter& printer, const TextFixes& fixes) {
    if (printer.outputFormat() != QPrinter::PdfFormat || printer.outputFileName().isEmpty()) {
        return;
    }
    const Result<std::string> written =
        jtext::ReadFileBytes(jtext::toPath(printer.outputFileName()));
    if (!written) {
        return;
    }
    const std::string mended = WithFixedTextMaps(written.value(), fixes);
    if (mended.size() != written.value().size()) {
        (void)jtext::ReplaceFileContents(jtext::toPath(printer.outputFileName()), mended);
    }
}

} // namespace

PrintClock clockNow() {
    const QDateTime now = QDateTime::currentDateTime();
    return PrintClock{now.date().year(), now.date().month(), now.date().day(), now.time().hour(),
                      now.time().minute()};
}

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

void printWithDialog(QWidget* parent, const QString& title, PrintPrompts& prompts,
                     const std::function<TextFixes(QPrinter&)>& render) {
    QPrinter printer(QPrinter::HighResolution);
    printer.setDocName(title);
    if (!prompts.choosePrinter(parent, printer, 0)) {
        return;
    }
    if (printer.outputFormat() == QPrinter::PdfFormat && printer.outputFileName().isEmpty()) {
        prompts.showError(parent, printStartError(printer));
        return;
    }
    const TextFixes fixes = render(printer);
    if (printer.printerState() == QPrinter::Error) {
        prompts.showError(parent, printStartError(printer));
        return;
    }
    mendPrintedPdf(printer, fixes);
}

TextFixes printTextDocument(const QTextDocument& document, QPrinter& printer) {
    const std::unique_ptr<QTextDocument> copy(document.clone());
    QFont font = copy->defaultFont();
    font.setStyleStrategy(QFont::PreferNoShaping);
    copy->setDefaultFont(font);
    copy->print(&printer);
    DrawnCharacters drawn;
    const QString text = copy->toPlainText();
    drawn.add(std::u16string_view(reinterpret_cast<const char16_t*>(text.utf16()),
                                  static_cast<std::size_t>(text.size())));
    return drawnTextFixes(drawn, {QFont(font, &printer)});
}

ListPrintWidget::ListPrintWidget(settings::TIniPlus& store, PrintPrompts& prompts, QWidget* parent)
    : QWidget(parent), m_store(store), m_prompts(prompts), m_settings(ReadPrintSettings(store)),
      m_printer(QPrinter::HighResolution), m_zoom(m_settings.zoom) {
    setObjectName(QStringLiteral("ListPrint"));
    setAccessibleName(QStringLiteral("ListPrint"));
    m_preview = new QPrintPreviewWidget(&m_printer, this);
    m_preview->setObjectName(QStringLiteral("ListPrintPages"));
    m_preview->setViewMode(QPrintPreviewWidget::SinglePageView);
    m_preview->setZoomMode(QPrintPreviewWidget::CustomZoom);
    m_preview->setZoomFactor(m_zoom / 100.0);
    m_preview->setVisible(false);
    if (auto* view = m_preview->findChild<QGraphicsView*>()) {
        view->setFrameShape(QFrame::NoFrame);
        view->horizontalScrollBar()->setSingleStep(kScrollStep);
        view->verticalScrollBar()->setSingleStep(kScrollStep);
    }
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(m_preview);
    connect(m_preview, &QPrintPreviewWidget::paintRequested, this, &ListPrintWidget::paintPreview);
    connect(m_preview, &QPrintPreviewWidget::previewChanged, this, [this] {
        // Scrolling through the pages makes another page the current one.
        if (m_movingPage || m_pageCount == 0 || !m_preview->isVisible()) {
            return;
        }
        const int shown = std::clamp(m_preview->currentPage(), 1, m_pageCount);
        if (shown != m_currentPage) {
            m_currentPage = shown;
            emit currentPageChanged();
        }
    });
    applyPageLayout(m_printer);
}

ListPrintWidget::~ListPrintWidget() {
    // The preview draws on m_printer: it goes first.
    delete m_preview;
}

QString ListPrintWidget::title() const {
    return QString::fromStdString(PrintTitle(m_settings, m_table.list));
}

void ListPrintWidget::assignTable(PrintTable table) {
    m_table = std::move(table);
    m_zoomFromSettings = true;
}

void ListPrintWidget::applyPageLayout(QPagedPaintDevice& device) const {
    const MarginsMm& m = m_settings.margins;
    const QPageLayout::Orientation orientation =
        OrientationFor(m_settings, m_table.list) == Orientation::Landscape
            ? QPageLayout::Landscape
            : QPageLayout::Portrait;
    const QPageLayout layout(pageSizeOf(m_settings.paperSize), orientation,
                             QMarginsF(m.left, m.top, m.right, m.bottom), QPageLayout::Millimeter);
    if (!device.setPageLayout(layout)) {
        // Margins the paper cannot take: the paper and orientation alone.
        device.setPageSize(layout.pageSize());
        device.setPageOrientation(orientation);
    }
    if (auto* printer = dynamic_cast<QPrinter*>(&device)) {
        printer->setDocName(title());
    }
}

void ListPrintWidget::layOutPages() {
    applyPageLayout(m_printer);
    m_painter = std::make_unique<PagePainter>(m_table, m_settings, clockNow());
    m_pageCount = m_table.rows.empty() ? 0 : m_painter->layout(m_printer);
}

void ListPrintWidget::rebuildPages() {
    const WaitCursor wait;
    layOutPages();
    if (m_pageCount > 0) {
        m_preview->updatePreview();
    }
    m_preview->setVisible(m_pageCount > 0);
    // The page shown stays, as far as the new layout has it.
    const int wanted = std::max(m_currentPage, 1);
    m_currentPage = 0;
    setCurrentPage(wanted);
    if (m_zoomFromSettings) {
        m_zoomFromSettings = false;
        setZoomPercent(m_settings.zoom);
    }
    anchorZoomTopCentre();
}

void ListPrintWidget::paintPreview(QPrinter* printer) {
    if (m_painter && m_pageCount > 0) {
        (void)m_painter->paint(*printer, 1, m_pageCount);
    }
}

void ListPrintWidget::setCurrentPage(int page) {
    m_currentPage = m_pageCount == 0 ? 0 : std::clamp(page, 1, m_pageCount);
    if (m_currentPage > 0) {
        m_movingPage = true;
        m_preview->setCurrentPage(m_currentPage);
        m_movingPage = false;
    }
}

void ListPrintWidget::setZoomPercent(int percent) {
    m_zoom = std::clamp(percent, kMinZoom, kMaxZoom);
    m_movingPage = true;
    m_preview->setZoomFactor(m_zoom / 100.0);
    m_movingPage = false;
}

void ListPrintWidget::anchorZoomTopCentre() {
    auto* view = m_preview->findChild<QGraphicsView*>();
    if (!view || !view->scene() || m_pageCount == 0) {
        return;
    }
    // The pages stand one below the other at equal steps.
    const QRectF scene = view->sceneRect();
    const double step = scene.height() / m_pageCount;
    const QPointF top(scene.center().x(), scene.top() + step * (m_currentPage - 1));
    const QPoint at = view->mapFromScene(top);
    m_movingPage = true;
    QScrollBar* h = view->horizontalScrollBar();
    h->setValue((h->minimum() + h->maximum()) / 2);
    QScrollBar* v = view->verticalScrollBar();
    v->setValue(v->value() + at.y());
    m_movingPage = false;
}

void ListPrintWidget::print() {
    if (m_pageCount == 0) {
        return;
    }
    applyPageLayout(m_printer);
    m_printer.setPrintRange(QPrinter::AllPages);
    m_printer.setFromTo(1, m_pageCount);
    if (!m_prompts.choosePrinter(this, m_printer, m_pageCount)) {
        return;
    }
    int first = 1;
    int last = m_pageCount;
    if (m_printer.printRange() == QPrinter::PageRange && m_printer.fromPage() > 0) {
        first = m_printer.fromPage();
        last = m_printer.toPage() > 0 ? m_printer.toPage() : m_pageCount;
    }
    // Laid out again for the chosen printer, whose resolution may differ.
    PagePainter painter(m_table, m_settings, clockNow());
    painter.layout(m_printer);
    if (!painter.paint(m_printer, first, last)) {
        m_prompts.showError(this, printStartError(m_printer));
        return;
    }
    if (m_printer.outputFormat() == QPrinter::PdfFormat) {
        mendPrintedPdf(m_printer,
                       drawnTextFixes(painter.drawnCharacters(), painter.printFonts(m_printer)));
    }
}

void ListPrintWidget::storeSettings() {
    WritePrintSettings(m_store, m_settings);
    if (const Status flushed = m_store.UpdateFile(); !flushed) {
        m_prompts.showError(this, QString::fromStdString(flushed.error()));
    }
}

bool ListPrintWidget::printOptionsDialog() {
    const QString listTitle = m_table.list == ListId::None
                                  ? QStringLiteral("(each list's own name)")
                                  : QString::fromStdString(DefaultPrintTitle(m_table.list));
    auto edited = m_prompts.printOptions(this, m_settings, listTitle);
    if (!edited) {
        return false;
    }
    m_settings = std::move(*edited);
    storeSettings();
    return true;
}

bool ListPrintWidget::pageSetupDialog() {
    applyPageLayout(m_printer);
    if (!m_prompts.pageSetup(this, m_printer)) {
        return false;
    }
    const QPageLayout layout = m_printer.pageLayout();
    m_settings.paperSize = QPageSize::key(layout.pageSize().id()).toStdString();
    if (m_settings.paperSize.empty()) {
        m_settings.paperSize = PrintSettings{}.paperSize;
    }
    SetOrientationFor(m_settings, m_table.list,
                      layout.orientation() == QPageLayout::Landscape ? Orientation::Landscape
                                                                     : Orientation::Portrait);
    const QMarginsF mm = layout.margins(QPageLayout::Millimeter);
    m_settings.margins = MarginsMm{
        std::clamp(mm.left(), 0.0, kMaxMarginMm), std::clamp(mm.top(), 0.0, kMaxMarginMm),
        std::clamp(mm.right(), 0.0, kMaxMarginMm), std::clamp(mm.bottom(), 0.0, kMaxMarginMm)};
    storeSettings();
    return true;
}

Status ListPrintWidget::writePdf(const QString& path) {
    QBuffer buffer;
    buffer.open(QIODevice::WriteOnly);
    TextFixes fixes;
    {
        QPdfWriter writer(&buffer);
        writer.setResolution(m_printer.resolution());
        writer.setTitle(title());
        writer.setCreator(QStringLiteral("Lexidori"));
        applyPageLayout(writer);
        PagePainter painter(m_table, m_settings, clockNow());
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
    return jtext::WriteFileBytes(jtext::toPath(path), pdf);
}

void ListPrintWidget::exportPdf() {
    if (m_pageCount == 0) {
        return;
    }
    const auto path = m_prompts.choosePdfFile(this, title() + QStringLiteral(".pdf"));
    if (!path) {
        return;
    }
    if (const Status written = writePdf(*path); !written) {
        m_prompts.showError(this, QString::fromStdString(written.error()));
    }
}

} // namespace lexi::printing
