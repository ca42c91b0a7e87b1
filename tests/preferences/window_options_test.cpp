// The window's options: what a settings file reads as (defaults, stored
// values, damaged values), what Save Options and Save View write back, the
// change notification, and the search reading the options live.

#include <gtest/gtest.h>

#include <string>
#include <string_view>
#include <vector>

#include "preferences/window_options.h"
#include "settings/ini_plus.h"

namespace lexi::preferences {
namespace {

namespace keys = settings::keys;

// Pairs a pointer-to-member that picks one Option<bool> out of WindowOptions with the settings key
// it is stored under. One loop can then test every flag through `options.*c.option` instead of one
// test per flag.
struct BoolCase {
    Option<bool> WindowOptions::*option;
    settings::BoolKey key;
};

// Every stored yes/no option with its key.
const std::vector<BoolCase>& boolCases() {
    // The table is a function-local static, so it is built once on the first call and every later
    // call gets the same vector by reference.
    static const std::vector<BoolCase> cases = {
        {&WindowOptions::clipboardIgnoreAscii, keys::mnuCLignoreAscii},
        {&WindowOptions::clipboardLink, keys::chkClipboardLink},
        {&WindowOptions::romajiInput, keys::chkRomajiInput},
        {&WindowOptions::caseSensitive, keys::chkCaseSensitive},
        {&WindowOptions::matchSubstrings, keys::chkJPSubStrings},
        {&WindowOptions::tryRemovedMatch, keys::mnuTryStripMiscChars},
        {&WindowOptions::autoSelectAll, keys::mnuIAautoSelectAll},
        {&WindowOptions::wordWrap, keys::mnuInputWordWrap},
        {&WindowOptions::kanjiAutoClear, keys::mnuKautoClear},
        {&WindowOptions::kanjiAutoSizeColumns, keys::mnuKAutoSizeColumns},
        {&WindowOptions::radicalPanel, keys::chkRadPanel},
        {&WindowOptions::dictAutoClear, keys::mnuDautoClear},
        {&WindowOptions::dictAutoSizeColumns, keys::mnuDAutoSizeColumns},
        {&WindowOptions::commonFirst, keys::mnuCommonFirst},
        {&WindowOptions::conjugatedForms, keys::mnuConjugations},
        {&WindowOptions::studyAutoSort, keys::mnuSautoSort},
        {&WindowOptions::studyAutoSave, keys::mnuSautoSave},
        {&WindowOptions::studyAutoOpen, keys::mnuSautoOpen},
        {&WindowOptions::studyAutoSizeColumns, keys::mnuSAutoSizeColumns},
        {&WindowOptions::showRomaji, keys::mnuShowRomaji},
        {&WindowOptions::doubleClickAddsToStudy, keys::mnuDblClickAddSudy},
        {&WindowOptions::loadInMemory, keys::mnuLoadDictionariesinMemory},
        {&WindowOptions::showInput, keys::mnuShowInput},
        {&WindowOptions::showKanji, keys::mnuShowKanji},
        {&WindowOptions::showDict, keys::mnuShowDict},
        {&WindowOptions::showStudy, keys::mnuShowStudy},
        {&WindowOptions::showToolbars, keys::mnuShowToolBars},
        {&WindowOptions::showStatusBar, keys::mnuShowStatusbar},
        {&WindowOptions::menuTitle, keys::mnuMenuTitle},
        {&WindowOptions::stayOnTop, keys::mnuStayOnTop},
        {&WindowOptions::useTaskbarTray, keys::mnuUseTaskbarTray},
    };
    return cases;
}

// Writes raw text under the config section instead of going through a typed writer. Tests can then
// plant any text, including damaged values such as "yes", "12abc" or an explicit empty string.
void store(settings::SettingsStore& ini, std::string_view ident, std::string_view text) {
    ini.WriteString(keys::kConfig, ident, text);
}

// Writes both Save groups into a fresh store and returns the stored text.
std::string written(const WindowOptions& options, std::string_view ident) {
    // A fresh store means the read-back sees only what the two Save groups wrote. An ident that
    // neither group writes comes back as the "<missing>" fallback, which the chars-to-strip test
    // relies on.
    auto out = settings::makeMemoryStore();
    options.writeOptions(*out);
    options.writeView(*out);
    return out->ReadString(keys::kConfig, ident, "<missing>");
}

// For each flag, three checks run. An empty store gives the key's own default. A stored false or
// true reads back as that value and is written back as "0" or "1". Loose text follows the rule in
// the comment below: "2" and "-1" count as on, while "yes" and an empty value fall back to the
// default.
TEST(WindowOptionsTest, BoolOptionsReadTheirKeyWithItsDefaultAndWriteItBack) {
    for (const BoolCase& c : boolCases()) {
        // One test covers every flag, so failures are tagged with the key's ident to show which
        // flag broke.
        SCOPED_TRACE(std::string(c.key.ident));
        {
            WindowOptions options;
            options.read(*settings::makeMemoryStore());
            // The parentheses are required because `.*` binds more loosely than the member call.
            // Without them, `.value()` would apply to `c.option` rather than to the selected
            // Option.
            EXPECT_EQ((options.*c.option).value(), c.key.defaultValue);
        }
        for (const bool stored : {false, true}) {
            auto ini = settings::makeMemoryStore();
            ini->WriteBool(c.key, stored);
            WindowOptions options;
            options.read(*ini);
            EXPECT_EQ((options.*c.option).value(), stored);
            EXPECT_EQ(written(options, c.key.ident), stored ? "1" : "0");
        }
        // Any non-zero number is on; a damaged value is the default.
        for (const auto& [text, expected] :
             std::vector<std::pair<std::string_view, bool>>{{"2", true},
                                                            {"-1", true},
                                                            {"yes", c.key.defaultValue},
                                                            {"", c.key.defaultValue}}) {
            auto ini = settings::makeMemoryStore();
            store(*ini, c.key.ident, text);
            WindowOptions options;
            options.read(*ini);
            EXPECT_EQ((options.*c.option).value(), expected) << "stored \"" << text << '"';
        }
    }
}

// Each case plants the raw text, or nothing, under its ident and reads it. It then expects the
// value to come back already clamped or defaulted, and that same value to be what gets written
// back. For example, spnMatchCnt "99999" reads as 10000 and is saved as "10000", so a stored quirk
// is normalised by the next Save.
TEST(WindowOptionsTest, NumberAndChoiceOptionsKeepTheirStoredQuirks) {
    struct Case {
        std::string_view ident;
        std::string_view stored; // empty: missing
        int expected;            // the value read, as it is written back
    };
    const auto maxMatches = [](const WindowOptions& o) { return o.maxMatches.value(); };
    const auto radMatches = [](const WindowOptions& o) { return o.maxRadicalMatches.value(); };
    const auto code = [](const WindowOptions& o) { return o.defaultCodeIndex.value(); };
    // Enum values are cast to int so that every reader has the same signature and fits the shared
    // Read function-pointer type.
    const auto mode = [](const WindowOptions& o) { return static_cast<int>(o.matchMode.value()); };
    const auto kSort = [](const WindowOptions& o) {
        return static_cast<int>(o.kanjiSortMode.value());
    };
    const auto dSort = [](const WindowOptions& o) {
        return static_cast<int>(o.dictSortMode.value());
    };
    using Read = int (*)(const WindowOptions&);
    const std::vector<std::pair<Read, Case>> cases = {
        {maxMatches, {"spnMatchCnt", "", 20}},
        {maxMatches, {"spnMatchCnt", "7", 7}},
        {maxMatches, {"spnMatchCnt", "0", 1}}, // the spin box's range
        {maxMatches, {"spnMatchCnt", "99999", 10000}},
        {maxMatches, {"spnMatchCnt", "12abc", 20}}, // not a number: default
        {radMatches, {"spnMaxRadMatch", "", 200}},
        {radMatches, {"spnMaxRadMatch", "50", 50}},
        {radMatches, {"spnMaxRadMatch", "9001", 9000}},
        {radMatches, {"spnMaxRadMatch", "-3", 1}},
        {code, {"comboDefaultCodeIndex", "", 0}},
        {code, {"comboDefaultCodeIndex", "1", 1}},
        {code, {"comboDefaultCodeIndex", "2", 0}}, // only 1 is EUC
        {code, {"comboDefaultCodeIndex", "-1", 0}},
        {mode, {"dictMatchType", "", static_cast<int>(search::MatchMode::Start)}},
        {mode, {"dictMatchType", "4", static_cast<int>(search::MatchMode::WholeWord)}},
        {mode, {"dictMatchType", "0", static_cast<int>(search::MatchMode::None)}},
        {mode, {"dictMatchType", "5", static_cast<int>(search::MatchMode::None)}}, // none pressed
        {kSort, {"KSortType", "", static_cast<int>(search::ListSortMode::Position)}},
        {kSort, {"KSortType", "1", static_cast<int>(search::ListSortMode::Auto)}},
        {kSort,
         {"KSortType", "3",
          static_cast<int>(search::ListSortMode::None)}}, // Kanji Info has no Length: unchanged
        {kSort, {"KSortType", "0", static_cast<int>(search::ListSortMode::None)}},
        {dSort, {"DSortType", "", static_cast<int>(search::ListSortMode::Position)}},
        {dSort, {"DSortType", "3", static_cast<int>(search::ListSortMode::Length)}},
        {dSort, {"DSortType", "4", static_cast<int>(search::ListSortMode::None)}},
    };
    for (const auto& [read, c] : cases) {
        SCOPED_TRACE(std::string(c.ident) + "=" + std::string(c.stored));
        auto ini = settings::makeMemoryStore();
        // An empty `stored` means the key is left absent. That exercises the missing-key default,
        // unlike the bool test, which writes an empty string explicitly.
        if (!c.stored.empty()) {
            store(*ini, c.ident, c.stored);
        }
        WindowOptions options;
        options.read(*ini);
        EXPECT_EQ(read(options), c.expected);
        // Comparing against std::to_string(expected) checks that the corrected value, not the
        // stored text, is what Save writes.
        EXPECT_EQ(written(options, c.ident), std::to_string(c.expected));
    }
}

// The characters-to-strip option has its own writer, writeCharsToStrip. The two Save groups leave
// it out, so `written` reports "<missing>" for its ident while the dedicated writer stores the
// text.
TEST(WindowOptionsTest, CharsToStripAreReadAndWrittenOnTheirOwn) {
    auto ini = settings::makeMemoryStore();
    WindowOptions options;
    options.read(*ini);
    EXPECT_EQ(options.charsToStrip.value(), std::string(keys::charsToStripSJIS.defaultValue));

    store(*ini, "charsToStripSJIS", "\x81\x5B-");
    // The same options object is read a second time. The stored text replaces the default read
    // from the empty store a moment earlier.
    options.read(*ini);
    EXPECT_EQ(options.charsToStrip.value(), "\x81\x5B-");
    // Not part of Save Options: written when they are entered.
    EXPECT_EQ(written(options, "charsToStripSJIS"), "<missing>");
    auto out = settings::makeMemoryStore();
    options.writeCharsToStrip(*out);
    EXPECT_EQ(out->ReadString(keys::charsToStripSJIS), "\x81\x5B-");
}

// After reading an empty store, both Save groups equal default-constructed settings structs.
// Changing flashcardRandomOrder and drawKanji afterwards leaves both groups unchanged, which shows
// those options belong to neither group.
TEST(WindowOptionsTest, SaveGroupsHoldTheStoredDefaultsAndNothingUnstored) {
    WindowOptions options;
    options.read(*settings::makeMemoryStore());
    EXPECT_EQ(options.savedOptions(), settings::OptionSettings{});
    EXPECT_EQ(options.savedView(), settings::ViewSettings{});
    // Options never stored stay out of both groups.
    options.flashcardRandomOrder.set(true);
    options.drawKanji.set(true);
    EXPECT_EQ(options.savedOptions(), settings::OptionSettings{});
    EXPECT_EQ(options.savedView(), settings::ViewSettings{});
}

// `set` returns true only when the held value actually changes, and observers run in the order
// they registered. Trace: set(50) notifies a then b. set(0) is clamped to 1, which differs from
// 50, so a1 and b1 are heard. set(-4) also clamps to 1, which is unchanged, so it returns false
// and no one is told.
TEST(WindowOptionsTest, ObserversHearRealChangesInOrder) {
    WindowOptions options;
    std::vector<std::string> heard;
    options.maxMatches.observe([&](int v) { heard.push_back("a" + std::to_string(v)); });
    options.maxMatches.observe([&](int v) { heard.push_back("b" + std::to_string(v)); });

    EXPECT_TRUE(options.maxMatches.set(50));
    EXPECT_FALSE(options.maxMatches.set(50)); // the same value: no one told
    EXPECT_TRUE(options.maxMatches.set(0));   // brought into range first
    EXPECT_FALSE(options.maxMatches.set(-4)); // also 1 once in range
    EXPECT_EQ(heard, (std::vector<std::string>{"a50", "b50", "a1", "b1"}));

    // An observer that corrects the value: the correction is what stays, and
    // the later observer is told of it.
    heard.clear();
    // This observer calls `set` from inside a notification. The test requires two things: the
    // correction is the value that stays, and the last thing the later observer hears is the
    // corrected value. What it heard first is not checked.
    options.matchMode.observe([&](search::MatchMode m) {
        if (m == search::MatchMode::End) {
            options.matchMode.set(search::MatchMode::Start);
        }
    });
    options.matchMode.observe(
        [&](search::MatchMode m) { heard.push_back(std::to_string(static_cast<int>(m))); });
    options.matchMode.set(search::MatchMode::End);
    EXPECT_EQ(options.matchMode.value(), search::MatchMode::Start);
    // ASSERT rather than EXPECT, because calling back() on an empty vector would be undefined
    // behaviour.
    ASSERT_FALSE(heard.empty());
    EXPECT_EQ(heard.back(), std::to_string(static_cast<int>(search::MatchMode::Start)));
}

// LiveSearchOptions is built once, before the options change. Every accessor must then report the
// current values, not ones captured at construction.
TEST(WindowOptionsTest, TheSearchReadsTheOptionsAtEveryRead) {
    WindowOptions options;
    const LiveSearchOptions live(options);
    EXPECT_EQ(live.maximumMatches(), 20);
    // A WindowOptions that never read a store has matchMode None. Reading an empty store gives
    // Start instead, as the dictMatchType case in the test above shows.
    EXPECT_EQ(live.matchMode(), search::MatchMode::None);
    // Changed while a search runs (it pumps messages between reads).
    options.maxMatches.set(3);
    options.matchMode.set(search::MatchMode::Anywhere);
    options.caseSensitive.set(true);
    options.kanjiAutoClear.set(true);
    options.dictSortMode.set(search::ListSortMode::Length);
    options.conjugatedForms.set(false);
    options.charsToStrip.set("x");
    EXPECT_EQ(live.maximumMatches(), 3);
    EXPECT_EQ(live.matchMode(), search::MatchMode::Anywhere);
    EXPECT_TRUE(live.caseSensitive());
    EXPECT_TRUE(live.autoClearKanji());
    // Only the kanji auto-clear was set, so the dictionary auto-clear staying false shows the two
    // are separate options.
    EXPECT_FALSE(live.autoClearDict());
    EXPECT_EQ(live.dictSortMode(), search::ListSortMode::Length);
    EXPECT_FALSE(live.conjugatedForms());
    EXPECT_EQ(live.charsToStrip(), "x");
}

} // namespace
} // namespace lexi::preferences
