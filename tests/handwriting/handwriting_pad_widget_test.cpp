// The drawing pad widget on the offscreen platform: strokes drawn with
// synthetic mouse events give candidates (on the Debian model and on a
// scripted recognizer), Undo Stroke and Clear, the digit keys and Tab, the
// two requests a candidate makes, the message when the model is missing, and
// the ink at the screen's scale.

#include "handwriting/handwriting_pad_widget.h"
#include "handwriting/stroke_text.h"
#include "handwriting/zinnia_recognizer.h"

#include "fake_recognizer.h"

#include "jtext/unicode_bridge.h"

#include <QApplication>
#include <QContextMenuEvent>
#include <QLabel>
#include <QPushButton>
#include <QSignalSpy>
#include <QTest>
#include <QToolButton>

#include <fstream>
#include <iterator>

using namespace lexi::handwriting;
using lexi::handwriting::testing::FakeRecognizer;

// Lets a QVariant hold SjisBytes, so QSignalSpy can record the argument of insertRequested and
// kanjiInfoRequested and utf8() can take it back out with value<>(). init() registers the same
// type at run time.
Q_DECLARE_METATYPE(lexi::jtext::SjisBytes)

namespace {

// Takes the first argument of one recorded signal as SjisBytes and converts it to UTF-8 and then
// to QString, so tests can compare it with QStringLiteral text.
QString utf8(const QList<QVariant>& signal) {
    return QString::fromStdString(
        lexi::jtext::SjisToUtf8(signal.at(0).value<lexi::jtext::SjisBytes>()));
}

// Reads LEXI_STROKE_DATA/<name>.txt whole, without newline translation, and parses it. A missing
// or unparsable file quietly gives empty strokes, so the caller must check the size it expects, as
// mouseStrokesGiveCandidates does for juu.
Strokes fixture(const std::string& name) {
    std::ifstream in(std::string(LEXI_STROKE_DATA) + "/" + name + ".txt", std::ios::binary);
    const std::string text{std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
    auto parsed = ParseStrokeText(text);
    return parsed.ok() ? parsed.value() : Strokes{};
}

} // namespace

// Each private slot is one Qt Test function. init and cleanup run around every one, so each test
// builds its own pad through makePad or makeFakePad.
class HandwritingPadTest : public QObject {
    Q_OBJECT

  private slots:
    // Runs before every test function, so the type is registered before any QSignalSpy on the
    // pad's SjisBytes signals is made.
    void init();
    // Destroys the widget, and with it the recognizer it owns, so no ink, focus or recognizer
    // state reaches the next test.
    void cleanup();
    void controlsAndNames();
    void mouseStrokesGiveCandidates();
    void undoStrokeAndClear();
    void digitsAndTabReachTheCandidates();
    void candidateRequests();
    void missingModelIsSaid();
    void inkFollowsTheStrokes();

  private:
    // A shown pad asking recognizer; the pad keeps it.
    void makePad(std::unique_ptr<StrokeRecognizer> recognizer);
    // The returned pointer is owned by the pad. It is valid only until m_pad is reset, either in
    // cleanup or when a test rebuilds the pad.
    FakeRecognizer* makeFakePad(std::size_t candidates = kPadCandidates);
    // Looks the canvas up by object name each time. It is null if the pad has no child of that
    // name, which controlsAndNames checks first.
    QWidget* canvas() const { return m_pad->findChild<QWidget*>(QStringLiteral("pnlDrawCanvas")); }
    QPushButton* button(const char* name) const {
        return m_pad->findChild<QPushButton*>(QString::fromLatin1(name));
    }
    // Dereferences the label without a check, so the hint label must exist under this name.
    QString hint() const {
        return m_pad->findChild<QLabel*>(QStringLiteral("lblDrawHint"))->text();
    }
    // The canvas position of a canvas point (the middle of its unit).
    QPoint at(Point p) const;
    void drawStroke(const Stroke& stroke);
    void drawStrokes(const Strokes& strokes);
    // Returns the texts of the enabled candidate buttons from 1 up to kPadCandidates, in order. A
    // disabled button counts as an empty slot.
    QStringList shownCandidates() const;

    // Owns the widget under test. It is replaced by makePad and reset in cleanup, and also
    // mid-test when a second pad is wanted.
    std::unique_ptr<HandwritingPadWidget> m_pad;
};

void HandwritingPadTest::init() {
    qRegisterMetaType<lexi::jtext::SjisBytes>();
}

void HandwritingPadTest::cleanup() {
    m_pad.reset();
}

// The fixed size gives a tall widget, so the square canvas is centred vertically inside it. The
// test waits for the window to be exposed and active, because key clicks and focus checks on the
// offscreen platform need an active window.
void HandwritingPadTest::makePad(std::unique_ptr<StrokeRecognizer> recognizer) {
    m_pad = std::make_unique<HandwritingPadWidget>(std::move(recognizer));
    m_pad->resize(260, 520);
    m_pad->show();
    QVERIFY(QTest::qWaitForWindowExposed(m_pad.get()));
    m_pad->activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(m_pad.get()));
}

// The lambda caps what the pad asks for at `candidates`. For example, makeFakePad(3) with one
// stroke drawn answers 一, 二, 三, whatever maximum the pad passes.
FakeRecognizer* HandwritingPadTest::makeFakePad(std::size_t candidates) {
    auto fake = std::make_unique<FakeRecognizer>([candidates](const Strokes& s, std::size_t max) {
        return FakeRecognizer::countingAnswer(s, std::min(max, candidates));
    });
    FakeRecognizer* raw = fake.get();
    makePad(std::move(fake));
    return raw;
}

// The drawing area is a square of side min(width, height), centred in the canvas widget, and unit
// p maps to the middle of its cell. For example, a 240×300 canvas gives side 240, left 0 and top
// 30, so point x lands at (x + 0.5)·240/kCanvasSize and point y is shifted down by 30.
QPoint HandwritingPadTest::at(Point p) const {
    const QSize size = canvas()->size();
    const double side = std::min(size.width(), size.height());
    const double left = (size.width() - side) / 2.0;
    const double top = (size.height() - side) / 2.0;
    return QPointF(left + (p.x + 0.5) * side / kCanvasSize, top + (p.y + 0.5) * side / kCanvasSize)
        .toPoint();
}

// The stroke must not be empty, because front() and back() are read. The loop also moves onto the
// last point, and the release repeats it. A one-point stroke is a press and a release at the same
// spot, with no move.
void HandwritingPadTest::drawStroke(const Stroke& stroke) {
    QWidget* c = canvas();
    QTest::mousePress(c, Qt::LeftButton, Qt::NoModifier, at(stroke.front()));
    for (std::size_t i = 1; i < stroke.size(); ++i) {
        QTest::mouseMove(c, at(stroke[i]));
    }
    QTest::mouseRelease(c, Qt::LeftButton, Qt::NoModifier, at(stroke.back()));
}

void HandwritingPadTest::drawStrokes(const Strokes& strokes) {
    for (const Stroke& s : strokes) {
        drawStroke(s);
    }
}

QStringList HandwritingPadTest::shownCandidates() const {
    QStringList shown;
    for (int n = 1; n <= int(kPadCandidates); ++n) {
        QToolButton* b = m_pad->candidateButton(n);
        if (b->isEnabled()) {
            shown << b->text();
        }
    }
    return shown;
}

// Checks object names, accessible names and the enabled state before and after one stroke on the
// counting recognizer.
void HandwritingPadTest::controlsAndNames() {
    makeFakePad();
    QCOMPARE(m_pad->objectName(), QStringLiteral("pnlDraw"));
    QVERIFY(canvas() != nullptr);
    QVERIFY(canvas()->minimumWidth() == canvas()->minimumHeight());
    QCOMPARE(button("btnUndoStroke")->accessibleName(), QStringLiteral("Undo Stroke"));
    QCOMPARE(button("btnClearStrokes")->accessibleName(), QStringLiteral("Clear"));
    for (int n = 1; n <= int(kPadCandidates); ++n) {
        QToolButton* b = m_pad->candidateButton(n);
        QVERIFY(b != nullptr);
        QCOMPARE(b->objectName(), QStringLiteral("btnCandidate%1").arg(n));
        QVERIFY(!b->isEnabled()); // nothing drawn yet
    }
    // Candidate buttons are numbered from 1. Numbers 0 and one past kPadCandidates give null
    // rather than a button.
    QVERIFY(m_pad->candidateButton(0) == nullptr);
    QVERIFY(m_pad->candidateButton(int(kPadCandidates) + 1) == nullptr);
    QVERIFY(!button("btnUndoStroke")->isEnabled());
    QVERIFY(!button("btnClearStrokes")->isEnabled());
    QCOMPARE(hint(), QStringLiteral("Draw a kanji, stroke by stroke."));

    // After a stroke each candidate is heard as its kanji, in order.
    drawStroke({{10, 150}, {150, 150}, {290, 150}});
    // One stroke makes the counting answer start at 一, so button n shows the numeral (n-1) mod 10.
    QCOMPARE(m_pad->candidateButton(1)->accessibleName(), QStringLiteral("一"));
    QCOMPARE(m_pad->candidateButton(2)->accessibleName(), QStringLiteral("二"));
    // Button 20 is candidate index 19: (0 + 19) mod 10 = 9, which is 十. This also needs
    // kPadCandidates to be at least 20, since the button is dereferenced.
    QCOMPARE(m_pad->candidateButton(20)->accessibleName(), QStringLiteral("十"));
    QVERIFY(m_pad->candidateButton(1)->toolTip().contains(QStringLiteral("key 1")));
    // The tenth button is reached with the 0 key, as digitsAndTabReachTheCandidates also checks by
    // keyboard.
    QVERIFY(m_pad->candidateButton(10)->toolTip().contains(QStringLiteral("key 0")));
    QVERIFY(button("btnUndoStroke")->isEnabled());
}

// Uses the real recognizer and its installed model. A missing model fails the test with the
// command to run, rather than skipping it.
void HandwritingPadTest::mouseStrokesGiveCandidates() {
    if (!std::filesystem::exists(DefaultZinniaModel())) {
        QFAIL("the model of tegaki-zinnia-japanese is missing: run scripts/deps.sh test");
    }
    auto zinnia = std::make_unique<ZinniaRecognizer>();
    ZinniaRecognizer* raw = zinnia.get();
    makePad(std::move(zinnia));
    // The model is loaded lazily, so building the pad must not touch it.
    QVERIFY(!raw->loaded()); // not when the pad is made

    const Strokes juu = fixture("juu");
    QCOMPARE(juu.size(), std::size_t(2));
    drawStroke(juu[0]);
    // The first finished stroke is what triggers the load.
    QVERIFY(raw->loaded());
    QCOMPARE(shownCandidates().size(), int(kPadCandidates));
    QCOMPARE(m_pad->candidateButton(1)->text(), QStringLiteral("一"));
    drawStroke(juu[1]);
    QCOMPARE(m_pad->pad().ink().size(), std::size_t(2));
    // The second stroke is added to the first, and the two-stroke shape now ranks 十 first.
    QCOMPARE(m_pad->candidateButton(1)->text(), QStringLiteral("十"));

    // Clears between characters, so the ten strokes of toki are not appended to juu's two.
    m_pad->clearStrokes();
    drawStrokes(fixture("toki"));
    QCOMPARE(m_pad->candidateButton(1)->text(), QStringLiteral("時"));
}

void HandwritingPadTest::undoStrokeAndClear() {
    FakeRecognizer* fake = makeFakePad();
    drawStroke({{10, 100}, {290, 100}});
    drawStroke({{10, 200}, {290, 200}});
    // The recognizer is asked once per finished stroke, with all the ink so far.
    QCOMPARE(fake->calls.size(), std::size_t(2));
    QCOMPARE(m_pad->candidateButton(1)->text(), QStringLiteral("二"));

    QTest::mouseClick(button("btnUndoStroke"), Qt::LeftButton);
    QCOMPARE(m_pad->pad().ink().size(), std::size_t(1));
    // Undo asks again with the strokes that remain, so the last call holds one stroke and the
    // answer goes back to 一.
    QCOMPARE(fake->calls.back().size(), std::size_t(1));
    QCOMPARE(m_pad->candidateButton(1)->text(), QStringLiteral("一"));

    // Undoing the last stroke leaves no ink. The candidates go empty and Undo Stroke is disabled.
    QTest::mouseClick(button("btnUndoStroke"), Qt::LeftButton);
    QVERIFY(m_pad->pad().ink().empty());
    QVERIFY(shownCandidates().isEmpty());
    QVERIFY(!button("btnUndoStroke")->isEnabled());

    drawStroke({{10, 100}, {290, 100}});
    drawStroke({{10, 200}, {290, 200}});
    // Clear drops both strokes at once and restores the opening hint.
    QTest::mouseClick(button("btnClearStrokes"), Qt::LeftButton);
    QVERIFY(m_pad->pad().ink().empty());
    QVERIFY(shownCandidates().isEmpty());
    QCOMPARE(hint(), QStringLiteral("Draw a kanji, stroke by stroke."));

    // A right-button drag draws nothing.
    QTest::mousePress(canvas(), Qt::RightButton, Qt::NoModifier, at({10, 10}));
    QTest::mouseMove(canvas(), at({100, 100}));
    QTest::mouseRelease(canvas(), Qt::RightButton, Qt::NoModifier, at({100, 100}));
    QVERIFY(m_pad->pad().ink().empty());
}

void HandwritingPadTest::digitsAndTabReachTheCandidates() {
    makeFakePad();
    QSignalSpy inserted(m_pad.get(), &HandwritingPadWidget::insertRequested);
    // One keystroke and what insertRequested should carry, if anything.
    struct Case {
        Qt::Key key;
        Qt::KeyboardModifiers modifiers;
        const char* inserted; // nullptr: nothing
    };
    // After one stroke the counting answer is 一 to 十 in order, so digit n picks the nth numeral
    // and 0 picks the tenth. A Ctrl-modified digit and a letter insert nothing, and the keypad 1
    // still counts as a digit.
    const Case cases[] = {
        {Qt::Key_3, Qt::NoModifier, "三"},         {Qt::Key_1, Qt::KeypadModifier, "一"},
        {Qt::Key_0, Qt::NoModifier, "十"}, // the tenth
        {Qt::Key_2, Qt::ControlModifier, nullptr}, {Qt::Key_A, Qt::NoModifier, nullptr},
    };
    for (const Case& c : cases) {
        // Clearing first makes the fake see exactly one stroke each time, so every case starts
        // from the same list of candidates.
        m_pad->clearStrokes();
        drawStroke({{10, 150}, {290, 150}});
        // Focus can arrive after the event loop runs, so the check retries until the canvas holds
        // it.
        QTRY_VERIFY(canvas()->hasFocus());
        inserted.clear();
        QTest::keyClick(canvas(), c.key, c.modifiers);
        if (c.inserted == nullptr) {
            QCOMPARE(inserted.count(), 0);
            // A key that inserts nothing leaves the full list of candidates in place.
            QCOMPARE(shownCandidates().size(), int(kPadCandidates));
        } else {
            QCOMPARE(inserted.count(), 1);
            QCOMPARE(utf8(inserted.at(0)), QString::fromUtf8(c.inserted));
        }
    }

    // A digit past the candidates shown does nothing.
    m_pad.reset();
    makeFakePad(3);
    QSignalSpy few(m_pad.get(), &HandwritingPadWidget::insertRequested);
    drawStroke({{10, 150}, {290, 150}});
    QTest::keyClick(canvas(), Qt::Key_5);
    QCOMPARE(few.count(), 0);
    QCOMPARE(shownCandidates(),
             (QStringList{QStringLiteral("一"), QStringLiteral("二"), QStringLiteral("三")}));

    // Tab goes from the canvas to the first candidate and on through them;
    // a digit works from a candidate too.
    canvas()->setFocus();
    QTRY_VERIFY(canvas()->hasFocus());
    // With three candidates, Tab goes canvas → 1 → 2 → 3 → Undo Stroke. The disabled buttons 4 and
    // up take no focus and are skipped.
    QTest::keyClick(canvas(), Qt::Key_Tab);
    QTRY_COMPARE(QApplication::focusWidget(), m_pad->candidateButton(1));
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
    QTRY_COMPARE(QApplication::focusWidget(), m_pad->candidateButton(2));
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
    QTRY_COMPARE(QApplication::focusWidget(), button("btnUndoStroke"));
    // The key is sent to a candidate button rather than the canvas, and the digit still reaches
    // the pad's handling.
    QTest::keyClick(m_pad->candidateButton(2), Qt::Key_2);
    QCOMPARE(few.count(), 1);
    QCOMPARE(utf8(few.at(0)), QStringLiteral("二"));
}

// Three strokes make the counting answer start at index (3 − 1) mod 10 = 2, so button 1 shows 三
// and button 2 shows 四.
void HandwritingPadTest::candidateRequests() {
    makeFakePad();
    QSignalSpy inserted(m_pad.get(), &HandwritingPadWidget::insertRequested);
    QSignalSpy info(m_pad.get(), &HandwritingPadWidget::kanjiInfoRequested);
    drawStroke({{10, 100}, {290, 100}});
    drawStroke({{10, 200}, {290, 200}});
    drawStroke({{10, 250}, {290, 250}});

    // The second action, by the mouse and by the keyboard's menu key, lists
    // the kanji and keeps the drawing.
    QToolButton* second = m_pad->candidateButton(2);
    // Sends the context-menu event directly, once as from the mouse and once as from the keyboard.
    // Both must give kanjiInfoRequested with button 2's kanji.
    for (const auto reason : {QContextMenuEvent::Mouse, QContextMenuEvent::Keyboard}) {
        QContextMenuEvent menu(reason, second->rect().center(),
                               second->mapToGlobal(second->rect().center()));
        QApplication::sendEvent(second, &menu);
    }
    QCOMPARE(info.count(), 2);
    QCOMPARE(utf8(info.at(0)), QStringLiteral("四"));
    QCOMPARE(utf8(info.at(1)), QStringLiteral("四"));
    QCOMPARE(inserted.count(), 0);
    QCOMPARE(m_pad->pad().ink().size(), std::size_t(3));

    // A click inserts and leaves a clean pad for the next kanji.
    QTest::mouseClick(m_pad->candidateButton(1), Qt::LeftButton);
    QCOMPARE(inserted.count(), 1);
    QCOMPARE(utf8(inserted.at(0)), QStringLiteral("三"));
    QVERIFY(m_pad->pad().ink().empty());
    QVERIFY(shownCandidates().isEmpty());
    QTRY_VERIFY(canvas()->hasFocus());

    // An empty candidate button asks for nothing.
    QContextMenuEvent menu(QContextMenuEvent::Mouse, second->rect().center(),
                           second->mapToGlobal(second->rect().center()));
    // Button 2 has been emptied by the insert, so its menu event must add no further request to
    // the count of 2.
    QApplication::sendEvent(second, &menu);
    QCOMPARE(info.count(), 2);
}

// Points the recognizer at a model path that does not exist. Drawing then triggers the load
// attempt that fails.
void HandwritingPadTest::missingModelIsSaid() {
    const std::filesystem::path missing = "/nonexistent-lexidori/handwriting-ja.model";
    makePad(std::make_unique<ZinniaRecognizer>(ZinniaSetup{DefaultZinniaLibrary(), missing}));
    drawStroke({{10, 150}, {290, 150}});
    QVERIFY(hint().contains(QStringLiteral("needs the package tegaki-zinnia-japanese")));
    QVERIFY(hint().contains(QString::fromStdString(missing.string())));
    // The accessible name of the hint label carries the same message as its text.
    QCOMPARE(m_pad->findChild<QLabel*>(QStringLiteral("lblDrawHint"))->accessibleName(), hint());
    QVERIFY(shownCandidates().isEmpty());
    // The pad still draws and undoes; Clear takes the message away.
    QCOMPARE(m_pad->pad().ink().size(), std::size_t(1));
    QTest::mouseClick(button("btnClearStrokes"), Qt::LeftButton);
    QCOMPARE(hint(), QStringLiteral("Draw a kanji, stroke by stroke."));
}

// Checks pixels of the grabbed canvas, in device pixels, before drawing, after drawing and after
// undoing.
void HandwritingPadTest::inkFollowsTheStrokes() {
    makeFakePad();
    QWidget* c = canvas();
    const qreal ratio = c->devicePixelRatioF();
    // Counts pixels darker than gray 96 in the column through p, within 40 logical pixels above
    // and below p, scaled to device pixels and clipped to the image.
    auto darkRun = [&](Point p) {
        // Device pixels of ink in the column through p, around p.
        const QImage image = c->grab().toImage();
        const QPoint centre = at(p) * ratio;
        int run = 0;
        const int reach = int(40 * ratio);
        for (int y = std::max(0, centre.y() - reach);
             y < std::min(image.height(), centre.y() + reach); ++y) {
            if (qGray(image.pixel(centre.x(), y)) < 96) {
                ++run;
            }
        }
        return run;
    };
    const QImage blank = c->grab().toImage();
    // The grab is taken at device resolution, so its width is the widget width times the ratio.
    QCOMPARE(blank.width(), qRound(c->width() * ratio));
    QCOMPARE(darkRun({150, 100}), 0);

    drawStroke({{30, 100}, {150, 100}, {270, 100}});
    // The ink is 8 canvas units thick, at the device's resolution.
    const double expected = 8.0 * std::min(c->width(), c->height()) / kCanvasSize * ratio;
    const int run = darkRun({150, 100});
    QVERIFY2(
        run >= expected - 3 && run <= expected + 3,
        qPrintable(QStringLiteral("ink %1 device pixels, expected %2").arg(run).arg(expected)));
    // A point 100 units below the stroke must stay blank, so the ink does not spread across the
    // canvas.
    QCOMPARE(darkRun({150, 200}), 0);

    m_pad->undoStroke();
    // Undo must also repaint, erasing the stroke from the image.
    QCOMPARE(darkRun({150, 100}), 0);
}

QTEST_MAIN(HandwritingPadTest)
#include "handwriting_pad_widget_test.moc"
