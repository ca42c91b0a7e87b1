// The flashcard window.

#include "study/flashcard_dialog.h"

#include "jtext/qt_text.h"
#include "settings/font_qt.h"
#include "settings/ini_plus.h"
#include "widgets/control_names_widget.h"

#include <algorithm>
#include <utility>

#include <QFontMetrics>
#include <QFrame>
#include <QGuiApplication>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QResizeEvent>
#include <QScreen>
#include <QToolButton>
#include <QVBoxLayout>

namespace lexi::study {

namespace {

QString caption(CardStage stage) {
    const std::string_view text = OkButtonCaption(stage);
    return QString::fromLatin1(text.data(), static_cast<qsizetype>(text.size()));
}

// Buttons and labels are heard by their text; the bands and the toolbar get
// a spoken name of their own.
void name(QWidget* w, const char* n, const QString& spoken = {}) {
    widgets::Named(w, n, spoken);
}

QToolButton* flatButton(QWidget* parent, const char* objectName, const QString& text) {
    auto* b = new QToolButton(parent);
    name(b, objectName);
    b->setText(text);
    b->setAutoRaise(true);
    b->setToolButtonStyle(Qt::ToolButtonTextOnly);
    // The keys go to the window (any key advances a card), never to a button.
    b->setFocusPolicy(Qt::NoFocus);
    return b;
}

// A lowered band holding one centred label.
QLabel* band(QWidget* parent, QVBoxLayout* bands, const char* panelName, const char* labelName,
             const QString& spoken) {
    auto* panel = new QFrame(parent);
    name(panel, panelName, spoken);
    panel->setFrameShape(QFrame::Panel);
    panel->setFrameShadow(QFrame::Sunken);
    auto* layout = new QVBoxLayout(panel);
    layout->setContentsMargins(3, 3, 3, 3);
    auto* label = new QLabel(panel);
    name(label, labelName);
    label->setTextFormat(Qt::PlainText);
    label->setAlignment(Qt::AlignCenter);
    label->setWordWrap(true);
    QSizePolicy policy = label->sizePolicy();
    policy.setRetainSizeWhenHidden(true);
    label->setSizePolicy(policy);
    layout->addWidget(label);
    bands->addWidget(panel, 1);
    return label;
}

WindowRect toRect(const QRect& r) {
    return {r.left(), r.top(), r.width(), r.height()};
}

} // namespace

bool KeyAdvancesCard(const QKeyEvent& event) {
    if (event.isAutoRepeat() ||
        (event.modifiers() & (Qt::ControlModifier | Qt::AltModifier | Qt::MetaModifier))) {
        return false;
    }
    switch (event.key()) {
    case Qt::Key_Space:
    case Qt::Key_Return:
    case Qt::Key_Enter:
        return true;
    default:
        break;
    }
    const QString text = event.text();
    return !text.isEmpty() && text.at(0).isPrint();
}

TdlgFlashcard::TdlgFlashcard(const search::ResultList& rows, bool randomOrder,
                             FlashcardRandom& random, const settings::SettingsStore* ini,
                             QWidget* parent)
    : QDialog(parent), m_rows(rows), m_drill(rows, randomOrder, random) {
    setObjectName(QStringLiteral("dlgFlashcard"));
    setWindowTitle(QStringLiteral("Flashcards"));
    setModal(true);

    auto* layout = new QVBoxLayout(this);
    // The bands sit straight in this layout (no nested one), so that a band
    // whose text changed tells it at once how high it now wants to be.
    layout->setContentsMargins(2, 0, 2, 2);
    layout->setSpacing(2);

    auto* toolbar = new QFrame(this);
    m_toolbar = toolbar;
    name(toolbar, "pnlToolbar", QStringLiteral("Flashcard toolbar"));
    auto* tools = new QHBoxLayout(toolbar);
    tools->setContentsMargins(2, 2, 2, 2);
    tools->setSpacing(2);
    m_ok = flatButton(toolbar, "OKbtn", caption(CardStage::Word));
    m_ok->setFixedWidth(81);
    m_restart = flatButton(toolbar, "btnRestart", QStringLiteral("&Restart"));
    m_close = flatButton(toolbar, "cancelBtn", QStringLiteral("&Close"));
    m_count = new QLabel(toolbar);
    name(m_count, "lblCardCount");
    m_count->setToolTip(QStringLiteral("Card in this pass / cards in the list"));
    tools->addWidget(m_ok);
    tools->addWidget(m_restart);
    tools->addWidget(m_close);
    tools->addStretch(1);
    tools->addWidget(m_count);
    layout->addWidget(toolbar);

    m_def = band(this, layout, "pnlDef", "lblDef", QStringLiteral("Definition"));
    m_word = band(this, layout, "pnlWord", "lblWord", QStringLiteral("Word"));
    m_reading = band(this, layout, "pnlReading", "lblReading", QStringLiteral("Reading"));

    connect(m_ok, &QToolButton::clicked, this, &TdlgFlashcard::onOk);
    connect(m_restart, &QToolButton::clicked, this, &TdlgFlashcard::onRestart);
    connect(m_close, &QToolButton::clicked, this, &QDialog::reject);

    applyFont(ini);
    placeWindow(ini);
    showCard();
}

void TdlgFlashcard::applyFont(const settings::SettingsStore* ini) {
    // The default: the platform's face, style and colour at three times the
    // point size of this window's font.
    const QFont own = font();
    settings::FontSpec fallback;
    fallback.name = QGuiApplication::font().family().toStdString();
    fallback.size = own.pointSize() > 0 ? 3 * own.pointSize() : -3 * own.pixelSize();
    fallback.colour = settings::colours::clWindowText;
    settings::FontSpec chosen = fallback;
    if (ini) {
        ini->ReadFont(settings::keys::flashcardFont, chosen, fallback);
    }
    const QFont cardFont = settings::toQFont(chosen);
    for (QLabel* label : {m_word, m_reading, m_def}) {
        label->setFont(cardFont);
        QPalette pal = label->palette();
        settings::applyFontColour(pal, chosen.colour);
        label->setPalette(pal);
    }
}

void TdlgFlashcard::placeWindow(const settings::SettingsStore* ini) {
    m_ruleHeight =
        FlashcardHeight(m_toolbar->sizeHint().height(), QFontMetrics(m_word->font()).height());
    const int height = m_ruleHeight;
    const QScreen* home = parentWidget() ? parentWidget()->screen() : nullptr;
    if (!home) {
        home = QGuiApplication::primaryScreen();
    }
    std::vector<WindowRect> areas;
    std::size_t homeIndex = 0;
    const QList<QScreen*> screens = QGuiApplication::screens();
    for (const QScreen* s : screens) {
        if (s == home) {
            homeIndex = areas.size();
        }
        areas.push_back(toRect(s->availableGeometry()));
    }
    // Without stored values the window opens centred on the screen.
    WindowRect r{0, 0, kFlashcardDesignWidth, height};
    if (!areas.empty()) {
        const WindowRect& area = areas[homeIndex];
        r.left = area.left + (area.width - r.width) / 2;
        r.top = area.top + (area.height - r.height) / 2;
    }
    if (ini) {
        r = ReadFlashcardBounds(*ini, r);
    }
    r = ClampToScreens(r, areas, homeIndex);
    resize(r.width, r.height);
    move(r.left, r.top);
}

void TdlgFlashcard::ShowNextCard() {
    m_drill.ShowNextCard();
    showCard();
}

void TdlgFlashcard::onOk() {
    m_drill.advance();
    showCard();
}

void TdlgFlashcard::onRestart() {
    m_drill.restart();
    showCard();
}

void TdlgFlashcard::showCard() {
    const CardTexts& t = m_drill.texts();
    const bool haveCard = m_drill.currentRow().has_value();
    const CardStage stage = m_drill.stage();
    const std::pair<QLabel*, const SjisBytes&> texts[] = {
        {m_word, t.word}, {m_reading, t.reading}, {m_def, t.meaning}};
    for (const auto& [l, text] : texts) {
        l->setText(jtext::toQString(text));
        l->parentWidget()->updateGeometry(); // its band
    }
    m_word->setVisible(haveCard);
    m_reading->setVisible(haveCard && stage != CardStage::Word);
    m_def->setVisible(haveCard && stage == CardStage::Meaning);
    m_ok->setText(caption(stage));
    const FlashcardDeck& deck = m_drill.deck();
    m_count->setText(QStringLiteral("%1 / %2").arg(deck.place()).arg(deck.rowCount()));
    fitHeight();
}

std::array<int, 3> TdlgFlashcard::tallestTexts(int labelWidth) {
    if (labelWidth == m_tallestWidth) {
        return m_tallest;
    }
    // Measured as the labels measure themselves: a label like them.
    QLabel probe;
    probe.setFont(m_word->font());
    probe.setTextFormat(Qt::PlainText);
    probe.setAlignment(m_word->alignment());
    probe.setWordWrap(true);
    const int wrapWidth = std::max(1, labelWidth);
    const int line = QFontMetrics(m_word->font()).height();
    std::array<int, 3> tallest{line, line, line};
    for (std::size_t i = 0; i < m_rows.rowCount(); ++i) {
        const CardTexts t = MakeCardTexts(m_rows.row(i));
        const SjisBytes* texts[] = {&t.word, &t.reading, &t.meaning};
        for (std::size_t k = 0; k < tallest.size(); ++k) {
            probe.setText(jtext::toQString(*texts[k]));
            tallest[k] = std::max(tallest[k], probe.heightForWidth(wrapWidth));
        }
    }
    m_tallestWidth = labelWidth;
    m_tallest = tallest;
    return tallest;
}

void TdlgFlashcard::fitHeight() {
    // Every band holds its tallest text of the drill; the hidden labels keep
    // their size, so nothing moves while the reading and meaning are shown.
    // The labels' width: their own once the window is laid out, else as
    // it follows from the window's (less the margins of the window and of
    // a band).
    int labelWidth = m_word->width();
    if (!isVisible()) {
        const auto* band = qobject_cast<const QFrame*>(m_word->parentWidget());
        const QMargins outer = layout()->contentsMargins();
        const QMargins inner = band->layout()->contentsMargins();
        labelWidth = width() - outer.left() - outer.right() - 2 * band->frameWidth() -
                     inner.left() - inner.right();
    }
    const std::array<int, 3> tallest = tallestTexts(labelWidth);
    const std::pair<QLabel*, int> bands[] = {
        {m_word, tallest[0]}, {m_reading, tallest[1]}, {m_def, tallest[2]}};
    bool changed = false;
    for (const auto& [label, height] : bands) {
        if (label->minimumHeight() != height) {
            label->setMinimumHeight(height);
            changed = true;
        }
    }
    if (changed) {
        layout()->activate(); // the window's least size follows the labels now
    }
    int wanted = std::max(m_ruleHeight, layout()->totalHeightForWidth(width()));
    const QScreen* s = screen();
    const QRect area = s ? s->availableGeometry() : QRect();
    if (s) {
        wanted = std::min(wanted, std::max(m_ruleHeight, area.height()));
    }
    if (wanted == height()) {
        return;
    }
    resize(width(), wanted);
    // A taller window moves up rather than run off the bottom of its screen.
    if (s && y() + wanted > area.bottom() + 1) {
        move(x(), std::max(area.top(), area.bottom() + 1 - wanted));
    }
}

void TdlgFlashcard::showEvent(QShowEvent* event) {
    QDialog::showEvent(event);
    // Only a shown window's layout knows how its texts wrap.
    fitHeight();
}

void TdlgFlashcard::resizeEvent(QResizeEvent* event) {
    QDialog::resizeEvent(event);
    // A narrower window wraps the texts onto more lines.
    if (event->oldSize().width() != event->size().width()) {
        fitHeight();
    }
}

WindowRect TdlgFlashcard::bounds() const {
    return {x(), y(), width(), height()};
}

void TdlgFlashcard::keyPressEvent(QKeyEvent* event) {
    if (event->key() == Qt::Key_Escape) {
        reject();
        return;
    }
    if (KeyAdvancesCard(*event)) {
        onOk();
        return;
    }
    event->ignore();
}

} // namespace lexi::study
