#pragma once
// Shared by the printing tests and the main window's print tests: print
// dialogs answered by script, and pdftotext/pdfinfo to read PDFs back.

#include "jtext/qt_text.h"
#include "printing/print_output_widget.h"

#include <QPageLayout>
#include <QPrinter>
#include <QProcess>
#include <QRegularExpression>
#include <QStringList>

#include <functional>
#include <optional>
#include <utility>

namespace lexi::printing::testing {

class ScriptedPrintPrompts final : public PrinterPrompts {
  public:
    struct PrinterCall {
        QString docName;
        int pageCount = 0;
    };

    bool choosePrinter(QPrinter& printer, int pageCount) override {
        if (onChoosePrinter) {
            onChoosePrinter();
        }
        printerCalls.push_back({printer.docName(), pageCount});
        allPagesChosen.push_back(printer.printRange() == QPrinter::AllPages);
        if (!printTo) {
            return false;
        }
        printer.setOutputFormat(QPrinter::PdfFormat);
        printer.setOutputFileName(*printTo);
        if (range) {
            printer.setPrintRange(QPrinter::PageRange);
            printer.setFromTo(range->first, range->second);
        }
        return true;
    }
    bool pageSetup(QPrinter& printer) override {
        pageSetupOrientations.push_back(printer.pageLayout().orientation());
        if (!setupAnswer) {
            return false;
        }
        setupAnswer(printer);
        return true;
    }
    std::optional<PrintSettings> printOptions(const PrintSettings& current,
                                              const std::string& listTitle) override {
        optionTitles << QString::fromStdString(listTitle);
        if (!optionsAnswer) {
            return std::nullopt;
        }
        PrintSettings edited = current;
        optionsAnswer(edited);
        return edited;
    }
    std::optional<std::filesystem::path> choosePdfFile(const std::string& suggestedName) override {
        suggestedNames << QString::fromStdString(suggestedName);
        if (!pdfPath) {
            return std::nullopt;
        }
        return jtext::toPath(*pdfPath);
    }
    void showError(const std::string& message) override {
        errors << QString::fromStdString(message);
    }

    // Answers: print to this PDF (nothing: cancel), pages from-to.
    std::optional<QString> printTo;
    std::optional<std::pair<int, int>> range;
    std::function<void(QPrinter&)> setupAnswer;        // null: Cancel
    std::function<void(PrintSettings&)> optionsAnswer; // null: Cancel
    std::optional<QString> pdfPath;                    // nothing: Cancel
    std::function<void()> onChoosePrinter;             // called as the print dialog opens

    // What was asked.
    std::vector<PrinterCall> printerCalls;
    std::vector<bool> allPagesChosen;
    std::vector<QPageLayout::Orientation> pageSetupOrientations;
    QStringList optionTitles;
    QStringList suggestedNames;
    QStringList errors;
};

// The text of a PDF (pages first to last; 0, 0 for all) as pdftotext reads
// it; a null string when pdftotext fails.
inline QString pdfText(const QString& path, int first = 0, int last = 0) {
    QStringList args;
    if (first > 0) {
        args << QStringLiteral("-f") << QString::number(first) << QStringLiteral("-l")
             << QString::number(last);
    }
    args << path << QStringLiteral("-");
    QProcess p;
    p.start(QStringLiteral("pdftotext"), args);
    if (!p.waitForFinished(60000) || p.exitCode() != 0) {
        return {};
    }
    return QString::fromUtf8(p.readAllStandardOutput());
}

// A value of pdfinfo's report ("Pages", "Page size", "Title"); a null
// string when pdfinfo fails or has no such line.
inline QString pdfInfo(const QString& path, const QString& key) {
    QProcess p;
    p.start(QStringLiteral("pdfinfo"), {path});
    if (!p.waitForFinished(60000) || p.exitCode() != 0) {
        return {};
    }
    const QRegularExpression line(QStringLiteral("^") + QRegularExpression::escape(key) +
                                      QStringLiteral(":\\s*(.*)$"),
                                  QRegularExpression::MultilineOption);
    const auto m = line.match(QString::fromUtf8(p.readAllStandardOutput()));
    return m.hasMatch() ? m.captured(1).trimmed() : QString();
}

} // namespace lexi::printing::testing
