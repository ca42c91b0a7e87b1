// The Study List's dialogs.

#include "study/study_dialogs_dialog.h"

#include "jtext/qt_text.h"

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

namespace lexi::study {

namespace {

QDate toQDate(const DateTime& d) {
    return QDate(d.year, d.month, d.day);
}

QTime toQTime(const DateTime& d) {
    return QTime(d.hour, d.minute, d.second);
}

// The chosen file of a modal dialog, or nothing when it was cancelled.
std::optional<QString> chosenFile(QFileDialog& dialog) {
    if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty()) {
        return std::nullopt;
    }
    return dialog.selectedFiles().constFirst();
}

const QString kListFilter = QStringLiteral("Study List (*.bfg)");

} // namespace

TfrmStudyListEdit::TfrmStudyListEdit(const StudyEdit& fields,
                                     const std::vector<std::string>& captions, QWidget* parent)
    : QDialog(parent), m_original(fields), m_word(new QLineEdit(this)),
      m_reading(new QLineEdit(this)), m_definition(new QLineEdit(this)),
      m_frequency(new QSpinBox(this)), m_date(new QDateEdit(this)), m_time(new QTimeEdit(this)) {
    setObjectName(QStringLiteral("frmStudyListEdit"));
    setWindowTitle(QStringLiteral("Study List Edit"));
    setModal(true);

    auto name = [](QWidget* w, const char* n) {
        w->setObjectName(QString::fromLatin1(n));
        w->setAccessibleName(QString::fromLatin1(n));
    };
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
    m_frequency->setRange(0, 9999);
    m_frequency->setSingleStep(10);
    m_frequency->setValue(fields.frequency);
    m_date->setCalendarPopup(true);
    m_date->setDate(toQDate(fields.dateAdded));
    m_time->setDisplayFormat(QStringLiteral("HH:mm:ss"));
    m_time->setTime(toQTime(fields.dateAdded));

    auto* grid = new QGridLayout;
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

    auto* buttons = new QDialogButtonBox(this);
    QPushButton* ok = buttons->addButton(QStringLiteral("OK"), QDialogButtonBox::AcceptRole);
    QPushButton* cancel =
        buttons->addButton(QStringLiteral("Cancel"), QDialogButtonBox::RejectRole);
    ok->setObjectName(QStringLiteral("btnOK"));
    cancel->setObjectName(QStringLiteral("btnCancel"));
    ok->setDefault(true);
    connect(buttons, &QDialogButtonBox::accepted, this, &QDialog::accept);
    connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);
    grid->addWidget(buttons, 5, 0, 1, 2);
    setLayout(grid);
}

void TfrmStudyListEdit::showEvent(QShowEvent* event) {
    QDialog::showEvent(event);
    if (const QScreen* screen = this->screen()) {
        QRect frame = frameGeometry();
        frame.moveCenter(screen->availableGeometry().center());
        move(frame.topLeft());
    }
}

StudyEdit TfrmStudyListEdit::fields() const {
    StudyEdit out = m_original;
    out.word = jtext::toSjis(m_word->text());
    out.reading = jtext::toSjis(m_reading->text());
    out.definition = jtext::toSjis(m_definition->text());
    out.frequency = m_frequency->value();
    if (out.frequency != m_original.frequency) {
        out.keepFrequencyText = false;
    }
    const QDate d = m_date->date();
    const QTime t = m_time->time();
    const DateTime picked{d.year(), d.month(), d.day(), t.hour(), t.minute(), t.second(), 0};
    DateTime shown = m_original.dateAdded;
    shown.msec = 0;
    if (picked != shown) {
        out.keepDateText = false;
    }
    out.dateAdded = picked;
    return out;
}

std::optional<StudyEdit> TfrmStudyListEdit::edit(const StudyEdit& fields,
                                                 const std::vector<std::string>& captions,
                                                 QWidget* parent) {
    TfrmStudyListEdit dialog(fields, captions, parent);
    if (dialog.exec() != QDialog::Accepted) {
        return std::nullopt;
    }
    return dialog.fields();
}

QStringList exchangeNameFilters() {
    return {QStringLiteral("Tab-separated text (*.tsv *.txt)"), QStringLiteral("CSV (*.csv)")};
}

std::optional<std::filesystem::path> StudyDialogs::chooseListFile(bool forSave) {
    QFileDialog dialog(m_parent,
                       forSave ? QStringLiteral("Save Study List As")
                               : QStringLiteral("Select Study List to Open"),
                       QStringLiteral("."), kListFilter);
    dialog.setObjectName(forSave ? QStringLiteral("ListSaveDialog")
                                 : QStringLiteral("ListOpenDialog"));
    dialog.setAcceptMode(forSave ? QFileDialog::AcceptSave : QFileDialog::AcceptOpen);
    dialog.setFileMode(forSave ? QFileDialog::AnyFile : QFileDialog::ExistingFile);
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
    const QStringList filters = exchangeNameFilters();
    QFileDialog dialog(m_parent,
                       forExport ? QStringLiteral("Export Study List")
                                 : QStringLiteral("Import Study List"),
                       QStringLiteral("."));
    dialog.setObjectName(forExport ? QStringLiteral("ListExportDialog")
                                   : QStringLiteral("ListImportDialog"));
    dialog.setNameFilters(filters);
    if (forExport) {
        dialog.setAcceptMode(QFileDialog::AcceptSave);
        dialog.setFileMode(QFileDialog::AnyFile);
        dialog.setDefaultSuffix(QStringLiteral("tsv"));
        QObject::connect(&dialog, &QFileDialog::filterSelected, &dialog,
                         [&dialog, filters](const QString& filter) {
                             dialog.setDefaultSuffix(filter == filters[1] ? QStringLiteral("csv")
                                                                          : QStringLiteral("tsv"));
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
    choice.format =
        dialog.selectedNameFilter() == filters[1] ? ExchangeFormat::Csv : ExchangeFormat::Tsv;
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
    return TfrmStudyListEdit::edit(fields, captions, m_parent);
}

void StudyDialogs::showError(const std::string& message) {
    QMessageBox::critical(m_parent, QGuiApplication::applicationDisplayName(),
                          QString::fromStdString(message));
}

} // namespace lexi::study
