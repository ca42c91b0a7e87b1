#pragma once
// A main window for tests: copies of the fixture dictionaries in a temporary
// folder (the current folder while it lives), settings in a folder of their
// own, and scripted answers to every question the window asks.

#include "../input/input_fixture.h"
#include "../study/study_scripted_prompts.h"
#include "app/main_window.h"
#include "dictionary_folder.h"
#include "jtext/qt_text.h"
#include "window_test_support.h"

#include <QDir>
#include <QFile>
#include <QStringList>
#include <QTemporaryDir>
#include <QtDebug>

#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace lexi::test {

class ScriptedLocate final : public dictdata::LocatePrompt {
  public:
    std::optional<std::string> askForDataFile(const dictdata::DataFileSpec& fileSpec) override {
        titles.emplace_back(fileSpec.dialogTitle);
        return answer;
    }
    std::optional<std::string> answer;
    std::vector<std::string> titles;
};

class CountingProgress final : public dictdata::IndexProgress {
  public:
    void begin(jtext::SjisView title) override { titles.emplace_back(title); }
    void setPercent(int) override {}
    void end() override {}
    std::vector<std::string> titles;
};

class ScriptedConfirm final : public search::SearchPrompt {
  public:
    bool confirm(std::string_view message) override {
        messages.emplace_back(message);
        return answer;
    }
    bool answer = false;
    std::vector<std::string> messages;
};

class MainFixture {
  public:
    MainFixture()
        : m_oldCwd(enterDictionaryFolder(m_dir, QStringLiteral(LEXI_TEST_DATA),
                                         QStringLiteral(LEXI_RADICAL_DATA))) {}
    ~MainFixture() {
        if (!m_oldCwd.isEmpty()) {
            QDir::setCurrent(m_oldCwd);
        }
    }
    MainFixture(const MainFixture&) = delete;
    MainFixture& operator=(const MainFixture&) = delete;

    [[nodiscard]] bool valid() const { return !m_oldCwd.isEmpty(); }
    [[nodiscard]] QString path(const QString& name) const { return m_dir.filePath(name); }
    // The folder of the settings files.
    [[nodiscard]] QString settingsRoot() const { return path(QStringLiteral("cfg")); }
    // The main settings file ("Config", "FileStatus").
    [[nodiscard]] QString settingsFile() const {
        return settingsRoot() + QStringLiteral("/lexidori.ini");
    }

    // A window that has run its start-up; null when start-up did not end as
    // expected.
    std::unique_ptr<app::MainWindow> start(const QStringList& arguments = {},
                                           bool expectStarted = true) {
        app::MainWindowEnvironment env;
        env.arguments = arguments;
        env.settingsRoot = settingsRoot();
        env.locatePrompt = &locate;
        env.indexProgress = &progress;
        env.searchPrompt = &confirm;
        env.inputPrompts = &inputPrompts;
        env.studyPrompts = &studyPrompts;
        env.showError = [this](const QString& m) { errors << m; };
        auto w = std::make_unique<app::MainWindow>(env);
        if (w->runStartup() != expectStarted) {
            qWarning() << "start-up did not end as expected" << errors;
            return nullptr;
        }
        return w;
    }

    ScriptedLocate locate;
    CountingProgress progress;
    ScriptedConfirm confirm;
    ScriptedPrompts inputPrompts;
    study::test::ScriptedPrompts studyPrompts;
    QStringList errors; // error boxes of the window

  private:
    QTemporaryDir m_dir; // before m_oldCwd: filled while m_oldCwd is made
    QString m_oldCwd;
};

} // namespace lexi::test
