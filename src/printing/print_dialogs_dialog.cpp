/*
 * Answers the print commands' questions with Qt dialogs. Each dialog is built on the stack over
 * m_parent and run modally, so each call blocks until the user closes it and returns only whether
 * it was accepted or what was chosen. The printer and page setup dialogs work on the QPrinter
 * passed in, while the file dialog and the message box keep nothing once they close.
 */
#include "printing/print_dialogs_dialog.h"

#include "jtext/qt_text.h"
#include "printing/print_options_dialog.h"

#include <QDir>
#include <QFileDialog>
#include <QGuiApplication>
#include <QMessageBox>
#include <QPageSetupDialog>
#include <QPrintDialog>
#include <QPrinter>

namespace lexi::printing {

bool PrintDialogs::choosePrinter(QPrinter& printer, int pageCount) {
    QPrintDialog dialog(&printer, m_parent);
    dialog.setObjectName(QStringLiteral("PrintDialog"));
    // Printing to a file, collated copies and the page size are always offered. A page range is
    // offered only when the page count is known, and it is bounded 1..pageCount, so a pageCount of
    // 3 lets the user pick pages from 1 to 3.
    QAbstractPrintDialog::PrintDialogOptions options = QAbstractPrintDialog::PrintToFile |
                                                       QAbstractPrintDialog::PrintCollateCopies |
                                                       QAbstractPrintDialog::PrintShowPageSize;
    if (pageCount > 0) {
        options |= QAbstractPrintDialog::PrintPageRange;
        dialog.setMinMax(1, pageCount);
    }
    dialog.setOptions(options);
    // The range is reset before exec so the dialog opens with every page chosen, whatever range an
    // earlier run left on the printer.
    printer.setPrintRange(QPrinter::AllPages);
    return dialog.exec() == QDialog::Accepted;
}

bool PrintDialogs::pageSetup(QPrinter& printer) {
    QPageSetupDialog dialog(&printer, m_parent);
    dialog.setObjectName(QStringLiteral("PageSetupDialog"));
    return dialog.exec() == QDialog::Accepted;
}

std::optional<PrintSettings> PrintDialogs::printOptions(const PrintSettings& current,
                                                        const std::string& listTitle) {
    return TdlgPrintOptions::edit(current, QString::fromStdString(listTitle), m_parent);
}

std::optional<std::filesystem::path> PrintDialogs::choosePdfFile(const std::string& suggestedName) {
    QFileDialog dialog(m_parent, QStringLiteral("Export PDF"));
    dialog.setObjectName(QStringLiteral("PdfSaveDialog"));
    dialog.setAcceptMode(QFileDialog::AcceptSave);
    dialog.setFileMode(QFileDialog::AnyFile);
    dialog.setNameFilters({QStringLiteral("PDF Files (*.pdf)"), QStringLiteral("All Files (*)")});
    dialog.setDefaultSuffix(QStringLiteral("pdf"));
    dialog.selectFile(QString::fromStdString(suggestedName));
    // An accepted dialog with no selected file counts as a cancel, which keeps constFirst below
    // from running on an empty list.
    if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty()) {
        return std::nullopt;
    }
    return jtext::toPath(dialog.selectedFiles().constFirst());
}

void PrintDialogs::showError(const std::string& message) {
    // The box is titled with the application's display name and offers only OK.
    QMessageBox::critical(m_parent, QGuiApplication::applicationDisplayName(),
                          QString::fromStdString(message), QMessageBox::Ok);
}

} // namespace lexi::printing
