// The Study List's commands for the main window.

#include "study/study_commands_widget.h"

#include "jtext/qt_text.h"
#include "settings/ini_plus.h"
#include "study/study_dialogs_dialog.h"
#include "study/study_locale_qt.h"

#include <QAction>
#include <QFontMetrics>
#include <QLabel>
#include <QMenu>

namespace lexi::study {

namespace keys = settings::keys;

namespace {

// Width of a recent file's path in the File menu, in pixels.
constexpr int kRecentPathWidth = 200;

} // namespace

// The object is a child of dialogParent, so Qt deletes it with that widget. A null prompts or
// locale is replaced by one this object owns.
StudyCommands::StudyCommands(search::ResultList& rows, QWidget* dialogParent, QLabel* label,
                             StudyPrompts* prompts, const StudyLocale* locale)
    : QObject(dialogParent), m_label(label) {
    if (!prompts) {
        auto dialogs = std::make_unique<StudyDialogs>(dialogParent);
        // The lambda reads m_files, which is made only at the end of this constructor, so it must
        // not be called before construction ends.
        dialogs->setCurrentFile([this] { return m_files->currentFile(); });
        m_ownPrompts = std::move(dialogs);
        prompts = m_ownPrompts.get();
    }
    m_prompts = prompts;
    if (!locale) {
        m_ownLocale = std::make_unique<QtStudyLocale>();
        locale = m_ownLocale.get();
    }
    // m_list must exist before m_files, which holds a reference to it.
    m_list = std::make_unique<StudyList>(rows, *locale);
    // This object receives the file events (current file, recent files, status) that
    // StudyListFiles reports.
    StudyFileEvents& events = *this;
    m_files = std::make_unique<StudyListFiles>(*m_list, m_recent, *prompts, events);
}

StudyCommands::~StudyCommands() = default;

void StudyCommands::attachSettings(settings::SettingsStore* config,
                                   std::unique_ptr<settings::SettingsStore> recentStore) {
    m_config = config;
    m_recentStore = std::move(recentStore);
    // Without a recent store the list is not loaded, but the menu is still rebuilt from what is
    // held.
    if (m_recentStore) {
        m_recent.load(*m_recentStore);
    }
    rebuildRecentMenu();
}

void StudyCommands::setRecentFilesMenu(QMenu* fileMenu, QAction* separator) {
    m_fileMenu = fileMenu;
    m_separator = separator;
    rebuildRecentMenu();
}

void StudyCommands::openAtStartup(const QString& path) {
    if (path.isEmpty()) {
        return;
    }
    // The starting flag is set only around this one open and is cleared whatever the open
    // returned.
    m_files->setStarting(true);
    (void)m_files->OpenStudyList(jtext::toPath(path));
    m_files->setStarting(false);
}

QString StudyCommands::storedListFile() const {
    // Without a config store this gives an empty string.
    return m_config ? jtext::fromPath(m_config->ReadString(keys::curListFile)) : QString();
}

void StudyCommands::openList() {
    (void)m_files->OpenStudyList({});
}

void StudyCommands::saveList() {
    (void)m_files->SaveStudyList(m_files->currentFile());
}

void StudyCommands::saveListAs() {
    (void)m_files->SaveStudyList({});
}

void StudyCommands::exportList() {
    (void)m_files->exportList();
}

void StudyCommands::importList() {
    (void)m_files->importList();
}

void StudyCommands::editRow() {
    m_files->editSelectedRow();
}

void StudyCommands::setAutoSort(bool on) {
    m_list->setAutoSort(on);
}

void StudyCommands::moveFrom(const search::ResultList& source) {
    (void)m_list->MoveToStudyList(source);
}

void StudyCommands::dropFrom(const search::ResultList& source) {
    (void)m_list->addSelectedRows(source);
}

bool StudyCommands::renameWord(std::size_t row, const QString& word) {
    return m_files->renameWord(row, jtext::toSjis(word));
}

void StudyCommands::removeSelectedOrAll() {
    (void)m_files->removeSelectedOrAll();
}

void StudyCommands::autoSave() {
    (void)m_files->autoSave();
}

bool StudyCommands::closeRequested(bool autoSaveOn) {
    // Only CloseDecision::Close allows the window to close; any other decision keeps it open.
    return m_files->closeRequested(autoSaveOn) == CloseDecision::Close;
}

bool StudyCommands::isModified() const {
    return m_files->isModified();
}

void StudyCommands::currentFileChanged(const std::filesystem::path& path) {
    if (m_label) {
        // The label shows only the file name, not its directory.
        m_label->setText(jtext::fromPath(path.filename()));
    }
    if (m_config) {
        // The value is written and then flushed to the file; a failed flush is shown as an error.
        m_config->WriteString(keys::curListFile, path.string());
        reportWriteFailure(m_config->UpdateFile());
    }
}

void StudyCommands::recentFilesChanged() {
    if (m_recentStore) {
        // The paths are saved before the menu is rebuilt, so both reflect the same list.
        m_recent.save(*m_recentStore);
        reportWriteFailure(m_recentStore->UpdateFile());
    }
    rebuildRecentMenu();
}

void StudyCommands::reportWriteFailure(const Status& written) {
    // Only a failed Status is shown; success is silent.
    if (!written) {
        m_prompts->showError(written.error());
    }
}

void StudyCommands::showStatus(const std::string& text) {
    emit statusText(QString::fromStdString(text));
}

void StudyCommands::rebuildRecentMenu() {
    // An item may be the one whose command is running: let it go later.
    for (QAction* a : m_recentActions) {
        if (m_fileMenu) {
            m_fileMenu->removeAction(a);
        }
        a->deleteLater();
    }
    m_recentActions.clear();
    // Without a menu or a separator no items are shown, but the old ones are already cleared.
    if (!m_fileMenu || !m_separator) {
        return;
    }
    const std::vector<std::string>& items = m_recent.items();
    // The separator shows only when there is at least one recent file.
    m_separator->setVisible(!items.empty());
    // The items follow the separator, before anything placed after it.
    const QList<QAction*> actions = m_fileMenu->actions();
    const qsizetype at = actions.indexOf(m_separator.data());
    // If the separator is last or not in the menu, before is null and insertAction appends at the
    // end.
    QAction* before = at >= 0 && at + 1 < actions.size() ? actions[at + 1] : nullptr;
    const QFontMetrics metrics(m_fileMenu->font());
    for (std::size_t i = 0; i < items.size(); ++i) {
        const QString path = jtext::fromPath(items[i]);
        // A long path is cut in the middle to fit within 200 pixels, so both its start and its
        // file name stay visible.
        QString shown = metrics.elidedText(path, Qt::ElideMiddle, kRecentPathWidth);
        // Each '&' is doubled so that a path's '&' shows as written and is not taken as an
        // accelerator.
        shown.replace(QLatin1Char('&'), QStringLiteral("&&"));
        // The 1-based number after '&' becomes the item's accelerator, for example "&1
        // C:\lists\a.txt".
        auto* a = new QAction(QStringLiteral("&%1 %2").arg(i + 1).arg(shown), m_fileMenu);
        a->setObjectName(QStringLiteral("mnuRecentList%1").arg(i + 1));
        // The data and the tooltip hold the full path, because the text shown may be elided.
        a->setData(path);
        a->setToolTip(path);
        // target is captured by value, so the action opens this path even after m_recent changes.
        const std::filesystem::path target(items[i]);
        connect(a, &QAction::triggered, this,
                [this, target] { (void)m_files->openRecentFile(target); });
        // Each item is inserted before the same action, so the items end up in order 1 .. n after
        // the separator.
        m_fileMenu->insertAction(before, a);
        m_recentActions.push_back(a);
    }
}

} // namespace lexi::study
