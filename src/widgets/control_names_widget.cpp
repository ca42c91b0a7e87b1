/*
 * Sets a widget's object and accessible names, and puts one hint into the tooltip, the accessible
 * description and the status tip, which falls back to the tooltip.
 */
#include "widgets/control_names_widget.h"

#include <QWidget>

namespace lexi::widgets {

void SetNames(QWidget* widget, const QString& name, const QString& spoken) {
    widget->setObjectName(name);
    widget->setAccessibleName(spoken);
}

void SetHints(QWidget* widget, const QString& tip, const QString& status) {
    widget->setToolTip(tip);
    widget->setAccessibleDescription(tip);
    widget->setStatusTip(status.isEmpty() ? tip : status);
}

} // namespace lexi::widgets
