#pragma once
// A control's names and hints. The object name is what tests and stored
// settings find a control by; the accessible name is what a screen reader
// says; the hint is the tooltip, the status-bar text and the accessible
// description.

#include <QString>

class QWidget;

namespace lexi::widgets {

// Gives widget its object name and the accessible name a person should hear.
// An empty spoken name leaves it to Qt, which reads a label or a button by
// its text and a field by its label's buddy.
void SetNames(QWidget* widget, const QString& name, const QString& spoken = {});

// SetNames(widget, name, spoken) for a Latin-1 name; returns widget, so that
// a control can be made and named in one expression.
template <typename W> W* Named(W* widget, const char* name, const QString& spoken = {}) {
    SetNames(widget, QString::fromLatin1(name), spoken);
    return widget;
}

// Sets the tooltip and accessible description to tip, and the status-bar
// text to status (tip when status is empty).
void SetHints(QWidget* widget, const QString& tip, const QString& status = {});

} // namespace lexi::widgets
