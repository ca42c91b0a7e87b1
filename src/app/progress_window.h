#pragma once
// ProgressWindow: the small always-on-top window centred on the screen that
// shows "Progress:" and a gauge (0-100) while an index file is built. It is
// shown by begin() and hidden by end(), so one object serves several builds.

#include "dictdata/index_builder.h"

#include <QWidget>

class QProgressBar;

namespace lexi::app {

class ProgressWindow final : public QWidget, public dictdata::IndexProgress {
    Q_OBJECT

  public:
    ProgressWindow();

    void begin(jtext::SjisView title) override;
    void setPercent(int percent) override;
    void end() override;

    // How many builds were shown (tests check that a second start shows none).
    [[nodiscard]] int buildsShown() const noexcept { return m_builds; }
    [[nodiscard]] int percent() const;

  private:
    QProgressBar* m_gauge;
    int m_builds = 0;
};

} // namespace lexi::app
