// The Study List's dialogs on the offscreen platform: the edit dialog's
// controls and what it gives back, and the titles, filters and buttons of
// the questions the file commands ask.

#include "jtext/qt_text.h"
#include "jtext/unicode_bridge.h"
#include "study/study_dialogs_dialog.h"
#include "study/study_file.h"

#include <QApplication>
#include <QDateEdit>
#include <QDir>
#include <QFileDialog>
#include <QLabel>
#include <QLineEdit>
#include <QMessageBox>
#include <QPushButton>
#include <QSpinBox>
#include <QTemporaryDir>
#include <QTest>
#include <QTimeEdit>
#include <QTimer>

#include <filesystem>
#include <functional>

using namespace lexi::study;

namespace {

// Builds one edit row: Shift-JIS word and reading, an ASCII definition, a frequency inside the
// spin box's 0..9999 range, and a date-time with nonzero seconds, so the date and time controls
// each have a value to check.
StudyEdit sampleFields() {
    StudyEdit e;
    e.word = lexi::jtext::Utf8ToSjis("犬");
    e.reading = lexi::jtext::Utf8ToSjis("いぬ");
    e.definition = "dog";
    e.frequency = 1234;
    e.dateAdded = DateTime{2024, 3, 14, 9, 5, 7, 0};
    return e;
}

// Runs inspect on the next modal dialog once it is up, then closes it.
void whenModalShows(const std::function<void(QWidget*)>& inspect) {
    // The zero-delay timer runs only once the event loop turns, which a blocking dialog call
    // starts. Call this before the call that opens the dialog. `inspect` is captured by value
    // because the timer fires after this function has returned.
    QTimer::singleShot(0, [inspect] {
        QWidget* w = QApplication::activeModalWidget();
        if (!w) {
            // No modal widget yet means the dialog's own loop has not shown it. The check is
            // queued again for the next pass instead of waiting here, which would block the loop
            // that has to show the dialog.
            whenModalShows(inspect);
            return;
        }
        inspect(w);
    });
}

} // namespace

// Each private slot is a test function. QTEST_MAIN runs them in the order they are declared, each
// building its own dialogs.
class StudyDialogsTest : public QObject {
    Q_OBJECT

  private slots:
    void editDialogShowsTheRow();
    void editDialogKeepsUnreadTextsUnlessEdited();
    void editDialogOkAndCancel();
    void editDialogSaysWhatShiftJisCannotHold();
    void questionsHaveTheirTitlesAndFilters();
    void exportFilterGivesTheFormatAndSuffix();
    void removeAllAndSaveChangesQuestions();
};

// Controls are found by object name, so renaming one in the dialog breaks these lookups.
void StudyDialogsTest::editDialogShowsTheRow() {
    const StudyListEditDialog dialog(sampleFields(), StudyColumnCaptions());
    QCOMPARE(dialog.windowTitle(), QStringLiteral("Study List Edit"));
    QVERIFY(dialog.isModal());
    // Object name paired with the caption the default StudyColumnCaptions gives it.
    const std::pair<const char*, const char*> labels[] = {{"lblWord", "Word/Kanji:"},
                                                          {"lblRead", "Reading:"},
                                                          {"lblDef", "Definition:"},
                                                          {"lblFreq", "Frequency:"},
                                                          {"lblDate", "Date Added:"}};
    for (const auto& [name, text] : labels) {
        auto* label = dialog.findChild<QLabel*>(QString::fromLatin1(name));
        // On failure QVERIFY2 leaves the test function, so the label is never dereferenced when
        // missing.
        QVERIFY2(label, name);
        QCOMPARE(label->text(), QString::fromLatin1(text));
    }
    QCOMPARE(dialog.findChild<QLineEdit*>(QStringLiteral("txtWord"))->text(),
             QString::fromUtf8("犬"));
    QCOMPARE(dialog.findChild<QLineEdit*>(QStringLiteral("txtRead"))->text(),
             QString::fromUtf8("いぬ"));
    QCOMPARE(dialog.findChild<QLineEdit*>(QStringLiteral("txtDef"))->text(), QStringLiteral("dog"));
    auto* freq = dialog.findChild<QSpinBox*>(QStringLiteral("spnFreq"));
    QCOMPARE(freq->value(), 1234);
    // The spin box limits the frequency to 0..9999 and steps by 10.
    QCOMPARE(freq->minimum(), 0);
    QCOMPARE(freq->maximum(), 9999);
    QCOMPARE(freq->singleStep(), 10);
    // The one dateAdded value is split across two controls: the date goes to edtDate and the time
    // of day to edtTime.
    QCOMPARE(dialog.findChild<QDateEdit*>(QStringLiteral("edtDate"))->date(), QDate(2024, 3, 14));
    QCOMPARE(dialog.findChild<QTimeEdit*>(QStringLiteral("edtTime"))->time(), QTime(9, 5, 7));
}

// The keep flags ask fields() to keep the row's original frequency and date texts. Editing the
// word leaves them set. After the spin box and the time edit change, both come back false and the
// edited values are used instead.
void StudyDialogsTest::editDialogKeepsUnreadTextsUnlessEdited() {
    StudyEdit shown = sampleFields();
    shown.keepFrequencyText = true;
    shown.keepDateText = true;
    StudyListEditDialog dialog(shown, StudyColumnCaptions());
    dialog.findChild<QLineEdit*>(QStringLiteral("txtWord"))->setText(QString::fromUtf8("猫"));
    StudyEdit out = dialog.fields();
    QCOMPARE(out.word, lexi::jtext::Utf8ToSjis("猫"));
    QVERIFY(out.keepFrequencyText);
    QVERIFY(out.keepDateText);

    dialog.findChild<QSpinBox*>(QStringLiteral("spnFreq"))->setValue(40);
    dialog.findChild<QTimeEdit*>(QStringLiteral("edtTime"))->setTime(QTime(10, 0, 0));
    out = dialog.fields();
    QCOMPARE(out.frequency, 40);
    QVERIFY(!out.keepFrequencyText);
    QVERIFY(!out.keepDateText);
    // The date comes from edtDate and the time from edtTime; the new time 10:00:00 carries no
    // seconds or milliseconds.
    QCOMPARE(out.dateAdded, (DateTime{2024, 3, 14, 10, 0, 0, 0}));
}

// edit() blocks while the dialog is open, so the inspector is queued first. OK gives back the
// edited fields, including the new definition; Cancel gives nothing.
void StudyDialogsTest::editDialogOkAndCancel() {
    for (const bool ok : {true, false}) {
        whenModalShows([ok](QWidget* w) {
            w->findChild<QLineEdit*>(QStringLiteral("txtDef"))->setText(QStringLiteral("hound"));
            w->findChild<QPushButton*>(ok ? QStringLiteral("btnOK") : QStringLiteral("btnCancel"))
                ->click();
        });
        const auto result =
            StudyListEditDialog::edit(sampleFields(), StudyColumnCaptions(), nullptr);
        QCOMPARE(result.has_value(), ok);
        if (ok) {
            QCOMPARE(result->definition, std::string("hound"));
        }
    }
}

// show() is needed because a child label only reports isVisible once its window is shown.
void StudyDialogsTest::editDialogSaysWhatShiftJisCannotHold() {
    StudyListEditDialog dialog(sampleFields(), StudyColumnCaptions());
    dialog.show();
    auto* note = dialog.findChild<QLabel*>(QStringLiteral("lblReplaced"));
    QVERIFY(note);
    QVERIFY(note->isHidden());
    // The sample row is all Shift-JIS, so nothing is counted and the note stays hidden.
    QCOMPARE(dialog.fields().replaced, std::size_t{0});
    // 𠮷 is outside Shift-JIS, 〓 typed by the user is not counted.
    dialog.findChild<QLineEdit*>(QStringLiteral("txtWord"))
        ->setText(QString::fromUtf8("\xF0\xA0\xAE\xB7田さん〓"));
    // Two characters fall outside Shift-JIS: 𠮷 in the word and the emoji here. The note updates as
    // each text changes.
    dialog.findChild<QLineEdit*>(QStringLiteral("txtDef"))
        ->setText(QString::fromUtf8("\xF0\x9F\x98\x80"));
    QVERIFY(note->isVisible());
    QVERIFY2(note->text().startsWith(QStringLiteral("2 characters Shift-JIS cannot hold")),
             qPrintable(note->text()));
    const StudyEdit out = dialog.fields();
    QCOMPARE(out.replaced, std::size_t{2});
    // The unheld 𠮷 comes out as 〓, the same bytes as the 〓 the user typed. The count therefore
    // cannot be read back from the bytes and comes from the dialog.
    QCOMPARE(out.word, lexi::jtext::Utf8ToSjis("〓田さん〓"));
    dialog.findChild<QLineEdit*>(QStringLiteral("txtDef"))->setText(QStringLiteral("dog"));
    // Setting the definition back to plain text drops the count to 1, with the singular wording.
    QVERIFY(note->text().startsWith(QStringLiteral("1 character Shift-JIS cannot hold")));
}

// StudyDialogs reads the current list through a callback. It captures currentList by reference, so
// later assignments change which folder the dialogs open in, with no need to register again.
void StudyDialogsTest::questionsHaveTheirTitlesAndFilters() {
    StudyDialogs dialogs(nullptr);
    // The file dialogs open in the folder of the current list.
    QTemporaryDir listFolder;
    QVERIFY(listFolder.isValid());
    // words.bfg is never created; only its folder is used.
    std::filesystem::path currentList =
        lexi::jtext::toPath(listFolder.filePath(QStringLiteral("words.bfg")));
    dialogs.setCurrentFile([&currentList] { return currentList; });
    struct Case {
        const char* title;
        QStringList filters;
        QFileDialog::AcceptMode mode;
        QString suffix;
        std::function<bool()> ask; // true when the answer was "nothing"
    };
    const QStringList bfg{QStringLiteral("Study List (*.bfg)")};
    const std::vector<Case> cases = {
        {"Select Study List to Open", bfg, QFileDialog::AcceptOpen, QStringLiteral("bfg"),
         [&] { return !dialogs.chooseListToOpen(); }},
        {"Save Study List As", bfg, QFileDialog::AcceptSave, QStringLiteral("bfg"),
         [&] { return !dialogs.chooseListToSave(); }},
        {"Export Study List", exportNameFilters(), QFileDialog::AcceptSave, QStringLiteral("tsv"),
         [&] { return !dialogs.chooseExportFile(); }},
        {"Import Study List", importNameFilters(), QFileDialog::AcceptOpen, QString(),
         [&] { return !dialogs.chooseImportFile(); }},
    };
    // For each chooser the inspector records the file dialog's properties and rejects it. The
    // chooser then has to return nothing, which makes ask() true.
    for (const Case& c : cases) {
        QString title;
        QStringList filters;
        QFileDialog::AcceptMode mode{};
        QString suffix;
        QString folder;
        whenModalShows([&](QWidget* w) {
            // qobject_cast gives null when the modal widget is not a file dialog. QVERIFY then
            // records the failure and leaves the lambda.
            auto* d = qobject_cast<QFileDialog*>(w);
            QVERIFY(d);
            folder = d->directory().absolutePath();
            title = d->windowTitle();
            filters = d->nameFilters();
            mode = d->acceptMode();
            suffix = d->defaultSuffix();
            d->reject();
        });
        QVERIFY2(c.ask(), c.title);
        QCOMPARE(title, QString::fromLatin1(c.title));
        QCOMPARE(filters, c.filters);
        QCOMPARE(mode, c.mode);
        QCOMPARE(suffix, c.suffix);
        QCOMPARE(folder, QDir(listFolder.path()).absolutePath());
    }
    // Without a current list (or with its folder gone): the working folder.
    for (const std::filesystem::path& list :
         {std::filesystem::path(), currentList.parent_path() / "gone" / "words.bfg"}) {
        // Both an empty path and a path inside a folder that does not exist make the save dialog
        // open in the working folder.
        currentList = list;
        QString folder;
        whenModalShows([&folder](QWidget* w) {
            auto* d = qobject_cast<QFileDialog*>(w);
            QVERIFY(d);
            folder = d->directory().absolutePath();
            d->reject();
        });
        QVERIFY(!dialogs.chooseListToSave());
        QCOMPARE(folder, QDir::current().absolutePath());
    }

    // The three message-box buttons map one to one onto the answers askAppend returns.
    const std::pair<QMessageBox::StandardButton, StudyPrompts::Answer> answers[] = {
        {QMessageBox::Yes, StudyPrompts::Answer::Yes},
        {QMessageBox::No, StudyPrompts::Answer::No},
        {QMessageBox::Cancel, StudyPrompts::Answer::Cancel}};
    for (const auto& [button, answer] : answers) {
        QString text;
        // A copy of the binding is captured, because C++17 lambdas cannot capture structured
        // bindings.
        const QMessageBox::StandardButton press = button;
        whenModalShows([&text, press](QWidget* w) {
            auto* box = qobject_cast<QMessageBox*>(w);
            QVERIFY(box);
            text = box->text();
            box->button(press)->click();
        });
        QCOMPARE(dialogs.askAppend(), answer);
        QCOMPARE(text, QStringLiteral("Append to current Study List?"));
    }
}

void StudyDialogsTest::exportFilterGivesTheFormatAndSuffix() {
    QCOMPARE(exportNameFilters(),
             (QStringList{QStringLiteral("Tab-separated text (*.tsv *.txt)"),
                          QStringLiteral("CSV (*.csv)"), QStringLiteral("JSON (*.json)")}));
    // Import offers the first two filters only: TSV and CSV, without JSON.
    QCOMPARE(importNameFilters(), exportNameFilters().mid(0, 2));
    StudyDialogs dialogs(nullptr);
    const std::pair<int, ExchangeFormat> filters[] = {
        {0, ExchangeFormat::Tsv}, {1, ExchangeFormat::Csv}, {2, ExchangeFormat::Json}};
    const QString suffixes[] = {QStringLiteral("tsv"), QStringLiteral("csv"),
                                QStringLiteral("json")};
    QTemporaryDir dir;
    for (const auto& [index, format] : filters) {
        QString suffix;
        // The init-capture copies index for the same reason as `press` above.
        whenModalShows([&, i = index](QWidget* w) {
            auto* d = qobject_cast<QFileDialog*>(w);
            QVERIFY(d);
            // selectNameFilter does not emit filterSelected by itself, so the signal is emitted by
            // hand. StudyDialogs then updates the default suffix, which is read right after.
            d->selectNameFilter(exportNameFilters()[i]);
            emit d->filterSelected(exportNameFilters()[i]);
            suffix = d->defaultSuffix();
            // The chosen name "out" has no extension, so the accepted path gains the filter's
            // suffix, e.g. out.csv for index 1.
            d->selectFile(dir.filePath(QStringLiteral("out")));
            static_cast<QDialog*>(d)->accept(); // QFileDialog::accept checks the name
        });
        const auto choice = dialogs.chooseExportFile();
        QVERIFY(choice);
        QCOMPARE(choice->format, format);
        QCOMPARE(suffix, suffixes[index]);
        QCOMPARE(QString::fromStdString(choice->path.filename().string()),
                 QStringLiteral("out.") + suffixes[index]);
    }
}

// The row count appears in the remove-all question, and No is its default button, so pressing
// Enter does not remove anything.
void StudyDialogsTest::removeAllAndSaveChangesQuestions() {
    StudyDialogs dialogs(nullptr);
    for (const auto& [button, yes] :
         {std::pair{QMessageBox::Yes, true}, {QMessageBox::No, false}}) {
        QString text;
        const QMessageBox::StandardButton press = button;
        whenModalShows([&text, press](QWidget* w) {
            auto* box = qobject_cast<QMessageBox*>(w);
            QVERIFY(box);
            text = box->text();
            QCOMPARE(box->defaultButton(), box->button(QMessageBox::No));
            box->button(press)->click();
        });
        QCOMPARE(dialogs.confirmRemoveAll(23), yes);
        QCOMPARE(text, QStringLiteral("Remove all 23 rows from the Study List?"));
    }
    // In the unsaved-changes question, Save answers Yes, Discard answers No and Cancel answers
    // Cancel.
    const std::pair<QMessageBox::StandardButton, StudyPrompts::Answer> answers[] = {
        {QMessageBox::Save, StudyPrompts::Answer::Yes},
        {QMessageBox::Discard, StudyPrompts::Answer::No},
        {QMessageBox::Cancel, StudyPrompts::Answer::Cancel}};
    for (const auto& [button, answer] : answers) {
        QString text;
        const QMessageBox::StandardButton press = button;
        whenModalShows([&text, press](QWidget* w) {
            auto* box = qobject_cast<QMessageBox*>(w);
            QVERIFY(box);
            text = box->text();
            box->button(press)->click();
        });
        QCOMPARE(dialogs.askSaveChanges(), answer);
        QCOMPARE(text, QStringLiteral("The Study List has changes that are not saved."));
    }
}

// QTEST_MAIN makes the QApplication and runs the slots. The .moc include is needed because the
// Q_OBJECT class is declared in this .cpp file.
QTEST_MAIN(StudyDialogsTest)
#include "study_dialogs_dialog_test.moc"
