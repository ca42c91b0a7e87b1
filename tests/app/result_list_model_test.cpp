// The Qt table model over a result list: it follows every change of the
// list, consistently enough for QAbstractItemModelTester.

#include "app/result_list_model.h"

#include <QAbstractItemModelTester>
#include <QSignalSpy>
#include <QTest>

using lexi::app::ResultListModel;
using lexi::search::ResultList;
using lexi::search::ResultRow;

// Each slot builds its own list and model; changes are made to the list and the model is checked
// afterwards.
class ResultListModelTest : public QObject {
    Q_OBJECT

  private slots:
    void followsEveryChange();
    void showsShiftJisAsUnicode();
    void headerAndFlags();
};

namespace {
// Builds a row with a caption, a single further cell and false for its last field.
ResultRow row(std::string caption, std::string reading) {
    return ResultRow{std::move(caption), {std::move(reading)}, false};
}
} // namespace

void ResultListModelTest::followsEveryChange() {
    ResultList list(lexi::search::ListId::Dict, {"Word", "Reading", "Definition", "Frequency"});
    ResultListModel model(list);
    // The tester checks every signal the model sends against its row counts and indexes and fails
    // the test on any inconsistency.
    QAbstractItemModelTester tester(&model, QAbstractItemModelTester::FailureReportingMode::QtTest);
    QCOMPARE(model.columnCount(), 4);

    // Rows keep the order they were added in: b, a, c.
    list.addRow(row("b", "2"));
    list.addRow(row("a", "1"));
    list.addRow(row("c", "3"));
    QCOMPARE(model.rowCount(), 3);
    QCOMPARE(model.index(1, 0).data().toString(), QStringLiteral("a"));
    QCOMPARE(model.index(1, 1).data().toString(), QStringLiteral("1"));

    list.removeRow(0);
    QCOMPARE(model.rowCount(), 2);
    QCOMPARE(model.index(0, 0).data().toString(), QStringLiteral("a"));

    // Only c is selected; removing by selection with false drops the unselected rows, so c alone
    // remains.
    list.setSelected(1, true);
    list.RemoveItemsBySelection(false);
    QCOMPARE(model.rowCount(), 1);
    QCOMPARE(model.index(0, 0).data().toString(), QStringLiteral("c"));

    {
        // Rows added inside the update scope reach the model only when the scope ends, so the
        // count stays 1 until then and becomes 51.
        lexi::search::ResultListUpdate batch(list);
        for (int i = 0; i < 50; ++i) {
            list.addRow(row("r" + std::to_string(i), ""));
        }
        QCOMPARE(model.rowCount(), 1); // reported once at the end
    }
    QCOMPARE(model.rowCount(), 51);

    // The first click on column 0 puts c before r0 to r49; the second reverses the order, leaving
    // c last at row 50.
    list.clickColumnHeader(0);
    QCOMPARE(model.index(0, 0).data().toString(), QStringLiteral("c"));
    list.clickColumnHeader(0);
    QCOMPARE(model.index(50, 0).data().toString(), QStringLiteral("c"));

    list.ToggleItemSelection();
    // After clear no row is left and any index is invalid.
    list.clear();
    QCOMPARE(model.rowCount(), 0);
    QVERIFY(!model.index(0, 0).isValid());
}

void ResultListModelTest::showsShiftJisAsUnicode() {
    ResultList list(lexi::search::ListId::Dict, {"Word", "Reading"});
    ResultListModel model(list);
    // The row holds Shift JIS bytes; the model gives them as Unicode, for the accessible text role
    // as well as the display role.
    list.addRow(row("\x96\x7C\x96\xF3", "\x82\xD9\x82\xF1\x82\xE2\x82\xAD"));
    QCOMPARE(model.index(0, 0).data().toString(), QString::fromUtf8("翻訳"));
    QCOMPARE(model.index(0, 1).data(Qt::AccessibleTextRole).toString(),
             QString::fromUtf8("ほんやく"));
}

void ResultListModelTest::headerAndFlags() {
    ResultList list(lexi::search::ListId::Kanji, lexi::search::KanjiColumnCaptions());
    ResultListModel model(list);
    // The Kanji list has 24 columns, taken from KanjiColumnCaptions.
    QCOMPARE(model.columnCount(), 24);
    QCOMPARE(model.headerData(0, Qt::Horizontal, Qt::DisplayRole).toString(),
             QStringLiteral("Kanji"));
    QCOMPARE(model.headerData(20, Qt::Horizontal, Qt::DisplayRole).toString(),
             QStringLiteral("(M)orohashi \"Daikanwajiten\" Index/Page"));
    list.addRow(row("x", ""));
    // Without a caption editor no cell is editable and setData refuses.
    QVERIFY(!(model.flags(model.index(0, 0)) & Qt::ItemIsEditable));
    QVERIFY(!model.setData(model.index(0, 0), QStringLiteral("y"), Qt::EditRole));
    QVERIFY(model.flags(model.index(0, 0)) & Qt::ItemIsSelectable);
    QVERIFY(model.flags(model.index(0, 0)) & Qt::ItemIsDragEnabled);

    // With a caption editor only the caption is editable, and the editor
    // decides.
    std::vector<std::pair<std::size_t, QString>> asked;
    bool accept = false;
    // The editor receives the row and the new text, and its return value decides whether setData
    // succeeds.
    model.setCaptionEditor([&](std::size_t r, const QString& text) {
        asked.emplace_back(r, text);
        return accept;
    });
    QVERIFY(model.flags(model.index(0, 0)) & Qt::ItemIsEditable);
    QVERIFY(!(model.flags(model.index(0, 1)) & Qt::ItemIsEditable));
    QCOMPARE(model.index(0, 0).data(Qt::EditRole).toString(), QStringLiteral("x"));
    // Refused first, then accepted; setData on column 1 does not ask the editor, so it was asked
    // twice, the second time with z.
    QVERIFY(!model.setData(model.index(0, 0), QStringLiteral("y"), Qt::EditRole));
    accept = true;
    QVERIFY(model.setData(model.index(0, 0), QStringLiteral("z"), Qt::EditRole));
    QVERIFY(!model.setData(model.index(0, 1), QStringLiteral("w"), Qt::EditRole));
    QCOMPARE(asked.size(), std::size_t{2});
    QCOMPARE(asked[1].second, QStringLiteral("z"));
}

QTEST_GUILESS_MAIN(ResultListModelTest)
#include "result_list_model_test.moc"
