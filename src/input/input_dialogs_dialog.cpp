// Dialogs of the Input Area commands.

#include "input/input_dialogs_dialog.h"

#include "jtext/qt_text.h"
#include "widgets/button_box_widget.h"

#include <QDialogButtonBox>
#include <QFileDialog>
#include <QGuiApplication>
#include <QLabel>
#include <QLineEdit>
#include <QMessageBox>
#include <QPushButton>
#include <QVBoxLayout>

namespace lexi::input {

// m_edit is parented to the dialog in the initializer list, so the label can name it as its buddy
// and the dialog deletes it.
TdlgEnterChars::TdlgEnterChars(jtext::SjisView chars, QWidget* parent)
    : QDialog(parent), m_edit(new QLineEdit(this)) {
    setObjectName(QStringLiteral("dlgEnterChars"));
    setWindowTitle(QStringLiteral("Edit Character List"));
    auto* label = new QLabel(QStringLiteral("Characters to remove before matching:"), this);
    label->setBuddy(m_edit);
    m_edit->setObjectName(QStringLiteral("txtCharsToDel"));
    if (!chars.empty()) {
        // The Shift-JIS list is shown through toQString; chars() turns the edited text back with
        // toSjis.
        m_edit->setText(jtext::toQString(chars));
    }

    QDialogButtonBox* buttons = widgets::AddOkCancelButtons(this);

    auto* layout = new QVBoxLayout(this);
    layout->addWidget(label);
    layout->addWidget(m_edit);
    layout->addWidget(buttons);
}

jtext::SjisBytes TdlgEnterChars::chars() const {
    return jtext::toSjis(m_edit->text());
}

// A modal dialog on the stack: anything but Accepted, such as Cancel or closing the window, gives
// an empty optional.
std::optional<jtext::SjisBytes> TdlgEnterChars::edit(jtext::SjisView chars, QWidget* parent) {
    TdlgEnterChars dialog(chars, parent);
    if (dialog.exec() != QDialog::Accepted) {
        return std::nullopt;
    }
    return dialog.chars();
}

std::optional<QString> InputDialogs::chooseInputFile() {
    QFileDialog dialog(m_parent, QStringLiteral("Select Input File"));
    dialog.setObjectName(QStringLiteral("InputOpenDialog"));
    // One existing file only; the selected filter is never read, so the filters just narrow the
    // listing and choose no encoding.
    dialog.setFileMode(QFileDialog::ExistingFile);
    dialog.setAcceptMode(QFileDialog::AcceptOpen);
    dialog.setNameFilters({QStringLiteral("All Files (*)"),
                           QStringLiteral("JIS (*.jis *.sjis *.sjs)"),
                           QStringLiteral("EUC (*.euc)"), QStringLiteral("HTML (*.html *.htm)")});
    // A rejected dialog and an empty selection both come back as no file.
    if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty()) {
        return std::nullopt;
    }
    return dialog.selectedFiles().constFirst();
}

InputPrompts::Answer InputDialogs::askAppend() {
    // Yes is the default button, so pressing Enter appends.
    const QMessageBox::StandardButton answer = QMessageBox::question(
        m_parent, QGuiApplication::applicationDisplayName(),
        QStringLiteral("Append to current Input?"),
        QMessageBox::Yes | QMessageBox::No | QMessageBox::Cancel, QMessageBox::Yes);
    switch (answer) {
    case QMessageBox::Yes:
        return Answer::Yes;
    case QMessageBox::No:
        return Answer::No;
    // Cancel and any other button value count as Cancel, so the caller loads nothing.
    default:
        return Answer::Cancel;
    }
}

std::optional<InputPrompts::SaveChoice> InputDialogs::chooseSaveFile() {
    // Starts in the working directory; txt is added to a name typed without a suffix, whatever
    // filter is chosen.
    QFileDialog dialog(m_parent, QStringLiteral("Save Input As"), QStringLiteral("."));
    dialog.setObjectName(QStringLiteral("inputSaveDialog"));
    dialog.setAcceptMode(QFileDialog::AcceptSave);
    dialog.setFileMode(QFileDialog::AnyFile);
    dialog.setDefaultSuffix(QStringLiteral("txt"));
    const QStringList filters{QStringLiteral("Shift JIS/SJIS (*.sjs)"),
                              QStringLiteral("JIS (*.jis)"), QStringLiteral("EUC (*.euc)"),
                              QStringLiteral("UTF-8 (*.txt)")};
    dialog.setNameFilters(filters);
    if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty()) {
        return std::nullopt;
    }
    SaveChoice choice;
    choice.path = dialog.selectedFiles().constFirst();
    // indexOf is 0-based, hence the +1: the UTF-8 entry gives 3 + 1 = 4, which
    // saveEncodingForFilter maps to Utf8; an unmatched filter gives 0.
    choice.filterIndex = static_cast<int>(filters.indexOf(dialog.selectedNameFilter())) + 1;
    return choice;
}

std::optional<jtext::SjisBytes> InputDialogs::editStripChars(jtext::SjisView current) {
    return TdlgEnterChars::edit(current, m_parent);
}

void InputDialogs::showError(const QString& message) {
    // Errors appear in a critical box titled with the application's display name, the same title
    // askAppend uses.
    QMessageBox::critical(m_parent, QGuiApplication::applicationDisplayName(), message);
}

} // namespace lexi::input
