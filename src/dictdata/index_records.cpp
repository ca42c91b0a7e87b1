/*
 * Converts index records to and from their fixed-size disk form and looks up a kanji in the
 * KANJIDIC index. The put and get helpers write and read 16- and 32-bit values one byte at a time,
 * low byte first, so the file layout does not depend on the host. The per-record codecs place
 * fields at fixed offsets with these helpers, and encodeAll and decodeAll apply a codec across a
 * whole buffer, one record size per slot. FindKanjidicRecord binary-searches a list that must
 * already be in ascending kanji order.
 */
#include "index_records.h"

#include <algorithm>
#include <cstring>

namespace lexi::dictdata {

namespace {

// Low byte first: 0x1234 writes 0x34 to out[0] and 0x12 to out[1].
void put16(char* out, std::uint16_t v) noexcept {
    out[0] = static_cast<char>(v & 0xFF);
    out[1] = static_cast<char>(v >> 8);
}

void put32(char* out, std::uint32_t v) noexcept {
    for (int i = 0; i < 4; ++i) {
        out[i] = static_cast<char>((v >> (8 * i)) & 0xFF);
    }
}

std::uint16_t get16(const char* in) noexcept {
    return static_cast<std::uint16_t>(jtext::ubyte(in[0]) | (jtext::ubyte(in[1]) << 8));
}

// Builds from in[3] down to in[0], so in[0] ends up as the lowest byte: bytes 78 56 34 12 give
// 0x12345678.
std::uint32_t get32(const char* in) noexcept {
    std::uint32_t v = 0;
    for (int i = 3; i >= 0; --i) {
        v = (v << 8) | jtext::ubyte(in[i]);
    }
    return v;
}

template <typename Record, std::size_t Size, typename Encode>
SjisBytes encodeAll(std::span<const Record> records, Encode encode) {
    // The buffer is sized and zero-filled up front, so each encode call writes its own slot in
    // place at offset i * Size.
    SjisBytes out(records.size() * Size, '\0');
    for (std::size_t i = 0; i < records.size(); ++i) {
        encode(records[i], out.data() + i * Size);
    }
    return out;
}

template <typename Record, std::size_t Size, typename Decode>
std::vector<Record> decodeAll(SjisView bytes, Decode decode) {
    // The division rounds down, so a trailing partial record is dropped: 20 bytes at Size 8 give 2
    // records and ignore the last 4 bytes.
    const std::size_t n = bytes.size() / Size;
    std::vector<Record> out;
    out.reserve(n);
    for (std::size_t i = 0; i < n; ++i) {
        out.push_back(decode(bytes.data() + i * Size));
    }
    return out;
}

} // namespace

void encodeEdictRecord(const EdictIndexRecord& r, char* out) noexcept {
    // Layout: bytes 0-3 hold the offset, byte 4 the kind, byte 5 the key length, and bytes 6-7 the
    // gloss length.
    put32(out, static_cast<std::uint32_t>(r.lineOffset));
    out[4] = static_cast<char>(r.headwordKind);
    out[5] = static_cast<char>(r.keyLength);
    put16(out + 6, r.glossLength);
}

EdictIndexRecord decodeEdictRecord(const char* in) noexcept {
    EdictIndexRecord r;
    r.lineOffset = static_cast<std::int32_t>(get32(in));
    r.headwordKind = jtext::ubyte(in[4]);
    r.keyLength = jtext::ubyte(in[5]);
    r.glossLength = get16(in + 6);
    return r;
}

void encodeKanjidicRecord(const KanjidicIndexRecord& r, char* out) noexcept {
    put32(out, static_cast<std::uint32_t>(r.lineOffset));
    put16(out + 4, r.readingsLength);
    // A start of 300 writes 255 here and 300 at bytes 10-11, and the decoder then reads bytes
    // 10-11. A start of exactly 255 also writes 255 here, and the full field gives the same value.
    out[6] = static_cast<char>(std::min<std::uint16_t>(r.readingsStart, 255));
    // Byte 7 is always 2 and the decoder never reads it.
    out[7] = 2;
    out[8] = r.kanji[0];
    out[9] = r.kanji[1];
    put16(out + 10, r.readingsStart);
}

KanjidicIndexRecord decodeKanjidicRecord(const char* in) noexcept {
    KanjidicIndexRecord r;
    r.lineOffset = static_cast<std::int32_t>(get32(in));
    r.readingsLength = get16(in + 4);
    const std::uint8_t start = jtext::ubyte(in[6]);
    r.readingsStart = start < 255 ? start : get16(in + 10);
    r.kanji = {in[8], in[9]};
    return r;
}

SjisBytes encodeEdictIndexFile(std::span<const EdictIndexRecord> records) {
    return encodeAll<EdictIndexRecord, kEdictRecordSize>(records, encodeEdictRecord);
}

SjisBytes encodeKanjidicIndexFile(std::span<const KanjidicIndexRecord> records) {
    return encodeAll<KanjidicIndexRecord, kKanjidicRecordSize>(records, encodeKanjidicRecord);
}

std::vector<EdictIndexRecord> decodeEdictIndexFile(SjisView bytes) {
    return decodeAll<EdictIndexRecord, kEdictRecordSize>(bytes, decodeEdictRecord);
}

std::vector<KanjidicIndexRecord> decodeKanjidicIndexFile(SjisView bytes) {
    return decodeAll<KanjidicIndexRecord, kKanjidicRecordSize>(bytes, decodeKanjidicRecord);
}

int FindKanjidicRecord(const KanjidicIndex& index, SjisView kanji) noexcept {
    // Only the first two bytes are compared. If they match, the length decides, so a one-byte text
    // matching the first byte gives -1 and sorts below the record. Example: bytes 0x88,0xA0
    // against a record holding 0x88,0x9F give d = 1, and the search moves right.
    const auto compare = [kanji](const KanjidicIndexRecord& r) {
        // <0: kanji below the record's kanji.
        const std::size_t n = std::min<std::size_t>(kanji.size(), 2);
        for (std::size_t i = 0; i < n; ++i) {
            const int d = int{jtext::ubyte(kanji[i])} - int{jtext::ubyte(r.kanji[i])};
            if (d != 0) {
                return d;
            }
        }
        return static_cast<int>(kanji.size()) - 2;
    };
    int low = 0;
    // On an empty index high is -1, so the loop never runs and the function returns -1.
    int high = static_cast<int>(index.size()) - 1;
    while (low <= high) {
        // Written this way rather than as (low + high) / 2 so the sum cannot overflow int.
        const int middle = low + (high - low) / 2;
        const int c = compare(index[static_cast<std::size_t>(middle)]);
        if (c < 0) {
            high = middle - 1;
        } else if (c > 0) {
            low = middle + 1;
        } else {
            return middle;
        }
    }
    return -1;
}

} // namespace lexi::dictdata
