/*
 * Builds the modal about box as a vertical stack: the splash picture, a rich-text label with the
 * version filled in from kVersionText, then a single OK button. Every child is created with the
 * dialog as parent, so Qt deletes them along with it.
 */
#include "app/about_dialog.h"

#include "app/splash_window.h"

#include <QDialogButtonBox>
#include <QLabel>
#include <QVBoxLayout>

namespace lexi::app {

TfmAbout::TfmAbout(QWidget* parent) : QDialog(parent) {
    setObjectName(QStringLiteral("fmAbout"));
    setAccessibleName(QStringLiteral("About Lexidori"));
    setWindowTitle(QStringLiteral("About Lexidori"));
    setModal(true);
    auto* layout = new QVBoxLayout(this);
    auto* picture = new QLabel(this);
    picture->setPixmap(SplashWindow::picture());
    picture->setAccessibleName(QStringLiteral("Lexidori"));
    layout->addWidget(picture);
    auto* text = new QLabel(this);
    text->setObjectName(QStringLiteral("lblAbout"));
    text->setTextFormat(Qt::RichText);
    text->setOpenExternalLinks(true);
    text->setWordWrap(true);
    text->setText(
        QStringLiteral("<p><b>Lexidori</b> version %1</p>"
                       "<p>A reading aid for Japanese text.</p>"
                       "<p>This program uses the EDICT and KANJIDIC dictionary files. These files "
                       "are the property of the Electronic Dictionary Research and Development "
                       "Group, and are used in conformance with the Group's licence.</p>")
            .arg(QString::fromLatin1(kVersionText)));
    layout->addWidget(text);
    auto* buttons = new QDialogButtonBox(QDialogButtonBox::Ok, this);
    // The box holds only OK, so accepted is the button's sole signal; routing it to accept()
    // closes the dialog and ends a running exec() with QDialog::Accepted.
    connect(buttons, &QDialogButtonBox::accepted, this, &QDialog::accept);
    layout->addWidget(buttons);
}

} // namespace lexi::app
