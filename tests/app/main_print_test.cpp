// The main window's print commands on the offscreen platform, on copies of
// the fixture dictionaries: which list the File menu and the list buttons
// print, the preview's caption, Print Input Area, page setup and print
// options from the File menu, and the PDF export. Printouts go to PDF files
// read back with pdftotext.

#include "app/main_window.h"
#include "dictionary_folder.h"
#include "input/input_area_widget.h"
#include "input/input_prompts.h"
#include "jtext/qt_text.h"
#include "print_test_support.h"
#include "printing/print_preview_window.h"
#include "printing/print_settings.h"
#include "settings/qsettings_backend.h"
#include "settings/settings_keys.h"
#include "window_test_support.h"

#include <QAction>
#include <QApplication>
#include <QFile>
#include <QLineEdit>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>
#include <QToolButton>

#include <memory>

using namespace lexi;
using app::MainWindow;
using printing::testing::pdfInfo;
using printing::testing::pdfText;

namespace {

using lexi::test::NoInputPrompts;
using lexi::test::sjis;

} // namespace

// Qt Test runs each private slot as a test between init and cleanup, so every test has its own
// temporary dictionary folder, output files and freshly reset scripted print prompts.
class MainPrintTest : public QObject {
    Q_OBJECT

  private slots:
    void init();
    void cleanup();

    void printCommandsPrintTheFocusedListOrTheButtonsList();
    void emptyListPrintsNothing();
    void previewOfKanjiInfo();
    void printInputArea();
    void pageSetupAndPrintOptionsFromTheFileMenu();
    void exportPdfOfTheFocusedList();

  private:
    // Builds, starts and shows a MainWindow that prints through the scripted prompts; it returns
    // null when start-up or exposure fails.
    std::unique_ptr<MainWindow> startWindow();
    // A file name inside the temporary folder, used for every printout and export.
    [[nodiscard]] QString path(const QString& name) const { return m_dir->filePath(name); }
    // Looks for a QAction with the given object name first and then a QToolButton, so menu items
    // and list buttons are driven the same way; if neither exists the test fails, though QFAIL
    // only returns from this helper.
    void trigger(MainWindow& w, const char* name);

    std::unique_ptr<QTemporaryDir> m_dir;
    QString m_oldCwd;
    NoInputPrompts m_inputPrompts;
    // Holds the answers the window's print prompts get, such as printTo and pdfPath, and records
    // what was asked: printerCalls, suggestedNames, option titles and errors.
    printing::testing::ScriptedPrintPrompts m_prompts;
    QStringList m_errors;
};

void MainPrintTest::init() {
    m_dir = std::make_unique<QTemporaryDir>();
    QVERIFY(m_dir->isValid());
    m_oldCwd = lexi::test::enterDictionaryFolder(*m_dir, QStringLiteral(LEXI_TEST_DATA),
                                                 QStringLiteral(LEXI_RADICAL_DATA));
    QVERIFY(!m_oldCwd.isEmpty());
    // Assigning a default value drops answers and records left by the previous test.
    m_prompts = {};
    m_errors.clear();
}

void MainPrintTest::cleanup() {
    QDir::setCurrent(m_oldCwd);
    m_dir.reset();
}

std::unique_ptr<MainWindow> MainPrintTest::startWindow() {
    app::MainWindowEnvironment env;
    env.settingsRoot = m_dir->filePath(QStringLiteral("cfg"));
    env.inputPrompts = &m_inputPrompts;
    env.printPrompts = &m_prompts;
    env.showError = [this](const QString& m) { m_errors << m; };
    auto w = std::make_unique<MainWindow>(env);
    if (!w->runStartup()) {
        qWarning() << "start-up failed" << m_errors;
        return nullptr;
    }
    w->show();
    if (!QTest::qWaitForWindowExposed(w.get())) {
        return nullptr;
    }
    return w;
}

void MainPrintTest::trigger(MainWindow& w, const char* name) {
    if (auto* a = w.findChild<QAction*>(QString::fromLatin1(name))) {
        a->trigger();
    } else if (auto* b = w.findChild<QToolButton*>(QString::fromLatin1(name))) {
        b->click();
    } else {
        QFAIL(name);
    }
}

void MainPrintTest::printCommandsPrintTheFocusedListOrTheButtonsList() {
    auto w = startWindow();
    QVERIFY(w);
    // One search with SearchTarget::Both fills the Dictionary List and Kanji Info.
    w->RunSearch(sjis("うまく翻訳できるかやってみよう。"), false, search::SearchTarget::Both);
    QVERIFY(!w->dictList().empty());
    QVERIFY(!w->kanjiList().empty());
    w->studyList().addRow(
        {sjis("勉強"), {sjis("べんきょう"), sjis("study"), sjis("12"), sjis("2024/05/01")}, false});

    // The Input Area gets text so printing it leaves something to look for in the PDF.
    w->findChild<input::InputAreaWidget*>(QStringLiteral("memoInput"))
        ->setSjisText(sjis("Lesson 12"));
    const QString dict = QStringLiteral("Lexidori - Dictionary List");
    const QString kanji = QStringLiteral("Lexidori - Kanji Info");
    const QString study = QStringLiteral("Lexidori - Study List");
    // focus names the widget focused before the command, command the action or button run, title
    // the expected document name and holds text the printout must contain.
    struct Case {
        const char* focus;
        const char* command;
        QString title;
        const char* holds;
    };
    const Case cases[] = {
        {"elstDict", "mnuPrint", dict, "翻訳"},
        {"elstKanji", "mnuPrint", kanji, "訳"},
        {"elstStudy", "mnuPrint", study, "勉強"},
        {"memoInput", "mnuPrint", QStringLiteral("Lexidori - Input Area"), "Lesson 12"},
        {"memoInput", "btnKprint", kanji, "訳"},
        {"memoInput", "btnDprint", dict, "翻訳"},
        {"elstDict", "btnSprint", study, "勉強"}, // a list's button ignores the focus
    };
    // n numbers the files and is also the expected printer-call count; the third case, for
    // example, prints to print3.pdf and expects three calls.
    int n = 0;
    for (const Case& c : cases) {
        const QString file = path(QStringLiteral("print%1.pdf").arg(++n));
        // Each case prints to its own file, so an earlier printout cannot satisfy a later check.
        m_prompts.printTo = file;
        auto* focus = w->findChild<QWidget*>(QString::fromLatin1(c.focus));
        QVERIFY(focus);
        // The focus is what mnuPrint chooses the list by; the button cases show that the buttons
        // ignore it.
        focus->setFocus();
        trigger(*w, c.command);
        const QString what = QStringLiteral("%1 with the focus in %2")
                                 .arg(QLatin1String(c.command), QLatin1String(c.focus));
        QCOMPARE(m_prompts.printerCalls.size(), static_cast<std::size_t>(n));
        QVERIFY2(m_prompts.printerCalls.back().docName == c.title, qPrintable(what));
        const QString text = pdfText(file);
        // The Input Area prints on the text engine's own pages, without a
        // header line.
        const bool inputArea = c.title.endsWith(QStringLiteral("Input Area"));
        // For the Input Area only the held text is checked, since its pages have no header line
        // carrying the title.
        QVERIFY2((inputArea || text.contains(c.title)) && text.contains(QString::fromUtf8(c.holds)),
                 qPrintable(what + QStringLiteral(": ") + text.left(300)));
        if (inputArea) {
            continue;
        }
        // The 24-column Kanji Info list prints landscape, the others portrait.
        const QStringList size = pdfInfo(file, QStringLiteral("Page size")).split(QLatin1Char(' '));
        QVERIFY(size.size() >= 3);
        const bool landscape = size[0].toDouble() > size[2].toDouble();
        QVERIFY2(landscape == (c.title == kanji), qPrintable(what));
    }
    // None of the seven printouts reported an error.
    QVERIFY(m_prompts.errors.isEmpty());
}

void MainPrintTest::emptyListPrintsNothing() {
    auto w = startWindow();
    QVERIFY(w);
    // No search has run, so the Dictionary List is empty; btnSprint is expected to print nothing
    // too, so the Study List also starts with no rows.
    QVERIFY(w->dictList().empty());
    m_prompts.printTo = path(QStringLiteral("never.pdf"));
    m_prompts.pdfPath = path(QStringLiteral("never-export.pdf"));
    w->findChild<QWidget*>(QStringLiteral("elstDict"))->setFocus();
    // Both a print file and an export path are set, so any command that did act would leave a file
    // or a recorded call.
    for (const char* command : {"mnuPrint", "mnuExportPdf", "btnDprint", "btnSprint"}) {
        trigger(*w, command);
    }
    QVERIFY(m_prompts.printerCalls.empty());
    // suggestedNames records the export's file prompt, so an empty list shows the export never
    // asked.
    QVERIFY(m_prompts.suggestedNames.isEmpty());
    QVERIFY(m_prompts.errors.isEmpty());
    QVERIFY(!QFile::exists(path(QStringLiteral("never.pdf"))));
}

void MainPrintTest::previewOfKanjiInfo() {
    auto w = startWindow();
    QVERIFY(w);
    w->RunSearch(sjis("翻訳"), false, search::SearchTarget::Kanji);
    // Two rows fit on one page, as the page counter below checks.
    QCOMPARE(w->kanjiList().rowCount(), std::size_t{2});
    w->findChild<QWidget*>(QStringLiteral("elstKanji"))->setFocus();
    QString caption;
    QString pageText;
    // The preview runs modally inside trigger, so its checks are queued with a zero timer that
    // fires in the preview's event loop; it reads the caption and page field and then clicks
    // SpeedButton6, which must end the modal run for trigger to return.
    QTimer::singleShot(0, this, [&] {
        auto* preview =
            qobject_cast<printing::PrintPreviewDialog*>(QApplication::activeModalWidget());
        // When no preview is the active modal widget the captures stay empty and the comparisons
        // below fail.
        if (!preview) {
            return;
        }
        caption = preview->windowTitle();
        pageText = preview->findChild<QLineEdit*>(QStringLiteral("EditPageNum"))->text();
        preview->findChild<QToolButton*>(QStringLiteral("SpeedButton6"))->click();
    });
    trigger(*w, "mnuPrintPreview");
    QCOMPARE(caption, QStringLiteral("Print Preview - Kanji Info"));
    QCOMPARE(pageText, QStringLiteral("Page 1 of 1"));
    // The preview is discarded with its call.
    QVERIFY(!w->findChild<printing::PrintPreviewDialog*>());
}

void MainPrintTest::printInputArea() {
    auto w = startWindow();
    QVERIFY(w);
    auto* memo = w->findChild<input::InputAreaWidget*>(QStringLiteral("memoInput"));
    m_prompts.printTo = path(QStringLiteral("input.pdf"));
    // Nothing to print is said, from the button and from Print with the
    // Input Area focused (never a list printed instead).
    memo->setSjisText({});
    memo->setFocus();
    // The button and Print with the Input Area focused each give one error, hence two identical
    // messages and no printer call.
    trigger(*w, "SpeedButton14");
    trigger(*w, "mnuPrint");
    QVERIFY(m_prompts.printerCalls.empty());
    QCOMPARE(m_prompts.errors,
             QStringList(2, QStringLiteral("Nothing to print: the Input Area is empty.")));
    // The errors are cleared so the unwritable-file case below counts its own error alone.
    m_prompts.errors.clear();

    // Two lines joined by CRLF; both must show up in the PDF.
    memo->setSjisText(sjis("上手く翻訳できるかやってみよう。\r\nLesson 12"));
    trigger(*w, "SpeedButton14");
    QCOMPARE(m_prompts.printerCalls.size(), std::size_t{1});
    QCOMPARE(m_prompts.printerCalls[0].docName, QStringLiteral("Lexidori - Input Area"));
    const QString text = pdfText(path(QStringLiteral("input.pdf")));
    QVERIFY2(text.contains(QString::fromUtf8("上手く翻訳できるかやってみよう。")) &&
                 text.contains(QStringLiteral("Lesson 12")),
             qPrintable(text));

    // A file that cannot be written is reported.
    m_prompts.printTo = path(QStringLiteral("missing-folder/input.pdf"));
    trigger(*w, "SpeedButton14");
    QCOMPARE(m_prompts.errors.size(), 1);
    QVERIFY(m_prompts.errors[0].contains(QStringLiteral("missing-folder/input.pdf")));
}

void MainPrintTest::pageSetupAndPrintOptionsFromTheFileMenu() {
    auto w = startWindow();
    QVERIFY(w);
    // setupAnswer acts on the printer passed to the page setup prompt, turning it to landscape.
    m_prompts.setupAnswer = [](QPrinter& printer) {
        printer.setPageOrientation(QPageLayout::Landscape);
    };
    trigger(*w, "mnuPageSetup");
    // optionsAnswer sets the title; optionTitles records the title shown when the options prompt
    // opened, "(each list's own name)" since none was set yet.
    m_prompts.optionsAnswer = [](printing::PrintSettings& s) { s.title = "Unit 5"; };
    trigger(*w, "mnuPrintOptions");
    QCOMPARE(m_prompts.optionTitles, QStringList{QStringLiteral("(each list's own name)")});

    // Kept under the fixed key, whatever the program's own key is.
    const auto store = settings::openSettingsStore(settings::keys::kListPrintKey,
                                                   m_dir->filePath(QStringLiteral("cfg")));
    const printing::PrintSettings stored = printing::ReadPrintSettings(*store);
    // The one landscape answer from page setup is stored for both the list orientation and the
    // Kanji Info orientation.
    QCOMPARE(stored.orientation, printing::Orientation::Landscape);
    QCOMPARE(stored.kanjiOrientation, printing::Orientation::Landscape);
    QCOMPARE(stored.title, std::optional<std::string>("Unit 5"));

    // The stored title heads every list's printout now.
    w->studyList().addRow({sjis("勉強"), {sjis("べんきょう")}, false});
    m_prompts.printTo = path(QStringLiteral("study.pdf"));
    trigger(*w, "btnSprint");
    // The stored title is the document name in place of "Lexidori - Study List".
    QCOMPARE(m_prompts.printerCalls.back().docName, QStringLiteral("Unit 5"));
    QVERIFY(pdfText(path(QStringLiteral("study.pdf"))).contains(QStringLiteral("Unit 5")));
}

void MainPrintTest::exportPdfOfTheFocusedList() {
    auto w = startWindow();
    QVERIFY(w);
    w->RunSearch(sjis("翻訳"), false, search::SearchTarget::Dictionary);
    w->findChild<QWidget*>(QStringLiteral("elstDict"))->setFocus();
    const QString file = path(QStringLiteral("dict.pdf"));
    m_prompts.pdfPath = file;
    trigger(*w, "mnuExportPdf");
    // The suggested export name is the list's document name with ".pdf" added.
    QCOMPARE(m_prompts.suggestedNames,
             QStringList{QStringLiteral("Lexidori - Dictionary List.pdf")});
    QVERIFY(m_prompts.errors.isEmpty());
    // The PDF's Title metadata holds the document name.
    QCOMPARE(pdfInfo(file, QStringLiteral("Title")), QStringLiteral("Lexidori - Dictionary List"));
    const QString text = pdfText(file);
    QVERIFY2(text.contains(QString::fromUtf8("翻訳")) && text.contains(QStringLiteral("Reading")),
             qPrintable(text));
    // The export does not go through the printer prompt.
    QVERIFY(m_prompts.printerCalls.empty());
}

QTEST_MAIN(MainPrintTest)
#include "main_print_test.moc"
