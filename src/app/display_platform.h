#pragma once
// Which window system the program asks the toolkit for, decided from the
// environment before the toolkit starts.
//
// The Clipboard Link must hear of text copied in other programs, and closing
// the display system's windows needs the list of all top-level windows. X11
// gives both; a Wayland client is told of the clipboard only when it gets
// the keyboard focus or while it has it, and sees no other program's windows. So on a Wayland
// session the program runs through XWayland when an X display is there, and
// says once in the status bar what is missing when it runs on Wayland itself.

#include <string>
#include <string_view>

namespace lexi::app {

// The environment variables the choice depends on; an unset variable and an
// empty one are the same here.
struct DisplayEnvironment {
    std::string sessionType;    // XDG_SESSION_TYPE ("wayland", "x11", "tty", ...)
    std::string waylandDisplay; // WAYLAND_DISPLAY
    std::string x11Display;     // DISPLAY (XWayland's on a Wayland session)
    std::string qpaPlatform;    // QT_QPA_PLATFORM: the user's own choice
};

// The environment of this process.
[[nodiscard]] DisplayEnvironment currentDisplayEnvironment();

// The platform list to ask the toolkit for, in the form of QT_QPA_PLATFORM
// (names tried in order, separated by ';'); empty: leave the toolkit its own
// choice. Empty when the user set QT_QPA_PLATFORM, and when the session is
// not a Wayland one. A Wayland session is one whose XDG_SESSION_TYPE is
// "wayland", or one with WAYLAND_DISPLAY set whose XDG_SESSION_TYPE is not
// "x11" (a compositor started from a text console). On a Wayland session
// with DISPLAY set: "xcb;wayland" (Wayland itself when the X server cannot
// be reached); without DISPLAY: "wayland".
[[nodiscard]] std::string chooseDisplayPlatform(const DisplayEnvironment& env);

// What the status bar says once start-up has ended when the toolkit runs on
// `platformInUse` (its platform name): for a Wayland platform ("wayland",
// "wayland-egl", ...) what does not work there; otherwise nothing (empty).
[[nodiscard]] std::string displayPlatformNotice(std::string_view platformInUse);

} // namespace lexi::app
