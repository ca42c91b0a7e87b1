#include "paced_host.h"

#include <utility>

namespace lexi::search {

PacedSearchHost::PacedSearchHost(SearchHost& window, std::function<Clock::time_point()> now)
    : m_window(window), m_now(std::move(now)), m_interval(window.pumpInterval()) {
    if (!m_now)
        m_now = [] { return Clock::now(); };
}

void PacedSearchHost::setStatusText(jtext::SjisView text) {
    if (m_interval <= std::chrono::nanoseconds::zero()) {
        m_window.setStatusText(text);
        return;
    }
    m_status.assign(text);
    m_statusKept = true;
}

void PacedSearchHost::setPanelText(jtext::SjisView text) {
    if (m_interval <= std::chrono::nanoseconds::zero()) {
        m_window.setPanelText(text);
        return;
    }
    m_panel.assign(text);
    m_panelKept = true;
}

void PacedSearchHost::setGauge(int percent) {
    if (m_interval <= std::chrono::nanoseconds::zero()) {
        m_window.setGauge(percent);
        return;
    }
    m_gauge = percent;
    m_gaugeKept = true;
}

void PacedSearchHost::showSimpleStatus() {
    flush();
    m_window.showSimpleStatus();
}

void PacedSearchHost::showStatusPanels() {
    flush();
    m_window.showStatusPanels();
}

void PacedSearchHost::processPendingMessages() {
    const bool paced = m_interval > std::chrono::nanoseconds::zero();
    if (paced && m_pumped && m_now() - m_lastPump < m_interval)
        return;
    flush();
    m_window.processPendingMessages();
    if (paced) {
        // Counted from the end of the window's work, so that the search gets
        // the whole interval between two pumps.
        m_pumped = true;
        m_lastPump = m_now();
    }
}

void PacedSearchHost::flush() {
    // Each flag is cleared before its call: a window call that throws does
    // not pass the same change on again.
    if (m_statusKept) {
        m_statusKept = false;
        m_window.setStatusText(m_status);
    }
    if (m_panelKept) {
        m_panelKept = false;
        m_window.setPanelText(m_panel);
    }
    if (m_gaugeKept) {
        m_gaugeKept = false;
        m_window.setGauge(m_gauge);
    }
}

} // namespace lexi::search
