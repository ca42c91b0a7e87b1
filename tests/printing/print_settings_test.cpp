// The print settings in their store: defaults, every value written and read
// back, values that are not valid, the title each list prints under, and
// the orientation the Kanji Info list keeps apart.

#include <gtest/gtest.h>

#include <functional>

#include "printing/print_settings.h"
#include "settings/ini_plus.h"
#include "settings/settings_keys.h"

namespace lexi::printing {
namespace {

// Each test gets a store over an in-memory backend, and m_memory lets a test write and read the
// raw text under "Setup" without going through the store, as a hand-edited file would.
class PrintSettingsTest : public ::testing::Test {
  protected:
    PrintSettingsTest() {
        auto backend = std::make_unique<settings::MemoryIniBackend>();
        // The raw pointer is taken before the move; after std::move the local unique_ptr is empty,
        // while the store owns the backend that m_memory still points at.
        m_memory = backend.get();
        m_store = std::make_unique<settings::SettingsStore>(std::move(backend));
    }
    void put(std::string_view ident, std::string_view value) {
        m_memory->writeValue("Setup", ident, value);
    }
    // Gives std::nullopt when the key was never written, which the title checks rely on to tell
    // "not stored" from "stored empty".
    [[nodiscard]] std::optional<std::string> stored(std::string_view ident) const {
        return m_memory->readValue("Setup", ident);
    }

    settings::MemoryIniBackend* m_memory = nullptr;
    std::unique_ptr<settings::SettingsStore> m_store;
};

TEST_F(PrintSettingsTest, AnEmptyStoreGivesTheDefaults) {
    const PrintSettings s = ReadPrintSettings(*m_store);
    // An empty store must read back exactly as a default-constructed PrintSettings, so the checks
    // below pin what those defaults are.
    EXPECT_EQ(s, PrintSettings{});
    EXPECT_FALSE(s.title);
    EXPECT_EQ(s.zoom, 40);
    EXPECT_EQ(s.bodyFont.name, "Noto Sans CJK JP");
    EXPECT_EQ(s.orientation, Orientation::Portrait);
    EXPECT_EQ(s.kanjiOrientation, Orientation::Landscape);
    EXPECT_EQ(settings::keys::kListPrintKey, "Lexidori\\ListPrint");
    EXPECT_EQ(settings::keys::kListPrintSection, "Setup");
}

TEST_F(PrintSettingsTest, EveryValueComesBackAsWritten) {
    PrintSettings s;
    // A UTF-8 title with non-ASCII bytes, to show they survive the write and read unchanged.
    s.title = "Vocabulary \xE7\xAC\xAC\xE4\xB8\x89\xE8\xAA\xB2"; // 第三課
    s.headerText = "Class 3";
    s.footerText = "Do not copy";
    s.headerFont = {"Serif", 14, false, true, false, false, settings::colours::clNavy};
    s.footerFont = {"Sans", 7};
    s.bodyFont = {"Noto Serif CJK JP", 11, true};
    s.headerParts = {PartKind::Date, PartKind::Text, PartKind::Time};
    s.footerParts = {PartKind::Text, PartKind::Empty, PartKind::PageNr};
    s.pageFrames = true;
    s.printGridlines = false;
    s.zoom = 35;
    s.paperSize = "Letter";
    s.orientation = Orientation::Landscape;
    s.kanjiOrientation = Orientation::Portrait;
    // Given in the order left, top, right, bottom, as the stored MarginLeft "12.7" and MarginTop
    // "20" below confirm; 99.5 tests a value near the 100 mm limit.
    s.margins = {12.7, 20, 0, 99.5};
    WritePrintSettings(*m_store, s);
    EXPECT_EQ(ReadPrintSettings(*m_store), s);
    // Kept in millimetres, in section "Setup".
    EXPECT_EQ(stored("MarginLeft"), "12.7");
    EXPECT_EQ(stored("MarginTop"), "20");
    EXPECT_EQ(stored("Zoom"), "35");
    // The whole write touches no section other than "Setup".
    EXPECT_EQ(m_memory->sections(), std::vector<std::string>{"Setup"});
}

TEST_F(PrintSettingsTest, EachListPrintsUnderItsOwnNameUntilATitleIsStored) {
    PrintSettings s = ReadPrintSettings(*m_store);
    EXPECT_EQ(PrintTitle(s, ListId::Kanji), "Lexidori - Kanji Info");
    EXPECT_EQ(PrintTitle(s, ListId::Dict), "Lexidori - Dictionary List");
    EXPECT_EQ(PrintTitle(s, ListId::Study), "Lexidori - Study List");
    // Writing the other settings stores no title.
    WritePrintSettings(*m_store, s);
    // With title unset, the write leaves no Title key at all, rather than an empty one.
    EXPECT_FALSE(stored("Title"));

    s.title = "My words";
    WritePrintSettings(*m_store, s);
    s = ReadPrintSettings(*m_store);
    for (const ListId list : {ListId::Kanji, ListId::Dict, ListId::Study}) {
        EXPECT_EQ(PrintTitle(s, list), "My words");
    }
    // The header's text part shows the title until a header text is given.
    EXPECT_EQ(HeaderLineText(s, ListId::Dict), "My words");
    s.headerText = "Lesson 4";
    // The header text, once set, wins over the title for the header line.
    EXPECT_EQ(HeaderLineText(s, ListId::Dict), "Lesson 4");

    // Clearing the title removes it: the lists' own names again.
    s.title.reset();
    WritePrintSettings(*m_store, s);
    EXPECT_FALSE(stored("Title"));
    EXPECT_EQ(PrintTitle(ReadPrintSettings(*m_store), ListId::Kanji), "Lexidori - Kanji Info");
    // An empty stored title counts as none.
    put("Title", "");
    // A hand-written empty Title reads as no title, so the lists fall back to their own names.
    EXPECT_FALSE(ReadPrintSettings(*m_store).title);
}

TEST_F(PrintSettingsTest, ValuesThatAreNotValidGiveDefaultsOrTheirLimit) {
    struct Case {
        const char* ident;
        const char* value;
        std::function<bool(const PrintSettings&)> holds;
    };
    // Defaults to compare against for values that must be rejected as a whole, such as a header
    // part out of range or a malformed font.
    const PrintSettings d;
    // Out-of-range numbers clamp: Zoom 500 gives kMaxZoom, 5 gives kMinZoom, and MarginRight 250
    // gives 100. Unparseable ones fall back to the default: "4O" (letter O) gives 40, and "-3" or
    // "abc" give margin 15. An empty PaperSize gives "A4", and PageFrames "2" still reads as true.
    const Case cases[] = {
        {"Zoom", "35", [](const PrintSettings& s) { return s.zoom == 35; }},
        {"Zoom", "500", [](const PrintSettings& s) { return s.zoom == kMaxZoom; }},
        {"Zoom", "5", [](const PrintSettings& s) { return s.zoom == kMinZoom; }},
        {"Zoom", "4O", [](const PrintSettings& s) { return s.zoom == 40; }},
        {"HeaderLeft", "7",
         [&d](const PrintSettings& s) { return s.headerParts == d.headerParts; }},
        {"FooterCenter", "-1",
         [&d](const PrintSettings& s) { return s.footerParts == d.footerParts; }},
        {"Orientation", "2",
         [](const PrintSettings& s) { return s.orientation == Orientation::Portrait; }},
        {"KanjiOrientation", "x",
         [](const PrintSettings& s) { return s.kanjiOrientation == Orientation::Landscape; }},
        {"MarginLeft", "-3", [](const PrintSettings& s) { return s.margins.left == 15; }},
        {"MarginTop", "abc", [](const PrintSettings& s) { return s.margins.top == 15; }},
        {"MarginRight", "250", [](const PrintSettings& s) { return s.margins.right == 100; }},
        {"MarginBottom", "7.25", [](const PrintSettings& s) { return s.margins.bottom == 7.25; }},
        {"BodyFont", "Arial,12,100,clRed",
         [&d](const PrintSettings& s) { return s.bodyFont == d.bodyFont; }},
        {"PaperSize", "", [](const PrintSettings& s) { return s.paperSize == "A4"; }},
        {"PageFrames", "2", [](const PrintSettings& s) { return s.pageFrames; }},
    };
    for (const Case& c : cases) {
        // Clears the previous case's key, so each case reads only its own value over otherwise
        // empty defaults.
        m_memory->eraseSection("Setup");
        put(c.ident, c.value);
        // The key and value are printed on failure, since the loop gives no other way to tell
        // which case broke.
        EXPECT_TRUE(c.holds(ReadPrintSettings(*m_store))) << c.ident << " = '" << c.value << "'";
    }
}

TEST(Orientation, TheKanjiInfoListKeepsItsOwn) {
    PrintSettings s;
    // Only the Kanji list uses kanjiOrientation; every other list, including None, uses the common
    // orientation.
    EXPECT_EQ(OrientationFor(s, ListId::Kanji), Orientation::Landscape);
    EXPECT_EQ(OrientationFor(s, ListId::Dict), Orientation::Portrait);
    EXPECT_EQ(OrientationFor(s, ListId::Study), Orientation::Portrait);
    EXPECT_EQ(OrientationFor(s, ListId::None), Orientation::Portrait);
    // Setting it for Kanji changes only kanjiOrientation; the common orientation stays Portrait.
    SetOrientationFor(s, ListId::Kanji, Orientation::Portrait);
    EXPECT_EQ(s.kanjiOrientation, Orientation::Portrait);
    EXPECT_EQ(s.orientation, Orientation::Portrait);
    // Page setup with no list (or another list) changes the common one.
    SetOrientationFor(s, ListId::None, Orientation::Landscape);
    EXPECT_EQ(OrientationFor(s, ListId::Dict), Orientation::Landscape);
    EXPECT_EQ(OrientationFor(s, ListId::Kanji), Orientation::Portrait);
}

TEST(Millimetres, TextBothWays) {
    struct Case {
        double mm;
        const char* text;
    };
    // Written with at most one decimal, rounded, and with no trailing zero. For example, 12.75
    // gives "12.8", 0.04 gives "0", and 99.96 gives "100". A negative value is written as "0".
    const Case written[] = {{15, "15"},  {12.7, "12.7"}, {12.75, "12.8"}, {0, "0"},
                            {0.04, "0"}, {99.96, "100"}, {-2, "0"}};
    for (const Case& c : written) {
        EXPECT_EQ(MillimetresToText(c.mm), c.text) << c.mm;
    }
    // Only plain digits, optionally followed by a dot and more digits, are read. Leading zeros
    // pass ("007" gives 7). An empty string, a dot at either end, a sign, a space, an exponent or
    // a comma give nothing.
    const std::pair<const char*, std::optional<double>> read[] = {
        {"15", 15.0},         {"12.7", 12.7},       {"0.25", 0.25},        {"007", 7.0},
        {"", std::nullopt},   {"1.", std::nullopt}, {".5", std::nullopt},  {"-1", std::nullopt},
        {"+1", std::nullopt}, {" 1", std::nullopt}, {"1e2", std::nullopt}, {"1,5", std::nullopt},
    };
    for (const auto& [text, mm] : read) {
        const auto got = MillimetresFromText(text);
        // ASSERT stops this case before *got is read when no value came back.
        ASSERT_EQ(got.has_value(), mm.has_value()) << "'" << text << "'";
        if (mm) {
            // EXPECT_DOUBLE_EQ allows the last-bit difference that parsing text such as "12.7" can
            // leave.
            EXPECT_DOUBLE_EQ(*got, *mm) << text;
        }
    }
}

} // namespace
} // namespace lexi::printing
