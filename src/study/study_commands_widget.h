#pragma once
// The Study List's commands for the main window: the file commands, the
// recent files in the File menu, the current file's label, moving rows from
// the result lists, editing, Auto Sort and Auto Save. The window owns the
// menu items, buttons and the list view and calls these operations from them.
//
// Wiring expected from the window:
//  - attachSettings() once the settings are open, then in start-up step 10
//    openAtStartup() with a ".bfg" argument or, with Auto Open,
//    storedListFile()
//  - statusText(text) -> the status bar's simple text
//  - the Study List toolbar's "Remove Selected/All" -> removeSelectedOrAll()
//  - the close request -> closeRequested(Auto Save checked); false: ignore
//    the close event (the user cancelled) and keep running

#include "study/recent_files.h"
#include "study/study_files.h"
#include "study/study_list.h"

#include <QObject>
#include <QPointer>
#include <QString>

#include <memory>

class QAction;
class QLabel;
class QMenu;
class QWidget;

namespace lexi::settings {
class SettingsStore;
}

namespace lexi::study {

class StudyCommands final : public QObject, private StudyFileEvents {
    Q_OBJECT

  public:
    // rows: the Study List's rows (must outlive this object). prompts and
    // locale may be null: then the window's dialogs (parented to dialogParent)
    // and the system locale are used; otherwise they are not owned and must
    // outlive this object. label: lblCurListFile.
    StudyCommands(search::ResultList& rows, QWidget* dialogParent, QLabel* label,
                  StudyPrompts* prompts = nullptr, const StudyLocale* locale = nullptr);
    ~StudyCommands() override;

    [[nodiscard]] StudyList& list() noexcept { return *m_list; }
    [[nodiscard]] StudyListFiles& files() noexcept { return *m_files; }
    [[nodiscard]] const RecentFiles& recentFiles() const noexcept { return m_recent; }

    // config: the settings store where curListFile is written (not owned);
    // recentStore: the store of the recent files ("\Lexidori"), whose list
    // is read now.
    void attachSettings(settings::SettingsStore* config,
                        std::unique_ptr<settings::SettingsStore> recentStore);
    // The recent files are listed in fileMenu after separator (which is
    // shown only while there are some).
    void setRecentFilesMenu(QMenu* fileMenu, QAction* separator);

    // Start-up: opens the list file at path; a missing file (or an empty
    // path) is passed over in silence.
    void openAtStartup(const QString& path);
    // The list file stored as curListFile (empty without settings).
    [[nodiscard]] QString storedListFile() const;

    // The commands.
    void openList();
    void saveList();
    void saveListAs();
    void exportList();
    void importList();
    void editRow();
    void setAutoSort(bool on);
    // "Move Selected/All to Study List" from a result list.
    void moveFrom(const search::ResultList& source);
    // Rows dropped from a result list: its selected rows.
    void dropFrom(const search::ResultList& source);
    // The Word of row renamed in place; false (with a message) when refused.
    bool renameWord(std::size_t row, const QString& word);
    // "Remove Selected/All": the selected rows, or every row after a
    // question when none is selected.
    void removeSelectedOrAll();
    // Auto Save at the close request: saves only a list that changed.
    void autoSave();
    // The close request: Auto Save (when autoSaveOn) of a changed list, then
    // "Save changes?" for one still not saved. True when the window may
    // close; false when the user cancelled.
    [[nodiscard]] bool closeRequested(bool autoSaveOn);
    // True when the list changed since it was opened or saved.
    [[nodiscard]] bool isModified() const;

  signals:
    // A short state for the status bar.
    void statusText(const QString& text);

  private:
    void currentFileChanged(const std::filesystem::path& path) override;
    void recentFilesChanged() override;
    void showStatus(const std::string& text) override;
    void rebuildRecentMenu();
    // A settings write that failed is said in the error box.
    void reportWriteFailure(const Status& written);

    std::unique_ptr<StudyPrompts> m_ownPrompts;
    StudyPrompts* m_prompts = nullptr;
    std::unique_ptr<StudyLocale> m_ownLocale;
    std::unique_ptr<StudyList> m_list;
    RecentFiles m_recent;
    std::unique_ptr<StudyListFiles> m_files;
    QPointer<QLabel> m_label;
    settings::SettingsStore* m_config = nullptr;
    std::unique_ptr<settings::SettingsStore> m_recentStore;
    QPointer<QMenu> m_fileMenu;
    QPointer<QAction> m_separator;
    std::vector<QAction*> m_recentActions;
};

} // namespace lexi::study
