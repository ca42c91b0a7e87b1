// The window system asked for at program entry, and the notice the status
// bar shows for the one the toolkit then runs on.

#include "app/display_platform.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <string>

namespace lexi::app {
namespace {

// The expected platform text is empty when the user already set a platform, in an X11 session, and
// when there is neither a Wayland display nor a "wayland" session type. Otherwise it is "wayland".
TEST(DisplayPlatform, ChoiceFromTheEnvironment) {
    struct Case {
        const char* what;
        DisplayEnvironment env;
        const char* platform;
    };
    // Worked case: session "wayland", Wayland display "wayland-0" and X display ":0" give
    // "xcb;wayland". The same case without ":0" gives "wayland" alone. "tty" with a Wayland
    // display counts like a Wayland session.
    const Case cases[] = {
        {"X11 session", {"x11", "", ":0", ""}, ""},
        {"no session type, no Wayland", {"", "", ":0", ""}, ""},
        {"nothing set", {"", "", "", ""}, ""},
        {"Wayland with XWayland", {"wayland", "wayland-0", ":0", ""}, "xcb;wayland"},
        {"Wayland, socket name left to the default", {"wayland", "", ":1", ""}, "xcb;wayland"},
        {"Wayland without X", {"wayland", "wayland-0", "", ""}, "wayland"},
        {"compositor started from a console", {"tty", "wayland-1", ":0", ""}, "xcb;wayland"},
        {"compositor without a session type, no X", {"", "wayland-1", "", ""}, "wayland"},
        {"nested compositor in an X11 session", {"x11", "wayland-1", ":0", ""}, ""},
        {"the user's platform on Wayland", {"wayland", "wayland-0", ":0", "wayland"}, ""},
        {"the user's platform list", {"wayland", "wayland-0", "", "xcb;wayland"}, ""},
        {"the user's offscreen platform", {"wayland", "wayland-0", ":0", "offscreen"}, ""},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(chooseDisplayPlatform(c.env), c.platform) << c.what;
    }
}

// The Wayland notice names two features, "Clipboard Link" and "Auto Close on Exit". "wayland-egl"
// gets the same text. Every other platform tried, including the empty one, gets no notice.
TEST(DisplayPlatform, NoticeOnlyOnWayland) {
    const std::string notice = displayPlatformNotice("wayland");
    EXPECT_NE(notice.find("Clipboard Link"), std::string::npos) << notice;
    EXPECT_NE(notice.find("Auto Close on Exit"), std::string::npos) << notice;
    EXPECT_EQ(displayPlatformNotice("wayland-egl"), notice);
    for (const char* platform : {"xcb", "offscreen", "minimal", "", "windows"}) {
        EXPECT_EQ(displayPlatformNotice(platform), "") << platform;
    }
}

// The third argument 1 makes setenv overwrite earlier values. QT_QPA_PLATFORM is removed so that
// qpaPlatform must read as empty. These changes stay in the process for any later test in the same
// binary.
TEST(DisplayPlatform, ReadsTheProcessEnvironment) {
    ASSERT_EQ(::setenv("XDG_SESSION_TYPE", "wayland", 1), 0);
    ASSERT_EQ(::setenv("WAYLAND_DISPLAY", "wayland-9", 1), 0);
    ASSERT_EQ(::setenv("DISPLAY", ":9", 1), 0);
    ASSERT_EQ(::unsetenv("QT_QPA_PLATFORM"), 0);
    const DisplayEnvironment env = currentDisplayEnvironment();
    EXPECT_EQ(env.sessionType, "wayland");
    EXPECT_EQ(env.waylandDisplay, "wayland-9");
    EXPECT_EQ(env.x11Display, ":9");
    EXPECT_EQ(env.qpaPlatform, "");
}

} // namespace
} // namespace lexi::app
