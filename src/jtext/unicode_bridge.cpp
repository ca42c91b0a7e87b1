#include "unicode_bridge.h"

#include "encoding.h"

#include <unicode/ucnv.h>
#include <unicode/ucnv_cb.h>
#include <unicode/unorm2.h>
#include <unicode/utf16.h>

#include <algorithm>
#include <array>
#include <memory>
#include <stdexcept>
#include <unordered_map>

namespace lexi::jtext {

namespace {

struct ConverterCloser {
    void operator()(UConverter* c) const noexcept { ucnv_close(c); }
};
using ConverterPtr = std::unique_ptr<UConverter, ConverterCloser>;

ConverterPtr openConverter(const char* name) {
    UErrorCode err = U_ZERO_ERROR;
    ConverterPtr c(ucnv_open(name, &err));
    if (U_FAILURE(err) || !c)
        throw std::runtime_error(std::string("cannot open the ICU converter ") + name + ": " +
                                 u_errorName(err));
    return c;
}

// Decoding: every byte sequence the source encoding does not define becomes
// U+FFFD (ICU would write U+001A for some single bytes).
void toUnicodeReplacement(const void* /*context*/, UConverterToUnicodeArgs* args,
                          const char* /*codeUnits*/, int32_t /*length*/,
                          UConverterCallbackReason reason, UErrorCode* err) {
    if (reason > UCNV_IRREGULAR)
        return; // reset, close, clone: nothing to write
    *err = U_ZERO_ERROR;
    static constexpr UChar kReplacement = 0xFFFD;
    ucnv_cbToUWriteUChars(args, &kReplacement, 1, 0, err);
}

struct Bridge;
void fromUnicodeFallback(const void* context, UConverterFromUnicodeArgs* args,
                         const UChar* codeUnits, int32_t length, UChar32 codePoint,
                         UConverterCallbackReason reason, UErrorCode* err);

// The converters of one thread, opened on first use and kept.
struct Bridge {
    ConverterPtr sjisDecoder; // code page 932 -> UTF-16
    ConverterPtr sjisEncoder; // UTF-16 -> code page 932, with the fallback callback
    ConverterPtr sjisProbe;   // UTF-16 -> code page 932, stops at what it cannot hold
    ConverterPtr utf8;        // UTF-8 both ways
    ConverterPtr eucDecoder;  // EUC-JP -> UTF-16
    const UNormalizer2* nfd = nullptr;
    std::array<UChar, 4096> pivot; // scratch of convertBytes, not cleared per call

    Bridge()
        : sjisDecoder(openConverter("windows-31j")), sjisEncoder(openConverter("windows-31j")),
          sjisProbe(openConverter("windows-31j")), utf8(openConverter("UTF-8")),
          eucDecoder(openConverter("EUC-JP")) {
        UErrorCode err = U_ZERO_ERROR;
        nfd = unorm2_getNFDInstance(&err);
        if (U_FAILURE(err))
            throw std::runtime_error(std::string("cannot load NFD data: ") + u_errorName(err));
        for (UConverter* c : {sjisDecoder.get(), utf8.get(), eucDecoder.get()}) {
            ucnv_setToUCallBack(c, toUnicodeReplacement, nullptr, nullptr, nullptr, &err);
        }
        // The Windows mapping's one-way fallbacks (U+301C wave dash -> 0x81 0x60,
        // U+2212 minus -> 0x81 0x7C, U+00A5 yen -> 0x5C, ...) are used when
        // writing code page 932.
        ucnv_setFallback(sjisEncoder.get(), true);
        ucnv_setFallback(sjisProbe.get(), true);
        ucnv_setFromUCallBack(sjisEncoder.get(), fromUnicodeFallback, this, nullptr, nullptr, &err);
        ucnv_setFromUCallBack(sjisProbe.get(), UCNV_FROM_U_CALLBACK_STOP, nullptr, nullptr, nullptr,
                              &err);
        if (U_FAILURE(err))
            throw std::runtime_error(std::string("cannot set up ICU converters: ") +
                                     u_errorName(err));
    }

    // The code page 932 bytes of what in codePoint's canonical decomposition
    // code page 932 can hold; empty when nothing.
    std::string baseLetters(UChar32 codePoint) {
        std::array<UChar, 2> one{};
        int32_t oneLength = 0;
        U16_APPEND_UNSAFE(one.data(), oneLength, codePoint);
        std::array<UChar, 32> decomposed{};
        UErrorCode err = U_ZERO_ERROR;
        const int32_t n = unorm2_normalize(nfd, one.data(), oneLength, decomposed.data(),
                                           static_cast<int32_t>(decomposed.size()), &err);
        std::string bytes;
        if (U_FAILURE(err))
            return bytes;
        for (int32_t k = 0; k < n;) {
            const int32_t start = k;
            UChar32 piece = 0;
            U16_NEXT(decomposed.data(), k, n, piece);
            if (piece == codePoint)
                continue; // no decomposition: the character itself cannot be held
            std::array<char, 8> out{};
            UErrorCode pieceErr = U_ZERO_ERROR;
            const int32_t written =
                ucnv_fromUChars(sjisProbe.get(), out.data(), static_cast<int32_t>(out.size()),
                                decomposed.data() + start, k - start, &pieceErr);
            if (U_SUCCESS(pieceErr))
                bytes.append(out.data(), static_cast<std::size_t>(written));
        }
        return bytes;
    }
};

void fromUnicodeFallback(const void* context, UConverterFromUnicodeArgs* args,
                         const UChar* /*codeUnits*/, int32_t /*length*/, UChar32 codePoint,
                         UConverterCallbackReason reason, UErrorCode* err) {
    if (reason > UCNV_IRREGULAR)
        return;
    auto* bridge = static_cast<Bridge*>(const_cast<void*>(context));
    *err = U_ZERO_ERROR;
    std::string bytes;
    if (reason == UCNV_UNASSIGNED)
        bytes = bridge->baseLetters(codePoint);
    if (bytes.empty())
        bytes.assign(reinterpret_cast<const char*>(kGetaSjis), 2);
    ucnv_cbFromUWriteBytes(args, bytes.data(), static_cast<int32_t>(bytes.size()), 0, err);
}

Bridge& bridge() {
    thread_local Bridge b;
    return b;
}

// Converts bytes from one ICU converter's encoding to another's through a
// UTF-16 pivot. The callbacks set on the converters decide what happens to
// what cannot be converted.
std::string convertBytes(std::array<UChar, 4096>& pivot, UConverter* target, UConverter* source,
                         std::string_view in) {
    if (in.empty())
        return {}; // ICU refuses a null source pointer, which an empty view may carry
    std::string out;
    out.resize(in.size() + in.size() / 2 + 16);
    UChar* pivotSource = pivot.data();
    UChar* pivotTarget = pivot.data();
    const char* src = in.data();
    std::size_t written = 0;
    bool reset = true;
    for (;;) {
        char* dst = out.data() + written;
        char* const dstStart = dst;
        UErrorCode err = U_ZERO_ERROR;
        ucnv_convertEx(target, source, &dst, out.data() + out.size(), &src, in.data() + in.size(),
                       pivot.data(), &pivotSource, &pivotTarget, pivot.data() + pivot.size(), reset,
                       true, &err);
        reset = false;
        written += static_cast<std::size_t>(dst - dstStart);
        if (err == U_BUFFER_OVERFLOW_ERROR) {
            out.resize(out.size() * 2);
            continue;
        }
        if (U_FAILURE(err))
            throw std::runtime_error(std::string("text conversion failed: ") + u_errorName(err));
        break;
    }
    out.resize(written);
    return out;
}

bool isAscii(std::string_view s) noexcept {
    for (const char c : s)
        if (ubyte(c) >= 0x80)
            return false;
    return true;
}

// ICU's code page 932 tables carry IBM's exchange of three control codes
// (byte 0x1A <-> U+001C, 0x1C <-> U+007F, 0x7F <-> U+001A). Windows maps
// 0x00-0x7F to U+0000-U+007F. None of the three bytes is ever part of a
// two-byte character (in either encoding), so they are put right afterwards.
void fixControlsAfterDecoding(std::string& utf8) noexcept {
    for (char& c : utf8) {
        if (c == '\x1C')
            c = '\x1A';
        else if (c == '\x7F')
            c = '\x1C';
        else if (c == '\x1A')
            c = '\x7F';
    }
}

void fixControlsAfterEncoding(std::string& sjis) noexcept {
    for (char& c : sjis) {
        if (c == '\x7F')
            c = '\x1A';
        else if (c == '\x1A')
            c = '\x1C';
        else if (c == '\x1C')
            c = '\x7F';
    }
}

// Code page 932 writes the IBM extensions (0xFA-0xFC lead bytes) and the
// user-defined area (0xF0-0xF9) with lead bytes the text routines do not walk
// as two-byte characters (IsSjisLeadByte). Every IBM extension also has a
// NEC-selected code (0xED/0xEE lead) for the same character; the user-defined
// characters have no form a JIS X 0208 text can carry.
class WalkableForms {
  public:
    // The two-byte code to write for the code page 932 code (s1, s2) whose
    // lead byte is 0xF0 or above: the in-range code of the same character,
    // or the geta mark when there is none.
    std::uint16_t formOf(std::uint8_t s1, std::uint8_t s2) {
        if (!m_built)
            build();
        const auto it = m_forms.find(code(s1, s2));
        return it == m_forms.end() ? code(kGetaSjis[0], kGetaSjis[1]) : it->second;
    }

  private:
    static constexpr std::uint16_t code(std::uint8_t s1, std::uint8_t s2) noexcept {
        return static_cast<std::uint16_t>(s1 << 8 | s2);
    }

    // One character of code page 932 decoded, or 0 when undefined.
    static UChar decodeOne(UConverter* decoder, std::uint8_t s1, std::uint8_t s2) {
        const char bytes[2] = {static_cast<char>(s1), static_cast<char>(s2)};
        std::array<UChar, 4> out{};
        UErrorCode err = U_ZERO_ERROR;
        ucnv_resetToUnicode(decoder);
        const int32_t n =
            ucnv_toUChars(decoder, out.data(), static_cast<int32_t>(out.size()), bytes, 2, &err);
        return U_SUCCESS(err) && n == 1 && out[0] != 0xFFFD ? out[0] : 0;
    }

    void build() {
        m_built = true;
        ConverterPtr decoder = openConverter("windows-31j");
        UErrorCode err = U_ZERO_ERROR;
        ucnv_setToUCallBack(decoder.get(), UCNV_TO_U_CALLBACK_STOP, nullptr, nullptr, nullptr,
                            &err);
        std::unordered_map<UChar, std::uint16_t> inRange;
        for (int s1 = 0x81; s1 <= 0xEF; ++s1) {
            if (!IsSjisLeadByte(static_cast<std::uint8_t>(s1)))
                continue;
            for (int s2 = 0x40; s2 <= 0xFC; ++s2) {
                const auto b1 = static_cast<std::uint8_t>(s1);
                const auto b2 = static_cast<std::uint8_t>(s2);
                if (const UChar c = decodeOne(decoder.get(), b1, b2); c != 0)
                    inRange.emplace(c, code(b1, b2)); // the first code of a character wins
            }
        }
        for (int s1 = 0xF0; s1 <= 0xFC; ++s1) {
            for (int s2 = 0x40; s2 <= 0xFC; ++s2) {
                const auto b1 = static_cast<std::uint8_t>(s1);
                const auto b2 = static_cast<std::uint8_t>(s2);
                const UChar c = decodeOne(decoder.get(), b1, b2);
                if (const auto it = inRange.find(c); c != 0 && it != inRange.end())
                    m_forms.emplace(code(b1, b2), it->second);
            }
        }
    }

    bool m_built = false;
    std::unordered_map<std::uint16_t, std::uint16_t> m_forms;
};

// Rewrites, in code page 932 text as the encoder wrote it, every two-byte
// character whose lead byte is 0xF0 or above into its walkable form.
void useWalkableLeadBytes(std::string& sjis) {
    const auto high = [](char c) { return ubyte(c) >= 0xF0; };
    if (std::none_of(sjis.begin(), sjis.end(), high))
        return;
    thread_local WalkableForms forms;
    for (std::size_t i = 0; i < sjis.size(); ++i) {
        const std::uint8_t b = ubyte(sjis[i]);
        const bool lead = (b >= 0x81 && b <= 0x9F) || (b >= 0xE0 && b <= 0xFC);
        if (!lead || i + 1 >= sjis.size())
            continue;
        if (b >= 0xF0) {
            const std::uint16_t form = forms.formOf(b, ubyte(sjis[i + 1]));
            sjis[i] = static_cast<char>(form >> 8);
            sjis[i + 1] = static_cast<char>(form & 0xFF);
        }
        ++i;
    }
}

} // namespace

std::string SjisToUtf8(SjisView sjis) {
    if (isAscii(sjis))
        return std::string(sjis);
    Bridge& b = bridge();
    std::string utf8 = convertBytes(b.pivot, b.utf8.get(), b.sjisDecoder.get(), sjis);
    fixControlsAfterDecoding(utf8);
    return utf8;
}

SjisBytes Utf8ToSjis(std::string_view utf8) {
    if (utf8.substr(0, 3) == "\xEF\xBB\xBF")
        utf8.remove_prefix(3); // a byte-order mark is a signature, not text
    if (isAscii(utf8))
        return SjisBytes(utf8);
    Bridge& b = bridge();
    SjisBytes sjis = convertBytes(b.pivot, b.sjisEncoder.get(), b.utf8.get(), utf8);
    fixControlsAfterEncoding(sjis);
    useWalkableLeadBytes(sjis);
    return sjis;
}

SjisBytes EucJpToSjisViaUnicode(std::string_view euc) {
    if (isAscii(euc))
        return SjisBytes(euc);
    Bridge& b = bridge();
    SjisBytes sjis = convertBytes(b.pivot, b.sjisEncoder.get(), b.eucDecoder.get(), euc);
    fixControlsAfterEncoding(sjis);
    useWalkableLeadBytes(sjis);
    return sjis;
}

namespace {

// The byte length of the well-formed UTF-8 sequence at i (1 to 4), or 0.
std::size_t utf8SequenceAt(const unsigned char* p, std::size_t n, std::size_t i) noexcept {
    auto cont = [&](std::size_t k, unsigned char lo = 0x80, unsigned char hi = 0xBF) {
        return k < n && p[k] >= lo && p[k] <= hi;
    };
    const unsigned char b = p[i];
    if (b < 0x80)
        return 1;
    if (b >= 0xC2 && b <= 0xDF)
        return cont(i + 1) ? 2 : 0;
    if (b == 0xE0)
        return cont(i + 1, 0xA0, 0xBF) && cont(i + 2) ? 3 : 0;
    if (b == 0xED)
        return cont(i + 1, 0x80, 0x9F) && cont(i + 2) ? 3 : 0;
    if (b >= 0xE1 && b <= 0xEF)
        return cont(i + 1) && cont(i + 2) ? 3 : 0;
    if (b == 0xF0)
        return cont(i + 1, 0x90, 0xBF) && cont(i + 2) && cont(i + 3) ? 4 : 0;
    if (b >= 0xF1 && b <= 0xF3)
        return cont(i + 1) && cont(i + 2) && cont(i + 3) ? 4 : 0;
    if (b == 0xF4)
        return cont(i + 1, 0x80, 0x8F) && cont(i + 2) && cont(i + 3) ? 4 : 0;
    return 0;
}

} // namespace

std::size_t Utf8ValidLength(std::string_view text) noexcept {
    const auto* p = reinterpret_cast<const unsigned char*>(text.data());
    const std::size_t n = text.size();
    std::size_t i = 0;
    while (i < n) {
        const std::size_t len = utf8SequenceAt(p, n, i);
        if (len == 0)
            break;
        i += len;
    }
    return i;
}

bool LooksLikeUtf8(std::string_view text) noexcept {
    const auto* p = reinterpret_cast<const unsigned char*>(text.data());
    const std::size_t n = text.size();
    if (n >= 3 && p[0] == 0xEF && p[1] == 0xBB && p[2] == 0xBF)
        return true;
    bool multiByte = false;
    std::size_t i = 0;
    while (i < n) {
        const std::size_t len = utf8SequenceAt(p, n, i);
        if (len == 0)
            return false;
        multiByte = multiByte || len > 1;
        i += len;
    }
    return multiByte;
}

std::string JsonQuote(std::string_view utf8) {
    std::string out = "\"";
    for (char c : utf8) {
        const auto u = static_cast<unsigned char>(c);
        switch (c) {
        case '"':
            out += "\\\"";
            break;
        case '\\':
            out += "\\\\";
            break;
        case '\n':
            out += "\\n";
            break;
        case '\r':
            out += "\\r";
            break;
        case '\t':
            out += "\\t";
            break;
        default:
            if (u < 0x20) {
                static constexpr char kHex[] = "0123456789abcdef";
                out += "\\u00";
                out += kHex[u >> 4];
                out += kHex[u & 15];
            } else {
                out += c;
            }
        }
    }
    out += '"';
    return out;
}

} // namespace lexi::jtext
