// The flashcard window on the offscreen platform: its controls, the keys and
// buttons that move a card through its stages, the counter, and the font and
// bounds it takes from the settings.

#include "jtext/unicode_bridge.h"
#include "settings/ini_plus.h"
#include "study/flashcard_dialog.h"
#include "study/study_file.h"

#include <QAccessible>
#include <QApplication>
#include <QFontMetrics>
#include <QKeyEvent>
#include <QLabel>
#include <QScreen>
#include <QTest>
#include <QToolButton>

using namespace lexi;
using namespace lexi::study;

namespace {

// Drives a TdlgFlashcard dialog through Qt's test harness to check its buttons, the stages a card
// passes through, the card counter, the names a screen reader hears, and the font and geometry it
// takes from a settings store. Each test builds its own three rows, FlashcardRandom and dialog;
// with the second constructor argument false the cards come in row order 一, 二, 三. Keys go to the
// dialog's window handle, so showFirstCard must run first to put a card in place and make the
// window active. The shown helper folds the visibility of the three labels into one string so that
// a stage can be checked in one comparison.
search::ResultList threeRows() {
    search::ResultList rows(search::ListId::Study, StudyColumnCaptions());
    const char* words[][3] = {{"一", "いち", "one"}, {"二", "に", "two"}, {"三", "さん", "three"}};
    for (const auto& w : words) {
        // The word and reading are converted from UTF-8 to Shift JIS, while the English meaning is
        // passed as it stands and the last two sub-items are left empty.
        rows.addRow({jtext::Utf8ToSjis(w[0]), {jtext::Utf8ToSjis(w[1]), w[2], "", ""}, false});
    }
    return rows;
}

// Shows the dialog at its first card and waits until it has the keyboard.
[[nodiscard]] bool showFirstCard(TdlgFlashcard& dialog) {
    // The first card is placed before the window appears, so the very first paint already shows
    // the word and the "1 / 3" counter.
    dialog.ShowNextCard();
    dialog.show();
    // This returns false if the window never becomes active within the harness timeout. Callers
    // wrap it in QVERIFY, so the test stops rather than sending keys to a window that cannot
    // receive them.
    return QTest::qWaitForWindowActive(&dialog);
}

// findChild returns null when no child has that name and type; the tests dereference the result
// directly and rely on the object names below existing.
QLabel* label(const QWidget& w, const char* name) {
    return w.findChild<QLabel*>(QString::fromLatin1(name));
}

QToolButton* toolButton(const QWidget& w, const char* name) {
    return w.findChild<QToolButton*>(QString::fromLatin1(name));
}

// "word", "reading", "meaning": the labels shown, top to bottom as read.
QString shown(const QWidget& w) {
    // The parts are listed in the order a card reveals them, not in their order on screen, where
    // the meaning band is on top. After two presses the result is "word reading meaning".
    QStringList parts;
    if (label(w, "lblWord")->isVisible()) {
        parts << QStringLiteral("word");
    }
    if (label(w, "lblReading")->isVisible()) {
        parts << QStringLiteral("reading");
    }
    if (label(w, "lblDef")->isVisible()) {
        parts << QStringLiteral("meaning");
    }
    return parts.join(QLatin1Char(' '));
}

} // namespace

class FlashcardDialogTest : public QObject {
    Q_OBJECT

  private slots:
    void controlsAndTheFirstCard();
    void whichKeysAdvance();
    void keysAndButtonsMoveThroughTheStages();
    void acceleratorAdvancesOnceAndEscapeCloses();
    void longTextsWrapAndTheWindowGrows();
    void fontAndBoundsFromTheSettings();
    void defaultsAndARestoredRectangleOffTheScreen();
};

void FlashcardDialogTest::controlsAndTheFirstCard() {
    const search::ResultList rows = threeRows();
    FlashcardRandom random;
    TdlgFlashcard dialog(rows, false, random, nullptr);
    QCOMPARE(dialog.windowTitle(), QStringLiteral("Flashcards"));
    QVERIFY(dialog.isModal());
    const std::pair<const char*, const char*> buttons[] = {
        {"OKbtn", "&Show Reading"}, {"btnRestart", "&Restart"}, {"cancelBtn", "&Close"}};
    for (const auto& [name, text] : buttons) {
        QToolButton* b = toolButton(dialog, name);
        QVERIFY2(b, name);
        QCOMPARE(b->text(), QString::fromLatin1(text));
        // The buttons must not take focus, so that Space or Return pressed in the dialog reaches
        // its own key handling instead of clicking a focused button.
        QCOMPARE(b->focusPolicy(), Qt::NoFocus);
    }
    QCOMPARE(toolButton(dialog, "OKbtn")->width(), 81);

    QVERIFY(showFirstCard(dialog));
    // The height rule is FlashcardHeight(toolbar, line), which is the toolbar plus three label
    // lines plus 60. For example, a 30 pixel toolbar and 40 pixel lines give 210.
    QCOMPARE(dialog.height(),
             FlashcardHeight(dialog.findChild<QWidget*>(QStringLiteral("pnlToolbar"))->height(),
                             QFontMetrics(label(dialog, "lblWord")->font()).height()));
    // The bands from top to bottom: meaning, word, reading.
    const int defY = dialog.findChild<QWidget*>(QStringLiteral("pnlDef"))->y();
    const int wordY = dialog.findChild<QWidget*>(QStringLiteral("pnlWord"))->y();
    const int readingY = dialog.findChild<QWidget*>(QStringLiteral("pnlReading"))->y();
    QVERIFY(defY < wordY && wordY < readingY);
    // Only the word is visible at the first stage, yet the next three checks show that the reading
    // and meaning labels already hold their texts.
    QCOMPARE(shown(dialog), QStringLiteral("word"));
    QCOMPARE(label(dialog, "lblWord")->text(), QString::fromUtf8(" Word: 一"));
    // The reading label gives the kana followed by " : " and its romaji.
    QCOMPARE(label(dialog, "lblReading")->text(), QString::fromUtf8(" Reading: いち : ichi"));
    QCOMPARE(label(dialog, "lblDef")->text(), QStringLiteral(" Meaning: one"));
    QCOMPARE(label(dialog, "lblCardCount")->text(), QStringLiteral("1 / 3"));

    // A screen reader reads the card: the labels by their texts, the bands
    // and buttons by what they are.
    const std::pair<const char*, QString> heard[] = {
        {"lblWord", QString::fromUtf8(" Word: 一")}, {"lblCardCount", QStringLiteral("1 / 3")},
        {"pnlWord", QStringLiteral("Word")},         {"pnlReading", QStringLiteral("Reading")},
        {"pnlDef", QStringLiteral("Definition")},    {"OKbtn", QStringLiteral("Show Reading")},
        {"cancelBtn", QStringLiteral("Close")},
    };
    // Labels are heard by their text and the bands by fixed names. Buttons are heard by their
    // caption without the '&' mnemonic marker, so "&Show Reading" becomes "Show Reading".
    for (const auto& [name, text] : heard) {
        auto* w = dialog.findChild<QWidget*>(QString::fromLatin1(name));
        QVERIFY2(w, name);
        QAccessibleInterface* iface = QAccessible::queryAccessibleInterface(w);
        QVERIFY2(iface, name);
        QCOMPARE(iface->text(QAccessible::Name), text);
    }
}

// KeyAdvancesCard judges a key event on its own, with no dialog. Keys that carry a printable
// character advance, including a Shift capital, Return and keypad Enter. Auto-repeat, bare
// modifiers, Ctrl, Alt and Meta combinations, function and arrow keys, Tab and Backspace do not
// advance, even though Tab and Backspace carry text.
void FlashcardDialogTest::whichKeysAdvance() {
    struct Case {
        const char* what;
        int key;
        Qt::KeyboardModifiers modifiers;
        const char* text;
        bool autoRepeat;
        bool advances;
    };
    const Case cases[] = {
        {"letter", Qt::Key_A, Qt::NoModifier, "a", false, true},
        {"capital", Qt::Key_A, Qt::ShiftModifier, "A", false, true},
        {"digit", Qt::Key_1, Qt::NoModifier, "1", false, true},
        {"space", Qt::Key_Space, Qt::NoModifier, " ", false, true},
        {"return", Qt::Key_Return, Qt::NoModifier, "\r", false, true},
        {"keypad enter", Qt::Key_Enter, Qt::KeypadModifier, "\r", false, true},
        {"held letter", Qt::Key_A, Qt::NoModifier, "a", true, false},
        {"shift", Qt::Key_Shift, Qt::ShiftModifier, "", false, false},
        {"control", Qt::Key_Control, Qt::ControlModifier, "", false, false},
        {"alt", Qt::Key_Alt, Qt::AltModifier, "", false, false},
        {"ctrl+a", Qt::Key_A, Qt::ControlModifier, "\x01", false, false},
        {"alt+x", Qt::Key_X, Qt::AltModifier, "x", false, false},
        {"meta+x", Qt::Key_X, Qt::MetaModifier, "x", false, false},
        {"F5", Qt::Key_F5, Qt::NoModifier, "", false, false},
        {"left", Qt::Key_Left, Qt::NoModifier, "", false, false},
        {"tab", Qt::Key_Tab, Qt::NoModifier, "\t", false, false},
        {"backspace", Qt::Key_Backspace, Qt::NoModifier, "\b", false, false},
    };
    for (const Case& c : cases) {
        // The event carries its text and auto-repeat flag exactly as the platform would send them.
        const QKeyEvent event(QEvent::KeyPress, c.key, c.modifiers, QString::fromLatin1(c.text),
                              c.autoRepeat);
        QVERIFY2(KeyAdvancesCard(event) == c.advances, c.what);
    }
}

void FlashcardDialogTest::keysAndButtonsMoveThroughTheStages() {
    const search::ResultList rows = threeRows();
    FlashcardRandom random;
    TdlgFlashcard dialog(rows, false, random, nullptr);
    QVERIFY(showFirstCard(dialog));
    QWindow* window = dialog.windowHandle();
    QToolButton* ok = toolButton(dialog, "OKbtn");

    // Any character key three times: reading, meaning, then the next card.
    QTest::keyClick(window, Qt::Key_X);
    QCOMPARE(shown(dialog), QStringLiteral("word reading"));
    QCOMPARE(ok->text(), QStringLiteral("&Show Meaning"));
    QTest::keyClick(window, Qt::Key_Space);
    QCOMPARE(shown(dialog), QStringLiteral("word reading meaning"));
    QCOMPARE(ok->text(), QStringLiteral("&Next..."));
    // The third press leaves the meaning stage for the next row, resets to the word stage and
    // resets the caption.
    QTest::keyClick(window, Qt::Key_Return);
    QCOMPARE(shown(dialog), QStringLiteral("word"));
    QCOMPARE(ok->text(), QStringLiteral("&Show Reading"));
    QCOMPARE(label(dialog, "lblWord")->text(), QString::fromUtf8(" Word: 二"));
    QCOMPARE(label(dialog, "lblCardCount")->text(), QStringLiteral("2 / 3"));

    // Modifier keys alone do nothing.
    QTest::keyClick(window, Qt::Key_Shift);
    QTest::keyClick(window, Qt::Key_Control);
    QCOMPARE(shown(dialog), QStringLiteral("word"));

    // The button does what a key does; the third card wraps to the first.
    for (int i = 0; i < 6; ++i) {
        ok->click();
    }
    QCOMPARE(label(dialog, "lblWord")->text(), QString::fromUtf8(" Word: 一"));
    QCOMPARE(label(dialog, "lblCardCount")->text(), QStringLiteral("1 / 3"));
    // Two clicks take card 1 from the word stage to the meaning stage.
    ok->click();
    ok->click();
    QCOMPARE(shown(dialog), QStringLiteral("word reading meaning"));

    // Restart: the first row again, at the word stage.
    ok->click();
    QCOMPARE(label(dialog, "lblCardCount")->text(), QStringLiteral("2 / 3"));
    // Restart resets both the row and the stage, not just the stage.
    toolButton(dialog, "btnRestart")->click();
    QCOMPARE(label(dialog, "lblWord")->text(), QString::fromUtf8(" Word: 一"));
    QCOMPARE(shown(dialog), QStringLiteral("word"));
    QCOMPARE(label(dialog, "lblCardCount")->text(), QStringLiteral("1 / 3"));

    toolButton(dialog, "cancelBtn")->click();
    QVERIFY(!dialog.isVisible());
}

void FlashcardDialogTest::acceleratorAdvancesOnceAndEscapeCloses() {
    const search::ResultList rows = threeRows();
    FlashcardRandom random;
    TdlgFlashcard dialog(rows, false, random, nullptr);
    QVERIFY(showFirstCard(dialog));
    QWindow* window = dialog.windowHandle();

    // Alt+S is the button's accelerator: the button is pressed (shortly
    // after), and the key itself does not advance as well.
    QTest::keyClick(window, Qt::Key_S, Qt::AltModifier);
    // Straight after the key the stage has not moved, which shows the shortcut's click arrives
    // later through the event loop.
    QCOMPARE(dialog.drill().stage(), CardStage::Word);
    // QTRY_COMPARE keeps processing events and retrying until the stage changes or the timeout
    // runs out.
    QTRY_COMPARE(dialog.drill().stage(), CardStage::Reading);
    QCOMPARE(shown(dialog), QStringLiteral("word reading"));

    QTest::keyClick(window, Qt::Key_Escape);
    QVERIFY(!dialog.isVisible());
    QCOMPARE(dialog.result(), int(QDialog::Rejected));
    // Escape closes the dialog as rejected without moving the card on.
    QCOMPARE(dialog.drill().stage(), CardStage::Reading);
}

// A long meaning on the second card wraps; the window is tall enough for it
// from the first card on and keeps that height across the cards, with the
// word band where it was.
void FlashcardDialogTest::longTextsWrapAndTheWindowGrows() {
    const search::ResultList shortRows = threeRows();
    FlashcardRandom shortRandom;
    TdlgFlashcard plain(shortRows, false, shortRandom, nullptr);
    QVERIFY(showFirstCard(plain));
    // This is the baseline height from the rule, with every label fitting on one line.
    const int ruleHeight = plain.height(); // one line per label fits the height rule

    search::ResultList rows = threeRows();
    // This replaces sub-item 1, the meaning, of row 1, which is the 二 card.
    rows.setSubItem(1, 1,
                    "(n) (1) a long meaning that cannot fit on one line of the card; (2) another "
                    "sense of the word, also long enough to wrap");
    FlashcardRandom random;
    TdlgFlashcard dialog(rows, false, random, nullptr);
    QVERIFY(showFirstCard(dialog));
    const QLabel* def = label(dialog, "lblDef");
    const QWidget* wordBand = dialog.findChild<QWidget*>(QStringLiteral("pnlWord"));
    // The height is read while the first, short card is showing, so the window must already be
    // sized for the longest card in the list.
    const int fitted = dialog.height();
    const int wordY = wordBand->y();
    QVERIFY(fitted > ruleHeight);
    // Six clicks pass through card 1's reading and meaning, all of card 2, and land on card 3's
    // word stage. Each step must keep the same height and the same word band position.
    for (int click = 0; click < 6; ++click) {
        toolButton(dialog, "OKbtn")->click();
        QCOMPARE(dialog.height(), fitted);
        QCOMPARE(wordBand->y(), wordY);
        if (label(dialog, "lblWord")->text() == QString::fromUtf8(" Word: 二") &&
            def->isVisible()) {
            // The label must be tall enough for all of its wrapped lines at its current width.
            QVERIFY(def->height() >= def->heightForWidth(def->width()));
        }
    }
    QCOMPARE(label(dialog, "lblWord")->text(), QString::fromUtf8(" Word: 三"));
}

void FlashcardDialogTest::fontAndBoundsFromTheSettings() {
    const QRect area = QGuiApplication::primaryScreen()->availableGeometry();
    auto ini = settings::makeMemoryStore();
    // The font entry is a comma-separated string. The checks below expect the family DejaVu Sans,
    // 20 points, bold and red.
    ini->WriteString(settings::keys::flashcardFont.section, settings::keys::flashcardFont.ident,
                     "DejaVu Sans,20,1000,clRed");
    ini->WriteInteger(settings::keys::flashcardWidth, 420);
    // The offsets keep the position inside the available area, so clamping leaves it where the
    // settings put it.
    ini->WriteInteger(settings::keys::flashcardLeft, area.left() + 30);
    ini->WriteInteger(settings::keys::flashcardTop, area.top() + 40);

    const search::ResultList rows = threeRows();
    FlashcardRandom random;
    TdlgFlashcard dialog(rows, false, random, ini.get());
    for (const char* name : {"lblWord", "lblReading", "lblDef"}) {
        const QLabel* l = label(dialog, name);
        QCOMPARE(l->font().family(), QStringLiteral("DejaVu Sans"));
        QCOMPARE(l->font().pointSize(), 20);
        QVERIFY(l->font().bold());
        QCOMPARE(l->palette().color(QPalette::WindowText), QColor(Qt::red));
    }
    const int toolbar =
        dialog.findChild<QWidget*>(QStringLiteral("pnlToolbar"))->sizeHint().height();
    const int line = QFontMetrics(label(dialog, "lblWord")->font()).height();
    // This is the same rule as FlashcardHeight: the toolbar, three lines of the configured font,
    // and 60.
    QCOMPARE(dialog.height(), toolbar + 3 * line + 60);
    // Left, top and width come from the settings, while the height comes from the rule.
    QCOMPARE(dialog.bounds(),
             (WindowRect{area.left() + 30, area.top() + 40, 420, dialog.height()}));
}

void FlashcardDialogTest::defaultsAndARestoredRectangleOffTheScreen() {
    const QRect area = QGuiApplication::primaryScreen()->availableGeometry();
    const search::ResultList rows = threeRows();
    FlashcardRandom random;
    {
        // No settings: three times the window's font, the designed width,
        // centred on the screen.
        TdlgFlashcard dialog(rows, false, random, nullptr);
        const QFont font = label(dialog, "lblDef")->font();
        // With no store, the label font is three times the dialog's point size, in the
        // application's family, with no bold or italic.
        QCOMPARE(font.pointSize(), 3 * dialog.font().pointSize());
        QCOMPARE(font.family(), QGuiApplication::font().family());
        QVERIFY(!font.bold() && !font.italic());
        QCOMPARE(dialog.width(), kFlashcardDesignWidth);
        // The window is centred in the available area. For example, an area 1024 wide at left 0
        // with a design width of 364 gives x = 330.
        QCOMPARE(dialog.x(), area.left() + (area.width() - kFlashcardDesignWidth) / 2);
        QCOMPARE(dialog.y(), area.top() + (area.height() - dialog.height()) / 2);
    }
    // A position on a monitor that is gone comes back onto the screen.
    auto ini = settings::makeMemoryStore();
    // This position lies far beyond the right edge and above the top of the area.
    ini->WriteInteger(settings::keys::flashcardLeft, area.right() + 2000);
    ini->WriteInteger(settings::keys::flashcardTop, area.top() - 500);
    TdlgFlashcard dialog(rows, false, random, ini.get());
    // The window is pulled back so that its right edge meets the area's right edge and its top
    // meets the area's top.
    QCOMPARE(dialog.x(), area.left() + area.width() - kFlashcardDesignWidth);
    QCOMPARE(dialog.y(), area.top());
}

QTEST_MAIN(FlashcardDialogTest)
#include "flashcard_dialog_test.moc"
