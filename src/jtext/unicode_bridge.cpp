#include "unicode_bridge.h"

#include "encoding.h"

#include <unicode/ucnv.h>
#include <unicode/ucnv_cb.h>
#include <unicode/unorm2.h>
#include <unicode/utf16.h>

#include <array>
#include <memory>
#include <stdexcept>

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
    return sjis;
}

SjisBytes EucJpToSjisViaUnicode(std::string_view euc) {
    if (isAscii(euc))
        return SjisBytes(euc);
    Bridge& b = bridge();
    SjisBytes sjis = convertBytes(b.pivot, b.sjisEncoder.get(), b.eucDecoder.get(), euc);
    fixControlsAfterEncoding(sjis);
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

} // namespace lexi::jtext
