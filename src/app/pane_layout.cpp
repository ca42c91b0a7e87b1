/*
 * Implements PaneLayout as flags, sizes and one derived arrangement. arrange() computes every
 * rectangle from the visibility and fill flags, the working sizes m_inputH, m_kanjiW and m_dictH,
 * and the area size. The hide, show and maximise rules only flip flags and sizes. Before a pane
 * switches to filling, they record its measured rectangle in m_sizes, and restoring a pane takes
 * its size back from there. Drags change only the working sizes. splitterMoved, resizeArea and
 * capturePaneSizes copy measured rectangles into m_sizes. firstStartGeometry separately derives a
 * first window and pane sizes scaled from the designed window.
 */
#include "app/pane_layout.h"

#include <algorithm>

namespace lexi::app {

namespace {

// Leaves kMinPane before the boundary and after the splitter. With total 450 and a 3 px splitter,
// hi is 417, so 500 becomes 417 and 10 becomes 30. Below a total of 63, hi falls under kMinPane
// and the result is 30.
int clampPosition(int position, int total, int splitter) noexcept {
    const int hi = total - splitter - PaneLayout::kMinPane;
    return std::max(PaneLayout::kMinPane, std::min(position, hi));
}

} // namespace

FirstStartGeometry firstStartGeometry(int availLeft, int availTop, int availWidth,
                                      int availHeight) noexcept {
    // Two thirds, but not less than the designed window (nor more than the
    // area where that fits).
    const auto side = [](int avail, int designed) {
        // For avail 1920 and designed 570 this is clamp(1280, 570, 1920) = 1280. For avail 500 it
        // is clamp(333, 570, 570) = 570. The max keeps the upper bound at least the lower one, as
        // std::clamp requires.
        return std::clamp(avail * 2 / 3, designed, std::max(designed, avail));
    };
    FirstStartGeometry g;
    g.width = side(availWidth, PaneLayout::kWindowWidth);
    g.height = side(availHeight, PaneLayout::kWindowHeight);
    // A window wider or taller than the available area sits at the area's origin rather than at a
    // negative offset.
    g.left = availLeft + std::max(0, (availWidth - g.width) / 2);
    g.top = availTop + std::max(0, (availHeight - g.height) / 2);
    const auto scaled = [](int designed, int size, int designedSize) {
        // The product is taken in long long so designed * size cannot overflow int, and integer
        // division truncates.
        return static_cast<int>(static_cast<long long>(designed) * size / designedSize);
    };
    // For a 1280 x 900 window: input height 143*900/450 = 286, Kanji width 233*1280/570 = 523, and
    // Dictionary height 144*900/450 = 288.
    g.inputHeight = scaled(PaneLayout::kInputHeight, g.height, PaneLayout::kWindowHeight);
    g.kanjiWidth = scaled(PaneLayout::kKanjiWidth, g.width, PaneLayout::kWindowWidth);
    g.dictHeight = scaled(PaneLayout::kDictHeight, g.height, PaneLayout::kWindowHeight);
    return g;
}

PaneLayout::PaneLayout(int areaWidth, int areaHeight) noexcept
    : m_areaW(std::max(0, areaWidth)), m_areaH(std::max(0, areaHeight)) {
    // With a 0 x 0 area every measured size is cut to 0, so PaneSizes starts all zero until
    // applyStoredSizes or a resize.
    capturePaneSizes();
}

PaneArrangement PaneLayout::arrange() const noexcept {
    PaneArrangement a;
    int top = 0;
    int left = 0;
    // Elements docked at the top first, then at the left, then the rest goes
    // to whichever pane fills.
    if (m_inputVis && !m_inputFill) {
        // Each top-docked element is cut to the height still left, so a short area can give the
        // Input Area less than m_inputH but never a negative height.
        a.input = {0, top, m_areaW, std::min(m_inputH, std::max(0, m_areaH - top)), true};
        top += a.input.height;
    }
    if (m_spltInputVis) {
        a.spltInput = {0, top, m_areaW, std::min(kInputSplitter, std::max(0, m_areaH - top)), true};
        top += a.spltInput.height;
    }
    // For the default 570 x 450 area: input 143 plus splitter 3 gives top 146, so restH is 304.
    const int restH = std::max(0, m_areaH - top);
    if (m_kanjiVis && !m_kanjiFill) {
        a.kanji = {0, top, std::min(m_kanjiW, m_areaW), restH, true};
        left += a.kanji.width;
    }
    if (m_spltKanjiVis) {
        a.spltKanji = {left, top, std::min(kKanjiSplitter, std::max(0, m_areaW - left)), restH,
                       true};
        left += a.spltKanji.width;
    }
    // Continuing the example: Kanji is 233 wide and its splitter 2, so the client is x 235, width
    // 335. The same rectangle goes to whichever of Input or Kanji fills, and to the right-hand
    // pane.
    const PaneRect client{left, top, std::max(0, m_areaW - left), restH, true};
    if (m_inputVis && m_inputFill) {
        a.input = client;
    }
    if (m_kanjiVis && m_kanjiFill) {
        a.kanji = client;
    }
    if (m_rightVis) {
        a.dictStudy = client;
        const int w = client.width;
        const int h = client.height;
        int dtop = 0;
        if (m_dictVis && !m_dictFill) {
            // Dictionary and Study rectangles start at the right-hand pane's own origin, not the
            // area's.
            a.dict = {0, 0, w, std::min(m_dictH, h), true};
            dtop = a.dict.height;
        }
        if (m_spltDictVis) {
            a.spltDict = {0, dtop, w, std::min(kDictSplitter, std::max(0, h - dtop)), true};
            dtop += a.spltDict.height;
        }
        // Study always gets the space under the Dictionary and its splitter. A filling Dictionary
        // gets that same space, which is then the whole pane.
        const PaneRect inner{0, dtop, w, std::max(0, h - dtop), true};
        if (m_studyVis) {
            a.study = inner;
        }
        if (m_dictVis && m_dictFill) {
            a.dict = inner;
        }
    }
    return a;
}

bool PaneLayout::isShown(Pane p) const noexcept {
    switch (p) {
    case Pane::Input:
        return m_inputVis;
    case Pane::Kanji:
        return m_kanjiVis;
    case Pane::Dict:
        return m_dictVis;
    case Pane::Study:
        return m_studyVis;
    }
    return false;
}

bool PaneLayout::splitterShown(Splitter s) const noexcept {
    switch (s) {
    case Splitter::Input:
        return m_spltInputVis;
    case Splitter::Kanji:
        return m_spltKanjiVis;
    case Splitter::Dict:
        return m_spltDictVis;
    }
    return false;
}

bool PaneLayout::fills(Pane p) const noexcept {
    switch (p) {
    case Pane::Input:
        return m_inputFill;
    case Pane::Kanji:
        return m_kanjiFill;
    case Pane::Dict:
        return m_dictFill;
    case Pane::Study:
        return true; // the Study List always takes the rest of its pane
    }
    return false;
}

PaneRect PaneLayout::currentRect(Pane p) const noexcept {
    const PaneArrangement a = arrange();
    switch (p) {
    case Pane::Input:
        return a.input;
    case Pane::Kanji:
        return a.kanji;
    case Pane::Dict:
        return a.dict;
    case Pane::Study:
        return a.study;
    }
    return {};
}

void PaneLayout::applyStoredSizes(int inputHeight, int kanjiWidth, int dictHeight) noexcept {
    m_inputH = std::max(0, inputHeight);
    m_kanjiW = std::max(0, kanjiWidth);
    m_dictH = std::max(0, dictHeight);
    // Capturing after the assignment records the clipped result: a stored input height of 1000 in
    // a 450-high area records 450.
    capturePaneSizes();
}

void PaneLayout::capturePaneSizes() noexcept {
    const PaneArrangement a = arrange();
    // Hidden panes get invisible rectangles, so their remembered sizes stay as they were.
    if (a.input.visible) {
        m_sizes.inputWidth = toPaneSize(a.input.width);
        m_sizes.inputHeight = toPaneSize(a.input.height);
    }
    if (a.kanji.visible) {
        m_sizes.kanjiWidth = toPaneSize(a.kanji.width);
        m_sizes.kanjiHeight = toPaneSize(a.kanji.height);
    }
    if (a.dict.visible) {
        m_sizes.dictWidth = toPaneSize(a.dict.width);
        m_sizes.dictHeight = toPaneSize(a.dict.height);
    }
}

void PaneLayout::restoreInputAtTop() noexcept {
    m_inputFill = false;
    // The splitter follows the Input Area's visibility, so restoring while Input is hidden brings
    // back no splitter.
    m_inputH = m_sizes.inputHeight;
    m_spltInputVis = m_inputVis;
}

void PaneLayout::restoreKanjiAtLeft() noexcept {
    if (m_kanjiVis) {
        m_kanjiFill = false;
        m_kanjiW = m_sizes.kanjiWidth;
        m_spltKanjiVis = true;
    }
}

void PaneLayout::hideInput() noexcept {
    m_inputVis = false;
    m_spltInputVis = false;
}

void PaneLayout::hideKanji() noexcept {
    m_kanjiVis = false;
    m_spltKanjiVis = false;
    // Input is alone only when the right-hand pane is also gone.
    if (m_inputVis && !m_rightVis) {
        // The Input Area would be alone: it fills the window.
        m_spltInputVis = false;
        // Measured before m_inputFill flips, so this records the docked height, not the whole
        // window.
        m_sizes.inputHeight = toPaneSize(currentRect(Pane::Input).height);
        m_inputFill = true;
    }
}

void PaneLayout::hideDict() noexcept {
    m_dictVis = false;
    m_spltDictVis = false;
    if (m_studyVis) {
        return;
    }
    // The right-hand pane is empty now.
    m_rightVis = false;
    m_spltKanjiVis = false;
    if (m_kanjiVis) {
        // Measured while Kanji is still docked at the left, before it switches to filling.
        const PaneRect k = currentRect(Pane::Kanji);
        m_sizes.kanjiWidth = toPaneSize(k.width);
        if (m_inputVis) {
            m_sizes.kanjiHeight = toPaneSize(k.height);
        }
        m_kanjiFill = true;
    } else if (m_inputVis) {
        m_spltInputVis = false;
        m_inputFill = true;
    }
}

void PaneLayout::hideStudy() noexcept {
    m_studyVis = false;
    m_spltDictVis = false;
    if (m_dictVis) {
        // Measured while Study still lies below, so this is the Dictionary's docked height.
        const PaneRect d = currentRect(Pane::Dict);
        if (m_kanjiVis) {
            // The width is recorded only while the Kanji pane takes part of the area's width.
            m_sizes.dictWidth = toPaneSize(d.width);
        }
        m_sizes.dictHeight = toPaneSize(d.height);
        m_dictFill = true;
        return;
    }
    m_rightVis = false;
    m_spltKanjiVis = false;
    if (m_kanjiVis) {
        m_sizes.kanjiWidth = toPaneSize(currentRect(Pane::Kanji).width);
        m_kanjiFill = true;
    } else if (m_inputVis) {
        m_spltInputVis = false;
        m_inputFill = true;
    }
}

void PaneLayout::hide(Pane p) noexcept {
    switch (p) {
    case Pane::Input:
        hideInput();
        break;
    case Pane::Kanji:
        hideKanji();
        break;
    case Pane::Dict:
        hideDict();
        break;
    case Pane::Study:
        hideStudy();
        break;
    }
}

void PaneLayout::show(Pane p) noexcept {
    switch (p) {
    case Pane::Input:
        m_inputFill = false;
        m_inputH = m_sizes.inputHeight;
        m_inputVis = true;
        // With nothing else shown, Input fills the area and gets no splitter.
        if (m_kanjiVis || m_rightVis) {
            m_spltInputVis = true;
        } else {
            m_inputFill = true;
        }
        break;
    case Pane::Kanji:
        // Showing a pane returns a filling Input to the top at its remembered height, so the new
        // pane has room below.
        restoreInputAtTop();
        m_kanjiVis = true;
        if (m_rightVis) {
            m_kanjiFill = false;
            m_kanjiW = m_sizes.kanjiWidth;
            m_spltKanjiVis = true;
        } else {
            m_kanjiFill = true;
        }
        break;
    case Pane::Dict:
        restoreInputAtTop();
        restoreKanjiAtLeft();
        m_dictFill = false;
        m_dictH = m_sizes.dictHeight;
        // With Study shown, the Dictionary docks above it with the splitter. Otherwise it is alone
        // in a newly shown right-hand pane and fills it.
        if (m_studyVis) {
            m_spltDictVis = true;
        } else {
            m_rightVis = true;
            m_dictFill = true;
        }
        m_dictVis = true;
        break;
    case Pane::Study:
        restoreInputAtTop();
        restoreKanjiAtLeft();
        if (m_dictVis) {
            m_dictFill = false;
            m_dictH = m_sizes.dictHeight;
            m_studyVis = true;
            m_spltDictVis = true;
        } else {
            m_rightVis = true;
            m_studyVis = true;
        }
        break;
    }
}

void PaneLayout::maximise(Pane p) noexcept {
    // Each list gives the panes the maximise button hides. Only the Input Area's list includes
    // every other pane.
    static constexpr std::array<Pane, 3> kInput{Pane::Kanji, Pane::Dict, Pane::Study};
    static constexpr std::array<Pane, 2> kKanji{Pane::Dict, Pane::Study};
    static constexpr std::array<Pane, 2> kDict{Pane::Kanji, Pane::Study};
    static constexpr std::array<Pane, 2> kStudy{Pane::Kanji, Pane::Dict};
    // The order matters. Maximising Kanji hides Dict first, and then hiding Study finds the
    // right-hand pane empty and makes Kanji fill.
    auto hideShown = [this](auto const& panes) {
        for (Pane q : panes) {
            if (isShown(q)) {
                hide(q);
            }
        }
    };
    switch (p) {
    case Pane::Input:
        hideShown(kInput);
        break;
    case Pane::Kanji:
        hideShown(kKanji);
        break;
    case Pane::Dict:
        hideShown(kDict);
        break;
    case Pane::Study:
        hideShown(kStudy);
        break;
    }
}

void PaneLayout::showAll() noexcept {
    // The order Input, Kanji, Dict, Study lets each show find the panes it docks against already
    // restored.
    for (Pane p : kAllPanes) {
        if (!isShown(p)) {
            show(p);
        }
    }
}

void PaneLayout::dragSplitter(Splitter s, int position) noexcept {
    const PaneArrangement a = arrange();
    switch (s) {
    case Splitter::Input:
        if (m_inputVis && !m_inputFill) {
            // Input sits at y 0, so the boundary position is its new height directly.
            m_inputH = clampPosition(position, m_areaH, kInputSplitter);
        }
        break;
    case Splitter::Kanji:
        if (m_kanjiVis && !m_kanjiFill) {
            // Kanji sits at x 0, so the boundary position is its new width directly.
            m_kanjiW = clampPosition(position, m_areaW, kKanjiSplitter);
        }
        break;
    case Splitter::Dict:
        if (m_dictVis && !m_dictFill) {
            // The Dictionary is clamped against the right-hand pane's height, since its position
            // is relative to that pane.
            m_dictH = clampPosition(position, a.dictStudy.height, kDictSplitter);
        }
        break;
    }
}

void PaneLayout::splitterMoved(Splitter s) noexcept {
    const PaneArrangement a = arrange();
    switch (s) {
    case Splitter::Input:
        m_sizes.inputHeight = toPaneSize(a.input.height);
        if (m_kanjiVis) {
            // Moving the Input boundary changes the height left to the Kanji pane, so that height
            // is recorded too.
            m_sizes.kanjiHeight = toPaneSize(a.kanji.height);
        }
        break;
    case Splitter::Kanji:
        m_sizes.kanjiWidth = toPaneSize(a.kanji.width);
        if (m_rightVis) {
            // The Dictionary's remembered width is taken from the whole right-hand pane beside the
            // Kanji pane.
            m_sizes.dictWidth = toPaneSize(a.dictStudy.width);
        }
        break;
    case Splitter::Dict:
        if (m_dictVis) {
            m_sizes.dictHeight = toPaneSize(a.dict.height);
        }
        break;
    }
}

void PaneLayout::resizeArea(int areaWidth, int areaHeight, bool starting) noexcept {
    m_areaW = std::max(0, areaWidth);
    m_areaH = std::max(0, areaHeight);
    if (starting) {
        // The area is updated, but the remembered sizes stay as stored.
        return;
    }
    const PaneArrangement a = arrange();
    // A new area size changes only the dimensions that stretch with it; docked heights and widths
    // keep their working values.
    if (m_kanjiVis) {
        m_sizes.kanjiHeight = toPaneSize(a.kanji.height);
    }
    if (m_dictVis) {
        m_sizes.dictWidth = toPaneSize(a.dict.width);
    }
}

} // namespace lexi::app
