// MainWindow: the flashcard commands: "&Flash Cards" and the Study List's
// flashcard button, "Random Flash&card Order" and "F&lashcard Font...".

#include "app/font_choice_dialog.h"
#include "app/main_window.h"
#include "app/result_list_widget.h"
#include "settings/font_qt.h"
#include "study/flashcard_dialog.h"

#include <QAction>
#include <QToolButton>

namespace lexi::app {

void MainWindow::connectFlashcardCommands() {
    connect(action("mnuFlashCards"), &QAction::triggered, this, [this] { onFlashCards(); });
    connect(button("btnFlashcards"), &QToolButton::clicked, this, [this] { onFlashCards(); });
    connect(action("mnuFlashcardFont"), &QAction::triggered, this, [this] { onFlashcardFont(); });
}

void MainWindow::onFlashCards() {
    if (m_studyRows.empty()) {
        reportError(QStringLiteral("No words in list, add words to the \"Study List\"..."));
        return;
    }
    study::TdlgFlashcard cards(m_studyRows, m_options.flashcardRandomOrder.value(),
                               m_flashcardRandom, m_ini.get(), this);
    // The answers are not to be read off the list while the cards are shown;
    // its place stays empty rather than the pane's toolbar moving into it.
    const bool wasHidden = m_studyList->isHidden();
    const QSizePolicy policy = m_studyList->sizePolicy();
    QSizePolicy keepPlace = policy;
    keepPlace.setRetainSizeWhenHidden(true);
    m_studyList->setSizePolicy(keepPlace);
    m_studyList->hide();
    cards.ShowNextCard();
    cards.exec();
    if (m_ini) {
        study::WriteFlashcardBounds(*m_ini, cards.bounds());
    }
    m_studyList->setHidden(wasHidden);
    m_studyList->setSizePolicy(policy);
    writeSettings(); // a failure is shown with the list back in place
}

void MainWindow::onFlashcardFont() {
    // The stored font, else the main window's; used from the next opening.
    const settings::FontSpec windowFont =
        settings::fontSpecFromQFont(font(), settings::colours::clWindowText);
    settings::FontSpec current = windowFont;
    if (m_ini) {
        m_ini->ReadFont(settings::keys::flashcardFont, current, windowFont);
    }
    const auto choice = chooseFont(this, settings::toQFont(current), current.colour, false);
    if (!choice || !m_ini) {
        return;
    }
    m_ini->WriteFont(settings::keys::flashcardFont,
                     settings::fontSpecFromQFont(choice->font, choice->colour));
    writeSettings();
}

} // namespace lexi::app
