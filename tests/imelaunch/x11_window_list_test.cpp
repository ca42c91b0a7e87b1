// The X11 window list against an X server of the test's own (Xvfb, skipped
// when it is not installed). The test's connection plays the other programs
// and, in one case, the window manager.

#include "imelaunch/window_list.h"
#include "imelaunch/x11_window_list.h"

#include <gtest/gtest.h>
#include <xcb/xcb.h>

#include <csignal>
#include <cstdlib>
#include <cstring>
#include <optional>
#include <poll.h>
#include <sstream>
#include <string>
#include <sys/wait.h>
#include <unistd.h>

using namespace lexi::imelaunch;

namespace {

// The Xvfb program on the PATH, or empty.
std::string findXvfb() {
    // With PATH unset, only /usr/bin is searched; empty PATH entries are skipped.
    const char* path = std::getenv("PATH");
    std::stringstream folders(path ? path : "/usr/bin");
    std::string folder;
    while (std::getline(folders, folder, ':')) {
        const std::string candidate = folder + "/Xvfb";
        if (!folder.empty() && ::access(candidate.c_str(), X_OK) == 0) {
            return candidate;
        }
    }
    return {};
}

// An Xvfb server on a free display number, ended with the object.
class XvfbServer {
  public:
    // -displayfd makes Xvfb pick a free display and write its number to the pipe. The child closes
    // the read end and exits with 127 if execv fails.
    explicit XvfbServer(const std::string& program) {
        int fds[2];
        if (::pipe(fds) != 0) {
            return;
        }
        const std::string fd = std::to_string(fds[1]);
        m_pid = ::fork();
        if (m_pid == 0) {
            ::close(fds[0]);
            const char* argv[] = {"Xvfb",       "-displayfd", fd.c_str(), "-screen", "0",
                                  "640x480x24", "-nolisten",  "tcp",      nullptr};
            ::execv(program.c_str(), const_cast<char* const*>(argv));
            ::_exit(127);
        }
        ::close(fds[1]);
        // Xvfb writes its display number and a line break once it listens.
        std::string number;
        pollfd p{fds[0], POLLIN, 0};
        char ch = 0;
        // Reads one byte at a time until a line break, end-of-file, an error or 20 s without data.
        // An empty number leaves m_display empty, which SetUp reports as a failed start.
        while (::poll(&p, 1, 20000) == 1 && ::read(fds[0], &ch, 1) == 1 && ch != '\n') {
            number += ch;
        }
        ::close(fds[0]);
        if (!number.empty()) {
            m_display = ":" + number;
        }
    }
    // SIGTERM ends the server, and waitpid reaps it so no zombie remains.
    ~XvfbServer() {
        if (m_pid > 0) {
            ::kill(m_pid, SIGTERM);
            ::waitpid(m_pid, nullptr, 0);
        }
    }
    // Not copyable, so only one object kills and reaps the pid.
    XvfbServer(const XvfbServer&) = delete;
    XvfbServer& operator=(const XvfbServer&) = delete;

    [[nodiscard]] const std::string& display() const { return m_display; }

  private:
    pid_t m_pid = -1;
    std::string m_display;
};

class X11WindowListTest : public ::testing::Test {
  protected:
    // Skips when there is no Xvfb. Otherwise this connection plays the other programs, and m_root
    // is the first screen's root window.
    void SetUp() override {
        const std::string xvfb = findXvfb();
        if (xvfb.empty()) {
            GTEST_SKIP() << "Xvfb is not installed";
        }
        m_server = std::make_unique<XvfbServer>(xvfb);
        ASSERT_FALSE(m_server->display().empty()) << "Xvfb did not start";
        m_conn = xcb_connect(m_server->display().c_str(), nullptr);
        ASSERT_EQ(xcb_connection_has_error(m_conn), 0);
        m_root = xcb_setup_roots_iterator(xcb_get_setup(m_conn)).data->root;
    }
    void TearDown() override {
        // The connection is closed before the server it talks to is ended.
        if (m_conn) {
            xcb_disconnect(m_conn);
        }
        m_server.reset();
    }

    // Interns the atom, creating it if needed, and frees the reply. It gives XCB_NONE if the reply
    // fails.
    xcb_atom_t atom(const char* name) {
        xcb_intern_atom_reply_t* r = xcb_intern_atom_reply(
            m_conn, xcb_intern_atom(m_conn, 0, static_cast<uint16_t>(std::strlen(name)), name),
            nullptr);
        const xcb_atom_t a = r ? r->atom : XCB_NONE;
        std::free(r);
        return a;
    }

    // Replaces the property. count is in units of format bits, so a string passes its byte count
    // with format 8.
    void setProperty(xcb_window_t w, const char* name, xcb_atom_t type, uint8_t format,
                     const void* data, uint32_t count) {
        xcb_change_property(m_conn, XCB_PROP_MODE_REPLACE, w, atom(name), type, format, count,
                            data);
    }
    void setText(xcb_window_t w, const char* name, xcb_atom_t type, const std::string& text) {
        setProperty(w, name, type, 8, text.data(), static_cast<uint32_t>(text.size()));
    }
    void setAtoms(xcb_window_t w, const char* name, std::vector<xcb_atom_t> atoms) {
        setProperty(w, name, XCB_ATOM_ATOM, 32, atoms.data(), static_cast<uint32_t>(atoms.size()));
    }
    void setWindows(xcb_window_t w, const char* name, std::vector<xcb_window_t> windows) {
        setProperty(w, name, XCB_ATOM_WINDOW, 32, windows.data(),
                    static_cast<uint32_t>(windows.size()));
    }

    struct WindowShape {
        std::string title;
        bool mapped = true;
        bool deleteProtocol = true;
        // The defaults give a mapped window with WM_DELETE_WINDOW and a plain STRING title.
        xcb_atom_t titleType = XCB_ATOM_STRING; // of WM_NAME; UTF8_STRING uses _NET_WM_NAME
    };
    // A 50 by 50 top-level window with no attributes. Its title goes to _NET_WM_NAME for
    // UTF8_STRING, otherwise to WM_NAME with the given type.
    xcb_window_t makeWindow(const WindowShape& shape) {
        const xcb_window_t w = xcb_generate_id(m_conn);
        const xcb_screen_t* screen = xcb_setup_roots_iterator(xcb_get_setup(m_conn)).data;
        xcb_create_window(m_conn, XCB_COPY_FROM_PARENT, w, m_root, 0, 0, 50, 50, 0,
                          XCB_WINDOW_CLASS_INPUT_OUTPUT, screen->root_visual, 0, nullptr);
        if (shape.titleType == atom("UTF8_STRING")) {
            setText(w, "_NET_WM_NAME", shape.titleType, shape.title);
        } else {
            setText(w, "WM_NAME", shape.titleType, shape.title);
        }
        if (shape.deleteProtocol) {
            setAtoms(w, "WM_PROTOCOLS", {atom("WM_DELETE_WINDOW")});
        }
        if (shape.mapped) {
            xcb_map_window(m_conn, w);
        }
        return w;
    }

    // The client messages this connection received by now.
    std::vector<xcb_client_message_event_t> receivedMessages() {
        // A round trip: whatever the server sent before its reply is queued.
        std::free(xcb_get_input_focus_reply(m_conn, xcb_get_input_focus(m_conn), nullptr));
        std::vector<xcb_client_message_event_t> out;
        while (xcb_generic_event_t* e = xcb_poll_for_queued_event(m_conn)) {
            // The high bit marks events delivered through SendEvent, so it is masked off before
            // comparing.
            if ((e->response_type & 0x7F) == XCB_CLIENT_MESSAGE) {
                out.push_back(*reinterpret_cast<xcb_client_message_event_t*>(e));
            }
            std::free(e);
        }
        return out;
    }

    std::unique_ptr<XvfbServer> m_server;
    xcb_connection_t* m_conn = nullptr;
    xcb_window_t m_root = 0;
};

TEST_F(X11WindowListTest, WithoutAWindowManagerTheMappedTitledChildrenAreAskedThemselves) {
    const xcb_window_t viewer = makeWindow({"JAPANESE Viewer"});
    const xcb_window_t japan = makeWindow({"Japan"});
    // Unmapped, so it must not be listed at all.
    makeWindow({"jwin hidden", false});
    // Mapped but without the delete protocol: it is listed but never asked.
    makeWindow({"jwin that only a kill would close", true, false});
    const xcb_window_t ownById = makeWindow({"jwin own"});
    // The Latin-1 byte must come back as UTF-8 "café".
    const xcb_window_t latin1 = makeWindow({"jwin caf\xE9"});
    const xcb_window_t utf8 = makeWindow({"jwin 日本語", true, true, atom("UTF8_STRING")});
    // A compound-text title is expected back as "jwin été".
    const xcb_window_t compound =
        makeWindow({"jwin \x1b-A\xE9t\xE9", true, true, atom("COMPOUND_TEXT")});
    // Windows of this process on this host are own; on another host they are not.
    const auto pid = static_cast<uint32_t>(::getpid());
    char host[256] = {};
    ::gethostname(host, sizeof host - 1);
    const xcb_window_t ownByPid = makeWindow({"jwin pid here"});
    setProperty(ownByPid, "_NET_WM_PID", XCB_ATOM_CARDINAL, 32, &pid, 1);
    setText(ownByPid, "WM_CLIENT_MACHINE", XCB_ATOM_STRING, host);
    const xcb_window_t pidElsewhere = makeWindow({"jwin pid elsewhere"});
    setProperty(pidElsewhere, "_NET_WM_PID", XCB_ATOM_CARDINAL, 32, &pid, 1);
    setText(pidElsewhere, "WM_CLIENT_MACHINE", XCB_ATOM_STRING, std::string(host) + "-other");
    const xcb_window_t desktop = makeWindow({"jwin desktop"});
    setAtoms(desktop, "_NET_WM_WINDOW_TYPE", {atom("_NET_WM_WINDOW_TYPE_DESKTOP")});
    // Sends every request before the list's separate connection queries the server.
    xcb_flush(m_conn);

    std::unique_ptr<X11WindowList> list = X11WindowList::open(m_server->display().c_str());
    ASSERT_TRUE(list->available());
    const std::vector<TopLevelWindow> windows = list->topLevelWindows({ownById});
    std::vector<std::string> titles;
    for (const TopLevelWindow& w : windows) {
        titles.push_back(w.title);
    }
    // Titles come back in creation order, decoded to UTF-8, without the unmapped window.
    EXPECT_EQ(titles, (std::vector<std::string>{
                          "JAPANESE Viewer", "Japan", "jwin that only a kill would close",
                          "jwin own", "jwin café", "jwin 日本語", "jwin été", "jwin pid here",
                          "jwin pid elsewhere", "jwin desktop"}));

    // Five requests: viewer, café, 日本語, été and pid elsewhere. Japan matches nothing, and the
    // no-protocol, own-by-id, own-by-pid and desktop windows are skipped.
    EXPECT_EQ(CloseDisplaySystemWindows(true, " Japanese , jwin ", *list, {ownById}, {}), 5u);
    std::vector<xcb_window_t> asked;
    // Without a window manager each request goes to the window itself. It arrives here because
    // this connection created the windows.
    for (const auto& m : receivedMessages()) {
        EXPECT_EQ(m.type, atom("WM_PROTOCOLS"));
        EXPECT_EQ(m.data.data32[0], atom("WM_DELETE_WINDOW"));
        asked.push_back(m.window);
    }
    EXPECT_EQ(asked, (std::vector<xcb_window_t>{viewer, latin1, utf8, compound, pidElsewhere}));
    (void)japan;
}

TEST_F(X11WindowListTest, WithAWindowManagerItsClientsAreClosedThroughIt) {
    // This connection is the window manager: it names its check window, keeps
    // the client list and takes the requests sent to the root window.
    const xcb_window_t check = makeWindow({"", false, false});
    // The root and the check window both name the check window. That pair tells the list a window
    // manager is running.
    setWindows(m_root, "_NET_SUPPORTING_WM_CHECK", {check});
    setWindows(check, "_NET_SUPPORTING_WM_CHECK", {check});
    // Substructure redirect on the root makes this connection the window manager, and client
    // messages sent to the root arrive here.
    const uint32_t redirect =
        XCB_EVENT_MASK_SUBSTRUCTURE_REDIRECT | XCB_EVENT_MASK_SUBSTRUCTURE_NOTIFY;
    xcb_change_window_attributes(m_conn, m_root, XCB_CW_EVENT_MASK, &redirect);
    // The clients are unmapped, and "jwin not managed" is left out of _NET_CLIENT_LIST.
    const xcb_window_t iconic = makeWindow({"JAPANESE Viewer", false});
    const xcb_window_t japan = makeWindow({"Japan", false});
    makeWindow({"jwin not managed", false});
    setWindows(m_root, "_NET_CLIENT_LIST", {iconic, japan});
    xcb_flush(m_conn);

    std::unique_ptr<X11WindowList> list = X11WindowList::open(m_server->display().c_str());
    // With a window manager the list comes from _NET_CLIENT_LIST, so the unmapped client is asked.
    // The unlisted jwin window is not asked, and Japan matches nothing.
    EXPECT_EQ(CloseDisplaySystemWindows(true, "japanese, jwin", *list, {}, {}), 1u);
    const std::vector<xcb_client_message_event_t> messages = receivedMessages();
    ASSERT_EQ(messages.size(), 1u);
    // The request goes to the manager as _NET_CLOSE_WINDOW, naming the client in its window field.
    EXPECT_EQ(messages[0].type, atom("_NET_CLOSE_WINDOW"));
    EXPECT_EQ(messages[0].window, iconic);
    // The second data word, which EWMH uses for the source indication, must be 2.
    EXPECT_EQ(messages[0].data.data32[1], 2u);
}

TEST(X11WindowList, ADisplayThatCannotBeOpenedListsNothing) {
    // No server runs on that display, yet open is expected to return a list that reports itself
    // unavailable and lists nothing.
    std::unique_ptr<X11WindowList> list = X11WindowList::open(":99999");
    EXPECT_FALSE(list->available());
    EXPECT_TRUE(list->topLevelWindows({}).empty());
}

} // namespace
