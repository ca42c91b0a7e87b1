/*
 * Turns a pipe-separated data-file filter into Qt name filters and runs a modal open-file dialog
 * for one data file. askForDataFile builds the dialog from the spec's title, starts it in the
 * current folder and preselects the first filter. It prefills the file name last chosen, kept in
 * m_lastName between calls, unless the spec asks to clear it. When the user accepts, it returns
 * the cleaned absolute path converted through jtext::toPath. When the user cancels or picks no
 * file, it returns nothing.
 */
#include "app/locate_file_dialog.h"

#include "jtext/qt_text.h"

#include <QDir>
#include <QFileDialog>

namespace lexi::app {

QStringList qtNameFilters(std::string_view pipeFilter) {
    // The filter is read as Latin-1, so each byte of the filter becomes one character before the
    // split at every bar.
    const QStringList parts =
        QString::fromLatin1(pipeFilter.data(), static_cast<qsizetype>(pipeFilter.size()))
            .split(QLatin1Char('|'));
    QStringList filters;
    // Parts are taken as name/pattern pairs. A trailing name without a pattern is dropped, so
    // "A|*.a|B" yields only "A (*.a)".
    for (qsizetype i = 0; i + 1 < parts.size(); i += 2) {
        QString name = parts[i];
        QString pattern = parts[i + 1];
        if (pattern == QStringLiteral("*.*")) {
            pattern = QStringLiteral("*"); // every file, with or without a dot
        } else if (pattern.toLower() != pattern) {
            // File names are matched case-sensitively here: "EDICT" also
            // offers the file called "edict".
            pattern += QLatin1Char(' ') + pattern.toLower();
        }
        // A name that already carries a " (...)" part loses it, so the pattern is not shown twice.
        // "All Files" with "*.*" becomes "All Files (*)".
        const qsizetype paren = name.indexOf(QLatin1String(" ("));
        if (paren >= 0) {
            name.truncate(paren);
        }
        filters << QStringLiteral("%1 (%2)").arg(name, pattern);
    }
    return filters;
}

std::optional<std::string>
LocateFileDialog::askForDataFile(const dictdata::DataFileSpec& fileSpec) {
    QFileDialog dialog(m_parent,
                       QString::fromUtf8(fileSpec.dialogTitle.data(),
                                         static_cast<qsizetype>(fileSpec.dialogTitle.size())),
                       QDir::currentPath());
    dialog.setObjectName(QStringLiteral("DicOpenDialog"));
    dialog.setFileMode(QFileDialog::ExistingFile);
    dialog.setAcceptMode(QFileDialog::AcceptOpen);
    dialog.setNameFilters(qtNameFilters(dictdata::kLocateDialogFilter));
    // value(0) gives an empty string if no filter was set.
    dialog.selectNameFilter(dialog.nameFilters().value(0));
    dialog.setSizeGripEnabled(true);
    if (fileSpec.clearFileNameBox) {
        m_lastName.clear();
    }
    if (!m_lastName.isEmpty()) {
        dialog.selectFile(m_lastName);
    }
    // Cancelling, or accepting with no file selected, leaves m_lastName as it was.
    if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty()) {
        return std::nullopt;
    }
    // The path is made absolute and cleaned of "." and ".." parts before it is remembered and
    // returned.
    const QString path =
        QDir::cleanPath(QFileInfo(dialog.selectedFiles().constFirst()).absoluteFilePath());
    // Only the file name is remembered. The next dialog still starts in the current folder, with
    // this name prefilled.
    m_lastName = QFileInfo(path).fileName();
    return jtext::toPath(path).string();
}

} // namespace lexi::app
