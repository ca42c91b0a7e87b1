// The X11 window list over xcb. Every request that can fail is checked and its
// error dropped: a window may vanish between listing it and reading it.

#include "imelaunch/x11_window_list.h"

#include <unicode/ucnv.h>
#include <xcb/xcb.h>

#include <algorithm>
#include <cstdlib>
#include <cstring>
#include <optional>
#include <set>
#include <unistd.h>

namespace lexi::imelaunch {

// Atom ids are interned once in the constructor. An atom the server could not intern stays
// XCB_NONE, and readProperty then reports the property as absent.
struct X11WindowList::Atoms {
    xcb_atom_t netSupportingWmCheck = XCB_NONE;
    xcb_atom_t netClientList = XCB_NONE;
    xcb_atom_t netCloseWindow = XCB_NONE;
    xcb_atom_t netWmName = XCB_NONE;
    xcb_atom_t netWmPid = XCB_NONE;
    xcb_atom_t netWmWindowType = XCB_NONE;
    xcb_atom_t netWmWindowTypeDesktop = XCB_NONE;
    xcb_atom_t wmProtocols = XCB_NONE;
    xcb_atom_t wmDeleteWindow = XCB_NONE;
    xcb_atom_t utf8String = XCB_NONE;
    xcb_atom_t compoundText = XCB_NONE;
};

namespace {

// Properties longer than this are not read further (a title, a client list).
constexpr std::size_t kMaxPropertyBytes = 1 << 20;
// The EWMH source of a close request: a pager or a similar direct user action.
constexpr std::uint32_t kSourceUserAction = 2;

// xcb replies and errors are allocated with malloc, so they are released with free rather than
// delete.
template <typename T> struct FreeReply {
    void operator()(T* p) const noexcept { std::free(p); }
};
template <typename T> using Reply = std::unique_ptr<T, FreeReply<T>>;

// A property as the server sent it: its type atom, its item size in bits (8, 16 or 32) and its raw
// value bytes.
struct Property {
    xcb_atom_t type = XCB_NONE;
    std::uint8_t format = 0;
    std::string bytes;
};

// The whole property, or nothing when the window has none or is gone.
std::optional<Property> readProperty(xcb_connection_t* c, xcb_window_t window, xcb_atom_t atom) {
    if (atom == XCB_NONE) {
        return std::nullopt;
    }
    Property p;
    // Both the offset and kChunk count 32-bit units, so each request asks for up to 16384 bytes.
    std::uint32_t offset = 0; // in 32-bit units
    constexpr std::uint32_t kChunk = 4096;
    while (true) {
        const auto cookie =
            xcb_get_property(c, 0, window, atom, XCB_GET_PROPERTY_TYPE_ANY, offset, kChunk);
        xcb_generic_error_t* error = nullptr;
        Reply<xcb_get_property_reply_t> r(xcb_get_property_reply(c, cookie, &error));
        // The error is not inspected; free(nullptr) does nothing. A failed request shows up as a
        // null reply.
        std::free(error);
        // Type XCB_NONE is the server's answer for a window without this property.
        if (!r || r->type == XCB_NONE) {
            return std::nullopt;
        }
        p.type = r->type;
        p.format = r->format;
        const int length = xcb_get_property_value_length(r.get());
        p.bytes.append(static_cast<const char*>(xcb_get_property_value(r.get())),
                       static_cast<std::size_t>(std::max(length, 0)));
        // The loop stops when nothing is left, when a chunk is empty (so it can never spin) or
        // when the cap is reached. For example, a 40000-byte title is read as 16384 + 16384 + 7232
        // bytes.
        if (r->bytes_after == 0 || length <= 0 || p.bytes.size() >= kMaxPropertyBytes) {
            return p;
        }
        // The value length is in bytes; dividing by 4 turns it into the 32-bit offset of the next
        // request. A full chunk of 16384 bytes advances the offset by 4096.
        offset += static_cast<std::uint32_t>(length) / 4;
    }
}

// The 32-bit items of a property of format 32 (window ids, atoms, numbers).
std::vector<std::uint32_t> items(const std::optional<Property>& p) {
    std::vector<std::uint32_t> out;
    // Properties of other formats give no items. Bytes past the last full group of 4 are dropped.
    // memcpy is used because the string's bytes need not be aligned for uint32_t.
    if (p && p->format == 32) {
        out.resize(p->bytes.size() / 4);
        std::memcpy(out.data(), p->bytes.data(), out.size() * 4);
    }
    return out;
}

// Each byte is taken as a Latin-1 code point. A byte of 0x80 or more becomes two UTF-8 bytes: 0xE9
// gives 0xC3 (0xC0 | 3) and 0xA9 (0x80 | 0x29).
std::string latin1ToUtf8(std::string_view text) {
    std::string out;
    for (const char ch : text) {
        const auto b = static_cast<unsigned char>(ch);
        if (b < 0x80) {
            out += ch;
        } else {
            out += static_cast<char>(0xC0 | (b >> 6));
            out += static_cast<char>(0x80 | (b & 0x3F));
        }
    }
    return out;
}

std::string compoundTextToUtf8(std::string_view text) {
    UErrorCode status = U_ZERO_ERROR;
    const int32_t length = static_cast<int32_t>(text.size());
    // This first call, with no target buffer, only measures the output. ICU reports
    // U_BUFFER_OVERFLOW_ERROR together with the needed size, so that error is expected here. Any
    // other failure falls back to reading the text as Latin-1.
    const int32_t needed =
        ucnv_convert("UTF-8", "x11-compound-text", nullptr, 0, text.data(), length, &status);
    if (status != U_BUFFER_OVERFLOW_ERROR && U_FAILURE(status)) {
        return latin1ToUtf8(text);
    }
    std::string out(static_cast<std::size_t>(needed), '\0');
    status = U_ZERO_ERROR;
    // The second call fills a buffer of exactly the measured size. A failure here also falls back
    // to Latin-1.
    ucnv_convert("UTF-8", "x11-compound-text", out.data(), needed, text.data(), length, &status);
    return U_FAILURE(status) ? latin1ToUtf8(text) : out;
}

// A text property up to its first zero byte (a list of texts gives its
// first), as UTF-8.
std::string propertyText(const Property& p, const X11WindowList::Atoms& atoms) {
    // find gives npos when there is no zero byte, and min then keeps the whole value.
    const std::string_view text(p.bytes.data(), std::min(p.bytes.find('\0'), p.bytes.size()));
    // STRING is Latin-1 and COMPOUND_TEXT is converted through ICU. Any other type, such as
    // UTF8_STRING, is passed on as its bytes.
    if (p.type == XCB_ATOM_STRING) {
        return latin1ToUtf8(text);
    }
    if (p.type == atoms.compoundText) {
        return compoundTextToUtf8(text);
    }
    return std::string(text);
}

std::vector<xcb_atom_t> internAtoms(xcb_connection_t* c, const std::vector<const char*>& names) {
    // All intern requests are sent before any reply is read, so the whole batch costs one round
    // trip. The atoms come back in the order of `names`, with XCB_NONE for each failed reply.
    std::vector<xcb_intern_atom_cookie_t> cookies;
    for (const char* name : names) {
        cookies.push_back(
            xcb_intern_atom(c, 0, static_cast<std::uint16_t>(std::strlen(name)), name));
    }
    std::vector<xcb_atom_t> atoms;
    for (const auto& cookie : cookies) {
        Reply<xcb_intern_atom_reply_t> r(xcb_intern_atom_reply(c, cookie, nullptr));
        atoms.push_back(r ? r->atom : XCB_NONE);
    }
    return atoms;
}

} // namespace

X11WindowList::X11WindowList(xcb_connection_t* connection) : X11WindowList(connection, false) {}

X11WindowList::X11WindowList(xcb_connection_t* connection, bool owned)
    : m_conn(connection), m_owned(owned), m_atoms(std::make_unique<Atoms>()) {
    // A broken connection leaves every atom XCB_NONE and m_host empty. Every later call checks
    // available() first anyway.
    if (!available()) {
        return;
    }
    // The order of these names must match the field order of Atoms, because the result is assigned
    // by position.
    const std::vector<xcb_atom_t> a =
        internAtoms(m_conn, {"_NET_SUPPORTING_WM_CHECK", "_NET_CLIENT_LIST", "_NET_CLOSE_WINDOW",
                             "_NET_WM_NAME", "_NET_WM_PID", "_NET_WM_WINDOW_TYPE",
                             "_NET_WM_WINDOW_TYPE_DESKTOP", "WM_PROTOCOLS", "WM_DELETE_WINDOW",
                             "UTF8_STRING", "COMPOUND_TEXT"});
    *m_atoms = {a[0], a[1], a[2], a[3], a[4], a[5], a[6], a[7], a[8], a[9], a[10]};
    // The buffer is zeroed and gethostname gets one byte less than its size, so the name always
    // ends in a zero even when it is truncated.
    char host[256] = {};
    if (::gethostname(host, sizeof host - 1) == 0) {
        m_host = host;
    }
}

std::unique_ptr<X11WindowList> X11WindowList::open(const char* displayName) {
    // xcb_connect returns a connection object even on failure, marked with an error. available()
    // then reports false, and makePlatformWindowList drops the list.
    return std::unique_ptr<X11WindowList>(
        new X11WindowList(xcb_connect(displayName, nullptr), true));
}

X11WindowList::~X11WindowList() {
    // Only a connection this list opened itself is disconnected; a borrowed one stays open for its
    // owner.
    if (m_owned && m_conn) {
        xcb_disconnect(m_conn);
    }
}

bool X11WindowList::available() const {
    return m_conn && xcb_connection_has_error(m_conn) == 0;
}

std::vector<TopLevelWindow>
X11WindowList::topLevelWindows(const std::vector<WindowId>& ownWindows) {
    std::vector<TopLevelWindow> out;
    // Routes are rebuilt on every listing, so requestClose acts only on windows from the latest
    // list.
    m_routes.clear();
    if (!available()) {
        return out;
    }
    const Atoms& at = *m_atoms;
    const std::set<WindowId> own(ownWindows.begin(), ownWindows.end());
    const auto pid = static_cast<std::uint32_t>(::getpid());

    // Every screen of the display is walked, and each window remembers the root of its own screen.
    for (auto screens = xcb_setup_roots_iterator(xcb_get_setup(m_conn)); screens.rem;
         xcb_screen_next(&screens)) {
        const xcb_window_t root = screens.data->root;
        // A window manager runs when the root names a check window that
        // names itself.
        const std::vector<std::uint32_t> check =
            items(readProperty(m_conn, root, at.netSupportingWmCheck));
        // A stale check property left by a window manager that has exited would point to a missing
        // or unrelated window, so the check window must also name itself.
        const bool wmRuns =
            !check.empty() && items(readProperty(m_conn, check[0], at.netSupportingWmCheck)) ==
                                  std::vector<std::uint32_t>{check[0]};
        const std::optional<Property> clientList =
            wmRuns ? readProperty(m_conn, root, at.netClientList) : std::nullopt;
        const bool viaWm = clientList.has_value();

        std::vector<xcb_window_t> candidates;
        if (viaWm) {
            candidates = items(clientList);
        } else {
            // Without a window manager's client list, the mapped direct children of the root are
            // taken as the candidate windows.
            Reply<xcb_query_tree_reply_t> tree(
                xcb_query_tree_reply(m_conn, xcb_query_tree(m_conn, root), nullptr));
            if (!tree) {
                continue;
            }
            const xcb_window_t* children = xcb_query_tree_children(tree.get());
            for (int i = 0; i < xcb_query_tree_children_length(tree.get()); ++i) {
                Reply<xcb_get_window_attributes_reply_t> attr(xcb_get_window_attributes_reply(
                    m_conn, xcb_get_window_attributes(m_conn, children[i]), nullptr));
                // Menus and tooltips (override-redirect) are no top-level
                // windows of their own.
                if (attr && attr->map_state == XCB_MAP_STATE_VIEWABLE && !attr->override_redirect) {
                    candidates.push_back(children[i]);
                }
            }
        }

        for (const xcb_window_t id : candidates) {
            std::optional<Property> name = readProperty(m_conn, id, at.netWmName);
            // _NET_WM_NAME is used only when it holds UTF8_STRING; otherwise the title comes from
            // WM_NAME in whatever encoding that property has.
            if (!name || name->type != at.utf8String) {
                name = readProperty(m_conn, id, XCB_ATOM_WM_NAME);
            }
            TopLevelWindow w;
            w.id = id;
            w.title = name ? propertyText(*name, at) : std::string();
            // Windows without a title are left out of the list entirely. No fragment is empty, so
            // such a window could never match anyway.
            if (w.title.empty()) {
                continue;
            }
            const std::vector<std::uint32_t> windowPid =
                items(readProperty(m_conn, id, at.netWmPid));
            const std::optional<Property> machine =
                readProperty(m_conn, id, XCB_ATOM_WM_CLIENT_MACHINE);
            // A window that does not state its machine counts as this host. A process id matches
            // only when the property holds exactly one item.
            const bool thisHost = !machine || propertyText(*machine, at) == m_host;
            w.own = own.count(id) > 0 || (windowPid.size() == 1 && windowPid[0] == pid && thisHost);
            const std::vector<std::uint32_t> types =
                items(readProperty(m_conn, id, at.netWmWindowType));
            w.desktop =
                std::find(types.begin(), types.end(), at.netWmWindowTypeDesktop) != types.end();
            const std::vector<std::uint32_t> protocols =
                items(readProperty(m_conn, id, at.wmProtocols));
            w.takesCloseRequest =
                std::find(protocols.begin(), protocols.end(), at.wmDeleteWindow) != protocols.end();
            // The route records how a close request must be sent later: to this root through the
            // window manager, or straight to the window.
            m_routes[id] = {root, viaWm};
            out.push_back(std::move(w));
        }
    }
    return out;
}

void X11WindowList::requestClose(const TopLevelWindow& window) {
    const auto route = m_routes.find(window.id);
    if (!available() || route == m_routes.end()) {
        return;
    }
    const Atoms& at = *m_atoms;
    xcb_client_message_event_t event{};
    event.response_type = XCB_CLIENT_MESSAGE;
    event.format = 32;
    event.window = static_cast<xcb_window_t>(window.id);
    xcb_window_t target = event.window;
    std::uint32_t mask = XCB_EVENT_MASK_NO_EVENT;
    // With a window manager, _NET_CLOSE_WINDOW goes to the root window with the substructure
    // masks, so the window manager receives it and closes the window itself.
    if (route->second.viaWindowManager) {
        event.type = at.netCloseWindow;
        event.data.data32[0] = XCB_CURRENT_TIME;
        event.data.data32[1] = kSourceUserAction;
        target = route->second.root;
        mask = XCB_EVENT_MASK_SUBSTRUCTURE_NOTIFY | XCB_EVENT_MASK_SUBSTRUCTURE_REDIRECT;
    } else {
        // Without a window manager, WM_DELETE_WINDOW is sent to the window with an empty event
        // mask. X then delivers it to the client that created that window.
        event.type = at.wmProtocols;
        event.data.data32[0] = at.wmDeleteWindow;
        event.data.data32[1] = XCB_CURRENT_TIME;
    }
    static_assert(sizeof event == 32, "X11 events are 32 bytes");
    // The checked request waits one round trip for a possible error, which is freed and dropped,
    // because the window may already be gone.
    std::free(
        xcb_request_check(m_conn, xcb_send_event_checked(m_conn, 0, target, mask,
                                                         reinterpret_cast<const char*>(&event))));
}

} // namespace lexi::imelaunch
