// The Input Area widget, its commands and the Clipboard Link, offscreen.

#include "input_fixture.h"

#include "input/input_area_widget.h"
#include "input/input_commands_widget.h"
#include "input/input_dialogs_dialog.h"
#include "input/input_files.h"
#include "input/input_text.h"
#include "input/list_hints.h"
#include "jtext/dbcs.h"
#include "jtext/encoding.h"
#include "jtext/unicode_bridge.h"

#include <QApplication>
#include <QClipboard>
#include <QDialogButtonBox>
#include <QElapsedTimer>
#include <QFileDialog>
#include <QLabel>
#include <QLineEdit>
#include <QSignalSpy>
#include <QStyle>
#include <QTemporaryDir>
#include <QTest>

#include <deque>
#include <random>

using lexi::input::InputAreaWidget;
using lexi::input::InputCommands;
using lexi::input::InputPrompts;
using lexi::input::kMaxInputTextBytes;
using lexi::jtext::SjisBytes;

using lexi::test::kNihongo;
using lexi::test::kNihongoU;
using lexi::test::readFile;
using lexi::test::ScriptedPrompts;
using lexi::test::writeFile;

// Derives privately from the fixture, so the tests use its protected area, prompts, commands and
// temporary folder, while Qt Test sees only QObject and the private slots below.
class InputWidgetTest : public QObject, private lexi::test::InputAreaFixture {
    Q_OBJECT

  private slots:
    // Qt Test runs init() before each test function and cleanup() after it, so every test gets a
    // new area, new prompts, new commands and an empty temporary folder.
    void init();
    void cleanup();

    void helpTextRules_data();
    void helpTextRules();
    void enterKeyCanBeSwallowedBeforeTheLineBreak();
    void byteOffsetsCountLineBreaksAsTwoBytes();
    void pasteTakesUnicodeAsItIs_data();
    void pasteTakesUnicodeAsItIs();
    void openInputFileAnswers_data();
    void openInputFileAnswers();
    void loadRoundTripsInEveryEncoding_data();
    void loadRoundTripsInEveryEncoding();
    void saveWritesTheChosenEncoding_data();
    void saveWritesTheChosenEncoding();
    void fileErrorsShowTheSystemMessage();
    void badInputDoesNotHangTheArea();
    void commandLineFileReplacesTheHelpText();
    void listHoverMarksTheWordAndMouseMoveRemovesIt();
    void enterCharactersWritesTheSetting();
    void fileDialogsShowTheirTitlesAndFilters_data();
    void fileDialogsShowTheirTitlesAndFilters();
    void clipboardLinkLook();
    void defaultTypeChangesAreAnnounced();
    void clipboardLinkLooksUpCopiesOnce();
    void clipboardAtStartUpIsNotLookedUp();
    void ignoreAsciiDecidesOnEnglishCopies();
};

// A failed folder or window stops the test here, before any step touches the area.
void InputWidgetTest::init() {
    QVERIFY(setUpArea());
    // Every test starts with the help text in the area; tests that need their own text call
    // consumeHelpText() first, and the help-text and Clipboard Link tests rely on it being there.
    m_area->showHelpText();
}

void InputWidgetTest::cleanup() {
    // Tearing down after each test also takes the commands out of the clipboard chain, which three
    // of the Clipboard Link tests join.
    tearDownArea();
}

// --- Help text -----------------------------------------------------------------

void InputWidgetTest::helpTextRules_data() {
    // The integer picks the branch of the switch in helpTextRules(): 0 key press, 1 mouse press, 2
    // paste, 3 open input file.
    QTest::addColumn<int>("event");
    QTest::newRow("key press") << 0;
    QTest::newRow("mouse press") << 1;
    QTest::newRow("paste") << 2;
    QTest::newRow("open input file") << 3;
}

void InputWidgetTest::helpTextRules() {
    QFETCH(int, event);
    QCOMPARE(m_area->objectName(), QStringLiteral("memoInput"));
    // The help text fills 20 lines; the Clipboard Link test checks this count again to show the
    // help text stays.
    QCOMPARE(m_area->lineCount(), std::size_t{20});
    QVERIFY(m_area->helpTextShown());
    const QString file = m_dir->filePath(QStringLiteral("in.txt"));
    // Written with a trailing break, but the area shows "tea" alone, since a final break makes no
    // extra line.
    writeFile(file, "tea\r\n");
    switch (event) {
    case 0:
        QTest::keyClick(m_area.get(), Qt::Key_X);
        // The first key empties the help text and then inserts its own character, so the area
        // holds just "x".
        QCOMPARE(m_area->sjisText(), SjisBytes("x"));
        QTest::keyClick(m_area.get(), Qt::Key_Y); // the second key does not empty it again
        QCOMPARE(m_area->sjisText(), SjisBytes("xy"));
        break;
    case 1:
        // Clicking empties the area without inserting anything.
        QTest::mouseClick(m_area->viewport(), Qt::LeftButton);
        QCOMPARE(m_area->sjisText(), SjisBytes());
        break;
    case 2:
        QGuiApplication::clipboard()->setText(QStringLiteral("tea"));
        // A paste empties the help text before inserting, so no help text is left around "tea".
        m_commands->paste();
        QCOMPARE(m_area->sjisText(), SjisBytes("tea"));
        break;
    case 3:
        m_prompts->openPath = file;
        m_commands->openInputFile();
        QCOMPARE(m_prompts->appendQuestions, 0); // the emptied area has no line to append to
        QCOMPARE(m_area->sjisText(), SjisBytes("tea"));
        break;
    }
    // Whichever of the four events ran, the help-text flag is cleared afterwards.
    QVERIFY(!m_area->helpTextShown());
}

void InputWidgetTest::enterKeyCanBeSwallowedBeforeTheLineBreak() {
    m_area->consumeHelpText();
    m_area->setSjisText("abc\r\n" + kNihongo);
    // "abc\r\n" is 5 bytes, so byte 9 is 4 bytes into kNihongo, where each of its characters takes
    // 2 bytes.
    m_area->setSelection(9, 0); // after 日本
    SjisBytes lineAtEnter;
    bool swallowEnter = true;
    // keyPressArrived hands the handler a bool it may set to stop the key; the handler reads the
    // caret line first, while no break has yet been inserted.
    connect(m_area.get(), &InputAreaWidget::keyPressArrived, this,
            [&](QKeyEvent* event, bool* swallow) {
                if (event->key() == Qt::Key_Return) {
                    lineAtEnter = m_area->caretLineText();
                    *swallow = swallowEnter;
                }
            });
    QTest::keyClick(m_area.get(), Qt::Key_Return);
    // The text from the start of the caret's line up to the caret, not the whole line.
    QCOMPARE(lineAtEnter, SjisBytes("\x93\xFA\x96\x7B"));
    // Swallowed, the Enter key leaves the two lines as they were.
    QCOMPARE(m_area->lineCount(), std::size_t{2}); // no line break inserted
    swallowEnter = false;
    QTest::keyClick(m_area.get(), Qt::Key_Return);
    QCOMPARE(m_area->lineCount(), std::size_t{3});
}

// --- Byte offsets -------------------------------------------------------------------

void InputWidgetTest::byteOffsetsCountLineBreaksAsTwoBytes() {
    m_area->consumeHelpText();
    // The bare "\n" before "cd" is stored as "\r\n", so every break counts two bytes in all
    // offsets below.
    m_area->setSjisText("ab\r\n" + kNihongo + "\ncd");
    QCOMPARE(m_area->sjisText(), "ab\r\n" + kNihongo + "\r\ncd");
    QCOMPARE(m_area->sjisLines(), (std::vector<SjisBytes>{"ab", kNihongo, "cd"}));

    // Offsets: "ab" 0-1, break 2-3, kNihongo 4-9 at two bytes a character, break 10-11, "cd"
    // 12-13; byte 6 starts the second character.
    m_area->setSelection(6, 4); // 本語
    QCOMPARE(m_area->selStart(), std::size_t{6});
    QCOMPARE(m_area->selLength(), std::size_t{4});
    QCOMPARE(m_area->selectedSjisText(), SjisBytes("\x96\x7B\x8C\xEA"));
    // The editor's own Unicode selection covers the same two characters as the byte selection.
    QCOMPARE(m_area->textCursor().selectedText(), QStringLiteral("\u672C\u8A9E"));

    m_area->setSelection(5, 2); // starts inside 日: moved back to its start
    // Byte 5 is the trail byte of the character at 4-5, so the start moves back to 4.
    QCOMPARE(m_area->selStart(), std::size_t{4});
    m_area->setSelection(2, 4); // the line break and 日
    QCOMPARE(m_area->selectedSjisText(), SjisBytes("\r\n\x93\xFA"));

    // The replacement is 4 bytes at offset 2, so the caret ends at 2 + 4 = 6 and the first kanji
    // is gone.
    m_area->replaceSelection("-\r\n-");
    QCOMPARE(m_area->sjisText(), "ab-\r\n-\x96\x7B\x8C\xEA\r\ncd");
    QCOMPARE(m_area->caretPos(), std::size_t{6});
    // One undo restores the whole text, with both breaks as "\r\n".
    m_area->undo();
    QCOMPARE(m_area->sjisText(), "ab\r\n" + kNihongo + "\r\ncd");
}

// --- Paste -------------------------------------------------------------------------

// Text that arrives as Unicode goes in as it was copied, whatever the default
// input type; its Shift-JIS view walks in step (髙 is an IBM extension, whose
// code page 932 lead byte 0xFB the detection once took for EUC).
void InputWidgetTest::pasteTakesUnicodeAsItIs_data() {
    QTest::addColumn<QString>("clipboard");
    QTest::addColumn<QByteArray>("sjis");
    // Builds the expected bytes from kNihongo's 6 bytes, giving its size explicitly rather than
    // stopping at a zero byte.
    const QByteArray nihongo(kNihongo.data(), static_cast<qsizetype>(kNihongo.size()));
    QTest::newRow("Japanese") << kNihongoU << nihongo;
    QTest::newRow("IBM extension first")
        << QStringLiteral("\u9AD9\u6A4B\u3055\u3093\u3068\u65E5\u672C")
        << QByteArray("\xEE\xE0\x8B\xB4\x82\xB3\x82\xF1\x82\xC6\x93\xFA\x96\x7B");
    QTest::newRow("half-width katakana")
        << QStringLiteral("\uFF71\uFF72\uFF73") << QByteArray("\xB1\xB2\xB3");
    // Escape sequences pasted as Unicode are not read as JIS; both views keep them as literal
    // characters.
    QTest::newRow("JIS escapes are just text")
        << QStringLiteral("\x1B$BF|K\\8l\x1B(J") << QByteArray("\x1B$BF|K\\8l\x1B(J");
    QTest::newRow("English") << QStringLiteral("green tea") << QByteArray("green tea");
    // The screen keeps the emoji and the Hangul letter as copied, while the Shift-JIS view gives
    // each the same two-byte pair, one pair per character even though the emoji is a surrogate
    // pair in QString.
    QTest::newRow("emoji and Hangul stay on screen")
        << QStringLiteral("\U0001F600\uD55C") << QByteArray("\x81\xAC\x81\xAC");
}

void InputWidgetTest::pasteTakesUnicodeAsItIs() {
    QFETCH(QString, clipboard);
    QFETCH(QByteArray, sjis);
    m_area->consumeHelpText();
    QGuiApplication::clipboard()->setText(clipboard);
    // Both default input types must give the same result, since Unicode clipboard text is never
    // run through detection.
    for (const int defaultIndex : {0, 1}) {
        m_commands->setDefaultCodeIndex(defaultIndex);
        m_area->setSjisText("[]");
        // Caret between the brackets, so the paste lands inside them.
        m_area->setSelection(1, 0);
        m_commands->paste();
        QCOMPARE(m_area->toPlainText(), QLatin1Char('[') + clipboard + QLatin1Char(']'));
        QCOMPARE(m_area->sjisText(), ("[" + sjis + "]").toStdString());
        // The bracket follows "[" and the sjis bytes at 0-based index sjis.size() + 1, so the
        // expected value is a 1-based position, and every pasted double-byte character must be
        // whole for DbcsPos to reach it.
        QCOMPARE(lexi::jtext::DbcsPos("]", m_area->sjisText()),
                 static_cast<std::size_t>(sjis.size() + 2));

        // The editor's own Ctrl+V takes the same road.
        m_area->setSjisText("");
        m_area->setFocus();
        // With the area emptied, Ctrl+V must give exactly the clipboard text, showing the key path
        // pastes the same way as paste().
        QTest::keyClick(m_area.get(), Qt::Key_V, Qt::ControlModifier);
        QCOMPARE(m_area->toPlainText(), clipboard);
    }
}

// --- Input files -------------------------------------------------------------------

void InputWidgetTest::openInputFileAnswers_data() {
    QTest::addColumn<int>("answer");
    QTest::addColumn<QByteArray>("result");
    // The file's bare "\n" breaks come in as "\r\n" and its final break makes no empty line, so
    // Yes puts "new 1" on a new line after "old".
    QTest::newRow("Yes appends") << int(InputPrompts::Answer::Yes)
                                 << QByteArray("old\r\nnew 1\r\nnew 2");
    QTest::newRow("No replaces") << int(InputPrompts::Answer::No) << QByteArray("new 1\r\nnew 2");
    QTest::newRow("Cancel keeps") << int(InputPrompts::Answer::Cancel) << QByteArray("old");
}

void InputWidgetTest::openInputFileAnswers() {
    QFETCH(int, answer);
    QFETCH(QByteArray, result);
    m_area->consumeHelpText();
    m_area->setSjisText("old");
    const QString file = m_dir->filePath(QStringLiteral("new.txt"));
    writeFile(file, "new 1\nnew 2\n");
    m_prompts->openPath = file;
    m_prompts->appendAnswer = static_cast<InputPrompts::Answer>(answer);
    m_commands->openInputFile();
    // The area holds text, so the append question is asked exactly once.
    QCOMPARE(m_prompts->appendQuestions, 1);
    QCOMPARE(m_area->sjisText(), result.toStdString());

    // A cancelled open dialog changes nothing at all.
    m_prompts->openPath.reset();
    m_commands->openInputFile();
    // With no path chosen the question count stays 1 and the text stays the previous result.
    QCOMPARE(m_prompts->appendQuestions, 1);
    QCOMPARE(m_area->sjisText(), result.toStdString());
}

void InputWidgetTest::loadRoundTripsInEveryEncoding_data() {
    // Filter numbers 1 to 4 follow the order of the save dialog's filters: Shift JIS, JIS, EUC,
    // UTF-8.
    QTest::addColumn<int>("filter");
    QTest::newRow("Shift-JIS") << 1;
    QTest::newRow("JIS") << 2;
    QTest::newRow("EUC") << 3;
    QTest::newRow("UTF-8") << 4;
}

void InputWidgetTest::loadRoundTripsInEveryEncoding() {
    QFETCH(int, filter);
    // A real cut of KANJIDIC, saved in the chosen encoding and loaded back.
    const std::string sample =
        readFile(QStringLiteral(LEXI_TEST_DATA) + QStringLiteral("/encoding/kanjidic-sample.sjis"));
    // Without the sample the round trip would compare two empty texts and pass.
    QVERIFY(!sample.empty());
    m_area->consumeHelpText();
    m_area->setSjisText(sample);
    const SjisBytes before = m_area->sjisText();
    const QString file = m_dir->filePath(QStringLiteral("saved"));
    m_prompts->saveChoice = InputPrompts::SaveChoice{file, filter};
    m_commands->saveInputAs();
    QVERIFY(m_prompts->errors.isEmpty());

    m_area->setSjisText("");
    // Only the EUC save (filter 3) is loaded back with default index 1; the other three load with
    // index 0.
    m_commands->setDefaultCodeIndex(filter == 3 ? 1 : 0);
    QVERIFY(m_commands->LoadInputFile(file));
    // Compares lines, not bytes, so the break added at the end of the saved file does not count.
    QCOMPARE(m_area->sjisLines(), lexi::input::splitLines(before));
}

void InputWidgetTest::saveWritesTheChosenEncoding_data() {
    QTest::addColumn<int>("filter");
    QTest::addColumn<QByteArray>("bytes");
    QTest::newRow("Shift-JIS") << 1
                               << QByteArray("\x82\xA0"
                                             "a\r\n\r\n\x93\xFA\x96\x7B\r\n");
    QTest::newRow("JIS") << 2 << QByteArray("\x1B$B$\"\x1B(Ja\r\n\r\n\x1B$BF|K\\\x1B(J\r\n");
    QTest::newRow("EUC") << 3
                         << QByteArray("\xA4\xA2"
                                       "a\r\n\r\n\xC6\xFC\xCB\xDC\r\n");
    QTest::newRow("UTF-8") << 4
                           << QByteArray("\xE3\x81\x82"
                                         "a\r\n\r\n\xE6\x97\xA5\xE6\x9C\xAC\r\n");
}

void InputWidgetTest::saveWritesTheChosenEncoding() {
    QFETCH(int, filter);
    QFETCH(QByteArray, bytes);
    m_area->consumeHelpText();
    const QString file = m_dir->filePath(QStringLiteral("out"));
    m_prompts->saveChoice = InputPrompts::SaveChoice{file, filter};
    // After consumeHelpText() the area is empty, so the file must not even be created.
    m_commands->saveInputAs(); // an empty area saves nothing
    QVERIFY(!QFile::exists(file));
    m_area->setSjisText("\x82\xA0"
                        "a\r\n\r\n\x93\xFA\x96\x7B");
    m_commands->saveInputAs();
    // The text has no final break, yet each expected file ends in "\r\n", and the empty second
    // line survives in every encoding.
    QCOMPARE(QByteArray::fromStdString(readFile(file)), bytes);
}

void InputWidgetTest::fileErrorsShowTheSystemMessage() {
    m_area->consumeHelpText();
    m_area->setSjisText("keep");
    m_prompts->openPath = m_dir->filePath(QStringLiteral("missing.txt"));
    m_prompts->appendAnswer = InputPrompts::Answer::Yes;
    m_commands->openInputFile();
    QCOMPARE(m_prompts->errors.size(), 1);
    // The system's own error text reaches the message shown.
    QVERIFY(m_prompts->errors[0].contains(QStringLiteral("No such file or directory")));
    QCOMPARE(m_area->sjisText(), SjisBytes("keep"));

    // Saving onto a folder fails; the folder and its file are untouched.
    QDir(m_dir->path()).mkdir(QStringLiteral("taken"));
    writeFile(m_dir->filePath(QStringLiteral("taken/file")), "old");
    // Filter 1 is Shift-JIS; the path names an existing folder, so the save must fail.
    m_prompts->saveChoice = InputPrompts::SaveChoice{m_dir->filePath(QStringLiteral("taken")), 1};
    m_commands->saveInputAs();
    QCOMPARE(m_prompts->errors.size(), 2);
    QCOMPARE(readFile(m_dir->filePath(QStringLiteral("taken/file"))), std::string("old"));
    // Only "taken" is left in the folder: a failed save leaves no new or temporary file beside it.
    QCOMPARE(QDir(m_dir->path())
                 .entryList(QDir::NoDotAndDotDot | QDir::AllEntries | QDir::Hidden)
                 .size(),
             1);
}

void InputWidgetTest::badInputDoesNotHangTheArea() {
    m_area->consumeHelpText();
    // Random bytes are appended as the bridge decodes them.
    std::string random(64 * 1024, '\0');
    // A fixed seed gives the same 64 KiB of bytes on every run.
    std::mt19937 rng(3);
    for (char& c : random) {
        c = static_cast<char>(rng() & 0xFF);
    }
    const QString binary = m_dir->filePath(QStringLiteral("random.bin"));
    writeFile(binary, random);
    QVERIFY(m_commands->LoadInputFile(binary));
    // Random bytes contain many break bytes, so far more than 100 lines come in.
    QVERIFY(m_area->lineCount() > 100);
    m_area->setSelection(1000, 10);
    // The selection may shrink when its ends fall inside double-byte characters, but it never
    // grows.
    QVERIFY(m_area->selLength() <= 10);
    // Only returning counts here: searching text full of stray lead bytes must end.
    m_area->HighlightInInput("\x93\xFA");

    // A Shift-JIS text file as large as the Input Area takes (16 MB).
    std::string line = kNihongo + " tea \x82\xA0\x82\xA2\x82\xA4 green black";
    std::string big;
    big.reserve(kMaxInputTextBytes);
    std::size_t lines = 0;
    // Adds whole lines with their "\r\n" while the total stays within kMaxInputTextBytes, so the
    // file sits just under the limit.
    while (big.size() + line.size() + 2 <= kMaxInputTextBytes) {
        big += line;
        big += "\r\n";
        ++lines;
    }
    const QString text = m_dir->filePath(QStringLiteral("big.txt"));
    writeFile(text, big);
    m_area->setSjisText("");
    QElapsedTimer clock;
    clock.start();
    QVERIFY(m_commands->LoadInputFile(text));
    qInfo("16 MB input file loaded in %lld ms", static_cast<long long>(clock.elapsed()));
    QCOMPARE(m_area->lineCount(), lines);
    // The final break makes no empty line, so the area holds two bytes fewer than the file.
    QCOMPARE(m_area->sjisText().size(), big.size() - 2);
    m_area->moveCursor(QTextCursor::End);
    QCOMPARE(m_area->caretPos(), big.size() - 2);
    QTest::keyClick(m_area.get(), Qt::Key_Z);
    // One typed byte at the end is still accepted when the text is this close to the limit.
    QCOMPARE(m_area->sjisText().size(), big.size() - 1);

    // 20 MB is refused by its size, with a message, and nothing changes.
    while (big.size() < (20u << 20)) {
        big += line;
        big += "\r\n";
    }
    writeFile(text, big);
    m_area->setSjisText("keep");
    // The size check refuses the file before anything is read into the area, so "keep" stays.
    QVERIFY(!m_commands->LoadInputFile(text));
    QCOMPARE(m_area->sjisText(), SjisBytes("keep"));
    QCOMPARE(m_prompts->errors.size(), 1);
    // The error text is printed if it lacks the size wording.
    QVERIFY2(m_prompts->errors[0].contains(QStringLiteral("at most 16 MB")),
             qPrintable(m_prompts->errors[0]));
}

void InputWidgetTest::commandLineFileReplacesTheHelpText() {
    // A missing file and a folder both give false, and neither removes the help text.
    QVERIFY(!m_commands->loadCommandLineFile(m_dir->filePath(QStringLiteral("none.txt"))).value());
    QVERIFY(!m_commands->loadCommandLineFile(m_dir->path()).value()); // a folder is not a file
    QVERIFY(m_area->helpTextShown());
    const QString file = m_dir->filePath(QStringLiteral("notes.txt"));
    writeFile(file, "\xC6\xFC\xCB\xDC\xB8\xEC\n"); // EUC 日本語
    // The EUC bytes come in as kNihongo in Shift-JIS, and the loaded file replaces the help text.
    QVERIFY(m_commands->loadCommandLineFile(file).value());
    QVERIFY(!m_area->helpTextShown());
    QCOMPARE(m_area->sjisText(), kNihongo);
}

// --- Mouse-over links ----------------------------------------------------------------

void InputWidgetTest::listHoverMarksTheWordAndMouseMoveRemovesIt() {
    m_area->consumeHelpText();
    // 切手 twice, and きって
    const SjisBytes word = "\x90\xD8\x8E\xE8";
    const SjisBytes reading = "\x82\xAB\x82\xC1\x82\xC4";
    // Bytes: "a\r\n" 0-2, the word 3-6, a space 7, the word again 8-11, a break 12-13, the reading
    // 14-19.
    m_area->setSjisText("a\r\n" + word + " " + word + "\r\n" + reading);
    m_area->setSelection(0, 1);
    const std::vector<lexi::jtext::SjisView> row{word, reading, "stamp", ""};

    // The row holds word, reading, meaning and an empty fourth field; the hint joins them as the
    // next line checks.
    const auto hint = m_commands->listMouseMove(lexi::input::HintList::Dictionary, row);
    QVERIFY(hint.has_value());
    QCOMPARE(*hint, word + " : " + reading + " kit-te : stamp");
    // Only the first of the two occurrences is marked: start 3, 4 bytes.
    QCOMPARE(m_area->highlightRange(),
             std::make_optional(std::pair<std::size_t, std::size_t>{3, 4}));
    // Drawn here: the user's selection ("a"), then the mark.
    QCOMPARE(m_area->extraSelections().size(), 2);
    QCOMPARE(m_area->extraSelections()[0].cursor.selectedText(), QStringLiteral("a"));
    QCOMPARE(m_area->extraSelections()[1].cursor.selectedText(), QStringLiteral("\u5207\u624B"));
    // The mark is drawn as an extra selection, so the user's real selection is not moved.
    QCOMPARE(m_area->selStart(), std::size_t{0}); // the user's selection stays
    QCOMPARE(m_area->selLength(), std::size_t{1});

    // A word not in the text: its reading is marked instead.
    const std::vector<lexi::jtext::SjisView> other{"\x8E\xE8\x90\xD8", reading, "x", ""};
    m_commands->listMouseMove(lexi::input::HintList::Dictionary, other);
    // The reversed word is not in the text, so the reading at byte 14 (6 bytes) is marked.
    QCOMPARE(m_area->highlightRange(),
             std::make_optional(std::pair<std::size_t, std::size_t>{14, 6}));

    // No row under the mouse: the default hint, the mark stays.
    QCOMPARE(*m_commands->listMouseMove(lexi::input::HintList::Kanji, {}),
             SjisBytes(lexi::input::kKanjiListHint));
    QVERIFY(m_area->highlightRange().has_value());

    // Moving the mouse in the Input Area removes the mark and selects all.
    QTest::mouseMove(m_area->viewport(), QPoint(20, 20));
    // The mark goes once the mouse-move event is handled; QTRY waits for it.
    QTRY_VERIFY(!m_area->highlightRange().has_value());
    QCOMPARE(m_area->extraSelections().size(), 0);
    // Select All covers the whole byte text.
    QCOMPARE(m_area->selLength(), m_area->sjisText().size());

    m_commands->setClosing(true);
    // While the commands are closing, a list hover returns no hint even for a full row.
    QVERIFY(!m_commands->listMouseMove(lexi::input::HintList::Study, row).has_value());
}

// --- Strip characters --------------------------------------------------------------

void InputWidgetTest::enterCharactersWritesTheSetting() {
    const SjisBytes defaults = "\x82\xC1\x82\xA4\x83\x62\x83\x45\x81\x5B.";
    // The defaults are the list shown in the dialog check below.
    QCOMPARE(m_commands->stripChars(), defaults);
    std::vector<SjisBytes> written;
    m_commands->setStripCharsWriter(
        [&](lexi::jtext::SjisView chars) { written.emplace_back(chars); });
    // newChars is still unset, so the scripted prompt answers like Cancel: no change, nothing
    // written.
    m_commands->enterCharacters(); // Cancel
    // The prompt is shown the current list even when it is cancelled.
    QCOMPARE(m_prompts->shownChars, defaults);
    QVERIFY(written.empty());
    m_prompts->newChars = SjisBytes("\x81\x5B-");
    m_commands->enterCharacters();
    QCOMPARE(m_commands->stripChars(), SjisBytes("\x81\x5B-"));
    // An accepted edit updates the list and calls the writer once with the new bytes.
    QCOMPARE(written, std::vector<SjisBytes>{SjisBytes("\x81\x5B-")});

    // The dialog itself.
    lexi::input::TdlgEnterChars dialog(defaults);
    QCOMPARE(dialog.windowTitle(), QStringLiteral("Edit Character List"));
    auto* edit = dialog.findChild<QLineEdit*>(QStringLiteral("txtCharsToDel"));
    QVERIFY(edit != nullptr);
    // The dialog shows the Shift-JIS list converted to Unicode.
    QCOMPARE(edit->text(), QStringLiteral("\u3063\u3046\u30C3\u30A6\u30FC."));
    QVERIFY(dialog.findChild<QLabel*>()->text() ==
            QStringLiteral("Characters to remove before matching:"));
    edit->setText(QStringLiteral("\u30FC!"));
    // chars() converts the edited Unicode text back to Shift-JIS bytes.
    QCOMPARE(dialog.chars(), SjisBytes("\x81\x5B!"));
}

void InputWidgetTest::fileDialogsShowTheirTitlesAndFilters_data() {
    QTest::addColumn<bool>("save");
    QTest::addColumn<QString>("objectName");
    QTest::addColumn<QString>("title");
    QTest::addColumn<QStringList>("filters");
    QTest::newRow("open") << false << QStringLiteral("InputOpenDialog")
                          << QStringLiteral("Select Input File")
                          << QStringList{QStringLiteral("All Files (*)"),
                                         QStringLiteral("JIS (*.jis *.sjis *.sjs)"),
                                         QStringLiteral("EUC (*.euc)"),
                                         QStringLiteral("HTML (*.html *.htm)")};
    QTest::newRow("save") << true << QStringLiteral("inputSaveDialog")
                          << QStringLiteral("Save Input As")
                          << QStringList{QStringLiteral("Shift JIS/SJIS (*.sjs)"),
                                         QStringLiteral("JIS (*.jis)"),
                                         QStringLiteral("EUC (*.euc)"),
                                         QStringLiteral("UTF-8 (*.txt)")};
}

void InputWidgetTest::fileDialogsShowTheirTitlesAndFilters() {
    QFETCH(bool, save);
    QFETCH(QString, objectName);
    QFETCH(QString, title);
    QFETCH(QStringList, filters);
    QString shownName;
    QString shownTitle;
    QStringList shownFilters;
    // The zero-delay timer fires only once an event loop runs, which the modal file dialog's own
    // loop provides; it records the dialog's look and rejects it so the choose call returns.
    QTimer::singleShot(0, this, [&] {
        auto* dialog = qobject_cast<QFileDialog*>(QApplication::activeModalWidget());
        if (dialog != nullptr) {
            shownName = dialog->objectName();
            shownTitle = dialog->windowTitle();
            shownFilters = dialog->nameFilters();
            dialog->reject();
        }
    });
    lexi::input::InputDialogs dialogs(m_area.get());
    const bool answered =
        save ? dialogs.chooseSaveFile().has_value() : dialogs.chooseInputFile().has_value();
    // A rejected dialog must give no answer, open or save.
    QVERIFY(!answered);
    QCOMPARE(shownName, objectName);
    QCOMPARE(shownTitle, title);
    QCOMPARE(shownFilters, filters);
}

// --- Clipboard Link ----------------------------------------------------------------

void InputWidgetTest::clipboardLinkLook() {
    QSignalSpy changed(m_commands.get(), &InputCommands::clipboardLinkChanged);
    // On while the help text shows: the help text stays.
    m_commands->SetClipboardLink(true);
    QVERIFY(m_area->isReadOnly());
    QVERIFY(m_area->readOnlyLook());
    QCOMPARE(m_area->lineCount(), std::size_t{20});
    QCOMPARE(m_area->selLength(), m_area->sjisText().size()); // Auto Select All
    m_commands->SetClipboardLink(false);
    // Turning it off twice announces once, so the spy holds exactly two signals.
    m_commands->SetClipboardLink(false);
    QVERIFY(!m_area->isReadOnly());
    QCOMPARE(changed.size(), 2);
    QCOMPARE(changed[0][0].toBool(), true);
    QCOMPARE(changed[1][0].toBool(), false);

    // On after the user typed: the area is emptied.
    QTest::keyClick(m_area.get(), Qt::Key_A);
    m_commands->setAutoSelectAll(false);
    m_commands->SetClipboardLink(true);
    QCOMPARE(m_area->sjisText(), SjisBytes());
    // The link's read-only look gives the area a Base colour different from the style's standard
    // one.
    QVERIFY(m_area->palette().color(QPalette::Base) !=
            m_area->style()->standardPalette().color(QPalette::Active, QPalette::Base));
}

void InputWidgetTest::defaultTypeChangesAreAnnounced() {
    QSignalSpy changed(m_commands.get(), &InputCommands::defaultCodeIndexChanged);
    m_commands->setDefaultCodeIndex(1);
    m_commands->setDefaultCodeIndex(1); // no change: nothing announced
    // An index outside the known types falls back to 0, which counts as a change from 1 and is
    // announced.
    m_commands->setDefaultCodeIndex(7); // out of range: "SJIS"
    QCOMPARE(changed.size(), 2);
    QCOMPARE(changed[0][0].toInt(), 1);
    QCOMPARE(changed[1][0].toInt(), 0);
    QCOMPARE(m_commands->defaultCodeIndex(), 0);
}

void InputWidgetTest::clipboardLinkLooksUpCopiesOnce() {
    QSignalSpy searches(m_commands.get(), &InputCommands::searchRequested);
    m_commands->joinClipboardChain();
    m_commands->SetClipboardLink(true);
    QClipboard* clipboard = QGuiApplication::clipboard();
    QTimer& timer = m_commands->doSearchTimer();
    // A copy starts a 500 ms single-shot delay before the search.
    QCOMPARE(timer.interval(), 500);
    QVERIFY(timer.isSingleShot());

    // 髙橋: shown as copied (never detected), its Shift-JIS walks in step.
    clipboard->setText(QStringLiteral("\u9AD9\u6A4B"));
    // The clipboard change arrives through events, so the test waits for the text to appear.
    QTRY_COMPARE(m_area->sjisText(), SjisBytes("\xEE\xE0\x8B\xB4")); // the help text is gone
    QCOMPARE(m_area->toPlainText(), QStringLiteral("\u9AD9\u6A4B"));
    QVERIFY(timer.isActive());
    // Waiting until over 100 ms have passed lets the next check show a second copy does not
    // restart the timer.
    QTRY_VERIFY(timer.remainingTime() < 400);
    const int remaining = timer.remainingTime();

    // A second copy within the delay: the timer goes on, the text is replaced
    // only where the selection was (Auto Select All is the search's job).
    m_area->selectAll();
    clipboard->setText(kNihongoU);
    QTRY_COMPARE(m_area->sjisText(), kNihongo);
    QVERIFY(timer.isActive());
    QVERIFY(timer.remainingTime() <= remaining);

    // When the timer fires, exactly one search goes out with the latest copy and the flag true.
    QTRY_COMPARE(searches.size(), 1);
    QCOMPARE(searches[0][0].value<SjisBytes>(), kNihongo);
    QCOMPARE(searches[0][1].toBool(), true);
    QVERIFY(!timer.isActive());
    // The copied text stays pending after the search is requested.
    QCOMPARE(m_commands->pendingClipboardText(), kNihongo);
}

void InputWidgetTest::clipboardAtStartUpIsNotLookedUp() {
    // Starting is set before joining, so the copy below arrives during start-up.
    m_commands->setStarting(true);
    m_commands->SetClipboardLink(true);
    m_commands->joinClipboardChain();
    QSignalSpy changed(QGuiApplication::clipboard(), &QClipboard::dataChanged);
    QGuiApplication::clipboard()->setText(kNihongoU);
    QTRY_COMPARE(changed.size(), 1);
    // The start-up copy neither replaces the help text nor starts the search delay.
    QVERIFY(m_area->helpTextShown());
    QVERIFY(!m_commands->doSearchTimer().isActive());
    m_commands->setStarting(false);
    // Ending start-up leaves the viewer in the chain.
    QVERIFY(m_commands->clipboardViewer().joined());
}

void InputWidgetTest::ignoreAsciiDecidesOnEnglishCopies() {
    m_commands->joinClipboardChain();
    m_commands->SetClipboardLink(true);
    QSignalSpy changed(QGuiApplication::clipboard(), &QClipboard::dataChanged);
    // With the setting left as the fixture made it, an English copy is ignored: help text stays,
    // no timer.
    QGuiApplication::clipboard()->setText(QStringLiteral("green tea"));
    QTRY_COMPARE(changed.size(), 1);
    QVERIFY(m_area->helpTextShown());
    QVERIFY(!m_commands->doSearchTimer().isActive());

    m_commands->setIgnoreAscii(false);
    QGuiApplication::clipboard()->setText(QStringLiteral("black tea"));
    // Once ASCII is not ignored, the English copy goes into the area and starts the search delay.
    QTRY_COMPARE(m_area->sjisText(), SjisBytes("black tea"));
    QVERIFY(m_commands->doSearchTimer().isActive());
}

// QTEST_MAIN creates the application object and runs every private slot as a test, with init and
// cleanup around each.
QTEST_MAIN(InputWidgetTest)
#include "input_widget_test.moc"
