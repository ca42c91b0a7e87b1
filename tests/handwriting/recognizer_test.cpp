// The recognizer: which answers reach the program as Shift-JIS, the stroke
// fixtures (each written as taught) recognized first on the Debian model,
// loading on first use, and the messages naming what to install.

#include "handwriting/drawing_pad.h"
#include "handwriting/stroke_text.h"
#include "handwriting/zinnia_recognizer.h"

#include "jtext/unicode_bridge.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <optional>

namespace {

using namespace lexi::handwriting;
namespace fs = std::filesystem;

// Like the widget test's helper, but a file that cannot be parsed is reported as a non-fatal
// failure naming the file. The empty strokes returned then fail the caller's count check too.
Strokes fixture(const std::string& name) {
    std::ifstream in(std::string(LEXI_STROKE_DATA) + "/" + name + ".txt", std::ios::binary);
    const std::string text{std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
    auto parsed = ParseStrokeText(text);
    EXPECT_TRUE(parsed.ok()) << name << ": " << parsed.error();
    return parsed.ok() ? parsed.value() : Strokes{};
}

// Converts a candidate's Shift-JIS bytes to UTF-8 so it compares against the UTF-8 literals in the
// cases.
std::string utf8(const Candidate& c) {
    return lexi::jtext::SjisToUtf8(c.kanji);
}

// CandidateText gives bytes only for text whose conversion is exact. Empty input, characters
// outside the code page, lossy mappings and invalid UTF-8 all give nullopt.
TEST(CandidateText, KeepsOnlyWhatShiftJisHoldsExactly) {
    struct Case {
        const char* utf8;
        std::optional<std::string> sjis;
    };
    const Case cases[] = {
        {"日", std::string("\x93\xfa")},
        {"あ", std::string("\x82\xa0")},
        {"〓", std::string("\x81\xac")}, // the geta mark itself is a character
        {"髙", std::string("\xee\xe0")}, // an IBM extension, kept by its NEC code
        {"", std::nullopt},
        {"𠀋", std::nullopt}, // beyond the code page: would become 〓
        {"ō", std::nullopt},  // would become "o"
        {"\xff", std::nullopt},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(CandidateText(c.utf8), c.sjis) << c.utf8;
    }
}

// A fatal failure in SetUp stops the test body from running, so a missing model shows up as a
// failure rather than a silent pass.
class ZinniaTest : public ::testing::Test {
  protected:
    void SetUp() override {
        if (!fs::exists(DefaultZinniaModel())) {
            GTEST_FAIL() << DefaultZinniaModel() << " is missing: run scripts/deps.sh test";
        }
    }
};

// Each fixture must come back with its kanji ranked first. The stroke count guards against a
// damaged fixture file. Later candidates must have non-increasing scores and be two Shift-JIS
// bytes each.
TEST_F(ZinniaTest, FixturesAreRecognizedFirst) {
    struct Case {
        const char* file;
        const char* kanji;
        std::size_t strokes;
    };
    const Case cases[] = {
        {"ichi", "一", 1},  {"ni", "二", 2},   {"san", "三", 3},   {"juu", "十", 2},
        {"kuchi", "口", 3}, {"hi", "日", 4},   {"ki", "木", 4},    {"hito", "人", 2},
        {"yama", "山", 3},  {"kawa", "川", 3}, {"toki", "時", 10},
    };
    ZinniaRecognizer recognizer;
    for (const Case& c : cases) {
        const Strokes strokes = fixture(c.file);
        EXPECT_EQ(strokes.size(), c.strokes) << c.file;
        const auto result = recognizer.recognize(strokes, kPadCandidates);
        // ASSERT inside the loop ends the whole test at the first failed recognition, since later
        // cases would fail the same way.
        ASSERT_TRUE(result.ok()) << result.error();
        const Candidates& candidates = result.value();
        ASSERT_EQ(candidates.size(), kPadCandidates) << c.file;
        EXPECT_EQ(utf8(candidates[0]), c.kanji) << c.file;
        for (std::size_t i = 1; i < candidates.size(); ++i) {
            EXPECT_GE(candidates[i - 1].score, candidates[i].score) << c.file << ' ' << i;
            EXPECT_EQ(candidates[i].kanji.size(), 2u) << c.file << ' ' << i;
        }
    }
}

// Before any recognition nothing is loaded and modelSize is 0. One call with a maximum of 3 loads
// the model and returns exactly 3 candidates.
TEST_F(ZinniaTest, LoadsOnFirstUse) {
    ZinniaRecognizer recognizer;
    EXPECT_FALSE(recognizer.loaded());
    EXPECT_EQ(recognizer.modelSize(), 0u);

    const auto three = recognizer.recognize(fixture("hi"), 3);
    ASSERT_TRUE(three.ok()) << three.error();
    EXPECT_EQ(three.value().size(), 3u);
    EXPECT_TRUE(recognizer.loaded());
    EXPECT_GT(recognizer.modelSize(), 6000u);

    // Nothing drawn, or nothing asked for: no candidates.
    EXPECT_TRUE(recognizer.recognize({}, 10).value().empty());
    EXPECT_TRUE(recognizer.recognize(fixture("hi"), 0).value().empty());

    // More than a character may hold is refused.
    const Strokes tooMany(kMaxStrokes + 1, Stroke{{1, 1}});
    EXPECT_FALSE(recognizer.recognize(tooMany, 10).ok());
    const Strokes tooLong{Stroke(kMaxPoints + 1, Point{1, 1})};
    EXPECT_FALSE(recognizer.recognize(tooLong, 10).ok());
}

// A temporary folder created by mkdtemp, which fills in the XXXXXX in place. It is removed with
// its contents when the object dies, and it cannot be copied, so it is removed only once.
class ScratchFolder {
  public:
    ScratchFolder() {
        std::string templ = (fs::temp_directory_path() / "lexi-zinnia-XXXXXX").string();
        if (::mkdtemp(templ.data()) != nullptr) {
            m_path = templ;
        }
    }
    ~ScratchFolder() { fs::remove_all(m_path); }
    ScratchFolder(const ScratchFolder&) = delete;
    ScratchFolder& operator=(const ScratchFolder&) = delete;
    [[nodiscard]] const fs::path& path() const { return m_path; }

  private:
    fs::path m_path;
};

// Each broken setup must fail to load. The message must name the package to install and the
// failing file or library, and must not name the package that is present.
TEST_F(ZinniaTest, NamesThePackageToInstall) {
    ScratchFolder scratch;
    const fs::path missing = scratch.path() / "handwriting-ja.model";
    const fs::path garbage = scratch.path() / "garbage.model";
    // The temporary stream is flushed and closed at the end of this statement, so the file exists
    // before any case reads it.
    std::ofstream(garbage) << "not a model\n";

    struct Case {
        const char* what;
        ZinniaSetup setup;
        std::vector<std::string> says;
        std::vector<std::string> saysNot;
    };
    // "another library" loads a real shared library that lacks the zinnia_ functions. "a damaged
    // model" finds the library but cannot read the file.
    const Case cases[] = {
        {"no model",
         {DefaultZinniaLibrary(), missing},
         {"needs the package tegaki-zinnia-japanese", "\"" + missing.string() + "\" is missing"},
         {"libzinnia0"}},
        {"no library",
         {"libzinnia-absent.so.0", DefaultZinniaModel()},
         {"needs the package libzinnia0", "libzinnia-absent.so.0 cannot be loaded"},
         {"tegaki"}},
        {"neither",
         {"libzinnia-absent.so.0", missing},
         {"needs the packages libzinnia0 and tegaki-zinnia-japanese", "is missing"},
         {}},
        {"another library",
         {"libm.so.6", DefaultZinniaModel()},
         {"libzinnia0", "has no zinnia_"},
         {}},
        {"a damaged model",
         {DefaultZinniaLibrary(), garbage},
         {"needs the package tegaki-zinnia-japanese", "cannot be read"},
         {}},
    };
    for (const Case& c : cases) {
        ZinniaRecognizer recognizer(c.setup);
        const auto result = recognizer.recognize(fixture("ichi"), 5);
        ASSERT_FALSE(result.ok()) << c.what;
        EXPECT_FALSE(recognizer.loaded()) << c.what;
        // Calling load() again gives the same message that recognize reported.
        EXPECT_EQ(result.error(), recognizer.load().error()) << c.what;
        for (const std::string& s : c.says) {
            EXPECT_NE(result.error().find(s), std::string::npos)
                << c.what << ": " << result.error();
        }
        for (const std::string& s : c.saysNot) {
            EXPECT_EQ(result.error().find(s), std::string::npos)
                << c.what << ": " << result.error();
        }
    }

    // The model installed after a failed try is found by the next one.
    ZinniaRecognizer recognizer({DefaultZinniaLibrary(), missing});
    EXPECT_FALSE(recognizer.recognize(fixture("ichi"), 5).ok());
    // The symlink makes the missing path lead to the real model. The next recognize retries the
    // load instead of repeating the earlier failure.
    fs::create_symlink(DefaultZinniaModel(), missing);
    const auto now = recognizer.recognize(fixture("ichi"), 5);
    ASSERT_TRUE(now.ok()) << now.error();
    EXPECT_EQ(utf8(now.value().front()), "一");
}

// An environment variable that is unset or empty falls back to the default. A non-empty value
// replaces it.
TEST(ZinniaSetupTest, EnvironmentReplacesModelAndLibrary) {
    struct Case {
        const char* model;
        const char* library;
        fs::path wantModel;
        std::string wantLibrary;
    };
    const Case cases[] = {
        {nullptr, nullptr, DefaultZinniaModel(), DefaultZinniaLibrary()},
        {"/tmp/other.model", nullptr, "/tmp/other.model", DefaultZinniaLibrary()},
        {"", "libother.so.1", DefaultZinniaModel(), "libother.so.1"},
    };
    // Each case sets or unsets both variables, so no value leaks from the case before.
    for (const Case& c : cases) {
        for (const auto& [name, value] : {std::pair{"LEXIDORI_HANDWRITING_MODEL", c.model},
                                          std::pair{"LEXIDORI_ZINNIA_LIBRARY", c.library}}) {
            if (value != nullptr) {
                ::setenv(name, value, 1);
            } else {
                ::unsetenv(name);
            }
        }
        const ZinniaSetup setup = ZinniaSetupFromEnvironment();
        EXPECT_EQ(setup.model, c.wantModel);
        EXPECT_EQ(setup.library, c.wantLibrary);
    }
    ::unsetenv("LEXIDORI_HANDWRITING_MODEL");
    ::unsetenv("LEXIDORI_ZINNIA_LIBRARY");
}

} // namespace
