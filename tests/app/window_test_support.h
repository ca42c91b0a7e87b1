#pragma once
// Shared by the main window's tests: Input Area prompts that answer
// nothing, Shift-JIS from UTF-8 text, and a list's captions as texts.

#include "input/input_prompts.h"
#include "jtext/qt_text.h"
#include "search/result_list.h"

#include <optional>
#include <vector>

namespace lexi::test {

class NoInputPrompts final : public lexi::input::InputPrompts {
  public:
    std::optional<QString> chooseInputFile() override { return std::nullopt; }
    Answer askAppend() override { return Answer::Cancel; }
    std::optional<SaveChoice> chooseSaveFile() override { return std::nullopt; }
    std::optional<lexi::jtext::SjisBytes> editStripChars(lexi::jtext::SjisView) override {
        return std::nullopt;
    }
    void showError(const QString&) override {}
};

inline lexi::jtext::SjisBytes sjis(const char* utf8) {
    return lexi::jtext::toSjis(QString::fromUtf8(utf8));
}

inline std::vector<QString> captions(const lexi::search::ResultList& list) {
    std::vector<QString> out;
    for (const auto& r : list.rows()) {
        out.push_back(lexi::jtext::toQString(r.caption));
    }
    return out;
}

} // namespace lexi::test
