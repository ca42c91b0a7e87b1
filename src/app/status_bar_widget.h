#pragma once
// The status bar stsBar: either one simple text across the whole bar, or two
// panels: a text panel that takes the free width and a narrow gauge panel
// (0-100) drawn in maroon.

#include <QWidget>

class QLabel;
class QProgressBar;

namespace lexi::app {

class StatusBarWidget final : public QWidget {
    Q_OBJECT

  public:
    static constexpr int kGaugePanelWidth = 6;

    explicit StatusBarWidget(QWidget* parent = nullptr);

    // Simple-text mode: one text; the panels are hidden.
    void showSimple();
    // Panel mode: the text panel and the gauge.
    void showPanels();
    [[nodiscard]] bool simpleMode() const noexcept { return m_simple; }

    void setSimpleText(const QString& text);
    [[nodiscard]] QString simpleText() const { return m_simpleText; }
    void setPanelText(const QString& text);
    [[nodiscard]] QString panelText() const { return m_panelText; }
    // 0 to 100 (values outside are clamped). The gauge keeps its value.
    void setGauge(int percent);
    [[nodiscard]] int gauge() const;

    // The bar's font; its height becomes 10 pixels more than the characters.
    void setBarFont(const QFont& font);

  private:
    void refresh();

    QLabel* m_label;
    QProgressBar* m_gauge;
    bool m_simple = true;
    QString m_simpleText;
    QString m_panelText;
};

} // namespace lexi::app
