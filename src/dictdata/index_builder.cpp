/*
 * Turns a data file's bytes into index records, one for each line a record can describe.
 * buildRecords walks the lines after the header line, reports progress in whole percent and counts
 * empty lines. It hands each non-empty line to a per-format function, which returns an optional
 * record and the line's end, so that the walk can step over the break. CR LF, a lone LF and a lone
 * CR each end a line.
 */
#include "index_builder.h"

#include "jtext/char_class.h"

#include <cstring>
#include <limits>

namespace lexi::dictdata {

namespace {

// Records keep line offsets as int32, so lines starting beyond this get no record.
constexpr std::size_t kMaxLineOffset =
    static_cast<std::size_t>(std::numeric_limits<std::int32_t>::max());

// Walks the lines after the header line: builds the record of every
// non-empty line ([start, end) holds no CR or LF) and counts empty lines.
template <typename Record, typename MakeRecord>
IndexBuild<Record> buildRecords(SjisView data, IndexProgress& progress, std::size_t expected,
                                MakeRecord makeRecord) {
    IndexBuild<Record> out;
    // Only a capacity guess: data size divided by 64 for EDICT or 128 for KANJIDIC.
    out.records.reserve(expected);
    const std::size_t size = data.size();
    int shown = -1;
    std::size_t pos = firstEntryLine(data);
    while (pos < size && pos <= kMaxLineOffset) {
        // size is above zero here because pos < size. pos is at most kMaxLineOffset, so pos * 100
        // fits in 64 bits. Example: pos 500 of 2000 bytes gives 25.
        const int percent = static_cast<int>(static_cast<std::uint64_t>(pos) * 100 / size);
        if (percent != shown) {
            shown = percent;
            progress.setPercent(percent);
        }
        if (isLineBreak(data[pos])) {
            ++out.skipped.empty;
            pos = afterLineBreak(data, pos);
            continue;
        }
        LineRecord<Record> line = makeRecord(data, pos, out.skipped);
        if (line.record) {
            out.records.push_back(*line.record);
        }
        // line.end is the line's first CR or LF, or the data end.
        pos = afterLineBreak(data, line.end);
    }
    return out;
}

} // namespace

std::size_t findLineBreak(SjisView data, std::size_t from) noexcept {
    const char* p = data.data();
    const std::size_t n = data.size();
    for (std::size_t i = from; i < n; ++i) {
        // Any byte above '\r' cannot be CR or LF, so the full test runs only for control bytes.
        if (static_cast<unsigned char>(p[i]) <= '\r' && isLineBreak(p[i])) {
            return i;
        }
    }
    return n;
}

std::size_t afterLineBreak(SjisView data, std::size_t e) noexcept {
    if (e >= data.size()) {
        return e;
    }
    // A CR followed by LF is one break; a lone CR or LF advances by one.
    if (data[e] == '\r' && e + 1 < data.size() && data[e + 1] == '\n') {
        return e + 2;
    }
    return e + 1;
}

std::size_t firstEntryLine(SjisView data) noexcept {
    // With no break in the data, both calls return data.size(), so no line is indexed.
    return afterLineBreak(data, findLineBreak(data, 0));
}

EdictKeyScan scanEdictKey(SjisView data, std::size_t s) noexcept {
    const char* p = data.data();
    const std::size_t size = data.size();
    std::size_t i = s;
    std::size_t headEnd = SjisView::npos;
    while (i < size) {
        const char c = p[i];
        if (isLineBreak(c) || c == '/') {
            break;
        }
        if (c == ' ' && headEnd == SjisView::npos) {
            headEnd = i;
        }
        // A lead byte carries its next byte along, so a trail byte equal to '/' or ' ' does not
        // end the key or the headword. A following CR or LF is never taken this way.
        const bool pair = jtext::IsSjisLeadByte(c) && i + 1 < size && !isLineBreak(p[i + 1]);
        i += pair ? 2 : 1;
    }
    return {i, headEnd == SjisView::npos ? i : headEnd};
}

LineRecord<EdictIndexRecord> edictLineRecord(SjisView data, std::size_t s, SkippedLines& skipped) {
    const EdictKeyScan key = scanEdictKey(data, s);
    // The scan stopped at a line break or the data end, so the line has no "/".
    if (key.slash >= data.size() || data[key.slash] != '/') {
        ++skipped.noDelimiter;
        return {std::nullopt, key.slash};
    }
    const std::size_t end = findLineBreak(data, key.slash);
    const std::size_t keyLength = key.slash - s;
    const std::size_t glossLength = end - key.slash;
    // The limits are those of the uint8 and uint16 fields. Example: a 300-byte key is counted as
    // tooLong.
    if (keyLength > 255 || glossLength > 65535) {
        ++skipped.tooLong;
        return {std::nullopt, end};
    }
    EdictIndexRecord r;
    r.lineOffset = static_cast<std::int32_t>(s);
    r.headwordKind =
        static_cast<std::uint8_t>(jtext::ClassifyTextKind(data.substr(s, key.headEnd - s)));
    r.keyLength = static_cast<std::uint8_t>(keyLength);
    r.glossLength = static_cast<std::uint16_t>(glossLength);
    return {r, end};
}

LineRecord<KanjidicIndexRecord> kanjidicLineRecord(SjisView data, std::size_t s,
                                                   SkippedLines& skipped) {
    const std::size_t end = findLineBreak(data, s);
    const SjisView line = data.substr(s, end - s);
    // The readings start at the first lead byte after the kanji.
    std::size_t rs = 2;
    while (rs < line.size() && !jtext::IsSjisLeadByte(line[rs])) {
        ++rs;
    }
    if (rs >= line.size()) {
        ++skipped.noReading;
        return {std::nullopt, end};
    }
    // The meanings start at the first "{" found by character: 0x7B is also
    // the second byte of some two-byte characters.
    std::size_t brace = rs;
    while (brace < line.size() && line[brace] != '{') {
        brace += jtext::charLength(line, brace);
    }
    if (brace >= line.size()) {
        ++skipped.noDelimiter;
        return {std::nullopt, end};
    }
    // Both values go into uint16 fields.
    if (rs > 65535 || brace - rs > 65535) {
        ++skipped.tooLong;
        return {std::nullopt, end};
    }
    KanjidicIndexRecord r;
    r.lineOffset = static_cast<std::int32_t>(s);
    r.readingsStart = static_cast<std::uint16_t>(rs);
    r.readingsLength = static_cast<std::uint16_t>(brace - rs);
    r.kanji = {line[0], line[1]};
    return {r, end};
}

IndexBuild<EdictIndexRecord> buildEdictRecords(SjisView data, IndexProgress& progress) {
    return buildRecords<EdictIndexRecord>(data, progress, data.size() / 64, edictLineRecord);
}

IndexBuild<KanjidicIndexRecord> buildKanjidicRecords(SjisView data, IndexProgress& progress) {
    return buildRecords<KanjidicIndexRecord>(data, progress, data.size() / 128, kanjidicLineRecord);
}

} // namespace lexi::dictdata
