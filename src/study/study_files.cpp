// The Study List's file commands.

#include "study/study_files.h"

#include "jtext/file_bytes.h"
#include "study/study_file.h"

namespace lexi::study {

namespace fs = std::filesystem;

namespace {

fs::path fullPath(const fs::path& path) {
    std::error_code ec;
    fs::path full = fs::absolute(path, ec);
    return ec ? path : full.lexically_normal();
}

std::string fileName(const fs::path& path) {
    return path.filename().string();
}

} // namespace

StudyListFiles::StudyListFiles(StudyList& list, RecentFiles& recent, StudyPrompts& prompts,
                               StudyFileEvents& events)
    : m_list(list), m_recent(recent), m_prompts(prompts), m_events(events) {}

void StudyListFiles::madeCurrent(const fs::path& path) {
    m_current = fullPath(path);
    m_recent.add(m_current.string());
    m_events.currentFileChanged(m_current);
    m_events.recentFilesChanged();
}

FileOutcome StudyListFiles::OpenStudyList(const fs::path& path) {
    fs::path target = path;
    std::error_code ec;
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
    Result<std::vector<ResultRow>> rows = ReadStudyFile(target);
    if (!rows) {
        m_prompts.showError(rows.error());
        return FileOutcome::Failed;
    }
    {
        const search::ResultListUpdate bracket(m_list.rows());
        if (replace) {
            m_list.rows().clear();
        }
        (void)m_list.appendRows(std::move(rows).value());
    }
    madeCurrent(target);
    return FileOutcome::Done;
}

FileOutcome StudyListFiles::openRecentFile(const fs::path& path) {
    std::error_code ec;
    if (!fs::exists(path, ec) && m_recent.remove(path.string())) {
        m_events.recentFilesChanged();
    }
    return OpenStudyList(path);
}

FileOutcome StudyListFiles::SaveStudyList(const fs::path& path) {
    const search::ResultList& rows = m_list.rows();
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
    madeCurrent(target);
    return FileOutcome::Done;
}

FileOutcome StudyListFiles::autoSave() {
    const FileOutcome saved = SaveStudyList(m_current);
    if (saved != FileOutcome::Failed) {
        return saved;
    }
    return SaveStudyList({});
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
    const Status written =
        jtext::WriteFileBytes(choice->path, ExportStudyRows(rows.rows(), choice->format));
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
    const Result<std::string> bytes = jtext::ReadFileBytes(choice->path);
    if (!bytes) {
        m_prompts.showError(bytes.error());
        return FileOutcome::Failed;
    }
    ImportedRows imported = ImportStudyRows(bytes.value(), choice->format);
    const AppendCount count = m_list.appendRows(std::move(imported.rows));
    std::string status = "Imported ";
    status += fileName(choice->path) + ": " + DescribeImport(count, imported.replaced) + ".";
    m_events.showStatus(status);
    return FileOutcome::Done;
}

void StudyListFiles::editSelectedRow() {
    const search::ResultList& rows = m_list.rows();
    for (std::size_t i = 0; i < rows.rowCount(); ++i) {
        if (!rows.row(i).selected) {
            continue;
        }
        const std::optional<StudyEdit> edited = m_prompts.editRow(
            PrepareStudyEdit(rows.row(i), m_list.locale()), rows.columnCaptions());
        if (edited) {
            if (const Status s = m_list.applyEdit(i, *edited); !s) {
                m_prompts.showError(s.error());
            }
        }
        return;
    }
}

bool StudyListFiles::renameWord(std::size_t row, SjisBytes word) {
    const Status s = m_list.renameWord(row, std::move(word));
    if (!s) {
        m_prompts.showError(s.error());
    }
    return s.ok();
}

} // namespace lexi::study
