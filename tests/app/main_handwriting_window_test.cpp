// "Draw Kanji" in the main window on the offscreen platform: the menu item
// and its tool window, a chosen candidate inserted into the Input Area at
// the caret (over the selection), the second action listing the kanji in
// Kanji Info, and a missing model said in the pad while the rest works.

#include "../handwriting/fake_recognizer.h"
#include "app/main_window.h"
#include "dictionary_folder.h"
#include "handwriting/handwriting_pad_widget.h"
#include "handwriting/zinnia_recognizer.h"
#include "input/input_area_widget.h"
#include "main_fixture.h"
#include "window_test_support.h"

#include <QAction>
#include <QApplication>
#include <QContextMenuEvent>
#include <QLabel>
#include <QMenu>
#include <QTemporaryDir>
#include <QTest>
#include <QToolButton>

#include <memory>

using namespace lexi;
using app::MainWindow;
using handwriting::HandwritingPadWidget;
using handwriting::testing::FakeRecognizer;
using lexi::test::captions;
using lexi::test::sjis;

// Qt Test runs each private slot as a test, calling init before and cleanup after every one, so
// each test starts from a fresh copy of the dictionary folder, no errors and a zero recognizer
// count.
class MainHandwritingWindowTest : public QObject {
    Q_OBJECT

  private slots:
    void init();
    void cleanup();

    void menuItemShowsAndHidesThePad();
    void candidatesGoToTheInputAreaAndKanjiInfo();
    void missingModelIsSaidInThePad();

  private:
    // Builds, starts and shows a MainWindow whose recognizer factory is make, wrapped so every
    // call is counted; it returns null when start-up or exposure fails, which is why every test
    // QVERIFYs the result first.
    std::unique_ptr<MainWindow>
    startWindow(std::function<std::unique_ptr<handwriting::StrokeRecognizer>()> make);
    // Draws one horizontal stroke on the pad's canvas with a press, a move and a release of the
    // left button.
    void drawStroke(HandwritingPadWidget& pad);

    std::unique_ptr<QTemporaryDir> m_dir;
    QString m_oldCwd;
    lexi::test::CountingProgress m_progress;
    lexi::test::NoInputPrompts m_inputPrompts;
    // Collects what the window passes to env.showError, so a test can tell whether anything went
    // to a box rather than to the pad.
    QStringList m_errors;
    // Counts calls of the window's makeRecognizer; init sets it back to zero so each test counts
    // only its own window.
    int m_recognizersMade = 0;
};

void MainHandwritingWindowTest::init() {
    m_dir = std::make_unique<QTemporaryDir>();
    QVERIFY(m_dir->isValid());
    // The returned previous working directory is empty on failure and is what cleanup restores.
    m_oldCwd = test::enterDictionaryFolder(*m_dir, QStringLiteral(LEXI_TEST_DATA),
                                           QStringLiteral(LEXI_RADICAL_DATA));
    QVERIFY(!m_oldCwd.isEmpty());
    m_errors.clear();
    m_recognizersMade = 0;
}

void MainHandwritingWindowTest::cleanup() {
    // The working directory saved by init is restored before the temporary folder is deleted.
    QDir::setCurrent(m_oldCwd);
    m_dir.reset();
}

std::unique_ptr<MainWindow> MainHandwritingWindowTest::startWindow(
    std::function<std::unique_ptr<handwriting::StrokeRecognizer>()> make) {
    app::MainWindowEnvironment env;
    env.settingsRoot = m_dir->filePath(QStringLiteral("cfg"));
    env.indexProgress = &m_progress;
    env.inputPrompts = &m_inputPrompts;
    env.showError = [this](const QString& m) { m_errors << m; };
    // The wrapper counts before delegating, and captures make by value so the factory outlives
    // this call.
    env.makeRecognizer = [this, make] {
        ++m_recognizersMade;
        return make();
    };
    auto w = std::make_unique<MainWindow>(env);
    // On a failed start-up the collected errors are logged, so the failing test shows why.
    if (!w->runStartup()) {
        qWarning() << "start-up failed" << m_errors;
        return nullptr;
    }
    w->show();
    // The tests send mouse and context-menu events to child widgets, so the window must be exposed
    // first; a timeout is treated like a failed start-up.
    if (!QTest::qWaitForWindowExposed(w.get())) {
        return nullptr;
    }
    return w;
}

void MainHandwritingWindowTest::drawStroke(HandwritingPadWidget& pad) {
    // A QVERIFY failure in this void helper marks the test failed but only returns from the
    // helper.
    auto* canvas = pad.findChild<QWidget*>(QStringLiteral("pnlDrawCanvas"));
    QVERIFY(canvas);
    const QRect r = canvas->rect();
    const int y = r.center().y();
    // For a 400-pixel-wide canvas the press is at x 100, the move at 200 and the release at 300,
    // all on the centre row.
    QTest::mousePress(canvas, Qt::LeftButton, Qt::NoModifier, QPoint(r.width() / 4, y));
    QTest::mouseMove(canvas, QPoint(r.width() / 2, y));
    QTest::mouseRelease(canvas, Qt::LeftButton, Qt::NoModifier, QPoint(r.width() * 3 / 4, y));
}

void MainHandwritingWindowTest::menuItemShowsAndHidesThePad() {
    auto w = startWindow([] { return std::make_unique<FakeRecognizer>(); });
    QVERIFY(w);
    auto* item = w->findChild<QAction*>(QStringLiteral("mnuDrawKanji"));
    QVERIFY(item);
    QCOMPARE(item->text(), QStringLiteral("Dra&w Kanji"));
    QCOMPARE(item->shortcut(), QKeySequence(Qt::CTRL | Qt::Key_J));
    // It follows "Radical Lookup" in Options > Kanji Info.
    auto* menu = w->findChild<QMenu*>(QStringLiteral("mnuOptKanji"));
    QVERIFY(menu);
    const QList<QAction*> items = menu->actions();
    // The Draw Kanji item's index must be exactly one past the Radical Lookup item's index in that
    // menu.
    QCOMPARE(items.indexOf(item),
             items.indexOf(w->findChild<QAction*>(QStringLiteral("mnuRadPanel"))) + 1);

    // Nothing is made before the first use.
    QVERIFY(!w->drawingPad());
    // The recognizer factory has not run at start-up either.
    QCOMPARE(m_recognizersMade, 0);

    // Triggering the checkable item toggles it, so the first trigger checks it and shows the pad.
    item->trigger();
    QVERIFY(item->isChecked());
    HandwritingPadWidget* pad = w->drawingPad();
    QVERIFY(pad);
    // The pad's window() is its own top-level tool window, separate from the main window.
    QWidget* tool = pad->window();
    QCOMPARE(tool->objectName(), QStringLiteral("frmDrawKanji"));
    QVERIFY(tool != w.get());
    QVERIFY(tool->isVisible());

    // The menu item hides it; closing the tool window unchecks the item; the
    // same pad comes back with its strokes.
    item->trigger();
    QVERIFY(!tool->isVisible() && !item->isChecked());
    item->trigger();
    QVERIFY(tool->isVisible() && item->isChecked());
    // A stroke is drawn before closing so that reopening can show the pad kept it.
    drawStroke(*pad);
    // close() returns true when the close is accepted.
    QVERIFY(tool->close());
    QVERIFY(!item->isChecked());
    item->trigger();
    QCOMPARE(w->drawingPad(), pad);
    // The one stroke drawn before the close is still in the ink.
    QCOMPARE(pad->pad().ink().size(), std::size_t(1));
    // Three showings of the pad used a single recognizer.
    QCOMPARE(m_recognizersMade, 1);
}

void MainHandwritingWindowTest::candidatesGoToTheInputAreaAndKanjiInfo() {
    // The first candidate is 人, the second 一.
    auto w = startWindow([] {
        // The fake returns the same two candidates whatever strokes and count it is given.
        return std::make_unique<FakeRecognizer>([](const handwriting::Strokes&, std::size_t) {
            return Result<handwriting::Candidates>(
                handwriting::Candidates{{sjis("人"), 0.9}, {sjis("一"), 0.5}});
        });
    });
    QVERIFY(w);
    w->findChild<QAction*>(QStringLiteral("mnuDrawKanji"))->trigger();
    HandwritingPadWidget* pad = w->drawingPad();
    QVERIFY(pad);
    auto* input = w->findChild<input::InputAreaWidget*>(QStringLiteral("memoInput"));
    QVERIFY(input);

    // Each case sets a selection on "abc" and gives the expected text; for example start 1 and
    // length 1 select "b", so inserting 人 gives "a人c".
    struct Case {
        const char* what;
        std::size_t selStart, selLength;
        const char* after;
    };
    const Case cases[] = {
        {"at the caret", 1, 0, "a人bc"},
        {"over the selection", 1, 1, "a人c"},
        {"at the end", 3, 0, "abc人"},
    };
    for (const Case& c : cases) {
        // Text and selection are reset for each case because the previous insertion changed both.
        input->setSjisText(sjis("abc"));
        input->setSelection(c.selStart, c.selLength);
        drawStroke(*pad);
        // Button 1 holds the first candidate, 人; it being enabled shows the stroke was recognised
        // before the click.
        QVERIFY2(pad->candidateButton(1)->isEnabled(), c.what);
        QTest::mouseClick(pad->candidateButton(1), Qt::LeftButton);
        QVERIFY2(input->sjisText() == sjis(c.after), c.what);
        QVERIFY2(pad->pad().ink().empty(), c.what); // ready for the next kanji
    }

    // The second action lists the kanji in Kanji Info and keeps the text.
    input->setSjisText(sjis("abc"));
    drawStroke(*pad);
    QToolButton* second = pad->candidateButton(2);
    // A context-menu event is sent straight to the second candidate's button, with its centre in
    // local and global coordinates, in place of a real right-click.
    QContextMenuEvent menu(QContextMenuEvent::Mouse, second->rect().center(),
                           second->mapToGlobal(second->rect().center()));
    QApplication::sendEvent(second, &menu);
    // Only the second candidate, 一, is listed.
    QCOMPARE(captions(w->kanjiList()), std::vector<QString>{QString::fromUtf8("一")});
    QCOMPARE(input->sjisText(), sjis("abc"));
}

void MainHandwritingWindowTest::missingModelIsSaidInThePad() {
    // No model file exists at this path, so the recognizer cannot load one.
    const std::filesystem::path missing = "/nonexistent-lexidori/handwriting-ja.model";
    auto w = startWindow([missing] {
        return std::make_unique<handwriting::ZinniaRecognizer>(
            handwriting::ZinniaSetup{handwriting::DefaultZinniaLibrary(), missing});
    });
    QVERIFY(w);
    w->findChild<QAction*>(QStringLiteral("mnuDrawKanji"))->trigger();
    HandwritingPadWidget* pad = w->drawingPad();
    QVERIFY(pad);
    drawStroke(*pad);
    const QString hint = pad->findChild<QLabel*>(QStringLiteral("lblDrawHint"))->text();
    // The failure message prints the whole hint.
    QVERIFY2(hint.contains(QStringLiteral("tegaki-zinnia-japanese")), qPrintable(hint));
    QVERIFY(m_errors.isEmpty()); // said once, in the pad, not in a box
    // The rest of the program works.
    w->RunSearch(sjis("人"), false, search::SearchTarget::Kanji);
    QVERIFY(!w->kanjiList().empty());
}

QTEST_MAIN(MainHandwritingWindowTest)
#include "main_handwriting_window_test.moc"
