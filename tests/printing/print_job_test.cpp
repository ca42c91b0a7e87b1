// The print job and the print commands without a device: which list a
// command prints, which of its columns at which widths, the title, and
// what reaches the output and the store; page setup and print options.

#include "printing/print_job.h"
#include "printing/print_prompts.h"
#include "printing/print_settings.h"
#include "settings/ini_plus.h"
#include "settings/settings_keys.h"

#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

namespace lexi::printing {
namespace {

using search::ResultList;

// Answers scripted, questions recorded.
class ScriptedPrompts final : public PrintPrompts {
  public:
    // Records the title the dialog would show; with editOptions unset it answers Cancel, otherwise
    // it hands back a copy of current changed only by the scripted edit.
    std::optional<PrintSettings> printOptions(const PrintSettings& current,
                                              const std::string& listTitle) override {
        optionTitles.push_back(listTitle);
        if (!editOptions) {
            return std::nullopt;
        }
        PrintSettings edited = current;
        editOptions(edited);
        return edited;
    }
    // Records the suggested file name and returns pdfPath, which stays empty (a Cancel) until a
    // test sets it.
    std::optional<std::filesystem::path> choosePdfFile(const std::string& suggestedName) override {
        suggestedNames.push_back(suggestedName);
        return pdfPath;
    }
    // Collecting messages lets a test prove both that a failure was reported word for word and, by
    // an empty list, that nothing was.
    void showError(const std::string& message) override { errors.push_back(message); }

    std::function<void(PrintSettings&)> editOptions; // null: Cancel
    std::optional<std::filesystem::path> pdfPath;    // nothing: Cancel
    std::vector<std::string> optionTitles;
    std::vector<std::string> suggestedNames;
    std::vector<std::string> errors;
};

// What reached the output.
class RecordingOutput final : public PrintOutput {
  public:
    // One entry per request to the output, keeping a copy of the job as it was when asked; path is
    // set only for "pdf".
    struct Call {
        std::string what; // "preview", "print" or "pdf"
        PrintJob job;
        std::filesystem::path path;
    };

    void preview(ListPrinting&, const PrintJob& job) override {
        calls.push_back({"preview", job, {}});
    }
    // An empty printError means success; any other text becomes the Error message, which the tests
    // expect to reach showError unchanged.
    Status print(const PrintJob& job) override {
        calls.push_back({"print", job, {}});
        return printError.empty() ? success() : Status(Error{printError});
    }
    Status writePdf(const PrintJob& job, const std::filesystem::path& path) override {
        calls.push_back({"pdf", job, path});
        return pdfError.empty() ? success() : Status(Error{pdfError});
    }
    // Keeps the setup the dialog was opened with, so a test can check which orientation a list
    // starts from, and returns setupAnswer, where nothing means Cancel.
    std::optional<PageSetup> pageSetup(const PageSetup& current) override {
        setupsShown.push_back(current);
        return setupAnswer;
    }

    std::vector<Call> calls;
    std::vector<PageSetup> setupsShown;
    std::optional<PageSetup> setupAnswer; // nothing: Cancel
    std::string printError;
    std::string pdfError;
};

// Rows are named "w0", "w1" and so on, each with the one sub-item "r"; rows of 0 gives a list with
// captions but no rows.
ResultList listOf(search::ListId id, std::vector<std::string> captions, int rows) {
    ResultList list(id, std::move(captions));
    for (int i = 0; i < rows; ++i) {
        list.addRow({jtext::SjisBytes("w" + std::to_string(i)), {jtext::SjisBytes("r")}, false});
    }
    return list;
}

// Each list's columns in their own order at 50 pixels.
std::vector<ScreenColumn> plainColumns(const ResultList& list) {
    // Column index c maps to the list's own column c, so the job's headings come out in caption
    // order.
    std::vector<ScreenColumn> columns;
    for (std::size_t c = 0; c < list.columnCount(); ++c) {
        columns.push_back({c, 50, false});
    }
    return columns;
}

class PrintJobTest : public ::testing::Test {
  protected:
    // The ScreenLists entries point at the member lists, which are built before this body runs, so
    // the pointers stay valid for the fixture's lifetime.
    PrintJobTest() {
        m_lists.kanji = {&m_kanji, plainColumns(m_kanji)};
        m_lists.dict = {&m_dict, plainColumns(m_dict)};
        m_lists.study = {&m_study, plainColumns(m_study)};
    }

    ResultList m_kanji = listOf(ListId::Kanji, {"Kanji", "On"}, 3);
    ResultList m_dict = listOf(ListId::Dict, {"Word", "Reading", "Definition"}, 2);
    // An empty Study list is what makes printing and exporting the fallback list do nothing in the
    // command cases.
    ResultList m_study = listOf(ListId::Study, {"Word", "Reading"}, 0);
    ScreenLists m_lists;
    // The memory store starts empty, so SectionExists on the print section is false until some
    // command writes settings.
    std::unique_ptr<settings::SettingsStore> m_store = settings::makeMemoryStore();
    ScriptedPrompts m_prompts;
    RecordingOutput m_output;
};

TEST_F(PrintJobTest, JobTakesTheColumnsTheViewShowsInItsOrder) {
    const ResultList dict = listOf(ListId::Dict, {"Word", "Reading", "Definition", "Freq"}, 1);
    struct Case {
        const char* name;
        std::vector<ScreenColumn> screen;
        std::vector<std::size_t> columns;
        std::vector<std::string> headings;
        std::vector<int> widths;
    };
    // Screen entries are {list column, width, hidden}; the job keeps the screen's order, drops
    // hidden columns and indices the 4-column list lacks (4 and 9), and keeps 0- and 3-pixel
    // columns.
    const Case cases[] = {
        {"as the list has them",
         {{0, 80, false}, {1, 90, false}, {2, 300, false}, {3, 40, false}},
         {0, 1, 2, 3},
         {"Word", "Reading", "Definition", "Freq"},
         {80, 90, 300, 40}},
        {"moved by the user",
         {{2, 300, false}, {0, 80, false}, {3, 40, false}, {1, 90, false}},
         {2, 0, 3, 1},
         {"Definition", "Word", "Freq", "Reading"},
         {300, 80, 40, 90}},
        {"hidden ones left out",
         {{0, 80, false}, {1, 90, true}, {2, 300, false}, {3, 40, true}},
         {0, 2},
         {"Word", "Definition"},
         {80, 300}},
        {"narrow ones kept (they print empty)",
         {{0, 0, false}, {1, 3, false}},
         {0, 1},
         {"Word", "Reading"},
         {0, 3}},
        {"a column the list does not have",
         {{0, 80, false}, {4, 60, false}, {9, 60, false}},
         {0},
         {"Word"},
         {80}},
        {"no columns", {}, {}, {}, {}},
    };
    for (const Case& c : cases) {
        // However many columns survive, the job must still point at the same list and report its
        // single row.
        const PrintJob job = MakePrintJob(ListId::Dict, {&dict, c.screen}, PrintSettings{});
        EXPECT_EQ(job.columns, c.columns) << c.name;
        EXPECT_EQ(job.headings, c.headings) << c.name;
        EXPECT_EQ(job.widthsPx, c.widths) << c.name;
        EXPECT_EQ(job.rows, &dict) << c.name;
        EXPECT_EQ(job.rowCount(), 1U) << c.name;
    }
}

// Kanji Info takes kanjiOrientation and the other lists the common orientation; the title is each
// list's default name until s.title is set, which then wins for any list.
TEST_F(PrintJobTest, JobCarriesTheTitleAndTheListsPageSetup) {
    PrintSettings s;
    s.kanjiOrientation = Orientation::Landscape;
    s.orientation = Orientation::Portrait;
    s.paperSize = "Letter";
    EXPECT_EQ(MakePrintJob(ListId::Kanji, m_lists.kanji, s).title, "Lexidori - Kanji Info");
    EXPECT_EQ(MakePrintJob(ListId::Study, m_lists.study, s).title, "Lexidori - Study List");
    EXPECT_EQ(MakePrintJob(ListId::Kanji, m_lists.kanji, s).pageSetup().orientation,
              Orientation::Landscape);
    EXPECT_EQ(MakePrintJob(ListId::Dict, m_lists.dict, s).pageSetup().orientation,
              Orientation::Portrait);
    EXPECT_EQ(MakePrintJob(ListId::Dict, m_lists.dict, s).pageSetup().paperSize, "Letter");
    s.title = "Unit 5";
    EXPECT_EQ(MakePrintJob(ListId::Dict, m_lists.dict, s).title, "Unit 5");
    // A list that is not there prints nothing.
    EXPECT_EQ(MakePrintJob(ListId::Dict, ListOnScreen{}, s).rowCount(), 0U);
}

// Each case runs a full command against the fixture's three lists: an explicit list id is printed
// whatever has the focus, Focused follows the focused list and falls back to Study, and None or
// the unknown value 3 reach no output at all.
TEST_F(PrintJobTest, CommandsPrintTheNamedOrTheFocusedList) {
    m_prompts.pdfPath = "/tmp/out.pdf";
    struct Case {
        ListId id;
        ListId focused;
        PrintAction action;
        const char* reaches; // what the output is asked, "" for nothing
        ListId printed;
    };
    // Kanji has 3 rows and Dict 2, so those cases reach the output; Study has none, so its print
    // and export cases expect no call while its preview still opens.
    const Case cases[] = {
        {ListId::Kanji, ListId::Dict, PrintAction::Print, "print", ListId::Kanji},
        {ListId::Dict, ListId::None, PrintAction::Preview, "preview", ListId::Dict},
        {ListId::Focused, ListId::Kanji, PrintAction::ExportPdf, "pdf", ListId::Kanji},
        {ListId::Focused, ListId::Dict, PrintAction::Print, "print", ListId::Dict},
        // With the focus in no list, the Study List; it has no rows, so
        // printing and exporting it do nothing, while its preview opens.
        {ListId::Focused, ListId::None, PrintAction::Preview, "preview", ListId::Study},
        {ListId::Focused, ListId::None, PrintAction::Print, "", ListId::None},
        {ListId::Study, ListId::Kanji, PrintAction::ExportPdf, "", ListId::None},
        {ListId::None, ListId::Kanji, PrintAction::Print, "", ListId::None},
        {static_cast<ListId>(3), ListId::Kanji, PrintAction::Preview, "", ListId::None},
    };
    for (const Case& c : cases) {
        m_output.calls.clear();
        // A fresh ListPrinting and a copy of the lists per case keep one case's focus and state
        // from leaking into the next.
        ListPrinting printing(*m_store, m_prompts, m_output);
        ScreenLists lists = m_lists;
        lists.focused = c.focused;
        printing.run(c.id, c.action, lists);
        const std::string what = "id " + std::to_string(static_cast<int>(c.id)) + ", focus " +
                                 std::to_string(static_cast<int>(c.focused)) + ", action " +
                                 std::to_string(static_cast<int>(c.action));
        // An empty expected string stands for no output call at all.
        if (*c.reaches == '\0') {
            EXPECT_TRUE(m_output.calls.empty()) << what;
            continue;
        }
        ASSERT_EQ(m_output.calls.size(), 1U) << what;
        EXPECT_EQ(m_output.calls[0].what, c.reaches) << what;
        EXPECT_EQ(m_output.calls[0].job.list, c.printed) << what;
        // Compared by pointer: the job must carry the very list the screen shows, not a copy.
        EXPECT_EQ(m_output.calls[0].job.rows, lists.find(c.printed)->rows) << what;
    }
    // None of the cases counts as a failure, so skipped commands stay silent.
    EXPECT_TRUE(m_prompts.errors.empty());
}

TEST_F(PrintJobTest, ExportAsksForTheFileAndReportsFailures) {
    ListPrinting printing(*m_store, m_prompts, m_output);
    // Cancelled: nothing is written.
    printing.run(ListId::Dict, PrintAction::ExportPdf, m_lists);
    EXPECT_EQ(m_prompts.suggestedNames, std::vector<std::string>{"Lexidori - Dictionary List.pdf"});
    EXPECT_TRUE(m_output.calls.empty());

    m_prompts.pdfPath = "/tmp/words.pdf";
    printing.run(ListId::Dict, PrintAction::ExportPdf, m_lists);
    ASSERT_EQ(m_output.calls.size(), 1U);
    EXPECT_EQ(m_output.calls[0].path, std::filesystem::path("/tmp/words.pdf"));
    EXPECT_TRUE(m_prompts.errors.empty());

    // Both outputs fail from here on; the two messages must arrive in the order the commands ran.
    m_output.pdfError = "Cannot create file";
    m_output.printError = "Cannot print";
    printing.run(ListId::Dict, PrintAction::ExportPdf, m_lists);
    printing.run(ListId::Dict, PrintAction::Print, m_lists);
    EXPECT_EQ(m_prompts.errors, (std::vector<std::string>{"Cannot create file", "Cannot print"}));
}

// Kanji's dialog first opens Landscape, its own orientation; the cases then run in sequence
// against one store, so each expected state includes what earlier cases wrote.
TEST_F(PrintJobTest, PageSetupKeepsTheListsOrientationAndClampsTheMargins) {
    ListPrinting printing(*m_store, m_prompts, m_output);
    // Cancel changes nothing.
    EXPECT_FALSE(printing.pageSetup(ListId::Kanji));
    EXPECT_FALSE(m_store->SectionExists(settings::keys::kListPrintSection));
    ASSERT_EQ(m_output.setupsShown.size(), 1U);
    EXPECT_EQ(m_output.setupsShown[0].orientation, Orientation::Landscape); // Kanji Info's own

    struct Case {
        ListId list;
        PageSetup answer;
        Orientation kanji;
        Orientation common;
        MarginsMm margins;
        std::string paper;
    };
    // With no list (None) the answer sets the common orientation and leaves Kanji's; margins of -3
    // and 0 become 0, 250 and 100 become kMaxMarginMm, and an empty paper name is stored as "A4"
    // rather than keeping the earlier "Letter".
    const Case cases[] = {
        {ListId::Kanji,
         {"Letter", Orientation::Portrait, {10, 12.5, 10, 20}},
         Orientation::Portrait,
         Orientation::Portrait,
         {10, 12.5, 10, 20},
         "Letter"},
        {ListId::None,
         {"", Orientation::Landscape, {-3, 250, 0, 100}},
         Orientation::Portrait,
         Orientation::Landscape,
         {0, kMaxMarginMm, 0, kMaxMarginMm},
         "A4"},
        {ListId::Study,
         {"A5", Orientation::Portrait, {15, 15, 15, 15}},
         Orientation::Portrait,
         Orientation::Portrait,
         {15, 15, 15, 15},
         "A5"},
    };
    for (const Case& c : cases) {
        m_output.setupAnswer = c.answer;
        EXPECT_TRUE(printing.pageSetup(c.list));
        // Read back from the store and compared with the in-memory settings, so the two must stay
        // in step after each accepted setup.
        const PrintSettings stored = ReadPrintSettings(*m_store);
        EXPECT_EQ(stored.kanjiOrientation, c.kanji);
        EXPECT_EQ(stored.orientation, c.common);
        EXPECT_EQ(stored.margins, c.margins);
        EXPECT_EQ(stored.paperSize, c.paper);
        EXPECT_EQ(printing.printSettings(), stored);
    }
}

TEST_F(PrintJobTest, PrintOptionsAreStoredAndTheJobTakesThem) {
    ListPrinting printing(*m_store, m_prompts, m_output);
    // From the File menu the title is each list's own; from a preview, the
    // list's.
    printing.run(ListId::Kanji, PrintAction::PrintOptions, m_lists);
    EXPECT_FALSE(printing.printOptions(ListId::Dict));
    EXPECT_EQ(m_prompts.optionTitles,
              (std::vector<std::string>{"(each list's own name)", "Lexidori - Dictionary List"}));
    EXPECT_FALSE(m_store->SectionExists(settings::keys::kListPrintSection));

    // The job is built before the options change, so refresh must carry the new title and
    // gridlines into an existing job.
    PrintJob job = MakePrintJob(ListId::Dict, m_lists.dict, printing.printSettings());
    m_prompts.editOptions = [](PrintSettings& s) {
        s.title = "Unit 5";
        s.printGridlines = false;
    };
    EXPECT_TRUE(printing.printOptions(ListId::Dict));
    // The title is kept as an optional, set here because the dialog returned a non-empty one.
    EXPECT_EQ(ReadPrintSettings(*m_store).title, std::optional<std::string>("Unit 5"));
    printing.refresh(job);
    EXPECT_EQ(job.title, "Unit 5");
    EXPECT_FALSE(job.settings.printGridlines);
    // Dict has three columns on the screen, and refresh does not rebuild them from the list.
    EXPECT_EQ(job.columns.size(), 3U); // the columns stay as they were
}

} // namespace
} // namespace lexi::printing
