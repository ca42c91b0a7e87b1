#pragma once
// What the Input Area tests share: scripted answers to the questions of the
// Input Area commands, file helpers and a little Japanese text.

#include "input/input_prompts.h"
#include "jtext/sjis.h"

#include <QString>
#include <QStringList>

#include <fstream>
#include <optional>
#include <sstream>
#include <string>

namespace lexi::testing {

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

} // namespace lexi::testing
