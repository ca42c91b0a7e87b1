// The dictionaries opened ahead of the start-up steps: the guess whether the
// opening will make the user wait, the opening itself (the same files,
// indexes, notices and settings as the step's own opening, and nothing done
// that needs a prompt or a build), and the hand-over that refuses what no
// longer fits.

#include "app/dictionary_preload.h"
#include "dictdata/index_files.h"

#include "../dictdata/test_support.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>

namespace lexi::app {
namespace {

using dictdata::DictKind;
using dictdata::test::copyFixture;
using dictdata::test::TempCwd;
namespace fs = std::filesystem;

class SilentProgress final : public dictdata::IndexProgress {
  public:
    void begin(jtext::SjisView) override { ++builds; }
    void setPercent(int) override {}
    void end() override {}
    int builds = 0;
};

class RefusingPrompt final : public dictdata::LocatePrompt {
  public:
    std::optional<std::string> askForDataFile(const dictdata::DataFileSpec&) override {
        ++asked;
        return std::nullopt;
    }
    int asked = 0;
};

class Vouching final : public dictdata::FitVoucher {
  public:
    bool vouches(jtext::SjisView, std::int64_t, dictdata::FileTimeNs) const override {
        ++asked;
        return true;
    }
    mutable int asked = 0;
};

// The step's own opening, as the window does it without the preload.
struct StepOpening {
    dictdata::Dictionaries dicts;
    dictdata::IndexReport report;
};
StepOpening openAsTheStep(DictKind kind, dictdata::FileStatusStore& store,
                          const dictdata::FitVoucher* voucher = nullptr) {
    RefusingPrompt prompt;
    SilentProgress progress;
    const auto fileKind = kind == DictKind::Kanjidic ? dictdata::DataFileKind::Kanjidic
                                                     : dictdata::DataFileKind::Edict;
    auto located = dictdata::LocateDataFile(fileKind, store, prompt);
    EXPECT_TRUE(located.ok());
    StepOpening out;
    auto opened = dictdata::OpenDictionary(kind, std::move(located.value().file), true, store,
                                           progress, out.dicts, voucher);
    EXPECT_TRUE(opened.ok());
    out.report = opened.value();
    if (kind == DictKind::Edict) {
        out.dicts.edictIndex.sortBy(dictdata::EdictIndexOrder::GlossLength);
    }
    return out;
}

// The idents of both dictionaries, each with its value in store or nothing.
std::vector<std::pair<std::string, std::optional<std::string>>>
everyValue(const dictdata::FileStatusStore& store) {
    auto all = ReadFileStatusValues(DictKind::Kanjidic, store).values;
    const auto edict = ReadFileStatusValues(DictKind::Edict, store).values;
    all.insert(all.end(), edict.begin(), edict.end());
    return all;
}

class Preload : public ::testing::Test {
  protected:
    void SetUp() override {
        copyFixture("kanjidic", "kanjidic");
        copyFixture("edict", "edict");
    }
    // Builds both index files, as a first start does.
    void buildIndexes() {
        (void)openAsTheStep(DictKind::Kanjidic, m_store);
        (void)openAsTheStep(DictKind::Edict, m_store);
    }
    TempCwd m_dir;
    dictdata::MemoryFileStatusStore m_store;
};

TEST_F(Preload, OpeningWillWaitForWhatNeedsADialogOrABuild) {
    struct Case {
        const char* name;
        void (*change)(dictdata::MemoryFileStatusStore&);
        bool waits;
    };
    const Case cases[] = {
        {"everything current", [](dictdata::MemoryFileStatusStore&) {}, false},
        {"stored absolute path",
         [](dictdata::MemoryFileStatusStore& s) {
             s.writeString("edictPath", fs::absolute("edict").string());
         },
         false},
        {"data file missing", [](dictdata::MemoryFileStatusStore&) { fs::remove("edict"); }, true},
        {"stored path names nothing",
         [](dictdata::MemoryFileStatusStore& s) { s.writeString("edictPath", "gone/edict"); },
         true},
        {"no size stored",
         [](dictdata::MemoryFileStatusStore& s) {
             dictdata::MemoryFileStatusStore fresh;
             for (const auto& [ident, value] : s.entries()) {
                 if (ident != "edictSize") {
                     fresh.writeString(ident, value);
                 }
             }
             s = fresh;
         },
         true},
        {"another size stored",
         [](dictdata::MemoryFileStatusStore& s) { s.writeInteger("edictSize", 12); }, true},
        {"size not a number",
         [](dictdata::MemoryFileStatusStore& s) { s.writeString("edictSize", "18x"); }, true},
        {"index file missing", [](dictdata::MemoryFileStatusStore&) { fs::remove("edict.ndx"); },
         true},
        {"index file empty",
         [](dictdata::MemoryFileStatusStore&) { dictdata::test::writeFile("edict.ndx", ""); },
         true},
        {"data newer than the index",
         [](dictdata::MemoryFileStatusStore&) {
             fs::last_write_time("edict",
                                 fs::file_time_type::clock::now() + std::chrono::seconds(60));
         },
         true},
    };
    for (const Case& c : cases) {
        SetUp();
        m_store = {};
        buildIndexes();
        c.change(m_store);
        const auto values = ReadFileStatusValues(DictKind::Edict, m_store);
        EXPECT_EQ(OpeningWillWait(DictKind::Edict, values, fs::current_path()), c.waits) << c.name;
        // The other dictionary is judged on its own.
        EXPECT_FALSE(OpeningWillWait(DictKind::Kanjidic,
                                     ReadFileStatusValues(DictKind::Kanjidic, m_store),
                                     fs::current_path()))
            << c.name;
    }
}

// Opened ahead, a dictionary is what the step's own opening gives: the same
// records (EDICT's in the gloss-length arrangement), the same notices, and
// the same settings once its writes are made.
TEST_F(Preload, OpeningAheadGivesWhatTheStepGives) {
    struct Case {
        const char* name;
        bool checksumKnown; // else the fit check runs (or the voucher answers)
        bool vouched;
    };
    const Case cases[] = {
        {"checksum stored", true, false},
        {"fit checked", false, false},
        {"vouched for", false, true},
    };
    for (const Case& c : cases) {
        m_store = {};
        buildIndexes();
        if (!c.checksumKnown) {
            dictdata::MemoryFileStatusStore fresh;
            for (const auto& [ident, value] : m_store.entries()) {
                if (ident.find("IndexSum") == std::string::npos) {
                    fresh.writeString(ident, value);
                }
            }
            m_store = fresh;
        }
        for (const DictKind kind : {DictKind::Kanjidic, DictKind::Edict}) {
            Vouching voucher;
            const dictdata::FitVoucher* given = c.vouched ? &voucher : nullptr;
            const FileStatusValues before = ReadFileStatusValues(kind, m_store);
            auto ahead = OpenDictionaryAhead(kind, before, given);
            ASSERT_TRUE(ahead.has_value()) << c.name;

            dictdata::MemoryFileStatusStore stepStore = m_store;
            const StepOpening step = openAsTheStep(kind, stepStore, given);
            dictdata::MemoryFileStatusStore replayed = m_store;
            for (const auto& [ident, value] : ahead->writes) {
                replayed.writeString(ident, value);
            }
            EXPECT_EQ(everyValue(replayed), everyValue(stepStore)) << c.name;
            EXPECT_EQ(ahead->report.notices(), step.report.notices()) << c.name;
            EXPECT_EQ(ahead->report.records, step.report.records) << c.name;
            EXPECT_FALSE(ahead->report.built) << c.name;
            if (kind == DictKind::Kanjidic) {
                EXPECT_TRUE(std::ranges::equal(ahead->dicts.kanjidicIndex.records(),
                                               step.dicts.kanjidicIndex.records()))
                    << c.name;
                ASSERT_TRUE(ahead->dicts.kanjidic.isOpen());
                ASSERT_NE(ahead->dicts.kanjidic.memory(), nullptr);
                EXPECT_EQ(ahead->dicts.kanjidic.memory()->bytes(),
                          step.dicts.kanjidic.memory()->bytes());
            } else {
                const dictdata::EdictIndex& index = ahead->dicts.edictIndex;
                EXPECT_EQ(index.order(), dictdata::EdictIndexOrder::GlossLength) << c.name;
                ASSERT_EQ(index.size(), step.dicts.edictIndex.size());
                for (std::size_t i = 0; i < index.size(); ++i) {
                    ASSERT_EQ(index.fileIndex(i), step.dicts.edictIndex.fileIndex(i))
                        << c.name << " position " << i;
                }
                ASSERT_TRUE(ahead->dicts.edict.isOpen());
                EXPECT_EQ(ahead->dicts.edict.file().path(), "edict");
            }
        }
    }
}

// What needs a dialog or a build is left to the step: nothing is asked,
// built or written, on disk or in the settings.
TEST_F(Preload, WhatNeedsADialogOrABuildIsLeftUndone) {
    struct Case {
        const char* name;
        void (*change)();
        DictKind kind;
    };
    const Case cases[] = {
        {"kanjidic missing", [] { fs::remove("kanjidic"); }, DictKind::Kanjidic},
        {"edict index missing", [] { fs::remove("edict.ndx"); }, DictKind::Edict},
        {"edict index damaged",
         [] {
             std::string index = dictdata::test::readFile("edict.ndx");
             std::reverse(index.begin(), index.end());
             dictdata::test::writeFile("edict.ndx", index);
         },
         DictKind::Edict},
    };
    for (const Case& c : cases) {
        TempCwd fresh;
        copyFixture("kanjidic", "kanjidic");
        copyFixture("edict", "edict");
        dictdata::MemoryFileStatusStore store;
        (void)openAsTheStep(DictKind::Kanjidic, store);
        (void)openAsTheStep(DictKind::Edict, store);
        // The damaged index must not be known by its checksum.
        dictdata::MemoryFileStatusStore values;
        for (const auto& [ident, value] : store.entries()) {
            if (ident.find("IndexSum") == std::string::npos) {
                values.writeString(ident, value);
            }
        }
        c.change();
        const auto before =
            fs::exists("edict.ndx") ? dictdata::test::readFile("edict.ndx") : std::string("none");
        EXPECT_FALSE(
            OpenDictionaryAhead(c.kind, ReadFileStatusValues(c.kind, values), nullptr).has_value())
            << c.name;
        EXPECT_EQ(fs::exists("edict.ndx") ? dictdata::test::readFile("edict.ndx")
                                          : std::string("none"),
                  before)
            << c.name;
    }
}

// The window's thread takes each dictionary once, and only while the
// folder and the settings it was opened from are as they were.
TEST_F(Preload, HandOverRefusesWhatNoLongerFits) {
    buildIndexes();
    const auto request = [this] {
        DictionaryPreload::Request r;
        r.folder = fs::current_path();
        r.kanjidic = ReadFileStatusValues(DictKind::Kanjidic, m_store);
        r.edict = ReadFileStatusValues(DictKind::Edict, m_store);
        return r;
    };
    {
        DictionaryPreload preload(request());
        auto kanjidic = preload.take(DictKind::Kanjidic, m_store);
        ASSERT_TRUE(kanjidic.has_value());
        EXPECT_FALSE(kanjidic->dicts.kanjidicIndex.empty());
        auto edict = preload.take(DictKind::Edict, m_store);
        ASSERT_TRUE(edict.has_value());
        EXPECT_FALSE(edict->dicts.edictIndex.empty());
        EXPECT_FALSE(preload.take(DictKind::Edict, m_store).has_value()) << "taken twice";
    }
    {
        // A located file stored since: the step opens that one itself.
        DictionaryPreload preload(request());
        dictdata::MemoryFileStatusStore changed = m_store;
        changed.writeString("edictPath", fs::absolute("edict").string());
        EXPECT_TRUE(preload.take(DictKind::Kanjidic, changed).has_value());
        EXPECT_FALSE(preload.take(DictKind::Edict, changed).has_value());
    }
    {
        // Another working folder (a data file picked elsewhere).
        DictionaryPreload preload(request());
        TempCwd elsewhere;
        EXPECT_FALSE(preload.take(DictKind::Kanjidic, m_store).has_value());
    }
    {
        // Never taken: the thread's work is let go with the preload.
        DictionaryPreload preload(request());
    }
}

} // namespace
} // namespace lexi::app
