/*
 * Shows one list's pages in a QPrintPreviewWidget that draws on the widget's own high-resolution
 * printer. assign and setPrintSettings only store the table and settings; the screen changes when
 * rebuildPages applies the page setup, makes a new PagePainter, lays the table out and refreshes
 * the preview, which then asks for its pages through paintRequested. While the widget itself moves
 * the page, zoom or scroll bars it sets m_movingPage, so the previewChanged handler reports only
 * the user's scrolling as currentPageChanged.
 */
#include "printing/list_print_widget.h"

#include "printing/print_job.h"
#include "printing/print_output_widget.h"

#include <QFrame>
#include <QGraphicsView>
#include <QGuiApplication>
#include <QPrintPreviewWidget>
#include <QScrollBar>
#include <QVBoxLayout>

#include <algorithm>

namespace lexi::printing {

namespace {

// The preview's scroll bars move 16 pixels a step.
constexpr int kScrollStep = 16;

// The wait cursor for as long as it lives.
struct WaitCursor {
    // Override cursors stack: the one set here is taken off by the matching restore, so a wait
    // cursor set elsewhere stays.
    WaitCursor() { QGuiApplication::setOverrideCursor(Qt::WaitCursor); }
    ~WaitCursor() { QGuiApplication::restoreOverrideCursor(); }
    WaitCursor(const WaitCursor&) = delete;
    WaitCursor& operator=(const WaitCursor&) = delete;
};

} // namespace

ListPrintWidget::ListPrintWidget(QWidget* parent)
    : QWidget(parent), m_printer(QPrinter::HighResolution) {
    setObjectName(QStringLiteral("ListPrint"));
    setAccessibleName(QStringLiteral("ListPrint"));
    m_preview = new QPrintPreviewWidget(&m_printer, this);
    m_preview->setObjectName(QStringLiteral("ListPrintPages"));
    m_preview->setViewMode(QPrintPreviewWidget::SinglePageView);
    m_preview->setZoomMode(QPrintPreviewWidget::CustomZoom);
    // m_zoom is a percent and the preview takes a factor: 100 becomes 1.0.
    m_preview->setZoomFactor(m_zoom / 100.0);
    m_preview->setVisible(false);
    // If the preview has no inner graphics view, its frame and scroll steps stay as they are.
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
    ApplyPageLayout(m_printer, PageSetupFor(m_settings, m_table.list));
}

// Members are destroyed before QWidget's destructor deletes the children, so without this the
// preview would outlive m_printer.
ListPrintWidget::~ListPrintWidget() {
    // The preview draws on m_printer: it goes first.
    delete m_preview;
}

void ListPrintWidget::assign(PrintTable table, PrintSettings printSettings) {
    m_table = std::move(table);
    m_settings = std::move(printSettings);
    // Only a new list takes the settings' zoom; setPrintSettings leaves this flag alone, so a zoom
    // the user picked survives page setup.
    m_zoomFromSettings = true;
}

void ListPrintWidget::setPrintSettings(PrintSettings printSettings) {
    m_settings = std::move(printSettings);
}

void ListPrintWidget::rebuildPages() {
    const WaitCursor wait;
    ApplyPageLayout(m_printer, PageSetupFor(m_settings, m_table.list));
    m_printer.setDocName(QString::fromStdString(PrintTitle(m_settings, m_table.list)));
    m_painter = std::make_unique<PagePainter>(m_table, m_settings, clockNow());
    // An empty list gets 0 pages without any layout; the painter is still replaced.
    m_pageCount = m_table.rows.empty() ? 0 : m_painter->layout(m_printer);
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
    // Example: a scene 3000 units high with 3 pages gives a step of 1000, so page 2 starts 1000
    // below the scene top.
    const double step = scene.height() / m_pageCount;
    const QPointF top(scene.center().x(), scene.top() + step * (m_currentPage - 1));
    const QPoint at = view->mapFromScene(top);
    m_movingPage = true;
    QScrollBar* h = view->horizontalScrollBar();
    h->setValue((h->minimum() + h->maximum()) / 2);
    QScrollBar* v = view->verticalScrollBar();
    // mapFromScene gives the page top in viewport coordinates; adding its y to the scroll value
    // brings that top to the viewport's upper edge.
    v->setValue(v->value() + at.y());
    m_movingPage = false;
}

} // namespace lexi::printing
