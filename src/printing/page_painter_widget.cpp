#include "printing/page_painter_widget.h"

#include "settings/font_qt.h"

#include <QFontMetricsF>
#include <QPagedPaintDevice>
#include <QPainter>
#include <QTextLayout>
#include <QTextOption>

#include <algorithm>

namespace lexi::printing {

namespace {

constexpr double kMmPerInch = 25.4;
// Space around a cell's text, between the header or footer and the table,
// and the width of the lines, in millimetres.
constexpr double kCellPadXMm = 1.0;
constexpr double kCellPadYMm = 0.5;
constexpr double kBandGapMm = 2.0;
constexpr double kLineWidthMm = 0.2;

const QColor kHeadingFill(232, 232, 232);

// Text is printed black on paper, whatever the screen's text colour is; a
// font with a colour of its own keeps it.
QColor inkOf(const settings::FontSpec& fontSpec) {
    if (settings::isSystemColour(fontSpec.colour) || fontSpec.colour == settings::colours::clNone ||
        fontSpec.colour == settings::colours::clDefault) {
        return Qt::black;
    }
    return settings::resolveColour(fontSpec.colour, {});
}

QTextOption wrapOption() {
    QTextOption option;
    option.setWrapMode(QTextOption::WrapAtWordBoundaryOrAnywhere);
    return option;
}

// Lays text out in lines of width; returns the height of the lines.
double layOutLines(QTextLayout& layout, double width) {
    layout.setTextOption(wrapOption());
    layout.beginLayout();
    double y = 0;
    for (QTextLine line = layout.createLine(); line.isValid(); line = layout.createLine()) {
        line.setLineWidth(std::max(width, 1.0));
        line.setPosition(QPointF(0, y));
        y += line.height();
    }
    layout.endLayout();
    return y;
}

// Whether text is drawn as one plain line (no break needed): the common case,
// measured without a full text layout.
bool fitsOneLine(const QFontMetricsF& metrics, const QString& text, double width) {
    return !text.contains(QLatin1Char('\n')) && metrics.horizontalAdvance(text) <= width;
}

} // namespace

QFont printFont(const settings::FontSpec& fontSpec, QPaintDevice& device) {
    QFont font = settings::toQFont(fontSpec);
    // Without optional shaping: shaped Latin text loses digits and gains
    // ligatures ("fi") in the PDF's text, so it would not read back as
    // printed. Scripts that need shaping still get it.
    font.setStyleStrategy(QFont::PreferNoShaping);
    font.setFamilies(
        {font.family(), QString::fromUtf8(kDefaultPrintFontName.data(),
                                          static_cast<qsizetype>(kDefaultPrintFontName.size()))});
    return QFont(font, &device);
}

PagePainter::PagePainter(const PrintTable& table, const PrintSettings& printSettings,
                         const PrintClock& clock)
    : m_table(table), m_settings(printSettings), m_clock(clock) {}

PagePainter::Fonts PagePainter::fontsFor(QPaintDevice& device) const {
    Fonts f;
    f.header = printFont(m_settings.headerFont, device);
    f.footer = printFont(m_settings.footerFont, device);
    f.body = printFont(m_settings.bodyFont, device);
    f.heading = f.body;
    f.heading.setBold(true);
    return f;
}

double PagePainter::cellHeight(QPaintDevice& device, const QFont& font, const QString& text,
                               double width) const {
    const QFontMetricsF metrics(font, &device);
    if (fitsOneLine(metrics, text, width)) {
        return metrics.height();
    }
    QTextLayout layout(text, font, &device);
    return std::max(layOutLines(layout, width), metrics.height());
}

int PagePainter::layout(QPaintDevice& device) {
    m_dotsPerMm = device.logicalDpiY() / kMmPerInch;
    const double padX = kCellPadXMm * m_dotsPerMm;
    const double padY = kCellPadYMm * m_dotsPerMm;
    const double gap = kBandGapMm * m_dotsPerMm;
    const Fonts fonts = fontsFor(device);
    m_pageRect = QRectF(0, 0, device.width(), device.height());

    const auto bandHeight = [&device](const QFont& font, const std::array<PartKind, 3>& parts) {
        const bool shown = std::any_of(parts.begin(), parts.end(),
                                       [](PartKind k) { return k != PartKind::Empty; });
        return shown ? QFontMetricsF(font, &device).height() : 0.0;
    };
    const double headerH = bandHeight(fonts.header, m_settings.headerParts);
    const double footerH = bandHeight(fonts.footer, m_settings.footerParts);
    m_headerBand = QRectF(m_pageRect.left(), m_pageRect.top(), m_pageRect.width(), headerH);
    m_footerBand =
        QRectF(m_pageRect.left(), m_pageRect.bottom() - footerH, m_pageRect.width(), footerH);
    const double top = m_headerBand.bottom() + (headerH > 0 ? gap : 0);
    const double bottom = m_footerBand.top() - (footerH > 0 ? gap : 0);
    m_tableRect = QRectF(m_pageRect.left(), top, m_pageRect.width(), std::max(bottom - top, 0.0));

    m_columns = LayoutColumns(m_table.widthsPx, m_tableRect.width());
    const auto rowHeight = [&](const QFont& font, const QStringList& cells) {
        double h = QFontMetricsF(font, &device).height();
        for (std::size_t c = 0; c < m_columns.size(); ++c) {
            const qsizetype i = static_cast<qsizetype>(c);
            if (m_columns[c].printsText && i < cells.size() && !cells[i].isEmpty()) {
                h = std::max(h, cellHeight(device, font, cells[i], m_columns[c].width - 2 * padX));
            }
        }
        return h + 2 * padY;
    };
    m_headingHeight = rowHeight(fonts.heading, m_table.headings);
    m_rowHeights.clear();
    m_rowHeights.reserve(m_table.rows.size());
    for (const QStringList& row : m_table.rows) {
        m_rowHeights.push_back(rowHeight(fonts.body, row));
    }
    m_pages = PaginateRows(m_rowHeights, m_headingHeight, m_tableRect.height());
    return pageCount();
}

bool PagePainter::paint(QPagedPaintDevice& device, int first, int last) {
    first = std::max(first, 1);
    last = std::min(last, pageCount());
    if (first > last) {
        return true;
    }
    QPainter painter;
    if (!painter.begin(&device)) {
        return false;
    }
    const Fonts fonts = fontsFor(device);
    for (int page = first; page <= last; ++page) {
        if (page > first && !device.newPage()) {
            painter.end();
            return false;
        }
        paintPage(painter, device, fonts, page);
    }
    return painter.end();
}

void PagePainter::paintPage(QPainter& painter, QPaintDevice& device, const Fonts& fonts,
                            int page) const {
    const PageRows& rows = m_pages[static_cast<std::size_t>(page - 1)];
    QPen pen(Qt::black);
    pen.setWidthF(kLineWidthMm * m_dotsPerMm);

    paintParts(painter, fonts.header, inkOf(m_settings.headerFont), m_settings.headerParts,
               HeaderLineText(m_settings, m_table.listId), m_headerBand, page);
    paintParts(painter, fonts.footer, inkOf(m_settings.footerFont), m_settings.footerParts,
               m_settings.footerText, m_footerBand, page);

    // The table, clipped to its area so that a row taller than a page ends
    // at the page's table edge.
    painter.save();
    painter.setClipRect(m_tableRect);
    const double left = m_tableRect.left();
    const double right =
        left + (m_columns.empty() ? 0 : m_columns.back().x + m_columns.back().width);
    double y = m_tableRect.top();
    painter.fillRect(QRectF(left, y, right - left, m_headingHeight), kHeadingFill);
    paintRow(painter, device, fonts.heading, m_table.headings, y, m_headingHeight);
    std::vector<double> lines{y, y + m_headingHeight};
    y += m_headingHeight;
    for (std::size_t r = rows.first; r < rows.first + rows.count; ++r) {
        const double h = m_rowHeights[r];
        paintRow(painter, device, fonts.body, m_table.rows[r], y, h);
        y += h;
        lines.push_back(std::min(y, m_tableRect.bottom()));
    }
    painter.setPen(pen);
    if (m_settings.printGridlines) {
        for (const double ly : lines) {
            painter.drawLine(QPointF(left, ly), QPointF(right, ly));
        }
        const double bottom = lines.back();
        painter.drawLine(QPointF(left, lines.front()), QPointF(left, bottom));
        for (const ColumnBox& c : m_columns) {
            const double x = left + c.x + c.width;
            painter.drawLine(QPointF(x, lines.front()), QPointF(x, bottom));
        }
    } else {
        painter.drawLine(QPointF(left, lines[1]), QPointF(right, lines[1]));
    }
    painter.restore();

    if (m_settings.pageFrames) {
        painter.setPen(pen);
        const double inset = pen.widthF() / 2;
        painter.drawRect(m_pageRect.adjusted(inset, inset, -inset, -inset));
    }
}

void PagePainter::paintRow(QPainter& painter, QPaintDevice& device, const QFont& font,
                           const QStringList& cells, double top, double height) const {
    const double padX = kCellPadXMm * m_dotsPerMm;
    const double padY = kCellPadYMm * m_dotsPerMm;
    const QFontMetricsF metrics(font, &device);
    painter.setFont(font);
    painter.setPen(inkOf(m_settings.bodyFont));
    for (std::size_t c = 0; c < m_columns.size(); ++c) {
        const qsizetype i = static_cast<qsizetype>(c);
        if (!m_columns[c].printsText || i >= cells.size() || cells[i].isEmpty()) {
            continue;
        }
        const ColumnBox& col = m_columns[c];
        const QRectF cell(m_tableRect.left() + col.x, top, col.width, height);
        const QRectF text = cell.adjusted(padX, padY, -padX, -padY);
        painter.save();
        painter.setClipRect(cell.intersected(m_tableRect));
        if (fitsOneLine(metrics, cells[i], text.width())) {
            painter.drawText(QPointF(text.left(), text.top() + metrics.ascent()), cells[i]);
        } else {
            QTextLayout layout(cells[i], font, &device);
            layOutLines(layout, text.width());
            layout.draw(&painter, text.topLeft());
        }
        painter.restore();
    }
}

void PagePainter::paintParts(QPainter& painter, const QFont& font, const QColor& ink,
                             const std::array<PartKind, 3>& parts, std::string_view text,
                             const QRectF& band, int page) const {
    if (band.height() <= 0) {
        return;
    }
    painter.setFont(font);
    painter.setPen(ink);
    const Qt::Alignment aligns[3] = {Qt::AlignLeft, Qt::AlignHCenter, Qt::AlignRight};
    for (std::size_t i = 0; i < parts.size(); ++i) {
        const std::string part = PartText(parts[i], text, page, pageCount(), m_clock);
        if (!part.empty()) {
            painter.drawText(band,
                             static_cast<int>(aligns[i] | Qt::AlignVCenter) | Qt::TextSingleLine,
                             QString::fromStdString(part));
        }
    }
}

} // namespace lexi::printing
