/*
 * Lays a PrintTable out on the pages of a paint device, draws them, and records the characters
 * drawn so their fonts can be checked. layout must run first: in device units it places the header
 * and footer bands and the table area, sizes the columns, flags each cell that fits on one line,
 * computes row heights, splits rows into pages and prepares wrapped headings. paint and paintPage
 * only read that state. Each drawn string goes through noteDrawn into m_drawn, whose characters
 * drawnTextFixes matches against the glyphs of the print fonts.
 */
#include "printing/page_painter_widget.h"

#include "settings/font_qt.h"

#include <QFontMetricsF>
#include <QGlyphRun>
#include <QList>
#include <QPagedPaintDevice>
#include <QPainter>
#include <QRawFont>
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
    // Any system colour, clNone or clDefault prints black; only an explicit colour is resolved and
    // kept.
    if (settings::isSystemColour(fontSpec.colour) || fontSpec.colour == settings::colours::clNone ||
        fontSpec.colour == settings::colours::clDefault) {
        return Qt::black;
    }
    return settings::resolveColour(fontSpec.colour, {});
}

QTextOption wrapOption() {
    QTextOption option;
    // Breaks at spaces, and inside a word only when the word alone is wider than the line.
    option.setWrapMode(QTextOption::WrapAtWordBoundaryOrAnywhere);
    return option;
}

// Lays text out in lines of width; returns the height of the lines.
double layOutLines(QTextLayout& layout, double width) {
    layout.setTextOption(wrapOption());
    layout.beginLayout();
    double y = 0;
    for (QTextLine line = layout.createLine(); line.isValid(); line = layout.createLine()) {
        // Each line is at least 1 unit wide, so a room of zero or less still lays the text out,
        // each line under the one before.
        line.setLineWidth(std::max(width, 1.0));
        line.setPosition(QPointF(0, y));
        y += line.height();
    }
    layout.endLayout();
    return y;
}

// Text this long is never measured as one line: it cannot fit across a
// page, and measuring it whole would shape all of it.
constexpr qsizetype kLongText = 2048;
// The part of a long text laid out first; doubled until it fills the room.
constexpr qsizetype kFirstPart = 4096;

// The glyphs of text laid out in lines, one run per face: a cell of many
// lines is drawn in one go rather than line by line, at the same places.
QList<QGlyphRun> glyphsByFace(const QTextLayout& layout) {
    // Runs match when both the raw font and the flags are the same; the later run's glyphs and
    // positions are appended, and since positions are relative to the whole layout, each glyph
    // keeps its place.
    QList<QGlyphRun> merged;
    for (const QGlyphRun& run : layout.glyphRuns()) {
        auto same = std::find_if(merged.begin(), merged.end(), [&run](const QGlyphRun& m) {
            return m.rawFont() == run.rawFont() && m.flags() == run.flags();
        });
        if (same == merged.end()) {
            merged.append(run);
            continue;
        }
        same->setGlyphIndexes(same->glyphIndexes() + run.glyphIndexes());
        same->setPositions(same->positions() + run.positions());
    }
    return merged;
}

} // namespace

// Text up to kFirstPart characters is returned whole. Longer text is tried in prefixes of 4096,
// 8192, 16384 and so on, each laid out at width; the first prefix taller than maxHeight is
// returned, since more could not show in the room. Example: 10000 characters whose 8192 prefix
// still fits end the loop at 16384 and come back whole.
QString printedPart(const QString& text, const QFont& font, QPaintDevice& device, double width,
                    double maxHeight) {
    if (text.size() <= kFirstPart) {
        return text;
    }
    for (qsizetype n = kFirstPart; n < text.size(); n *= 2) {
        // Never between the halves of a surrogate pair.
        const qsizetype cut = text.at(n - 1).isHighSurrogate() ? n - 1 : n;
        QString part = text.left(cut);
        QTextLayout layout(part, font, &device);
        if (layOutLines(layout, width) > maxHeight) {
            return part;
        }
    }
    return text;
}

QFont printFont(const settings::FontSpec& fontSpec, QPaintDevice& device) {
    QFont font = settings::toQFont(fontSpec);
    // Without optional shaping: shaped Latin text loses digits and gains
    // ligatures ("fi") in the PDF's text, so it would not read back as
    // printed. Scripts that need shaping still get it.
    font.setStyleStrategy(QFont::PreferNoShaping);
    // The default print font follows the chosen family as a fallback for characters the chosen
    // family lacks.
    font.setFamilies(
        {font.family(), QString::fromUtf8(kDefaultPrintFontName.data(),
                                          static_cast<qsizetype>(kDefaultPrintFontName.size()))});
    // Bound to the device so its metrics are in the device's resolution, not the screen's.
    return QFont(font, &device);
}

PagePainter::PagePainter(const PrintTable& table, const PrintSettings& printSettings,
                         const PrintClock& clock)
    : m_table(table), m_settings(printSettings), m_clock(clock) {}

PagePainter::~PagePainter() = default;

PagePainter::Fonts PagePainter::fontsFor(QPaintDevice& device) const {
    Fonts f;
    f.header = printFont(m_settings.headerFont, device);
    f.footer = printFont(m_settings.footerFont, device);
    f.body = printFont(m_settings.bodyFont, device);
    // The heading font is the body font in bold; it has no setting of its own.
    f.heading = f.body;
    f.heading.setBold(true);
    return f;
}

double PagePainter::cellHeight(QPaintDevice& device, const QFont& font, const QString& text,
                               double width) const {
    const QFontMetricsF metrics(font, &device);
    // Only the part printedPart keeps is measured, with the table height as its limit.
    QTextLayout layout(printedPart(text, font, device, width, m_tableRect.height()), font, &device);
    return std::max(layOutLines(layout, width), metrics.height());
}

int PagePainter::layout(QPaintDevice& device) {
    // Every length below is in device units: at 1200 dpi one millimetre is about 47.2 units, so
    // the 1 mm cell padding is about 47.
    m_dotsPerMm = device.logicalDpiY() / kMmPerInch;
    const double padX = kCellPadXMm * m_dotsPerMm;
    const double padY = kCellPadYMm * m_dotsPerMm;
    const double gap = kBandGapMm * m_dotsPerMm;
    const Fonts fonts = fontsFor(device);
    m_pageRect = QRectF(0, 0, device.width(), device.height());

    // A band whose three parts are all Empty takes no height, and then no gap separates it from
    // the table either.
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
    // The height stays at zero or more when the bands and gaps are taller than the page.
    m_tableRect = QRectF(m_pageRect.left(), top, m_pageRect.width(), std::max(bottom - top, 0.0));

    const std::size_t columnCount = m_table.widthsPx.size();
    const QFontMetricsF bodyMetrics(fonts.body, &device);
    const QFontMetricsF headingMetrics(fonts.heading, &device);
    // The one-line width of every cell (negative: not drawn on one line),
    // measured once for the columns and the row heights.
    const auto oneLineWidth = [](const QFontMetricsF& metrics, const QString& text) {
        if (text.size() >= kLongText || text.contains(QLatin1Char('\n'))) {
            return -1.0;
        }
        return metrics.horizontalAdvance(text);
    };
    // Row r's column c is at r * columnCount + c; -1 marks a cell not measured. Only the
    // by-content path fills it in and reads it.
    std::vector<double> widths(m_table.rows.size() * columnCount, -1.0);
    std::vector<double> headingWidths(columnCount, -1.0);
    for (std::size_t c = 0; c < columnCount; ++c) {
        if (static_cast<qsizetype>(c) < m_table.headings.size()) {
            headingWidths[c] =
                oneLineWidth(headingMetrics, m_table.headings[static_cast<qsizetype>(c)]);
        }
    }
    // Only the Kanji list sizes its columns by their content; the other lists get columns from
    // widthsPx and the table width alone.
    const bool byContent = m_table.list == ListId::Kanji;
    if (byContent) {
        std::vector<ColumnNeed> needs(columnCount);
        for (std::size_t c = 0; c < columnCount; ++c) {
            if (static_cast<qsizetype>(c) >= m_table.headings.size()) {
                continue;
            }
            const QString& heading = m_table.headings[static_cast<qsizetype>(c)];
            double widestWord = 0;
            for (const QString& word : heading.split(QLatin1Char(' '), Qt::SkipEmptyParts)) {
                widestWord = std::max(widestWord, headingMetrics.horizontalAdvance(word));
            }
            // minimum lets the heading wrap at its spaces without splitting a word; natural is the
            // heading on one line, or the whole table width when it cannot be measured as one
            // line, both with the padding on each side.
            needs[c].minimum = widestWord + 2 * padX;
            needs[c].natural =
                (headingWidths[c] < 0 ? m_tableRect.width() : headingWidths[c]) + 2 * padX;
        }
        std::vector<double> widestCell(columnCount, 0.0);
        for (std::size_t r = 0; r < m_table.rows.size(); ++r) {
            const QStringList& cells = m_table.rows[r];
            for (std::size_t c = 0; c < columnCount; ++c) {
                const qsizetype i = static_cast<qsizetype>(c);
                // Cells in columns narrower than kMinPrintedColumnPx on screen are not measured
                // and keep -1.
                if (i >= cells.size() || cells[i].isEmpty() ||
                    m_table.widthsPx[c] < kMinPrintedColumnPx) {
                    continue;
                }
                const double w = oneLineWidth(bodyMetrics, cells[i]);
                widths[r * columnCount + c] = w;
                // A cell too long or with a line break counts as needing the full table width.
                widestCell[c] = std::max(widestCell[c], w < 0 ? m_tableRect.width() : w);
            }
        }
        // Never below about one character.
        const double least = bodyMetrics.height() + 2 * padX;
        // Example: widest heading word 30 and widest cell 50, padding 2 a side, least 20: cells is
        // 54, minimum 54, content 54, and floor 34, the padded heading word.
        for (std::size_t c = 0; c < columnCount; ++c) {
            const double word = needs[c].minimum;
            const double cells = std::max(widestCell[c] + 2 * padX, least);
            needs[c].natural = std::max(needs[c].natural, cells);
            needs[c].minimum = std::max(word, cells);
            needs[c].content = cells;
            needs[c].floor = std::max(std::min(word, cells), least);
        }
        m_columns = LayoutColumnsByContent(m_table.widthsPx, needs, m_tableRect.width());
    } else {
        m_columns = LayoutColumns(m_table.widthsPx, m_tableRect.width());
    }
    // A row's height, and whether each of its cells is drawn on one line.
    const auto rowHeight = [&](const QFont& font, const QStringList& cells, const double* measured,
                               char* oneLine) {
        // The font is told apart by address: only fonts.body gets the body metrics, any other font
        // the heading metrics.
        const QFontMetricsF& metrics = &font == &fonts.body ? bodyMetrics : headingMetrics;
        double h = metrics.height();
        for (std::size_t c = 0; c < m_columns.size(); ++c) {
            const qsizetype i = static_cast<qsizetype>(c);
            if (!m_columns[c].printsText || i >= cells.size() || cells[i].isEmpty()) {
                continue;
            }
            const double room = m_columns[c].width - 2 * padX;
            // Without pre-measured widths the cell is measured here; example, room 100 and width
            // 98 draw on one line, while width -1 always wraps.
            const double w = measured ? measured[c] : oneLineWidth(metrics, cells[i]);
            if (w >= 0 && w <= room) {
                oneLine[c] = 1;
            } else {
                h = std::max(h, cellHeight(device, font, cells[i], room));
            }
        }
        return h + 2 * padY;
    };
    // The one-line flags start at 0 on every layout, so no flag from an earlier layout survives.
    m_headingOneLine.assign(columnCount, 0);
    m_headingHeight =
        rowHeight(fonts.heading, m_table.headings, headingWidths.data(), m_headingOneLine.data());
    m_rowHeights.clear();
    m_rowHeights.reserve(m_table.rows.size());
    m_oneLine.assign(m_table.rows.size() * columnCount, 0);
    for (std::size_t r = 0; r < m_table.rows.size(); ++r) {
        m_rowHeights.push_back(rowHeight(fonts.body, m_table.rows[r],
                                         byContent ? widths.data() + r * columnCount : nullptr,
                                         m_oneLine.data() + r * columnCount));
    }
    // The heading height is passed because paintPage draws the heading row at the top of every
    // page; m_pages then holds each page's first row and row count.
    m_pages = PaginateRows(m_rowHeights, m_headingHeight, m_tableRect.height());

    // Wrapped headings are laid out once here and reused on every page; one-line, empty and
    // unprinted columns keep an empty slot.
    m_headingLayouts.clear();
    m_headingLayouts.resize(m_columns.size());
    for (std::size_t c = 0; c < m_columns.size(); ++c) {
        const qsizetype i = static_cast<qsizetype>(c);
        if (!m_columns[c].printsText || i >= m_table.headings.size() ||
            m_table.headings[i].isEmpty() || m_headingOneLine[c] != 0) {
            continue;
        }
        const double room = m_columns[c].width - 2 * padX;
        LaidOutCell& laidOut = m_headingLayouts[c];
        laidOut.lines = std::make_unique<QTextLayout>(
            printedPart(m_table.headings[i], fonts.heading, device, room, m_tableRect.height()),
            fonts.heading, &device);
        layOutLines(*laidOut.lines, room);
        laidOut.glyphs = glyphsByFace(*laidOut.lines);
    }
    return pageCount();
}

bool PagePainter::paint(QPagedPaintDevice& device, int first, int last) {
    // Pages are clamped to 1..pageCount; an empty range, such as any range without pages, succeeds
    // without starting the painter.
    first = std::max(first, 1);
    last = std::min(last, pageCount());
    if (first > last) {
        return true;
    }
    QPainter painter;
    if (!painter.begin(&device)) {
        return false;
    }
    // Fonts are made again for the device drawn on, so their metrics are that device's.
    const Fonts fonts = fontsFor(device);
    for (int page = first; page <= last; ++page) {
        // newPage comes before each page after the first, so one page never adds a blank one; if
        // it fails the painter is ended and paint returns false.
        if (page > first && !device.newPage()) {
            painter.end();
            return false;
        }
        paintPage(painter, device, fonts, page);
    }
    return painter.end();
}

void PagePainter::paintPage(QPainter& painter, QPaintDevice& device, const Fonts& fonts, int page) {
    const PageRows& rows = m_pages[static_cast<std::size_t>(page - 1)];
    QPen pen(Qt::black);
    pen.setWidthF(kLineWidthMm * m_dotsPerMm);

    // The header's text comes from HeaderLineText for the list, the footer's from the footer text
    // setting.
    paintParts(painter, fonts.header, inkOf(m_settings.headerFont), m_settings.headerParts,
               HeaderLineText(m_settings, m_table.list), m_headerBand, page);
    paintParts(painter, fonts.footer, inkOf(m_settings.footerFont), m_settings.footerParts,
               m_settings.footerText, m_footerBand, page);

    // The table, clipped to its area so that a row taller than a page ends
    // at the page's table edge.
    painter.save();
    painter.setClipRect(m_tableRect);
    const double left = m_tableRect.left();
    // The right edge is the last column's end, or the left edge when there are no columns.
    const double right =
        left + (m_columns.empty() ? 0 : m_columns.back().x + m_columns.back().width);
    double y = m_tableRect.top();
    painter.fillRect(QRectF(left, y, right - left, m_headingHeight), kHeadingFill);
    paintRow(painter, device, fonts.heading, m_table.headings, m_headingOneLine.data(), y,
             m_headingHeight, &m_headingLayouts);
    // Horizontal rule positions: the heading's top and bottom, then each row's bottom clamped to
    // the table's bottom so a row cut at the page edge has its rule there.
    std::vector<double> lines{y, y + m_headingHeight};
    y += m_headingHeight;
    for (std::size_t r = rows.first; r < rows.first + rows.count; ++r) {
        const double h = m_rowHeights[r];
        paintRow(painter, device, fonts.body, m_table.rows[r],
                 m_oneLine.data() + r * m_table.widthsPx.size(), y, h);
        y += h;
        lines.push_back(std::min(y, m_tableRect.bottom()));
    }
    painter.setPen(pen);
    // With gridlines every horizontal rule, the left edge and each column's right edge are drawn
    // down to the last row; without them only the rule under the heading.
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
    // Restoring drops the table clip before the frame, which covers the whole page.
    painter.restore();

    if (m_settings.pageFrames) {
        painter.setPen(pen);
        // Inset by half the pen width so the frame's stroke lies inside the page.
        const double inset = pen.widthF() / 2;
        painter.drawRect(m_pageRect.adjusted(inset, inset, -inset, -inset));
    }
}

// Draws the cells of one row; every row, the heading too, takes its ink from the body font. A
// one-line cell is drawn directly; any other uses the prepared layout in laidOut for its column,
// or one laid out for this call.
void PagePainter::paintRow(QPainter& painter, QPaintDevice& device, const QFont& font,
                           const QStringList& cells, const char* oneLine, double top, double height,
                           const std::vector<LaidOutCell>* laidOut) {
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
        if (oneLine[c] != 0) {
            // Measured to fit the cell: drawn without a clip of its own
            // (the page's table clip still ends a row at the page).
            noteDrawn(cells[i]);
            // The baseline sits one ascent below the padded top.
            painter.drawText(QPointF(text.left(), text.top() + metrics.ascent()), cells[i]);
            continue;
        }
        LaidOutCell own;
        const LaidOutCell* cellLines = laidOut ? &(*laidOut)[c] : nullptr;
        // Body rows are given no prepared layouts, so their wrapped cells are laid out each time
        // they are drawn.
        if (!cellLines || !cellLines->lines) {
            own.lines = std::make_unique<QTextLayout>(
                printedPart(cells[i], font, device, text.width(), m_tableRect.height()), font,
                &device);
            layOutLines(*own.lines, text.width());
            own.glyphs = glyphsByFace(*own.lines);
            cellLines = &own;
        }
        const QTextLayout& lines = *cellLines->lines;
        noteDrawn(lines.text());
        // Lines wider or taller than the cell are cut at its edges.
        const QRectF drawn = lines.boundingRect().translated(text.topLeft());
        const QRectF clip = cell.intersected(m_tableRect);
        // The cell gets its own clip only when its lines are wider than the room or reach past the
        // cell or the table; text that fits skips the save and restore.
        const bool fits = lines.maximumWidth() <= text.width() && clip.contains(drawn);
        if (!fits) {
            painter.save();
            painter.setClipRect(clip);
        }
        for (const QGlyphRun& run : cellLines->glyphs) {
            // Glyph positions are relative to the layout, so the text's top-left is the only
            // offset.
            painter.drawGlyphRun(text.topLeft(), run);
        }
        if (!fits) {
            painter.restore();
        }
    }
}

void PagePainter::paintParts(QPainter& painter, const QFont& font, const QColor& ink,
                             const std::array<PartKind, 3>& parts, std::string_view text,
                             const QRectF& band, int page) {
    if (band.height() <= 0) {
        return;
    }
    painter.setFont(font);
    painter.setPen(ink);
    const Qt::Alignment aligns[3] = {Qt::AlignLeft, Qt::AlignHCenter, Qt::AlignRight};
    // Part 0 goes left, 1 centre and 2 right, all in the same band on one line; parts whose text
    // is empty are skipped.
    for (std::size_t i = 0; i < parts.size(); ++i) {
        const std::string part = PartText(parts[i], text, page, pageCount(), m_clock);
        if (!part.empty()) {
            const QString partText = QString::fromStdString(part);
            noteDrawn(partText);
            painter.drawText(band,
                             static_cast<int>(aligns[i] | Qt::AlignVCenter) | Qt::TextSingleLine,
                             partText);
        }
    }
}

void PagePainter::noteDrawn(const QString& text) {
    // The text is passed as its UTF-16 code units, so a surrogate pair arrives as two units.
    m_drawn.add(std::u16string_view(reinterpret_cast<const char16_t*>(text.utf16()),
                                    static_cast<std::size_t>(text.size())));
}

QList<QFont> PagePainter::printFonts(QPaintDevice& device) const {
    const Fonts f = fontsFor(device);
    return {f.header, f.footer, f.body, f.heading};
}

// With no characters drawn there are no font fixes. Otherwise the drawn characters are laid out in
// each print font, so the faces found include the fallbacks those fonts used; each face's glyph
// for each drawn character goes with the face's whole BMP glyph table to SharedGlyphFixes, and the
// fixes of all faces go to DrawnTextFixes.
TextFixes drawnTextFixes(const DrawnCharacters& drawn, const QList<QFont>& fonts) {
    const std::vector<char32_t> chars = drawn.list();
    if (chars.empty()) {
        return DrawnTextFixes(drawn, {});
    }
    QString all;
    for (const char32_t c : chars) {
        all += QString::fromUcs4(&c, 1);
    }
    // The faces that draw the characters: the fonts and their fallbacks.
    QList<QRawFont> faces;
    for (const QFont& font : fonts) {
        // One line of all the drawn characters is enough to see which faces draw them.
        QTextLayout layout(all, font);
        layout.beginLayout();
        layout.createLine();
        layout.endLayout();
        for (const QGlyphRun& run : layout.glyphRuns()) {
            if (const QRawFont face = run.rawFont(); face.isValid() && !faces.contains(face)) {
                faces.append(face);
            }
        }
    }
    constexpr char32_t kBmpEnd = 0x10000;
    // All 65536 BMP code units at once, the surrogates as 0, so each face needs one lookup.
    QList<QChar> bmp(kBmpEnd);
    for (char32_t c = 0; c < kBmpEnd; ++c) {
        // Surrogates alone are no characters; they get no glyph below.
        bmp[static_cast<qsizetype>(c)] =
            QChar(static_cast<char16_t>(QChar::isSurrogate(c) ? 0 : c));
    }
    std::vector<TextFix> fontFixes;
    for (const QRawFont& face : faces) {
        std::vector<std::uint32_t> glyphs(kBmpEnd);
        int count = static_cast<int>(kBmpEnd);
        // A face whose lookup fails or returns fewer than 65536 glyphs is skipped.
        if (!face.glyphIndexesForChars(bmp.constData(), count, glyphs.data(), &count) ||
            count != static_cast<int>(kBmpEnd)) {
            continue;
        }
        // Code point 0 and the surrogate range are set to glyph 0, the no-glyph index, whatever
        // the face returned.
        glyphs[0] = 0;
        std::fill(glyphs.begin() + 0xD800, glyphs.begin() + 0xE000, 0U);
        std::vector<std::pair<char32_t, std::uint32_t>> drawnGlyphs;
        drawnGlyphs.reserve(chars.size());
        for (const char32_t c : chars) {
            if (c < kBmpEnd) {
                drawnGlyphs.emplace_back(c, glyphs[c]);
            } else {
                // Beyond the BMP a character is looked up as its surrogate pair; anything but
                // exactly one glyph counts as 0.
                const QList<quint32> g = face.glyphIndexesForString(QString::fromUcs4(&c, 1));
                drawnGlyphs.emplace_back(c, g.size() == 1 ? g[0] : 0U);
            }
        }
        auto fixes = SharedGlyphFixes(glyphs, drawnGlyphs, drawn);
        fontFixes.insert(fontFixes.end(), fixes.begin(), fixes.end());
    }
    return DrawnTextFixes(drawn, std::move(fontFixes));
}

} // namespace lexi::printing
