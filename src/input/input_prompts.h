#pragma once
// The questions the Input Area commands ask the user. The window passes an
// InputDialogs (input_dialogs_dialog.h); tests pass scripted answers.

#include "jtext/sjis.h"

#include <QString>

#include <optional>

namespace lexi::input {

class InputPrompts {
  public:
    virtual ~InputPrompts() = default;

    enum class Answer { Yes, No, Cancel };
    struct SaveChoice {
        QString path;
        int filterIndex = 1; // 1-based entry of the save dialog's filter
    };

    // The open dialog "Select Input File"; nothing when cancelled.
    virtual std::optional<QString> chooseInputFile() = 0;
    // "Append to current Input?" with Yes, No and Cancel.
    virtual Answer askAppend() = 0;
    // The save dialog "Save Input As"; nothing when cancelled.
    virtual std::optional<SaveChoice> chooseSaveFile() = 0;
    // The dialog "Edit Character List" showing current; the new characters
    // on OK, nothing on Cancel.
    virtual std::optional<jtext::SjisBytes> editStripChars(jtext::SjisView current) = 0;
    // An error box with OK.
    virtual void showError(const QString& message) = 0;
};

} // namespace lexi::input
