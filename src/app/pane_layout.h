#pragma once
// The arrangement of the main window's four panes as plain state: which panes
// and splitters are shown, which pane fills the space left to it, the sizes
// the panes are given, and the remembered normal sizes (PaneSizes). The
// window asks arrange() for rectangles and places its widgets there; every
// hide, show and maximise rule and the bookkeeping of PaneSizes live here.

#include <array>
#include <cstdint>

namespace lexi::app {

enum class Pane { Input, Kanji, Dict, Study };

inline constexpr std::array<Pane, 4> kAllPanes{Pane::Input, Pane::Kanji, Pane::Dict, Pane::Study};

// The remembered normal sizes of the panes. A pane that is hidden or fills
// the window keeps its normal size here.
struct PaneSizes {
    std::uint16_t inputWidth = 0;
    std::uint16_t inputHeight = 0;
    std::uint16_t kanjiWidth = 0;
    std::uint16_t kanjiHeight = 0;
    std::uint16_t dictWidth = 0;
    std::uint16_t dictHeight = 0;
    friend bool operator==(const PaneSizes&, const PaneSizes&) = default;
};

// Clamps a stored or measured size into the range of a PaneSizes field.
[[nodiscard]] constexpr std::uint16_t toPaneSize(int v) noexcept {
    return static_cast<std::uint16_t>(v < 0 ? 0 : (v > 0xFFFF ? 0xFFFF : v));
}

struct PaneRect {
    int x = 0;
    int y = 0;
    int width = 0;
    int height = 0;
    bool visible = false;
    friend bool operator==(const PaneRect&, const PaneRect&) = default;
};

// Rectangles of every element, in the coordinates of the pane area (the
// window's client area between the menu bar and the status bar). dict, study
// and spltDict are relative to dictStudy.
struct PaneArrangement {
    PaneRect input, spltInput, kanji, spltKanji, dictStudy, dict, spltDict, study;
};

enum class Splitter { Input, Kanji, Dict };

// The window's bounds and pane sizes for a start with nothing stored.
struct FirstStartGeometry {
    int left = 0;
    int top = 0;
    int width = 0;
    int height = 0;
    int inputHeight = 0;
    int kanjiWidth = 0;
    int dictHeight = 0;
    friend bool operator==(const FirstStartGeometry&, const FirstStartGeometry&) = default;
};

// About two thirds of the screen's available area, centred in it, never
// below the designed window; the panes keep the proportions they have in
// the designed window. Pass the available area's origin and size.
[[nodiscard]] FirstStartGeometry firstStartGeometry(int availLeft, int availTop, int availWidth,
                                                    int availHeight) noexcept;

class PaneLayout {
  public:
    // The designed window, whose panes have the designed sizes below.
    static constexpr int kWindowWidth = 570;
    static constexpr int kWindowHeight = 450;
    // Designed sizes, in pixels.
    static constexpr int kInputHeight = 143;
    static constexpr int kKanjiWidth = 233;
    static constexpr int kDictHeight = 144;
    static constexpr int kInputSplitter = 3;
    static constexpr int kKanjiSplitter = 2;
    static constexpr int kDictSplitter = 3;
    // The least size a splitter leaves to the panes on either side.
    static constexpr int kMinPane = 30;

    // All four panes shown at their designed sizes in an area of w x h.
    PaneLayout(int areaWidth, int areaHeight) noexcept;

    // The rectangles for the current state and area size.
    [[nodiscard]] PaneArrangement arrange() const noexcept;

    [[nodiscard]] bool isShown(Pane p) const noexcept;
    [[nodiscard]] bool rightPaneShown() const noexcept { return m_rightVis; }
    [[nodiscard]] bool splitterShown(Splitter s) const noexcept;
    // True while the pane takes all the space left to it instead of its size.
    [[nodiscard]] bool fills(Pane p) const noexcept;
    [[nodiscard]] const PaneSizes& paneSizes() const noexcept { return m_sizes; }
    [[nodiscard]] int areaWidth() const noexcept { return m_areaW; }
    [[nodiscard]] int areaHeight() const noexcept { return m_areaH; }

    // Start-up: gives the Input Area its height, the Kanji Info pane its
    // width and the Dictionary its height (values below 0 are taken as 0),
    // then copies the six sizes of the panes as now arranged into PaneSizes.
    void applyStoredSizes(int inputHeight, int kanjiWidth, int dictHeight) noexcept;
    // Copies the current sizes of the six pane dimensions into PaneSizes.
    void capturePaneSizes() noexcept;

    // The view commands. Hiding a hidden pane or showing a shown one runs the
    // same steps again (the window calls them only for the other case).
    void hide(Pane p) noexcept;
    void show(Pane p) noexcept;
    // The maximise button of pane p: hides the shown panes listed for it.
    void maximise(Pane p) noexcept;
    // Shows every hidden pane, in the order Input, Kanji, Dict, Study.
    void showAll() noexcept;

    // A splitter dragged to put the boundary at `position` (the new height of
    // the Input Area or the Dictionary, the new width of the Kanji Info pane),
    // clamped so both neighbours keep kMinPane. Does not touch PaneSizes.
    void dragSplitter(Splitter s, int position) noexcept;
    // A splitter released after a drag: updates PaneSizes from the panes.
    void splitterMoved(Splitter s) noexcept;
    // The area changed size. PaneSizes follows unless `starting`.
    void resizeArea(int areaWidth, int areaHeight, bool starting) noexcept;

  private:
    [[nodiscard]] PaneRect currentRect(Pane p) const noexcept;
    void restoreInputAtTop() noexcept;
    void restoreKanjiAtLeft() noexcept;
    void hideInput() noexcept;
    void hideKanji() noexcept;
    void hideDict() noexcept;
    void hideStudy() noexcept;

    int m_areaW;
    int m_areaH;
    bool m_inputVis = true, m_kanjiVis = true, m_rightVis = true, m_dictVis = true,
         m_studyVis = true;
    bool m_spltInputVis = true, m_spltKanjiVis = true, m_spltDictVis = true;
    bool m_inputFill = false, m_kanjiFill = false, m_dictFill = false;
    int m_inputH = kInputHeight;
    int m_kanjiW = kKanjiWidth;
    int m_dictH = kDictHeight;
    PaneSizes m_sizes;
};

} // namespace lexi::app
