#include "printing/print_layout.h"

#include <algorithm>
#include <cstdio>

namespace lexi::printing {

std::optional<int> ResolveListId(int id, int focusedTag) noexcept {
    switch (id) {
    case kKanjiList:
    case kDictList:
    case kStudyList:
        return id;
    case kFocusedList:
        if (focusedTag == kKanjiList || focusedTag == kDictList || focusedTag == kStudyList) {
            return focusedTag;
        }
        return kStudyList;
    default:
        return std::nullopt;
    }
}

std::string_view ListCaptionSuffix(int listId) noexcept {
    switch (listId) {
    case kKanjiList:
        return " - Kanji Info";
    case kDictList:
        return " - Dictionary List";
    case kStudyList:
        return " - Study List";
    default:
        return {};
    }
}

std::string DefaultPrintTitle(int listId) {
    std::string title = "Lexidori";
    title += ListCaptionSuffix(listId);
    return title;
}

std::vector<ColumnBox> LayoutColumns(const std::vector<int>& widthsPx, double tableWidth) {
    std::vector<ColumnBox> boxes(widthsPx.size());
    double total = 0;
    for (const int w : widthsPx) {
        total += std::max(w, 0);
    }
    if (total <= 0 || tableWidth <= 0) {
        return boxes;
    }
    // Edges from the running sum, so rounding never leaves a gap or makes
    // the last column overshoot the table.
    double sum = 0;
    for (std::size_t i = 0; i < widthsPx.size(); ++i) {
        const int w = std::max(widthsPx[i], 0);
        const double left = tableWidth * sum / total;
        sum += w;
        const double right = tableWidth * sum / total;
        boxes[i] = ColumnBox{left, right - left, w >= kMinPrintedColumnPx};
    }
    return boxes;
}

std::vector<PageRows> PaginateRows(const std::vector<double>& rowHeights, double headingHeight,
                                   double bodyHeight) {
    std::vector<PageRows> pages;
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
    if (number < 0 || number >= kPartKindCount) {
        return std::nullopt;
    }
    return static_cast<PartKind>(number);
}

std::string PartText(PartKind kind, std::string_view text, int page, int pageCount,
                     const PrintClock& when) {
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
    return {};
}

} // namespace lexi::printing
