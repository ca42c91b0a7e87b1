#include "index_check.h"

#include "index_builder.h"

#include "jtext/char_class.h"

#include <algorithm>
#include <cstring>

#include <sys/mman.h>
#include <sys/stat.h>
#include <unistd.h>

namespace lexi::dictdata {

namespace {

FileTimeNs nanoseconds(const struct timespec& t) noexcept {
    return static_cast<FileTimeNs>(t.tv_sec) * 1000000000 + t.tv_nsec;
}

// The later of the modification time, which anyone may set back, and the
// status change time, which every write (and every setting of the
// modification time) moves to the present.
FileTimeNs changedNs(const struct stat& st) noexcept {
    return std::max(nanoseconds(st.st_mtim), nanoseconds(st.st_ctim));
}

std::string recordProblem(std::size_t n, const char* what) {
    return "record " + std::to_string(n + 1) + ": " + what;
}

enum class Walk {
    Reached,       // the target is the start of the next line the builder indexes
    UnindexedLine, // a line the builder would index lies before the target
    Overshot,      // the target is not where a line starts
};

// Walks from pos towards target as the builder does: over empty lines and the
// lines it skips. pos ends after the last line passed; breaks counts the
// line break bytes passed.
template <typename Record>
Walk walkTo(SjisView data, std::size_t& pos, std::size_t target, std::size_t& breaks,
            LineRecord<Record> (*lineRecord)(SjisView, std::size_t, SkippedLines&)) {
    SkippedLines ignored;
    while (pos < target) {
        if (isLineBreak(data[pos])) {
            const std::size_t next = afterLineBreak(data, pos);
            breaks += next - pos;
            pos = next;
            continue;
        }
        const LineRecord<Record> line = lineRecord(data, pos, ignored);
        if (line.record) {
            const bool inside = target <= line.end && target < data.size();
            return inside ? Walk::Overshot : Walk::UnindexedLine;
        }
        pos = afterLineBreak(data, line.end);
        breaks += pos - line.end;
    }
    return pos == target ? Walk::Reached : Walk::Overshot;
}

// Where a record's line lies relative to the walk; empty when the walk
// reached it.
template <typename Record>
std::string reachLine(SjisView data, std::size_t n, std::int32_t lineOffset, std::size_t& pos,
                      std::size_t& breaks,
                      LineRecord<Record> (*lineRecord)(SjisView, std::size_t, SkippedLines&)) {
    if (lineOffset < 0 || static_cast<std::size_t>(lineOffset) >= data.size()) {
        return recordProblem(n, "line offset outside the data file");
    }
    const auto s = static_cast<std::size_t>(lineOffset);
    if (s < pos) {
        return recordProblem(n, "line offset out of file order");
    }
    switch (walkTo(data, pos, s, breaks, lineRecord)) {
    case Walk::Reached:
        return {};
    case Walk::UnindexedLine:
        return recordProblem(n, "a line before it has no record");
    case Walk::Overshot:
        break;
    }
    return recordProblem(n, "line offset not at the start of a line");
}

// What is left after the last record must hold no line the builder indexes.
template <typename Record>
std::string reachEnd(SjisView data, std::size_t count, std::size_t& pos, std::size_t& breaks,
                     LineRecord<Record> (*lineRecord)(SjisView, std::size_t, SkippedLines&)) {
    if (walkTo(data, pos, data.size(), breaks, lineRecord) == Walk::UnindexedLine) {
        return "a line after record " + std::to_string(count) + " has no record";
    }
    return {};
}

std::size_t countLineBreaks(SjisView data) noexcept {
    // In blocks small enough for a byte counter, which the compiler turns
    // into wide compares.
    const auto* p = reinterpret_cast<const unsigned char*>(data.data());
    std::size_t total = 0;
    for (std::size_t i = 0; i < data.size();) {
        const std::size_t stop = std::min(data.size(), i + 255);
        unsigned char inBlock = 0;
        for (; i < stop; ++i) {
            inBlock = static_cast<unsigned char>(inBlock + ((p[i] == '\n') | (p[i] == '\r')));
        }
        total += inBlock;
    }
    return total;
}

constexpr std::size_t kSampleStep = 16;

bool validKind(std::uint8_t kind) noexcept {
    return kind == jtext::tkKatakana || kind == jtext::tkHiragana || kind == jtext::tkKanji ||
           kind == jtext::tkKanjiKana || kind == jtext::tkOther;
}

} // namespace

FileTimeNs FileChangedNs(const std::string& path) noexcept {
    struct stat st {};
    return ::stat(path.c_str(), &st) == 0 ? changedNs(st) : 0;
}

FileTimeNs FileChangedNs(int fd) noexcept {
    struct stat st {};
    return ::fstat(fd, &st) == 0 ? changedNs(st) : 0;
}

FileTimeNs FileWrittenNs(int fd) noexcept {
    struct stat st {};
    return ::fstat(fd, &st) == 0 ? nanoseconds(st.st_mtim) : 0;
}

std::string CheckEdictRecords(std::span<const EdictIndexRecord> records, SjisView data) {
    const std::size_t size = data.size();
    std::size_t pos = firstEntryLine(data);
    // Line break bytes outside the records' lines; all the others would have
    // to lie inside a record's line.
    std::size_t breaks = pos - findLineBreak(data, 0);
    SkippedLines ignored;
    for (std::size_t n = 0; n < records.size(); ++n) {
        const EdictIndexRecord& r = records[n];
        if (std::string problem = reachLine(data, n, r.lineOffset, pos, breaks, edictLineRecord);
            !problem.empty()) {
            return problem;
        }
        const auto s = static_cast<std::size_t>(r.lineOffset);
        const std::size_t slash = s + r.keyLength;
        const std::size_t end = slash + r.glossLength;
        // The builder's walk by character over the key: where it stops is
        // the first "/", and the headword before it gives the kind.
        const EdictKeyScan key = scanEdictKey(data, s);
        if (end > size || slash >= size || data[slash] != '/' || key.slash != slash) {
            return recordProblem(n, "key length not up to the line's first \"/\"");
        }
        if (end < size && !isLineBreak(data[end])) {
            return recordProblem(n, "gloss length not up to the line's end");
        }
        if (!validKind(r.headwordKind)) {
            return recordProblem(n, "no such headword kind");
        }
        if (r.headwordKind != jtext::ClassifyTextKind(data.substr(s, key.headEnd - s))) {
            return recordProblem(n, "headword kind not that of its line");
        }
        // Every kSampleStep-th record (and the last) is also made again from
        // its line whole, as a check of the checks above.
        if ((n % kSampleStep == 0 || n + 1 == records.size()) &&
            !(edictLineRecord(data, s, ignored).record == r)) {
            return recordProblem(n, "key length or headword kind not those of its line");
        }
        pos = afterLineBreak(data, end);
        breaks += pos - end;
    }
    if (std::string problem = reachEnd(data, records.size(), pos, breaks, edictLineRecord);
        !problem.empty()) {
        return problem;
    }
    if (countLineBreaks(data) != breaks) {
        return "a record's gloss length reaches over a line break";
    }
    return {};
}

std::string CheckKanjidicRecords(std::span<const KanjidicIndexRecord> records, SjisView data) {
    std::size_t pos = firstEntryLine(data);
    std::size_t breaks = 0;
    SkippedLines ignored;
    for (std::size_t n = 0; n < records.size(); ++n) {
        const KanjidicIndexRecord& r = records[n];
        if (std::string problem = reachLine(data, n, r.lineOffset, pos, breaks, kanjidicLineRecord);
            !problem.empty()) {
            return problem;
        }
        const LineRecord<KanjidicIndexRecord> line =
            kanjidicLineRecord(data, static_cast<std::size_t>(r.lineOffset), ignored);
        if (!line.record || !(*line.record == r)) {
            return recordProblem(n, "lengths or kanji not those of its line");
        }
        pos = afterLineBreak(data, line.end);
    }
    return reachEnd(data, records.size(), pos, breaks, kanjidicLineRecord);
}

namespace {

std::uint64_t word(const char* p) noexcept {
    std::uint64_t v;
    std::memcpy(&v, p, sizeof v);
    return v;
}

} // namespace

// Four independent lanes over 8-byte words (fast enough to check megabytes on
// every load), folded with the tail and the length.
// Maps the pages of a large range in one call before they are read in turn
// (a mapped file's pages would otherwise come in one fault at a time).
static void prefault(const char* p, std::size_t n) noexcept {
#if defined(MADV_POPULATE_READ)
    constexpr std::size_t kWorthIt = 256 * 1024;
    if (n < kWorthIt)
        return;
    static const auto page = static_cast<std::uintptr_t>(::sysconf(_SC_PAGESIZE));
    const std::uintptr_t begin = reinterpret_cast<std::uintptr_t>(p) & ~(page - 1);
    const std::uintptr_t end = reinterpret_cast<std::uintptr_t>(p) + n;
    // A failure (an old system, a file cut short) only leaves the faults.
    (void)::madvise(reinterpret_cast<void*>(begin), end - begin, MADV_POPULATE_READ);
#else
    (void)p;
    (void)n;
#endif
}

std::uint64_t KeptChecksum(const char* p, std::size_t n) noexcept {
    prefault(p, n);
    constexpr std::uint64_t kMul = 0x9E3779B97F4A7C15ull;
    std::uint64_t lane[4] = {1, 2, 3, 4};
    std::size_t i = 0;
    for (; i + 32 <= n; i += 32) {
        for (int l = 0; l < 4; ++l) {
            lane[l] = (lane[l] ^ word(p + i + 8 * static_cast<std::size_t>(l))) * kMul;
            lane[l] ^= lane[l] >> 29;
        }
    }
    std::uint64_t h = n;
    for (const std::uint64_t v : lane)
        h = (h ^ v) * kMul;
    for (; i < n; ++i)
        h = (h ^ static_cast<unsigned char>(p[i])) * kMul;
    return h ^ (h >> 32);
}

} // namespace lexi::dictdata
