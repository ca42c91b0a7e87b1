// Editing the Input Area: the mark of a list word over the user's selection,
// undo across loading a file, and saving what code page 932 cannot hold.

#include "input_fixture.h"

#include "input/input_area_widget.h"
#include "input/input_commands_widget.h"

#include <QFile>
#include <QImage>
#include <QTemporaryDir>
#include <QTest>
#include <QTextCursor>

#include <functional>

using lexi::input::InputAreaWidget;
using lexi::input::InputCommands;
using lexi::input::InputPrompts;
using lexi::jtext::SjisBytes;
using lexi::test::readFile;
using lexi::test::ScriptedPrompts;
using lexi::test::writeFile;

class InputEditTest : public QObject, private lexi::test::InputAreaFixture {
    Q_OBJECT

  private slots:
    void init();
    void cleanup();
    void markShowsOverTheSelection();
    void loadingAFileIsOneUndoableStep_data();
    void loadingAFileIsOneUndoableStep();
    void utf8SaveKeepsWhatCodePage932CannotHold();
    void saveAsOverAReadOnlyFileIsRefused();
};

void InputEditTest::init() {
    QVERIFY(setUpArea());
}

void InputEditTest::cleanup() {
    tearDownArea();
}

namespace {

// Pixels of the area's picture inside rect for which keep() holds.
int countPixels(const QImage& picture, const QRect& rect,
                const std::function<bool(const QColor&)>& keep) {
    int n = 0;
    for (int y = rect.top(); y <= rect.bottom(); ++y) {
        for (int x = rect.left(); x <= rect.right(); ++x) {
            n += keep(picture.pixelColor(x, y)) ? 1 : 0;
        }
    }
    return n;
}

// The rectangle the text from position `from` to `to` (one line) takes.
QRect textRect(const InputAreaWidget& area, int from, int to) {
    QTextCursor c(area.document());
    c.setPosition(from);
    const QRect start = area.cursorRect(c);
    c.setPosition(to);
    const QRect end = area.cursorRect(c);
    return QRect(QPoint(start.left() + 1, start.top()), QPoint(end.left() - 1, end.bottom()));
}

} // namespace

// With Auto Select All the whole text is selected after a search; the word of
// the row under the mouse is marked over that selection, which stays.
void InputEditTest::markShowsOverTheSelection() {
    const SjisBytes word = "\x90\xD8\x8E\xE8"; // 切手
    m_area->setSjisText(word + " green tea " + word);
    m_area->selectAll();
    const std::size_t selected = m_area->selLength();
    QTextCharFormat mark;
    mark.setForeground(QColor(255, 0, 0));
    mark.setFontUnderline(true);
    m_area->setMatchFormat(mark);
    const QColor highlight = m_area->palette().color(QPalette::Active, QPalette::Highlight);
    const auto red = [](const QColor& c) {
        return c.red() > 160 && c.green() < 90 && c.blue() < 90;
    };
    const auto selectedBackground = [&highlight](const QColor& c) { return c == highlight; };

    m_area->HighlightInInput(word);
    m_area->repaint();
    QImage picture = m_area->viewport()->grab().toImage();
    QVERIFY(countPixels(picture, textRect(*m_area, 0, 2), red) > 10);
    // The rest of the selection still looks selected, and still is.
    QVERIFY(countPixels(picture, textRect(*m_area, 3, 8), selectedBackground) > 10);
    QCOMPARE(m_area->selStart(), std::size_t{0});
    QCOMPARE(m_area->selLength(), selected);

    // Without the mark the selection is drawn as before.
    m_area->clearHighlight();
    m_area->repaint();
    picture = m_area->viewport()->grab().toImage();
    QCOMPARE(countPixels(picture, textRect(*m_area, 0, 2), red), 0);
    QVERIFY(countPixels(picture, textRect(*m_area, 0, 2), selectedBackground) > 10);
}

void InputEditTest::loadingAFileIsOneUndoableStep_data() {
    QTest::addColumn<int>("answer");
    QTest::addColumn<QString>("loaded");
    QTest::newRow("appended") << int(InputPrompts::Answer::Yes) << QStringLiteral("oldx\nnew");
    QTest::newRow("replacing") << int(InputPrompts::Answer::No) << QStringLiteral("new");
}

// Undo after opening a file takes back the whole load (and the emptying of a
// "No" answer) in one step; the typing before it stays undoable.
void InputEditTest::loadingAFileIsOneUndoableStep() {
    QFETCH(int, answer);
    QFETCH(QString, loaded);
    m_area->setSjisText("old");
    m_area->moveCursor(QTextCursor::End);
    QTest::keyClick(m_area.get(), Qt::Key_X);
    const QString file = m_dir->filePath(QStringLiteral("new.txt"));
    writeFile(file, "new\n");
    m_prompts->openPath = file;
    m_prompts->appendAnswer = static_cast<InputPrompts::Answer>(answer);
    m_commands->openInputFile();
    QCOMPARE(m_area->toPlainText(), loaded);
    m_commands->undo();
    QCOMPARE(m_area->toPlainText(), QStringLiteral("oldx"));
    m_commands->undo();
    QCOMPARE(m_area->toPlainText(), QStringLiteral("old"));
}

// "UTF-8 (*.txt)" writes the Input Area's own text: emoji and Hangul, which
// its Shift-JIS cannot hold, come out as they were typed.
void InputEditTest::utf8SaveKeepsWhatCodePage932CannotHold() {
    m_area->setPlainText(QStringLiteral("a\U0001F600\n\uD55C\uAD6D\uC5B4 \u65E5\u672C"));
    const QString file = m_dir->filePath(QStringLiteral("out.txt"));
    m_prompts->saveChoice = InputPrompts::SaveChoice{file, 4};
    m_commands->saveInputAs();
    QVERIFY(m_prompts->errors.isEmpty());
    QCOMPARE(readFile(file), std::string("a\xF0\x9F\x98\x80\r\n"
                                         "\xED\x95\x9C\xEA\xB5\xAD\xEC\x96\xB4 "
                                         "\xE6\x97\xA5\xE6\x9C\xAC\r\n"));
}

// Replacing a read-only file is refused with the reason, as a plain write
// would be (also for an administrator, who could write over it).
void InputEditTest::saveAsOverAReadOnlyFileIsRefused() {
    const QString file = m_dir->filePath(QStringLiteral("kept.txt"));
    writeFile(file, "old\r\n");
    QVERIFY(QFile::setPermissions(file, QFile::ReadOwner | QFile::ReadGroup | QFile::ReadOther));
    m_area->setSjisText("new");
    m_prompts->saveChoice = InputPrompts::SaveChoice{file, 1};
    m_commands->saveInputAs();
    QCOMPARE(m_prompts->errors.size(), 1);
    QVERIFY2(m_prompts->errors[0].contains(QStringLiteral("read-only")) ||
                 m_prompts->errors[0].contains(QStringLiteral("Permission denied")),
             qPrintable(m_prompts->errors[0]));
    QCOMPARE(readFile(file), std::string("old\r\n"));
}

QTEST_MAIN(InputEditTest)
#include "input_edit_test.moc"
