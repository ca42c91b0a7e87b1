#pragma once
// The top-level windows of the desktop as the display-system closer sees
// them, and the closing of the display program's windows when Lexidori is
// asked to close.

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace lexi::imelaunch {

// A window of the platform (an X11 window id, a window handle).
using WindowId = std::uint64_t;

struct TopLevelWindow {
    WindowId id = 0;
    std::string title; // UTF-8; empty when the window has none
    // One of this program's own windows: never asked to close.
    bool own = false;
    // The desktop or a shell window that stands for it: never asked to close.
    bool desktop = false;
    // The window takes a polite close request (the program is asked and may
    // end itself). A window that would only be killed is left alone.
    bool takesCloseRequest = true;
};

// The platform's list of top-level windows and its close request.
class WindowList {
  public:
    virtual ~WindowList() = default;

    // False where the platform offers no list of other programs' windows
    // (Wayland, the offscreen platform): nothing can be closed there.
    [[nodiscard]] virtual bool available() const = 0;
    // The top-level windows now on the desktop; windows whose id is in
    // `ownWindows` (or that the platform knows to be this process's) are
    // marked own. Empty when the list cannot be read.
    [[nodiscard]] virtual std::vector<TopLevelWindow>
    topLevelWindows(const std::vector<WindowId>& ownWindows) = 0;
    // Posts a polite close request to the window and returns at once; the
    // window may close later or not at all.
    virtual void requestClose(const TopLevelWindow& window) = 0;
};

// A platform without a window list: not available, never lists a window.
class NoWindowList final : public WindowList {
  public:
    [[nodiscard]] bool available() const override { return false; }
    [[nodiscard]] std::vector<TopLevelWindow>
    topLevelWindows(const std::vector<WindowId>&) override {
        return {};
    }
    void requestClose(const TopLevelWindow&) override {}
};

// Asks the display program's windows to close: nothing when `autoClose` is
// off, `fragments` (see SplitTitleFragments) names nothing or the platform
// has no window list. Otherwise each window of the list whose title holds a
// fragment is sent a close request, unless it is own, the desktop, or takes
// no polite close request; `pump` (may be empty) runs after each window of
// the list so the caller's pending messages are processed. The walk always goes on to the last
// window, and nothing waits for a window to close. Returns the number of close requests sent.
std::size_t CloseDisplaySystemWindows(bool autoClose, std::string_view fragments,
                                      WindowList& windows, const std::vector<WindowId>& ownWindows,
                                      const std::function<void()>& pump);

// The window list of the platform the program runs on: for the X11 platform
// ("xcb") the X server of `x11Connection` (an xcb_connection_t* the caller
// keeps open longer than the list; null: the display of $DISPLAY, opened by
// the list itself), NoWindowList for any other platform name or when the
// X11 layer is not built.
[[nodiscard]] std::unique_ptr<WindowList> makePlatformWindowList(std::string_view platformName,
                                                                 void* x11Connection);

} // namespace lexi::imelaunch
