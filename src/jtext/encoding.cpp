#include "encoding.h"

#include <algorithm>
#include <cstring>

namespace lexi::jtext {

namespace {

constexpr std::uint8_t kEsc = 0x1B;
constexpr std::uint8_t kSs2 = 0x8E; // EUC: half-width katakana follows
constexpr std::uint8_t kSs3 = 0x8F; // EUC: a JIS X 0212 pair follows

constexpr bool inRange(std::uint8_t b, std::uint8_t lo, std::uint8_t hi) noexcept {
    return b >= lo && b <= hi;
}

// Output buffer written through a raw pointer into a string sized for the
// worst case; finish() trims it to what was written.
class Writer {
  public:
    explicit Writer(std::size_t capacity) : m_out(capacity, '\0'), m_p(m_out.data()) {}
    void put(std::uint8_t b) noexcept { *m_p++ = static_cast<char>(b); }
    void put(BytePair p) noexcept {
        put(p.first);
        put(p.second);
    }
    void put(std::string_view bytes) noexcept {
        std::copy(bytes.begin(), bytes.end(), m_p);
        m_p += bytes.size();
    }
    std::string finish() && {
        m_out.resize(static_cast<std::size_t>(m_p - m_out.data()));
        return std::move(m_out);
    }

  private:
    std::string m_out;
    char* m_p;
};

// Shared escape handling of the JIS readers. At an ESC with two bytes after
// it, switches the mode ("$" on, "(" off) and moves i past the sequence.
// Returns false when the text ends inside the sequence (the caller copies the
// rest).
bool consumeEscape(std::string_view text, std::size_t& i, bool& twoByte) noexcept {
    if (i + 2 >= text.size())
        return false;
    const std::uint8_t c = ubyte(text[i + 1]);
    if (c == '$')
        twoByte = true;
    else if (c == '(')
        twoByte = false;
    i += 3;
    return true;
}

// Counts what a Writer would be given.
class Counter {
  public:
    void put(std::uint8_t) noexcept { ++m_n; }
    void put(BytePair) noexcept { m_n += 2; }
    void put(std::string_view bytes) noexcept { m_n += bytes.size(); }
    [[nodiscard]] std::size_t count() const noexcept { return m_n; }

  private:
    std::size_t m_n = 0;
};

// The common loop of EucToJis and SjisToJis, writing to out (a Writer or a
// Counter). convertHigh handles a byte >= 0x80 at i with enough bytes after
// it, writes one JIS pair and advances i; lengthOf gives how many bytes the
// character starting with that byte needs.
template <typename Out, typename LengthOf, typename ConvertHigh>
void writeJis(std::string_view text, Out& out, LengthOf lengthOf, ConvertHigh convertHigh) {
    const std::size_t n = text.size();
    bool twoByte = false;
    auto leave = [&] {
        if (twoByte) {
            out.put(std::string_view("\x1B(J", 3));
            twoByte = false;
        }
    };
    std::size_t i = 0;
    while (i < n) {
        const std::uint8_t b = ubyte(text[i]);
        if (b < 0x80) {
            leave();
            out.put(b);
            ++i;
            continue;
        }
        if (i + lengthOf(b) > n) {
            out.put(text.substr(i));
            break;
        }
        if (!twoByte) {
            out.put(std::string_view("\x1B$B", 3));
            twoByte = true;
        }
        out.put(convertHigh(i));
    }
}

template <typename LengthOf, typename ConvertHigh>
std::string toJis(std::string_view text, LengthOf lengthOf, ConvertHigh convertHigh) {
    // The output may be up to five times the input (a mode switch around
    // every byte), so it is measured first and allocated once at its size.
    Counter counter;
    writeJis(text, counter, lengthOf, convertHigh);
    Writer out(counter.count());
    writeJis(text, out, lengthOf, convertHigh);
    return std::move(out).finish();
}

} // namespace

EncodingCode DetectEncoding(std::string_view text) noexcept {
    // Positions are 1-based as in the rules; a position beyond the end reads 0.
    const std::size_t length = text.size();
    auto byteAt = [&](std::size_t pos) -> std::uint8_t {
        return pos >= 1 && pos <= length ? ubyte(text[pos - 1]) : 0;
    };

    const std::size_t binaryScan = std::min<std::size_t>(512, length == 0 ? 0 : length - 1);
    for (std::size_t pos = 1; pos <= binaryScan; ++pos) {
        const std::uint8_t b = byteAt(pos);
        if (b < 0x08 || b == 0xFF)
            return encBinary;
    }

    EncodingCode code = encAscii;
    std::size_t i = 1;
    while ((code == encAscii || code == encEucOrSjis) && i < length) {
        const std::uint8_t b = byteAt(i);
        if (b == kEsc) {
            if (byteAt(++i) == '$') {
                const std::uint8_t c = byteAt(++i);
                if (c == 'B')
                    code = encJisNew;
                else if (c == '@')
                    code = encJisOld;
            }
        } else if (b < 0x08 || b == 0xFF) {
            code = encBinary;
        } else if (b <= 0x7F) {
            // plain ASCII decides nothing
        } else if (inRange(b, 0x81, 0x8D) || inRange(b, 0x8F, 0x9F)) {
            code = encSjis;
        } else if (b == kSs2) {
            const std::uint8_t c = byteAt(++i);
            if (inRange(c, 0x40, 0x7E) || inRange(c, 0x80, 0xA0) || inRange(c, 0xE0, 0xFC))
                code = encSjis;
            else if (inRange(c, 0xA1, 0xDF))
                code = encEucOrSjis;
        } else if (inRange(b, 0xA1, 0xDF)) {
            std::uint8_t c = byteAt(++i);
            if (inRange(c, 0xF0, 0xFE)) {
                code = encEuc;
            } else if (inRange(c, 0xA1, 0xDF)) {
                code = encEucOrSjis;
            } else if (inRange(c, 0xE0, 0xEF)) {
                code = encEucOrSjis;
                while (c >= 0x40 && i <= length && code == encEucOrSjis) {
                    if (inRange(c, 0x81, 0x8D) || inRange(c, 0x8F, 0x9C))
                        code = encSjis;
                    else if (inRange(c, 0xFD, 0xFE))
                        code = encEuc;
                    c = byteAt(++i);
                }
            } else if (c <= 0x9F) {
                code = encSjis;
            }
        } else if (inRange(b, 0xF0, 0xFE)) {
            code = encEuc;
        } else if (inRange(b, 0xE0, 0xEF)) {
            const std::uint8_t c = byteAt(++i);
            if (inRange(c, 0x40, 0x7E) || inRange(c, 0x80, 0xA0))
                code = encSjis;
            else if (inRange(c, 0xFD, 0xFE))
                code = encEuc;
            else if (inRange(c, 0xA1, 0xFC))
                code = encEucOrSjis;
        }
        // 0x80 and 0xA0 decide nothing
        ++i;
    }
    return code;
}

EncodingCode ResolveUndecided(EncodingCode code, int defaultInputIndex) noexcept {
    if (code != encEucOrSjis)
        return code;
    return defaultInputIndex == 1 ? encEuc : encSjis;
}

BytePair JisPairToSjis(std::uint8_t j1, std::uint8_t j2) noexcept {
    const auto half = static_cast<std::uint8_t>(static_cast<std::uint8_t>(j1 + 1) >> 1);
    const auto lead = static_cast<std::uint8_t>(half + (j1 < 0x5F ? 0x70 : 0xB0));
    std::uint8_t add = 0x7E;
    if (j1 % 2 != 0)
        add = j2 > 0x5F ? 0x20 : 0x1F;
    return {lead, static_cast<std::uint8_t>(j2 + add)};
}

BytePair SjisPairToJis(std::uint8_t s1, std::uint8_t s2) noexcept {
    const std::uint8_t base = s1 < 0xA0 ? 0x70 : 0xB0;
    auto j1 = static_cast<std::uint8_t>(static_cast<std::uint8_t>(s1 - base) * 2);
    std::uint8_t j2 = 0;
    if (s2 < 0x9F) {
        j1 = static_cast<std::uint8_t>(j1 - 1);
        j2 = static_cast<std::uint8_t>(s2 - (s2 > 0x7F ? 0x20 : 0x1F));
    } else {
        j2 = static_cast<std::uint8_t>(s2 - 0x7E);
    }
    return {j1, j2};
}

namespace {

// Row and cell of the half-width kana byte b (0xA1-0xDF), joined with the
// voicing mark `mark` (0 when there is none). Sets joined when the mark was
// used.
BytePair halfwidthKana(std::uint8_t b, std::uint8_t mark, bool& joined) noexcept {
    const std::uint8_t x = b & 0x7F;
    std::uint8_t cell = HalfwidthKanaTable[x];
    const std::uint8_t row = (x <= 0x25 || x == 0x30 || x >= 0x5E) ? 0x21 : 0x25;
    joined = false;
    if (x == 0x33 && mark == 0xDE) {
        cell = 0x74;
        joined = true;
    } else if (inRange(x, 0x36, 0x44) && mark == 0xDE) {
        cell = static_cast<std::uint8_t>(cell + 1);
        joined = true;
    } else if (inRange(x, 0x4A, 0x4E) && (mark == 0xDE || mark == 0xDF)) {
        cell = static_cast<std::uint8_t>(cell + (mark == 0xDE ? 1 : 2));
        joined = true;
    }
    return {row, cell};
}

constexpr BytePair kGetaJisPair{kGetaJis[0], kGetaJis[1]};
constexpr BytePair kGetaSjisPair{kGetaSjis[0], kGetaSjis[1]};

} // namespace

BytePair HalfwidthKanaToJis(std::string_view text, std::size_t& i) noexcept {
    const std::uint8_t b = ubyte(text[i]);
    ++i;
    if (!inRange(b, 0xA1, 0xDF))
        return kGetaJisPair;
    const std::uint8_t mark = i < text.size() ? ubyte(text[i]) : 0;
    bool joined = false;
    const BytePair pair = halfwidthKana(b, mark, joined);
    if (joined)
        ++i;
    return pair;
}

BytePair EucHalfwidthKanaToJis(std::string_view text, std::size_t& i) noexcept {
    if (i + 1 >= text.size()) {
        i = text.size();
        return kGetaJisPair;
    }
    const std::uint8_t b = ubyte(text[i + 1]);
    i += 2;
    if (!inRange(b, 0xA1, 0xDF))
        return kGetaJisPair;
    const std::uint8_t mark =
        (i + 1 < text.size() && ubyte(text[i]) == kSs2) ? ubyte(text[i + 1]) : 0;
    bool joined = false;
    const BytePair pair = halfwidthKana(b, mark, joined);
    if (joined)
        i += 2;
    return pair;
}

namespace {

// Walks JIS text: escape sequences switch two-byte mode and are dropped (an
// unfinished one at the end is copied), every other byte goes to
// ordinaryByte(i, twoByte, out), which writes it and returns the index after
// what it consumed. The byte after an escape sequence is always ordinary.
template <typename OrdinaryByte>
std::string walkJis(std::string_view text, OrdinaryByte ordinaryByte) {
    const std::size_t n = text.size();
    Writer out(n);
    bool twoByte = false;
    std::size_t i = 0;
    while (i < n) {
        if (ubyte(text[i]) == kEsc) {
            if (!consumeEscape(text, i, twoByte)) {
                out.put(text.substr(i));
                break;
            }
            if (i >= n)
                break;
        }
        i = ordinaryByte(i, twoByte, out);
    }
    return std::move(out).finish();
}

} // namespace

std::string JisToEuc(std::string_view text) {
    return walkJis(text, [text](std::size_t i, bool twoByte, Writer& out) {
        const std::uint8_t b = ubyte(text[i]);
        out.put(twoByte && inRange(b, 0x21, 0x7E) ? static_cast<std::uint8_t>(b | 0x80) : b);
        return i + 1;
    });
}

std::string JisToSjis(std::string_view text) {
    return walkJis(text, [text](std::size_t i, bool twoByte, Writer& out) {
        const std::uint8_t b = ubyte(text[i]);
        if (twoByte && i + 1 < text.size()) {
            out.put(JisPairToSjis(b, ubyte(text[i + 1])));
            return i + 2;
        }
        out.put(b);
        return i + 1;
    });
}

std::string EucToJis(std::string_view text) {
    auto lengthOf = [](std::uint8_t b) -> std::size_t { return b == kSs3 ? 3 : 2; };
    auto convertHigh = [text](std::size_t& i) -> BytePair {
        const std::uint8_t b = ubyte(text[i]);
        if (b == kSs2)
            return EucHalfwidthKanaToJis(text, i);
        if (b == kSs3) {
            i += 3;
            return kGetaJisPair;
        }
        const BytePair pair{static_cast<std::uint8_t>(b & 0x7F),
                            static_cast<std::uint8_t>(ubyte(text[i + 1]) & 0x7F)};
        i += 2;
        return pair;
    };
    return toJis(text, lengthOf, convertHigh);
}

std::string SjisToJis(std::string_view text) {
    auto lengthOf = [](std::uint8_t b) -> std::size_t { return inRange(b, 0xA1, 0xDF) ? 1 : 2; };
    auto convertHigh = [text](std::size_t& i) -> BytePair {
        const std::uint8_t b = ubyte(text[i]);
        if (inRange(b, 0xA1, 0xDF))
            return HalfwidthKanaToJis(text, i);
        const BytePair pair = SjisPairToJis(b, ubyte(text[i + 1]));
        i += 2;
        return pair;
    };
    return toJis(text, lengthOf, convertHigh);
}

std::string EucToSjis(std::string_view text) {
    const std::size_t n = text.size();
    Writer out(n); // never longer than the input
    const auto* p = reinterpret_cast<const std::uint8_t*>(text.data());
    std::size_t i = 0;
    while (i < n) {
        // Runs of ASCII, eight bytes at a time.
        while (i + 8 <= n) {
            std::uint64_t word = 0;
            std::memcpy(&word, p + i, 8);
            if ((word & 0x8080808080808080ULL) != 0)
                break;
            out.put(text.substr(i, 8));
            i += 8;
        }
        if (i >= n)
            break;
        const std::uint8_t b = p[i];
        if (b <= 0x80 || b == 0xFF) {
            out.put(b);
            ++i;
        } else if (b == kSs2 && i + 1 < n) {
            out.put(p[i + 1]);
            i += 2;
        } else if (b == kSs3 && i + 2 < n) {
            out.put(kGetaSjisPair);
            i += 3;
        } else if (b != kSs2 && b != kSs3 && i + 1 < n) {
            out.put(JisPairToSjis(b & 0x7F, p[i + 1] & 0x7F));
            i += 2;
        } else {
            // A character cut off by the end of the text.
            out.put(text.substr(i));
            break;
        }
    }
    return std::move(out).finish();
}

std::string SjisToEuc(std::string_view text) {
    const std::size_t n = text.size();
    Writer out(n * 2);
    std::size_t i = 0;
    while (i < n) {
        const std::uint8_t b = ubyte(text[i]);
        if (b <= 0x7F) {
            out.put(b);
            ++i;
        } else if (inRange(b, 0xA1, 0xDF)) {
            out.put(kSs2);
            out.put(b);
            ++i;
        } else if (i + 1 < n) {
            const BytePair jis = SjisPairToJis(b, ubyte(text[i + 1]));
            out.put(static_cast<std::uint8_t>(jis.first | 0x80));
            out.put(static_cast<std::uint8_t>(jis.second | 0x80));
            i += 2;
        } else {
            out.put(b); // a lead byte at the end
            ++i;
        }
    }
    return std::move(out).finish();
}

SjisBytes JisWordsToSjis(std::string_view words) {
    Writer out(words.size());
    for (std::size_t k = 0; k + 1 < words.size(); k += 2)
        out.put(JisPairToSjis(ubyte(words[k + 1]), ubyte(words[k])));
    return std::move(out).finish();
}

std::string ConvertEncoding(std::string_view text, int from, int to) {
    if (from < encJisNew || from > encSjis || from == to)
        return std::string(text);
    const bool fromJis = from == encJisNew || from == encJisOld;
    switch (to) {
    case encJisNew:
        if (from == encEuc)
            return EucToJis(text);
        if (from == encSjis)
            return SjisToJis(text);
        break;
    case encEuc:
        if (fromJis)
            return JisToEuc(text);
        if (from == encSjis)
            return SjisToEuc(text);
        break;
    case encSjis:
        if (fromJis)
            return JisToSjis(text);
        if (from == encEuc)
            return EucToSjis(text);
        break;
    default:
        break;
    }
    return std::string(text);
}

} // namespace lexi::jtext
