/*
 * Converts colour values to and from the text of the stored font string and keeps stored font
 * sizes in range. colourName and colourToText search kNamedColours by value. colourFromText tries
 * the names first, ignoring letter case, then reads "$" hex or a decimal integer. SaneFontSize
 * clamps point sizes and pixel heights each to their own range. The one name table serves both
 * directions, so a constant added to it is written and read by name.
 */
#include "settings/font_spec.h"

#include "jtext/ascii.h"

#include <algorithm>
#include <array>
#include <cstdio>
#include <limits>

namespace lexi::settings {
namespace {

struct NamedColour {
    Colour value;
    std::string_view name;
};

using namespace colours;

// Every colour constant with a name; the first entry of a value names it.
constexpr std::array<NamedColour, 47> kNamedColours{{
    {clBlack, "clBlack"},
    {clMaroon, "clMaroon"},
    {clGreen, "clGreen"},
    {clOlive, "clOlive"},
    {clNavy, "clNavy"},
    {clPurple, "clPurple"},
    {clTeal, "clTeal"},
    {clGray, "clGray"},
    {clSilver, "clSilver"},
    {clRed, "clRed"},
    {clLime, "clLime"},
    {clYellow, "clYellow"},
    {clBlue, "clBlue"},
    {clFuchsia, "clFuchsia"},
    {clAqua, "clAqua"},
    {clWhite, "clWhite"},
    {clMoneyGreen, "clMoneyGreen"},
    {clSkyBlue, "clSkyBlue"},
    {clCream, "clCream"},
    {clMedGray, "clMedGray"},
    {clNone, "clNone"},
    {clDefault, "clDefault"},
    {clScrollBar, "clScrollBar"},
    {clBackground, "clBackground"},
    {clActiveCaption, "clActiveCaption"},
    {clInactiveCaption, "clInactiveCaption"},
    {clMenu, "clMenu"},
    {clWindow, "clWindow"},
    {clWindowFrame, "clWindowFrame"},
    {clMenuText, "clMenuText"},
    {clWindowText, "clWindowText"},
    {clCaptionText, "clCaptionText"},
    {clActiveBorder, "clActiveBorder"},
    {clInactiveBorder, "clInactiveBorder"},
    {clAppWorkSpace, "clAppWorkSpace"},
    {clHighlight, "clHighlight"},
    {clHighlightText, "clHighlightText"},
    {clBtnFace, "clBtnFace"},
    {clBtnShadow, "clBtnShadow"},
    {clGrayText, "clGrayText"},
    {clBtnText, "clBtnText"},
    {clInactiveCaptionText, "clInactiveCaptionText"},
    {clBtnHighlight, "clBtnHighlight"},
    {cl3DDkShadow, "cl3DDkShadow"},
    {cl3DLight, "cl3DLight"},
    {clInfoText, "clInfoText"},
    {clInfoBk, "clInfoBk"},
}};

// Only ASCII letters fold, through LowerAscii, so "CLRED" equals "clRed". Texts of different
// lengths never match.
constexpr bool equalsIgnoringCase(std::string_view a, std::string_view b) noexcept {
    if (a.size() != b.size()) {
        return false;
    }
    for (std::size_t i = 0; i < a.size(); ++i) {
        if (jtext::LowerAscii(a[i]) != jtext::LowerAscii(b[i])) {
            return false;
        }
    }
    return true;
}

// Gives the value of one hex digit in either case, or -1 for any other character, which makes
// colourFromText give nothing.
constexpr int hexDigitValue(char c) noexcept {
    if (c >= '0' && c <= '9') {
        return c - '0';
    }
    const char l = jtext::LowerAscii(c);
    if (l >= 'a' && l <= 'f') {
        return l - 'a' + 10;
    }
    return -1;
}

} // namespace

std::optional<std::string_view> colourName(Colour c) {
    // A linear scan in which the first entry holding the value wins.
    for (const NamedColour& entry : kNamedColours) {
        if (entry.value == c) {
            return entry.name;
        }
    }
    return std::nullopt;
}

int SaneFontSize(int size) noexcept {
    if (size > 0) {
        // Example: 2 becomes 4 and 500 becomes 200.
        return std::clamp(size, kMinFontPoints, kMaxFontPoints);
    }
    if (size < 0) {
        // Compared as the negative height: -INT_MIN does not exist.
        return std::clamp(size, -kMaxFontPixels, -kMinFontPixels);
    }
    return 0;
}

std::string colourToText(Colour c) {
    if (const auto name = colourName(c)) {
        return std::string(*name);
    }
    std::array<char, 16> buffer{};
    // Sixteen bytes hold the nine characters plus the terminator. For example, 0x123456 gives
    // "$00123456", which colourFromText reads back.
    std::snprintf(buffer.data(), buffer.size(), "$%08X", static_cast<unsigned>(c));
    return std::string(buffer.data());
}

std::optional<Colour> colourFromText(std::string_view text) {
    if (text.empty()) {
        return std::nullopt;
    }
    // Names are tried before numbers. Every name starts with "cl", so no name could also read as
    // hex or decimal.
    for (const NamedColour& entry : kNamedColours) {
        if (equalsIgnoringCase(entry.name, text)) {
            return entry.value;
        }
    }
    if (text.front() == '$') {
        const std::string_view digits = text.substr(1);
        // At most eight digits, so the four-bit shifts below never push bits out of a 32-bit
        // value.
        if (digits.empty() || digits.size() > 8) {
            return std::nullopt;
        }
        Colour value = 0;
        for (const char c : digits) {
            const int d = hexDigitValue(c);
            if (d < 0) {
                return std::nullopt;
            }
            // Example: "$1F" gives 0x1 after the first digit, then 0x10 | 0xF = 0x1F.
            value = (value << 4) | static_cast<Colour>(d);
        }
        return value;
    }
    // A decimal integer; negative values are their 32-bit two's complement.
    bool negative = false;
    std::string_view digits = text;
    if (digits.front() == '-' || digits.front() == '+') {
        negative = digits.front() == '-';
        digits.remove_prefix(1);
    }
    // A lone sign such as "-" or "+" gives nothing.
    if (digits.empty()) {
        return std::nullopt;
    }
    std::uint64_t magnitude = 0;
    for (const char c : digits) {
        if (c < '0' || c > '9') {
            return std::nullopt;
        }
        magnitude = magnitude * 10 + static_cast<std::uint64_t>(c - '0');
        // Checked after every digit, so magnitude stays below 10 * 2^32 and the 64-bit accumulator
        // cannot overflow.
        if (magnitude > std::numeric_limits<std::uint32_t>::max()) {
            return std::nullopt;
        }
    }
    if (negative) {
        // Values down to -2147483648 are allowed. "-1" gives 0xFFFFFFFF, and "-2147483648" gives
        // 0x80000000, the value of clScrollBar.
        if (magnitude > std::uint64_t{1} << 31) {
            return std::nullopt;
        }
        return static_cast<Colour>(0u - static_cast<std::uint32_t>(magnitude));
    }
    return static_cast<Colour>(magnitude);
}

} // namespace lexi::settings
