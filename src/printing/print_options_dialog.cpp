/*
 * Builds the Print Options dialog over a working copy of the print settings and reads the result
 * back out. The text fields, part combos, checkboxes and zoom box are read only when printSettings
 * is called. The three font buttons instead write into the copy each time a font is chosen. edit
 * runs the dialog modally and returns the assembled settings on OK and nothing on cancel. Settings
 * the dialog does not show pass through from the current ones unchanged.
 */
#include "printing/print_options_dialog.h"

#include "settings/font_qt.h"
#include "widgets/button_box_widget.h"
#include "widgets/control_names_widget.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDialogButtonBox>
#include <QFontDialog>
#include <QFormLayout>
#include <QGridLayout>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QSpinBox>
#include <QVBoxLayout>

namespace lexi::printing {

namespace {

QString fromUtf8(std::string_view text) {
    return QString::fromUtf8(text.data(), static_cast<qsizetype>(text.size()));
}

QComboBox* partsCombo(const QString& name, PartKind kind, QWidget* parent) {
    auto* combo = new QComboBox(parent);
    widgets::SetNames(combo, name);
    for (int k = 0; k < kPartKindCount; ++k) {
        // Item index equals the PartKind number, and each item also carries that number as data.
        // This is why printSettings can cast currentIndex straight back to a PartKind.
        combo->addItem(fromUtf8(PartKindCaption(static_cast<PartKind>(k))), k);
    }
    // The kind's number is used directly as the item index, so a kind outside 0..kPartKindCount-1
    // selects no matching item.
    combo->setCurrentIndex(static_cast<int>(kind));
    return combo;
}

QLineEdit* lineEdit(const QString& name, const QString& text, QWidget* parent) {
    auto* edit = new QLineEdit(text, parent);
    widgets::SetNames(edit, name);
    return edit;
}

} // namespace

TdlgPrintOptions::TdlgPrintOptions(const PrintSettings& current, const QString& listTitle,
                                   QWidget* parent)
    : QDialog(parent), m_settings(current) {
    setObjectName(QStringLiteral("dlgPrintOptions"));
    setWindowTitle(QStringLiteral("Print Options"));

    // An unset title shows as an empty field with the list's title as placeholder, so leaving the
    // field empty keeps the title unset.
    m_title =
        lineEdit(QStringLiteral("txtTitle"),
                 m_settings.title ? QString::fromStdString(*m_settings.title) : QString(), this);
    m_title->setPlaceholderText(listTitle);
    m_header =
        lineEdit(QStringLiteral("txtHeader"), QString::fromStdString(m_settings.headerText), this);
    m_header->setPlaceholderText(QStringLiteral("(the title)"));
    m_footer =
        lineEdit(QStringLiteral("txtFooter"), QString::fromStdString(m_settings.footerText), this);

    auto* texts = new QFormLayout;
    texts->addRow(QStringLiteral("&Title:"), m_title);
    texts->addRow(QStringLiteral("&Header text:"), m_header);
    texts->addRow(QStringLiteral("Header &font:"),
                  fontButton("btnHeaderFont", m_settings.headerFont));
    texts->addRow(QStringLiteral("Foo&ter text:"), m_footer);
    texts->addRow(QStringLiteral("Footer fo&nt:"),
                  fontButton("btnFooterFont", m_settings.footerFont));
    texts->addRow(QStringLiteral("&Body font:"), fontButton("btnBodyFont", m_settings.bodyFont));

    auto* partsBox = new QGroupBox(QStringLiteral("Header and Footer"), this);
    auto* parts = new QGridLayout(partsBox);
    // places spell the object names (comboHeaderCenter and the like) and placeCaptions the labels
    // the user sees. Row 0 holds the place captions, rows 1 and 2 hold the header and footer
    // combos, and column 0 holds the row labels.
    const char* places[3] = {"Left", "Center", "Right"};
    const char* placeCaptions[3] = {"Left", "Centre", "Right"};
    parts->addWidget(new QLabel(QStringLiteral("Header"), partsBox), 1, 0);
    parts->addWidget(new QLabel(QStringLiteral("Footer"), partsBox), 2, 0);
    for (int i = 0; i < 3; ++i) {
        const auto u = static_cast<std::size_t>(i);
        parts->addWidget(new QLabel(QString::fromLatin1(placeCaptions[i]), partsBox), 0, i + 1);
        m_headerParts[u] = partsCombo(QStringLiteral("comboHeader") + QLatin1String(places[i]),
                                      m_settings.headerParts[u], partsBox);
        m_footerParts[u] = partsCombo(QStringLiteral("comboFooter") + QLatin1String(places[i]),
                                      m_settings.footerParts[u], partsBox);
        parts->addWidget(m_headerParts[u], 1, i + 1);
        parts->addWidget(m_footerParts[u], 2, i + 1);
    }

    m_frames = new QCheckBox(QStringLiteral("Page &frames"), this);
    m_frames->setObjectName(QStringLiteral("chkPageFrames"));
    m_frames->setChecked(m_settings.pageFrames);
    m_gridlines = new QCheckBox(QStringLiteral("&Print gridlines"), this);
    m_gridlines->setObjectName(QStringLiteral("chkPrintGridlines"));
    m_gridlines->setChecked(m_settings.printGridlines);
    m_zoom = new QSpinBox(this);
    m_zoom->setObjectName(QStringLiteral("spnZoom"));
    m_zoom->setRange(kMinZoom, kMaxZoom);
    m_zoom->setSingleStep(10);
    m_zoom->setSuffix(QStringLiteral("%"));
    m_zoom->setValue(m_settings.zoom);
    auto* more = new QFormLayout;
    more->addRow(m_frames);
    more->addRow(m_gridlines);
    more->addRow(QStringLiteral("Opening &zoom:"), m_zoom);

    // The buttons come from widgets::AddOkCancelButtons, and edit relies on their result to tell
    // OK from cancel through exec.
    QDialogButtonBox* buttons = widgets::AddOkCancelButtons(this);

    auto* layout = new QVBoxLayout(this);
    layout->addLayout(texts);
    layout->addWidget(partsBox);
    layout->addLayout(more);
    layout->addWidget(buttons);
}

// The lambda keeps a reference to a field of m_settings, which lives as long as the dialog that
// owns the button. A chosen font goes into the copy at once; a later cancel discards it only
// because edit then returns nothing.
QPushButton* TdlgPrintOptions::fontButton(const char* name, settings::FontSpec& fontSpec) {
    auto* button = new QPushButton(this);
    button->setObjectName(QString::fromLatin1(name));
    showFont(button, fontSpec);
    connect(button, &QPushButton::clicked, this, [this, button, &fontSpec] {
        bool ok = false;
        const QFont chosen = QFontDialog::getFont(&ok, settings::toQFont(fontSpec), this);
        if (ok) {
            // QFontDialog does not edit the colour, so the spec's own colour is carried over into
            // the new spec.
            fontSpec = settings::fontSpecFromQFont(chosen, fontSpec.colour);
            showFont(button, fontSpec);
        }
    });
    return button;
}

void TdlgPrintOptions::showFont(QPushButton* button, const settings::FontSpec& fontSpec) {
    // A 12-point bold face shows as its name followed by ", 12 pt, bold".
    QString text =
        QStringLiteral("%1, %2 pt").arg(QString::fromStdString(fontSpec.name)).arg(fontSpec.size);
    if (fontSpec.bold) {
        text += QStringLiteral(", bold");
    }
    if (fontSpec.italic) {
        text += QStringLiteral(", italic");
    }
    button->setText(text);
}

PrintSettings TdlgPrintOptions::printSettings() const {
    PrintSettings s = m_settings;
    // The title is trimmed, and a title that is all blank is stored as unset rather than as an
    // empty string.
    const QString title = m_title->text().trimmed();
    s.title = title.isEmpty() ? std::nullopt : std::optional(title.toStdString());
    // Header and footer texts are stored as typed, without trimming, and may be empty.
    s.headerText = m_header->text().toStdString();
    s.footerText = m_footer->text().toStdString();
    for (std::size_t i = 0; i < 3; ++i) {
        // Relies on each combo's item index matching its PartKind number, as partsCombo builds
        // them.
        s.headerParts[i] = static_cast<PartKind>(m_headerParts[i]->currentIndex());
        s.footerParts[i] = static_cast<PartKind>(m_footerParts[i]->currentIndex());
    }
    s.pageFrames = m_frames->isChecked();
    s.printGridlines = m_gridlines->isChecked();
    s.zoom = m_zoom->value();
    return s;
}

std::optional<PrintSettings> TdlgPrintOptions::edit(const PrintSettings& current,
                                                    const QString& listTitle, QWidget* parent) {
    // The dialog lives on the stack for this call only, and the settings are read from it only
    // after an accepted exec.
    TdlgPrintOptions dialog(current, listTitle, parent);
    if (dialog.exec() != QDialog::Accepted) {
        return std::nullopt;
    }
    return dialog.printSettings();
}

} // namespace lexi::printing
