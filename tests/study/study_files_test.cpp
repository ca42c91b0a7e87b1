// The file commands: open with the append question, save, the recent files,
// Auto Save at the close request, export and import, the edit command; and
// that no failure loses or changes what the user has.

#include "settings/ini_plus.h"
#include "study/study_file.h"
#include "study_test_support.h"

namespace lexi::study {
namespace {

using test::captions;
namespace fs = std::filesystem;
using Answer = StudyPrompts::Answer;

class StudyFilesTest : public test::TempDirTest {
  protected:
    void SetUp() override {
        TempDirTest::SetUp();
        write(path("one.bfg"), "a@1@@@\r\nb@2@@@\r\n");
        write(path("two.bfg"), "b@x@@@\r\nc@3@@@\r\n");
    }

    void addRows(std::initializer_list<const char*> words) {
        for (const char* w : words) {
            m_rows.addRow({w, {"", "", "", ""}, false});
        }
    }
    [[nodiscard]] std::vector<std::string> recent() const { return m_recent.items(); }

    FixedStudyLocale m_locale = test::usLocale();
    search::ResultList m_rows{search::kStudyListTag, StudyColumnCaptions()};
    StudyList m_list{m_rows, m_locale};
    RecentFiles m_recent;
    test::ScriptedPrompts m_prompts;
    test::RecordedEvents m_events;
    StudyListFiles m_files{m_list, m_recent, m_prompts, m_events};
};

TEST_F(StudyFilesTest, AppendQuestionWithRecentFiles) {
    struct Case {
        Answer answer;
        FileOutcome outcome;
        std::vector<std::string> rows;
        std::string current; // file name of the current file afterwards
    };
    const std::vector<Case> cases = {
        {Answer::Yes, FileOutcome::Done, {"a", "b", "c"}, "two.bfg"},
        {Answer::No, FileOutcome::Done, {"b", "c"}, "two.bfg"},
        {Answer::Cancel, FileOutcome::Cancelled, {"a", "b"}, "one.bfg"},
    };
    for (const Case& c : cases) {
        m_rows.clear();
        m_recent = {};
        StudyListFiles files(m_list, m_recent, m_prompts, m_events);
        m_prompts.asked.clear();
        ASSERT_EQ(files.OpenStudyList(path("one.bfg")), FileOutcome::Done);
        EXPECT_TRUE(m_prompts.asked.empty()); // an empty list asks nothing
        m_prompts.appendAnswer = c.answer;
        EXPECT_EQ(files.OpenStudyList(path("two.bfg")), c.outcome);
        EXPECT_EQ(m_prompts.asked, std::vector<std::string>{"append"});
        EXPECT_EQ(captions(m_rows), c.rows);
        EXPECT_EQ(files.currentFile().filename(), c.current);
        EXPECT_EQ(recent().front(), path(c.current).string());
        EXPECT_EQ(recent().size(), c.answer == Answer::Cancel ? 1U : 2U);
        EXPECT_EQ(m_events.currentFiles.back(), path(c.current));
        if (c.answer == Answer::Yes) {
            // "b" keeps its row from one.bfg.
            EXPECT_EQ(m_rows.row(1).subItems[0], "2");
        }
    }
}

TEST_F(StudyFilesTest, AFailedOpenChangesNothing) {
    ASSERT_EQ(m_files.OpenStudyList(path("one.bfg")), FileOutcome::Done);
    const auto events = m_events.currentFiles.size();
    // A folder named like a list: it exists but cannot be read. Both answers
    // that would change the list are tried.
    fs::create_directory(path("folder.bfg"));
    for (const Answer a : {Answer::No, Answer::Yes}) {
        m_prompts.appendAnswer = a;
        EXPECT_EQ(m_files.OpenStudyList(path("folder.bfg")), FileOutcome::Failed);
        EXPECT_EQ(captions(m_rows), (std::vector<std::string>{"a", "b"}));
        EXPECT_EQ(m_files.currentFile(), path("one.bfg"));
        EXPECT_EQ(recent(), std::vector<std::string>{path("one.bfg").string()});
    }
    EXPECT_EQ(m_events.currentFiles.size(), events);
    ASSERT_EQ(m_prompts.errors.size(), 2U);
    EXPECT_NE(m_prompts.errors[0].find("folder.bfg"), std::string::npos);
}

TEST_F(StudyFilesTest, MissingFilesAskOrStaySilentWhileStarting) {
    m_files.setStarting(true);
    EXPECT_EQ(m_files.OpenStudyList(path("gone.bfg")), FileOutcome::NothingDone);
    EXPECT_EQ(m_files.OpenStudyList({}), FileOutcome::NothingDone);
    EXPECT_TRUE(m_prompts.asked.empty());
    EXPECT_TRUE(m_prompts.errors.empty());

    m_files.setStarting(false);
    EXPECT_EQ(m_files.OpenStudyList(path("gone.bfg")), FileOutcome::Cancelled);
    m_prompts.openAnswers.push_back(path("two.bfg"));
    EXPECT_EQ(m_files.OpenStudyList({}), FileOutcome::Done);
    EXPECT_EQ(m_prompts.asked, (std::vector<std::string>{"open", "open"}));
    EXPECT_EQ(captions(m_rows), (std::vector<std::string>{"b", "c"}));
}

TEST_F(StudyFilesTest, RecentFilesChosenFromTheMenu) {
    ASSERT_EQ(m_files.OpenStudyList(path("one.bfg")), FileOutcome::Done);
    ASSERT_EQ(m_files.OpenStudyList(path("two.bfg")), FileOutcome::Done);
    EXPECT_EQ(recent(),
              (std::vector<std::string>{path("two.bfg").string(), path("one.bfg").string()}));
    // Cancelling the append question keeps the recent files as they were.
    m_prompts.appendAnswer = Answer::Cancel;
    EXPECT_EQ(m_files.openRecentFile(path("one.bfg")), FileOutcome::Cancelled);
    EXPECT_EQ(recent(),
              (std::vector<std::string>{path("two.bfg").string(), path("one.bfg").string()}));
    // Choosing one moves it to the top.
    m_prompts.appendAnswer = Answer::Yes;
    EXPECT_EQ(m_files.openRecentFile(path("one.bfg")), FileOutcome::Done);
    EXPECT_EQ(recent().front(), path("one.bfg").string());
    // A file that is gone leaves the list (and the open dialog is asked).
    fs::remove(path("two.bfg"));
    EXPECT_EQ(m_files.openRecentFile(path("two.bfg")), FileOutcome::Cancelled);
    EXPECT_EQ(recent(), std::vector<std::string>{path("one.bfg").string()});
}

TEST_F(StudyFilesTest, SaveWritesTheDisplayOrderAndFailuresKeepTheOldFile) {
    // An empty list writes nothing and asks nothing, even without a file.
    EXPECT_EQ(m_files.SaveStudyList({}), FileOutcome::NothingDone);
    EXPECT_EQ(m_files.SaveStudyList(path("one.bfg")), FileOutcome::NothingDone);
    EXPECT_EQ(read(path("one.bfg")), "a@1@@@\r\nb@2@@@\r\n");
    EXPECT_TRUE(m_prompts.asked.empty());

    addRows({"y", "x"});
    m_rows.clickColumnHeader(0);
    m_prompts.saveAnswers.push_back(path("new.bfg"));
    EXPECT_EQ(m_files.SaveStudyList({}), FileOutcome::Done);
    EXPECT_EQ(read(path("new.bfg")), "x@@@@\r\ny@@@@\r\n");
    EXPECT_EQ(m_files.currentFile(), path("new.bfg"));

    // Failures: a missing folder, a folder named like the file. The error is
    // shown; the current file and the recent files stay.
    fs::create_directory(path("taken.bfg"));
    write(path("taken.bfg/keep"), "old");
    for (const char* target : {"missing/list.bfg", "taken.bfg"}) {
        m_prompts.errors.clear();
        EXPECT_EQ(m_files.SaveStudyList(path(target)), FileOutcome::Failed) << target;
        ASSERT_EQ(m_prompts.errors.size(), 1U);
        EXPECT_NE(m_prompts.errors[0].find("not saved"), std::string::npos);
        EXPECT_EQ(m_files.currentFile(), path("new.bfg"));
        EXPECT_EQ(recent(), std::vector<std::string>{path("new.bfg").string()});
    }
    EXPECT_EQ(read(path("taken.bfg/keep")), "old");
}

TEST_F(StudyFilesTest, AutoSaveAtTheCloseRequest) {
    struct Case {
        const char* what;
        const char* current;                        // opened before; "" for none
        std::deque<std::optional<fs::path>> dialog; // answers of "Save Study List As"
        FileOutcome outcome;
        std::vector<std::string> asked;
        const char* written; // the file that holds the list afterwards, or ""
    };
    const std::vector<Case> cases = {
        {"to the current file", "one.bfg", {}, FileOutcome::Done, {}, "one.bfg"},
        {"no current file: Save As", "", {path("as.bfg")}, FileOutcome::Done, {"save"}, "as.bfg"},
        {"no current file: Cancel skips", "", {std::nullopt}, FileOutcome::Cancelled, {"save"}, ""},
        {"a failure offers Save As once",
         "taken.bfg",
         {path("rescue.bfg")},
         FileOutcome::Done,
         {"save"},
         "rescue.bfg"},
        {"a second failure ends it",
         "taken.bfg",
         {path("missing/x.bfg"), path("never.bfg")},
         FileOutcome::Failed,
         {"save"},
         ""},
    };
    for (const Case& c : cases) {
        fs::remove_all(path("taken.bfg"));
        StudyListFiles files(m_list, m_recent, m_prompts, m_events);
        m_rows.clear();
        if (*c.current != '\0') {
            write(path("taken.bfg"), "t@@@@\r\n");
            ASSERT_EQ(files.OpenStudyList(path(c.current)), FileOutcome::Done) << c.what;
        }
        if (std::string_view(c.current) == "taken.bfg") {
            fs::remove(path("taken.bfg"));
            fs::create_directory(path("taken.bfg"));
        }
        addRows({"z"});
        m_prompts.asked.clear();
        m_prompts.saveAnswers = c.dialog;
        EXPECT_EQ(files.autoSave(), c.outcome) << c.what;
        EXPECT_EQ(m_prompts.asked, c.asked) << c.what;
        if (*c.written != '\0') {
            EXPECT_TRUE(read(path(c.written)).ends_with("z@@@@\r\n")) << c.what;
        }
    }
    EXPECT_FALSE(fs::exists(path("never.bfg")));
}

TEST_F(StudyFilesTest, ExportAndImportRoundTrip) {
    using Choice = StudyPrompts::ExchangeChoice;
    EXPECT_EQ(m_files.exportList(), FileOutcome::NothingDone);
    EXPECT_TRUE(m_prompts.asked.empty());

    m_rows.addRow({test::sjis("犬"), {test::sjis("いぬ"), "dog, hound", "1234", "d"}, false});
    m_rows.addRow({"q\"x", {"", "", "", ""}, false});
    for (const ExchangeFormat format : {ExchangeFormat::Tsv, ExchangeFormat::Csv}) {
        const fs::path out = path(format == ExchangeFormat::Csv ? "out.csv" : "out.tsv");
        m_prompts.exchangeAnswers = {Choice{out, format}};
        ASSERT_EQ(m_files.exportList(), FileOutcome::Done);
        EXPECT_EQ(read(out), ExportStudyRows(m_rows.rows(), format));

        // Importing what was exported adds nothing new.
        m_prompts.exchangeAnswers = {Choice{out, format}};
        ASSERT_EQ(m_files.importList(), FileOutcome::Done);
        EXPECT_EQ(m_rows.rowCount(), 2U);
        EXPECT_NE(m_events.statuses.back().find("added 0, skipped 2"), std::string::npos);

        // Into an empty list it gives the same rows.
        const std::vector<ResultRow> before = m_rows.rows();
        m_rows.clear();
        m_prompts.exchangeAnswers = {Choice{out, format}};
        ASSERT_EQ(m_files.importList(), FileOutcome::Done);
        ASSERT_EQ(m_rows.rowCount(), 2U);
        for (std::size_t i = 0; i < 2; ++i) {
            EXPECT_EQ(m_rows.row(i).caption, before[i].caption);
            EXPECT_EQ(m_rows.row(i).subItems, before[i].subItems);
        }
    }
    // An unwritable export target and an unreadable import file.
    fs::create_directory(path("dir.tsv"));
    write(path("dir.tsv/keep"), "old");
    m_prompts.exchangeAnswers = {Choice{path("dir.tsv"), ExchangeFormat::Tsv},
                                 Choice{path("none.tsv"), ExchangeFormat::Tsv}};
    EXPECT_EQ(m_files.exportList(), FileOutcome::Failed);
    EXPECT_EQ(m_files.importList(), FileOutcome::Failed);
    EXPECT_EQ(m_prompts.errors.size(), 2U);
    EXPECT_EQ(read(path("dir.tsv/keep")), "old");
}

TEST_F(StudyFilesTest, EditTheFirstSelectedRow) {
    addRows({"a", "b", "c"});
    m_files.editSelectedRow();
    EXPECT_TRUE(m_prompts.asked.empty()); // nothing selected: no dialog

    m_rows.setSelected(1, true);
    m_rows.setSelected(2, true);
    m_prompts.editAnswer = [](const StudyEdit& e) {
        StudyEdit out = e;
        out.word = "b2";
        return out;
    };
    m_files.editSelectedRow();
    EXPECT_EQ(m_prompts.shownEdit.word, "b");
    EXPECT_EQ(m_prompts.shownCaptions, StudyColumnCaptions());
    EXPECT_EQ(captions(m_rows), (std::vector<std::string>{"a", "b2", "c"}));

    // A duplicate Word is refused with a message.
    m_prompts.editAnswer = [](const StudyEdit& e) {
        StudyEdit out = e;
        out.word = "a";
        return out;
    };
    m_files.editSelectedRow();
    EXPECT_EQ(captions(m_rows), (std::vector<std::string>{"a", "b2", "c"}));
    ASSERT_EQ(m_prompts.errors.size(), 1U);
    EXPECT_FALSE(m_files.renameWord(2, "a"));
    EXPECT_EQ(m_prompts.errors.size(), 2U);
    EXPECT_TRUE(m_files.renameWord(2, "d"));

    // Cancel changes nothing.
    m_prompts.editAnswer = nullptr;
    m_files.editSelectedRow();
    EXPECT_EQ(captions(m_rows), (std::vector<std::string>{"a", "b2", "d"}));
}

TEST(RecentFilesTest, AtMostFiveMostRecentFirstAndStored) {
    RecentFiles r;
    for (const char* p : {"1", "2", "3", "4", "5", "6"}) {
        r.add(p);
    }
    EXPECT_EQ(r.items(), (std::vector<std::string>{"6", "5", "4", "3", "2"}));
    r.add("4");
    r.add("");
    EXPECT_EQ(r.items(), (std::vector<std::string>{"4", "6", "5", "3", "2"}));
    EXPECT_TRUE(r.remove("5"));
    EXPECT_FALSE(r.remove("5"));

    auto store = settings::makeMemoryStore();
    store->WriteString("MRU Items", "F7", "stale");
    r.save(*store);
    EXPECT_FALSE(store->ValueExists("MRU Items", "F7"));
    EXPECT_EQ(store->ReadString("MRU Items", "F0", ""), "4");
    RecentFiles loaded;
    loaded.load(*store);
    EXPECT_EQ(loaded.items(), r.items());

    // Repeats and empty values in a hand-edited store are skipped.
    store->EraseSection("MRU Items");
    for (const auto& [ident, value] :
         {std::pair{"F0", "a"}, {"F1", ""}, {"F2", "a"}, {"F3", "b"}}) {
        store->WriteString("MRU Items", ident, value);
    }
    loaded.load(*store);
    EXPECT_EQ(loaded.items(), (std::vector<std::string>{"a", "b"}));
}

} // namespace
} // namespace lexi::study
