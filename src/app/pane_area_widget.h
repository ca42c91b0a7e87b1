#pragma once
// The client area of the main window: the four panes and the three splitters,
// placed by a PaneLayout. Splitters resize the panes live while dragged;
// PaneSizes follows the splitters and the area's size as PaneLayout says.

#include "app/pane_layout.h"

#include <QWidget>

namespace lexi::app {

class SplitterHandle;

class PaneAreaWidget final : public QWidget {
    Q_OBJECT

  public:
    // The panes are re-parented into the area (pnlDict and pnlStudy into the
    // right-hand pane pnlDictStudy).
    PaneAreaWidget(QWidget* input, QWidget* kanji, QWidget* dict, QWidget* study,
                   QWidget* parent = nullptr);

    [[nodiscard]] PaneLayout& layoutModel() noexcept { return m_layout; }
    [[nodiscard]] const PaneLayout& layoutModel() const noexcept { return m_layout; }
    // Places every pane and splitter as the layout model says; call after
    // changing the model.
    void applyLayout();
    // While set, resizing does not update PaneSizes.
    void setStarting(bool starting) noexcept { m_starting = starting; }

    [[nodiscard]] QWidget* splitter(Splitter s) const noexcept;
    [[nodiscard]] QWidget* rightPane() const noexcept { return m_dictStudy; }

    // A splitter drag, as the handles report it (also for tests): the new
    // boundary position, then the release.
    void dragSplitter(Splitter s, int position);
    void releaseSplitter(Splitter s);

  signals:
    // PaneSizes may have changed (splitter released or area resized).
    void paneSizesChanged();

  protected:
    void resizeEvent(QResizeEvent* event) override;

  private:
    PaneLayout m_layout;
    QWidget* m_input;
    QWidget* m_kanji;
    QWidget* m_dictStudy;
    QWidget* m_dict;
    QWidget* m_study;
    SplitterHandle* m_spltInput;
    SplitterHandle* m_spltKanji;
    SplitterHandle* m_spltDict;
    bool m_starting = false;
};

} // namespace lexi::app
