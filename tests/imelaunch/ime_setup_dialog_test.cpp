// The setup dialog "Setup Japanese Font Display System" on the offscreen
// platform: its controls, OK and Cancel, and "&Browse...".

#include "imelaunch/ime_setup_dialog.h"

#include <QAbstractProxyModel>
#include <QApplication>
#include <QCheckBox>
#include <QFile>
#include <QFileDialog>
#include <QFileSystemModel>
#include <QFontMetrics>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QScopeGuard>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>

#include <functional>

using lexi::imelaunch::DisplaySystemSettings;
using lexi::imelaunch::TdlgIMEsetup;

namespace {

// Runs `answer` on the next modal dialog once it is shown.
void whenModalShown(std::function<void(QWidget*)> answer) {
    // The zero-delay timer queues the answer until the event loop next runs, which happens inside
    // the modal loop the caller starts next. QTRY_VERIFY then polls until that dialog is the
    // active modal widget.
    QTimer::singleShot(0, [answer = std::move(answer)] {
        QTRY_VERIFY(QApplication::activeModalWidget() != nullptr);
        answer(QApplication::activeModalWidget());
    });
}

// Looks a control up by object name and warns with that name when it is missing. A renamed control
// then shows in the log before its null pointer is used.
template <typename W> W* child(QWidget* parent, const char* name) {
    W* w = parent->findChild<W*>(QString::fromLatin1(name));
    if (!w) {
        qWarning() << "no control" << name;
    }
    return w;
}

} // namespace

class ImeSetupDialogTest : public QObject {
    Q_OBJECT

  private slots:
    void controlsShowTheSettings();
    void okGivesTheTextsAsTypedAndCancelGivesNothing();
    void browseOffersExecutablesAndTakesTheChosenPath();
};

void ImeSetupDialogTest::controlsShowTheSettings() {
    // Auto close is true and auto run is false, so a check box wired to the wrong field fails. The
    // window name keeps its blanks to show it is displayed untrimmed.
    const DisplaySystemSettings current{"/opt/jwin/jwin", " jwin ", true, false};
    // Both values of canClose are tried, because the extra label below must appear only when
    // canClose is false.
    for (const bool canClose : {true, false}) {
        TdlgIMEsetup dialog(current, canClose);
        QCOMPARE(dialog.windowTitle(), QStringLiteral("Setup Japanese Font Display System"));
        // Equal minimum and maximum sizes mean the dialog cannot be resized.
        QCOMPARE(dialog.minimumSize(), dialog.maximumSize());
        QVERIFY(dialog.width() >= 312 && dialog.height() >= 188);
        // The title fits on the title bar beside its icon and close button.
        QFont bold = QGuiApplication::font();
        bold.setBold(true);
        QVERIFY(dialog.width() >= QFontMetrics(bold).horizontalAdvance(dialog.windowTitle()) + 100);

        QCOMPARE(child<QCheckBox>(&dialog, "chkAutoRunIME")->text(),
                 QStringLiteral("Auto &Run IME on Startup"));
        QVERIFY(!child<QCheckBox>(&dialog, "chkAutoRunIME")->isChecked());
        QCOMPARE(child<QLineEdit>(&dialog, "txtIMEpath")->text(), QStringLiteral("/opt/jwin/jwin"));
        QCOMPARE(child<QPushButton>(&dialog, "Button1")->text(), QStringLiteral("&Browse..."));
        QCOMPARE(child<QCheckBox>(&dialog, "chkIMEautoclose")->text(),
                 QStringLiteral("&Auto Close on Exit"));
        QVERIFY(child<QCheckBox>(&dialog, "chkIMEautoclose")->isChecked());
        QCOMPARE(child<QLabel>(&dialog, "Label2")->text(), QStringLiteral("Window Name:"));
        QCOMPARE(child<QLineEdit>(&dialog, "txtIMEwindow")->text(), QStringLiteral(" jwin "));
        QVERIFY(child<QPushButton>(&dialog, "OKBtn")->isDefault());
        QCOMPARE(child<QPushButton>(&dialog, "CancelBtn")->text(), QStringLiteral("Cancel"));
        // Where no window list exists the dialog says that nothing is closed.
        QCOMPARE(dialog.findChild<QLabel*>(QStringLiteral("lblNoWindowList")) != nullptr,
                 !canClose);
    }
}

void ImeSetupDialogTest::okGivesTheTextsAsTypedAndCancelGivesNothing() {
    const DisplaySystemSettings current{"/old", "old", false, false};
    for (const bool ok : {true, false}) {
        // The answer is queued before edit opens the dialog. It types a path with blanks, a
        // semicolon and non-Latin text, ticks both boxes, then clicks OK or Cancel.
        whenModalShown([ok](QWidget* dialog) {
            child<QLineEdit>(dialog, "txtIMEpath")->setText(QStringLiteral(" /opt/a b;c/日本 "));
            child<QLineEdit>(dialog, "txtIMEwindow")->setText(QStringLiteral(" Japanese , jwin "));
            child<QCheckBox>(dialog, "chkIMEautoclose")->setChecked(true);
            child<QCheckBox>(dialog, "chkAutoRunIME")->setChecked(true);
            QTest::mouseClick(child<QPushButton>(dialog, ok ? "OKBtn" : "CancelBtn"),
                              Qt::LeftButton);
        });
        // Returns only after the queued answer has clicked a button. Cancel is expected to give an
        // empty optional, and OK the settings as typed.
        const auto chosen = TdlgIMEsetup::edit(current, true, nullptr);
        if (!ok) {
            QVERIFY(!chosen);
            continue;
        }
        QVERIFY(chosen);
        // The texts must come back exactly as typed, with leading and trailing blanks kept.
        QCOMPARE(chosen->IMEpath, std::string(" /opt/a b;c/日本 "));
        QCOMPARE(chosen->IMEwindow, std::string(" Japanese , jwin "));
        QVERIFY(chosen->IMEautoClose);
        QVERIFY(chosen->chkAutoRunIME);
    }
}

void ImeSetupDialogTest::browseOffersExecutablesAndTakesTheChosenPath() {
    QTemporaryDir dir;
    QVERIFY(dir.isValid());
    const QString program = dir.filePath(QStringLiteral("jwin helper"));
    {
        QFile f(program);
        QVERIFY(f.open(QIODevice::WriteOnly));
        f.write("#!/bin/sh\n");
    }
    // Only the owner execute bit marks this file as a program; its name has no extension. The
    // dialog's listing must therefore go by permission, not by the name pattern.
    QVERIFY(QFile::setPermissions(program, QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner));
    QFile notAProgram(dir.filePath(QStringLiteral("notes.txt")));
    QVERIFY(notAProgram.open(QIODevice::WriteOnly));
    notAProgram.close();

    // An empty window name with a path of "/old", which the cancelled pass must leave in place.
    TdlgIMEsetup setup({"/old", "", false, false}, true);
    setup.show();
    // The setup dialog must be on screen before its button can be clicked.
    QVERIFY(QTest::qWaitForWindowExposed(&setup));
    // The first pass cancels the file dialog and the path must stay "/old". The second types the
    // program's path and accepts.
    for (const bool choose : {false, true}) {
        bool seen = false;
        whenModalShown([&](QWidget* modal) {
            auto* files = qobject_cast<QFileDialog*>(modal);
            QVERIFY(files);
            seen = true;
            // A failed check still closes the dialog, so the test goes on.
            const auto close = qScopeGuard([files] {
                if (files->isVisible()) {
                    files->reject();
                }
            });
            QCOMPARE(files->objectName(), QStringLiteral("exeOpenDialog"));
            QCOMPARE(files->windowTitle(), QStringLiteral("Select Program To Run"));
            QCOMPARE(files->fileMode(), QFileDialog::ExistingFile);
            // The file dialog is expected to open at the filesystem root, not in the current
            // folder.
            QCOMPARE(files->directory().absolutePath(), QDir::rootPath());
            QCOMPARE(files->nameFilters(),
                     (QStringList{QStringLiteral("Executable (*.exe)"),
                                  QStringLiteral("All Executable Files (*)")}));
            QCOMPARE(files->selectedNameFilter(), QStringLiteral("All Executable Files (*)"));
            // The folder lists the program, not the file beside it that
            // cannot be run.
            files->setDirectory(dir.path());
            // The dialog's rows come from a proxy over a QFileSystemModel. The folder's source
            // index is mapped through the proxy to get the parent whose rows the dialog shows.
            const auto* model = qobject_cast<QFileSystemModel*>(files->proxyModel()->sourceModel());
            QVERIFY(model);
            const QModelIndex folder = files->proxyModel()->mapFromSource(model->index(dir.path()));
            // QTRY_COMPARE waits because the file system model fills in the background. One row
            // means notes.txt is hidden, although it matches the selected "*" filter.
            QTRY_COMPARE(files->proxyModel()->rowCount(folder), 1);
            QCOMPARE(files->proxyModel()->index(0, 0, folder).data().toString(),
                     QStringLiteral("jwin helper"));
            if (choose) {
                // As typed into the file name box.
                auto* name = files->findChild<QLineEdit*>(QStringLiteral("fileNameEdit"));
                QVERIFY(name);
                name->setText(program);
                // Accepting while the name box holds the path makes that text the chosen file.
                QMetaObject::invokeMethod(files, "accept");
            } else {
                files->reject();
            }
        });
        // The click opens the file dialog modally and returns only after the queued answer has
        // closed it. That is why seen and the path can be checked right after.
        QTest::mouseClick(child<QPushButton>(&setup, "Button1"), Qt::LeftButton);
        QVERIFY(seen);
        QCOMPARE(child<QLineEdit>(&setup, "txtIMEpath")->text(),
                 choose ? program : QStringLiteral("/old"));
    }
}

QTEST_MAIN(ImeSetupDialogTest)
#include "ime_setup_dialog_test.moc"
