#pragma once
// The radical lookup panel (pnlRad) at the bottom of the Kanji Info pane:
// its toolbar (pnlRadToolBar: Clear Selections, Max Matches, "Select
// Radicals..." or up to six preview pictures) above the button area
// (pnlRadTable) that shows the 258 radical buttons (pnlRadButtons) and a
// vertical scroll bar (radScroll). The radicals are drawn from the CJK font
// at the size and pixel ratio they are shown at.
//
// Also the splitter (spltRad) that sits above the panel and sets its height.

#include "radicals/radical_data.h"
#include "radicals/radical_selection.h"

#include "jtext/sjis.h"

#include <QIcon>
#include <QWidget>

#include <array>
#include <optional>
#include <vector>

class QLabel;
class QScrollBar;
class QSpinBox;
class QToolButton;

namespace lexi::radicals {

// The picture of a radical: its character drawn in the CJK font to fill the
// square it is shown in, at the device's pixel ratio.
[[nodiscard]] QIcon radicalIcon(const RadicalEntry& e);

class RadicalPanelWidget final : public QWidget {
    Q_OBJECT

  public:
    static constexpr int kPreviewCount = 6;
    static constexpr int kPreviewSize = 16;

    explicit RadicalPanelWidget(QWidget* parent = nullptr);

    // Clears the selection and creates one button per table entry: a
    // separator is a disabled button captioned with its stroke count (hint
    // "Stroke Count"); a radical shows its picture, stays down when pressed,
    // and has the hint Meaning: "..." from meanings. Lays them out in the
    // current width.
    void buildButtons(const RadicalMeanings& meanings);
    // The same, with the buttons made when the panel is next shown (at once
    // when it is shown now); the selection is cleared now. Until then there
    // are no buttons.
    void buildButtonsWhenShown(const RadicalMeanings& meanings);
    // Replaces the radical buttons' hints (those of buttons still to be
    // made, when they are).
    void setMeanings(const RadicalMeanings& meanings);

    // The radical data (RadicalKanji) the presses read; set while the panel
    // is shown, discarded (empty) while it is hidden.
    void setRadicalKanji(jtext::SjisBytes radicalKanji);
    [[nodiscard]] const jtext::SjisBytes& radicalKanji() const noexcept { return m_radicalKanji; }

    // spnMaxRadMatch: the most kanji a press searches for (1 to 9000).
    [[nodiscard]] int maxMatches() const;
    void setMaxMatches(int count);
    // The spin box of spnMaxRadMatch, for the window to show its option in.
    [[nodiscard]] QSpinBox* maxMatchesBox() const noexcept { return m_spnMax; }

    [[nodiscard]] const RadicalSelection& selection() const noexcept { return m_selection; }
    // The button of entry n (1 to 258), or null before the buttons are built.
    [[nodiscard]] QToolButton* radicalButton(int n) const;

    // A radical button of entry n went down or up: updates the flags, finds
    // the kanji that hold every selected radical, asks for their search
    // (searchRequested; nothing when no flag is set) and updates the preview.
    void radicalButtonClicked(int n, bool down);
    // Clear Selections: every radical button up, every flag cleared, the
    // preview emptied. Runs no search.
    void clearSelections();

  signals:
    // The kanji (Shift-JIS) found for the selected radicals, possibly empty.
    void searchRequested(const jtext::SjisBytes& kanji);

  protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
    void showEvent(QShowEvent* event) override;

  private:
    void buildToolbar();
    void updatePreview();
    void layOutButtons();

    RadicalSelection m_selection;
    jtext::SjisBytes m_radicalKanji;
    QToolButton* m_btnClear = nullptr;
    QSpinBox* m_spnMax = nullptr;
    QLabel* m_lblSelRad = nullptr;
    std::array<QLabel*, kPreviewCount> m_previews{};
    QWidget* m_table = nullptr;
    QWidget* m_buttonPanel = nullptr;
    QScrollBar* m_scroll = nullptr;
    std::vector<QToolButton*> m_buttons; // entry n at n - 1
    // The meanings of the buttons to make when the panel is shown.
    std::optional<RadicalMeanings> m_buttonsToBuild;
};

// spltRad: a 3-pixel bar above the panel; dragging it moves the border
// between the Kanji Info list and the panel.
class RadicalSplitterWidget final : public QWidget {
    Q_OBJECT

  public:
    explicit RadicalSplitterWidget(QWidget* panel, QWidget* parent = nullptr);

    // The height the panel is given when its pane has the room (stored with
    // the window's position); a smaller pane gets a smaller panel, and the
    // height comes back when the pane grows again.
    void setPanelHeight(int height);
    [[nodiscard]] int panelHeight() const;

  protected:
    void mousePressEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

  private:
    // The panel's height kept between its toolbar and what its pane holds
    // below the controls above this bar.
    [[nodiscard]] int fitted(int wanted) const;
    void fitPanel();
    // Gives the panel its height and places it and the list at once.
    void applyHeight(int height);

    QWidget* m_panel;
    int m_wanted = -1; // -1: the panel's own height
    QWidget* m_watchedPane = nullptr;
    int m_pressY = 0;
    int m_pressHeight = 0;
};

} // namespace lexi::radicals
