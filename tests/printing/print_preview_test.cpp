// The print commands on their printer output, the list printing component
// and the preview window on the offscreen platform: the page text, the page
// clamps, the zoom from the stored value, print options and page setup from
// the preview, printing and the PDF export read back with pdftotext.

#include "dictdata/kanji_row.h"
#include "jtext/qt_text.h"
#include "print_test_support.h"
#include "printing/list_print_widget.h"
#include "printing/print_job.h"
#include "printing/print_options_dialog.h"
#include "printing/print_output_widget.h"
#include "printing/print_preview_window.h"
#include "printing/print_settings.h"
#include "settings/ini_plus.h"

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QLineEdit>
#include <QPdfWriter>
#include <QPrintPreviewWidget>
#include <QSlider>
#include <QSpinBox>
#include <QTemporaryDir>
#include <QTest>
#include <QTextLayout>
#include <QToolButton>

#include <deque>

using namespace lexi;
using namespace lexi::printing;
using lexi::printing::testing::pdfInfo;
using lexi::printing::testing::pdfText;
using lexi::printing::testing::ScriptedPrintPrompts;

namespace {

// A Dictionary list of two words and `rows` numbered rows with Japanese
// words, enough for several pages; its fourth column is 4 pixels wide on
// the screen.
PrintTable dictionaryTable(int rows) {
    PrintTable t;
    t.list = ListId::Dict;
    t.headings = {QStringLiteral("Word"), QStringLiteral("Reading"), QStringLiteral("Definition"),
                  QStringLiteral("Note")};
    t.widthsPx = {80, 80, 200, 4};
    // 上手く and 甘く: kanji whose glyphs the CJK font shares with radicals.
    t.rows.push_back({QString::fromUtf8("上手く"), QString::fromUtf8("うまく"),
                      QStringLiteral("(adv) skilfully"), QString()});
    t.rows.push_back({QString::fromUtf8("甘く"), QString::fromUtf8("うまく"),
                      QStringLiteral("(adv) sweetly"), QString()});
    for (int i = 1; i <= rows; ++i) {
        t.rows.push_back({QString::fromUtf8("翻訳%1").arg(i), QString::fromUtf8("ほんやく"),
                          QStringLiteral("(n,vs) translation; de-encryption; row %1").arg(i),
                          QStringLiteral("HIDDENCELL")});
    }
    return t;
}

PrintTable kanjiTable() {
    PrintTable t;
    t.list = ListId::Kanji;
    t.headings = {QStringLiteral("Kanji"), QStringLiteral("On")};
    t.widthsPx = {40, 60};
    t.rows.push_back({QString::fromUtf8("訳"), QString::fromUtf8("ヤク")});
    return t;
}

} // namespace

class PrintPreviewTest : public QObject {
    Q_OBJECT

  private slots:
    void init();
    void cleanup();

    void pageTextAndClamps();
    void emptyListHasNoPages();
    void zoomOpensAtTheStoredValue();
    void printOptionsChangeThePagesAndTheNextPrint();
    void pdfHoldsEveryPageWithItsHeadingAndJapaneseText();
    void printedPageRangeAndFailures();
    void printAndExportWithoutThePreview();
    void pageSetupStoresTheListsOrientation();
    void printOptionsDialogShowsAndReturnsTheSettings();
    void pdfTextReadsBackAsDrawn();
    void longCellIsLaidOutOnlyAsFarAsThePageShows();
    void kanjiInfoColumnsTakeTheWidthsOfTheirContent();

  private:
    [[nodiscard]] QString path(const char* name) const {
        return m_dir->filePath(QString::fromLatin1(name));
    }
    void clickPageButton(PrintPreviewDialog& w, bool up);
    [[nodiscard]] static QString pageText(const PrintPreviewDialog& w) {
        return w.findChild<QLineEdit*>(QStringLiteral("EditPageNum"))->text();
    }

    // The job a print command makes of the list that holds table's rows,
    // shown at table's widths, with the stored settings.
    [[nodiscard]] PrintJob jobOf(const PrintTable& table);
    // The pages of table as Export PDF writes them, with the stored
    // settings.
    [[nodiscard]] Status writePdf(const PrintTable& table, const char* name);

    std::unique_ptr<QTemporaryDir> m_dir;
    std::unique_ptr<settings::SettingsStore> m_store;
    ScriptedPrintPrompts m_prompts;
    PrinterOutput m_output{m_prompts};
    std::deque<search::ResultList> m_lists;
};

void PrintPreviewTest::init() {
    m_dir = std::make_unique<QTemporaryDir>();
    QVERIFY(m_dir->isValid());
    m_store = settings::makeMemoryStore();
    m_prompts = {};
}

void PrintPreviewTest::cleanup() {
    m_lists.clear();
    m_store.reset();
    m_dir.reset();
}

PrintJob PrintPreviewTest::jobOf(const PrintTable& table) {
    std::vector<std::string> captions;
    ListOnScreen screen;
    for (qsizetype c = 0; c < table.headings.size(); ++c) {
        captions.push_back(table.headings[c].toStdString());
        screen.columns.push_back(
            {static_cast<std::size_t>(c), table.widthsPx[static_cast<std::size_t>(c)], false});
    }
    search::ResultList& list = m_lists.emplace_back(table.list, captions);
    for (const QStringList& cells : table.rows) {
        std::vector<jtext::SjisBytes> subItems;
        for (qsizetype c = 1; c < cells.size(); ++c) {
            subItems.push_back(jtext::toSjis(cells[c]));
        }
        list.addRow({jtext::toSjis(cells.value(0)), std::move(subItems), false});
    }
    screen.rows = &list;
    return MakePrintJob(table.list, screen, ReadPrintSettings(*m_store));
}

Status PrintPreviewTest::writePdf(const PrintTable& table, const char* name) {
    const PrintSettings s = ReadPrintSettings(*m_store);
    return WriteTablePdf(table, s, QString::fromStdString(PrintTitle(s, table.list)),
                         jtext::toPath(path(name)));
}

void PrintPreviewTest::clickPageButton(PrintPreviewDialog& w, bool up) {
    auto* spn = w.findChild<QWidget*>(QStringLiteral("spnPage"));
    QVERIFY(spn);
    QTest::mouseClick(spn, Qt::LeftButton, {},
                      QPoint(spn->width() / 2, up ? 2 : spn->height() - 2));
}

void PrintPreviewTest::pageTextAndClamps() {
    ListPrinting printing(*m_store, m_prompts, m_output);
    PrintPreviewDialog w(printing);
    QCOMPARE(w.windowTitle(), QStringLiteral("Print Preview"));
    w.assignJob(jobOf(dictionaryTable(150)));
    w.showPages();
    QCOMPARE(w.windowTitle(), QStringLiteral("Print Preview - Dictionary List"));
    const int pages = w.listPrint()->pageCount();
    QVERIFY2(pages >= 3, qPrintable(QString::number(pages)));
    QCOMPARE(pageText(w), QStringLiteral("Page 1 of %1").arg(pages));

    // Below page 1 and above the last page the page stays.
    clickPageButton(w, false);
    QCOMPARE(pageText(w), QStringLiteral("Page 1 of %1").arg(pages));
    clickPageButton(w, true);
    QCOMPARE(w.listPrint()->currentPage(), 2);
    QCOMPARE(pageText(w), QStringLiteral("Page 2 of %1").arg(pages));
    for (int i = 0; i < pages + 2; ++i) {
        clickPageButton(w, true);
    }
    QCOMPARE(pageText(w), QStringLiteral("Page %1 of %1").arg(pages));
    clickPageButton(w, false);
    QCOMPARE(w.listPrint()->currentPage(), pages - 1);
    // A rebuild (after print options, say) keeps the page shown, as far as
    // the new layout has it.
    w.listPrint()->rebuildPages();
    QCOMPARE(pageText(w), QStringLiteral("Page %1 of %2").arg(pages - 1).arg(pages));
    w.listPrint()->assign(dictionaryTable(3), w.listPrint()->printSettings());
    w.listPrint()->rebuildPages();
    QCOMPARE(w.listPrint()->currentPage(), 1);
    w.assignJob(jobOf(dictionaryTable(150)));
    w.showPages();

    // The window's design.
    auto* bar = w.findChild<QSlider*>(QStringLiteral("TrackBar"));
    QCOMPARE(bar->minimum(), 20);
    QCOMPARE(bar->maximum(), 120);
    QCOMPARE(bar->pageStep(), 10);
    QCOMPARE(bar->tickInterval(), 10);
    QCOMPARE(w.size(), QSize(479, 348));
    const std::pair<const char*, const char*> buttons[] = {
        {"btnPrint", "Print"},
        {"SpeedButton6", "Close Window"},
        {"btnPageSetup", "Margins, Paper Size, Orientation"},
        {"btnPrintOptions", "Header, Footer, Fonts, Borders"}};
    for (const auto& [name, hint] : buttons) {
        auto* b = w.findChild<QToolButton*>(QString::fromLatin1(name));
        QVERIFY2(b, name);
        QCOMPARE(b->toolTip(), QString::fromLatin1(hint));
    }
    QCOMPARE(w.findChild<QToolButton*>(QStringLiteral("SpeedButton6"))->text(),
             QStringLiteral("&Close"));
    QCOMPARE(w.findChild<QLineEdit*>(QStringLiteral("EditPageNum"))->width(), 81);
}

void PrintPreviewTest::emptyListHasNoPages() {
    ListPrinting printing(*m_store, m_prompts, m_output);
    PrintPreviewDialog w(printing);
    PrintTable empty = dictionaryTable(0);
    empty.rows.clear();
    w.assignJob(jobOf(empty));
    w.showPages();
    QCOMPARE(pageText(w), QStringLiteral("Page 0 of 0"));
    clickPageButton(w, true);
    clickPageButton(w, false);
    QCOMPARE(pageText(w), QStringLiteral("Page 0 of 0"));
    // Nothing to print or export: no dialog, no message.
    m_prompts.printTo = path("empty.pdf");
    m_prompts.pdfPath = path("empty-export.pdf");
    w.printCommand();
    w.exportPdfCommand();
    QVERIFY(m_prompts.printerCalls.empty());
    QVERIFY(m_prompts.suggestedNames.isEmpty());
    QVERIFY(m_prompts.errors.isEmpty());
    QVERIFY(!QFile::exists(path("empty.pdf")));
    QVERIFY(!writePdf(empty, "empty-export.pdf").ok());
    QVERIFY(!QFile::exists(path("empty-export.pdf")));
}

void PrintPreviewTest::zoomOpensAtTheStoredValue() {
    m_store->WriteInteger(settings::keys::kListPrintSection, "Zoom", 35);
    ListPrinting printing(*m_store, m_prompts, m_output);
    PrintPreviewDialog w(printing);
    w.assignJob(jobOf(dictionaryTable(10)));
    w.showPages();
    auto* bar = w.findChild<QSlider*>(QStringLiteral("TrackBar"));
    QCOMPARE(bar->value(), 35);
    QCOMPARE(w.listPrint()->zoomPercent(), 35);
    QCOMPARE(bar->toolTip(), QStringLiteral("Zoom 35%"));

    // The bar zooms the pages and keeps its hint current; the stored opening
    // zoom stays.
    bar->setValue(80);
    QCOMPARE(w.listPrint()->zoomPercent(), 80);
    QCOMPARE(bar->toolTip(), QStringLiteral("Zoom 80%"));
    QCOMPARE(ReadPrintSettings(*m_store).zoom, 35);
    // A later rebuild (after page setup, say) keeps the zoom the user chose.
    w.listPrint()->rebuildPages();
    QCOMPARE(w.listPrint()->zoomPercent(), 80);
}

void PrintPreviewTest::printOptionsChangeThePagesAndTheNextPrint() {
    ListPrinting printing(*m_store, m_prompts, m_output);
    PrintPreviewDialog w(printing);
    w.assignJob(jobOf(dictionaryTable(3)));
    w.showPages();
    m_prompts.printTo = path("before.pdf");
    w.printCommand();
    QCOMPARE(m_prompts.printerCalls.size(), std::size_t{1});
    QCOMPARE(m_prompts.printerCalls[0].docName, QStringLiteral("Lexidori - Dictionary List"));
    QCOMPARE(m_prompts.printerCalls[0].pageCount, 1);
    QCOMPARE(m_prompts.allPagesChosen, std::vector<bool>{true});
    // Until a title is stored, the list prints under its own name.
    QVERIFY(pdfText(path("before.pdf")).contains(QStringLiteral("Lexidori - Dictionary List")));

    // Cancel changes nothing.
    w.printOptionsCommand();
    QCOMPARE(m_prompts.optionTitles, QStringList{QStringLiteral("Lexidori - Dictionary List")});
    QVERIFY(!m_store->ValueExists(settings::keys::kListPrintSection, "HeaderText"));

    m_prompts.optionsAnswer = [](PrintSettings& s) {
        s.headerText = "Lesson Seven";
        s.footerParts = {PartKind::Text, PartKind::PageNr, PartKind::Date};
        s.footerText = "Class 2B";
    };
    w.printOptionsCommand();
    QCOMPARE(ReadPrintSettings(*m_store).headerText, std::string("Lesson Seven"));
    QCOMPARE(pageText(w), QStringLiteral("Page 1 of 1"));
    m_prompts.printTo = path("after.pdf");
    w.printCommand();
    const QString text = pdfText(path("after.pdf"));
    QVERIFY2(text.contains(QStringLiteral("Lesson Seven")), qPrintable(text));
    QVERIFY(text.contains(QStringLiteral("Class 2B")));
    QVERIFY(!text.contains(QStringLiteral("Lexidori - Dictionary List")));

    QCOMPARE(w.listPrint()->printSettings().headerText, std::string("Lesson Seven"));
    // The next print command over the same store starts with the stored
    // options.
    ListPrinting again(*m_store, m_prompts, m_output);
    QCOMPARE(again.printSettings().headerText, std::string("Lesson Seven"));
}

void PrintPreviewTest::pdfHoldsEveryPageWithItsHeadingAndJapaneseText() {
    ListPrintWidget lp;
    lp.assign(dictionaryTable(150), ReadPrintSettings(*m_store));
    lp.rebuildPages();
    const int pages = lp.pageCount();
    QVERIFY(pages >= 3);
    const QString file = path("dict.pdf");
    QVERIFY(writePdf(dictionaryTable(150), "dict.pdf").ok());
    QCOMPARE(pdfInfo(file, QStringLiteral("Pages")), QString::number(pages));
    QCOMPARE(pdfInfo(file, QStringLiteral("Title")), QStringLiteral("Lexidori - Dictionary List"));

    const QString all = pdfText(file);
    QVERIFY2(!all.isNull(), "pdftotext failed");
    // Japanese comes back as text, from the first row to the last.
    QVERIFY2(all.contains(QString::fromUtf8("翻訳1 ")) ||
                 all.contains(QString::fromUtf8("翻訳1\n")),
             qPrintable(all.left(400)));
    QVERIFY(all.contains(QString::fromUtf8("ほんやく")));
    // Kanji come back as kanji, not as the radicals of the same look.
    QVERIFY2(all.contains(QString::fromUtf8("上手く")) && all.contains(QString::fromUtf8("甘く")),
             qPrintable(all.left(200)));
    QVERIFY(all.contains(QString::fromUtf8("翻訳150")));
    // A column narrower than 6 pixels prints empty, its heading too.
    QVERIFY(!all.contains(QStringLiteral("HIDDENCELL")));
    QVERIFY(!all.contains(QStringLiteral("Note")));
    // The heading row and the page number on every page.
    for (int p = 1; p <= pages; ++p) {
        const QString page = pdfText(file, p, p);
        QVERIFY2(page.contains(QStringLiteral("Reading")) &&
                     page.contains(QStringLiteral("Definition")),
                 qPrintable(QStringLiteral("page %1: ").arg(p) + page.left(300)));
        QVERIFY(page.contains(QStringLiteral("Page %1 of %2").arg(p).arg(pages)));
    }
    // Rows are not split or repeated across pages.
    for (int row = 1; row <= 150; ++row) {
        const QString marker = QStringLiteral("row %1\n").arg(row);
        QCOMPARE(all.count(marker), 1);
    }
}

void PrintPreviewTest::printedPageRangeAndFailures() {
    ListPrinting printing(*m_store, m_prompts, m_output);
    PrintPreviewDialog w(printing);
    w.assignJob(jobOf(dictionaryTable(150)));
    w.showPages();
    const int pages = w.listPrint()->pageCount();

    // Only the chosen pages are printed, numbered as in the whole list.
    m_prompts.printTo = path("page2.pdf");
    m_prompts.range = std::pair{2, 2};
    w.printCommand();
    QVERIFY(m_prompts.errors.isEmpty());
    QCOMPARE(pdfInfo(path("page2.pdf"), QStringLiteral("Pages")), QStringLiteral("1"));
    QVERIFY(pdfText(path("page2.pdf")).contains(QStringLiteral("Page 2 of %1").arg(pages)));

    // A printout that cannot start is reported, never passed over.
    m_prompts.range.reset();
    const QString unwritable = path("no-such-folder/out.pdf");
    m_prompts.printTo = unwritable;
    w.printCommand();
    QCOMPARE(m_prompts.errors.size(), 1);
    QVERIFY2(m_prompts.errors[0].contains(unwritable), qPrintable(m_prompts.errors[0]));

    // So is an export that cannot be written.
    m_prompts.pdfPath = unwritable;
    w.exportPdfCommand();
    QCOMPARE(m_prompts.suggestedNames,
             QStringList{QStringLiteral("Lexidori - Dictionary List.pdf")});
    QCOMPARE(m_prompts.errors.size(), 2);
    // In the words of every other file the program cannot write.
    QVERIFY2(m_prompts.errors[1].startsWith(
                 QStringLiteral("Cannot create file \"%1\". ").arg(unwritable)),
             qPrintable(m_prompts.errors[1]));

    // A cancelled print dialog prints nothing.
    m_prompts.printTo.reset();
    const int errors = static_cast<int>(m_prompts.errors.size());
    w.printCommand();
    QCOMPARE(static_cast<int>(m_prompts.errors.size()), errors);
}

void PrintPreviewTest::printAndExportWithoutThePreview() {
    int pages = 0;
    {
        ListPrintWidget shown;
        shown.assign(dictionaryTable(150), ReadPrintSettings(*m_store));
        shown.rebuildPages();
        pages = shown.pageCount();
    }
    QVERIFY(pages >= 3);

    // Print and Export PDF make no window to get their pages from.
    const auto windowsMade = [] {
        int made = 0;
        for (QWidget* widget : QApplication::allWidgets()) {
            made +=
                qobject_cast<PrintPreviewDialog*>(widget) || qobject_cast<ListPrintWidget*>(widget);
        }
        return made;
    };
    int madeWhileRunning = 0;
    m_prompts.onChoosePrinter = [&] { madeWhileRunning += windowsMade(); };
    ListPrinting printing(*m_store, m_prompts, m_output);
    const PrintJob job = jobOf(dictionaryTable(150));
    m_prompts.printTo = path("printed.pdf");
    printing.print(job);
    m_prompts.pdfPath = path("exported.pdf");
    printing.exportPdf(job);
    QVERIFY(m_prompts.errors.isEmpty());
    QCOMPARE(m_prompts.printerCalls.size(), std::size_t{1});
    QCOMPARE(m_prompts.printerCalls[0].pageCount, pages);
    QCOMPARE(m_prompts.suggestedNames,
             QStringList{QStringLiteral("Lexidori - Dictionary List.pdf")});
    QCOMPARE(madeWhileRunning, 0);
    QCOMPARE(windowsMade(), 0);
    // Every page printed and exported.
    for (const char* name : {"printed.pdf", "exported.pdf"}) {
        QCOMPARE(pdfInfo(path(name), QStringLiteral("Pages")), QString::number(pages));
        const QString last = pdfText(path(name), pages, pages);
        QVERIFY2(last.contains(QString::fromUtf8("翻訳150")) &&
                     last.contains(QStringLiteral("Page %1 of %1").arg(pages)),
                 qPrintable(QString::fromLatin1(name) + QStringLiteral(": ") + last.left(300)));
    }
}

void PrintPreviewTest::pageSetupStoresTheListsOrientation() {
    ListPrinting printing(*m_store, m_prompts, m_output);
    PrintPreviewDialog w(printing);
    w.assignJob(jobOf(kanjiTable()));
    w.showPages();
    QCOMPARE(w.listPrint()->printer().pageLayout().orientation(), QPageLayout::Landscape);

    m_prompts.setupAnswer = [](QPrinter& printer) {
        printer.setPageOrientation(QPageLayout::Portrait);
        printer.setPageMargins(QMarginsF(10, 12.5, 10, 20), QPageLayout::Millimeter);
    };
    w.pageSetupCommand();
    QCOMPARE(m_prompts.pageSetupOrientations,
             std::vector<QPageLayout::Orientation>{QPageLayout::Landscape});
    const PrintSettings stored = ReadPrintSettings(*m_store);
    QCOMPARE(stored.kanjiOrientation, Orientation::Portrait);
    QCOMPARE(stored.orientation, Orientation::Portrait);
    QCOMPARE(stored.margins, (MarginsMm{10, 12.5, 10, 20}));
    QCOMPARE(w.listPrint()->printer().pageLayout().orientation(), QPageLayout::Portrait);
    QCOMPARE(pageText(w), QStringLiteral("Page 1 of 1"));

    // Page setup from the File menu (for no list in particular) changes the
    // common orientation.
    ListPrinting plain(*m_store, m_prompts, m_output);
    m_prompts.setupAnswer = [](QPrinter& printer) {
        printer.setPageOrientation(QPageLayout::Landscape);
    };
    plain.run(ListId::Focused, PrintAction::PageSetup, ScreenLists{});
    QCOMPARE(ReadPrintSettings(*m_store).orientation, Orientation::Landscape);
    QCOMPARE(ReadPrintSettings(*m_store).kanjiOrientation, Orientation::Portrait);
}

void PrintPreviewTest::printOptionsDialogShowsAndReturnsTheSettings() {
    PrintSettings current;
    current.title = "Unit 5";
    current.headerText = "Lesson";
    current.headerParts = {PartKind::Date, PartKind::Text, PartKind::Time};
    current.zoom = 60;
    current.margins.left = 22;
    TdlgPrintOptions dialog(current, QStringLiteral("Lexidori - Study List"));
    QCOMPARE(dialog.windowTitle(), QStringLiteral("Print Options"));
    auto* title = dialog.findChild<QLineEdit*>(QStringLiteral("txtTitle"));
    QCOMPARE(title->text(), QStringLiteral("Unit 5"));
    QCOMPARE(title->placeholderText(), QStringLiteral("Lexidori - Study List"));
    auto combo = [&dialog](const char* name) {
        return dialog.findChild<QComboBox*>(QString::fromLatin1(name));
    };
    QCOMPARE(combo("comboHeaderLeft")->currentText(), QStringLiteral("Date"));
    QCOMPARE(combo("comboHeaderRight")->currentText(), QStringLiteral("Time"));
    QCOMPARE(combo("comboFooterCenter")->currentText(), QStringLiteral("Page Nr."));
    QCOMPARE(dialog.printSettings(), current);

    // A title of blanks is no title: the lists' own names again.
    title->setText(QStringLiteral("  "));
    dialog.findChild<QLineEdit*>(QStringLiteral("txtFooter"))->setText(QStringLiteral("Room 4"));
    combo("comboFooterRight")->setCurrentIndex(static_cast<int>(PartKind::Text));
    dialog.findChild<QCheckBox*>(QStringLiteral("chkPageFrames"))->setChecked(true);
    dialog.findChild<QCheckBox*>(QStringLiteral("chkPrintGridlines"))->setChecked(false);
    dialog.findChild<QSpinBox*>(QStringLiteral("spnZoom"))->setValue(90);
    const PrintSettings edited = dialog.printSettings();
    QVERIFY(!edited.title);
    QCOMPARE(edited.footerText, std::string("Room 4"));
    QCOMPARE(edited.footerParts[2], PartKind::Text);
    QVERIFY(edited.pageFrames);
    QVERIFY(!edited.printGridlines);
    QCOMPARE(edited.zoom, 90);
    // What the dialog does not show stays as it was.
    QCOMPARE(edited.margins, current.margins);
    QCOMPARE(edited.bodyFont, current.bodyFont);
}

void PrintPreviewTest::pdfTextReadsBackAsDrawn() {
    // Characters whose glyph the CJK font shares with another character
    // (戶, U+2329/U+232A, 〜, ‧, the hand radical), in the cells and in the
    // header text; the written PDF and a printout to a PDF file both read
    // back as drawn.
    const QStringList words = {QString::fromUtf8("戸口"), QString::fromUtf8("〈本〉"),
                               QString::fromUtf8("～から"), QString::fromUtf8("ナイト・クラブ"),
                               QString::fromUtf8("上手")};
    PrintTable t;
    t.list = ListId::Dict;
    t.headings = {QStringLiteral("Word")};
    t.widthsPx = {200};
    for (const QString& w : words) {
        t.rows.push_back({w});
    }
    PrintSettings s = ReadPrintSettings(*m_store);
    s.headerText = "戸〈〉～・";
    WritePrintSettings(*m_store, s);
    QVERIFY(writePdf(t, "drawn.pdf").ok());
    ListPrinting printing(*m_store, m_prompts, m_output);
    m_prompts.printTo = path("printed.pdf");
    printing.print(jobOf(t));
    for (const char* file : {"drawn.pdf", "printed.pdf"}) {
        const QString text = pdfText(path(file));
        for (const QString& w : words) {
            QVERIFY2(
                text.contains(w),
                qPrintable(QStringLiteral("%1 in %2: %3").arg(w, QString::fromLatin1(file), text)));
        }
        QVERIFY2(text.contains(QString::fromUtf8("戸〈〉～・")), qPrintable(text));
    }
}

void PrintPreviewTest::longCellIsLaidOutOnlyAsFarAsThePageShows() {
    QPdfWriter device(path("measure.pdf"));
    const QFont font(QStringLiteral("Sans"), 10);
    const double width = 2000;
    // A page of about 50 lines; a room that takes every line.
    const double page = 10000;
    const double endless = 1e12;
    struct Case {
        const char* name;
        QString text;
        double room;
        bool whole; // laid out whole, else only a start of it
    };
    const QString megabyte = QStringLiteral("word ").repeated(200000);
    const Case cases[] = {
        {"short", QStringLiteral("word ").repeated(10), page, true},
        {"long but its lines fit", QStringLiteral("wide ").repeated(2000), endless, true},
        {"a megabyte of words", megabyte, page, false},
        {"a megabyte without a break", QStringLiteral("x").repeated(1 << 20), page, false},
        {"pairs of surrogates", QString::fromUtf8("𠮷").repeated(1 << 19), page, false},
    };
    for (const Case& c : cases) {
        const QString part = printedPart(c.text, font, device, width, c.room);
        QVERIFY2(c.text.startsWith(part), c.name);
        if (c.whole) {
            QVERIFY2(part.size() == c.text.size(), c.name);
            continue;
        }
        QVERIFY2(part.size() < c.text.size() / 8, c.name);
        QVERIFY2(!part.back().isHighSurrogate(), c.name);
        // The start laid out still fills the room.
        QTextLayout layout(part, font, &device);
        QTextOption wrap;
        wrap.setWrapMode(QTextOption::WrapAtWordBoundaryOrAnywhere);
        layout.setTextOption(wrap);
        layout.beginLayout();
        double height = 0;
        for (QTextLine line = layout.createLine(); line.isValid(); line = layout.createLine()) {
            line.setLineWidth(width);
            height += line.height();
        }
        layout.endLayout();
        QVERIFY2(height > c.room, c.name);
    }

    // A list whose first row holds a megabyte: that row fills a page of its
    // own from its start, the next row follows on the next page.
    PrintTable t;
    t.list = ListId::Study;
    t.headings = {QStringLiteral("Word"), QStringLiteral("Notes")};
    t.widthsPx = {80, 300};
    t.rows.push_back({QStringLiteral("first"), QStringLiteral("start ") + megabyte});
    t.rows.push_back({QStringLiteral("second"), QStringLiteral("short")});
    ListPrintWidget lp;
    lp.assign(t, ReadPrintSettings(*m_store));
    lp.rebuildPages();
    QCOMPARE(lp.pageCount(), 2);
    QVERIFY(writePdf(t, "long.pdf").ok());
    const QString first = pdfText(path("long.pdf"), 1, 1);
    QVERIFY(first.contains(QStringLiteral("start word")));
    QVERIFY(pdfText(path("long.pdf"), 2, 2).contains(QStringLiteral("second")));
}

void PrintPreviewTest::kanjiInfoColumnsTakeTheWidthsOfTheirContent() {
    // The 24 columns of Kanji Info at the screen's default widths, the
    // Korean reading's hidden (0 wide), 34 kanji of short codes.
    PrintTable t;
    t.list = ListId::Kanji;
    for (const std::string_view caption : dictdata::kKanjiColumnCaptions) {
        t.headings << QString::fromUtf8(caption.data(), static_cast<qsizetype>(caption.size()));
        t.widthsPx.push_back(100);
    }
    const qsizetype hidden = 20;
    t.widthsPx[static_cast<std::size_t>(hidden)] = 0;
    const QString kanji =
        QString::fromUtf8("訳翻上手甘一二三四五六七八九十日本語学生先年月火水木金土山川田人口目耳");
    for (const QChar k : kanji) {
        QStringList row{QString(k), QString::fromUtf8("ヤク"), QString::fromUtf8("わけ"),
                        QStringLiteral("translate, reason, circumstance, case")};
        while (row.size() < t.headings.size()) {
            row << QStringLiteral("%1").arg(row.size() * 37);
        }
        row[hidden] = QStringLiteral("HIDDENCELL");
        t.rows.push_back(row);
    }
    ListPrintWidget lp;
    lp.assign(t, ReadPrintSettings(*m_store));
    lp.rebuildPages();
    QVERIFY2(lp.pageCount() <= 3, qPrintable(QString::number(lp.pageCount())));
    QVERIFY(writePdf(t, "kanji.pdf").ok());
    const QString text = pdfText(path("kanji.pdf"));
    // The meanings keep room for their heading; the hidden column is left
    // out.
    for (const char* word : {"English Meanings"}) {
        QVERIFY2(text.contains(QLatin1String(word)), word);
    }
    QVERIFY(!text.contains(QStringLiteral("HIDDENCELL")));
    QVERIFY(text.contains(QStringLiteral("circumstance")));
    const QStringList size =
        pdfInfo(path("kanji.pdf"), QStringLiteral("Page size")).split(QLatin1Char(' '));
    QVERIFY(size.size() >= 3 && size[0].toDouble() > size[2].toDouble()); // landscape
}

QTEST_MAIN(PrintPreviewTest)
#include "print_preview_test.moc"
