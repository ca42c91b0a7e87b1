/*
 * Does the page arithmetic for printing lists. It resolves which list a command means and its
 * titles, shares a table's width among columns either by screen widths or by what the columns
 * hold, splits row heights into pages, and makes the header and footer part texts. The functions
 * take measurements in and return boxes, page ranges or strings without keeping state, so the
 * painter only measures and draws.
 */
#include "printing/print_layout.h"

#include <algorithm>
#include <cstdio>

namespace lexi::printing {

std::optional<ListId> ResolveListId(ListId id, ListId focused) noexcept {
    switch (id) {
    case ListId::Kanji:
    case ListId::Dict:
    case ListId::Study:
        return id;
    case ListId::Focused:
        if (focused == ListId::Kanji || focused == ListId::Dict || focused == ListId::Study) {
            return focused;
        }
        // Focus outside the three lists falls back to the Study List.
        return ListId::Study;
    case ListId::None:
        break;
    }
    return std::nullopt;
}

std::string_view ListCaptionSuffix(ListId list) noexcept {
    switch (list) {
    case ListId::Kanji:
        return " - Kanji Info";
    case ListId::Dict:
        return " - Dictionary List";
    case ListId::Study:
        return " - Study List";
    case ListId::None:
    case ListId::Focused:
        break;
    }
    return {};
}

std::string DefaultPrintTitle(ListId list) {
    std::string title = "Lexidori";
    title += ListCaptionSuffix(list);
    return title;
}

std::vector<ColumnBox> LayoutColumns(const std::vector<int>& widthsPx, double tableWidth) {
    std::vector<ColumnBox> boxes(widthsPx.size());
    double total = 0;
    for (const int w : widthsPx) {
        total += std::max(w, 0);
    }
    // Returning the zero-width boxes here avoids dividing by a zero total below.
    if (total <= 0 || tableWidth <= 0) {
        return boxes;
    }
    // Edges from the running sum, so rounding never leaves a gap or makes
    // the last column overshoot the table.
    double sum = 0;
    for (std::size_t i = 0; i < widthsPx.size(); ++i) {
        const int w = std::max(widthsPx[i], 0);
        // Widths 10 and 30 on a table 100 wide give a total of 40. The first column spans 0..25
        // and the second 25..100.
        const double left = tableWidth * sum / total;
        sum += w;
        const double right = tableWidth * sum / total;
        // printsText follows the screen width, not the printed share, so a 5-pixel column still
        // takes its room but shows no text.
        boxes[i] = ColumnBox{left, right - left, w >= kMinPrintedColumnPx};
    }
    return boxes;
}

namespace {

// Widths between lower and upper (per column) that sum to width, the
// widest narrowed first to one common cap: max(lower, min(upper, cap)).
// Requires sum(lower) <= width <= sum(upper).
std::vector<double> narrowWidest(const std::vector<double>& lower, const std::vector<double>& upper,
                                 double width) {
    // For a given cap, the table width that results when each column is held between its lower and
    // upper width.
    const auto total = [&](double cap) {
        double sum = 0;
        for (std::size_t i = 0; i < lower.size(); ++i) {
            sum += std::max(lower[i], std::min(upper[i], cap));
        }
        return sum;
    };
    // The sum grows with the cap: halve the interval.
    double low = 0;
    // The search runs from a cap of 0 up to the largest upper bound, where every column sits at
    // its upper width. 64 halvings narrow the interval to the limit of double precision.
    double high = upper.empty() ? 0 : *std::max_element(upper.begin(), upper.end());
    for (int step = 0; step < 64; ++step) {
        const double mid = (low + high) / 2;
        (total(mid) < width ? low : high) = mid;
    }
    std::vector<double> out(lower.size());
    for (std::size_t i = 0; i < lower.size(); ++i) {
        out[i] = std::max(lower[i], std::min(upper[i], high));
    }
    // What the search leaves over goes to the last column with room.
    const double rest = width - total(high);
    for (std::size_t i = out.size(); i-- > 0;) {
        if (out[i] > 0) {
            out[i] = std::max(out[i] + rest, 0.0);
            break;
        }
    }
    return out;
}

double sumOf(const std::vector<double>& v) {
    double sum = 0;
    for (const double x : v) {
        sum += x;
    }
    return sum;
}

} // namespace

std::vector<ColumnBox> LayoutColumnsByContent(const std::vector<int>& widthsPx,
                                              const std::vector<ColumnNeed>& needs,
                                              double tableWidth) {
    // Only columns that have both a screen width and a need are laid out. Any further screen
    // columns keep zero-width boxes.
    const std::size_t n = std::min(widthsPx.size(), needs.size());
    std::vector<ColumnBox> boxes(widthsPx.size());
    // The levels of room, most first, each at least the next.
    std::vector<std::vector<double>> levels(4, std::vector<double>(n, 0.0));
    for (std::size_t i = 0; i < n; ++i) {
        // A column hidden on screen keeps 0 at every level, so it gets no room at any stage.
        if (widthsPx[i] < kMinPrintedColumnPx) {
            continue;
        }
        // Each level is raised to at least the one below it, so natural >= minimum >= content >=
        // floor holds even when the needs do not. A floor of 40 with content 30 makes content 40.
        double below = std::max(needs[i].floor, 0.0);
        levels[3][i] = below;
        below = levels[2][i] = std::max(needs[i].content, below);
        below = levels[1][i] = std::max(needs[i].minimum, below);
        levels[0][i] = std::max(needs[i].natural, below);
    }
    const double naturalSum = sumOf(levels[0]);
    if (naturalSum <= 0 || tableWidth <= 0) {
        return boxes;
    }
    std::vector<double> widths;
    // Natural widths that fit are scaled up to fill the table: naturals 20 and 60 on a table 100
    // wide become 25 and 75.
    if (naturalSum <= tableWidth) {
        for (const double w : levels[0]) {
            widths.push_back(w * tableWidth / naturalSum);
        }
    } else {
        // Tries narrowing from natural towards minimum first, then minimum towards content, then
        // content towards floor. The loop stops at the first level whose sum fits, because widths
        // is then no longer empty.
        for (std::size_t level = 1; level < levels.size() && widths.empty(); ++level) {
            if (sumOf(levels[level]) <= tableWidth) {
                widths = narrowWidest(levels[level], levels[level - 1], tableWidth);
            }
        }
        // Reached only when even the floors exceed tableWidth. The widths are then the level found
        // below, scaled by tableWidth over its sum.
        if (widths.empty()) {
            // The first level with any width, scaled down.
            std::size_t level = levels.size() - 1;
            while (level > 0 && sumOf(levels[level]) <= 0) {
                --level;
            }
            const double sum = sumOf(levels[level]);
            for (const double w : levels[level]) {
                widths.push_back(w * tableWidth / sum);
            }
        }
    }
    double x = 0;
    for (std::size_t i = 0; i < n; ++i) {
        // Boxes are placed left to right from the running x, and a column prints text only if it
        // got positive width.
        boxes[i] = ColumnBox{x, widths[i], widths[i] > 0};
        x += widths[i];
    }
    // Columns without a need sit at the right edge of the last laid-out column with zero width.
    for (std::size_t i = n; i < boxes.size(); ++i) {
        boxes[i].x = x;
    }
    return boxes;
}

std::vector<PageRows> PaginateRows(const std::vector<double>& rowHeights, double headingHeight,
                                   double bodyHeight) {
    std::vector<PageRows> pages;
    // The heading row's height is taken out of every page's room, since every page's table starts
    // with it.
    const double room = bodyHeight - std::max(headingHeight, 0.0);
    double used = 0;
    for (std::size_t i = 0; i < rowHeights.size(); ++i) {
        const double h = std::max(rowHeights[i], 0.0);
        // A row that does not fit starts a new page; a row too tall for any
        // page thus stands alone, and the next row starts another page.
        if (pages.empty() || used + h > room) {
            pages.push_back(PageRows{i, 0});
            used = 0;
        }
        ++pages.back().count;
        used += h;
    }
    return pages;
}

std::string_view PartKindCaption(PartKind kind) noexcept {
    switch (kind) {
    case PartKind::Empty:
        return "Empty";
    case PartKind::Date:
        return "Date";
    case PartKind::PageNr:
        return "Page Nr.";
    case PartKind::Time:
        return "Time";
    case PartKind::Text:
        return "Text";
    }
    return {};
}

std::optional<PartKind> PartKindFromNumber(int number) noexcept {
    // A stored number outside 0..kPartKindCount-1 gives nothing instead of an enum value that has
    // no case.
    if (number < 0 || number >= kPartKindCount) {
        return std::nullopt;
    }
    return static_cast<PartKind>(number);
}

std::string PartText(PartKind kind, std::string_view text, int page, int pageCount,
                     const PrintClock& when) {
    // 64 bytes is more than "Page %d of %d" with two full-length ints needs, and snprintf
    // truncates rather than writing past the buffer.
    char buf[64];
    switch (kind) {
    case PartKind::Empty:
        return {};
    case PartKind::Date:
        std::snprintf(buf, sizeof buf, "%04d-%02d-%02d", when.year, when.month, when.day);
        return buf;
    case PartKind::PageNr:
        std::snprintf(buf, sizeof buf, "Page %d of %d", page, pageCount);
        return buf;
    case PartKind::Time:
        std::snprintf(buf, sizeof buf, "%02d:%02d", when.hour, when.minute);
        return buf;
    case PartKind::Text:
        return std::string(text);
    }
    // Reached only for a kind value that no case names.
    return {};
}

} // namespace lexi::printing
