// Controls bound to options: they follow every change of the option without
// running their commands, and the user's use of a control runs its command
// once and leaves the control showing what the option holds.

#include "app/option_binder_widget.h"
#include "preferences/window_options.h"

#include <QAction>
#include <QActionGroup>
#include <QComboBox>
#include <QSpinBox>
#include <QTest>
#include <QToolButton>

#include <memory>

namespace lexi::app {

class OptionBinderTest : public QObject {
    Q_OBJECT

  private slots:
    void checkControlsShowOneOptionAndRunTheirCommandOnce();
    void aCommandThatRefusesLeavesTheControlAsTheOptionIs();
    void choiceControlsShowWhichValueIsHeld();
    void spinAndComboFollowTheOptionAndSetIt();
    void aDestroyedControlIsLeftAlone();
};

void OptionBinderTest::checkControlsShowOneOptionAndRunTheirCommandOnce() {
    preferences::WindowOptions options;
    QAction item;
    item.setCheckable(true);
    QToolButton button;
    button.setCheckable(true);
    int commandRuns = 0;
    bindCheck(&item, options.caseSensitive);
    bindCheck(&button, options.caseSensitive, [&](bool on) {
        ++commandRuns;
        options.caseSensitive.set(on);
    });
    QVERIFY(!item.isChecked() && !button.isChecked());

    // Set by the program: both show it, no command runs.
    options.caseSensitive.set(true);
    QVERIFY(item.isChecked() && button.isChecked());
    QCOMPARE(commandRuns, 0);

    // The menu item: the option and the button follow.
    item.trigger();
    QVERIFY(!options.caseSensitive.value());
    QVERIFY(!button.isChecked());
    QCOMPARE(commandRuns, 0);

    // The button: its command runs once.
    button.click();
    QCOMPARE(commandRuns, 1);
    QVERIFY(options.caseSensitive.value());
    QVERIFY(item.isChecked() && button.isChecked());
}

void OptionBinderTest::aCommandThatRefusesLeavesTheControlAsTheOptionIs() {
    preferences::WindowOptions options;
    QAction item;
    item.setCheckable(true);
    bindCheck(&item, options.clipboardLink, [](bool) { /* refused: the option stays off */ });
    item.trigger();
    QVERIFY(!options.clipboardLink.value());
    QVERIFY(!item.isChecked());
}

void OptionBinderTest::choiceControlsShowWhichValueIsHeld() {
    preferences::WindowOptions options;
    QActionGroup group(nullptr);
    group.setExclusionPolicy(QActionGroup::ExclusionPolicy::ExclusiveOptional);
    QAction start;
    QAction end;
    QToolButton startButton;
    QToolButton endButton;
    int sorts = 0;
    for (QAction* a : {&start, &end}) {
        a->setCheckable(true);
        group.addAction(a);
    }
    for (QToolButton* b : {&startButton, &endButton}) {
        b->setCheckable(true);
    }
    bindChoice(&start, options.matchMode, search::MatchMode::Start);
    bindChoice(&end, options.matchMode, search::MatchMode::End);
    bindChoice(&startButton, options.matchMode, search::MatchMode::Start, [&] {
        ++sorts;
        options.matchMode.set(search::MatchMode::Start);
    });
    bindChoice(&endButton, options.matchMode, search::MatchMode::End);
    QVERIFY(!start.isChecked() && !startButton.isChecked()); // none held yet

    options.matchMode.set(search::MatchMode::End);
    QVERIFY(end.isChecked() && endButton.isChecked());
    QVERIFY(!start.isChecked() && !startButton.isChecked());

    startButton.click();
    QCOMPARE(sorts, 1);
    QCOMPARE(options.matchMode.value(), search::MatchMode::Start);
    QVERIFY(start.isChecked() && !end.isChecked() && !endButton.isChecked());

    // Pressing the held value again does not release it.
    startButton.click();
    QCOMPARE(sorts, 2);
    QVERIFY(startButton.isChecked());
    start.trigger(); // an optional group would uncheck it
    QVERIFY(start.isChecked());
    QCOMPARE(options.matchMode.value(), search::MatchMode::Start);
}

void OptionBinderTest::spinAndComboFollowTheOptionAndSetIt() {
    preferences::WindowOptions options;
    QSpinBox spin;
    spin.setRange(1, preferences::kMaxMatchesLimit);
    QComboBox combo;
    combo.addItems({QStringLiteral("SJIS"), QStringLiteral("EUC")});
    int spinSignals = 0;
    connect(&spin, &QSpinBox::valueChanged, this, [&] { ++spinSignals; });
    bindSpinBox(&spin, options.maxMatches);
    bindComboIndex(&combo, options.defaultCodeIndex);
    QCOMPARE(spin.value(), 20);
    QCOMPARE(combo.currentIndex(), 0);

    options.maxMatches.set(99999); // brought into range
    QCOMPARE(spin.value(), preferences::kMaxMatchesLimit);
    QCOMPARE(spinSignals, 0); // shown without running the box's command
    spin.setValue(7);         // as if typed
    QCOMPARE(options.maxMatches.value(), 7);

    options.defaultCodeIndex.set(1);
    QCOMPARE(combo.currentIndex(), 1);
    emit combo.activated(0); // the user's choice
    QCOMPARE(options.defaultCodeIndex.value(), 0);
}

void OptionBinderTest::aDestroyedControlIsLeftAlone() {
    preferences::WindowOptions options;
    auto item = std::make_unique<QAction>();
    item->setCheckable(true);
    bindCheck(item.get(), options.stayOnTop);
    item.reset();
    options.stayOnTop.set(true); // must not touch the deleted item
    QVERIFY(options.stayOnTop.value());
}

} // namespace lexi::app

QTEST_MAIN(lexi::app::OptionBinderTest)
#include "option_binder_test.moc"
