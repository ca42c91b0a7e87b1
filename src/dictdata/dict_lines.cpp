/*
 * Turns index records into byte ranges of a data source and reads them through read(). Each range
 * is first checked to lie wholly in the data, so a damaged record yields an empty view. An EDICT
 * record gives a line as keyLength key bytes followed by glossLength gloss bytes. A KANJIDIC
 * record gives only a start and the readings bounds, so its line end is found from the next
 * record's offset and the first line break. Views point into the source or into scratch and live
 * only as long as those; the Read* functions copy them into owned bytes.
 */
#include "dict_lines.h"

#include <algorithm>

namespace lexi::dictdata {

namespace {

// True when [offset, offset + length) lies inside the data.
bool inside(const DataSource& src, std::int64_t offset, std::int64_t length) noexcept {
    // The whole range must fit, not just its start; e.g. size 100, offset 90, length 20 gives
    // false, so no partial line is returned.
    return offset >= 0 && length >= 0 && offset + length <= src.size();
}

SjisView readInside(const DataSource& src, std::int64_t offset, std::int64_t length,
                    SjisBytes& scratch) {
    if (!inside(src, offset, length)) {
        return {};
    }
    return src.read(offset, static_cast<std::size_t>(length), scratch);
}

// Offset where the bytes of record n may end at the latest: the next
// record's line offset, or the end of the data for the last record.
std::int64_t rangeEnd(const DataSource& src, const KanjidicIndex& index, std::size_t n) noexcept {
    // The next record's offset is capped at the data size, so a record pointing past the data
    // cannot widen the range.
    if (n + 1 < index.size()) {
        return std::min<std::int64_t>(index[n + 1].lineOffset, src.size());
    }
    return src.size();
}

// Position of the first CR or LF in text, or text.size().
std::size_t lineBreakAt(SjisView text) noexcept {
    // Both CR and LF count, so a CR LF ending is found at its CR.
    const std::size_t p = text.find_first_of("\r\n");
    return p == SjisView::npos ? text.size() : p;
}

} // namespace

SjisView trimTrailingControls(SjisView text) noexcept {
    std::size_t n = text.size();
    // Bytes are compared as unsigned values, so a byte of 128 or more is never trimmed.
    while (n > 0 && jtext::ubyte(text[n - 1]) <= 32) {
        --n;
    }
    return text.substr(0, n);
}

SjisView edictLineView(const DataSource& src, const EdictIndexRecord& r, SjisBytes& scratch) {
    // The length is widened to 64 bits before adding the two parts.
    return readInside(src, r.lineOffset, std::int64_t{r.keyLength} + r.glossLength, scratch);
}

SjisView edictKeyPart(const DataSource& src, const EdictIndexRecord& r, SjisBytes& scratch) {
    // The whole line is checked, not just the key, so the key and gloss parts are either both
    // empty or both present for a record.
    if (!inside(src, r.lineOffset, std::int64_t{r.keyLength} + r.glossLength)) {
        return {};
    }
    return src.read(r.lineOffset, r.keyLength, scratch);
}

SjisView edictGlossPart(const DataSource& src, const EdictIndexRecord& r, SjisBytes& scratch) {
    if (!inside(src, r.lineOffset, std::int64_t{r.keyLength} + r.glossLength)) {
        return {};
    }
    // The gloss starts right after the key bytes; e.g. lineOffset 1000, keyLength 12 gives the
    // gloss at 1012.
    return src.read(std::int64_t{r.lineOffset} + r.keyLength, r.glossLength, scratch);
}

SjisView edictHeadword(SjisView keyPartOrLine) noexcept {
    std::size_t i = 0;
    while (i < keyPartOrLine.size()) {
        const char c = keyPartOrLine[i];
        // charLength steps over whole characters, so only the first byte of each character is
        // tested.
        if (c == ' ' || c == '/') {
            break;
        }
        i += jtext::charLength(keyPartOrLine, i);
    }
    // The last step can pass the end when the final character is cut short, so i is capped.
    return keyPartOrLine.substr(0, std::min(i, keyPartOrLine.size()));
}

SjisView readEdictLineView(const DataSource& src, const EdictIndexRecord& r, SjisBytes& scratch) {
    return trimTrailingControls(edictLineView(src, r, scratch));
}

SjisBytes ReadEdictLine(const DataSource& src, const EdictIndex& index, std::size_t n) {
    if (n >= index.size()) {
        return {};
    }
    SjisBytes scratch;
    // The view dies with scratch on return, so it is copied into owned bytes first.
    return SjisBytes(readEdictLineView(src, index[n], scratch));
}

SjisView readKanjidicSection(const DataSource& src, const KanjidicIndex& index, std::size_t n,
                             KanjidicSection section, SjisBytes& scratch) {
    if (n >= index.size()) {
        return {};
    }
    const KanjidicIndexRecord& r = index[n];
    // A negative offset gives an empty text for every section.
    if (r.lineOffset < 0) {
        return {};
    }
    // e.g. lineOffset 500, readingsStart 20, readingsLength 30 gives Codes [500, 520), Readings
    // [520, 550), and Meanings from 550 to the line end.
    const std::int64_t readings = std::int64_t{r.lineOffset} + r.readingsStart;
    switch (section) {
    case KanjidicSection::Codes:
        return readInside(src, r.lineOffset, r.readingsStart, scratch);
    case KanjidicSection::Readings:
        return readInside(src, readings, r.readingsLength, scratch);
    case KanjidicSection::Meanings: {
        const std::int64_t start = readings + r.readingsLength;
        // end can be at or before start when the next offset overlaps this line or was capped at
        // the size; nothing is read then.
        const std::int64_t end = rangeEnd(src, index, n);
        if (end <= start) {
            return {};
        }
        SjisView text = readInside(src, start, end - start, scratch);
        std::size_t cut = lineBreakAt(text);
        // When no break is found, the whole range up to the next record or the data end is kept.
        if (cut < text.size()) {
            // Keep the line's own break: CR LF, or one CR or LF.
            cut += (text[cut] == '\r' && cut + 1 < text.size() && text[cut + 1] == '\n') ? 2 : 1;
        }
        return text.substr(0, cut);
    }
    }
    return {};
}

SjisView readKanjidicLineView(const DataSource& src, const KanjidicIndex& index, std::size_t n,
                              SjisBytes& scratch) {
    if (n >= index.size()) {
        return {};
    }
    const std::int64_t start = index[n].lineOffset;
    const std::int64_t end = rangeEnd(src, index, n);
    // A negative start or an empty range gives an empty text without a read.
    if (start < 0 || end <= start) {
        return {};
    }
    const SjisView text = readInside(src, start, end - start, scratch);
    // The text is cut at the first break and then trimmed, so blanks just before the break are
    // removed too.
    return trimTrailingControls(text.substr(0, lineBreakAt(text)));
}

SjisBytes ReadKanjidicLine(const DataSource& src, const KanjidicIndex& index, std::size_t n) {
    SjisBytes scratch;
    return SjisBytes(readKanjidicLineView(src, index, n, scratch));
}

} // namespace lexi::dictdata
