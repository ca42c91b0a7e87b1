#pragma once
// How a list is laid out on printed pages, as plain arithmetic: which list a
// print command means, the columns across the page, the rows on each page,
// and the texts of the header and footer parts. The painter measures (row
// heights, page sizes) and draws; every decision is made here.

#include "search/list_id.h"

#include <cstddef>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace lexi::printing {

// ---- Lists and actions ----

using search::ListId;

// What a print command asks for: the preview, the page setup or print
// options dialog, a printout, or the pages written to a PDF file.
enum class PrintAction { Preview = 0, PageSetup = 1, PrintOptions = 2, Print = 3, ExportPdf = 4 };

// The list a print command prints: Kanji, Dict and Study as they are;
// Focused the list `focused` when that is one of them, else the Study List
// (focused is None when no list has the focus). Nothing for None.
[[nodiscard]] std::optional<ListId> ResolveListId(ListId id, ListId focused) noexcept;

// What the preview window's caption gets after "Print Preview" for each
// list (" - Kanji Info", " - Dictionary List", " - Study List"); empty for
// None and Focused.
[[nodiscard]] std::string_view ListCaptionSuffix(ListId list) noexcept;

// The title a list prints under while the user has stored none:
// "Lexidori" followed by the list's caption suffix; "Lexidori" alone for an
// id that is no list.
[[nodiscard]] std::string DefaultPrintTitle(ListId list);

// ---- Columns across the page ----

// A column on a narrower screen than this (in pixels) prints empty.
inline constexpr int kMinPrintedColumnPx = 6;

struct ColumnBox {
    double x = 0;     // left edge, from the table's left edge
    double width = 0; // never negative
    bool printsText = false;
};

// Shares tableWidth among the columns in proportion to their widths on the
// screen (pixels, in the order they are printed), so the columns fill the
// table exactly. A column narrower than kMinPrintedColumnPx keeps its share
// but prints no text. Negative widths count as 0; when all widths are 0 (or
// tableWidth is not positive) every box has width 0 and prints nothing.
[[nodiscard]] std::vector<ColumnBox> LayoutColumns(const std::vector<int>& widthsPx,
                                                   double tableWidth);

// What a column needs across the page when it is laid out by its content
// (device units, padding included), from the most room to the least:
// natural, its widest line (heading and cells on one line each); minimum,
// the least width that wraps no cell and breaks no word of the heading;
// content, the least that wraps no cell (the heading may break inside a
// word); floor, the least it is given while there is room for every floor.
struct ColumnNeed {
    double natural = 0;
    double minimum = 0;
    double content = 0;
    double floor = 0;
};

// Shares tableWidth among the columns by what they hold. Columns narrower
// than kMinPrintedColumnPx on the screen are the ones the user hid: they
// get no room and print nothing. When the others' natural widths fit, each
// gets its natural width and the room left over is shared in proportion to
// them. Otherwise, at the first level that fits (natural down to minimum,
// minimum down to content, content down to floor), the widest columns are
// narrowed to one common width so that the table fills tableWidth exactly;
// when not even the floors fit, the floors are scaled down to fit.
[[nodiscard]] std::vector<ColumnBox> LayoutColumnsByContent(const std::vector<int>& widthsPx,
                                                            const std::vector<ColumnNeed>& needs,
                                                            double tableWidth);

// ---- Rows down the pages ----

struct PageRows {
    std::size_t first = 0; // index of the page's first row
    std::size_t count = 0; // rows on the page (at least 1)

    friend bool operator==(const PageRows&, const PageRows&) = default;
};

// Puts the rows on pages: each page's table is the heading row
// (headingHeight) followed by as many whole rows as fit into bodyHeight. A
// row that does not fit even on a page of its own gets a page of its own
// (the painter clips it). No rows: no pages. Heights below 0 count as 0.
[[nodiscard]] std::vector<PageRows> PaginateRows(const std::vector<double>& rowHeights,
                                                 double headingHeight, double bodyHeight);

// ---- Header and footer parts ----

// What one part (left, centre or right) of the header or the footer shows.
enum class PartKind { Empty = 0, Date = 1, PageNr = 2, Time = 3, Text = 4 };
inline constexpr int kPartKindCount = 5;

// The caption of a part kind in the Print Options dialog: "Empty", "Date",
// "Page Nr.", "Time", "Text".
[[nodiscard]] std::string_view PartKindCaption(PartKind kind) noexcept;

// A part kind from its stored number; nothing for a number out of range.
[[nodiscard]] std::optional<PartKind> PartKindFromNumber(int number) noexcept;

// The moment a printout is made (local time).
struct PrintClock {
    int year = 2000;
    int month = 1; // 1-12
    int day = 1;   // 1-31
    int hour = 0;  // 0-23
    int minute = 0;
};

// The text of one part on page `page` of `pageCount`: "" for Empty, the date
// as "YYYY-MM-DD", the time as "HH:MM", "Page n of m" for Page Nr., and
// `text` (UTF-8) as it is for Text.
[[nodiscard]] std::string PartText(PartKind kind, std::string_view text, int page, int pageCount,
                                   const PrintClock& when);

} // namespace lexi::printing
