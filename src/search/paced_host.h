#pragma once
// The status bar and message pump as one search uses them: changes of the
// status text, panel text and gauge are kept and passed on to the window
// just before it processes its messages, and requests to process them are
// passed on at most once per the window's pump interval. A long run (the
// thousands of kanji of a binary file) asks for both at every character,
// and each change costs the window a repaint; the window still shows, at
// every pump, what it would have shown with every change passed on.

#include "search_ui.h"

#include <chrono>
#include <functional>

namespace lexi::search {

class PacedSearchHost final : public SearchHost {
  public:
    using Clock = std::chrono::steady_clock;

    // now (default: the steady clock) is read at every pump request.
    explicit PacedSearchHost(SearchHost& window, std::function<Clock::time_point()> now = {});

    void setStatusText(jtext::SjisView text) override;
    void setPanelText(jtext::SjisView text) override;
    void setGauge(int percent) override;
    // Mode switches are passed on at once, after the kept changes.
    void showSimpleStatus() override;
    void showStatusPanels() override;
    // Passes on the kept changes and the request when the interval has
    // passed since the last one passed on; the first always is.
    void processPendingMessages() override;
    [[nodiscard]] std::chrono::nanoseconds pumpInterval() const override { return m_interval; }

    // Passes on the kept changes now (at the end of a search).
    void flush();

  private:
    SearchHost& m_window;
    std::function<Clock::time_point()> m_now;
    std::chrono::nanoseconds m_interval;
    bool m_pumped = false;
    Clock::time_point m_lastPump{};
    jtext::SjisBytes m_status;
    jtext::SjisBytes m_panel;
    int m_gauge = 0;
    bool m_statusKept = false;
    bool m_panelKept = false;
    bool m_gaugeKept = false;
};

} // namespace lexi::search
