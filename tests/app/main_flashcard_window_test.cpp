// The flashcards in the main window on the offscreen platform, on copies of
// the fixture dictionaries: opening on an empty list, the Study List hidden
// while the cards are shown, the bounds stored on close, the random order
// carried on across openings within one run, the font command, and a store
// that cannot be written.

#include "app/main_window.h"
#include "main_fixture.h"
#include "settings/qsettings_backend.h"
#include "settings/settings_keys.h"
#include "study/flashcard_dialog.h"

#include <QAction>
#include <QApplication>
#include <QFontDialog>
#include <QLabel>
#include <QTest>
#include <QTimer>
#include <QToolButton>

#include <functional>
#include <memory>

using namespace lexi;
using app::MainWindow;
using study::TdlgFlashcard;
using test::MainFixture;
using test::sjis;
namespace keys = settings::keys;

class MainFlashcardWindowTest : public QObject {
    Q_OBJECT

  private slots:
    void emptyListSaysSoAndStoresNothing();
    void cardsHideTheStudyListAndKeepTheirBounds();
    void randomOrderCarriesOnWithinARun();
    void fontCommandStoresTheFlashcardFont();
    void aStoreThatCannotBeWrittenIsReported();

  private:
    [[nodiscard]] static std::unique_ptr<settings::SettingsStore> stored(const MainFixture& fx) {
        return settings::openSettingsStore("lexidori", fx.settingsRoot());
    }
    static void addRows(MainWindow& w, std::initializer_list<const char*> words);
    static QAction* act(MainWindow& w, const char* name) {
        return w.findChild<QAction*>(QString::fromLatin1(name));
    }
    // Runs `open`; once the flashcard window is up, runs `drill` on it and
    // closes it with its Close button. False when no flashcard window came.
    static bool withCards(const std::function<void()>& open,
                          const std::function<void(TdlgFlashcard&)>& drill);
    // The rows of `count` cards, pressing OK through each card's stages.
    static std::vector<std::size_t> rowsShown(TdlgFlashcard& cards, int count);
};

void MainFlashcardWindowTest::addRows(MainWindow& w, std::initializer_list<const char*> words) {
    for (const char* word : words) {
        w.studyList().addRow({sjis(word), {sjis("よみ"), "meaning", "", ""}, false});
    }
}

bool MainFlashcardWindowTest::withCards(const std::function<void()>& open,
                                        const std::function<void(TdlgFlashcard&)>& drill) {
    bool came = false;
    QObject guard; // a check still queued when `open` returns goes with it
    std::function<void()> check = [&] {
        auto* cards = qobject_cast<TdlgFlashcard*>(QApplication::activeModalWidget());
        if (!cards) {
            // Events can be handled before the window is up (a shortcut's).
            QTimer::singleShot(0, &guard, check);
            return;
        }
        came = true;
        drill(*cards);
        cards->findChild<QToolButton*>(QStringLiteral("cancelBtn"))->click();
    };
    QTimer::singleShot(0, &guard, check);
    open();
    return came;
}

std::vector<std::size_t> MainFlashcardWindowTest::rowsShown(TdlgFlashcard& cards, int count) {
    std::vector<std::size_t> rows;
    auto* ok = cards.findChild<QToolButton*>(QStringLiteral("OKbtn"));
    for (int i = 0; i < count; ++i) {
        if (i > 0) {
            for (int press = 0; press < 3; ++press) {
                ok->click();
            }
        }
        rows.push_back(cards.drill().currentRow().value_or(99));
    }
    return rows;
}

void MainFlashcardWindowTest::emptyListSaysSoAndStoresNothing() {
    MainFixture fx;
    auto w = fx.start();
    QVERIFY(w);
    for (const char* command : {"mnuFlashCards", "btnFlashcards"}) {
        fx.errors.clear();
        QObject* sender = w->findChild<QObject*>(QString::fromLatin1(command));
        const bool came = withCards(
            [sender] {
                if (auto* a = qobject_cast<QAction*>(sender)) {
                    a->trigger();
                } else {
                    qobject_cast<QToolButton*>(sender)->click();
                }
            },
            [](TdlgFlashcard&) {});
        QVERIFY2(!came, command);
        QCOMPARE(fx.errors, QStringList{QStringLiteral(
                                "No words in list, add words to the \"Study List\"...")});
    }
    QVERIFY(!stored(fx)->SectionExists(keys::kFlashcardConfig));
    QVERIFY(!w->findChild<TdlgFlashcard*>());
}

void MainFlashcardWindowTest::cardsHideTheStudyListAndKeepTheirBounds() {
    MainFixture fx;
    auto w = fx.start();
    QVERIFY(w);
    w->show();
    QVERIFY(QTest::qWaitForWindowActive(w.get()));
    addRows(*w, {"一", "二", "三"});
    QWidget* study = w->findChild<QWidget*>(QStringLiteral("elstStudy"));
    QVERIFY(study->isVisible());

    // Ctrl+B opens the cards at the first row; the list is hidden meanwhile.
    bool listHidden = false;
    QVERIFY(withCards([&w] { QTest::keyClick(w->windowHandle(), Qt::Key_B, Qt::ControlModifier); },
                      [&](TdlgFlashcard& cards) {
                          listHidden = study->isHidden();
                          QCOMPARE(cards.drill().currentRow(), std::size_t{0});
                          QCOMPARE(cards.findChild<QLabel*>(QStringLiteral("lblWord"))->text(),
                                   QString::fromUtf8(" Word: 一"));
                          cards.move(50, 60);
                          cards.resize(400, cards.height());
                      }));
    QVERIFY(listHidden);
    QVERIFY(study->isVisible());
    QVERIFY(!w->findChild<TdlgFlashcard*>()); // discarded
    auto store = stored(fx);
    QCOMPARE(store->ReadInteger(keys::flashcardWidth, 0), 400);
    QCOMPARE(store->ReadInteger(keys::flashcardLeft, 0), 50);
    QCOMPARE(store->ReadInteger(keys::flashcardTop, 0), 60);

    // The toolbar button opens them again where they were, from the first row.
    study::WindowRect reopened;
    QVERIFY(
        withCards([&w] { w->findChild<QToolButton*>(QStringLiteral("btnFlashcards"))->click(); },
                  [&](TdlgFlashcard& cards) {
                      reopened = cards.bounds();
                      QCOMPARE(rowsShown(cards, 4), (std::vector<std::size_t>{0, 1, 2, 0}));
                  }));
    QCOMPARE(reopened.left, 50);
    QCOMPARE(reopened.top, 60);
    QCOMPARE(reopened.width, 400);
    QVERIFY(fx.errors.isEmpty());
}

void MainFlashcardWindowTest::randomOrderCarriesOnWithinARun() {
    auto openCards = [](MainWindow& w) { return [&w] { act(w, "mnuFlashCards")->trigger(); }; };
    MainFixture fx;
    std::vector<std::size_t> first;
    std::vector<std::size_t> second;
    {
        auto w = fx.start();
        QVERIFY(w);
        addRows(*w, {"一", "二", "三"});
        QAction* random = act(*w, "mnuFlashRandom");
        QVERIFY(random && random->isCheckable() && !random->isChecked());
        QCOMPARE(random->text(), QStringLiteral("Random Flash&card Order"));
        random->trigger();
        QVERIFY(
            withCards(openCards(*w), [&](TdlgFlashcard& cards) { first = rowsShown(cards, 6); }));
        QVERIFY(
            withCards(openCards(*w), [&](TdlgFlashcard& cards) { second = rowsShown(cards, 6); }));
        act(*w, "mnuSaveOptions")->trigger();
    }
    QCOMPARE(first, (std::vector<std::size_t>{0, 2, 1, 1, 0, 2}));
    QCOMPARE(second, (std::vector<std::size_t>{0, 2, 1, 2, 0, 1}));

    // The next run starts in list order (nothing stored), and its first
    // random drill repeats the first order of the last run.
    QVERIFY(!stored(fx)->ValueExists(keys::kConfig, "mnuFlashRandom"));
    auto w = fx.start();
    QVERIFY(w);
    addRows(*w, {"一", "二", "三"});
    QVERIFY(!act(*w, "mnuFlashRandom")->isChecked());
    QCOMPARE(w->flashcardRandom().state(), 0u);
    act(*w, "mnuFlashRandom")->trigger();
    std::vector<std::size_t> again;
    QVERIFY(withCards(openCards(*w), [&](TdlgFlashcard& cards) { again = rowsShown(cards, 6); }));
    QCOMPARE(again, first);
}

void MainFlashcardWindowTest::fontCommandStoresTheFlashcardFont() {
    MainFixture fx;
    auto w = fx.start();
    QVERIFY(w);
    int offeredSize = 0;
    QObject guard;
    QTimer::singleShot(0, &guard, [&] {
        auto* dlg = qobject_cast<QFontDialog*>(QApplication::activeModalWidget());
        QVERIFY(dlg);
        offeredSize = dlg->currentFont().pointSize();
        QFont f(QStringLiteral("DejaVu Sans"));
        f.setPointSize(15);
        f.setItalic(true);
        dlg->setCurrentFont(f);
        dlg->accept();
    });
    act(*w, "mnuFlashcardFont")->trigger();
    QCOMPARE(offeredSize, w->font().pointSize()); // nothing stored: the window's font
    const std::string font = stored(fx)->ReadString(keys::kConfig, "flashcardFont", "");
    QCOMPARE(QString::fromStdString(font), QStringLiteral("DejaVu Sans,15,0100,clWindowText"));

    // The next opening shows it in all three bands.
    addRows(*w, {"一"});
    QVERIFY(withCards([&w] { act(*w, "mnuFlashCards")->trigger(); },
                      [](TdlgFlashcard& cards) {
                          for (const char* name : {"lblWord", "lblReading", "lblDef"}) {
                              const QFont f =
                                  cards.findChild<QLabel*>(QString::fromLatin1(name))->font();
                              QCOMPARE(f.family(), QStringLiteral("DejaVu Sans"));
                              QCOMPARE(f.pointSize(), 15);
                              QVERIFY(f.italic());
                          }
                      }));
    QVERIFY(fx.errors.isEmpty());
}

void MainFlashcardWindowTest::aStoreThatCannotBeWrittenIsReported() {
    // The settings folder is a plain file: nothing can be stored below it
    // (start-up says so once).
    MainFixture fx;
    {
        QFile file(fx.settingsRoot());
        QVERIFY(file.open(QIODevice::WriteOnly));
    }
    auto w = fx.start();
    QVERIFY(w);
    fx.errors.clear();
    addRows(*w, {"一"});
    QVERIFY(withCards([&w] { act(*w, "mnuFlashCards")->trigger(); }, [](TdlgFlashcard&) {}));
    QCOMPARE(fx.errors.size(), 1);
    QVERIFY2(fx.errors[0].contains(fx.settingsRoot()), qPrintable(fx.errors[0]));
    QVERIFY(w->findChild<QWidget*>(QStringLiteral("elstStudy"))->isVisibleTo(w.get()));
}

QTEST_MAIN(MainFlashcardWindowTest)
#include "main_flashcard_window_test.moc"
