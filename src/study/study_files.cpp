// The Study List's file commands.

#include "study/study_files.h"

#include "jtext/file_bytes.h"
#include "study/study_file.h"

#include <algorithm>

namespace lexi::study {

namespace fs = std::filesystem;

namespace {

// Makes the path absolute and lexically normal, so the stored current file and its recent entry do
// not depend on the working directory later; if absolute() reports an error the path is returned
// as given instead of failing.
fs::path fullPath(const fs::path& path) {
    std::error_code ec;
    fs::path full = fs::absolute(path, ec);
    return ec ? path : full.lexically_normal();
}

// Only the last component, used in status and error messages; a path ending in a separator gives
// an empty name.
std::string fileName(const fs::path& path) {
    return path.filename().string();
}

} // namespace

StudyListFiles::StudyListFiles(StudyList& list, RecentFiles& recent, StudyPrompts& prompts,
                               StudyFileEvents& events)
    : m_list(list), m_recent(recent), m_prompts(prompts), m_events(events) {
    // Fingerprints whatever the list holds now, so a list that already has rows when this object
    // is made does not count as modified.
    markUnchanged();
}

// Reached only after a successful open or save, so a failure never changes the current or recent
// files; the window hears of the current file before the recent files.
void StudyListFiles::madeCurrent(const fs::path& path) {
    m_current = fullPath(path);
    m_recent.add(m_current.string());
    m_events.currentFileChanged(m_current);
    m_events.recentFilesChanged();
}

FileOutcome StudyListFiles::OpenStudyList(const fs::path& path) {
    fs::path target = path;
    std::error_code ec;
    // An error from exists() counts as a missing file, so such a path also goes to the open
    // dialog, or returns NothingDone without asking while starting.
    if (target.empty() || !fs::exists(target, ec)) {
        if (m_starting) {
            return FileOutcome::NothingDone;
        }
        std::optional<fs::path> chosen = m_prompts.chooseListToOpen();
        if (!chosen) {
            return FileOutcome::Cancelled;
        }
        target = std::move(*chosen);
    }
    bool replace = false;
    // The append question is asked only when rows are already there; into an empty list the file's
    // rows simply go in and replace stays false.
    if (!m_list.rows().empty()) {
        switch (m_prompts.askAppend()) {
        case StudyPrompts::Answer::Cancel:
            return FileOutcome::Cancelled;
        case StudyPrompts::Answer::No:
            replace = true;
            break;
        case StudyPrompts::Answer::Yes:
            break;
        }
    }
    // Read the whole file before anything changes.
    Result<StudyFileContents> contents = ReadStudyFile(target);
    if (!contents) {
        m_prompts.showError(contents.error());
        return FileOutcome::Failed;
    }
    // Taken before the list changes: true only for Yes on a non-empty list, the one case where the
    // list ends up holding rows the file does not.
    const bool keptRows = !replace && !m_list.rows().empty();
    {
        // Clearing and appending happen under one ResultListUpdate held for this block, which ends
        // before the fingerprint is taken below.
        const search::ResultListUpdate bracket(m_list.rows());
        if (replace) {
            m_list.rows().clear();
        }
        (void)m_list.appendFileRows(std::move(contents.value().rows));
    }
    if (keptRows) {
        // With rows kept, m_unchanged is emptied, so isModified stays true until a save whatever
        // the rows are; otherwise the list now holds exactly the file's rows and its fingerprint
        // is taken as the unchanged state.
        m_unchanged.reset(); // the file does not hold the rows kept
    } else {
        markUnchanged();
    }
    madeCurrent(target);
    // A status line is shown only when the read report describes something; an empty description
    // adds no message.
    if (const std::string read = DescribeStudyFileRead(contents.value().report); !read.empty()) {
        m_events.showStatus("Opened " + fileName(target) + ": " + read + ".");
    }
    return FileOutcome::Done;
}

FileOutcome StudyListFiles::openRecentFile(const fs::path& path) {
    std::error_code ec;
    // recentFilesChanged fires only when the path is missing and an entry was actually removed;
    // OpenStudyList then sees the missing path and falls back to the open dialog.
    if (!fs::exists(path, ec) && m_recent.remove(path.string())) {
        m_events.recentFilesChanged();
    }
    return OpenStudyList(path);
}

FileOutcome StudyListFiles::SaveStudyList(const fs::path& path) {
    const search::ResultList& rows = m_list.rows();
    // Returning before any dialog means saveForClose and closeRequested never write an empty list
    // to a file.
    if (rows.empty()) {
        return FileOutcome::NothingDone;
    }
    fs::path target = path;
    if (target.empty()) {
        std::optional<fs::path> chosen = m_prompts.chooseListToSave();
        if (!chosen) {
            return FileOutcome::Cancelled;
        }
        target = std::move(*chosen);
    }
    if (const Status written = WriteStudyFile(target, rows.rows()); !written) {
        m_prompts.showError(written.error() + "\n\nThe Study List was not saved; a file already "
                                              "there is as it was.");
        return FileOutcome::Failed;
    }
    // The fingerprint is retaken only after a successful write, so the rows just saved become the
    // new unchanged state.
    markUnchanged();
    madeCurrent(target);
    return FileOutcome::Done;
}

// Adding each cell's size before its bytes keeps cell boundaries apart: cells "ab","c" and
// "a","bc" hash differently. The size goes in as its raw in-memory bytes, so fingerprints are
// compared only within one process.
StudyListFiles::Fingerprint StudyListFiles::fingerprint() const {
    // FNV-1a over each cell's length and bytes, row by row.
    constexpr std::uint64_t kPrime = 0x100000001B3;
    std::uint64_t hash = 0xCBF29CE484222325;
    auto add = [&hash](std::string_view bytes) {
        for (const char c : bytes) {
            hash = (hash ^ jtext::ubyte(c)) * kPrime;
        }
    };
    const search::ResultList& rows = m_list.rows();
    for (const ResultRow& row : rows.rows()) {
        // Only the first kStudyColumnCount cells are hashed and the selected flag is not, so
        // selecting rows never makes the list modified.
        for (std::size_t c = 0; c < kStudyColumnCount; ++c) {
            const SjisView cell = row.cell(c);
            const std::size_t size = cell.size();
            add(std::string_view(reinterpret_cast<const char*>(&size), sizeof size));
            add(cell);
        }
    }
    return {rows.rowCount(), hash};
}

void StudyListFiles::markUnchanged() {
    m_unchanged = fingerprint();
}

bool StudyListFiles::isModified() const {
    // An empty m_unchanged, left by appending a file to kept rows, means modified whatever the
    // rows now are.
    return !m_unchanged || *m_unchanged != fingerprint();
}

FileOutcome StudyListFiles::saveForClose() {
    const FileOutcome saved = SaveStudyList(m_current);
    // An empty m_current already made SaveStudyList ask through the save dialog, so only a Failed
    // save to a named current file gets a second try through the dialog; Cancelled and NothingDone
    // are returned as they are.
    if (saved != FileOutcome::Failed || m_current.empty()) {
        return saved;
    }
    return SaveStudyList({});
}

FileOutcome StudyListFiles::autoSave() {
    if (!isModified()) {
        return FileOutcome::NothingDone;
    }
    return saveForClose();
}

CloseDecision StudyListFiles::closeRequested(bool autoSaveOn) {
    // While starting, or with an empty or unchanged list, closing goes ahead with no save and no
    // question.
    if (m_starting || m_list.rows().empty() || !isModified()) {
        return CloseDecision::Close;
    }
    // With Auto Save on only a Done save closes at once; Cancelled or Failed falls through to the
    // question.
    if (autoSaveOn && saveForClose() == FileOutcome::Done) {
        return CloseDecision::Close;
    }
    // Loops until Cancel, Discard or a save that is Done; a Yes whose save is cancelled or fails
    // asks the question again.
    for (;;) {
        switch (m_prompts.askSaveChanges()) {
        case StudyPrompts::Answer::Cancel:
            return CloseDecision::KeepRunning;
        case StudyPrompts::Answer::No:
            return CloseDecision::Close;
        case StudyPrompts::Answer::Yes:
            if (saveForClose() == FileOutcome::Done) {
                return CloseDecision::Close;
            }
            break;
        }
    }
}

FileOutcome StudyListFiles::exportList() {
    const search::ResultList& rows = m_list.rows();
    if (rows.empty()) {
        m_events.showStatus("The Study List is empty: nothing to export.");
        return FileOutcome::NothingDone;
    }
    const std::optional<StudyPrompts::ExchangeChoice> choice = m_prompts.chooseExportFile();
    if (!choice) {
        return FileOutcome::Cancelled;
    }
    const ExchangeFormat format = ExchangeFormatForChoice(choice->path, choice->format);
    const Status written =
        jtext::WriteFileBytes(choice->path, ExportStudyRows(rows.rows(), format));
    if (!written) {
        m_prompts.showError(written.error());
        return FileOutcome::Failed;
    }
    std::string status = "Exported ";
    status += std::to_string(rows.rowCount()) + " rows to " + fileName(choice->path) + ".";
    m_events.showStatus(status);
    return FileOutcome::Done;
}

FileOutcome StudyListFiles::importList() {
    const std::optional<StudyPrompts::ExchangeChoice> choice = m_prompts.chooseImportFile();
    if (!choice) {
        return FileOutcome::Cancelled;
    }
    const ExchangeFormat format = ExchangeFormatForChoice(choice->path, choice->format);
    // JSON is refused before the file is read, so nothing is read or appended for it.
    if (format == ExchangeFormat::Json) {
        m_prompts.showError(fileName(choice->path) +
                            ": JSON cannot be imported; import the list as TSV or CSV.");
        return FileOutcome::Failed;
    }
    const Result<std::string> bytes = jtext::ReadFileBytes(choice->path);
    if (!bytes) {
        m_prompts.showError(bytes.error());
        return FileOutcome::Failed;
    }
    ImportedRows imported = ImportStudyRows(bytes.value(), format);
    // appendRows skips Words already in the list and counts them; the status text built from these
    // counts is also the warning box's first line.
    const AppendCount count = m_list.appendRows(std::move(imported.rows));
    std::string status = "Imported ";
    status += fileName(choice->path) + ": " + DescribeImport(count, imported.replaced) + ".";
    m_events.showStatus(status);
    // Each warning becomes its own line, "name, warning.", under the status text and a blank line.
    if (!imported.warnings.empty()) {
        std::string message = status + "\n";
        for (const std::string& w : imported.warnings) {
            message += '\n';
            message += fileName(choice->path);
            message += ", ";
            message += w;
            message += '.';
        }
        m_prompts.showWarning(message);
    }
    return FileOutcome::Done;
}

void StudyListFiles::editSelectedRow() {
    const search::ResultList& rows = m_list.rows();
    // Only the first selected row is edited; the function returns after it whether the dialog was
    // accepted or cancelled.
    for (std::size_t i = 0; i < rows.rowCount(); ++i) {
        if (!rows.row(i).selected) {
            continue;
        }
        const std::optional<StudyEdit> edited = m_prompts.editRow(
            PrepareStudyEdit(rows.row(i), m_list.locale()), rows.columnCaptions());
        if (edited) {
            // The replaced count goes to the status bar only when the edit was applied; a refused
            // edit shows its error instead.
            if (const Status s = m_list.applyEdit(i, *edited); !s) {
                m_prompts.showError(s.error());
            } else if (edited->replaced > 0) {
                m_events.showStatus("Study List Edit: " + DescribeReplaced(edited->replaced) + ".");
            }
        }
        return;
    }
}

std::size_t StudyListFiles::removeSelectedOrAll() {
    search::ResultList& rows = m_list.rows();
    // The selected rows are counted before removing them, and this count is what the function
    // returns.
    const auto selected = static_cast<std::size_t>(std::count_if(
        rows.rows().begin(), rows.rows().end(), [](const ResultRow& r) { return r.selected; }));
    if (selected > 0) {
        rows.RemoveItemsBySelection(true);
        return selected;
    }
    const std::size_t all = rows.rowCount();
    // With nothing selected, an empty list returns 0 without asking; otherwise every row goes only
    // after confirmRemoveAll answers yes.
    if (all == 0 || !m_prompts.confirmRemoveAll(all)) {
        return 0;
    }
    rows.clear();
    return all;
}

bool StudyListFiles::renameWord(std::size_t row, SjisBytes word) {
    const Status s = m_list.renameWord(row, std::move(word));
    if (!s) {
        m_prompts.showError(s.error());
    }
    return s.ok();
}

} // namespace lexi::study
