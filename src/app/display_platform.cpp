// The choice of the window system at program entry.

#include "app/display_platform.h"

#include <cstdlib>

namespace lexi::app {

namespace {

// Unset and empty both give an empty string, so nothing after this tells them apart.
std::string variable(const char* name) {
    const char* value = std::getenv(name);
    return value != nullptr ? std::string(value) : std::string();
}

bool isWaylandSession(const DisplayEnvironment& env) {
    if (env.sessionType == "wayland") {
        return true;
    }
    // An explicit x11 session wins over a stray WAYLAND_DISPLAY; any other type, including an
    // empty one or tty, counts as Wayland when WAYLAND_DISPLAY is set.
    return env.sessionType != "x11" && !env.waylandDisplay.empty();
}

} // namespace

DisplayEnvironment currentDisplayEnvironment() {
    return DisplayEnvironment{variable("XDG_SESSION_TYPE"), variable("WAYLAND_DISPLAY"),
                              variable("DISPLAY"), variable("QT_QPA_PLATFORM")};
}

std::string chooseDisplayPlatform(const DisplayEnvironment& env) {
    // The user's own QT_QPA_PLATFORM is never overridden.
    if (!env.qpaPlatform.empty() || !isWaylandSession(env)) {
        return {};
    }
    // xcb is tried first so that XWayland gives the clipboard and the window list; wayland is the
    // fallback.
    return env.x11Display.empty() ? "wayland" : "xcb;wayland";
}

std::string displayPlatformNotice(std::string_view platformInUse) {
    // starts_with also covers variants such as wayland-egl.
    if (!platformInUse.starts_with("wayland")) {
        return {};
    }
    return "Running on Wayland without X11: text copied in other programs reaches the "
           "Clipboard Link only when Lexidori gets the focus, and \"Auto Close on Exit\" "
           "cannot find the Japanese Font System's windows. Both work through XWayland.";
}

} // namespace lexi::app
