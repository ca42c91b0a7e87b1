/*
 * Builds the modal "Print Preview" window: a toolbar above a ListPrintWidget that draws the pages.
 * Page stepping and the zoom bar change the widget, then UpdatePageStatus refreshes the page text
 * and the zoom hint. Print, page setup and print options are passed to the ListPrinting the window
 * was opened by. When page setup or print options report a change, that ListPrinting refreshes the
 * job and the pages are laid out again. A caller assigns a job, calls showPages, then exec, as
 * PrinterOutput::preview does.
 */
#include "printing/print_preview_window.h"

#include "printing/list_print_widget.h"
#include "printing/print_output_widget.h"

#include <QHBoxLayout>
#include <QIcon>
#include <QKeyEvent>
#include <QLineEdit>
#include <QMouseEvent>
#include <QPainter>
#include <QScreen>
#include <QSlider>
#include <QStyleOption>
#include <QTimer>
#include <QToolButton>
#include <QVBoxLayout>

#include <functional>

namespace lexi::printing {

namespace {

// An up-down button pair: a click on the upper half calls up, on the lower
// half down.
class UpDownButtons final : public QWidget {
  public:
    // The control keeps a fixed 16 by 22 pixel size and holds the two callbacks it was given.
    UpDownButtons(std::function<void()> up, std::function<void()> down, QWidget* parent)
        : QWidget(parent), m_up(std::move(up)), m_down(std::move(down)) {
        setFixedSize(16, 22);
        setCursor(Qt::PointingHandCursor);
    }

  protected:
    // Only the left button acts. The split is compared in floating point: on the 22-pixel height,
    // a press with y below 11 calls up and anything else calls down.
    void mousePressEvent(QMouseEvent* event) override {
        if (event->button() != Qt::LeftButton) {
            return;
        }
        if (event->position().y() < height() / 2.0) {
            m_up();
        } else {
            m_down();
        }
    }
    // The style draws the up arrow in the top half and the down arrow in the rest; with an odd
    // height, the extra pixel goes to the lower half.
    void paintEvent(QPaintEvent*) override {
        QPainter painter(this);
        QStyleOption option;
        option.initFrom(this);
        const int half = height() / 2;
        option.rect = QRect(0, 0, width(), half);
        style()->drawPrimitive(QStyle::PE_IndicatorArrowUp, &option, &painter, this);
        option.rect = QRect(0, half, width(), height() - half);
        style()->drawPrimitive(QStyle::PE_IndicatorArrowDown, &option, &painter, this);
    }

  private:
    std::function<void()> m_up;
    std::function<void()> m_down;
};

// A small printer: the sheet, the body and the sheet coming out.
QIcon printerIcon() {
    QIcon themed = QIcon::fromTheme(QStringLiteral("document-print"));
    if (!themed.isNull()) {
        return themed;
    }
    QPixmap pixmap(16, 16);
    pixmap.fill(Qt::transparent);
    QPainter p(&pixmap);
    p.setPen(Qt::black);
    p.setBrush(Qt::white);
    p.drawRect(4, 1, 7, 5);
    p.setBrush(QColor(160, 160, 160));
    p.drawRect(1, 6, 13, 5);
    p.setBrush(Qt::white);
    p.drawRect(4, 10, 7, 4);
    return QIcon(pixmap);
}

// The object name doubles as the accessible name. Auto-raise keeps the button flat until the
// pointer is over it.
QToolButton* toolButton(QWidget* parent, const QString& name, const QString& caption,
                        const QString& hint) {
    auto* button = new QToolButton(parent);
    button->setObjectName(name);
    button->setAccessibleName(name);
    button->setText(caption);
    button->setToolTip(hint);
    button->setAutoRaise(true);
    return button;
}

} // namespace

// The controls are created first and connected only after the layout is built. UpdatePageStatus
// runs once at the end, so the page text shows whatever the still-empty component reports.
PrintPreviewDialog::PrintPreviewDialog(ListPrinting& printing, QWidget* parent)
    : QDialog(parent), m_printing(printing) {
    setObjectName(QStringLiteral("frmPPreview"));
    setWindowTitle(QStringLiteral("Print Preview"));
    resize(479, 348);

    auto* toolbar = new QWidget(this);
    toolbar->setObjectName(QStringLiteral("pnlPreviewToolbar"));
    toolbar->setMinimumHeight(25);
    auto* bar = new QHBoxLayout(toolbar);
    bar->setContentsMargins(2, 1, 2, 1);
    bar->setSpacing(2);

    QToolButton* print =
        toolButton(toolbar, QStringLiteral("btnPrint"), QString(), QStringLiteral("Print"));
    print->setIcon(printerIcon());
    QToolButton* close = toolButton(toolbar, QStringLiteral("SpeedButton6"),
                                    QStringLiteral("&Close"), QStringLiteral("Close Window"));
    m_editPageNum = new QLineEdit(toolbar);
    m_editPageNum->setObjectName(QStringLiteral("EditPageNum"));
    m_editPageNum->setAccessibleName(QStringLiteral("EditPageNum"));
    m_editPageNum->setReadOnly(true);
    m_editPageNum->setFixedWidth(81);
    m_editPageNum->setToolTip(QStringLiteral("Current Page"));
    // The upper arrow moves to the next page and the lower one to the previous page.
    auto* pageButtons =
        new UpDownButtons([this] { nextPage(); }, [this] { previousPage(); }, toolbar);
    pageButtons->setObjectName(QStringLiteral("spnPage"));
    pageButtons->setAccessibleName(QStringLiteral("spnPage"));
    pageButtons->setToolTip(QStringLiteral("Change Page"));
    m_trackBar = new QSlider(Qt::Horizontal, toolbar);
    m_trackBar->setObjectName(QStringLiteral("TrackBar"));
    m_trackBar->setAccessibleName(QStringLiteral("TrackBar"));
    m_trackBar->setRange(kMinZoom, kMaxZoom);
    m_trackBar->setPageStep(10);
    m_trackBar->setTickInterval(10);
    m_trackBar->setTickPosition(QSlider::TicksBelow);
    m_trackBar->setMinimumWidth(120);
    // The filter lets eventFilter see key releases on the zoom bar.
    m_trackBar->installEventFilter(this);
    QToolButton* pageSetup =
        toolButton(toolbar, QStringLiteral("btnPageSetup"), QStringLiteral("&Page Setup"),
                   QStringLiteral("Margins, Paper Size, Orientation"));
    QToolButton* options =
        toolButton(toolbar, QStringLiteral("btnPrintOptions"), QStringLiteral("Print &Options"),
                   QStringLiteral("Header, Footer, Fonts, Borders"));
    bar->addWidget(print);
    bar->addWidget(close);
    bar->addWidget(m_editPageNum);
    bar->addWidget(pageButtons);
    bar->addWidget(m_trackBar);
    bar->addWidget(pageSetup);
    bar->addWidget(options);
    bar->addStretch(1);

    m_listPrint = new ListPrintWidget(this);
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    layout->addWidget(toolbar);
    layout->addWidget(m_listPrint, 1);

    connect(print, &QToolButton::clicked, this, &PrintPreviewDialog::printCommand);
    connect(close, &QToolButton::clicked, this, &QDialog::close);
    connect(pageSetup, &QToolButton::clicked, this, &PrintPreviewDialog::pageSetupCommand);
    connect(options, &QToolButton::clicked, this, &PrintPreviewDialog::printOptionsCommand);
    connect(m_trackBar, &QSlider::valueChanged, this, &PrintPreviewDialog::zoomBarMoved);
    connect(m_listPrint, &ListPrintWidget::currentPageChanged, this,
            &PrintPreviewDialog::UpdatePageStatus);
    UpdatePageStatus();
}

PrintPreviewDialog::~PrintPreviewDialog() = default;

// The job is taken by value and moved in. The caption suffix is converted with its explicit
// length, because a string_view need not end in a null. Pages are not rebuilt here; showPages does
// that.
void PrintPreviewDialog::assignJob(PrintJob job) {
    m_job = std::move(job);
    const std::string_view suffix = ListCaptionSuffix(m_job.list);
    setWindowTitle(QStringLiteral("Print Preview") +
                   QString::fromUtf8(suffix.data(), static_cast<qsizetype>(suffix.size())));
    m_listPrint->assign(PrintTableOf(m_job), m_job.settings);
}

// The slider's signals are blocked while it is set to the component's zoom, so valueChanged cannot
// fire. zoomBarMoved then runs exactly once, whether or not the value changed, and also anchors
// the view at the page's top centre.
void PrintPreviewDialog::showPages() {
    m_listPrint->rebuildPages();
    UpdatePageStatus();
    {
        const QSignalBlocker block(m_trackBar);
        m_trackBar->setValue(m_listPrint->zoomPercent());
    }
    zoomBarMoved();
}

// The zoom hint is read from the slider, not from the component.
void PrintPreviewDialog::UpdatePageStatus() {
    m_editPageNum->setText(QStringLiteral("Page %1 of %2")
                               .arg(m_listPrint->currentPage())
                               .arg(m_listPrint->pageCount()));
    m_trackBar->setToolTip(QStringLiteral("Zoom %1%").arg(m_trackBar->value()));
}

// Pages are numbered from 1; at the last page nothing changes, but the status is still refreshed.
void PrintPreviewDialog::nextPage() {
    if (m_listPrint->currentPage() < m_listPrint->pageCount()) {
        m_listPrint->setCurrentPage(m_listPrint->currentPage() + 1);
    }
    UpdatePageStatus();
}

void PrintPreviewDialog::previousPage() {
    if (m_listPrint->currentPage() > 1) {
        m_listPrint->setCurrentPage(m_listPrint->currentPage() - 1);
    }
    UpdatePageStatus();
}

// The top centre of the page is anchored again after every zoom change, so the view does not jump
// to an arbitrary spot.
void PrintPreviewDialog::zoomBarMoved() {
    m_listPrint->setZoomPercent(m_trackBar->value());
    m_listPrint->anchorZoomTopCentre();
    UpdatePageStatus();
}

// refresh takes m_job by reference and may change it. The component then gets only the job's new
// settings; the table given by assignJob is kept, and the pages are laid out again.
void PrintPreviewDialog::settingsChanged() {
    m_printing.refresh(m_job);
    m_listPrint->setPrintSettings(m_job.settings);
    m_listPrint->rebuildPages();
}

// When the options are cancelled or unchanged, the pages are kept as they are.
void PrintPreviewDialog::printOptionsCommand() {
    if (m_printing.printOptions(m_job.list)) {
        settingsChanged();
    }
    UpdatePageStatus();
}

void PrintPreviewDialog::pageSetupCommand() {
    if (m_printing.pageSetup(m_job.list)) {
        settingsChanged();
    }
    UpdatePageStatus();
}

// Prints the job as currently assigned, settings included.
void PrintPreviewDialog::printCommand() {
    m_printing.print(m_job);
}

void PrintPreviewDialog::exportPdfCommand() {
    m_printing.exportPdf(m_job);
}

void PrintPreviewDialog::showEvent(QShowEvent* event) {
    QDialog::showEvent(event);
    if (const QScreen* s = screen()) {
        // Subtracting the window's own centre from the screen's available centre puts the two
        // centres together.
        move(s->availableGeometry().center() - rect().center());
    }
    // Once the window has its size, show the top centre of the page.
    QTimer::singleShot(0, m_listPrint, &ListPrintWidget::anchorZoomTopCentre);
}

// Returning the base result means the filter never consumes the key, so the slider still handles
// it.
bool PrintPreviewDialog::eventFilter(QObject* watched, QEvent* event) {
    // A key released on the zoom bar applies its position once more.
    if (watched == m_trackBar && event->type() == QEvent::KeyRelease) {
        m_listPrint->setZoomPercent(m_trackBar->value());
    }
    return QDialog::eventFilter(watched, event);
}

} // namespace lexi::printing
