#pragma once
// A scripted desktop for the tests of the display-system closer: a fixed list
// of windows, the close requests it was sent, and a hook that runs inside
// each request.

#include "imelaunch/window_list.h"

#include <functional>
#include <vector>

namespace lexi::imelaunch::test {

class FakeWindowList final : public WindowList {
  public:
    [[nodiscard]] bool available() const override { return isAvailable; }
    [[nodiscard]] std::vector<TopLevelWindow>
    topLevelWindows(const std::vector<WindowId>& ownWindows) override {
        ++listings;
        ownSeen = ownWindows;
        std::vector<TopLevelWindow> out = windows;
        for (TopLevelWindow& w : out) {
            for (const WindowId own : ownWindows) {
                w.own = w.own || w.id == own;
            }
        }
        return out;
    }
    void requestClose(const TopLevelWindow& window) override {
        closed.push_back(window.id);
        if (onClose) {
            onClose(window);
        }
    }

    bool isAvailable = true;
    std::vector<TopLevelWindow> windows;
    std::function<void(const TopLevelWindow&)> onClose;
    int listings = 0;
    std::vector<WindowId> ownSeen;
    std::vector<WindowId> closed;
};

} // namespace lexi::imelaunch::test
