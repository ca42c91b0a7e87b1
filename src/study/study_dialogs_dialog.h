#pragma once
// The Study List's dialogs: the edit dialog StudyListEditDialog, and
// StudyDialogs, which answers the file commands' questions with the standard
// file dialogs and message boxes.

#include "study/study_files.h"

#include <functional>

#include <QDialog>
#include <QString>
#include <QStringList>

class QDateEdit;
class QLabel;
class QLineEdit;
class QSpinBox;
class QTimeEdit;

namespace lexi::study {

// "Study List Edit": the labels lblWord, lblRead, lblDef, lblFreq, lblDate
// (the list's column captions followed by ":"), the fields txtWord, txtRead,
// txtDef, the spin box spnFreq (0-9999, step 10), the date and time pickers
// edtDate and edtTime, OK (btnOK, default) and Cancel (btnCancel). Modal,
// centred on the screen. While the texts hold characters Shift-JIS cannot
// hold, the label lblReplaced says how many will become the geta mark 〓.
class StudyListEditDialog : public QDialog {
    Q_OBJECT

  public:
    // Shows fields; captions are the list's five column captions (UTF-8).
    StudyListEditDialog(const StudyEdit& fields, const std::vector<std::string>& captions,
                        QWidget* parent = nullptr);

    // The fields as they stand: texts as Shift-JIS (characters code page 932
    // cannot hold become the geta mark, counted in replaced). A Frequency or
    // Date Added the row's text could not show stays kept unless its value
    // was changed.
    [[nodiscard]] StudyEdit fields() const;

    // Shows the dialog modally; the fields on OK, nothing on Cancel.
    [[nodiscard]] static std::optional<StudyEdit>
    edit(const StudyEdit& fields, const std::vector<std::string>& captions, QWidget* parent);

  protected:
    void showEvent(QShowEvent* event) override;

  private:
    void showReplaced();

    StudyEdit m_original;
    QLineEdit* m_word;
    QLineEdit* m_reading;
    QLineEdit* m_definition;
    QSpinBox* m_frequency;
    QDateEdit* m_date;
    QTimeEdit* m_time;
    QLabel* m_replaced;
};

// The name filters of the export dialog (TSV, CSV, JSON) and of the import
// dialog (TSV, CSV), in the order of ExchangeFormat.
[[nodiscard]] QStringList exportNameFilters();
[[nodiscard]] QStringList importNameFilters();

// The file commands' questions, asked with Qt dialogs.
class StudyDialogs final : public StudyPrompts {
  public:
    // parent: the window the dialogs belong to (not owned).
    explicit StudyDialogs(QWidget* parent) : m_parent(parent) {}

    // The Study List's current file, asked each time a file dialog opens: the
    // dialogs open in its folder (in the working folder while it has none).
    void setCurrentFile(std::function<std::filesystem::path()> currentFile) {
        m_currentFile = std::move(currentFile);
    }

    std::optional<std::filesystem::path> chooseListToOpen() override;
    std::optional<std::filesystem::path> chooseListToSave() override;
    Answer askAppend() override;
    std::optional<ExchangeChoice> chooseExportFile() override;
    std::optional<ExchangeChoice> chooseImportFile() override;
    std::optional<StudyEdit> editRow(const StudyEdit& fields,
                                     const std::vector<std::string>& captions) override;
    bool confirmRemoveAll(std::size_t rows) override;
    Answer askSaveChanges() override;
    void showError(const std::string& message) override;
    void showWarning(const std::string& message) override;

  private:
    std::optional<std::filesystem::path> chooseListFile(bool forSave);
    std::optional<ExchangeChoice> chooseExchangeFile(bool forExport);
    // The folder the file dialogs open in.
    [[nodiscard]] QString startFolder() const;

    QWidget* m_parent;
    std::function<std::filesystem::path()> m_currentFile;
};

} // namespace lexi::study
