// The file commands: open with the append question, save, the recent files,
// what counts as a change, the close request with Auto Save and the question
// about unsaved changes, export and import, the edit command, removing the
// selected rows or all; and that no failure loses or changes what the user
// has, and that a list nobody changed is never written back.

#include "settings/ini_plus.h"
#include "study/study_file.h"
#include "study_test_support.h"

#include <functional>

namespace lexi::study {
namespace {

using test::captions;
namespace fs = std::filesystem;
using Answer = StudyPrompts::Answer;

// Both lists on disk share the Word "b" with different sub-items, so appending one to the other
// exercises the duplicate rule. The members depend on one another in declaration order: m_list
// takes m_rows and m_locale, and m_files takes the list, recent files, prompts and events. C++
// builds members in that order, so moving one above what it uses would hand out references to
// objects not yet constructed.
class StudyFilesTest : public test::TempDirTest {
  protected:
    void SetUp() override {
        TempDirTest::SetUp();
        write(path("one.bfg"), "a@1@@@\r\nb@2@@@\r\n");
        write(path("two.bfg"), "b@x@@@\r\nc@3@@@\r\n");
    }

    // The four empty sub-items plus the caption make the five fields of a study line.
    void addRows(std::initializer_list<const char*> words) {
        for (const char* w : words) {
            m_rows.addRow({w, {"", "", "", ""}, false});
        }
    }
    [[nodiscard]] std::vector<std::string> recent() const { return m_recent.items(); }

    FixedStudyLocale m_locale = test::usLocale();
    search::ResultList m_rows{search::ListId::Study, StudyColumnCaptions()};
    StudyList m_list{m_rows, m_locale};
    RecentFiles m_recent;
    // ScriptedPrompts records in asked which questions were shown and answers them from queued
    // values. It also collects the errors and warnings shown.
    test::ScriptedPrompts m_prompts;
    // RecordedEvents collects every current-file change and status text the commands send.
    test::RecordedEvents m_events;
    StudyListFiles m_files{m_list, m_recent, m_prompts, m_events};
};

// one.bfg is opened into an empty list, then two.bfg is opened under each answer to the append
// question. Yes adds only "c", because "b" is already there. No replaces the rows. Cancel keeps
// the rows, the current file and the recent files, so recent files then hold only one.bfg.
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
    // Each case clears the rows, resets the recent files and builds a fresh StudyListFiles, so no
    // current file carries over from the case before.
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
        // Even after Cancel, the last current-file event is one.bfg, the one sent by the first
        // open.
        EXPECT_EQ(m_events.currentFiles.back(), path(c.current));
        if (c.answer == Answer::Yes) {
            // "b" keeps its row from one.bfg.
            EXPECT_EQ(m_rows.row(1).subItems[0], "2");
        }
    }
}

// folder.bfg exists but cannot be read. Under both No and Yes the open fails and changes nothing:
// rows, current file and recent files stay, and each attempt shows one error that names the file.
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
    // A failed open sends no current-file event.
    EXPECT_EQ(m_events.currentFiles.size(), events);
    ASSERT_EQ(m_prompts.errors.size(), 2U);
    EXPECT_NE(m_prompts.errors[0].find("folder.bfg"), std::string::npos);
}

// While starting, a missing file or an empty path returns NothingDone with no dialog and no error,
// so a stale last file stays quiet at startup. Outside starting, both cases show the open dialog.
// With no answer queued it returns Cancelled; with a queued path that file is opened.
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

// openRecentFile keeps the recent order when the append question is cancelled, and moves the
// chosen file to the top when it opens. A file that no longer exists is dropped from the list,
// then the open dialog is shown; with no answer it cancels.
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
    // The header click sorts y, x into x, y. The save writes this display order, not the order the
    // rows were added.
    m_rows.clickColumnHeader(0);
    // The empty target makes the save ask for a name, and the queued answer supplies new.bfg.
    m_prompts.saveAnswers.push_back(path("new.bfg"));
    EXPECT_EQ(m_files.SaveStudyList({}), FileOutcome::Done);
    EXPECT_EQ(read(path("new.bfg")), "x@@@@\r\ny@@@@\r\n");
    EXPECT_EQ(m_files.currentFile(), path("new.bfg"));

    // Failures: a missing folder, a folder named like the file. The error is
    // shown; the current file and the recent files stay.
    fs::create_directory(path("taken.bfg"));
    write(path("taken.bfg/keep"), "old");
    // Each failing target shows exactly one "not saved" error. The current file and the recent
    // list stay on new.bfg, and the folder's contents stay untouched.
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

// autoSave writes to the current file without asking. With no current file it shows Save As, and
// Cancel there returns Cancelled. When the write fails it offers Save As once. If that target
// fails too, it returns Failed without a second dialog, which is why never.bfg must not exist
// afterwards.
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
    // taken.bfg is first written as a file so that it opens, then replaced by a folder so that the
    // later save to it fails.
    for (const Case& c : cases) {
        fs::remove_all(path("taken.bfg"));
        m_rows.clear();
        StudyListFiles files(m_list, m_recent, m_prompts, m_events);
        if (*c.current != '\0') {
            write(path("taken.bfg"), "t@@@@\r\n");
            ASSERT_EQ(files.OpenStudyList(path(c.current)), FileOutcome::Done) << c.what;
        }
        if (std::string_view(c.current) == "taken.bfg") {
            fs::remove(path("taken.bfg"));
            fs::create_directory(path("taken.bfg"));
        }
        // Adding "z" makes the list modified, and every target that holds the list afterwards must
        // end with that row.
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

// isModified follows the content, not the edit history. Selecting, a sort that keeps the order, an
// edit set back by hand, importing only known Words, replacing the rows by a file and saving all
// leave it false. A changed order, added, removed or edited rows, a rename, a new import and
// appending set it true.
TEST_F(StudyFilesTest, WhatCountsAsAChange) {
    write(path("abc.bfg"), "a@1@@@\r\nb@2@@@\r\nc@3@@@\r\n");
    write(path("new.tsv"), "d\n");
    write(path("old.tsv"), "a\tother\n");
    using Choice = StudyPrompts::ExchangeChoice;
    struct Case {
        const char* what;
        std::function<void()> action;
        bool modified;
    };
    const std::vector<Case> cases = {
        {"nothing", [] {}, false},
        {"selecting and toggling rows",
         [&] {
             m_rows.setSelected(0, true);
             m_rows.ToggleItemSelection();
         },
         false},
        {"a header sort that keeps the order", [&] { m_rows.clickColumnHeader(0); }, false},
        {"a sort that changes the order", [&] { m_rows.setSortColumn(0, false); }, true},
        {"adding a row", [&] { addRows({"d"}); }, true},
        {"removing a row", [&] { m_rows.removeRow(1); }, true},
        {"editing a cell", [&] { m_rows.setSubItem(2, 3, "now"); }, true},
        {"an edit undone by hand",
         [&] {
             m_rows.setSubItem(0, 0, "x");
             m_rows.setSubItem(0, 0, "1");
         },
         false},
        {"renaming a Word", [&] { EXPECT_TRUE(m_files.renameWord(0, "z")); }, true},
        {"importing only Words it has",
         [&] {
             m_prompts.exchangeAnswers = {Choice{path("old.tsv"), ExchangeFormat::Tsv}};
             (void)m_files.importList();
         },
         false},
        {"importing a new Word",
         [&] {
             m_prompts.exchangeAnswers = {Choice{path("new.tsv"), ExchangeFormat::Tsv}};
             (void)m_files.importList();
         },
         true},
        {"appending another file to the rows",
         [&] {
             m_prompts.appendAnswer = Answer::Yes;
             (void)m_files.OpenStudyList(path("one.bfg"));
         },
         true},
        {"replacing the rows by another file",
         [&] {
             m_prompts.appendAnswer = Answer::No;
             (void)m_files.OpenStudyList(path("one.bfg"));
         },
         false},
        {"saving after a change",
         [&] {
             addRows({"d"});
             (void)m_files.SaveStudyList(m_files.currentFile());
         },
         false},
    };
    // Each case reopens abc.bfg with No, so it starts unmodified whatever the case before did.
    // abc.bfg is written again afterwards, because the saving case overwrites it.
    for (const Case& c : cases) {
        m_prompts.appendAnswer = Answer::No;
        ASSERT_EQ(m_files.OpenStudyList(path("abc.bfg")), FileOutcome::Done) << c.what;
        ASSERT_FALSE(m_files.isModified()) << c.what;
        c.action();
        EXPECT_EQ(m_files.isModified(), c.modified) << c.what;
        write(path("abc.bfg"), "a@1@@@\r\nb@2@@@\r\nc@3@@@\r\n");
    }
}

// Files whose rows the reader altered must still count as unchanged once opened. The alterations
// are a dropped repeat, extra fields, empty lines, LF endings, code page 932 characters and UTF-8
// with a byte-order mark. Neither autoSave nor closeRequested may write such a file back, which
// the byte comparison checks.
TEST_F(StudyFilesTest, AListNobodyChangedIsNotWrittenBack) {
    // What the reader leaves out (a repeated Word, extra fields, empty
    // lines), LF endings and code page 932 characters; and a UTF-8 file.
    const std::vector<std::pair<const char*, std::string>> files = {
        {"kept.bfg", "a@1@@@@extra\nb@@@@\n\n\na@2@@@\n\xFA\x40@\xFB\xFC\n"},
        {"utf8.bfg", "\xEF\xBB\xBF犬@いぬ@dog@@\r\n犬@けん@@@\r\n"},
    };
    for (const auto& [name, bytes] : files) {
        write(path(name), bytes);
        m_prompts.appendAnswer = Answer::No;
        ASSERT_EQ(m_files.OpenStudyList(path(name)), FileOutcome::Done);
        EXPECT_FALSE(m_files.isModified()) << name;
        EXPECT_EQ(m_files.autoSave(), FileOutcome::NothingDone) << name;
        EXPECT_EQ(m_files.closeRequested(true), CloseDecision::Close) << name;
        EXPECT_EQ(read(path(name)), bytes) << name;
    }
    // Only the second open asks "append": the first list was opened while the rows were empty.
    EXPECT_EQ(m_prompts.asked, std::vector<std::string>{"append"});
    // In the UTF-8 file the repeated 犬 line is dropped, so one row remains and it keeps the
    // reading from the first line.
    EXPECT_EQ(captions(m_rows), (std::vector<std::string>{test::sjis("犬")}));
    EXPECT_EQ(m_rows.row(0).subItems[0], test::sjis("いぬ"));
    ASSERT_FALSE(m_events.statuses.empty());
    EXPECT_EQ(m_events.statuses.back(),
              "Opened utf8.bfg: read as UTF-8 (it is saved as Shift-JIS).");
}

// Unchanged lists close silently. With Auto Save the list is saved to its file. Without Auto Save,
// "save changes" is asked: Yes saves, No closes without saving, and Cancel keeps running. A
// never-saved list with Auto Save first shows Save As. If that is cancelled, "save changes"
// follows, and each Yes there shows Save As again.
TEST_F(StudyFilesTest, CloseRequestAsksAboutUnsavedChanges) {
    using D = CloseDecision;
    struct Case {
        const char* what;
        bool autoSave;
        const char* current;                        // opened before; "" for none
        bool change;                                // a row "z" added after opening
        std::deque<std::optional<fs::path>> dialog; // answers of "Save Study List As"
        std::deque<Answer> answers;                 // answers of "Save changes?"
        D decision;
        std::vector<std::string> asked;
        const char* holds; // the file that has "z" afterwards, or ""
    };
    const std::vector<Case> cases = {
        {"unchanged", false, "one.bfg", false, {}, {}, D::Close, {}, ""},
        {"Auto Save", true, "one.bfg", true, {}, {}, D::Close, {}, "one.bfg"},
        {"no Auto Save: Save",
         false,
         "one.bfg",
         true,
         {},
         {Answer::Yes},
         D::Close,
         {"save changes"},
         "one.bfg"},
        {"no Auto Save: Discard",
         false,
         "one.bfg",
         true,
         {},
         {Answer::No},
         D::Close,
         {"save changes"},
         ""},
        {"no Auto Save: Cancel",
         false,
         "one.bfg",
         true,
         {},
         {Answer::Cancel},
         D::KeepRunning,
         {"save changes"},
         ""},
        {"never saved: Save As cancelled, then Cancel",
         true,
         "",
         true,
         {std::nullopt},
         {Answer::Cancel},
         D::KeepRunning,
         {"save", "save changes"},
         ""},
        {"never saved: Save As cancelled, then Save",
         true,
         "",
         true,
         {std::nullopt, path("as.bfg")},
         {Answer::Yes},
         D::Close,
         {"save", "save changes", "save"},
         "as.bfg"},
        {"never saved: Save As cancelled twice, then Discard",
         true,
         "",
         true,
         {std::nullopt, std::nullopt},
         {Answer::Yes, Answer::No},
         D::Close,
         {"save", "save changes", "save", "save changes"},
         ""},
        {"a failed Auto Save offers Save As",
         true,
         "taken.bfg",
         true,
         {path("rescue.bfg")},
         {},
         D::Close,
         {"save"},
         "rescue.bfg"},
    };
    // Each case restores one.bfg, removes the outputs of the previous case and builds fresh state.
    for (const Case& c : cases) {
        fs::remove_all(path("taken.bfg"));
        fs::remove(path("as.bfg"));
        write(path("one.bfg"), "a@1@@@\r\nb@2@@@\r\n");
        m_rows.clear();
        StudyListFiles files(m_list, m_recent, m_prompts, m_events);
        if (*c.current != '\0') {
            write(path("taken.bfg"), "t@@@@\r\n");
            ASSERT_EQ(files.OpenStudyList(path(c.current)), FileOutcome::Done) << c.what;
        }
        if (std::string_view(c.current) == "taken.bfg") {
            fs::remove(path("taken.bfg"));
            fs::create_directory(path("taken.bfg"));
        }
        if (c.change) {
            addRows({"z"});
        }
        m_prompts.asked.clear();
        m_prompts.saveAnswers = c.dialog;
        m_prompts.saveChangesAnswers = c.answers;
        EXPECT_EQ(files.closeRequested(c.autoSave), c.decision) << c.what;
        EXPECT_EQ(m_prompts.asked, c.asked) << c.what;
        if (*c.holds != '\0') {
            EXPECT_TRUE(read(path(c.holds)).ends_with("z@@@@\r\n")) << c.what;
        }
        // Unless one.bfg was the save target, it must still hold its original bytes.
        if (std::string_view(c.holds) != "one.bfg") {
            EXPECT_EQ(read(path("one.bfg")), "a@1@@@\r\nb@2@@@\r\n") << c.what;
        }
        // The rows stay whatever was decided; a list kept running is still
        // changed.
        EXPECT_EQ(m_rows.rowCount() > 0, c.change || *c.current != '\0') << c.what;
        // The list stays modified only when a change was made and no file received it.
        EXPECT_EQ(files.isModified(), c.change && *c.holds == '\0') << c.what;
    }

    // An emptied list and a list while starting close without a word.
    m_rows.clear();
    ASSERT_EQ(m_files.OpenStudyList(path("one.bfg")), FileOutcome::Done);
    m_prompts.asked.clear();
    // A list emptied after opening counts as modified, yet closing asks nothing and writes
    // nothing, so one.bfg is not overwritten with an empty list.
    m_rows.clear();
    EXPECT_TRUE(m_files.isModified());
    EXPECT_EQ(m_files.closeRequested(false), D::Close);
    addRows({"y"});
    // While starting, closing asks nothing even with an added row.
    m_files.setStarting(true);
    EXPECT_EQ(m_files.closeRequested(false), D::Close);
    EXPECT_TRUE(m_prompts.asked.empty());
    EXPECT_EQ(read(path("one.bfg")), "a@1@@@\r\nb@2@@@\r\n");
}

// Selected rows are removed without a question. With none selected, the question names the count
// ("remove all 3"), and rows are removed only on Yes. The return value is the number of rows
// removed.
TEST_F(StudyFilesTest, RemoveSelectedOrAll) {
    struct Case {
        const char* what;
        std::vector<std::size_t> selected;
        bool answer;
        std::size_t removed;
        std::vector<std::string> left;
        std::vector<std::string> asked;
    };
    const std::vector<Case> cases = {
        {"the selected rows", {0, 2}, false, 2, {"b"}, {}},
        {"none selected: No keeps them", {}, false, 0, {"a", "b", "c"}, {"remove all 3"}},
        {"none selected: Yes removes all", {}, true, 3, {}, {"remove all 3"}},
    };
    for (const Case& c : cases) {
        m_rows.clear();
        addRows({"a", "b", "c"});
        for (const std::size_t i : c.selected) {
            m_rows.setSelected(i, true);
        }
        m_prompts.asked.clear();
        m_prompts.removeAllAnswer = c.answer;
        EXPECT_EQ(m_files.removeSelectedOrAll(), c.removed) << c.what;
        EXPECT_EQ(captions(m_rows), c.left) << c.what;
        EXPECT_EQ(m_prompts.asked, c.asked) << c.what;
    }
    m_prompts.asked.clear();
    // An empty list has nothing to remove, so no question is shown.
    EXPECT_EQ(m_files.removeSelectedOrAll(), 0U); // an empty list asks nothing
    EXPECT_TRUE(m_prompts.asked.empty());
}

// Export picks JSON for a .json name whatever filter was chosen. Import refuses JSON with an error
// and leaves the rows as they were.
TEST_F(StudyFilesTest, ExchangeFormatByNameAndImportProblems) {
    using Choice = StudyPrompts::ExchangeChoice;
    addRows({"a", "b"});
    // A name ending in .json is JSON whatever filter was chosen.
    m_prompts.exchangeAnswers = {Choice{path("out.json"), ExchangeFormat::Tsv}};
    ASSERT_EQ(m_files.exportList(), FileOutcome::Done);
    EXPECT_EQ(read(path("out.json")), ExportStudyRows(m_rows.rows(), ExchangeFormat::Json));

    // JSON is not imported; a CSV quote that is never closed is said.
    write(path("bad.csv"), "c,x\n\"d,y\ne,z\n");
    m_prompts.exchangeAnswers = {Choice{path("out.json"), ExchangeFormat::Tsv},
                                 Choice{path("bad.csv"), ExchangeFormat::Tsv}};
    // Only the first queued answer, out.json, is used here. bad.csv stays queued for the next
    // importList.
    EXPECT_EQ(m_files.importList(), FileOutcome::Failed);
    ASSERT_EQ(m_prompts.errors.size(), 1U);
    EXPECT_NE(m_prompts.errors[0].find("JSON cannot be imported"), std::string::npos);
    EXPECT_EQ(m_rows.rowCount(), 2U);
    EXPECT_EQ(m_files.importList(), FileOutcome::Done);
    EXPECT_EQ(captions(m_rows), (std::vector<std::string>{"a", "b", "c", "\"d", "e"}));
    ASSERT_EQ(m_prompts.warnings.size(), 1U);
    EXPECT_NE(m_prompts.warnings[0].find("added 3, skipped 0"), std::string::npos);
    EXPECT_NE(m_prompts.warnings[0].find("bad.csv, line 2: a quote"), std::string::npos)
        << m_prompts.warnings[0];
}

// Export of an empty list returns NothingDone and asks nothing.
TEST_F(StudyFilesTest, ExportAndImportRoundTrip) {
    using Choice = StudyPrompts::ExchangeChoice;
    EXPECT_EQ(m_files.exportList(), FileOutcome::NothingDone);
    EXPECT_TRUE(m_prompts.asked.empty());

    // A comma inside a field and a quote inside a Word test the quoting of each format.
    m_rows.addRow({test::sjis("犬"), {test::sjis("いぬ"), "dog, hound", "1234", "d"}, false});
    m_rows.addRow({"q\"x", {"", "", "", ""}, false});
    for (const ExchangeFormat format : {ExchangeFormat::Tsv, ExchangeFormat::Csv}) {
        const fs::path out = path(format == ExchangeFormat::Csv ? "out.csv" : "out.tsv");
        m_prompts.exchangeAnswers = {Choice{out, format}};
        ASSERT_EQ(m_files.exportList(), FileOutcome::Done);
        EXPECT_EQ(read(out), ExportStudyRows(m_rows.rows(), format));

        // Importing what was exported adds nothing new.
        m_prompts.exchangeAnswers = {Choice{out, format}};
        // Every exported Word is already present, so the import skips both rows and reports this
        // in the status.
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
    // The export target is a folder and the import file does not exist. Each fails with its own
    // error, and the folder's contents stay.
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
    // Editing with nothing selected shows no dialog.
    m_files.editSelectedRow();
    EXPECT_TRUE(m_prompts.asked.empty()); // nothing selected: no dialog

    // With rows 1 and 2 selected, only the first selected row, "b", is edited.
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
    // A Word already in the list is refused with an error, and renameWord refuses it the same way.
    // A Word not yet used is accepted.
    m_files.editSelectedRow();
    EXPECT_EQ(captions(m_rows), (std::vector<std::string>{"a", "b2", "c"}));
    ASSERT_EQ(m_prompts.errors.size(), 1U);
    EXPECT_FALSE(m_files.renameWord(2, "a"));
    EXPECT_EQ(m_prompts.errors.size(), 2U);
    EXPECT_TRUE(m_files.renameWord(2, "d"));

    // Cancel changes nothing.
    m_prompts.editAnswer = nullptr;
    // A null answer acts as Cancel and leaves the rows as they were.
    m_files.editSelectedRow();
    EXPECT_EQ(captions(m_rows), (std::vector<std::string>{"a", "b2", "d"}));

    // Characters the dialog could not keep are said.
    m_prompts.editAnswer = [](const StudyEdit& e) {
        StudyEdit out = e;
        out.word = "\x81\xAC";
        out.replaced = 1;
        return out;
    };
    // The dialog's replaced count is turned into a status message.
    m_files.editSelectedRow();
    ASSERT_FALSE(m_events.statuses.empty());
    EXPECT_EQ(m_events.statuses.back(),
              "Study List Edit: 1 character Shift-JIS cannot hold became 〓.");
}

// Only the five newest paths are kept, newest first. Adding a path again moves it to the front,
// and an empty path is ignored. remove tells whether the path was present.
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
    // Saving writes keys from F0 on and erases keys it does not use, such as the stale F7.
    r.save(*store);
    EXPECT_FALSE(store->ValueExists("MRU Items", "F7"));
    EXPECT_EQ(store->ReadString("MRU Items", "F0", ""), "4");
    RecentFiles loaded;
    loaded.load(*store);
    EXPECT_EQ(loaded.items(), r.items());

    // Repeats and empty values in a hand-edited store are skipped.
    store->EraseSection("MRU Items");
    // Loading skips empty values and repeated paths, keeping the first occurrence.
    for (const auto& [ident, value] :
         {std::pair{"F0", "a"}, {"F1", ""}, {"F2", "a"}, {"F3", "b"}}) {
        store->WriteString("MRU Items", ident, value);
    }
    loaded.load(*store);
    EXPECT_EQ(loaded.items(), (std::vector<std::string>{"a", "b"}));
}

} // namespace
} // namespace lexi::study
