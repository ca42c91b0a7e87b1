// MainWindow: "Draw Kanji", the drawing pad in a tool window of its own. A
// chosen candidate goes into the Input Area at the caret; its second action
// lists the kanji in Kanji Info as the radical panel's list does.

#include "app/main_window.h"
#include "handwriting/handwriting_pad_widget.h"
#include "handwriting/recognizer.h"
#include "input/input_area_widget.h"

#include <QAction>
#include <QCloseEvent>
#include <QVBoxLayout>

#include <functional>
#include <utility>

namespace lexi::app {

namespace {

// frmDrawKanji: a tool window that says when the user closes it.
class DrawKanjiWindow final : public QWidget {
  public:
    DrawKanjiWindow(std::function<void()> closed, QWidget* parent)
        : QWidget(parent, Qt::Tool), m_closed(std::move(closed)) {
        setObjectName(QStringLiteral("frmDrawKanji"));
        setWindowTitle(QStringLiteral("Draw Kanji"));
    }

  protected:
    void closeEvent(QCloseEvent* event) override {
        QWidget::closeEvent(event);
        if (event->isAccepted()) {
            m_closed();
        }
    }

  private:
    std::function<void()> m_closed;
};

} // namespace

void MainWindow::SetDrawKanji(bool on) {
    m_options.drawKanji.set(on);
    if (!on) {
        if (m_drawWindow) {
            m_drawWindow->hide();
        }
        return;
    }
    if (!m_drawWindow) {
        // Made when first shown; the recognizer and its model are opened
        // only at the first stroke.
        m_drawWindow = new DrawKanjiWindow([this] { m_options.drawKanji.set(false); }, this);
        auto* layout = new QVBoxLayout(m_drawWindow);
        layout->setContentsMargins(4, 4, 4, 4);
        m_drawingPad =
            m_env.makeRecognizer
                ? new handwriting::HandwritingPadWidget(m_env.makeRecognizer(), m_drawWindow)
                : new handwriting::HandwritingPadWidget(m_drawWindow);
        layout->addWidget(m_drawingPad);
        connect(m_drawingPad, &handwriting::HandwritingPadWidget::insertRequested, this,
                [this](const jtext::SjisBytes& kanji) { m_inputArea->replaceSelection(kanji); });
        connect(m_drawingPad, &handwriting::HandwritingPadWidget::kanjiInfoRequested, this,
                [this](const jtext::SjisBytes& kanji) {
                    RunSearch(kanji, false, search::SearchTarget::Kanji);
                });
    }
    m_drawWindow->show();
    m_drawWindow->raise();
    m_drawWindow->activateWindow();
}

} // namespace lexi::app
