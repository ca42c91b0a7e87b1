// MainWindow: the start-up sequence, the close request, the shutdown, the
// three Save commands and "Load Data in Memory".

#include "app/dictionary_preload.h"
#include "app/ini_file_status.h"
#include "app/locate_file_dialog.h"
#include "app/main_window.h"
#include "app/pane_area_widget.h"
#include "app/progress_window.h"
#include "app/result_list_widget.h"
#include "app/status_bar_widget.h"
#include "input/input_area_widget.h"
#include "input/input_commands_widget.h"
#include "jtext/qt_text.h"
#include "radicals/radical_panel_widget.h"
#include "search/kept_summaries.h"
#include "settings/qsettings_backend.h"
#include "settings/saved_settings.h"

#include <QAction>
#include <QCloseEvent>
#include <QElapsedTimer>
#include <QGuiApplication>
#include <QLayout>
#include <QMessageBox>
#include <QScopedValueRollback>
#include <QScreen>
#include <QToolButton>

#include <cstdio>
#include <optional>

namespace lexi::app {

namespace keys = settings::keys;

MainWindow::~MainWindow() {
    shutdown();
    // The list views watch the row lists, which are members: remove the
    // views before the members go.
    delete takeCentralWidget();
}

bool MainWindow::runStartup() {
    m_startupNotices = m_env.startupNotices;
    // With LEXIDORI_STARTUP_TRACE set, the time of every step goes to stderr.
    if (!qEnvironmentVariableIsSet("LEXIDORI_STARTUP_TRACE")) {
        return RunStartupSequence(*this);
    }
    struct TracingHost final : StartupHost {
        explicit TracingHost(StartupHost& inner) : m_inner(inner) {}
        bool runStep(StartupStep step) override {
            QElapsedTimer t;
            t.start();
            const bool ok = m_inner.runStep(step);
            std::fprintf(stderr, "step %-28s %7.1f ms\n", startupStepName(step).data(),
                         static_cast<double>(t.nsecsElapsed()) / 1e6);
            return ok;
        }
        StartupHost& m_inner;
    } tracing(*this);
    return RunStartupSequence(tracing);
}

QString MainWindow::firstArgument() const {
    return m_env.arguments.value(0);
}

bool MainWindow::argumentFileOpenable(const QString& arg) {
    const std::optional<std::string> problem = ArgumentFileProblem(jtext::toPath(arg));
    if (!problem) {
        return true;
    }
    reportError(QStringLiteral("\"%1\", named on the command line, was not opened: %2.")
                    .arg(arg, QString::fromStdString(*problem)));
    return false;
}

void MainWindow::writeSettings() {
    if (!m_ini) {
        return;
    }
    const Status s = m_ini->UpdateFile();
    if (s) {
        return;
    }
    // Start-up writes the path of each data file: the same failure is said
    // once.
    const QString message = QString::fromStdString(s.error());
    if (m_isStarting) {
        if (message == m_startupSettingsError) {
            return;
        }
        m_startupSettingsError = message;
    }
    reportError(message);
}

void MainWindow::reportError(const QString& message) {
    if (m_env.showError) {
        m_env.showError(message);
    } else {
        QMessageBox::critical(this, QStringLiteral("Lexidori"), message, QMessageBox::Ok);
    }
}

bool MainWindow::runStep(StartupStep step) {
    m_stepsRun.push_back(step);
    switch (step) {
    case StartupStep::SetStarting:
        m_isStarting = true;
        m_area->setStarting(true);
        m_inputCmds->setStarting(true);
        return true;
    case StartupStep::OpenSettings:
        m_ini = settings::openSettingsStore(m_env.settingsKey, m_env.settingsRoot);
        m_fileStatus = std::make_unique<IniFileStatusStore>(*m_ini);
        // Every option is read here, once; the steps below apply them in
        // their turn.
        m_options.read(*m_ini);
        // Each list keeps its columns under a fixed key of its own.
        for (const auto& [list, key] : {std::pair{m_kanjiList, keys::kKanjiListKey},
                                        std::pair{m_dictList, keys::kDictListKey},
                                        std::pair{m_studyList, keys::kStudyListKey}}) {
            auto store = settings::openSettingsStore(key, m_env.settingsRoot);
            list->restoreColumnState(*store);
            m_listStores[list] = std::move(store);
        }
        return true;
    case StartupStep::RouteHints:
        m_routeHints = true;
        m_statusBar->showSimple();
        return true;
    case StartupStep::ReadInputOptions:
        stepReadInputOptions();
        return true;
    case StartupStep::ReadInputFont:
        stepReadFonts(FontTarget::Input, keys::memoInputFont);
        return true;
    case StartupStep::CreateMatchFont:
        stepCreateMatchFont();
        return true;
    case StartupStep::ReadKanjiOptions:
        ApplyKanjiSortMode(m_options.kanjiSortMode.value());
        stepReadFonts(FontTarget::Kanji, keys::elstKanjiFont);
        return true;
    case StartupStep::ReadDictOptions:
        ApplyDictSortMode(m_options.dictSortMode.value());
        stepReadFonts(FontTarget::Dict, keys::elstDictFont);
        return true;
    case StartupStep::ReadStudyOptions:
        // Read with the other options; the Study List takes them when it
        // is opened.
        return true;
    case StartupStep::OpenStudyList:
        stepOpenStudyList();
        return true;
    case StartupStep::LoadInputFile:
        stepLoadInputFile();
        return true;
    case StartupStep::ReadStudyFontsAndStatusBar:
        stepReadFonts(FontTarget::Study, keys::elstStudyFont);
        stepReadFonts(FontTarget::StatusBar, keys::stsBarFont);
        return true;
    case StartupStep::ReadMiscOptions:
        m_dictRows.setColumnCaptions(search::DictColumnCaptions(m_options.conjugatedForms.value()));
        syncInputOptions();
        return true;
    case StartupStep::RunDisplaySystem:
        stepRunDisplaySystem();
        return true;
    case StartupStep::RestoreGeometry:
        stepRestoreGeometry();
        return true;
    case StartupStep::BuildRadicalButtons:
        stepBuildRadicalButtons();
        return true;
    case StartupStep::RestoreView:
        stepRestoreView();
        return true;
    case StartupStep::LocateRadicalData:
        return stepLocateRadicalData();
    case StartupStep::ShowRadicalPanel:
        stepShowRadicalPanel();
        return true;
    case StartupStep::OpenKanjidic:
        return stepOpenDictionary(dictdata::DataFileKind::Kanjidic);
    case StartupStep::OpenEdict:
        return stepOpenDictionary(dictdata::DataFileKind::Edict);
    case StartupStep::SortEdictIndex:
        stepSortEdictIndex();
        return true;
    case StartupStep::JoinClipboardChain:
        stepJoinClipboardChain();
        return true;
    case StartupStep::ClearStarting:
        m_isStarting = false;
        m_area->setStarting(false);
        m_inputCmds->setStarting(false);
        return true;
    }
    return true;
}

void MainWindow::stepReadInputOptions() {
    // The Input Area commands join the clipboard chain, and take the word
    // wrap and their copies of the options.
    SetClipboardLink(m_options.clipboardLink.value());
    onWordWrap(m_options.wordWrap.value());
    syncInputOptions();
}

void MainWindow::stepReadFonts(FontTarget target, const settings::FontKey& key) {
    const settings::FontSpec designed = currentFont(target);
    settings::FontSpec fontSpec = designed;
    m_ini->ReadFont(key, fontSpec, designed);
    applyFont(target, fontSpec);
}

void MainWindow::stepCreateMatchFont() {
    // A copy of the Input Area's font, red and underlined, is the default.
    settings::FontSpec designed = currentFont(FontTarget::Input);
    designed.colour = settings::colours::clRed;
    designed.underline = true;
    settings::FontSpec fontSpec = designed;
    m_ini->ReadFont(keys::matchFont, fontSpec, designed);
    applyFont(FontTarget::Match, fontSpec);
}

void MainWindow::stepLoadInputFile() {
    const QString arg = firstArgument();
    if (arg.isEmpty() || IsStudyListArgument(arg.toStdString()) || !argumentFileOpenable(arg)) {
        return;
    }
    // The help text gives way and the file is loaded with its encoding
    // detected; a file that cannot be read is said in the error box.
    if (const Result<bool> loaded = m_inputCmds->loadCommandLineFile(arg); !loaded) {
        reportError(QString::fromStdString(loaded.error()));
    }
}

void MainWindow::stepRestoreGeometry() {
    // The window gets its stored bounds first, so that the panes are laid out
    // in their real area; the panes' current sizes there are the defaults of
    // the stored pane sizes.
    PaneLayout& panes = m_area->layoutModel();
    settings::WindowPosition frame = settings::readPosition(*m_ini, {});
    // Nothing stored: a roomy window for today's screens.
    std::optional<FirstStartGeometry> first;
    if (!m_ini->ValueExists(keys::frmWidth.section, keys::frmWidth.ident) &&
        !m_ini->ValueExists(keys::frmHeight.section, keys::frmHeight.ident)) {
        const QRect avail = screen()->availableGeometry();
        first = firstStartGeometry(avail.left(), avail.top(), avail.width(), avail.height());
        frame.left = first->left;
        frame.top = first->top;
        frame.width = first->width;
        frame.height = first->height;
    }
    // A stored size or place no screen can show (another monitor, a damaged
    // file) is brought onto the screen the window is on.
    const study::WindowRect shown = onScreen({frame.left, frame.top, frame.width, frame.height});
    move(shown.left, shown.top);
    resize(shown.width, shown.height);
    if (layout()) {
        layout()->activate();
    }
    if (centralWidget() && centralWidget()->layout()) {
        centralWidget()->layout()->activate();
    }
    panes.resizeArea(m_area->width(), m_area->height(), true);
    if (first) {
        panes.applyStoredSizes(first->inputHeight, first->kanjiWidth, first->dictHeight);
    }
    panes.capturePaneSizes();
    const PaneSizes& now = panes.paneSizes();
    const settings::PaneSizes current{now.inputWidth,  now.inputHeight, now.kanjiWidth,
                                      now.kanjiHeight, now.dictWidth,   now.dictHeight};
    const settings::WindowPosition pos = settings::readPosition(*m_ini, current);
    panes.applyStoredSizes(pos.panes.inputHeight, pos.panes.kanjiWidth, pos.panes.dictHeight);
    m_area->applyLayout();
    m_radHeight = pos.radHeight;
}

study::WindowRect MainWindow::onScreen(const study::WindowRect& rect) const {
    std::vector<study::WindowRect> areas;
    std::size_t home = 0;
    for (const QScreen* s : QGuiApplication::screens()) {
        if (s == screen()) {
            home = areas.size();
        }
        const QRect a = s->availableGeometry();
        areas.push_back({a.left(), a.top(), a.width(), a.height()});
    }
    return study::ClampToScreens(rect, areas, home);
}

void MainWindow::stepRestoreView() {
    // The stored view, applied item by item in the order it is saved: each
    // pane's command brings all four pane options in line with the panes
    // shown, so the stored values are taken first.
    const settings::ViewSettings v = m_options.savedView();
    onViewPane(Pane::Input, v.mnuShowInput);
    onViewPane(Pane::Kanji, v.mnuShowKanji);
    onViewPane(Pane::Dict, v.mnuShowDict);
    onViewPane(Pane::Study, v.mnuShowStudy);
    m_options.showToolbars.set(v.mnuShowToolBars);
    onToolbars(v.mnuShowToolBars);
    m_options.showStatusBar.set(v.mnuShowStatusbar);
    onStatusBar(v.mnuShowStatusbar);
    m_options.menuTitle.set(v.mnuMenuTitle);
    onMenuTitle(v.mnuMenuTitle);
    m_options.stayOnTop.set(v.mnuStayOnTop);
    onStayOnTop(v.mnuStayOnTop);
    m_options.useTaskbarTray.set(v.mnuUseTaskbarTray);
}

void MainWindow::stepShowRadicalPanel() {
    SetRadicalPanel(m_options.radicalPanel.value());
}

dictdata::LocatePrompt& MainWindow::locatePrompt() {
    if (!m_env.locatePrompt && !m_ownLocatePrompt) {
        m_ownLocatePrompt = std::make_unique<LocateFileDialog>(this);
    }
    return m_env.locatePrompt ? *m_env.locatePrompt : *m_ownLocatePrompt;
}

bool MainWindow::stepOpenDictionary(dictdata::DataFileKind kind) {
    if (adoptPreloadedDictionary(kind)) {
        return true;
    }
    auto located = dictdata::LocateDataFile(kind, *m_fileStatus, locatePrompt());
    if (!located) {
        reportError(QString::fromUtf8(located.error().c_str()));
        return false;
    }
    if (!m_env.indexProgress && !m_ownProgress) {
        m_ownProgress = std::make_unique<ProgressWindow>();
    }
    dictdata::IndexProgress& progress = m_env.indexProgress ? *m_env.indexProgress : *m_ownProgress;
    const auto dictKind = kind == dictdata::DataFileKind::Kanjidic ? dictdata::DictKind::Kanjidic
                                                                   : dictdata::DictKind::Edict;
    // An index the kept summaries were written for need not be checked
    // against the whole data file again.
    const search::KeptSummariesVoucher voucher{std::string(search::kKeptSummariesFileName)};
    auto opened = dictdata::OpenDictionary(dictKind, std::move(located.value().file),
                                           m_options.loadInMemory.value(), *m_fileStatus, progress,
                                           m_dicts, &voucher);
    if (!opened) {
        reportError(QString::fromUtf8(opened.error().c_str()));
        return false;
    }
    noteIndexReport(dictKind, opened.value());
    writeSettings();
    return true;
}

bool MainWindow::adoptPreloadedDictionary(dictdata::DataFileKind kind) {
    if (!m_env.preload) {
        return false;
    }
    const auto dictKind = kind == dictdata::DataFileKind::Kanjidic ? dictdata::DictKind::Kanjidic
                                                                   : dictdata::DictKind::Edict;
    std::optional<PreloadedDictionary> ahead = m_env.preload->take(dictKind, *m_fileStatus);
    if (!ahead) {
        return false;
    }
    // The settings end as the step's own opening would leave them.
    for (const auto& [ident, value] : ahead->writes) {
        m_fileStatus->writeString(ident, value);
    }
    dictdata::Dictionaries& opened = ahead->dicts;
    dictdata::DictionaryFile& file =
        dictKind == dictdata::DictKind::Kanjidic ? m_dicts.kanjidic : m_dicts.edict;
    file = std::move(dictKind == dictdata::DictKind::Kanjidic ? opened.kanjidic : opened.edict);
    if (!m_options.loadInMemory.value()) {
        file.freeMemory();
    }
    if (dictKind == dictdata::DictKind::Kanjidic) {
        m_dicts.kanjidicIndex = std::move(opened.kanjidicIndex);
    } else {
        m_dicts.edictIndex = std::move(opened.edictIndex);
    }
    noteIndexReport(dictKind, ahead->report);
    writeSettings();
    return true;
}

void MainWindow::noteIndexReport(dictdata::DictKind dictKind, const dictdata::IndexReport& report) {
    // Said once in the status bar when start-up ends (the sort below would
    // overwrite anything shown now).
    if (const std::string notices = report.notices(); !notices.empty()) {
        m_startupNotices << QString::fromUtf8(notices.c_str());
    }
    if (report.skipped && report.skipped->total() > 0) {
        m_startupNotices
            << QStringLiteral("%1: %2 lines skipped that no index record can describe.")
                   .arg(QString::fromUtf8(
                       dictdata::indexFileName(dictKind).data(),
                       static_cast<qsizetype>(dictdata::indexFileName(dictKind).size())))
                   .arg(report.skipped->total());
    }
}

void MainWindow::stepSortEdictIndex() {
    m_statusBar->setSimpleText(QStringLiteral("Sorting..."));
    m_dicts.edictIndex.sortBy(dictdata::EdictIndexOrder::GlossLength);
    m_statusBar->setSimpleText(m_startupNotices.join(QLatin1Char(' ')));
    if (!m_startupNotices.isEmpty()) {
        // A window that opens under the pointer gets a hover hint at once;
        // the notices stay long enough to be read.
        m_noticeHeldUntil = std::chrono::steady_clock::now() + kNoticeHold;
    }
    createSearchEngine();
}

void MainWindow::stepJoinClipboardChain() {
    // Changes seen while starting are passed on, never looked up.
    m_inputCmds->joinClipboardChain();
}

void MainWindow::leaveClipboardChain() {
    m_inputCmds->leaveClipboardChain();
}

// ---- Close and shutdown ----

void MainWindow::closeEvent(QCloseEvent* event) {
    // A close request that arrives while one runs (its steps process pending
    // messages) is the same request: it returns at once.
    if (m_inCloseRequest) {
        event->ignore();
        return;
    }
    const QScopedValueRollback running(m_inCloseRequest, true);
    // The user's rows first: Cancel keeps the program running as it was.
    if (!studyListAllowsClose()) {
        event->ignore();
        return;
    }
    m_isClosing = true;
    m_inputCmds->setClosing(true);
    if (m_engine && m_engine->searchRunning()) {
        m_engine->requestAbort();
    }
    autoCloseDisplaySystem();
    event->accept();
}

void MainWindow::shutdown() {
    m_isClosing = true;
    m_inputCmds->setClosing(true);
    if (m_isStarting) {
        return;
    }
    // The lists keep their columns and sort state.
    QStringList failures;
    for (auto& [list, store] : m_listStores) {
        list->saveColumnState(*store);
        if (const Status s = store->UpdateFile(); !s) {
            failures << QString::fromStdString(s.error());
        }
    }
    if (m_dicts.inMemory()) {
        (void)m_dicts.setInMemory(false);
    }
    leaveClipboardChain();
    m_engine.reset();
    if (m_ini) {
        if (const Status s = m_ini->UpdateFile(); !s) {
            failures << QString::fromStdString(s.error());
        }
    }
    // Said once: on stderr, and in a box while the window is still up.
    if (!failures.isEmpty()) {
        const QString message = failures.join(QLatin1Char('\n'));
        std::fprintf(stderr, "lexidori: %s\n", message.toLocal8Bit().constData());
        if (isVisible()) {
            reportError(message);
        }
    }
}

// ---- Save commands ----

void MainWindow::onSaveOptions() {
    if (!m_ini) {
        return;
    }
    m_options.writeOptions(*m_ini);
    writeSettings();
}

void MainWindow::onSavePosition() {
    if (!m_ini) {
        return;
    }
    const PaneSizes& p = m_area->layoutModel().paneSizes();
    settings::WindowPosition pos;
    pos.width = width();
    pos.height = height();
    pos.top = this->pos().y();
    pos.left = this->pos().x();
    pos.panes = {p.inputWidth,  p.inputHeight, p.kanjiWidth,
                 p.kanjiHeight, p.dictWidth,   p.dictHeight};
    pos.radHeight = m_radicalSplitter->panelHeight(); // kept while the panel is hidden
    settings::writePosition(*m_ini, pos);
    writeSettings();
}

void MainWindow::onSaveView() {
    if (!m_ini) {
        return;
    }
    m_options.writeView(*m_ini);
    writeSettings();
}

void MainWindow::onLoadDataInMemory(bool on) {
    // The option follows the click at once; the copies follow it once the
    // dictionaries are open.
    m_options.loadInMemory.set(on);
    if (m_isStarting || !m_dicts.kanjidic.isOpen()) {
        return;
    }
    if (m_engine && m_engine->searchRunning()) {
        m_pendingInMemory = on; // applied when the running search has ended
        return;
    }
    const Status s = m_dicts.setInMemory(on);
    if (!s) {
        reportError(QString::fromUtf8(s.error().c_str()));
    }
    m_options.loadInMemory.set(m_dicts.inMemory());
}

} // namespace lexi::app
