// Font strings, colour texts and ReadFont's fallback to the default font.

#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

#include "settings/ini_plus.h"

namespace lexi::settings {
namespace {

using namespace colours;

// Reads styles by position: 'B', 'I', 'U' and 'S' at indices 0 to 3 set bold, italic, underline
// and strike-out. Any other character, such as '-', clears that style, and styles must hold at
// least four characters.
FontSpec font(std::string name, int size, std::string_view styles, Colour colour) {
    FontSpec f;
    f.name = std::move(name);
    f.size = size;
    f.bold = styles[0] == 'B';
    f.italic = styles[1] == 'I';
    f.underline = styles[2] == 'U';
    f.strikeOut = styles[3] == 'S';
    f.colour = colour;
    return f;
}

// One StringToFont case. parsed is empty when the text must be rejected, and written is
// FontToString of the parsed font, which can differ from text.
struct ParseCase {
    std::string text;
    std::optional<FontSpec> parsed; // nothing: conversion error
    std::string written;            // FontToString of the parsed font
};

TEST(StringToFont, ParsesOrFailsAndWritesBack) {
    // Decimal "255" equals clRed's value 0x0000FF and is written back by name. "clred" shows that
    // names are read without regard to case but written in the table's spelling. An empty face
    // name is accepted.
    const std::vector<ParseCase> cases = {
        {"Arial,12,1010,clRed", font("Arial", 12, "B-U-", clRed), "Arial,12,1010,clRed"},
        {"MS Sans Serif,8,0000,clWindowText", font("MS Sans Serif", 8, "----", clWindowText),
         "MS Sans Serif,8,0000,clWindowText"},
        {"Courier New,10,0101,clInfoBk", font("Courier New", 10, "-I-S", clInfoBk),
         "Courier New,10,0101,clInfoBk"},
        // Any non-zero digit sets the style; a "$" value with a name is written by name.
        {"Arial,12,2000,$000000FF", font("Arial", 12, "B---", clRed), "Arial,12,1000,clRed"},
        {"Arial,12,0000,$00123456", font("Arial", 12, "----", 0x00123456),
         "Arial,12,0000,$00123456"},
        {"Arial,-13,0001,255", font("Arial", -13, "---S", clRed), "Arial,-13,0001,clRed"},
        {"Arial,12,0000,clred", font("Arial", 12, "----", clRed), "Arial,12,0000,clRed"},
        {",12,0000,clBlack", font("", 12, "----", clBlack), ",12,0000,clBlack"},
        // Japanese face names are UTF-8 and pass through unchanged.
        {"\xEF\xBC\xAD\xEF\xBC\xB3 \xE6\x98\x8E\xE6\x9C\x9D,12,0000,clBlack",
         font("\xEF\xBC\xAD\xEF\xBC\xB3 \xE6\x98\x8E\xE6\x9C\x9D", 12, "----", clBlack),
         "\xEF\xBC\xAD\xEF\xBC\xB3 \xE6\x98\x8E\xE6\x9C\x9D,12,0000,clBlack"},
        {"Arial,12,100,clRed", std::nullopt, ""},   // three style digits
        {"Arial,12,00000,clRed", std::nullopt, ""}, // five style digits
        {"Arial,x,0000,clBlack", std::nullopt, ""}, // size not a number
        {"Arial,,0000,clBlack", std::nullopt, ""},
        {"Arial,12.5,0000,clBlack", std::nullopt, ""},
        {"Arial,12,00a0,clRed", std::nullopt, ""},  // style not a digit
        {"Arial,12,0000,clRedd", std::nullopt, ""}, // colour neither name nor number
        {"Arial,12,0000,", std::nullopt, ""},
        {"Arial,12,0000", std::nullopt, ""},
        {"Arial,12", std::nullopt, ""},
        {"Arial", std::nullopt, ""},
        {"", std::nullopt, ""},
    };
    for (const ParseCase& c : cases) {
        SCOPED_TRACE(c.text);
        // f starts from a name, size and colour that no case expects, so a field left unset by a
        // successful parse would show in the comparison.
        FontSpec f = font("Start", 99, "BIUS", clNavy);
        const Status status = SettingsStore::StringToFont(c.text, f);
        // A rejected text is checked only by its status and exact message; what f holds afterwards
        // is not examined.
        if (!c.parsed) {
            ASSERT_FALSE(status.ok());
            EXPECT_EQ(status.error(), "Invalid string to font conversion.");
            continue;
        }
        ASSERT_TRUE(status.ok()) << status.error();
        EXPECT_EQ(f, *c.parsed);
        EXPECT_EQ(SettingsStore::FontToString(f), c.written);
    }
}

// An unnamed system value is written as "$" followed by eight uppercase hex digits, and a negative
// size is kept as it is.
TEST(FontToString, UsesTheFixedPattern) {
    EXPECT_EQ(SettingsStore::FontToString(font("MS Sans Serif", 8, "----", clWindowText)),
              "MS Sans Serif,8,0000,clWindowText");
    EXPECT_EQ(SettingsStore::FontToString(font("A", -11, "BIUS", 0x80000019)),
              "A,-11,1111,$80000019");
}

// Reads and writes Config/elstKanjiFont through a store over a fresh in-memory backend, so each
// test starts with nothing stored.
class ReadFontTest : public ::testing::Test {
  protected:
    void store(std::string_view text) { m_ini.WriteString("Config", "elstKanjiFont", text); }
    void read(FontSpec& f, const FontSpec& defaultFont) {
        m_ini.ReadFont("Config", "elstKanjiFont", f, defaultFont);
    }

    SettingsStore m_ini{std::make_unique<MemoryIniBackend>()};
    const FontSpec m_default = font("Courier New", 10, "-I--", clBlue);
};

// With nothing stored, ReadFont overwrites every field of f, including fields that differed from
// the default.
TEST_F(ReadFontTest, MissingValueGivesTheDefault) {
    FontSpec f = font("Other", 5, "BIUS", clLime);
    read(f, m_default);
    EXPECT_EQ(f, m_default);
}

TEST_F(ReadFontTest, StoredValueIsRead) {
    store("Arial,12,1010,clRed");
    FontSpec f = m_default;
    read(f, m_default);
    EXPECT_EQ(f, font("Arial", 12, "B-U-", clRed));
}

// Each bad string fails in one field. "Arial,12,1111,clNoSuchColour" has a valid name, size and
// styles and fails only at its colour.
TEST_F(ReadFontTest, UnparsableValueLeavesTheDefaultEvenWhenFontIsItsOwnDefault) {
    for (const std::string_view bad : {"Arial,x,0000,clBlack", "Arial,12,100,clRed",
                                       "Arial,12,1111,clNoSuchColour", "garbage"}) {
        SCOPED_TRACE(bad);
        store(bad);

        FontSpec separate = font("Other", 5, "BIUS", clLime);
        read(separate, m_default);
        EXPECT_EQ(separate, m_default);

        // The control passes its own font as both: no half-parsed field survives.
        FontSpec self = m_default;
        // f and defaultFont are the same object here, so a failed parse must still leave it equal
        // to the default.
        read(self, self);
        EXPECT_EQ(self, m_default);
    }
}

// The key object routes the write to section Config under ident "stsBarFont", storing exactly the
// text FontToString gives.
TEST_F(ReadFontTest, WriteFontStoresTheFontString) {
    m_ini.WriteFont(keys::stsBarFont, font("Arial", 12, "B-U-", clRed));
    EXPECT_EQ(m_ini.ReadString("Config", "stsBarFont", ""), "Arial,12,1010,clRed");
    FontSpec back;
    m_ini.ReadFont(keys::stsBarFont, back, m_default);
    EXPECT_EQ(back, font("Arial", 12, "B-U-", clRed));
}

// Every named colour, written down independently of the code's table.
struct NamedColourCase {
    std::string_view name;
    Colour value;
};
// Each entry is checked in both directions: the name must map to exactly this value, and the value
// back to exactly this name.
constexpr NamedColourCase kNames[] = {
    {"clBlack", 0x000000},
    {"clMaroon", 0x000080},
    {"clGreen", 0x008000},
    {"clOlive", 0x008080},
    {"clNavy", 0x800000},
    {"clPurple", 0x800080},
    {"clTeal", 0x808000},
    {"clGray", 0x808080},
    {"clSilver", 0xC0C0C0},
    {"clRed", 0x0000FF},
    {"clLime", 0x00FF00},
    {"clYellow", 0x00FFFF},
    {"clBlue", 0xFF0000},
    {"clFuchsia", 0xFF00FF},
    {"clAqua", 0xFFFF00},
    {"clWhite", 0xFFFFFF},
    {"clMoneyGreen", 0xC0DCC0},
    {"clSkyBlue", 0xF0CAA6},
    {"clCream", 0xF0FBFF},
    {"clMedGray", 0xA4A0A0},
    {"clNone", 0x1FFFFFFF},
    {"clDefault", 0x20000000},
    {"clScrollBar", 0x80000000},
    {"clBackground", 0x80000001},
    {"clActiveCaption", 0x80000002},
    {"clInactiveCaption", 0x80000003},
    {"clMenu", 0x80000004},
    {"clWindow", 0x80000005},
    {"clWindowFrame", 0x80000006},
    {"clMenuText", 0x80000007},
    {"clWindowText", 0x80000008},
    {"clCaptionText", 0x80000009},
    {"clActiveBorder", 0x8000000A},
    {"clInactiveBorder", 0x8000000B},
    {"clAppWorkSpace", 0x8000000C},
    {"clHighlight", 0x8000000D},
    {"clHighlightText", 0x8000000E},
    {"clBtnFace", 0x8000000F},
    {"clBtnShadow", 0x80000010},
    {"clGrayText", 0x80000011},
    {"clBtnText", 0x80000012},
    {"clInactiveCaptionText", 0x80000013},
    {"clBtnHighlight", 0x80000014},
    {"cl3DDkShadow", 0x80000015},
    {"cl3DLight", 0x80000016},
    {"clInfoText", 0x80000017},
    {"clInfoBk", 0x80000018},
};

TEST(ColourText, NamesBothWays) {
    for (const NamedColourCase& c : kNames) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(colourToText(c.value), c.name);
        EXPECT_EQ(colourFromText(c.name), c.value);
    }
}

// Values without a name get "$" and eight uppercase hex digits, padded with zeros on the left.
TEST(ColourText, ValuesWithoutNameUseDollarHex) {
    EXPECT_EQ(colourToText(0x00123456), "$00123456");
    EXPECT_EQ(colourToText(0x00ABCDEF), "$00ABCDEF");
    EXPECT_EQ(colourToText(0x80000019), "$80000019"); // system index without a name
    EXPECT_EQ(colourToText(0xFFFFFFFF), "$FFFFFFFF");
}

// Names are read regardless of case, and "$" takes one to eight hex digits. Decimal runs from
// -2147483648 to 4294967295, with negatives taken as 32-bit two's complement, so "-1" gives
// 0xFFFFFFFF. Surrounding blanks, trailing text and an empty number all fail.
TEST(ColourText, ReadsNamesHexAndDecimal) {
    const std::vector<std::pair<std::string_view, std::optional<Colour>>> cases = {
        {"CLWINDOWTEXT", clWindowText},
        {"$ff", 0xFF},
        {"$00abcdef", 0x00ABCDEF},
        {"$80000008", clWindowText},
        {"$FFFFFFFF", 0xFFFFFFFF},
        {"255", 0xFF},
        {"0", 0},
        {"-1", 0xFFFFFFFF},
        {"-2147483648", 0x80000000},
        {"4294967295", 0xFFFFFFFF},
        {"4294967296", std::nullopt},
        {"-2147483649", std::nullopt},
        {"$123456789", std::nullopt}, // nine hex digits
        {"$", std::nullopt},
        {"$12G4", std::nullopt},
        {"", std::nullopt},
        {"-", std::nullopt},
        {" clRed", std::nullopt},
        {"clRed ", std::nullopt},
        {"12px", std::nullopt},
    };
    for (const auto& [text, expected] : cases) {
        SCOPED_TRACE(text);
        EXPECT_EQ(colourFromText(text), expected);
    }
}

} // namespace
} // namespace lexi::settings
