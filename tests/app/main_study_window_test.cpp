// The Study List in the main window on the offscreen platform, on copies of
// the fixture dictionaries: the move buttons, pop-up items, drops and
// double-clicks; save, open and the recent files; start-up with a ".bfg"
// argument or Auto Open; Auto Save or Save / Discard / Cancel at the close
// request; the toolbar's remove button; in-place renaming,
// the edit command, Auto Sort, export and import.

#include "../study/study_scripted_prompts.h"
#include "app/main_window.h"
#include "app/result_list_widget.h"
#include "app/status_bar_widget.h"
#include "dictdata/index_builder.h"
#include "dictionary_folder.h"
#include "jtext/qt_text.h"
#include "settings/qsettings_backend.h"
#include "settings/settings_keys.h"
#include "study/study_file.h"
#include "window_test_support.h"

#include <QAction>
#include <QApplication>
#include <QFile>
#include <QLabel>
#include <QMenu>
#include <QTemporaryDir>
#include <QTest>
#include <QToolButton>

#include <deque>
#include <fstream>
#include <memory>
#include <sstream>

using namespace lexi;
using app::MainWindow;
using study::FileOutcome;
namespace fs = std::filesystem;
using test::captions;
using test::sjis;

namespace {

// Reads the whole file as bytes; binary mode keeps CRLF pairs as they are on disk, which the exact
// comparisons of list files need.
std::string readFile(const fs::path& p) {
    std::ifstream in(p, std::ios::binary);
    std::ostringstream out;
    out << in.rdbuf();
    return out.str();
}

// Writes bytes as given, without newline translation; the temporary stream is flushed and closed
// at the end of the statement.
void writeFile(const fs::path& p, std::string_view bytes) {
    std::ofstream(p, std::ios::binary) << bytes;
}

} // namespace

// Qt Test runs each private slot as a test between init and cleanup, so each test gets its own
// copy of the dictionary folder, settings under cfg, scripted Study List prompts and error list.
class MainStudyWindowTest : public QObject {
    Q_OBJECT

  private slots:
    void init();
    void cleanup();

    void rowsComeFromTheResultLists();
    void saveOpenAndRecentFiles();
    void startupOpensTheArgumentOrTheAutoOpenList();
    void closeRequestKeepsTheUsersRows();
    void removeButtonKeepsUnselectedRows();
    void editsRefuseAnotherRowsWord();
    void autoSortExportAndImport();

  private:
    // Builds and starts a MainWindow with arguments as its command line, the scripted prompts and
    // the fixed locale; unlike the other window tests it does not show the window, so the
    // close-request test shows it itself.
    std::unique_ptr<MainWindow> startWindow(QStringList arguments = {});
    // A std::filesystem path for a name inside the temporary folder.
    [[nodiscard]] fs::path path(const char* name) const {
        return fs::path(m_dir->filePath(QString::fromLatin1(name)).toStdString());
    }
    QAction* act(MainWindow& w, const char* name) {
        return w.findChild<QAction*>(QString::fromLatin1(name));
    }
    // Writes the given bool options and the current list file into the settings store before a
    // window starts, so that start-up reads them; an empty listFile leaves no current file.
    void setOptions(std::initializer_list<std::pair<settings::BoolKey, bool>> options,
                    const std::string& listFile = {});

    std::unique_ptr<QTemporaryDir> m_dir;
    QString m_oldCwd;
    dictdata::NoProgress m_progress;
    study::test::ScriptedPrompts m_prompts;
    // A fixed date format, time format and current time, so every row added gets the same
    // date-and-time text, which the tests compare exactly.
    study::FixedStudyLocale m_locale{"M/d/yyyy", "h:mm:ss AP t",
                                     study::DateTime{2024, 3, 14, 9, 5, 7, 0}};
    QStringList m_errors;
};

void MainStudyWindowTest::init() {
    m_dir = std::make_unique<QTemporaryDir>();
    QVERIFY(m_dir->isValid());
    m_oldCwd = test::enterDictionaryFolder(*m_dir, QStringLiteral(LEXI_TEST_DATA),
                                           QStringLiteral(LEXI_RADICAL_DATA));
    QVERIFY(!m_oldCwd.isEmpty());
    m_prompts = {};
    m_errors.clear();
}

void MainStudyWindowTest::cleanup() {
    QDir::setCurrent(m_oldCwd);
    m_dir.reset();
}

std::unique_ptr<MainWindow> MainStudyWindowTest::startWindow(QStringList arguments) {
    app::MainWindowEnvironment env;
    env.arguments = std::move(arguments);
    env.settingsRoot = m_dir->filePath(QStringLiteral("cfg"));
    env.indexProgress = &m_progress;
    env.studyPrompts = &m_prompts;
    env.studyLocale = &m_locale;
    env.showError = [this](const QString& m) { m_errors << m; };
    auto w = std::make_unique<MainWindow>(env);
    if (!w->runStartup()) {
        qWarning() << "start-up failed" << m_errors;
        return nullptr;
    }
    return w;
}

void MainStudyWindowTest::setOptions(
    std::initializer_list<std::pair<settings::BoolKey, bool>> options,
    const std::string& listFile) {
    // The same cfg folder startWindow gives as settingsRoot.
    auto store = settings::openSettingsStore("lexidori", m_dir->filePath(QStringLiteral("cfg")));
    for (const auto& [key, on] : options) {
        store->WriteBool(key, on);
    }
    store->WriteString(settings::keys::curListFile, listFile);
    // UpdateFile writes the store to disk so the next window started reads these values.
    QVERIFY(store->UpdateFile().ok());
}

void MainStudyWindowTest::rowsComeFromTheResultLists() {
    auto w = startWindow();
    QVERIFY(w);
    // A kanji search and a dictionary search fill both result lists.
    w->RunSearch(sjis("人"), false, search::SearchTarget::Kanji);
    w->RunSearch(sjis("翻訳"), false, search::SearchTarget::Dictionary);
    QVERIFY(!w->kanjiList().empty());
    QVERIFY(!w->dictList().empty());

    // ">>" with no selection copies every row, each Word once (the
    // Dictionary lists a Word once per entry); again, nothing.
    std::vector<QString> words;
    // words keeps the first occurrence of each caption in order; captions A, A, B give A, B.
    for (const QString& c : captions(w->dictList())) {
        if (std::find(words.begin(), words.end(), c) == words.end()) {
            words.push_back(c);
        }
    }
    // Checks that the fixture has a repeated Word, without which the once-only copy would not be
    // tested.
    QVERIFY(words.size() < w->dictList().rowCount());
    auto* dictMove = w->findChild<QToolButton*>(QStringLiteral("btnDtoStudy"));
    dictMove->click();
    QCOMPARE(captions(w->studyList()), words);
    // The second click adds nothing, since every Word is already in the Study List.
    dictMove->click();
    QCOMPARE(captions(w->studyList()), words);
    const auto& added = w->studyList().row(0);
    // The fourth sub-item is the time of adding, given by the fixed locale.
    QCOMPARE(added.subItems[3], sjis("3/14/2024 9:05:07 AM"));

    // The Kanji Info row is condensed; "Copy to Study List" is the same move.
    w->studyList().clear();
    // With no row selected, the pop-up item copies every Kanji Info row.
    act(*w, "popKanjiCopyToStudy")->trigger();
    QCOMPARE(captions(w->studyList()), captions(w->kanjiList()));
    const auto& kanji = w->studyList().row(0);
    QCOMPARE(jtext::toQString(kanji.caption), QString::fromUtf8("人"));
    // The Kanji Info row's first sub-item carries its readings joined by ", ".
    QCOMPARE(jtext::toQString(kanji.subItems[0]), QString::fromUtf8("ジン, ニン, ひと, -り, -と"));

    // A drop takes the selected rows of the program's own result lists.
    w->studyList().clear();
    auto* study = w->findChild<app::ResultListWidget*>(QStringLiteral("elstStudy"));
    auto* dict = w->findChild<app::ResultListWidget*>(QStringLiteral("elstDict"));
    // Only the other result list is accepted as a drop source; the Study List itself and the main
    // window are refused.
    QVERIFY(study->acceptsDropFrom(dict));
    QVERIFY(!study->acceptsDropFrom(study));
    QVERIFY(!study->acceptsDropFrom(w.get()));
    w->dictList().setSelected(0, true);
    // The signal is emitted directly, as a drop would, with only the first Dictionary row
    // selected.
    emit study->rowsDropped(dict);
    QCOMPARE(captions(w->studyList()), std::vector<QString>{captions(w->dictList())[0]});
}

void MainStudyWindowTest::saveOpenAndRecentFiles() {
    auto w = startWindow();
    QVERIFY(w);
    auto* label = w->findChild<QLabel*>(QStringLiteral("lblCurListFile"));
    // "<None>" is shown while there is no current list file.
    QCOMPARE(label->text(), QStringLiteral("<None>"));
    // "&Save List" on an empty list asks nothing.
    act(*w, "mnuSaveList")->trigger();
    QVERIFY(m_prompts.asked.empty());

    // Two rows with caption and four sub-items, the last two empty.
    for (const char* word : {"a", "b"}) {
        w->studyList().addRow({word, {"r", "d", "", ""}, false});
    }
    m_prompts.saveAnswers.push_back(path("words.bfg"));
    act(*w, "mnuSaveList")->trigger(); // no current file: "Save Study List As"
    QCOMPARE(m_prompts.asked, std::vector<std::string>{"save"});
    // Each row is its caption and four sub-items joined by '@' and ended by CRLF: "a" with r, d
    // and two empty fields gives "a@r@d@@\r\n".
    QCOMPARE(readFile(path("words.bfg")), std::string("a@r@d@@\r\nb@r@d@@\r\n"));
    QCOMPARE(label->text(), QStringLiteral("words.bfg"));
    // The settings hold the full path of the current list file.
    QCOMPARE(settings::openSettingsStore("lexidori", m_dir->filePath(QStringLiteral("cfg")))
                 ->ReadString(settings::keys::curListFile),
             path("words.bfg").string());

    // The recent file follows "Exit" and opens the list again.
    auto* recent = w->findChild<QAction*>(QStringLiteral("mnuRecentList1"));
    QVERIFY(recent);
    // The recent item's text starts with its "&1 " accelerator.
    QVERIFY(recent->text().startsWith(QStringLiteral("&1 ")));
    auto* file = w->findChild<QMenu*>(QStringLiteral("mnuFile"));
    const QList<QAction*> items = file->actions();
    // The recent item sits two places after Exit, with one action between them.
    QCOMPARE(items.indexOf(recent), items.indexOf(act(*w, "mnuExit")) + 2);
    w->studyList().clear();
    // The list is cleared first, so the rows can only come back from the file.
    recent->trigger();
    QCOMPARE(captions(w->studyList()),
             (std::vector<QString>{QStringLiteral("a"), QStringLiteral("b")}));

    // Ctrl+S now writes the current file; the pop-up's "&Open..." asks.
    w->studyList().addRow({"c", {}, false});
    act(*w, "popStudySave")->trigger();
    // The row "c" with no sub-items is written as "c@@@@", padded to four empty fields, at the end
    // of the current file without a prompt.
    QVERIFY(readFile(path("words.bfg")).ends_with("c@@@@\r\n"));
    act(*w, "popStudyOpen")->trigger();
    // The open prompt was asked; no open answer was queued.
    QCOMPARE(m_prompts.asked.back(), std::string("open"));

    // The recent files are there at the next start.
    w.reset();
    auto again = startWindow();
    QVERIFY(again);
    QVERIFY(again->findChild<QAction*>(QStringLiteral("mnuRecentList1")));
    QVERIFY(again->studyList().empty()); // Auto Open is off by default
}

void MainStudyWindowTest::startupOpensTheArgumentOrTheAutoOpenList() {
    // The upper-case name checks that the ".bfg" match ignores case; folder.bfg is a directory, so
    // reading it as a list fails.
    writeFile(path("WORDS.BFG"), "a@@@@\r\n");
    writeFile(path("stored.bfg"), "s@@@@\r\n");
    fs::create_directory(path("folder.bfg"));
    struct Case {
        const char* what;
        QStringList arguments;
        bool autoOpen;
        std::string stored;
        std::vector<QString> rows;
        int errors;       // said by the Study List
        int windowErrors; // said by the window (the argument's file)
    };
    const QString a = QStringLiteral("a"), s = QStringLiteral("s");
    // Each case gives the arguments, the Auto Open option, the stored current list file and the
    // rows and error counts expected after start-up.
    const std::vector<Case> cases = {
        {"a .bfg argument (any case)",
         {QStringLiteral("WORDS.BFG")},
         true,
         path("stored.bfg"),
         {a},
         0,
         0},
        {"Auto Open", {}, true, path("stored.bfg"), {s}, 0, 0},
        {"Auto Open with a text argument",
         {QStringLiteral("edict")},
         true,
         path("stored.bfg"),
         {s},
         0,
         0},
        {"Auto Open off", {}, false, path("stored.bfg"), {}, 0, 0},
        {"a missing list argument is said, and start-up goes on",
         {QStringLiteral("gone.bfg")},
         true,
         path("stored.bfg"),
         {},
         0,
         1},
        {"a missing Auto Open list is passed over", {}, true, path("gone.bfg"), {}, 0, 0},
        {"an unreadable list is said but start-up goes on", {}, true, path("folder.bfg"), {}, 1, 0},
    };
    for (const Case& c : cases) {
        // Prompts and errors are reset for each case, since every case starts a new window with
        // the same settings folder.
        m_prompts = {};
        m_errors.clear();
        // The options are written before startWindow, because the window reads them at start-up.
        setOptions({{settings::keys::mnuSautoOpen, c.autoOpen}}, c.stored);
        auto w = startWindow(c.arguments);
        QVERIFY2(w, c.what);
        QVERIFY2(captions(w->studyList()) == c.rows, c.what);
        QVERIFY2(m_prompts.asked.empty(), c.what);
        QVERIFY2(static_cast<int>(m_prompts.errors.size()) == c.errors, c.what);
        QVERIFY2(m_errors.size() == c.windowErrors, c.what);
        // Start-up has finished in each case, even those that reported an error.
        QVERIFY2(!w->isStarting(), c.what);
    }
}

void MainStudyWindowTest::closeRequestKeepsTheUsersRows() {
    using Answer = study::StudyPrompts::Answer;
    struct Case {
        const char* what;
        bool autoSave;
        bool opened; // list.bfg opened at start-up
        bool edited; // a row added before the close
        std::optional<fs::path> saveAs;
        std::deque<Answer> saveChanges; // answers to "Save changes?"
        bool turnIntoFolder;            // list.bfg replaced by a folder before the close
        std::vector<std::string> asked;
        bool closes;
        const char* holds; // the file that has the new row afterwards
    };
    const std::vector<Case> cases = {
        {"Auto Save: to the current file", true, true, true, {}, {}, false, {}, true, "list.bfg"},
        {"Auto Save, no current file: Save As",
         true,
         false,
         true,
         path("as.bfg"),
         {},
         false,
         {"save"},
         true,
         "as.bfg"},
        {"Auto Save, Save As cancelled, then Discard",
         true,
         false,
         true,
         std::nullopt,
         {Answer::No},
         false,
         {"save", "save changes"},
         true,
         ""},
        {"Auto Save, Save As cancelled, then Cancel keeps running",
         true,
         false,
         true,
         std::nullopt,
         {Answer::Cancel},
         false,
         {"save", "save changes"},
         false,
         ""},
        {"Auto Save: a failure offers Save As",
         true,
         true,
         true,
         path("rescue.bfg"),
         {},
         true,
         {"save"},
         true,
         "rescue.bfg"},
        {"Auto Save off: Save",
         false,
         true,
         true,
         std::nullopt,
         {Answer::Yes},
         false,
         {"save changes"},
         true,
         "list.bfg"},
        {"Auto Save off: Discard",
         false,
         true,
         true,
         std::nullopt,
         {Answer::No},
         false,
         {"save changes"},
         true,
         ""},
        {"Auto Save off: Cancel keeps running",
         false,
         true,
         true,
         std::nullopt,
         {Answer::Cancel},
         false,
         {"save changes"},
         false,
         ""},
        {"an unchanged list is neither asked about nor written",
         true,
         true,
         false,
         std::nullopt,
         {},
         false,
         {},
         true,
         ""},
    };
    // A list file the program reads but would not write this way: a second
    // row with the same Word and an empty line.
    const std::string original = "a@@@@\r\n\r\na@x@@@\r\n";
    for (const Case& c : cases) {
        // remove_all is used because an earlier case may have turned list.bfg into a folder.
        fs::remove_all(path("list.bfg"));
        writeFile(path("list.bfg"), original);
        m_prompts = {};
        if (c.saveAs) {
            // A missing saveAs leaves no save answer queued, which the cases treat as a cancelled
            // Save As.
            m_prompts.saveAnswers.push_back(*c.saveAs);
        }
        m_prompts.saveChangesAnswers = c.saveChanges;
        // Auto Open is on in every case, so whether list.bfg is opened depends only on the stored
        // current file.
        setOptions(
            {{settings::keys::mnuSautoSave, c.autoSave}, {settings::keys::mnuSautoOpen, true}},
            c.opened ? path("list.bfg").string() : std::string());
        auto w = startWindow();
        QVERIFY2(w, c.what);
        if (c.edited) {
            w->studyList().addRow({"new", {}, false});
        }
        if (c.turnIntoFolder) {
            fs::remove(path("list.bfg"));
            fs::create_directory(path("list.bfg"));
        }
        // The window is shown here because startWindow does not, and close() acts on a shown
        // window.
        w->show();
        QVERIFY(QTest::qWaitForWindowExposed(w.get()));
        QVERIFY2(w->close() == c.closes, c.what);
        // The window stays visible exactly when the close was refused.
        QVERIFY2(w->isVisible() != c.closes, c.what);
        QVERIFY2(m_prompts.asked == c.asked, c.what);
        // Only the case with list.bfg turned into a folder reports an error, from the failed
        // write.
        QVERIFY2(m_prompts.errors.size() == (c.turnIntoFolder ? 1U : 0U), c.what);
        // An empty holds means no file is expected to get the new row; then list.bfg must be byte
        // for byte the original, unless it became a folder.
        if (*c.holds != '\0') {
            QVERIFY2(readFile(path(c.holds)).ends_with("new@@@@\r\n"), c.what);
        } else if (!c.turnIntoFolder) {
            QVERIFY2(readFile(path("list.bfg")) == original, c.what);
        }
        if (!c.closes) {
            // Still running with the rows as they were; a second close
            // request asks again.
            QVERIFY2(captions(w->studyList()).back() == QStringLiteral("new"), c.what);
            QVERIFY2(!w->close(), c.what);
            QVERIFY2(m_prompts.asked.back() == "save changes", c.what);
            // Discard on the third close request lets the window close.
            m_prompts.saveChangesAnswers = {Answer::No};
            QVERIFY2(w->close(), c.what);
        }
        // Destroying the window saves nothing more.
        const auto asked = m_prompts.asked;
        w.reset();
        QVERIFY2(m_prompts.asked == asked, c.what);
    }
}

void MainStudyWindowTest::removeButtonKeepsUnselectedRows() {
    auto w = startWindow();
    QVERIFY(w);
    // Resets the Study List to rows a, b and c, each with four empty sub-items.
    auto fill = [&w] {
        w->studyList().clear();
        for (const char* word : {"a", "b", "c"}) {
            w->studyList().addRow({word, {"", "", "", ""}, false});
        }
    };
    struct Case {
        const char* what;
        std::vector<std::size_t> selected;
        bool removeAllAnswer;
        std::vector<std::string> asked;
        std::vector<QString> left;
    };
    const QString a = QStringLiteral("a"), b = QStringLiteral("b"), c = QStringLiteral("c");
    // Selected rows are removed without a question; with no selection the question names the row
    // count, and only Yes empties the list.
    const std::vector<Case> cases = {
        {"one selected row", {1}, false, {}, {a, c}},
        {"two selected rows", {0, 2}, false, {}, {b}},
        {"no selection, the question answered No", {}, false, {"remove all 3"}, {a, b, c}},
        {"no selection, the question answered Yes", {}, true, {"remove all 3"}, {}},
    };
    auto* remove = w->findChild<QToolButton*>(QStringLiteral("btnSremove"));
    for (const Case& cs : cases) {
        fill();
        for (const std::size_t row : cs.selected) {
            w->studyList().setSelected(row, true);
        }
        m_prompts = {};
        // removeAllAnswer scripts the answer to the remove-all question.
        m_prompts.removeAllAnswer = cs.removeAllAnswer;
        remove->click();
        QVERIFY2(m_prompts.asked == cs.asked, cs.what);
        QVERIFY2(captions(w->studyList()) == cs.left, cs.what);
    }
    // The result lists' X still clears them whatever is selected.
    w->RunSearch(sjis("翻訳"), false, search::SearchTarget::Dictionary);
    QVERIFY(w->dictList().rowCount() > 1);
    w->dictList().setSelected(0, true);
    // The Dictionary List's button clears every row although only the first is selected.
    w->findChild<QToolButton*>(QStringLiteral("btnDremove"))->click();
    QVERIFY(w->dictList().empty());
}

void MainStudyWindowTest::editsRefuseAnotherRowsWord() {
    auto w = startWindow();
    QVERIFY(w);
    for (const char* word : {"a", "b"}) {
        w->studyList().addRow({word, {"", "", "", ""}, false});
    }
    auto* study = w->findChild<app::ResultListWidget*>(QStringLiteral("elstStudy"));
    QAbstractItemModel* model = study->model();
    // Only the Word column is editable in place.
    QVERIFY(model->flags(model->index(0, 0)) & Qt::ItemIsEditable);
    QVERIFY(!(model->flags(model->index(0, 1)) & Qt::ItemIsEditable));
    // Renaming row 1 to "a", row 0's Word, is refused with one error and leaves the row unchanged.
    QVERIFY(!model->setData(model->index(1, 0), QStringLiteral("a"), Qt::EditRole));
    QCOMPARE(m_prompts.errors.size(), std::size_t{1});
    // A Word no other row has is accepted and stored as the bytes sjis gives for it.
    QVERIFY(model->setData(model->index(1, 0), QString::fromUtf8("犬"), Qt::EditRole));
    QCOMPARE(w->studyList().row(1).caption, sjis("犬"));
    // The result lists stay read-only.
    auto* dict = w->findChild<app::ResultListWidget*>(QStringLiteral("elstDict"));
    w->dictList().addRow({"x", {}, false});
    QVERIFY(!(dict->model()->flags(dict->model()->index(0, 0)) & Qt::ItemIsEditable));

    // "&Edit..." on the first selected row.
    w->studyList().setSelected(1, true);
    // editAnswer receives the edit shown for the row and returns it with the definition set to
    // "dog".
    m_prompts.editAnswer = [](const study::StudyEdit& e) {
        study::StudyEdit out = e;
        out.definition = "dog";
        return out;
    };
    act(*w, "popStudyEdit")->trigger();
    QCOMPARE(m_prompts.shownEdit.word, sjis("犬"));
    // The edit also fills the third and fourth sub-items, which were empty, with the values
    // compared here.
    QCOMPARE(w->studyList().row(1).subItems,
             (std::vector<jtext::SjisBytes>{"", "dog", "2500", "3/14/2024 9:05:07 AM"}));
}

void MainStudyWindowTest::autoSortExportAndImport() {
    auto w = startWindow();
    QVERIFY(w);
    for (const char* word : {"b", "c"}) {
        w->studyList().addRow({word, {"", "", "", ""}, false});
    }
    // The header click sorts by Word; "a" added afterwards stays last until Auto Sort is switched
    // on and sorts it to the front.
    w->studyList().clickColumnHeader(0);
    w->studyList().addRow({"a", {"", "", "", ""}, false});
    act(*w, "mnuSautoSort")->trigger();
    QVERIFY(act(*w, "mnuSautoSort")->isChecked());
    QCOMPARE(captions(w->studyList()).front(), QStringLiteral("a"));

    using Choice = study::StudyPrompts::ExchangeChoice;
    // Each exchange answer pairs a file path with a format.
    m_prompts.exchangeAnswers.push_back(Choice{path("out.csv"), study::ExchangeFormat::Csv});
    act(*w, "mnuExportList")->trigger();
    // The CSV starts with a separator line and ends with the row "c" and its four empty fields.
    QVERIFY(readFile(path("out.csv")).starts_with("#separator:comma\r\n"));
    QVERIFY(readFile(path("out.csv")).ends_with("\r\nc,,,,\r\n"));

    // The import file starts with a UTF-8 byte order mark and uses LF line ends; "d" is new and
    // "b" is already in the list.
    writeFile(path("in.tsv"), "\xEF\xBB\xBF"
                              "d\tx\nb\ty\n");
    m_prompts.exchangeAnswers.push_back(Choice{path("in.tsv"), study::ExchangeFormat::Tsv});
    act(*w, "popStudyImport")->trigger();
    // With Auto Sort on, the imported "d" lands after "c", and the repeated "b" is skipped.
    QCOMPARE(captions(w->studyList()),
             (std::vector<QString>{QStringLiteral("a"), QStringLiteral("b"), QStringLiteral("c"),
                                   QStringLiteral("d")}));
    auto* bar = w->findChild<app::StatusBarWidget*>();
    // The status bar states the counts of rows added and skipped.
    QVERIFY2(bar->simpleText().contains(QStringLiteral("added 1, skipped 1")),
             qPrintable(bar->simpleText()));
}

QTEST_MAIN(MainStudyWindowTest)
#include "main_study_window_test.moc"
