/*
 * Test doubles for the Study List's question and notification interfaces. ScriptedPrompts appends
 * each question to `asked` and answers from fields the test fills in beforehand. File and exchange
 * choices are popped from queues, and an empty queue gives no answer. "Save changes?" answers are
 * also popped, falling back to Cancel. The append and remove-all answers are fixed values that
 * every call returns. RecordedEvents only stores the notices it receives, in order, so a test
 * fills the queues before the call under test and checks the records afterwards.
 */
#pragma once
// Scripted answers to the Study List's questions and recorded events, for
// the core tests and the window tests.

#include "study/study_files.h"

#include <deque>
#include <filesystem>
#include <functional>
#include <optional>
#include <string>
#include <vector>

namespace lexi::study::test {

namespace fs = std::filesystem;

// Answers from queues; records what was asked.
class ScriptedPrompts final : public StudyPrompts {
  public:
    std::optional<fs::path> chooseListToOpen() override {
        asked.push_back("open");
        return take(openAnswers);
    }
    std::optional<fs::path> chooseListToSave() override {
        asked.push_back("save");
        return take(saveAnswers);
    }
    Answer askAppend() override {
        asked.push_back("append");
        return appendAnswer;
    }
    std::optional<ExchangeChoice> chooseExportFile() override {
        asked.push_back("export");
        return take(exchangeAnswers);
    }
    std::optional<ExchangeChoice> chooseImportFile() override {
        asked.push_back("import");
        return take(exchangeAnswers);
    }
    std::optional<StudyEdit> editRow(const StudyEdit& fields,
                                     const std::vector<std::string>& captions) override {
        asked.push_back("edit");
        shownEdit = fields;
        shownCaptions = captions;
        // With no editAnswer set, the dialog acts as cancelled; with one set, it gets the prepared
        // fields, so a test can change one field and return the rest.
        return editAnswer ? std::optional<StudyEdit>(editAnswer(fields)) : std::nullopt;
    }
    bool confirmRemoveAll(std::size_t rows) override {
        // The row count is part of the recorded question; three rows record "remove all 3".
        asked.push_back("remove all " + std::to_string(rows));
        return removeAllAnswer;
    }
    Answer askSaveChanges() override {
        asked.push_back("save changes");
        if (saveChangesAnswers.empty()) {
            return Answer::Cancel;
        }
        const Answer a = saveChangesAnswers.front();
        saveChangesAnswers.pop_front();
        return a;
    }
    void showError(const std::string& message) override { errors.push_back(message); }
    void showWarning(const std::string& message) override { warnings.push_back(message); }

    std::deque<std::optional<fs::path>> openAnswers;
    std::deque<std::optional<fs::path>> saveAnswers;
    // Export and import share this queue, so answers go out in call order, whichever of the two
    // asks.
    std::deque<std::optional<ExchangeChoice>> exchangeAnswers;
    Answer appendAnswer = Answer::Yes;
    bool removeAllAnswer = false;
    // Answers of "Save changes?"; Cancel once they run out.
    std::deque<Answer> saveChangesAnswers;
    std::function<StudyEdit(const StudyEdit&)> editAnswer;
    std::vector<std::string> asked;
    std::vector<std::string> errors;
    std::vector<std::string> warnings;
    StudyEdit shownEdit;
    std::vector<std::string> shownCaptions;

  private:
    // An empty queue and a queued nullopt both read as a cancelled dialog; only the queue's length
    // shows which one happened.
    template <typename T> static std::optional<T> take(std::deque<std::optional<T>>& q) {
        if (q.empty()) {
            return std::nullopt;
        }
        std::optional<T> a = std::move(q.front());
        q.pop_front();
        return a;
    }
};

class RecordedEvents final : public StudyFileEvents {
  public:
    void currentFileChanged(const fs::path& path) override { currentFiles.push_back(path); }
    // The notice carries no data, so only its count is kept.
    void recentFilesChanged() override { ++recentChanges; }
    void showStatus(const std::string& text) override { statuses.push_back(text); }

    std::vector<fs::path> currentFiles;
    int recentChanges = 0;
    std::vector<std::string> statuses;
};

} // namespace lexi::study::test
