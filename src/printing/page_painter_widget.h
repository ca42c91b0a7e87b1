#pragma once
// Draws a list as a table on pages: the header line, the heading row of the
// column captions on every page, the rows (cell texts wrapped inside their
// column), the footer line, optional gridlines and page frames. The layout
// decisions come from print_layout.h; this class measures and paints on the
// device it is given (a printer, the preview's printer, a PDF writer), so
// every device gets the same pages from the same code.

#include "printing/pdf_text_maps.h"
#include "printing/print_layout.h"
#include "printing/print_settings.h"

#include <QFont>
#include <QGlyphRun>
#include <QList>
#include <QRectF>
#include <QStringList>

#include <memory>
#include <vector>

class QColor;
class QPaintDevice;
class QPagedPaintDevice;
class QPainter;
class QTextLayout;

namespace lexi::printing {

// One list as it is printed: the captions and screen widths (pixels) of its
// columns in the order the view shows them, and the cell texts of every row
// in that order. Rows with fewer cells print the missing ones empty.
struct PrintTable {
    ListId list = ListId::None; // None when no list is assigned
    QStringList headings;
    std::vector<int> widthsPx;
    std::vector<QStringList> rows;
};

class PagePainter {
  public:
    PagePainter(const PrintTable& table, const PrintSettings& printSettings,
                const PrintClock& clock);
    ~PagePainter();
    PagePainter(const PagePainter&) = delete;
    PagePainter& operator=(const PagePainter&) = delete;

    // Measures the table on device (its paint area and resolution) and puts
    // the rows on pages. Returns the page count; 0 when there are no rows.
    int layout(QPaintDevice& device);
    [[nodiscard]] int pageCount() const noexcept { return static_cast<int>(m_pages.size()); }
    // The rows of each page, as laid out last.
    [[nodiscard]] const std::vector<PageRows>& pages() const noexcept { return m_pages; }

    // Paints pages first to last (1-based, clamped to the pages there are)
    // onto device, which must be the device layout() measured (or one of the
    // same size and resolution). False when no painter could be started on
    // it (a printer that is not available, a file that cannot be written);
    // true without painting when the range holds no page.
    [[nodiscard]] bool paint(QPagedPaintDevice& device, int first, int last);
    // The characters the painted pages drew (since this painter was made).
    [[nodiscard]] const DrawnCharacters& drawnCharacters() const noexcept { return m_drawn; }
    // The fonts the pages are drawn in on device.
    [[nodiscard]] QList<QFont> printFonts(QPaintDevice& device) const;

  private:
    struct Fonts {
        QFont header, footer, body, heading;
    };
    [[nodiscard]] Fonts fontsFor(QPaintDevice& device) const;
    [[nodiscard]] double cellHeight(QPaintDevice& device, const QFont& font, const QString& text,
                                    double width) const;
    void paintPage(QPainter& painter, QPaintDevice& device, const Fonts& fonts, int page);
    // A cell's text laid out in lines, and its glyphs as they are drawn.
    struct LaidOutCell {
        std::unique_ptr<QTextLayout> lines;
        QList<QGlyphRun> glyphs;
    };
    // Draws a row's cells; `laidOut` holds, for a row drawn on every page
    // (the heading row), its cells already laid out in lines (no lines
    // where a cell is drawn on one line or prints nothing).
    void paintRow(QPainter& painter, QPaintDevice& device, const QFont& font,
                  const QStringList& cells, const char* oneLine, double top, double height,
                  const std::vector<LaidOutCell>* laidOut = nullptr);
    void paintParts(QPainter& painter, const QFont& font, const QColor& ink,
                    const std::array<PartKind, 3>& parts, std::string_view text, const QRectF& band,
                    int page);
    void noteDrawn(const QString& text);

    const PrintTable& m_table;
    const PrintSettings& m_settings;
    PrintClock m_clock;

    // Layout, in the device's units.
    double m_dotsPerMm = 0;
    QRectF m_pageRect;
    QRectF m_headerBand;
    QRectF m_footerBand;
    QRectF m_tableRect;
    double m_headingHeight = 0;
    std::vector<ColumnBox> m_columns;
    std::vector<double> m_rowHeights;
    // Whether each cell (rows one after the other, a row per column count)
    // and each heading is drawn on one line rather than laid out in lines.
    std::vector<char> m_oneLine;
    std::vector<char> m_headingOneLine;
    // The heading cells that are not drawn on one line, laid out once for
    // every page they are drawn on.
    std::vector<LaidOutCell> m_headingLayouts;
    std::vector<PageRows> m_pages;
    DrawnCharacters m_drawn;
};

// The QFont of a print font resolved for device, without optional shaping
// (ligatures); Japanese falls back to the CJK face when the chosen face has
// no glyph.
[[nodiscard]] QFont printFont(const settings::FontSpec& fontSpec, QPaintDevice& device);

// The start of text that is laid out on a page: the whole text when it is
// short or its lines in width stay within maxHeight, else a start whose
// lines already go beyond maxHeight (the rest could never show in a cell
// that is clipped to the page).
[[nodiscard]] QString printedPart(const QString& text, const QFont& font, QPaintDevice& device,
                                  double width, double maxHeight);

// The corrections a PDF's text maps need after drawing `drawn` in fonts:
// those of every glyph the fonts (and the faces they fall back to) share
// between a drawn character and others, and the radicals.
[[nodiscard]] TextFixes drawnTextFixes(const DrawnCharacters& drawn, const QList<QFont>& fonts);

} // namespace lexi::printing
