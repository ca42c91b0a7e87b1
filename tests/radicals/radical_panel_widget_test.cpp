// The radical panel on the offscreen platform with the shipped radical data:
// its controls, the buttons and their hints, pressing radicals, the preview,
// Clear Selections, the layout with its scroll bar, and the pictures.

#include "radicals/radical_panel_widget.h"

#include "jtext/unicode_bridge.h"

#include <QAccessible>
#include <QLabel>
#include <QScrollBar>
#include <QSignalSpy>
#include <QSpinBox>
#include <QTest>
#include <QToolButton>

#include <fstream>
#include <iterator>

using namespace lexi::radicals;

namespace {

std::string readFile(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

QString utf8(const QList<QVariant>& signal) {
    return QString::fromStdString(
        lexi::jtext::SjisToUtf8(signal.at(0).value<lexi::jtext::SjisBytes>()));
}

// Columns of the picture that hold ink (alpha above a half).
std::pair<int, int> inkLeftRight(const QImage& image) {
    int left = 0;
    int right = 0;
    for (int y = 0; y < image.height(); ++y) {
        for (int x = 0; x < image.width(); ++x) {
            if (qAlpha(image.pixel(x, y)) > 128)
                ++(x < image.width() / 2 ? left : right);
        }
    }
    return {left, right};
}

} // namespace

Q_DECLARE_METATYPE(lexi::jtext::SjisBytes)

class RadicalPanelTest : public QObject {
    Q_OBJECT

  private slots:
    void init();
    void cleanup();
    void controlsAndButtons();
    void pressingRadicalsSearchesAndPreviews();
    void clearSelectionsRunsNoSearch();
    void layoutFollowsTheWidth();
    void picturesAreDrawnAtThePixelRatio();
    void buttonsWaitForThePanelToShow();

  private:
    QToolButton* button(int n) const { return m_panel->radicalButton(n); }
    QList<QLabel*> shownPreviews() const;

    std::unique_ptr<RadicalPanelWidget> m_panel;
};

void RadicalPanelTest::init() {
    qRegisterMetaType<lexi::jtext::SjisBytes>();
    m_panel = std::make_unique<RadicalPanelWidget>();
    m_panel->resize(233, 160);
    m_panel->buildButtons(ParseRadicalMeanings(readFile(LEXI_RADICAL_DATA "/radimi.txt")));
    m_panel->setRadicalKanji(RadicalKanjiFromFile(readFile(LEXI_RADICAL_DATA "/radkanji.dat")));
    m_panel->show();
    QVERIFY(QTest::qWaitForWindowExposed(m_panel.get()));
}

void RadicalPanelTest::cleanup() {
    m_panel.reset();
}

QList<QLabel*> RadicalPanelTest::shownPreviews() const {
    QList<QLabel*> shown;
    for (int i = 1; i <= RadicalPanelWidget::kPreviewCount; ++i) {
        auto* image = m_panel->findChild<QLabel*>(QStringLiteral("radI%1").arg(i));
        if (image && image->isVisible())
            shown << image;
    }
    return shown;
}

void RadicalPanelTest::controlsAndButtons() {
    // Each control is heard by what it is, never by its object name; a label
    // by its text, a radical button by its radical.
    const struct {
        const char* name;
        const char* spoken;
    } controls[] = {
        {"pnlRad", "Radical Lookup"},
        {"pnlRadToolBar", "Radical Lookup toolbar"},
        {"btnClearRadSel", "Clear Selections"},
        {"spnMaxRadMatch", "Max Matches"},
        {"lblSelRad", "Select Radicals..."},
        {"radI1", ""},
        {"radI6", ""},
        {"pnlRadTable", "Radicals"},
        {"pnlRadButtons", "Radical buttons"},
        {"radScroll", "Scroll radicals"},
        {"btnRad1", "1 stroke"},
        {"btnRad2", "\u4E00"},
    };
    for (const auto& c : controls) {
        const QString n = QString::fromLatin1(c.name);
        auto* w = n == m_panel->objectName() ? m_panel.get() : m_panel->findChild<QWidget*>(n);
        QVERIFY2(w, c.name);
        QAccessibleInterface* heard = QAccessible::queryAccessibleInterface(w);
        QVERIFY2(heard, c.name);
        QCOMPARE(heard->text(QAccessible::Name), QString::fromUtf8(c.spoken));
    }
    auto* spin = m_panel->findChild<QSpinBox*>(QStringLiteral("spnMaxRadMatch"));
    QCOMPARE(spin->minimum(), 1);
    QCOMPARE(spin->maximum(), 9000);
    QCOMPARE(spin->singleStep(), 5);
    QCOMPARE(spin->value(), 200);
    QCOMPARE(spin->toolTip(), QStringLiteral("Max Matches"));
    QCOMPARE(spin->statusTip(), QStringLiteral("Maximum number of kanji to find for radicals..."));
    auto* clear = m_panel->findChild<QToolButton*>(QStringLiteral("btnClearRadSel"));
    QCOMPARE(clear->toolTip(), QStringLiteral("Clear Selections"));
    QCOMPARE(clear->statusTip(), QStringLiteral("Unselect all radicals..."));
    QCOMPARE(m_panel->findChild<QLabel*>(QStringLiteral("lblSelRad"))->text(),
             QStringLiteral("Select Radicals..."));

    // Separators: disabled, captioned with their stroke count.
    const std::pair<int, const char*> separators[] = {{1, "1"}, {78, "4"}, {257, "17"}};
    for (const auto& [n, caption] : separators) {
        QToolButton* b = button(n);
        QVERIFY(!b->isEnabled());
        QCOMPARE(b->text(), QString::fromLatin1(caption));
        QCOMPARE(b->toolTip(), QStringLiteral("Stroke Count"));
    }
    // Radicals: checkable 21 x 21 pictures with their meaning as the hint.
    const std::pair<int, const char*> radicals[] = {
        {2, "one"}, {75, "water (at left)"}, {35, "city (variant)"}, {258, "flute"}};
    for (const auto& [n, meaning] : radicals) {
        QToolButton* b = button(n);
        QVERIFY(b->isEnabled() && b->isCheckable());
        QCOMPARE(b->size(), QSize(21, 21));
        QVERIFY(b->text().isEmpty() && !b->icon().isNull());
        QCOMPARE(b->statusTip(), QStringLiteral("Meaning: \"%1\"").arg(QLatin1String(meaning)));
    }
    QVERIFY(!button(0) && !button(259));

    // A short radimi.txt leaves the remaining hints empty.
    m_panel->setMeanings(ParseRadicalMeanings("1 \"only\"\n"));
    QCOMPARE(button(2)->statusTip(), QStringLiteral("Meaning: \"only\""));
    QCOMPARE(button(3)->statusTip(), QStringLiteral("Meaning: \"\""));
}

void RadicalPanelTest::pressingRadicalsSearchesAndPreviews() {
    QSignalSpy search(m_panel.get(), &RadicalPanelWidget::searchRequested);
    auto* lblSelRad = m_panel->findChild<QLabel*>(QStringLiteral("lblSelRad"));
    QVERIFY(lblSelRad->isVisible());

    // 氵 (75) then 木 (96): the kanji with both, in the order of 氵's list.
    QTest::mouseClick(button(75), Qt::LeftButton);
    QCOMPARE(search.count(), 1);
    QVERIFY(utf8(search.at(0)).startsWith(QStringLiteral("渥溢淫")));
    QTest::mouseClick(button(96), Qt::LeftButton);
    QCOMPARE(search.count(), 2);
    const QString both = utf8(search.at(1));
    QVERIFY2(both.startsWith(QStringLiteral("渠漆")), qPrintable(both));
    QVERIFY(both.contains(QStringLiteral("深")) && !both.contains(QStringLiteral("渥")));
    QCOMPARE(shownPreviews().size(), 2);
    QVERIFY(!lblSelRad->isVisible());

    // Max Matches 3 cuts the next search to three kanji.
    m_panel->setMaxMatches(3);
    QTest::mouseClick(button(96), Qt::LeftButton); // released: 氵 alone again
    QCOMPARE(utf8(search.at(2)).size(), 3);
    QVERIFY(!button(96)->isChecked());

    // The variant ⻏ (35) selects 邑 (194) as well: two pictures, 邑's
    // button stays up, and the kanji are 邑's.
    QTest::mouseClick(button(75), Qt::LeftButton); // release 氵: no flag, no search
    QCOMPARE(search.count(), 3);
    m_panel->setMaxMatches(200);
    QTest::mouseClick(button(35), Qt::LeftButton);
    QCOMPARE(search.count(), 4);
    QVERIFY(utf8(search.at(3)).contains(QStringLiteral("郷")));
    QVERIFY(!button(194)->isChecked());
    QCOMPARE(shownPreviews().size(), 2);

    // Radicals with no common kanji: an empty text is still handed over.
    QTest::mouseClick(button(258), Qt::LeftButton);
    QCOMPARE(search.count(), 5);
    QVERIFY(utf8(search.at(4)).isEmpty());

    // Seven radicals: six pictures.
    for (const int n : {2, 3, 4, 5, 6})
        QTest::mouseClick(button(n), Qt::LeftButton);
    QCOMPARE(shownPreviews().size(), 6);
}

void RadicalPanelTest::clearSelectionsRunsNoSearch() {
    QSignalSpy search(m_panel.get(), &RadicalPanelWidget::searchRequested);
    for (const int n : {2, 35, 96})
        QTest::mouseClick(button(n), Qt::LeftButton);
    QCOMPARE(search.count(), 3);
    QTest::mouseClick(m_panel->findChild<QToolButton*>(QStringLiteral("btnClearRadSel")),
                      Qt::LeftButton);
    QCOMPARE(search.count(), 3);
    for (const int n : {2, 35, 96})
        QVERIFY(!button(n)->isChecked());
    QVERIFY(!m_panel->selection().anyFlag());
    QVERIFY(shownPreviews().isEmpty());
    QVERIFY(m_panel->findChild<QLabel*>(QStringLiteral("lblSelRad"))->isVisible());
    // The next press starts a fresh selection.
    QTest::mouseClick(button(258), Qt::LeftButton);
    QCOMPARE(utf8(search.at(3)), QStringLiteral("籥鑰龠"));
}

void RadicalPanelTest::layoutFollowsTheWidth() {
    auto* table = m_panel->findChild<QWidget*>(QStringLiteral("pnlRadTable"));
    auto* scroll = m_panel->findChild<QScrollBar*>(QStringLiteral("radScroll"));
    auto* buttons = m_panel->findChild<QWidget*>(QStringLiteral("pnlRadButtons"));

    // Tall enough for every row: no scroll bar, the panel's full width.
    m_panel->resize(420, 900);
    QTRY_COMPARE(table->width(), 420);
    QVERIFY(!scroll->isVisible());
    QCOMPARE(buttons->width(), 420);
    QCOMPARE(button(20)->pos(), QPoint(399, 0)); // 20 per row: x + 42 <= 420
    QCOMPARE(button(21)->pos(), QPoint(0, 21));
    QCOMPARE(buttons->height(), (258 + 19) / 20 * 21);

    // Low: the scroll bar appears and the buttons keep clear of it.
    m_panel->resize(233, 120);
    QTRY_VERIFY(scroll->isVisible());
    QCOMPARE(buttons->width(), table->width() - scroll->width());
    QCOMPARE(scroll->maximum(), buttons->height() - table->height());
    QCOMPARE(scroll->singleStep(), 21);
    QCOMPARE(scroll->pageStep(), table->height() - 21);
    for (int n = 1; n <= kRadicalEntryCount; ++n)
        QVERIFY(button(n)->geometry().right() < buttons->width());
    scroll->setValue(42);
    QCOMPARE(buttons->y(), -42);
    // A resize starts at the top again.
    m_panel->resize(240, 120);
    QTRY_COMPARE(scroll->value(), 0);
    QCOMPARE(buttons->y(), 0);
}

void RadicalPanelTest::picturesAreDrawnAtThePixelRatio() {
    const QPixmap sharp = radicalIcon(entryOf(kRadicalTable, 75)).pixmap(QSize(16, 16), 2.0); // 氵
    QCOMPARE(sharp.size(), QSize(32, 32));
    QCOMPARE(sharp.devicePixelRatio(), 2.0);
    const auto [left, right] = inkLeftRight(sharp.toImage());
    QVERIFY(left + right > 20);
    // The kozato forms sit in the right (⻏) and left (⻖) half of the box.
    const auto [rl, rr] =
        inkLeftRight(radicalIcon(entryOf(kRadicalTable, 35)).pixmap(QSize(16, 16), 1.0).toImage());
    QVERIFY2(rr > 2 * rl, qPrintable(QStringLiteral("%1 %2").arg(rl).arg(rr)));
    const auto [ll, lr] =
        inkLeftRight(radicalIcon(entryOf(kRadicalTable, 36)).pixmap(QSize(16, 16), 1.0).toImage());
    QVERIFY2(ll > 2 * lr, qPrintable(QStringLiteral("%1 %2").arg(ll).arg(lr)));
}

QTEST_MAIN(RadicalPanelTest)
#include "radical_panel_widget_test.moc"

// Buttons asked for while the panel is hidden are made when it shows, with
// the last meanings given; the selection is cleared at once. A shown panel
// makes them at once.
void RadicalPanelTest::buttonsWaitForThePanelToShow() {
    const RadicalMeanings shipped = ParseRadicalMeanings(readFile(LEXI_RADICAL_DATA "/radimi.txt"));
    QTest::mouseClick(button(2), Qt::LeftButton);
    QVERIFY(m_panel->selection().anyFlag());

    m_panel->hide();
    m_panel->buildButtonsWhenShown(RadicalMeanings{});
    QVERIFY(!m_panel->selection().anyFlag());
    QVERIFY(!button(2)->isChecked());
    m_panel->setMeanings(shipped);
    m_panel->show();
    QVERIFY(QTest::qWaitForWindowExposed(m_panel.get()));
    QVERIFY(button(75));
    QCOMPARE(button(75)->statusTip(), QStringLiteral("Meaning: \"water (at left)\""));
    QVERIFY(!button(2)->isChecked());

    RadicalPanelWidget fresh;
    fresh.buildButtonsWhenShown(shipped);
    QVERIFY(!fresh.radicalButton(1));
    fresh.resize(233, 160);
    fresh.show();
    QVERIFY(fresh.radicalButton(258));
    fresh.buildButtonsWhenShown(RadicalMeanings{}); // shown: made at once
    QCOMPARE(fresh.radicalButton(75)->statusTip(), QStringLiteral("Meaning: \"\""));
}
