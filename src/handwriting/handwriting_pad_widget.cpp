/*
 * Builds the Draw Kanji panel: a square canvas that turns left-button presses, moves and releases
 * into DrawingPad strokes, Undo Stroke and Clear buttons, a hint label, and a fixed grid of
 * kPadCandidates candidate buttons. The canvas calls showState after each press and release, and
 * the two buttons change the pad and then call showState too. showState then refreshes the
 * candidates, the hint and the button states from the pad. Clicking a candidate or typing its
 * digit emits insertRequested and clears the pad; right-clicking a candidate emits
 * kanjiInfoRequested. The widget owns both the recognizer and the pad built on it.
 */
#include "handwriting/handwriting_pad_widget.h"

#include "handwriting/zinnia_recognizer.h"

#include "jtext/qt_text.h"

#include <QGridLayout>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QMouseEvent>
#include <QPainter>
#include <QPainterPath>
#include <QPushButton>
#include <QToolButton>
#include <QVBoxLayout>

#include <algorithm>
#include <functional>

namespace lexi::handwriting {

namespace {

constexpr int kCandidateColumns = 5;
constexpr int kCandidateSize = 40;
constexpr int kCandidatePixels = 24; // the kanji's size on its button
constexpr int kCanvasHint = 240;     // the canvas's preferred side in pixels
constexpr int kCanvasMinimum = 120;
constexpr double kInkWidth = 8.0; // canvas units

const QString kDrawHint = QStringLiteral("Draw a kanji, stroke by stroke.");

// The square where a canvas of width x height shows the kanji canvas.
QRectF drawingSquare(const QSize& size) {
    // The shorter side, at least 1 so toInk never divides by zero; a 300 x 200 canvas gets a
    // 200-pixel square at (50, 0).
    const double side = std::max(1, std::min(size.width(), size.height()));
    return {(size.width() - side) / 2.0, (size.height() - side) / 2.0, side, side};
}

// The smooth path through a stroke's points: straight to the first middle,
// then curves through each point to the middle of the next segment.
QPainterPath inkPath(const InkStroke& stroke, const QRectF& square) {
    const double scale = square.width() / kCanvasSize;
    auto at = [&](const InkPoint& p) {
        return QPointF(square.left() + p.x * scale, square.top() + p.y * scale);
    };
    // front() needs a non-empty stroke: every stroke begins with one point, and paintEvent checks
    // the current stroke first.
    QPainterPath path(at(stroke.front()));
    if (stroke.size() == 1) {
        path.lineTo(at(stroke.front())); // a dot, drawn by the round cap
        return path;
    }
    // Each inner point is a control point and each curve ends midway to the next point, so for A B
    // C D the path runs from A through B to mid(B,C), through C to mid(C,D), then straight to D;
    // two points give a single straight line.
    for (std::size_t i = 1; i + 1 < stroke.size(); ++i) {
        const QPointF here = at(stroke[i]);
        path.quadTo(here, (here + at(stroke[i + 1])) / 2.0);
    }
    path.lineTo(at(stroke.back()));
    return path;
}

// pnlDrawCanvas: paints the pad's ink and turns presses, moves and releases
// of the left button (pens and touches arrive as such) into its strokes.
class DrawingCanvas final : public QWidget {
  public:
    // changed is called after each press and each finished stroke, so the owner can refresh from
    // the pad.
    DrawingCanvas(DrawingPad& pad, std::function<void()> changed, QWidget* parent)
        : QWidget(parent), m_pad(pad), m_changed(std::move(changed)) {
        setObjectName(QStringLiteral("pnlDrawCanvas"));
        setAccessibleName(QStringLiteral("Drawing area"));
        setAccessibleDescription(kDrawHint);
        setFocusPolicy(Qt::StrongFocus);
        setCursor(Qt::CrossCursor);
        // As tall as it is wide where the layout allows; the ink's square is
        // centred in whatever it gets.
        QSizePolicy policy(QSizePolicy::Expanding, QSizePolicy::Preferred);
        // Together with heightForWidth below, this asks the layout for a square widget.
        policy.setHeightForWidth(true);
        setSizePolicy(policy);
        setMinimumSize(kCanvasMinimum, kCanvasMinimum);
        // paintEvent fills the whole rect itself, so Qt need not clear the background first.
        setAttribute(Qt::WA_OpaquePaintEvent);
    }

    QSize sizeHint() const override { return {kCanvasHint, kCanvasHint}; }
    bool hasHeightForWidth() const override { return true; }
    int heightForWidth(int width) const override { return width; }

  protected:
    void mousePressEvent(QMouseEvent* event) override {
        if (event->button() != Qt::LeftButton) {
            // Ignored so that other buttons reach the parent, for example the right-click of the
            // widget around it.
            event->ignore();
            return;
        }
        const QRectF square = drawingSquare(size());
        // A press outside the square starts nothing, so the moves and the release that follow find
        // no stroke being drawn.
        if (!square.contains(event->position())) {
            return;
        }
        m_pad.beginStroke(toInk(event->position()));
        // Called even when beginStroke refuses, so the hint can show the limit that was reached.
        m_changed(); // a refused stroke shows why
        update();
    }

    void mouseMoveEvent(QMouseEvent* event) override {
        if (m_pad.drawing()) {
            m_pad.extendStroke(toInk(event->position()));
            update();
        }
    }

    void mouseReleaseEvent(QMouseEvent* event) override {
        if (event->button() == Qt::LeftButton && m_pad.drawing()) {
            // The release point is added first so the stroke ends where the pointer let go;
            // extendStroke drops it if it falls in the last canvas point.
            m_pad.extendStroke(toInk(event->position()));
            m_pad.endStroke();
            m_changed();
            update();
        }
    }

    void paintEvent(QPaintEvent*) override {
        QPainter painter(this);
        // The margins beside the square are painted too, as the widget is marked opaque.
        painter.fillRect(rect(), palette().color(QPalette::Window));
        const QRectF square = drawingSquare(size());
        painter.fillRect(square, Qt::white);
        painter.setRenderHint(QPainter::Antialiasing);

        // Guides: the middle lines, dashed, and the square's edge.
        QPen guide(QColor(200, 200, 200), 1.0, Qt::DashLine);
        // A cosmetic pen stays 1 pixel wide however the painter is scaled.
        guide.setCosmetic(true);
        painter.setPen(guide);
        painter.drawLine(QPointF(square.center().x(), square.top()),
                         QPointF(square.center().x(), square.bottom()));
        painter.drawLine(QPointF(square.left(), square.center().y()),
                         QPointF(square.right(), square.center().y()));
        guide.setStyle(Qt::SolidLine);
        guide.setColor(QColor(160, 160, 160));
        painter.setPen(guide);
        // Moved in by half a pixel so the 1-pixel frame lies inside the square.
        painter.drawRect(square.adjusted(0.5, 0.5, -0.5, -0.5));

        // The pen width is kInkWidth canvas units turned into pixels, so the ink keeps its weight
        // at any canvas size.
        QPen ink(Qt::black, kInkWidth * square.width() / kCanvasSize, Qt::SolidLine, Qt::RoundCap,
                 Qt::RoundJoin);
        painter.setPen(ink);
        painter.setBrush(Qt::NoBrush);
        for (const InkStroke& stroke : m_pad.ink()) {
            painter.drawPath(inkPath(stroke, square));
        }
        if (m_pad.drawing() && !m_pad.currentStroke().empty()) {
            painter.drawPath(inkPath(m_pad.currentStroke(), square));
        }
        if (hasFocus()) {
            QPen focus(palette().color(QPalette::Highlight), 2.0);
            focus.setCosmetic(true);
            painter.setPen(focus);
            // The focus frame is drawn last so no ink covers it.
            painter.drawRect(square.adjusted(1, 1, -1, -1));
        }
    }

    void focusInEvent(QFocusEvent* event) override {
        QWidget::focusInEvent(event);
        // Repaints to show or hide the focus frame.
        update();
    }

    void focusOutEvent(QFocusEvent* event) override {
        QWidget::focusOutEvent(event);
        update();
    }

  private:
    // A position on the widget in canvas units, held to the square.
    InkPoint toInk(const QPointF& pos) const {
        const QRectF square = drawingSquare(size());
        // Pixels to canvas units, the inverse of inkPath's scale; the square's side is at least 1.
        const double scale = kCanvasSize / square.width();
        // A drag past the square's edge still extends the stroke, held to the border in canvas
        // units.
        auto held = [](double v) { return std::clamp(v, 0.0, double(kCanvasSize)); };
        return InkPoint{held((pos.x() - square.left()) * scale),
                        held((pos.y() - square.top()) * scale)};
    }

    DrawingPad& m_pad;
    std::function<void()> m_changed;
};

} // namespace

// The default pad uses a ZinniaRecognizer made from ZinniaSetupFromEnvironment's setup.
HandwritingPadWidget::HandwritingPadWidget(QWidget* parent)
    : HandwritingPadWidget(std::make_unique<ZinniaRecognizer>(ZinniaSetupFromEnvironment()),
                           parent) {}

HandwritingPadWidget::HandwritingPadWidget(std::unique_ptr<StrokeRecognizer> recognizer,
                                           QWidget* parent)
    : QWidget(parent), m_recognizer(std::move(recognizer)),
      m_pad(std::make_unique<DrawingPad>(*m_recognizer)) {
    setObjectName(QStringLiteral("pnlDraw"));
    setAccessibleName(QStringLiteral("Draw Kanji"));
    buildControls();
    // Sets the first hint and disables the empty candidate buttons and both stroke buttons.
    showState();
}

HandwritingPadWidget::~HandwritingPadWidget() = default;

void HandwritingPadWidget::buildControls() {
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(2, 2, 2, 2);
    layout->setSpacing(4);

    // The canvas's callback is showState, so each press and stroke refreshes the panel.
    m_canvas = new DrawingCanvas(
        *m_pad, [this] { showState(); }, this);
    layout->addWidget(m_canvas);

    auto* row = new QHBoxLayout;
    m_btnUndo = new QPushButton(QStringLiteral("Undo Stroke"), this);
    m_btnUndo->setObjectName(QStringLiteral("btnUndoStroke"));
    m_btnUndo->setAccessibleName(m_btnUndo->text());
    m_btnUndo->setToolTip(QStringLiteral("Remove the last stroke"));
    connect(m_btnUndo, &QPushButton::clicked, this, &HandwritingPadWidget::undoStroke);
    m_btnClear = new QPushButton(QStringLiteral("Clear"), this);
    m_btnClear->setObjectName(QStringLiteral("btnClearStrokes"));
    m_btnClear->setAccessibleName(m_btnClear->text());
    m_btnClear->setToolTip(QStringLiteral("Remove every stroke"));
    connect(m_btnClear, &QPushButton::clicked, this, &HandwritingPadWidget::clearStrokes);
    row->addWidget(m_btnUndo);
    row->addWidget(m_btnClear);
    row->addStretch(1);
    layout->addLayout(row);

    m_hint = new QLabel(this);
    m_hint->setObjectName(QStringLiteral("lblDrawHint"));
    m_hint->setWordWrap(true);
    m_hint->setTextFormat(Qt::PlainText);
    layout->addWidget(m_hint);

    auto* grid = new QGridLayout;
    grid->setSpacing(2);
    QFont kanjiFont(QStringLiteral("Noto Sans CJK JP"));
    kanjiFont.setPixelSize(kCandidatePixels);
    // Every candidate button is made once here, and showState fills or empties each one.
    for (int i = 0; i < int(kPadCandidates); ++i) {
        auto* b = new QToolButton(this);
        const int n = i + 1;
        b->setObjectName(QStringLiteral("btnCandidate%1").arg(n));
        b->setFont(kanjiFont);
        b->setFixedSize(kCandidateSize, kCandidateSize);
        b->setFocusPolicy(Qt::StrongFocus);
        b->setContextMenuPolicy(Qt::CustomContextMenu);
        // n is 1-based, matching chooseCandidate, kanjiInfoFor and candidateButton.
        connect(b, &QToolButton::clicked, this, [this, n] { chooseCandidate(n); });
        connect(b, &QToolButton::customContextMenuRequested, this, [this, n] { kanjiInfoFor(n); });
        grid->addWidget(b, i / kCandidateColumns, i % kCandidateColumns);
        m_candidates[std::size_t(i)] = b;
    }
    // An empty stretching column to the right keeps the buttons packed at the left.
    grid->setColumnStretch(kCandidateColumns, 1);
    layout->addLayout(grid);
    layout->addStretch(1);

    // Tab: the canvas, the candidates in order, then the two buttons.
    QWidget* previous = m_canvas;
    // Tab order runs from the canvas through the candidates in order, then to the two buttons.
    for (QToolButton* b : m_candidates) {
        setTabOrder(previous, b);
        previous = b;
    }
    setTabOrder(previous, m_btnUndo);
    setTabOrder(m_btnUndo, m_btnClear);
}

QToolButton* HandwritingPadWidget::candidateButton(int n) const {
    // n is 1-based; anything outside 1 to kPadCandidates gives nullptr.
    if (n < 1 || n > int(kPadCandidates)) {
        return nullptr;
    }
    return m_candidates[std::size_t(n - 1)];
}

void HandwritingPadWidget::undoStroke() {
    m_pad->undoStroke();
    showState();
    // The canvas must be repainted here because the ink changed outside its own events.
    m_canvas->update();
}

void HandwritingPadWidget::clearStrokes() {
    m_pad->clear();
    showState();
    m_canvas->update();
}

void HandwritingPadWidget::showState() {
    const Candidates& candidates = m_pad->candidates();
    for (std::size_t i = 0; i < m_candidates.size(); ++i) {
        QToolButton* b = m_candidates[i];
        const int n = int(i) + 1;
        if (i < candidates.size()) {
            const QString kanji = jtext::toQString(candidates[i].kanji);
            b->setText(kanji);
            b->setAccessibleName(kanji);
            // Only the first ten candidates have a key, and the tenth uses 0: n = 10 gives "(key
            // 0)", matching keyPressEvent.
            const QString key = n <= 10 ? QStringLiteral(" (key %1)").arg(n % 10) : QString();
            const QString tip =
                QStringLiteral("Click to insert %1%2; right-click to list it in Kanji Info")
                    .arg(kanji, key);
            b->setToolTip(tip);
            b->setAccessibleDescription(tip);
            b->setEnabled(true);
        } else {
            b->setText(QString());
            b->setAccessibleName(QString());
            b->setToolTip(QString());
            b->setAccessibleDescription(QString());
            b->setEnabled(false);
        }
    }

    // Only one hint shows at a time, in this order: a recognizer problem, the stroke limit, the
    // point limit, then no match.
    QString hint = kDrawHint;
    if (!m_pad->problem().empty()) {
        hint = QString::fromStdString(m_pad->problem());
    } else if (m_pad->limit() == PadLimit::TooManyStrokes) {
        hint = QStringLiteral("A kanji holds at most %1 strokes: Undo Stroke or Clear.")
                   .arg(kMaxStrokes);
    } else if (m_pad->limit() == PadLimit::TooManyPoints) {
        hint = QStringLiteral("A kanji holds at most %1 points: Undo Stroke or Clear.")
                   .arg(kMaxPoints);
    } else if (!m_pad->ink().empty() && candidates.empty()) {
        hint = QStringLiteral("No kanji looks like this drawing.");
    }
    m_hint->setText(hint);
    m_hint->setAccessibleName(hint);

    // Undo and Clear are enabled only while finished strokes exist; a stroke still being drawn
    // does not count.
    const bool any = !m_pad->ink().empty();
    m_btnUndo->setEnabled(any);
    m_btnClear->setEnabled(any);
}

void HandwritingPadWidget::chooseCandidate(int n) {
    const Candidates& candidates = m_pad->candidates();
    if (n < 1 || n > int(candidates.size())) {
        return;
    }
    // A copy is needed because clearStrokes empties the candidates the reference points into.
    const jtext::SjisBytes kanji = candidates[std::size_t(n - 1)].kanji;
    // The next character starts on a clean pad.
    clearStrokes();
    // Focus moves to the canvas because the button just used becomes disabled once the pad is
    // cleared.
    m_canvas->setFocus(Qt::OtherFocusReason);
    emit insertRequested(kanji);
}

void HandwritingPadWidget::kanjiInfoFor(int n) {
    const Candidates& candidates = m_pad->candidates();
    if (n < 1 || n > int(candidates.size())) {
        return;
    }
    emit kanjiInfoRequested(candidates[std::size_t(n - 1)].kanji);
}

void HandwritingPadWidget::keyPressEvent(QKeyEvent* event) {
    // The keypad flag is masked off, so the digits on the number pad count as well.
    const Qt::KeyboardModifiers mods = event->modifiers() & ~Qt::KeypadModifier;
    const int key = event->key();
    if (mods == Qt::NoModifier && key >= Qt::Key_0 && key <= Qt::Key_9) {
        const int digit = key - Qt::Key_0;
        // 0 chooses the tenth candidate; a digit beyond the candidates listed does nothing in
        // chooseCandidate.
        chooseCandidate(digit == 0 ? 10 : digit);
        event->accept();
        return;
    }
    // Any other key goes to QWidget's own handling.
    QWidget::keyPressEvent(event);
}

} // namespace lexi::handwriting
