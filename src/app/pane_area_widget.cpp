/*
 * Places the main window's four panes and three drag handles from a PaneLayout model. A handle
 * turns a mouse drag into dragSplitter calls, which move the model's working sizes and re-place
 * the widgets live. The release calls releaseSplitter, which lets the model record PaneSizes, and
 * then emits paneSizesChanged. Area resizes take the same path, and m_starting keeps PaneSizes
 * unchanged during start-up.
 */
#include "app/pane_area_widget.h"

#include <QMouseEvent>
#include <QResizeEvent>

namespace lexi::app {

// A splitter bar: reports the new boundary position while dragged.
class SplitterHandle final : public QWidget {
  public:
    SplitterHandle(PaneAreaWidget* area, Splitter which, const QString& name,
                   const QString& spokenName, QWidget* parent)
        : QWidget(parent), m_area(area), m_which(which) {
        setObjectName(name);
        setAccessibleName(spokenName);
        // The Kanji handle lies between side-by-side panes, so it drags horizontally; the other
        // two drag vertically.
        setCursor(which == Splitter::Kanji ? Qt::SplitHCursor : Qt::SplitVCursor);
        setAttribute(Qt::WA_Hover);
    }

  protected:
    void mousePressEvent(QMouseEvent* e) override {
        if (e->button() == Qt::LeftButton) {
            m_dragging = true;
            // m_grab is the press offset inside the bar along the drag axis. Subtracting it later
            // keeps the boundary from jumping to the cursor: pressing 1 px into an Input bar whose
            // top is at 143 puts the cursor at parent y 144, giving boundary 143.
            m_grab = vertical() ? e->position().toPoint().x() : e->position().toPoint().y();
        }
    }
    void mouseMoveEvent(QMouseEvent* e) override {
        if (!m_dragging) {
            return;
        }
        // The boundary in the coordinates of the handle's parent.
        const QPoint p = mapToParent(e->position().toPoint());
        m_area->dragSplitter(m_which, (vertical() ? p.x() : p.y()) - m_grab);
    }
    void mouseReleaseEvent(QMouseEvent* e) override {
        if (m_dragging && e->button() == Qt::LeftButton) {
            m_dragging = false;
            m_area->releaseSplitter(m_which);
        }
    }

  private:
    [[nodiscard]] bool vertical() const { return m_which == Splitter::Kanji; }
    PaneAreaWidget* m_area;
    Splitter m_which;
    bool m_dragging = false;
    int m_grab = 0;
};

namespace {
// A hidden element keeps its previous geometry, and only its visibility changes.
void place(QWidget* w, const PaneRect& r) {
    if (r.visible) {
        w->setGeometry(r.x, r.y, r.width, r.height);
    }
    w->setVisible(r.visible);
}
} // namespace

PaneAreaWidget::PaneAreaWidget(QWidget* input, QWidget* kanji, QWidget* dict, QWidget* study,
                               QWidget* parent)
    : QWidget(parent), m_layout(0, 0), m_input(input), m_kanji(kanji),
      m_dictStudy(new QWidget(this)), m_dict(dict), m_study(study),
      m_spltInput(new SplitterHandle(this, Splitter::Input, QStringLiteral("spltInput"),
                                     QStringLiteral("Input Area splitter"), this)),
      m_spltKanji(new SplitterHandle(this, Splitter::Kanji, QStringLiteral("spltKanji"),
                                     QStringLiteral("Kanji Info splitter"), this)),
      m_spltDict(nullptr) {
    setObjectName(QStringLiteral("pnlClient"));
    m_dictStudy->setObjectName(QStringLiteral("pnlDictStudy"));
    m_dictStudy->setAccessibleName(QStringLiteral("Dictionary and Study List"));
    m_spltDict = new SplitterHandle(this, Splitter::Dict, QStringLiteral("spltDict"),
                                    QStringLiteral("Dictionary splitter"), m_dictStudy);
    // Re-parenting before applyLayout makes the placed geometry relative to this area. Dict and
    // Study go inside the right-hand pane because their arranged rectangles are relative to
    // dictStudy.
    m_input->setParent(this);
    m_kanji->setParent(this);
    m_dict->setParent(m_dictStudy);
    m_study->setParent(m_dictStudy);
    // The model starts with a 0 x 0 area, so this first placement gives zero sizes until the first
    // resizeEvent supplies the real size.
    applyLayout();
}

QWidget* PaneAreaWidget::splitter(Splitter s) const noexcept {
    switch (s) {
    case Splitter::Input:
        return m_spltInput;
    case Splitter::Kanji:
        return m_spltKanji;
    case Splitter::Dict:
        return m_spltDict;
    }
    // Reached only for a value outside the three enumerators.
    return nullptr;
}

void PaneAreaWidget::applyLayout() {
    const PaneArrangement a = m_layout.arrange();
    place(m_input, a.input);
    place(m_spltInput, a.spltInput);
    place(m_kanji, a.kanji);
    place(m_spltKanji, a.spltKanji);
    place(m_dictStudy, a.dictStudy);
    place(m_dict, a.dict);
    place(m_spltDict, a.spltDict);
    place(m_study, a.study);
}

// Only the model's working sizes change while dragging; PaneSizes and the signal wait for the
// release.
void PaneAreaWidget::dragSplitter(Splitter s, int position) {
    m_layout.dragSplitter(s, position);
    applyLayout();
}

void PaneAreaWidget::releaseSplitter(Splitter s) {
    m_layout.splitterMoved(s);
    emit paneSizesChanged();
}

void PaneAreaWidget::resizeEvent(QResizeEvent* event) {
    QWidget::resizeEvent(event);
    // Passing m_starting lets start-up resizes move the panes without overwriting remembered
    // sizes. The signal is still emitted either way.
    m_layout.resizeArea(event->size().width(), event->size().height(), m_starting);
    applyLayout();
    emit paneSizesChanged();
}

} // namespace lexi::app
