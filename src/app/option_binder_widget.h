#pragma once
// Controls as views of the window's options.
//
// A bound control shows its option from the moment it is bound: every change
// of the option, by whatever part of the program, sets the control without
// running the control's command. The user's use of the control runs its
// command (by default: the option takes the control's new state); the control
// then shows the option again, so a command that refuses or keeps the value
// leaves the control showing what the option holds.

#include "preferences/option.h"

#include <QAbstractButton>
#include <QAction>
#include <QComboBox>
#include <QPointer>
#include <QSignalBlocker>
#include <QSpinBox>

#include <functional>
#include <utility>

namespace lexi::app {

// Sets a menu item's check mark or a toolbar button's down state without
// running its command.
void showChecked(QAction* action, bool on);
void showChecked(QAbstractButton* button, bool on);

namespace detail {

inline void onUserToggle(QAction* action, std::function<void(bool)> handler) {
    QObject::connect(action, &QAction::triggered, action, std::move(handler));
}
inline void onUserToggle(QAbstractButton* button, std::function<void(bool)> handler) {
    QObject::connect(button, &QAbstractButton::clicked, button, std::move(handler));
}

// Shows the option in the control now and at every change.
template <typename Control, typename T, typename Show>
void follow(Control* control, preferences::Option<T>& option, Show show) {
    show(control, option.value());
    option.observe([guard = QPointer<Control>(control), show](const T& value) {
        if (guard) {
            show(guard.data(), value);
        }
    });
}

} // namespace detail

// A checkable menu item or toolbar button showing a yes/no option. The
// user's toggle runs `command` with the control's new state; without a
// command the option takes that state.
template <typename Control>
void bindCheck(Control* control, preferences::Option<bool>& option,
               std::function<void(bool)> command = {}) {
    const auto show = [](Control* c, bool on) { showChecked(c, on); };
    detail::follow(control, option, show);
    detail::onUserToggle(control, [control, &option, command = std::move(command), show](bool on) {
        if (command) {
            command(on);
        } else {
            option.set(on);
        }
        show(control, option.value());
    });
}

// A checkable menu item or toolbar button standing for one value of an
// option: checked while the option holds it. The user's click runs `command`;
// without a command the option takes the value.
template <typename Control, typename T>
void bindChoice(Control* control, preferences::Option<T>& option, T value,
                std::function<void()> command = {}) {
    const auto show = [value](Control* c, const T& current) { showChecked(c, current == value); };
    detail::follow(control, option, show);
    detail::onUserToggle(control,
                         [control, &option, value, command = std::move(command), show](bool) {
                             if (command) {
                                 command();
                             } else {
                                 option.set(value);
                             }
                             show(control, option.value());
                         });
}

// A spin box showing a number option; a value the user enters becomes the
// option's (through `command` when given).
void bindSpinBox(QSpinBox* box, preferences::Option<int>& option,
                 std::function<void(int)> command = {});

// A combo box whose current item is the option's value (an index). The
// user's choice runs `command` with the index (default: the option takes it).
void bindComboIndex(QComboBox* box, preferences::Option<int>& option,
                    std::function<void(int)> command = {});

} // namespace lexi::app
