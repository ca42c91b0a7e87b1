#pragma once
// What the Input Area tests share: scripted answers to the questions of the
// Input Area commands, the area with its commands, file helpers and a little
// Japanese text.

#include "input/input_area_widget.h"
#include "input/input_commands_widget.h"
#include "input/input_prompts.h"
#include "jtext/sjis.h"

#include <QString>
#include <QStringList>
#include <QTemporaryDir>
#include <QTest>

#include <fstream>
#include <memory>
#include <optional>
#include <sstream>
#include <string>

namespace lexi::test {

using jtext::SjisBytes;

inline const SjisBytes kNihongo = "\x93\xFA\x96\x7B\x8C\xEA"; // 日本語
inline const QString kNihongoU = QStringLiteral("\u65E5\u672C\u8A9E");

// Answers the questions from a script and records the errors.
class ScriptedPrompts final : public input::InputPrompts {
  public:
    std::optional<QString> chooseInputFile() override { return openPath; }
    Answer askAppend() override {
        ++appendQuestions;
        return appendAnswer;
    }
    std::optional<SaveChoice> chooseSaveFile() override { return saveChoice; }
    std::optional<SjisBytes> editStripChars(jtext::SjisView current) override {
        shownChars = SjisBytes(current);
        return newChars;
    }
    void showError(const QString& message) override { errors.append(message); }

    std::optional<QString> openPath;
    Answer appendAnswer = Answer::Yes;
    int appendQuestions = 0;
    std::optional<SaveChoice> saveChoice;
    std::optional<SjisBytes> newChars;
    SjisBytes shownChars;
    QStringList errors;
};

// An Input Area with its commands and scripted answers, shown at 400 x 200,
// and a temporary folder. Test classes derive from it beside QObject and call
// setUpArea() in init() and tearDownArea() in cleanup().
class InputAreaFixture {
  protected:
    // False when the folder or the window could not be made.
    [[nodiscard]] bool setUpArea() {
        m_dir = std::make_unique<QTemporaryDir>();
        m_area = std::make_unique<input::InputAreaWidget>();
        m_prompts = std::make_unique<ScriptedPrompts>();
        m_commands = std::make_unique<input::InputCommands>(m_area.get(), m_prompts.get());
        m_area->resize(400, 200);
        m_area->show();
        return m_dir->isValid() && QTest::qWaitForWindowExposed(m_area.get());
    }
    void tearDownArea() {
        m_commands->leaveClipboardChain();
        m_commands.reset();
        m_prompts.reset();
        m_area.reset();
        m_dir.reset();
    }

    std::unique_ptr<QTemporaryDir> m_dir;
    std::unique_ptr<input::InputAreaWidget> m_area;
    std::unique_ptr<ScriptedPrompts> m_prompts;
    std::unique_ptr<input::InputCommands> m_commands;
};

inline std::string readFile(const QString& path) {
    std::ifstream in(path.toStdString(), std::ios::binary);
    std::ostringstream out;
    out << in.rdbuf();
    return out.str();
}

inline void writeFile(const QString& path, const std::string& bytes) {
    std::ofstream out(path.toStdString(), std::ios::binary);
    out << bytes;
}

} // namespace lexi::test
