// The Study List's dialogs.

#include "study/study_dialogs_dialog.h"

#include "jtext/qt_text.h"
#include "study/study_file.h"
#include "widgets/button_box_widget.h"
#include "widgets/control_names_widget.h"

#include <QDateEdit>
#include <QDialogButtonBox>
#include <QFileDialog>
#include <QGridLayout>
#include <QGuiApplication>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QMessageBox>
#include <QPushButton>
#include <QScreen>
#include <QSpinBox>
#include <QTimeEdit>

#include <algorithm>

namespace lexi::study {

namespace {

QDate toQDate(const DateTime& d) {
    return QDate(d.year, d.month, d.day);
}

QTime toQTime(const DateTime& d) {
    // Milliseconds are dropped, as the time edit shows only hours, minutes and seconds.
    return QTime(d.hour, d.minute, d.second);
}

// The chosen file of a modal dialog, or nothing when it was cancelled.
std::optional<QString> chosenFile(QFileDialog& dialog) {
    // Nothing is returned when the dialog is rejected or when no file was selected; otherwise the
    // first selected file is returned.
    if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty()) {
        return std::nullopt;
    }
    return dialog.selectedFiles().constFirst();
}

const QString kListFilter = QStringLiteral("Study List (*.bfg)");

} // namespace

// m_original is kept so that fields() can carry over the values the dialog does not edit and can
// tell which values the user changed.
StudyListEditDialog::StudyListEditDialog(const StudyEdit& fields,
                                         const std::vector<std::string>& captions, QWidget* parent)
    : QDialog(parent), m_original(fields), m_word(new QLineEdit(this)),
      m_reading(new QLineEdit(this)), m_definition(new QLineEdit(this)),
      m_frequency(new QSpinBox(this)), m_date(new QDateEdit(this)), m_time(new QTimeEdit(this)),
      m_replaced(new QLabel(this)) {
    setObjectName(QStringLiteral("frmStudyListEdit"));
    setWindowTitle(QStringLiteral("Study List Edit"));
    setModal(true);

    // The fields are heard by their labels.
    const auto name = [](QWidget* w, const char* n) { widgets::Named(w, n); };
    name(m_word, "txtWord");
    name(m_reading, "txtRead");
    name(m_definition, "txtDef");
    name(m_frequency, "spnFreq");
    name(m_date, "edtDate");
    name(m_time, "edtTime");
    m_word->setText(jtext::toQString(fields.word));
    m_reading->setText(jtext::toQString(fields.reading));
    m_definition->setText(jtext::toQString(fields.definition));
    m_definition->setMinimumWidth(280);
    // The frequency is limited to 0..9999, and the arrows move it by 10.
    m_frequency->setRange(0, 9999);
    m_frequency->setSingleStep(10);
    m_frequency->setValue(fields.frequency);
    m_date->setCalendarPopup(true);
    m_date->setDate(toQDate(fields.dateAdded));
    m_time->setDisplayFormat(QStringLiteral("HH:mm:ss"));
    m_time->setTime(toQTime(fields.dateAdded));

    auto* grid = new QGridLayout;
    // labelNames, buddies and captions go together by index, one grid row each. A missing caption
    // leaves only ":" as its label. Row 4 holds the date and time edits side by side under the
    // single date label.
    const char* labelNames[] = {"lblWord", "lblRead", "lblDef", "lblFreq", "lblDate"};
    QWidget* buddies[] = {m_word, m_reading, m_definition, m_frequency, m_date};
    auto* when = new QHBoxLayout;
    when->addWidget(m_date);
    when->addWidget(m_time);
    for (int i = 0; i < 5; ++i) {
        const std::string caption = static_cast<std::size_t>(i) < captions.size()
                                        ? captions[static_cast<std::size_t>(i)]
                                        : std::string();
        auto* label = new QLabel(QString::fromStdString(caption) + QLatin1Char(':'), this);
        name(label, labelNames[i]);
        label->setBuddy(buddies[i]);
        grid->addWidget(label, i, 0);
        if (i < 4) {
            grid->addWidget(buddies[i], i, 1);
        } else {
            grid->addLayout(when, i, 1);
        }
    }

    QDialogButtonBox* buttons = widgets::AddOkCancelButtons(this);
    m_replaced->setObjectName(QStringLiteral("lblReplaced"));
    m_replaced->setWordWrap(true);
    // The replaced-characters note and the buttons take rows 5 and 6 across both columns.
    grid->addWidget(m_replaced, 5, 0, 1, 2);
    grid->addWidget(buttons, 6, 0, 1, 2);
    setLayout(grid);
    // The count is worked out again on each text change, and once now, so the note matches the
    // starting text.
    for (QLineEdit* text : {m_word, m_reading, m_definition}) {
        connect(text, &QLineEdit::textChanged, this, &StudyListEditDialog::showReplaced);
    }
    showReplaced();
}

void StudyListEditDialog::showReplaced() {
    // fields() converts all three texts to Shift-JIS each time, so n is the total over word,
    // reading and definition.
    const std::size_t n = fields().replaced;
    m_replaced->setVisible(n > 0);
    m_replaced->setText(n == 1 ? QString::fromUtf8("1 character Shift-JIS cannot hold will become "
                                                   "\u3013 when the row is stored.")
                               : QString::fromUtf8("%1 characters Shift-JIS cannot hold will "
                                                   "become \u3013 when the row is stored.")
                                     .arg(n));
}

void StudyListEditDialog::showEvent(QShowEvent* event) {
    QDialog::showEvent(event);
    // Centred after the base showEvent, when the frame geometry includes the window frame; nothing
    // is moved when there is no screen.
    if (const QScreen* screen = this->screen()) {
        QRect frame = frameGeometry();
        frame.moveCenter(screen->availableGeometry().center());
        move(frame.topLeft());
    }
}

StudyEdit StudyListEditDialog::fields() const {
    StudyEdit out = m_original;
    // The count is reset before it is summed, since m_original may carry a count of its own.
    out.replaced = 0;
    auto text = [&out](const QLineEdit* edit) {
        SjisBytes sjis = jtext::toSjis(edit->text());
        // Counts the characters lost between the typed UTF-8 text and its Shift-JIS form, added up
        // over the three line edits.
        out.replaced += CountReplaced(edit->text().toStdString(), sjis);
        return sjis;
    };
    out.word = text(m_word);
    out.reading = text(m_reading);
    out.definition = text(m_definition);
    out.frequency = m_frequency->value();
    // An unchanged frequency keeps keepFrequencyText as it came in, so the stored text is written
    // back as it was.
    if (out.frequency != m_original.frequency) {
        out.keepFrequencyText = false;
    }
    const QDate d = m_date->date();
    const QTime t = m_time->time();
    const DateTime picked{d.year(), d.month(), d.day(), t.hour(), t.minute(), t.second(), 0};
    DateTime shown = m_original.dateAdded;
    // The milliseconds of the original are cleared before the comparison, because the pickers
    // cannot show them; otherwise a stored millisecond value would always count as a change.
    shown.msec = 0;
    if (picked != shown) {
        out.keepDateText = false;
    }
    // The picked value is always stored, so its milliseconds are 0 even when keepDateText stays
    // set.
    out.dateAdded = picked;
    return out;
}

std::optional<StudyEdit> StudyListEditDialog::edit(const StudyEdit& fields,
                                                   const std::vector<std::string>& captions,
                                                   QWidget* parent) {
    StudyListEditDialog dialog(fields, captions, parent);
    // Cancel or closing the dialog gives nothing; only OK returns the edited fields.
    if (dialog.exec() != QDialog::Accepted) {
        return std::nullopt;
    }
    return dialog.fields();
}

QStringList exportNameFilters() {
    return {QStringLiteral("Tab-separated text (*.tsv *.txt)"), QStringLiteral("CSV (*.csv)"),
            QStringLiteral("JSON (*.json)")};
}

QStringList importNameFilters() {
    QStringList filters = exportNameFilters();
    // The import filters keep the export filters' first two indexes (0 TSV, 1 CSV), which
    // chooseExchangeFile relies on.
    filters.removeLast(); // JSON is for other tools; it is not read back
    return filters;
}

QString StudyDialogs::startFolder() const {
    // m_currentFile may be empty; then, or when the current file's folder is not an existing
    // directory, the dialog starts in ".".
    const std::filesystem::path current = m_currentFile ? m_currentFile() : std::filesystem::path();
    if (!current.empty()) {
        std::error_code error;
        const std::filesystem::path folder = current.parent_path();
        if (!folder.empty() && std::filesystem::is_directory(folder, error)) {
            return jtext::fromPath(folder);
        }
    }
    return QStringLiteral(".");
}

std::optional<std::filesystem::path> StudyDialogs::chooseListFile(bool forSave) {
    QFileDialog dialog(m_parent,
                       forSave ? QStringLiteral("Save Study List As")
                               : QStringLiteral("Select Study List to Open"),
                       startFolder(), kListFilter);
    dialog.setObjectName(forSave ? QStringLiteral("ListSaveDialog")
                                 : QStringLiteral("ListOpenDialog"));
    dialog.setAcceptMode(forSave ? QFileDialog::AcceptSave : QFileDialog::AcceptOpen);
    dialog.setFileMode(forSave ? QFileDialog::AnyFile : QFileDialog::ExistingFile);
    // A name typed without an extension gets ".bfg". In open mode, the file must already exist.
    dialog.setDefaultSuffix(QStringLiteral("bfg"));
    const std::optional<QString> file = chosenFile(dialog);
    return file ? std::optional(jtext::toPath(*file)) : std::nullopt;
}

std::optional<std::filesystem::path> StudyDialogs::chooseListToOpen() {
    return chooseListFile(false);
}

std::optional<std::filesystem::path> StudyDialogs::chooseListToSave() {
    return chooseListFile(true);
}

StudyPrompts::Answer StudyDialogs::askAppend() {
    // Yes is the default button; Escape or closing the box falls to the default case and gives
    // Cancel.
    switch (QMessageBox::question(m_parent, QGuiApplication::applicationDisplayName(),
                                  QStringLiteral("Append to current Study List?"),
                                  QMessageBox::Yes | QMessageBox::No | QMessageBox::Cancel,
                                  QMessageBox::Yes)) {
    case QMessageBox::Yes:
        return Answer::Yes;
    case QMessageBox::No:
        return Answer::No;
    default:
        return Answer::Cancel;
    }
}

std::optional<StudyPrompts::ExchangeChoice> StudyDialogs::chooseExchangeFile(bool forExport) {
    const QStringList filters = forExport ? exportNameFilters() : importNameFilters();
    // In the same order as exportNameFilters, so a filter's index picks its suffix.
    static const QString kSuffixes[] = {QStringLiteral("tsv"), QStringLiteral("csv"),
                                        QStringLiteral("json")};
    QFileDialog dialog(m_parent,
                       forExport ? QStringLiteral("Export Study List")
                                 : QStringLiteral("Import Study List"),
                       startFolder());
    dialog.setObjectName(forExport ? QStringLiteral("ListExportDialog")
                                   : QStringLiteral("ListImportDialog"));
    dialog.setNameFilters(filters);
    if (forExport) {
        dialog.setAcceptMode(QFileDialog::AcceptSave);
        dialog.setFileMode(QFileDialog::AnyFile);
        dialog.setDefaultSuffix(kSuffixes[0]);
        // A name typed without an extension gets the chosen filter's.
        QObject::connect(&dialog, &QFileDialog::filterSelected, &dialog,
                         [&dialog, filters](const QString& filter) {
                             // A filter that is not in the list gives -1, which is raised to 0, so
                             // the suffix falls back to "tsv".
                             const auto i = std::max<qsizetype>(0, filters.indexOf(filter));
                             dialog.setDefaultSuffix(kSuffixes[i]);
                         });
    } else {
        dialog.setAcceptMode(QFileDialog::AcceptOpen);
        dialog.setFileMode(QFileDialog::ExistingFile);
    }
    const std::optional<QString> file = chosenFile(dialog);
    if (!file) {
        return std::nullopt;
    }
    ExchangeChoice choice;
    choice.path = jtext::toPath(*file);
    // The format comes from the filter index chosen; any index not matched, including a filter not
    // found, gives TSV. In import mode, index 2 cannot occur.
    switch (filters.indexOf(dialog.selectedNameFilter())) {
    case 1:
        choice.format = ExchangeFormat::Csv;
        break;
    case 2:
        choice.format = ExchangeFormat::Json;
        break;
    default:
        choice.format = ExchangeFormat::Tsv;
        break;
    }
    return choice;
}

std::optional<StudyPrompts::ExchangeChoice> StudyDialogs::chooseExportFile() {
    return chooseExchangeFile(true);
}

std::optional<StudyPrompts::ExchangeChoice> StudyDialogs::chooseImportFile() {
    return chooseExchangeFile(false);
}

std::optional<StudyEdit> StudyDialogs::editRow(const StudyEdit& fields,
                                               const std::vector<std::string>& captions) {
    return StudyListEditDialog::edit(fields, captions, m_parent);
}

bool StudyDialogs::confirmRemoveAll(std::size_t rows) {
    // One row gets its own wording; No is the default, so Enter keeps the rows.
    const QString text = rows == 1 ? QStringLiteral("Remove the only row of the Study List?")
                                   : QStringLiteral("Remove all %1 rows from the Study List?")
                                         .arg(static_cast<qulonglong>(rows));
    return QMessageBox::question(m_parent, QGuiApplication::applicationDisplayName(), text,
                                 QMessageBox::Yes | QMessageBox::No,
                                 QMessageBox::No) == QMessageBox::Yes;
}

StudyPrompts::Answer StudyDialogs::askSaveChanges() {
    QMessageBox box(QMessageBox::Warning, QGuiApplication::applicationDisplayName(),
                    QStringLiteral("The Study List has changes that are not saved."),
                    QMessageBox::Save | QMessageBox::Discard | QMessageBox::Cancel, m_parent);
    box.setInformativeText(QStringLiteral("Save them before closing?"));
    box.setDefaultButton(QMessageBox::Save);
    // Save maps to Yes and Discard to No; Escape or closing the box gives Cancel, which keeps the
    // window open.
    switch (box.exec()) {
    case QMessageBox::Save:
        return Answer::Yes;
    case QMessageBox::Discard:
        return Answer::No;
    default:
        return Answer::Cancel;
    }
}

void StudyDialogs::showError(const std::string& message) {
    QMessageBox::critical(m_parent, QGuiApplication::applicationDisplayName(),
                          QString::fromStdString(message));
}

void StudyDialogs::showWarning(const std::string& message) {
    QMessageBox::warning(m_parent, QGuiApplication::applicationDisplayName(),
                         QString::fromStdString(message));
}

} // namespace lexi::study
