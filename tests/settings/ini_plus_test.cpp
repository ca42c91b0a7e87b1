// SettingsStore values over the in-memory backend, the key named after the
// executable, the key table's defaults and the three Save commands.

#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "settings/ini_plus.h"
#include "settings/saved_settings.h"

#include "recording_backend.h"

namespace lexi::settings {
namespace {

using test::RecordingBackend;
using test::WriteLog;

// Keeps a raw pointer to the MemoryIniBackend it hands to the store, so tests can plant and
// inspect raw text beneath the store's parsing.
class IniPlusTest : public ::testing::Test {
  protected:
    IniPlusTest() {
        auto backend = std::make_unique<MemoryIniBackend>();
        // The pointer is taken before the move empties backend. It stays valid because m_ini owns
        // the backend for the fixture's whole lifetime.
        m_memory = backend.get();
        m_ini = std::make_unique<SettingsStore>(std::move(backend));
    }
    // Writes Config/v straight to the backend, bypassing WriteString, so the readers see exactly
    // the given text.
    void store(std::string_view value) { m_memory->writeValue("Config", "v", value); }
    [[nodiscard]] std::optional<std::string> raw(std::string_view ident) const {
        return m_memory->readValue("Config", ident);
    }

    MemoryIniBackend* m_memory = nullptr;
    std::unique_ptr<SettingsStore> m_ini;
};

// Only an optional sign followed by decimal digits that fit an int is accepted, and leading zeros
// are allowed. Blanks, fractions, "$" hex and values past the int range give the default, here
// -99.
TEST_F(IniPlusTest, ReadIntegerTakesOnlyWholeDecimalNumbers) {
    const std::vector<std::pair<std::string_view, int>> cases = {
        {"42", 42},
        {"-7", -7},
        {"+5", 5},
        {"007", 7},
        {"2147483647", 2147483647},
        {"-2147483648", -2147483647 - 1},
        {"2147483648", -99}, // out of range: default
        {"-2147483649", -99},
        {"99999999999999999999", -99},
        {"abc", -99},
        {"", -99},
        {"-", -99},
        {"12abc", -99},
        {" 12", -99},
        {"12 ", -99},
        {"1.5", -99},
        {"$1F", -99},
    };
    for (const auto& [text, expected] : cases) {
        SCOPED_TRACE(text);
        store(text);
        EXPECT_EQ(m_ini->ReadInteger("Config", "v", -99), expected);
    }
    // A missing ident and a missing section both give the default.
    EXPECT_EQ(m_ini->ReadInteger("Config", "missing", -99), -99);
    EXPECT_EQ(m_ini->ReadInteger("NoSection", "v", -99), -99);
}

// Any integer ReadInteger accepts counts, and non-zero means true. Text that is no integer, even
// "true" or "yes", falls back to the default, which is why those rows differ between the two
// columns.
TEST_F(IniPlusTest, ReadBoolIsAnyNonZeroInteger) {
    struct Case {
        std::string_view text;
        bool withDefaultFalse;
        bool withDefaultTrue;
    };
    const std::vector<Case> cases = {
        {"0", false, false},  {"1", true, true}, {"2", true, true},     {"-1", true, true},
        {"yes", false, true}, {"", false, true}, {"true", false, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        store(c.text);
        EXPECT_EQ(m_ini->ReadBool("Config", "v", false), c.withDefaultFalse);
        EXPECT_EQ(m_ini->ReadBool("Config", "v", true), c.withDefaultTrue);
    }
    EXPECT_TRUE(m_ini->ReadBool("Config", "missing", true));
    EXPECT_FALSE(m_ini->ReadBool("Config", "missing", false));
}

// Integers are written in decimal and booleans as "1" and "0". The minimum int is written as
// "-2147483648" and reads back unchanged.
TEST_F(IniPlusTest, EveryValueIsWrittenAsAString) {
    m_ini->WriteInteger("Config", "neg", -42);
    m_ini->WriteInteger("Config", "min", -2147483647 - 1);
    m_ini->WriteInteger("Config", "zero", 0);
    m_ini->WriteBool("Config", "yes", true);
    m_ini->WriteBool("Config", "no", false);
    m_ini->WriteString("Config", "s", "text");
    EXPECT_EQ(raw("neg"), "-42");
    EXPECT_EQ(raw("min"), "-2147483648");
    EXPECT_EQ(raw("zero"), "0");
    EXPECT_EQ(raw("yes"), "1");
    EXPECT_EQ(raw("no"), "0");
    EXPECT_EQ(raw("s"), "text");
    EXPECT_EQ(m_ini->ReadInteger("Config", "min", 0), -2147483647 - 1);
}

// Every byte value from 1 to 255 must survive a write and a read, as must an embedded NUL and the
// bytes after it.
TEST_F(IniPlusTest, StringsKeepEveryByte) {
    std::string bytes;
    for (int b = 1; b < 256; ++b) {
        bytes += static_cast<char>(b);
    }
    bytes += std::string("\0end", 4);
    m_ini->WriteString(keys::charsToStripSJIS, bytes);
    EXPECT_EQ(m_ini->ReadString(keys::charsToStripSJIS), bytes);
    EXPECT_EQ(m_ini->ReadString("Config", "missing", "dflt"), "dflt");
    m_ini->WriteString("Config", "empty", "");
    EXPECT_EQ(m_ini->ReadString("Config", "empty", "dflt"), ""); // present but empty
}

// A section exists once something is written to it. ReadSection lists edictPath before edictSize
// even though edictSize was written first.
TEST_F(IniPlusTest, SectionsAndValuesCanBeListedAndRemoved) {
    m_ini->WriteInteger(keys::edictSize, 10);
    m_ini->WriteString(keys::edictPath, "edict");
    m_ini->WriteBool(keys::mnuShowInput, false);
    EXPECT_TRUE(m_ini->SectionExists("FileStatus"));
    EXPECT_FALSE(m_ini->SectionExists("FlashcardConfig"));
    EXPECT_TRUE(m_ini->ValueExists("FileStatus", "edictSize"));
    EXPECT_EQ(m_ini->ReadSection("FileStatus"),
              (std::vector<std::string>{"edictPath", "edictSize"}));
    m_ini->DeleteKey("FileStatus", "edictSize");
    EXPECT_FALSE(m_ini->ValueExists("FileStatus", "edictSize"));
    // Once the value is deleted, ReadInteger with a key falls back to that key's default, which is
    // 0 for edictSize.
    EXPECT_EQ(m_ini->ReadInteger(keys::edictSize), 0);
    m_ini->EraseSection("FileStatus");
    // Erasing FileStatus leaves only Config, which still holds mnuShowInput.
    EXPECT_EQ(m_ini->ReadSections(), (std::vector<std::string>{"Config"}));
    EXPECT_TRUE(m_ini->UpdateFile().ok());
}

// Any folder path is dropped, with either "\\" or "/" separators. A final ".exe" in any case is
// also dropped, but only when a name comes before it, so ".exe" and "lexi.exe.bak" stay whole.
TEST(SettingsKey, NamedAfterTheExecutable) {
    const std::vector<std::pair<std::string_view, std::string_view>> cases = {
        {"Lexidori.exe", "Lexidori"},
        {"lexi2.exe", "lexi2"},
        {"LEXI2.EXE", "LEXI2"},
        {"lexidori", "lexidori"}, // no ".exe": the whole name, not "lexi"
        {"lexi", "lexi"},
        {"lexi.ex", "lexi.ex"},
        {"lexi.exe.bak", "lexi.exe.bak"},
        {".exe", ".exe"},
        {"C:\\Programs\\Lexidori\\lexi2.exe", "lexi2"},
        {"/usr/local/bin/lexidori", "lexidori"},
        {"", ""},
    };
    for (const auto& [file, key] : cases) {
        SCOPED_TRACE(file);
        EXPECT_EQ(settingsKeyForExecutable(file), key);
    }
}

// Compares everything the read functions give for an empty store with the key table's defaults.
TEST(KeyTable, EmptyStoreGivesTheDefaults) {
    const auto ini = makeMemoryStore();
    OptionSettings expected;
    expected.mnuCLignoreAscii = true;
    expected.chkClipboardLink = false;
    expected.chkRomajiInput = false;
    expected.chkCaseSensitive = true;
    expected.chkJPSubStrings = true;
    expected.comboDefaultCodeIndex = 0;
    expected.mnuTryStripMiscChars = false;
    expected.spnMatchCnt = 20;
    expected.spnMaxRadMatch = 200;
    expected.dictMatchType = 1;
    expected.mnuIAautoSelectAll = true;
    expected.mnuInputWordWrap = true;
    expected.KSortType = 2;
    expected.mnuKautoClear = true;
    expected.mnuKAutoSizeColumns = false;
    expected.chkRadPanel = true;
    expected.DSortType = 2;
    expected.mnuDautoClear = true;
    expected.mnuDAutoSizeColumns = false;
    expected.mnuSautoSort = false;
    expected.mnuSautoSave = true;
    expected.mnuSautoOpen = false;
    expected.mnuSAutoSizeColumns = false;
    expected.mnuShowRomaji = true;
    expected.mnuDblClickAddSudy = true;
    expected.mnuLoadDictionariesinMemory = true;
    expected.mnuCommonFirst = true; // missing keys: on
    expected.mnuConjugations = true;
    EXPECT_EQ(readOptions(*ini), expected);

    const ViewSettings view = readView(*ini);
    EXPECT_EQ(view, (ViewSettings{true, true, true, true, true, true, true, false, false}));

    // With nothing stored, the pane sizes come from the second argument. The other fields take key
    // defaults: 570 wide, 450 high, top and left 20, and 200 for pnlRad.height.
    const WindowPosition pos = readPosition(*ini, PaneSizes{100, 200, 300, 401, 500, 600});
    EXPECT_EQ(pos, (WindowPosition{570, 450, 20, 20, {100, 200, 300, 401, 500, 600}, 200}));

    // Keys outside the three Save groups are read one by one, and the last checks pin the section
    // each key belongs to.
    EXPECT_EQ(ini->ReadString(keys::charsToStripSJIS),
              "\x82\xC1\x82\xA4\x83\x62\x83\x45\x81\x5B\x2E");
    EXPECT_EQ(ini->ReadString(keys::curListFile), "");
    EXPECT_EQ(ini->ReadString(keys::IMEpath), "");
    EXPECT_EQ(ini->ReadString(keys::IMEwindow), "");
    EXPECT_FALSE(ini->ReadBool(keys::chkAutoRunIME));
    EXPECT_FALSE(ini->ReadBool(keys::IMEautoClose));
    EXPECT_EQ(ini->ReadString(keys::RadkanjiPath), "radkanji.dat");
    EXPECT_EQ(ini->ReadString(keys::kanjidicPath), "kanjidic");
    EXPECT_EQ(ini->ReadString(keys::edictPath), "edict");
    EXPECT_EQ(ini->ReadInteger(keys::kanjidicSize), 0);
    EXPECT_EQ(ini->ReadInteger(keys::edictSize), 0);
    EXPECT_EQ(keys::flashcardWidth.section, "FlashcardConfig");
    EXPECT_EQ(keys::flashcardWidth.ident, "width");
    EXPECT_EQ(keys::kanjidicPath.section, "FileStatus");
}

// The idents written, checking that they all went to "Config".
std::vector<std::string> identsIn(const WriteLog& log) {
    std::vector<std::string> idents;
    for (const auto& [section, ident] : log) {
        // A failure is recorded for any section other than Config, but collecting goes on, so the
        // order check still runs.
        EXPECT_EQ(section, "Config");
        idents.push_back(ident);
    }
    return idents;
}

// One RecordingBackend serves all three commands. The log is cleared between them so each order
// check sees only that command's writes.
TEST(SaveCommands, WriteTheirKeysInOrderAndReadBack) {
    WriteLog log;
    SettingsStore ini(std::make_unique<RecordingBackend>(log));

    OptionSettings options;
    options.chkClipboardLink = true;
    options.mnuCLignoreAscii = false;
    options.spnMatchCnt = 10000;
    options.dictMatchType = 0;
    options.DSortType = 3;
    options.mnuLoadDictionariesinMemory = false;
    options.mnuConjugations = false;
    // Several fields differ from their defaults, spnMatchCnt being 10000 for one, so readOptions
    // must take them from the store.
    writeOptions(ini, options);
    const std::vector<std::string> optionOrder = {
        "mnuCLignoreAscii",
        "chkClipboardLink",
        "chkRomajiInput",
        "chkCaseSensitive",
        "chkJPSubStrings",
        "comboDefaultCodeIndex",
        "mnuTryStripMiscChars",
        "spnMatchCnt",
        "spnMaxRadMatch",
        "dictMatchType",
        "mnuIAautoSelectAll",
        "mnuInputWordWrap",
        "KSortType",
        "mnuKautoClear",
        "mnuKAutoSizeColumns",
        "chkRadPanel",
        "DSortType",
        "mnuDautoClear",
        "mnuDAutoSizeColumns",
        "mnuSautoSort",
        "mnuSautoSave",
        "mnuSautoOpen",
        "mnuSAutoSizeColumns",
        "mnuShowRomaji",
        "mnuDblClickAddSudy",
        "mnuLoadDictionariesinMemory",
        "mnuCommonFirst",
        "mnuConjugations",
    };
    EXPECT_EQ(identsIn(log), optionOrder);
    // The key table's ident list must match the order the command actually wrote.
    EXPECT_EQ(
        std::vector<std::string>(keys::kSaveOptionsIdents.begin(), keys::kSaveOptionsIdents.end()),
        optionOrder);
    EXPECT_EQ(readOptions(ini), options);

    log.clear();
    // The negative top of -5 checks that signed values round-trip.
    const WindowPosition position{800, 600, -5, 30, {1, 2, 3, 4, 5, 6}, 77};
    writePosition(ini, position);
    const std::vector<std::string> positionOrder = {
        "frmWidth",       "frmHeight",       "frmTop",         "frmLeft",
        "pnlInput.width", "pnlInput.height", "pnlKanji.width", "pnlKanji.height",
        "pnlDict.width",  "pnlDict.height",  "pnlRad.height",
    };
    EXPECT_EQ(identsIn(log), positionOrder);
    EXPECT_EQ(std::vector<std::string>(keys::kSavePositionIdents.begin(),
                                       keys::kSavePositionIdents.end()),
              positionOrder);
    // Empty fallback pane sizes show that the six stored sizes are the ones read back.
    EXPECT_EQ(readPosition(ini, PaneSizes{}), position);

    log.clear();
    const ViewSettings view{false, true, false, true, false, true, false, true, true};
    writeView(ini, view);
    const std::vector<std::string> viewOrder = {
        "mnuShowInput",     "mnuShowKanji", "mnuShowDict",  "mnuShowStudy",      "mnuShowToolBars",
        "mnuShowStatusbar", "mnuMenuTitle", "mnuStayOnTop", "mnuUseTaskbarTray",
    };
    EXPECT_EQ(identsIn(log), viewOrder);
    EXPECT_EQ(std::vector<std::string>(keys::kSaveViewIdents.begin(), keys::kSaveViewIdents.end()),
              viewOrder);
    EXPECT_EQ(readView(ini), view);
}

} // namespace
} // namespace lexi::settings
