#pragma once
// The Study List's file commands: open (with the append question), save,
// save as, the recent files, the close request (Auto Save and the question
// about unsaved changes), export and import, the edit dialog, and removing
// the selected rows or all of them. Questions go through StudyPrompts; the
// window follows the current file and the recent files through
// StudyFileEvents.
//
// Nothing the user added is lost by a failure: a file is read whole before
// anything changes, and written through a temporary file, so a failed save
// leaves the old file as it was. A list that changed since it was opened or
// saved is not given up at the close request without the user's word, and
// one that did not change is never written back.

#include "study/recent_files.h"
#include "study/study_exchange.h"
#include "study/study_list.h"

#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>

namespace lexi::study {

// The questions the commands ask. The window answers with its dialogs; tests
// with scripted answers. Messages and captions are UTF-8.
class StudyPrompts {
  public:
    virtual ~StudyPrompts() = default;

    enum class Answer { Yes, No, Cancel };
    struct ExchangeChoice {
        std::filesystem::path path;
        ExchangeFormat format = ExchangeFormat::Tsv;
    };

    // The open dialog "Select Study List to Open"; nothing when cancelled.
    virtual std::optional<std::filesystem::path> chooseListToOpen() = 0;
    // The save dialog "Save Study List As"; nothing when cancelled.
    virtual std::optional<std::filesystem::path> chooseListToSave() = 0;
    // "Append to current Study List?" with Yes, No and Cancel.
    virtual Answer askAppend() = 0;
    // The export and import dialogs (format: that of the chosen filter; the
    // commands take the file name's extension over it); nothing when
    // cancelled.
    virtual std::optional<ExchangeChoice> chooseExportFile() = 0;
    virtual std::optional<ExchangeChoice> chooseImportFile() = 0;
    // The edit dialog "Study List Edit" on fields, with the list's column
    // captions; the new fields on OK, nothing on Cancel.
    virtual std::optional<StudyEdit> editRow(const StudyEdit& fields,
                                             const std::vector<std::string>& captions) = 0;
    // "Remove all <rows> rows from the Study List?" with Yes and No; true for
    // Yes.
    virtual bool confirmRemoveAll(std::size_t rows) = 0;
    // At the close request, for a list with changes that are not saved:
    // Save (Yes), Discard (No) or Cancel.
    virtual Answer askSaveChanges() = 0;
    // An error box with OK.
    virtual void showError(const std::string& message) = 0;
    // A warning box with OK: the command was done, with the problems said.
    virtual void showWarning(const std::string& message) = 0;
};

// What the window follows.
class StudyFileEvents {
  public:
    virtual ~StudyFileEvents() = default;
    // The current list file changed (after an open or a save): the label
    // shows its file name and curListFile is written.
    virtual void currentFileChanged(const std::filesystem::path& path) = 0;
    // The recent files changed: the File menu is rebuilt and they are stored.
    virtual void recentFilesChanged() = 0;
    // A short state for the status bar (UTF-8).
    virtual void showStatus(const std::string& text) = 0;
};

// How a file command ended.
enum class FileOutcome {
    Done,        // read or written
    NothingDone, // nothing to do (an empty list to save; a missing file while starting)
    Cancelled,   // a dialog or the append question was cancelled
    Failed,      // the file could not be read or written (the error was shown)
};

// What the window does with a close request.
enum class CloseDecision {
    Close,       // go on closing: the list is saved, unchanged or given up by the user
    KeepRunning, // the user cancelled: the window stays and keeps its list
};

class StudyListFiles {
  public:
    // All are not owned and must outlive this object.
    StudyListFiles(StudyList& list, RecentFiles& recent, StudyPrompts& prompts,
                   StudyFileEvents& events);

    // While starting, a list file that does not exist is ignored silently.
    void setStarting(bool on) noexcept { m_starting = on; }

    // The current list file; empty until a file is opened or saved.
    [[nodiscard]] const std::filesystem::path& currentFile() const noexcept { return m_current; }
    [[nodiscard]] const RecentFiles& recentFiles() const noexcept { return m_recent; }

    // Opens the list file at path; with an empty or missing path the open
    // dialog is asked (nothing while starting). With rows in the list,
    // "Append to current Study List?": Cancel changes nothing; No replaces
    // the rows, Yes keeps them. The file is read whole first: when it cannot
    // be read the error is shown and nothing changes (rows, current file,
    // recent files). Then the file becomes the current file and the most
    // recent one, and its rows are appended under the duplicate rule.
    FileOutcome OpenStudyList(const std::filesystem::path& path);
    // A recent file chosen in the File menu: a path that no longer exists
    // leaves the recent files; then OpenStudyList(path).
    FileOutcome openRecentFile(const std::filesystem::path& path);

    // Saves the rows in display order to path (empty: the save dialog). An
    // empty list writes nothing and asks nothing. On success the file
    // becomes the current file and the most recent one; on failure the error
    // is shown, the old file stays whole and nothing else changes.
    FileOutcome SaveStudyList(const std::filesystem::path& path);
    // True when the list changed since it was last opened (replacing what
    // the list held, or into an empty list) or saved: its rows, in display
    // order, are not those it held then. Adding, removing, editing or
    // renaming rows, importing, appending a file to rows already there, and
    // an order changed by sorting or moving rows all count; selecting rows
    // does not. A new, empty list has not changed.
    [[nodiscard]] bool isModified() const;

    // Auto Save at the close request: when the list changed (isModified),
    // SaveStudyList(currentFile()), and when that failed the save dialog once
    // more; NothingDone when it did not change.
    FileOutcome autoSave();
    // The close request (autoSaveOn: the Auto Save option). An unchanged or
    // empty list closes at once (an empty list is never written; an existing
    // file keeps its rows); nothing is asked while starting. A changed list
    // is saved first when autoSaveOn; if it still is not saved (no Auto
    // Save, the save dialog cancelled, a failure), "Save changes?" is asked:
    // Save saves it as autoSave does and asks again if that did not save it,
    // Discard closes without saving, Cancel keeps the window running.
    [[nodiscard]] CloseDecision closeRequested(bool autoSaveOn);

    // Export: the dialog, then the rows in display order written as UTF-8
    // TSV, CSV or JSON (a failure leaves an old file whole). Nothing for an
    // empty list (said in the status bar).
    FileOutcome exportList();
    // Import: the dialog, then the file's rows appended under the duplicate
    // rule; the counts go to the status bar, problems on the way (a quote
    // never closed) to a warning box. JSON is refused with a message.
    FileOutcome importList();

    // "&Edit...": the edit dialog on the first selected row (nothing without
    // one); an edit that would give the row another row's Word is refused
    // with a message and changes nothing. Characters the dialog could not
    // keep (now the geta mark) are said in the status bar.
    void editSelectedRow();
    // The Word renamed in place; refused like an edit. True when renamed.
    bool renameWord(std::size_t row, SjisBytes word);

    // The toolbar's "Remove Selected/All": removes the selected rows; with no
    // row selected asks confirmRemoveAll and removes every row on Yes. The
    // number of rows removed (0 for an empty list, which asks nothing).
    std::size_t removeSelectedOrAll();

  private:
    // The list's rows in display order, as compared by isModified.
    struct Fingerprint {
        std::size_t rows = 0;
        std::uint64_t hash = 0;
        bool operator==(const Fingerprint&) const = default;
    };
    [[nodiscard]] Fingerprint fingerprint() const;
    void markUnchanged();
    void madeCurrent(const std::filesystem::path& path);
    // Saves to the current file, or through the save dialog when there is
    // none or that failed.
    FileOutcome saveForClose();

    StudyList& m_list;
    RecentFiles& m_recent;
    StudyPrompts& m_prompts;
    StudyFileEvents& m_events;
    std::filesystem::path m_current;
    bool m_starting = false;
    // The rows as last opened or saved; none after appending a file to rows
    // already there (changed until saved).
    std::optional<Fingerprint> m_unchanged;
};

} // namespace lexi::study
