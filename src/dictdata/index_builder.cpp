#include "index_builder.h"

#include "jtext/char_class.h"

#include <cstring>
#include <limits>

namespace lexi::dictdata {

namespace {

constexpr std::size_t kMaxLineOffset =
    static_cast<std::size_t>(std::numeric_limits<std::int32_t>::max());

bool isBreak(char c) noexcept {
    return c == '\r' || c == '\n';
}

// Position of the first CR or LF at or after from, or data.size().
std::size_t findBreak(SjisView data, std::size_t from) noexcept {
    const char* p = data.data();
    const std::size_t n = data.size();
    for (std::size_t i = from; i < n; ++i) {
        if (static_cast<unsigned char>(p[i]) <= '\r' && isBreak(p[i])) {
            return i;
        }
    }
    return n;
}

// The position after the line break at e (CR LF counts as one break).
std::size_t afterBreak(SjisView data, std::size_t e) noexcept {
    if (e >= data.size()) {
        return data.size();
    }
    if (data[e] == '\r' && e + 1 < data.size() && data[e + 1] == '\n') {
        return e + 2;
    }
    return e + 1;
}

// Walks the lines after the header line: calls onLine(start, end) for every
// non-empty line ([start, end) holds no CR or LF) and counts empty lines.
template <typename OnLine>
void forEachLine(SjisView data, IndexProgress& progress, SkippedLines& skipped, OnLine onLine) {
    const std::size_t size = data.size();
    int shown = -1;
    std::size_t pos = afterBreak(data, findBreak(data, 0));
    while (pos < size && pos <= kMaxLineOffset) {
        const int percent = static_cast<int>(static_cast<std::uint64_t>(pos) * 100 / size);
        if (percent != shown) {
            shown = percent;
            progress.setPercent(percent);
        }
        if (isBreak(data[pos])) {
            ++skipped.empty;
            pos = afterBreak(data, pos);
            continue;
        }
        const std::size_t end = onLine(pos);
        pos = afterBreak(data, end);
    }
}

} // namespace

IndexBuild<EdictIndexRecord> buildEdictRecords(SjisView data, IndexProgress& progress) {
    IndexBuild<EdictIndexRecord> out;
    out.records.reserve(data.size() / 64);
    const char* p = data.data();
    const std::size_t size = data.size();
    forEachLine(data, progress, out.skipped, [&](std::size_t s) -> std::size_t {
        // Walk by character to the first "/", noting where the headword ends.
        std::size_t i = s;
        std::size_t headEnd = SjisView::npos;
        while (i < size) {
            const char c = p[i];
            if (isBreak(c) || c == '/') {
                break;
            }
            if (c == ' ' && headEnd == SjisView::npos) {
                headEnd = i;
            }
            const bool pair = jtext::IsSjisLeadByte(c) && i + 1 < size && !isBreak(p[i + 1]);
            i += pair ? 2 : 1;
        }
        if (i >= size || p[i] != '/') {
            ++out.skipped.noDelimiter;
            return i;
        }
        const std::size_t slash = i;
        const std::size_t end = findBreak(data, slash);
        const std::size_t keyLength = slash - s;
        const std::size_t glossLength = end - slash;
        if (keyLength > 255 || glossLength > 65535) {
            ++out.skipped.tooLong;
            return end;
        }
        if (headEnd == SjisView::npos) {
            headEnd = slash;
        }
        EdictIndexRecord r;
        r.lineOffset = static_cast<std::int32_t>(s);
        r.headwordKind =
            static_cast<std::uint8_t>(jtext::ClassifyTextKind(data.substr(s, headEnd - s)));
        r.keyLength = static_cast<std::uint8_t>(keyLength);
        r.glossLength = static_cast<std::uint16_t>(glossLength);
        out.records.push_back(r);
        return end;
    });
    return out;
}

IndexBuild<KanjidicIndexRecord> buildKanjidicRecords(SjisView data, IndexProgress& progress) {
    IndexBuild<KanjidicIndexRecord> out;
    out.records.reserve(data.size() / 128);
    forEachLine(data, progress, out.skipped, [&](std::size_t s) -> std::size_t {
        const std::size_t end = findBreak(data, s);
        const SjisView line = data.substr(s, end - s);
        // The readings start at the first lead byte after the kanji.
        std::size_t rs = 2;
        while (rs < line.size() && !jtext::IsSjisLeadByte(line[rs])) {
            ++rs;
        }
        if (rs >= line.size()) {
            ++out.skipped.noReading;
            return end;
        }
        // The meanings start at the first "{" found by character: 0x7B is
        // also the second byte of some two-byte characters.
        std::size_t brace = rs;
        while (brace < line.size() && line[brace] != '{') {
            brace += jtext::charLength(line, brace);
        }
        if (brace >= line.size()) {
            ++out.skipped.noDelimiter;
            return end;
        }
        if (rs > 65535 || brace - rs > 65535) {
            ++out.skipped.tooLong;
            return end;
        }
        KanjidicIndexRecord r;
        r.lineOffset = static_cast<std::int32_t>(s);
        r.readingsStart = static_cast<std::uint16_t>(rs);
        r.readingsLength = static_cast<std::uint16_t>(brace - rs);
        r.kanji = {line[0], line[1]};
        out.records.push_back(r);
        return end;
    });
    return out;
}

} // namespace lexi::dictdata
