#pragma once
// What a search needs from the window around it: the status bar and message
// pumping, the "Abort search..." question, the Input Area and the button swap.
// The window implements these with Qt; tests and the command-line tool with
// plain classes (see QuietSearchUi).

#include "jtext/sjis.h"

#include <chrono>
#include <string>
#include <string_view>
#include <utility>

namespace lexi::search {

// The status bar and the message pump.
class SearchHost {
  public:
    virtual ~SearchHost() = default;
    // Sets the simple-mode text (Shift-JIS); does not switch modes.
    virtual void setStatusText(jtext::SjisView text) = 0;
    // Switches the status bar to simple mode (one text).
    virtual void showSimpleStatus() = 0;
    // Switches the status bar to its panels: text panel 0 and the gauge.
    virtual void showStatusPanels() = 0;
    // Sets the text of panel 0 (Shift-JIS).
    virtual void setPanelText(jtext::SjisView text) = 0;
    // Sets the gauge, 0 to 100.
    virtual void setGauge(int percent) = 0;
    // Processes pending window messages. May re-enter the search engine
    // (a second request, an abort, changed options).
    virtual void processPendingMessages() = 0;
    // How often messages are worth processing. A search asks at every
    // character or entry; with a positive interval the engine passes on at
    // most one request per interval, and the status and gauge changes made
    // in between only at those (see PacedSearchHost). Zero passes on every
    // request and every change.
    [[nodiscard]] virtual std::chrono::nanoseconds pumpInterval() const { return {}; }
};

// Questions to the user.
class SearchPrompt {
  public:
    virtual ~SearchPrompt() = default;
    // Shows a confirmation with OK and Cancel (message in UTF-8, for example
    // "Abort search..."); true for OK.
    virtual bool confirm(std::string_view message) = 0;
};

// The Input Area, as the search sees it.
class InputArea {
  public:
    virtual ~InputArea() = default;
    // The whole text (Shift-JIS), for the sort by position.
    [[nodiscard]] virtual jtext::SjisBytes wholeText() const = 0;
    // Selects the whole text.
    virtual void selectAll() = 0;
};

// The Find button (btnSelLookup) and the Abort button (spdAbort).
class SearchButtons {
  public:
    virtual ~SearchButtons() = default;
    // running: show and repaint spdAbort, hide and repaint btnSelLookup;
    // otherwise the reverse.
    virtual void showSearchRunning(bool running) = 0;
};

// All four in one place, for the command-line tool and tests: no status, no
// pumping, OK to every question, an Input Area holding a fixed text.
class QuietSearchUi final : public SearchHost,
                            public SearchPrompt,
                            public InputArea,
                            public SearchButtons {
  public:
    explicit QuietSearchUi(jtext::SjisBytes inputText = {}) : m_input(std::move(inputText)) {}
    void setInputText(jtext::SjisBytes text) { m_input = std::move(text); }

    void setStatusText(jtext::SjisView text) override { m_status.assign(text); }
    void showSimpleStatus() override {}
    void showStatusPanels() override {}
    void setPanelText(jtext::SjisView text) override { m_panel.assign(text); }
    void setGauge(int) override {}
    void processPendingMessages() override {}
    bool confirm(std::string_view) override { return true; }
    jtext::SjisBytes wholeText() const override { return m_input; }
    void selectAll() override { ++m_selectAllCount; }
    void showSearchRunning(bool) override {}

    [[nodiscard]] const jtext::SjisBytes& statusText() const noexcept { return m_status; }
    [[nodiscard]] const jtext::SjisBytes& panelText() const noexcept { return m_panel; }
    [[nodiscard]] int selectAllCount() const noexcept { return m_selectAllCount; }

  private:
    jtext::SjisBytes m_input;
    jtext::SjisBytes m_status;
    jtext::SjisBytes m_panel;
    int m_selectAllCount = 0;
};

} // namespace lexi::search
