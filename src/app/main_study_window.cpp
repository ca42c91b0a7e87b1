// MainWindow: the Study List's commands (files, recent files, export and
// import, edit, moving and dropping rows from the result lists, in-place
// renaming, Auto Sort), its start-up step, and Auto Save or "Save changes?"
// at the close request.

#include "app/main_window.h"
#include "app/result_list_widget.h"
#include "app/status_bar_widget.h"
#include "settings/qsettings_backend.h"
#include "study/study_commands_widget.h"

#include <QAction>
#include <QMenu>
#include <QToolButton>

namespace lexi::app {

void MainWindow::connectStudyCommands() {
    m_studyCmds = new study::StudyCommands(m_studyRows, this, m_studyFileLabel, m_env.studyPrompts,
                                           m_env.studyLocale);
    study::StudyCommands* s = m_studyCmds;
    auto* file = findChild<QMenu*>(QStringLiteral("mnuFile"));
    QAction* separator = nullptr;
    for (QAction* a : file->actions()) {
        if (a->objectName() == QLatin1String("mnuMRUSeparator")) {
            separator = a;
        }
    }
    s->setRecentFilesMenu(file, separator);
    connect(s, &study::StudyCommands::statusText, this,
            [this](const QString& text) { m_statusBar->setSimpleText(text); });

    // The Study List's pop-up items come before the row commands.
    QAction* first = m_studyPopup->actions().value(0);
    auto item = [this, first](const char* name, const QString& caption) {
        auto* a = new QAction(caption, m_studyPopup);
        a->setObjectName(QString::fromLatin1(name));
        m_studyPopup->insertAction(first, a);
        m_actions[name] = a;
        return a;
    };
    item("popStudyEdit", QStringLiteral("&Edit..."));
    m_studyPopup->insertSeparator(first);
    item("popStudyOpen", QStringLiteral("&Open..."));
    item("popStudySave", QStringLiteral("&Save..."));
    item("popStudySaveAs", QStringLiteral("Save &As..."));
    item("popStudyExport", QStringLiteral("Ex&port Study List..."));
    item("popStudyImport", QStringLiteral("I&mport Study List..."));
    m_studyPopup->insertSeparator(first);

    const std::pair<const char*, void (study::StudyCommands::*)()> commands[] = {
        {"mnuOpenList", &study::StudyCommands::openList},
        {"popStudyOpen", &study::StudyCommands::openList},
        {"mnuSaveList", &study::StudyCommands::saveList},
        {"popStudySave", &study::StudyCommands::saveList},
        {"mnuSaveListAs", &study::StudyCommands::saveListAs},
        {"popStudySaveAs", &study::StudyCommands::saveListAs},
        {"mnuExportList", &study::StudyCommands::exportList},
        {"popStudyExport", &study::StudyCommands::exportList},
        {"mnuImportList", &study::StudyCommands::importList},
        {"popStudyImport", &study::StudyCommands::importList},
        {"popStudyEdit", &study::StudyCommands::editRow},
    };
    for (const auto& [name, command] : commands) {
        connect(action(name), &QAction::triggered, s, command);
    }
    connect(button("btnOpenList"), &QToolButton::clicked, s, &study::StudyCommands::openList);
    connect(button("btnSaveList"), &QToolButton::clicked, s, &study::StudyCommands::saveList);
    m_options.studyAutoSort.observe([s](bool on) { s->setAutoSort(on); });

    // Rows come by dragging from the result lists; the Word is renamed in
    // place (F2, or a click on a selected row).
    m_kanjiList->enableRowDrags();
    m_dictList->enableRowDrags();
    m_studyList->acceptRowDrops();
    connect(m_studyList, &ResultListWidget::rowsDropped, this, &MainWindow::onStudyDrop);
    m_studyList->setEditTriggers(QAbstractItemView::EditKeyPressed |
                                 QAbstractItemView::SelectedClicked);
    m_studyList->listModel().setCaptionEditor(
        [s](std::size_t row, const QString& text) { return s->renameWord(row, text); });
}

void MainWindow::onStudyDrop(ResultListWidget* source) {
    if (source == m_kanjiList || source == m_dictList) {
        m_studyCmds->dropFrom(source->list());
    }
}

void MainWindow::moveToStudyList(ResultListWidget* source) {
    m_studyCmds->moveFrom(source->list());
}

void MainWindow::copyToStudyList(ResultListWidget* source) {
    // "Copy to &Study List" is the same command as the toolbar's ">>".
    moveToStudyList(source);
}

void MainWindow::stepOpenStudyList() {
    m_studyCmds->attachSettings(
        m_ini.get(), settings::openSettingsStore(settings::keys::kMruKey, m_env.settingsRoot));
    m_studyCmds->setAutoSort(m_options.studyAutoSort.value());
    // A first argument containing ".bfg" (any case) is the study list;
    // otherwise, with Auto Open, the list stored as curListFile.
    const QString arg = firstArgument();
    if (IsStudyListArgument(arg.toStdString())) {
        if (argumentFileOpenable(arg)) {
            m_studyCmds->openAtStartup(arg);
        }
    } else if (m_options.studyAutoOpen.value()) {
        m_studyCmds->openAtStartup(m_studyCmds->storedListFile());
    }
}

bool MainWindow::studyListAllowsClose() {
    // Nothing is saved or asked when the window goes while it is still
    // starting.
    if (m_isStarting || !m_studyCmds) {
        return true;
    }
    return m_studyCmds->closeRequested(m_options.studyAutoSave.value());
}

} // namespace lexi::app
