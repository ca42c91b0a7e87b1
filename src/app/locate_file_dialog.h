#pragma once
// The locate dialog of the data files: an open-file dialog with the file's
// title and the data-file filter, starting in the current folder.

#include "dictdata/data_files.h"

#include <QString>
#include <QStringList>

class QWidget;

namespace lexi::app {

class LocateFileDialog final : public dictdata::LocatePrompt {
  public:
    explicit LocateFileDialog(QWidget* parent) : m_parent(parent) {}
    [[nodiscard]] std::optional<std::string>
    askForDataFile(const dictdata::DataFileSpec& fileSpec) override;

  private:
    QWidget* m_parent;
    QString m_lastName;
};

// The filter "All Files (*.*)|*.*|Edict Dictionary File|EDICT|..." as Qt
// name filters ("All Files (*)", "Edict Dictionary File (EDICT edict)", ...):
// a pattern with capitals is offered in lower case too.
[[nodiscard]] QStringList qtNameFilters(std::string_view pipeFilter);

} // namespace lexi::app
