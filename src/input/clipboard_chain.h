#pragma once
// The clipboard viewer chain of the Clipboard Link as plain bookkeeping: the
// next viewer, the chain-change message, passing every notification on, and
// the busy flag. A platform layer supplies the window-system calls (on
// Linux: one viewer per process, fed by the toolkit's clipboard-changed
// signal); a sink takes the converted text.

#include "jtext/sjis.h"

#include <cstdint>
#include <optional>
#include <string>

namespace lexi::input {

using jtext::SjisBytes;

using WindowHandle = std::uintptr_t;
using MessageResult = std::intptr_t;

inline constexpr unsigned kWmDrawClipboard = 0x0308;
inline constexpr unsigned kWmChangeCbChain = 0x030D;

// Clipboard text as the platform hands it over.
struct ClipboardText {
    // The text as UTF-8 when unicode is set (converted, never detected);
    // otherwise bytes of unknown encoding (detected, then converted).
    std::string bytes;
    bool unicode = false;
    friend bool operator==(const ClipboardText&, const ClipboardText&) = default;
};

// The window-system side of the chain.
class ClipboardPlatform {
  public:
    virtual ~ClipboardPlatform() = default;
    // Joins the chain; returns the next viewer (0 when there is none).
    virtual WindowHandle SetClipboardViewer(WindowHandle self) = 0;
    // Leaves the chain.
    virtual void ChangeClipboardChain(WindowHandle self, WindowHandle next) = 0;
    // Passes a message to a viewer and returns its result (0 for handle 0).
    virtual MessageResult SendMessage(WindowHandle to, unsigned message, std::uintptr_t wParam,
                                      std::intptr_t lParam) = 0;
    // The clipboard's text; nothing when the clipboard holds no text or
    // could not be read.
    virtual std::optional<ClipboardText> readClipboardText() = 0;
    // True where the window system tells of the clipboard again whenever the
    // window gets the keyboard focus (Wayland), not only when it changes.
    [[nodiscard]] virtual bool announcesOnFocus() const { return false; }
};

// What the link does with a copied text.
class ClipboardTextSink {
  public:
    virtual ~ClipboardTextSink() = default;
    // A copied text to be put into the Input Area and searched after the
    // delay: sjis is the text converted to Shift-JIS, copied the text as it
    // was read (shown as copied when it arrived as Unicode).
    virtual void clipboardTextArrived(const SjisBytes& sjis, const ClipboardText& copied) = 0;
};

// The state that decides whether a notification is looked up.
struct ClipboardLinkState {
    bool isStarting = false;
    bool linkOn = false;
    bool ignoreAscii = true;
    int defaultCodeIndex = 0; // 0 "SJIS", 1 "EUC"
};

class ClipboardViewer {
  public:
    // self: this program's window handle in the chain. The platform is not
    // owned and must outlive the viewer.
    ClipboardViewer(ClipboardPlatform& platform, WindowHandle self);

    // Joins the chain and remembers the next viewer. Joining twice does
    // nothing the second time.
    void join();
    // Leaves the chain naming the next viewer; nothing when not joined.
    void leave();

    // WM_CHANGECBCHAIN: when `leaving` is the next viewer, `after` becomes
    // the next viewer and the result is 0; otherwise the message is passed
    // on unchanged and its result returned.
    MessageResult onChangeCbChain(WindowHandle leaving, WindowHandle after);

    // WM_DRAWCLIPBOARD: passes the message on first; then, unless start-up
    // is running, a notification is being handled or the link is off, reads
    // the clipboard text, converts it (decodeUnicodeLinkText for Unicode
    // text, decodeLinkText for bytes) and gives it to the sink. Ignored texts and unreadable
    // clipboards change nothing; the busy flag is always cleared again. Returns the result of
    // passing it on.
    // Where the platform announces the clipboard on focus, every notification
    // is read (outside a nested one) and two are not looked up: the first
    // (the clipboard as it was when the window first got the focus, as on
    // other platforms the content present at start-up is not), and one whose
    // text equals the previous notification's (the same copy told again).
    MessageResult onDrawClipboard(const ClipboardLinkState& state, ClipboardTextSink& sink);

    [[nodiscard]] bool joined() const noexcept { return m_joined; }
    [[nodiscard]] WindowHandle nextViewer() const noexcept { return m_next; }
    [[nodiscard]] bool busy() const noexcept { return m_busy; }

  private:
    ClipboardPlatform& m_platform;
    WindowHandle m_self;
    WindowHandle m_next = 0;
    bool m_joined = false;
    bool m_busy = false;
    // Where the platform announces on focus: whether a notification came,
    // and the text of the previous one.
    bool m_toldBefore = false;
    std::optional<ClipboardText> m_announced;
};

} // namespace lexi::input
