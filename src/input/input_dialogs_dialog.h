#pragma once
// The dialogs of the Input Area commands: the characters-to-strip dialog
// TdlgEnterChars and InputDialogs, which asks the InputPrompts questions
// with the standard file dialogs and message boxes.

#include "input/input_prompts.h"
#include "jtext/sjis.h"

#include <QDialog>

#include <optional>

class QLineEdit;

namespace lexi::input {

// "Edit Character List": one edit field `txtCharsToDel` under the label
// "Characters to remove before matching:", OK (default) and Cancel.
class TdlgEnterChars : public QDialog {
    Q_OBJECT

  public:
    // The field starts with chars (Shift-JIS, shown as Unicode).
    explicit TdlgEnterChars(jtext::SjisView chars, QWidget* parent = nullptr);

    // The field's text as Shift-JIS (characters code page 932 cannot hold
    // become the geta mark).
    [[nodiscard]] jtext::SjisBytes chars() const;

    // Shows the dialog modally; the new characters on OK, nothing on Cancel.
    [[nodiscard]] static std::optional<jtext::SjisBytes> edit(jtext::SjisView chars,
                                                              QWidget* parent);

  private:
    QLineEdit* m_edit;
};

// The questions of the Input Area commands, asked with Qt dialogs.
class InputDialogs final : public InputPrompts {
  public:
    // parent: the window the dialogs belong to (not owned).
    explicit InputDialogs(QWidget* parent) : m_parent(parent) {}

    std::optional<QString> chooseInputFile() override;
    Answer askAppend() override;
    std::optional<SaveChoice> chooseSaveFile() override;
    std::optional<jtext::SjisBytes> editStripChars(jtext::SjisView current) override;
    void showError(const QString& message) override;

  private:
    QWidget* m_parent;
};

} // namespace lexi::input
