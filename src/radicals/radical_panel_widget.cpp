/*
 * Builds the radical lookup panel from two parts. A toolbar holds the clear button, the match
 * limit and the preview images. A table area holds a child panel with one tool button per radical
 * table entry, moved by a vertical scroll bar. Clicking a radical updates the selection,
 * intersects the selected kanji lists up to the match limit and emits searchRequested. Building
 * can wait until the panel is shown, and the layout reruns on each resize. RadicalSplitterWidget
 * is a drag bar that sets the panel's fixed height, clamped so that the widgets above keep a strip
 * and the panel stays inside its pane.
 */
#include "radicals/radical_panel_widget.h"

#include "radicals/radical_layout.h"

#include "jtext/qt_text.h"
#include "widgets/control_names_widget.h"

#include <QApplication>
#include <QFontMetricsF>
#include <QHBoxLayout>
#include <QIconEngine>
#include <QLabel>
#include <QMouseEvent>
#include <QPainter>
#include <QScrollBar>
#include <QSpinBox>
#include <QStyle>
#include <QToolButton>
#include <QVBoxLayout>
#include <QWheelEvent>

#include <algorithm>

namespace lexi::radicals {

namespace {

constexpr int kIconSize = 17;
// These are the default and the upper bound of the Max Matches spin box; the lower bound is 1.
constexpr int kMaxRadMatchDefault = 200;
constexpr int kMaxRadMatchLimit = 9000;

// CJK fonts put the ideographic em box from 0.12 em below the baseline to
// 0.88 em above it; the glyph is placed by that box, not by its ink, so that
// forms drawn in one half of the box (the two kozato forms) stay there.
constexpr qreal kEmBoxAscent = 0.88;

// Draws a radical's character to fill a square: the font's em box centred
// in the rectangle, in black (grey when disabled).
class GlyphIconEngine final : public QIconEngine {
  public:
    explicit GlyphIconEngine(QString text) : m_text(std::move(text)) {}

    void paint(QPainter* painter, const QRect& rect, QIcon::Mode mode, QIcon::State) override {
        // The em is the shorter side, so the glyph also fits a rectangle that is not square; the
        // pixel size is kept at 1 or more for an empty rectangle.
        const int em = std::min(rect.width(), rect.height());
        QFont font(QStringLiteral("Noto Sans CJK JP"));
        font.setPixelSize(std::max(em, 1));
        font.setStyleStrategy(QFont::PreferAntialias);
        const QFontMetricsF metrics(font);
        const qreal advance = metrics.horizontalAdvance(m_text);
        const qreal x = rect.x() + (rect.width() - advance) / 2.0;
        // The em box is centred vertically: in a 17-pixel square its top is at y 0 and the
        // baseline at 0.88 * 17, about 14.96.
        const qreal baseline = rect.y() + (rect.height() - em) / 2.0 + kEmBoxAscent * em;
        painter->save();
        painter->setRenderHint(QPainter::TextAntialiasing);
        painter->setFont(font);
        painter->setPen(mode == QIcon::Disabled ? QColor(Qt::gray) : QColor(Qt::black));
        painter->drawText(QPointF(x, baseline), m_text);
        painter->restore();
    }

    QPixmap pixmap(const QSize& size, QIcon::Mode mode, QIcon::State state) override {
        return scaledPixmap(size, mode, state, 1.0);
    }

    // size is in device pixels; scale is the device pixel ratio.
    QPixmap scaledPixmap(const QSize& size, QIcon::Mode mode, QIcon::State state,
                         qreal scale) override {
        // The pixmap holds size in device pixels but is painted in logical units, so a 34x34
        // pixmap at scale 2 paints a 17x17 rectangle.
        QPixmap pm(size);
        pm.setDevicePixelRatio(scale);
        pm.fill(Qt::transparent);
        QPainter painter(&pm);
        paint(&painter, QRect(QPoint(0, 0), (QSizeF(size) / scale).toSize()), mode, state);
        return pm;
    }

    QIconEngine* clone() const override { return new GlyphIconEngine(m_text); }
    QString key() const override { return QStringLiteral("lexidori-radical"); }

  private:
    QString m_text;
};

// Names a control, says what a person hears for it (the tip when no name is
// given; labels are heard by their text) and gives it its tooltip and
// status-bar hint.
template <typename W>
W* named(W* widget, const char* name, const QString& tip = {}, const QString& status = {},
         const QString& spoken = {}) {
    // When no spoken name is given, the tip is used for it, so a toolbar control is heard by its
    // tooltip.
    widgets::Named(widget, name, spoken.isEmpty() ? tip : spoken);
    if (!tip.isEmpty()) {
        widgets::SetHints(widget, tip, status);
    }
    return widget;
}

} // namespace

QIcon radicalIcon(const RadicalEntry& e) {
    return QIcon(new GlyphIconEngine(QString::fromUtf8(e.character)));
}

RadicalPanelWidget::RadicalPanelWidget(QWidget* parent) : QWidget(parent) {
    named(this, "pnlRad", {}, {}, QStringLiteral("Radical Lookup"));
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    buildToolbar();
    // buildToolbar creates the toolbar without placing it in a layout. It is found here by its
    // object name, so the two names must match.
    layout->addWidget(findChild<QWidget*>(QStringLiteral("pnlRadToolBar")));

    m_table = named(new QWidget(this), "pnlRadTable", {}, {}, QStringLiteral("Radicals"));
    // The filter passes resizes to layOutButtons and wheel turns to the scroll bar.
    m_table->installEventFilter(this);
    m_buttonPanel =
        named(new QWidget(m_table), "pnlRadButtons", {}, {}, QStringLiteral("Radical buttons"));
    m_scroll = named(new QScrollBar(Qt::Vertical, m_table), "radScroll", {}, {},
                     QStringLiteral("Scroll radicals"));
    m_scroll->hide();
    // The scroll value moves the button panel up inside the table area, which clips it; a value of
    // 42 shifts it up by two rows.
    connect(m_scroll, &QScrollBar::valueChanged, this,
            [this](int value) { m_buttonPanel->move(0, -value); });
    layout->addWidget(m_table, 1);
}

void RadicalPanelWidget::buildToolbar() {
    auto* bar =
        named(new QWidget(this), "pnlRadToolBar", {}, {}, QStringLiteral("Radical Lookup toolbar"));
    auto* row = new QHBoxLayout(bar);
    row->setContentsMargins(2, 1, 2, 1);
    row->setSpacing(2);

    m_btnClear = named(new QToolButton(bar), "btnClearRadSel", QStringLiteral("Clear Selections"),
                       QStringLiteral("Unselect all radicals..."));
    m_btnClear->setAutoRaise(true);
    m_btnClear->setIcon(style()->standardIcon(QStyle::SP_DialogResetButton));
    connect(m_btnClear, &QToolButton::clicked, this, &RadicalPanelWidget::clearSelections);
    row->addWidget(m_btnClear);

    m_spnMax = named(new QSpinBox(bar), "spnMaxRadMatch", QStringLiteral("Max Matches"),
                     QStringLiteral("Maximum number of kanji to find for radicals..."));
    m_spnMax->setRange(1, kMaxRadMatchLimit);
    m_spnMax->setSingleStep(5);
    m_spnMax->setValue(kMaxRadMatchDefault);
    row->addWidget(m_spnMax);

    m_lblSelRad = named(new QLabel(QStringLiteral("Select Radicals..."), bar), "lblSelRad");
    row->addWidget(m_lblSelRad);
    for (int i = 0; i < kPreviewCount; ++i) {
        auto* image = new QLabel(bar);
        const QString name = QStringLiteral("radI%1").arg(i + 1);
        image->setObjectName(name);
        image->setFixedSize(kPreviewSize, kPreviewSize);
        image->hide();
        row->addWidget(image);
        m_previews[static_cast<std::size_t>(i)] = image;
    }
    row->addStretch(1);
}

int RadicalPanelWidget::maxMatches() const {
    return m_spnMax->value();
}

void RadicalPanelWidget::setMaxMatches(int count) {
    m_spnMax->setValue(count);
}

void RadicalPanelWidget::setRadicalKanji(jtext::SjisBytes radicalKanji) {
    m_radicalKanji = std::move(radicalKanji);
}

QToolButton* RadicalPanelWidget::radicalButton(int n) const {
    if (n < 1 || n > static_cast<int>(m_buttons.size()))
        return nullptr;
    return m_buttons[static_cast<std::size_t>(n - 1)];
}

void RadicalPanelWidget::buildButtons(const RadicalMeanings& meanings) {
    // Rebuilding discards the selection and all old buttons. The table comes from the selection,
    // so the entry numbers n match the ones setButton and PreviewEntries use.
    m_selection.clear();
    qDeleteAll(m_buttons);
    m_buttons.clear();
    const RadicalTable table = m_selection.table();
    for (int n = 1; n <= kRadicalEntryCount; ++n) {
        const RadicalEntry& e = entryOf(table, n);
        auto* b = new QToolButton(m_buttonPanel);
        const QString name = QStringLiteral("btnRad%1").arg(n);
        b->setObjectName(name);
        b->setFixedSize(kRadicalButtonSize, kRadicalButtonSize);
        b->setAutoRaise(true);
        b->setFocusPolicy(Qt::NoFocus);
        // Radical entries become checkable icon buttons. Every other entry becomes a disabled
        // stroke-count header that shows its number as text.
        if (isRadical(e)) {
            b->setAccessibleName(QString::fromUtf8(e.character));
            b->setCheckable(true);
            b->setIcon(radicalIcon(e));
            b->setIconSize(QSize(kIconSize, kIconSize));
            connect(b, &QToolButton::clicked, this,
                    [this, n](bool down) { radicalButtonClicked(n, down); });
        } else {
            b->setText(QString::number(strokeCount(e)));
            const int strokes = strokeCount(e);
            b->setAccessibleName(strokes == 1 ? QStringLiteral("1 stroke")
                                              : QStringLiteral("%1 strokes").arg(strokes));
            b->setToolTip(QStringLiteral("Stroke Count"));
            b->setStatusTip(QStringLiteral("Stroke Count"));
            b->setEnabled(false);
        }
        // The explicit show is needed because the buttons are added to a panel that may already be
        // shown, where new children stay hidden.
        b->show();
        m_buttons.push_back(b);
    }
    // Hints, layout and preview all read the freshly built m_buttons and the cleared selection, so
    // they run last.
    setMeanings(meanings);
    layOutButtons();
    updatePreview();
}

void RadicalPanelWidget::buildButtonsWhenShown(const RadicalMeanings& meanings) {
    // A hidden panel only drops the selection and unchecks the existing buttons now. The meanings
    // wait in m_buttonsToBuild until showEvent rebuilds with them.
    if (isVisible()) {
        buildButtons(meanings);
        return;
    }
    m_selection.clear();
    for (QToolButton* b : m_buttons) {
        if (b->isCheckable()) {
            const QSignalBlocker block(b);
            b->setChecked(false);
        }
    }
    updatePreview();
    m_buttonsToBuild = meanings;
}

void RadicalPanelWidget::showEvent(QShowEvent* event) {
    if (m_buttonsToBuild) {
        // The optional is reset before building. Otherwise setMeanings inside buildButtons would
        // only store the meanings again and leave a rebuild pending.
        const RadicalMeanings meanings = std::move(*m_buttonsToBuild);
        m_buttonsToBuild.reset();
        buildButtons(meanings);
    }
    QWidget::showEvent(event);
}

void RadicalPanelWidget::setMeanings(const RadicalMeanings& meanings) {
    // While a rebuild is pending, the new meanings replace the pending ones, and the current
    // buttons keep their old hints until the panel is shown.
    if (m_buttonsToBuild) {
        m_buttonsToBuild = meanings;
        return;
    }
    const RadicalTable table = m_selection.table();
    for (int n = 1; n <= static_cast<int>(m_buttons.size()); ++n) {
        // Entries with ordinal 0 get no hint; ordinal k reads meanings[k - 1], so ordinal 1 reads
        // index 0.
        const int ordinal = radicalOrdinal(table, n);
        if (ordinal == 0)
            continue;
        const std::string& meaning = meanings.meanings[static_cast<std::size_t>(ordinal - 1)];
        const QString hint = jtext::toQString(RadicalHint(meaning));
        QToolButton* b = m_buttons[static_cast<std::size_t>(n - 1)];
        widgets::SetHints(b, hint);
    }
}

void RadicalPanelWidget::radicalButtonClicked(int n, bool down) {
    m_selection.setButton(n, down);
    // When IntersectSelected gives nothing, no search is requested, but the preview still follows
    // the new selection.
    const auto kanji = IntersectSelected(m_selection, m_radicalKanji, maxMatches());
    if (kanji)
        emit searchRequested(*kanji);
    updatePreview();
}

void RadicalPanelWidget::clearSelections() {
    // Unchecks the buttons with signals blocked, then clears the selection so the two agree. No
    // search is emitted.
    for (QToolButton* b : m_buttons) {
        if (b->isCheckable()) {
            const QSignalBlocker block(b);
            b->setChecked(false);
        }
    }
    m_selection.clear();
    updatePreview();
}

void RadicalPanelWidget::updatePreview() {
    // Everything is hidden first, so previews of deselected radicals disappear; the label is shown
    // only when there are no entries.
    m_lblSelRad->hide();
    for (QLabel* image : m_previews)
        image->hide();
    const std::vector<int> entries = PreviewEntries(m_selection, kPreviewCount);
    const qreal ratio = devicePixelRatioF();
    for (std::size_t i = 0; i < entries.size(); ++i) {
        const QIcon icon = radicalIcon(entryOf(m_selection.table(), entries[i]));
        m_previews[i]->setPixmap(icon.pixmap(QSize(kPreviewSize, kPreviewSize), ratio));
        m_previews[i]->setAccessibleName(
            QString::fromUtf8(entryOf(m_selection.table(), entries[i]).character));
        m_previews[i]->show();
    }
    if (entries.empty())
        m_lblSelRad->show();
}

void RadicalPanelWidget::layOutButtons() {
    // This hinted width is what LayoutRadicalPanel reserves at the right edge when scrolling is
    // needed.
    const int scrollWidth = m_scroll->sizeHint().width();
    const RadicalPanelLayout layout = LayoutRadicalPanel(
        static_cast<int>(m_buttons.size()), m_table->width(), m_table->height(), scrollWidth);
    // The value is reset to 0 so that the panel, placed at y 0 below, matches the bar after every
    // relayout.
    m_scroll->setValue(0);
    m_buttonPanel->setGeometry(0, 0, layout.buttonsWidth, layout.buttonsHeight);
    for (std::size_t i = 0; i < m_buttons.size(); ++i)
        m_buttons[i]->move(layout.spots[i].x, layout.spots[i].y);
    m_scroll->setVisible(layout.scroll.visible);
    if (layout.scroll.visible) {
        m_scroll->setRange(0, layout.scroll.maximum);
        m_scroll->setPageStep(layout.scroll.pageStep);
        m_scroll->setSingleStep(layout.scroll.singleStep);
        // The bar spans the full table height at the right edge, over the strip that the narrower
        // layout left free.
        m_scroll->setGeometry(m_table->width() - scrollWidth, 0, scrollWidth, m_table->height());
    }
}

bool RadicalPanelWidget::eventFilter(QObject* watched, QEvent* event) {
    if (watched == m_table) {
        if (event->type() == QEvent::Resize) {
            layOutButtons();
        } else if (event->type() == QEvent::Wheel && m_scroll->isVisible()) {
            // Wheel events on the table go to the visible scroll bar and are consumed; without a
            // scroll bar they pass on as usual.
            QApplication::sendEvent(m_scroll, event);
            return true;
        }
    }
    return QWidget::eventFilter(watched, event);
}

// ---- spltRad ----

RadicalSplitterWidget::RadicalSplitterWidget(QWidget* panel, QWidget* parent)
    : QWidget(parent), m_panel(panel) {
    named(this, "spltRad", {}, {}, QStringLiteral("Radical Lookup splitter"));
    setFixedHeight(3);
    setCursor(Qt::SizeVerCursor);
    if (parent) {
        // Watching the parent area refits the panel whenever that area is resized.
        parent->installEventFilter(this);
    }
}

void RadicalSplitterWidget::setPanelHeight(int height) {
    // The requested height is kept unclamped. fitPanel clamps it, and later resizes refit from it,
    // so a height cut short by a small window comes back when the window grows.
    m_wanted = height;
    fitPanel();
}

int RadicalSplitterWidget::panelHeight() const {
    return m_wanted >= 0 ? m_wanted : m_panel->height();
}

int RadicalSplitterWidget::fitted(int wanted) const {
    // The least height is the panel's first layout item, the toolbar, so the toolbar stays whole.
    const int minimum = m_panel->layout() ? m_panel->layout()->itemAt(0)->sizeHint().height() : 0;
    const QWidget* area = parentWidget();
    if (!area || area->height() <= 0) {
        return std::max(minimum, wanted);
    }
    // The room the pane gives: a panel too high for it would push the area
    // past the pane's bottom (the area then is higher than what is seen).
    int room = area->height();
    if (const QWidget* pane = area->parentWidget()) {
        // A 400-pixel area at y 50 in a 420-pixel pane gives room 370.
        room = std::min(room, pane->height() - area->y());
    }
    // What sits above this bar keeps its least height (the list: a strip of
    // at least one radical button).
    int above = 0;
    if (const QLayout* layout = area->layout()) {
        for (int i = 0; i < layout->count(); ++i) {
            QLayoutItem* item = layout->itemAt(i);
            if (item->widget() == this) {
                break;
            }
            // Each non-empty item above counts at least one button's 21 pixels plus the spacing; a
            // negative spacing counts as 0.
            if (!item->isEmpty()) {
                above += std::max(item->minimumSize().height(), kRadicalButtonSize) +
                         std::max(0, layout->spacing());
            }
        }
    } else {
        above = kRadicalButtonSize;
    }
    // With room 370, a bar of 3 and one item above with minimum 0 and spacing 0, the maximum is
    // 370 - 3 - 21 = 346. It never drops below the minimum, so the clamp bounds stay ordered.
    const int maximum = std::max(minimum, room - height() - above);
    return std::clamp(wanted, minimum, maximum);
}

void RadicalSplitterWidget::fitPanel() {
    // The pane around the area is known once the area is placed in it.
    if (parentWidget() && parentWidget()->parentWidget() != m_watchedPane) {
        m_watchedPane = parentWidget()->parentWidget();
        m_watchedPane->installEventFilter(this);
    }
    if (m_wanted < 0) {
        m_wanted = m_panel->height();
    }
    const int fit = fitted(panelHeight());
    // The height is also applied while the panel is not yet fixed (minimum differs from maximum),
    // so the first fit pins it even at an unchanged height.
    if (fit != m_panel->height() || m_panel->minimumHeight() != m_panel->maximumHeight()) {
        applyHeight(fit);
    }
}

void RadicalSplitterWidget::applyHeight(int height) {
    m_panel->setFixedHeight(height);
    // Called while the area or its pane is being resized: the area's layout
    // has already placed the list and the panel at the old height, and would
    // only catch up on the next pass of the event loop (a frame could show
    // the panel hanging past the pane's bottom). Lay it out now.
    QWidget* area = parentWidget();
    if (area && area->isVisible() && area->layout()) {
        area->layout()->activate();
    }
}

bool RadicalSplitterWidget::eventFilter(QObject* watched, QEvent* event) {
    if ((watched == parentWidget() || watched == m_watchedPane) &&
        event->type() == QEvent::Resize) {
        fitPanel();
    }
    return QWidget::eventFilter(watched, event);
}

void RadicalSplitterWidget::mousePressEvent(QMouseEvent* event) {
    // The drag is measured from the press point and the height at press, in global coordinates, so
    // the bar moving during the drag does not skew it.
    m_pressY = event->globalPosition().toPoint().y();
    m_pressHeight = m_panel->height();
}

void RadicalSplitterWidget::mouseMoveEvent(QMouseEvent* event) {
    if (!(event->buttons() & Qt::LeftButton) || !parentWidget())
        return;
    // The list above keeps a strip of its own; the panel keeps its toolbar.
    m_wanted = fitted(m_pressHeight - (event->globalPosition().toPoint().y() - m_pressY));
    applyHeight(m_wanted);
}

} // namespace lexi::radicals
