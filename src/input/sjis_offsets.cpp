// Mapping between the Input Area's UTF-16 text and Shift-JIS byte offsets.

#include "input/sjis_offsets.h"

#include "jtext/unicode_bridge.h"

#include <array>
#include <cstdint>

namespace lexi::input {
namespace {

// LF, CR, U+2028 and U+2029 all count as one break, each written as CR LF.
[[nodiscard]] constexpr bool isLineBreak(char32_t cp) noexcept {
    return cp == U'\n' || cp == U'\r' || cp == 0x2028 || cp == 0x2029;
}

// Plain UTF-8 encoding; for example U+3042 gives E3 81 82. Callers pass no surrogate and nothing
// above U+10FFFF.
[[nodiscard]] std::string utf8Of(char32_t cp) {
    std::string out;
    if (cp < 0x80) {
        out += static_cast<char>(cp);
    } else if (cp < 0x800) {
        out += static_cast<char>(0xC0 | (cp >> 6));
        out += static_cast<char>(0x80 | (cp & 0x3F));
    } else if (cp < 0x10000) {
        out += static_cast<char>(0xE0 | (cp >> 12));
        out += static_cast<char>(0x80 | ((cp >> 6) & 0x3F));
        out += static_cast<char>(0x80 | (cp & 0x3F));
    } else {
        out += static_cast<char>(0xF0 | (cp >> 18));
        out += static_cast<char>(0x80 | ((cp >> 12) & 0x3F));
        out += static_cast<char>(0x80 | ((cp >> 6) & 0x3F));
        out += static_cast<char>(0x80 | (cp & 0x3F));
    }
    return out;
}

// Conversions of BMP characters, packed as up to three bytes and a length in
// the top byte (0 = not converted yet). Longer results are not cached.
class BmpCache {
  public:
    // The packed conversion of cp (< 0x10000), or 0 when it does not fit.
    [[nodiscard]] std::uint32_t packed(char32_t cp) {
        // Zero marks a slot not yet filled; a filled slot is never zero, since its top byte is a
        // length of 1 to 3 or kTooLong, so each BMP code point is converted at most once.
        std::uint32_t& slot = m_slots[cp];
        if (slot == 0) {
            slot = pack(jtext::Utf8ToSjis(utf8Of(cp)));
        }
        // kTooLong is turned into 0 so that callers fall back to converting directly.
        return slot == kTooLong ? 0 : slot;
    }

    static void appendPacked(SjisBytes& out, std::uint32_t packed) {
        // The bytes sit low byte first; bytes 82 A0 pack as 0x0200A082, length 2 in the top byte.
        const auto len = static_cast<std::size_t>(packed >> 24);
        for (std::size_t k = 0; k < len; ++k) {
            out += static_cast<char>((packed >> (8 * k)) & 0xFF);
        }
    }

  private:
    // A length byte of 0xFF, which a real packing of 1 to 3 bytes never has.
    static constexpr std::uint32_t kTooLong = 0xFF000000;

    [[nodiscard]] static std::uint32_t pack(const SjisBytes& bytes) {
        // An empty conversion is marked too long as well, so it is converted afresh on every call.
        if (bytes.empty() || bytes.size() > 3) {
            return kTooLong;
        }
        std::uint32_t packed = static_cast<std::uint32_t>(bytes.size()) << 24;
        for (std::size_t k = 0; k < bytes.size(); ++k) {
            packed |= static_cast<std::uint32_t>(jtext::ubyte(bytes[k])) << (8 * k);
        }
        return packed;
    }

    // 65,536 slots of four bytes, zero at start; bmpCache() creates the one instance on first use.
    std::array<std::uint32_t, 0x10000> m_slots{};
};

BmpCache& bmpCache() {
    static BmpCache cache;
    return cache;
}

// Appends the Shift-JIS bytes of cp to out.
void appendSjis(SjisBytes& out, char32_t cp) {
    // ASCII never reaches the cache or the converter.
    if (cp < 0x80) {
        if (isLineBreak(cp)) {
            out += "\r\n";
        } else {
            out += static_cast<char>(cp);
        }
        return;
    }
    if (isLineBreak(cp)) {
        out += "\r\n";
        return;
    }
    // Out-of-range code points and surrogates are converted as U+FFFD.
    if (cp > 0x10FFFF || (cp >= 0xD800 && cp <= 0xDFFF)) {
        cp = 0xFFFD;
    }
    if (cp < 0x10000) {
        if (const std::uint32_t packed = bmpCache().packed(cp); packed != 0) {
            BmpCache::appendPacked(out, packed);
            return;
        }
    }
    // Characters above the BMP and results longer than three bytes or empty end here.
    out += jtext::Utf8ToSjis(utf8Of(cp));
}

// Reads the code point at text[i] and sets units to the code units it takes
// (2 for a surrogate pair, else 1). A lone surrogate reads as U+FFFD.
[[nodiscard]] char32_t codePointAt(std::u16string_view text, std::size_t i,
                                   std::size_t& units) noexcept {
    const char16_t c = text[i];
    units = 1;
    if (c >= 0xD800 && c <= 0xDBFF) {
        if (i + 1 < text.size() && text[i + 1] >= 0xDC00 && text[i + 1] <= 0xDFFF) {
            units = 2;
            // Example: D83D DE00 gives 0x10000 + (0x3D << 10) + 0x200 = 0x1F600.
            return 0x10000 + ((static_cast<char32_t>(c) - 0xD800) << 10) +
                   (static_cast<char32_t>(text[i + 1]) - 0xDC00);
        }
        return 0xFFFD;
    }
    if (c >= 0xDC00 && c <= 0xDFFF) {
        return 0xFFFD;
    }
    return c;
}

} // namespace

SjisBytes sjisOfCodePoint(char32_t cp) {
    SjisBytes out;
    appendSjis(out, cp);
    return out;
}

// Follows appendSjis step by step so that widths and written bytes agree.
std::size_t sjisWidth(char32_t cp) {
    if (cp < 0x80) {
        return isLineBreak(cp) ? 2 : 1;
    }
    if (isLineBreak(cp)) {
        return 2;
    }
    // Surrogates skip the cache and reach sjisOfCodePoint, which writes them as U+FFFD.
    if (cp < 0x10000 && !(cp >= 0xD800 && cp <= 0xDFFF)) {
        if (const std::uint32_t packed = bmpCache().packed(cp); packed != 0) {
            return packed >> 24;
        }
    }
    return sjisOfCodePoint(cp).size();
}

SjisBytes utf16ToSjis(std::u16string_view text) {
    SjisBytes out;
    out.reserve(text.size() * 2);
    std::size_t units = 1;
    for (std::size_t i = 0; i < text.size(); i += units) {
        const char16_t c = text[i];
        // CR and LF leave the fast path to become CR LF each, so a UTF-16 "\r\n" gives four bytes.
        if (c < 0x80 && c != u'\n' && c != u'\r') {
            out += static_cast<char>(c);
            units = 1;
        } else {
            appendSjis(out, codePointAt(text, i, units));
        }
    }
    return out;
}

std::size_t sjisOffsetAt(std::u16string_view text, std::size_t index) {
    std::size_t offset = 0;
    std::size_t units = 1;
    for (std::size_t i = 0; i < text.size(); i += units) {
        const char32_t cp = codePointAt(text, i, units);
        // Example: u"aあb" with あ two bytes, index 2: 'a' adds 1, あ adds 2, then 'b' at i = 2
        // returns offset 3.
        if (i + units > index) {
            return offset; // index is the start of this character, or inside a pair
        }
        offset += sjisWidth(cp);
    }
    return offset;
}

std::size_t utf16IndexAt(std::u16string_view text, std::size_t offset) {
    std::size_t sum = 0;
    std::size_t units = 1;
    for (std::size_t i = 0; i < text.size(); i += units) {
        const char32_t cp = codePointAt(text, i, units);
        const std::size_t width = sjisWidth(cp);
        // Example: u"aあb", offset 2: 'a' gives sum 1, then 1 + 2 > 2 at あ returns index 1, its
        // start.
        if (sum + width > offset) {
            return i;
        }
        sum += width;
    }
    return text.size();
}

} // namespace lexi::input
