#pragma once
// "Print Options": the printed title, the header and footer texts and fonts,
// the body font, what the left, centre and right parts of the header and the
// footer show, page frames, gridlines and the preview's opening zoom.

#include "printing/print_settings.h"

#include <QDialog>

#include <array>
#include <optional>

class QCheckBox;
class QComboBox;
class QLineEdit;
class QPushButton;
class QSpinBox;

namespace lexi::printing {

class TdlgPrintOptions final : public QDialog {
    Q_OBJECT

  public:
    // Shows current; listTitle is what prints while the title box is empty.
    TdlgPrintOptions(const PrintSettings& current, const QString& listTitle,
                     QWidget* parent = nullptr);

    // The settings as the dialog shows them (page setup values unchanged).
    [[nodiscard]] PrintSettings printSettings() const;

    // Runs the dialog; the edited settings on OK, nothing on Cancel.
    [[nodiscard]] static std::optional<PrintSettings>
    edit(const PrintSettings& current, const QString& listTitle, QWidget* parent);

  private:
    QPushButton* fontButton(const char* name, settings::FontSpec& fontSpec);
    static void showFont(QPushButton* button, const settings::FontSpec& fontSpec);

    PrintSettings m_settings;
    QLineEdit* m_title = nullptr;
    QLineEdit* m_header = nullptr;
    QLineEdit* m_footer = nullptr;
    std::array<QComboBox*, 3> m_headerParts{};
    std::array<QComboBox*, 3> m_footerParts{};
    QCheckBox* m_frames = nullptr;
    QCheckBox* m_gridlines = nullptr;
    QSpinBox* m_zoom = nullptr;
};

} // namespace lexi::printing
