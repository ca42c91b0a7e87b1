// MainWindow: the radical lookup panel (its start-up steps, showing and
// hiding it, its searches) and "Add All Kanji".

#include "app/main_window.h"
#include "app/result_list_widget.h"
#include "jtext/qt_text.h"
#include "radicals/add_all_kanji.h"
#include "radicals/radical_panel_widget.h"
#include "search/search_data.h"

#include <QAction>
#include <QDir>
#include <QElapsedTimer>
#include <QFileInfo>
#include <QToolButton>

#include <cstdio>

namespace lexi::app {

namespace {

constexpr const char* kMeaningsFile = "radimi.txt";

} // namespace

void MainWindow::connectRadicalCommands() {
    connect(action("mnuAddAllKanji"), &QAction::triggered, this, [this] { onAddAllKanji(); });
    connect(m_radicalPanel, &radicals::RadicalPanelWidget::searchRequested, this,
            [this](const jtext::SjisBytes& kanji) {
                RunSearch(kanji, false, search::SearchTarget::Kanji);
            });
}

void MainWindow::stepBuildRadicalButtons() {
    if (m_radHeight > 0) {
        m_radicalSplitter->setPanelHeight(m_radHeight);
    }
    // The meanings are read by their bare name (the working folder); when the
    // file is not there, the folder of radkanji.dat is tried once it is
    // located.
    radicals::RadicalMeanings meanings;
    if (auto loaded = radicals::LoadRadicalMeanings(kMeaningsFile)) {
        meanings = std::move(loaded).value();
        m_radMeaningLines = meanings.lines;
    }
    // Made when the panel is first shown: a hidden panel costs no buttons.
    m_radicalPanel->buildButtonsWhenShown(meanings);
}

bool MainWindow::stepLocateRadicalData() {
    auto located =
        dictdata::LocateDataFile(dictdata::DataFileKind::Radicals, *m_fileStatus, locatePrompt());
    if (!located) {
        reportError(QString::fromUtf8(located.error().c_str()));
        return false;
    }
    m_radicalFile = std::move(located.value().file);
    writeSettings();

    if (m_radMeaningLines < 0) {
        const QString beside = QFileInfo(jtext::fromPath(m_radicalFile->path()))
                                   .dir()
                                   .filePath(QString::fromLatin1(kMeaningsFile));
        if (auto loaded = radicals::LoadRadicalMeanings(jtext::toPath(beside).string())) {
            m_radMeaningLines = loaded.value().lines;
            m_radicalPanel->setMeanings(loaded.value());
        }
    }
    // A missing or short file only costs hints: said once when start-up ends.
    if (m_radMeaningLines < 0) {
        m_startupNotices << QStringLiteral("\"radimi.txt\" not found: the radical buttons show "
                                           "no meanings.");
    } else if (m_radMeaningLines < radicals::kRadicalCount) {
        m_startupNotices << QStringLiteral("\"radimi.txt\" has %1 of %2 lines: some radical "
                                           "buttons show no meaning.")
                                .arg(m_radMeaningLines)
                                .arg(radicals::kRadicalCount);
    }
    return true;
}

void MainWindow::SetRadicalPanel(bool on) {
    m_options.radicalPanel.set(on);
    m_radicalSplitter->setVisible(on);
    m_radicalPanel->setVisible(on);
    if (!on) {
        m_radicalPanel->setRadicalKanji({});
        return;
    }
    // The radical data is held only while the panel is shown.
    if (!m_radicalFile) {
        return;
    }
    auto bytes = m_radicalFile->readAll();
    if (!bytes) {
        m_radicalPanel->setRadicalKanji({});
        reportError(QString::fromUtf8(bytes.error().c_str()));
        return;
    }
    m_radicalPanel->setRadicalKanji(radicals::RadicalKanjiFromFile(bytes.value()));
}

void MainWindow::onAddAllKanji() {
    if (!m_engine) {
        return;
    }
    QElapsedTimer clock;
    clock.start();
    const dictdata::DataSource& kanjidic =
        search::ChooseDataSource(m_dicts.kanjidic, m_options.loadInMemory.value());
    m_lastPump = {}; // the run hears pending messages at its first pump
    const bool ran = m_engine->runExclusive([this, &kanjidic] {
        radicals::AddAllKanji(kanjidic, m_dicts.kanjidicIndex, m_kanjiRows, *this,
                              [this] { return m_engine->abortRequested(); });
    });
    // With LEXIDORI_COMMAND_TRACE set, the command's time goes to stderr.
    if (ran && qEnvironmentVariableIsSet("LEXIDORI_COMMAND_TRACE")) {
        std::fprintf(stderr, "command AddAllKanji %zu rows %.1f ms\n", m_kanjiRows.rowCount(),
                     static_cast<double>(clock.nsecsElapsed()) / 1e6);
    }
    applyPendingInMemory();
}

} // namespace lexi::app
