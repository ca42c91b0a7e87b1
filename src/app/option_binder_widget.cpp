/*
 * Implements the spin-box and combo-box binders and the check-mark setters that the header's
 * templates call. Every programmatic update runs under a QSignalBlocker, so showing the option
 * never reaches the control's user handler. Each binder first makes the control follow the option
 * through detail::follow. It then connects the user's signal to run the command, or to set the
 * option, and afterwards shows the option's value again.
 */
#include "app/option_binder_widget.h"

namespace lexi::app {

void showChecked(QAction* action, bool on) {
    if (action) {
        const QSignalBlocker block(action);
        action->setChecked(on);
    }
}

void showChecked(QAbstractButton* button, bool on) {
    if (button) {
        const QSignalBlocker block(button);
        button->setChecked(on);
    }
}

void bindSpinBox(QSpinBox* box, preferences::Option<int>& option,
                 std::function<void(int)> command) {
    const auto show = [](QSpinBox* b, int value) {
        const QSignalBlocker block(b);
        b->setValue(value);
    };
    detail::follow(box, option, show);
    // valueChanged fires for every typed or stepped value. The box is set back only when it
    // disagrees with the option: if a command refuses 12 and the option stays at 10, the box
    // returns to 10.
    QObject::connect(box, &QSpinBox::valueChanged, box,
                     [box, &option, command = std::move(command), show](int value) {
                         if (command) {
                             command(value);
                         } else {
                             option.set(value);
                         }
                         if (box->value() != option.value()) {
                             show(box, option.value());
                         }
                     });
}

void bindComboIndex(QComboBox* box, preferences::Option<int>& option,
                    std::function<void(int)> command) {
    const auto show = [](QComboBox* b, int index) {
        const QSignalBlocker block(b);
        b->setCurrentIndex(index);
    };
    detail::follow(box, option, show);
    // activated fires only on the user's choice, not on setCurrentIndex. The index the option then
    // holds is always shown again.
    QObject::connect(box, &QComboBox::activated, box,
                     [box, &option, command = std::move(command), show](int index) {
                         if (command) {
                             command(index);
                         } else {
                             option.set(index);
                         }
                         show(box, option.value());
                     });
}

} // namespace lexi::app
