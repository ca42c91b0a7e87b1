#pragma once
// The window list of an X11 display, over xcb.
//
// With a window manager that keeps the list of its client windows on the root
// window, those clients are the top-level windows and a close request goes to
// the window manager (_NET_CLOSE_WINDOW). Without one, the root window's
// mapped children that have a title are the top-level windows and each is
// asked itself (a WM_DELETE_WINDOW client message). Either way only windows
// that take WM_DELETE_WINDOW are offered for closing: for any other window a
// window manager's only way to close it is to kill its program.

#include "imelaunch/window_list.h"

#include <cstdint>
#include <map>
#include <memory>
#include <string>

struct xcb_connection_t;

namespace lexi::imelaunch {

class X11WindowList final : public WindowList {
  public:
    // Uses the caller's open connection (the toolkit's, say), which must
    // stay open longer than this list.
    explicit X11WindowList(xcb_connection_t* connection);
    // Opens a connection of its own to `displayName` (null: $DISPLAY); the
    // list is not available when that fails.
    [[nodiscard]] static std::unique_ptr<X11WindowList> open(const char* displayName);
    ~X11WindowList() override;
    X11WindowList(const X11WindowList&) = delete;
    X11WindowList& operator=(const X11WindowList&) = delete;

    [[nodiscard]] bool available() const override;
    // The windows of every screen of the display. Own: an id of
    // `ownWindows`, or a window whose _NET_WM_PID is this process's on this
    // host. Desktop: of the window type _NET_WM_WINDOW_TYPE_DESKTOP.
    [[nodiscard]] std::vector<TopLevelWindow>
    topLevelWindows(const std::vector<WindowId>& ownWindows) override;
    // Sends the close request for a window of the last listing; nothing for
    // a window not listed there.
    void requestClose(const TopLevelWindow& window) override;

    struct Atoms;

  private:
    X11WindowList(xcb_connection_t* connection, bool owned);

    struct Route {
        std::uint32_t root = 0;
        bool viaWindowManager = false;
    };

    xcb_connection_t* m_conn;
    bool m_owned;
    std::unique_ptr<Atoms> m_atoms;
    std::string m_host;
    std::map<WindowId, Route> m_routes;
};

} // namespace lexi::imelaunch
