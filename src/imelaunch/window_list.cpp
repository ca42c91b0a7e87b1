// Picking the display program's windows and asking them to close.

#include "imelaunch/window_list.h"

#include "imelaunch/title_fragments.h"

#ifdef LEXI_HAVE_XCB
#include "imelaunch/x11_window_list.h"
#endif

namespace lexi::imelaunch {

namespace {

// A window is closed only when all three flags allow it and its title holds a fragment. Because of
// the short-circuit, the title is searched only for windows that pass the flag tests.
bool isToClose(const TopLevelWindow& w, const std::vector<std::string>& fragments) {
    return !w.own && !w.desktop && w.takesCloseRequest && TitleHoldsFragment(w.title, fragments);
}

} // namespace

std::size_t CloseDisplaySystemWindows(bool autoClose, std::string_view fragments,
                                      WindowList& windows, const std::vector<WindowId>& ownWindows,
                                      const std::function<void()>& pump) {
    // The setting is split before anything else, so a setting of only blanks and commas ends here
    // just like `autoClose` off does.
    const std::vector<std::string> pieces = SplitTitleFragments(fragments);
    // Returns 0 before any window list is read, so with the setting off or empty the platform is
    // never asked for its windows.
    if (!autoClose || pieces.empty() || !windows.available()) {
        return 0;
    }
    std::size_t sent = 0;
    for (const TopLevelWindow& w : windows.topLevelWindows(ownWindows)) {
        if (isToClose(w, pieces)) {
            windows.requestClose(w);
            ++sent;
        }
        // `pump` runs once for every listed window, also for windows that are skipped. A long list
        // therefore keeps the caller responsive even when nothing matches.
        if (pump) {
            pump();
        }
    }
    return sent;
}

std::unique_ptr<WindowList> makePlatformWindowList(std::string_view platformName,
                                                   void* x11Connection) {
#ifdef LEXI_HAVE_XCB
    if (platformName == "xcb") {
        // A given connection is borrowed: that constructor does not disconnect it. With none,
        // `open` connects to $DISPLAY and the list disconnects in its destructor.
        std::unique_ptr<X11WindowList> list =
            x11Connection
                ? std::make_unique<X11WindowList>(static_cast<xcb_connection_t*>(x11Connection))
                : X11WindowList::open(nullptr);
        // A list whose connection failed or broke is freed here, and the caller gets NoWindowList
        // instead.
        if (list && list->available()) {
            return list;
        }
    }
#else
    (void)platformName;
    (void)x11Connection;
#endif
    return std::make_unique<NoWindowList>();
}

} // namespace lexi::imelaunch
