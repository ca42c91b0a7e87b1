// Bookkeeping of the clipboard viewer chain.

#include "input/clipboard_chain.h"

#include "input/input_codec.h"

namespace lexi::input {

// The platform is held by reference and never owned; m_next stays 0 until join() learns the next
// viewer.
ClipboardViewer::ClipboardViewer(ClipboardPlatform& platform, WindowHandle self)
    : m_platform(platform), m_self(self) {}

void ClipboardViewer::join() {
    if (m_joined) {
        return;
    }
    // A second join() returns above, so m_next keeps the viewer returned by the first
    // SetClipboardViewer.
    m_joined = true;
    m_next = m_platform.SetClipboardViewer(m_self);
}

void ClipboardViewer::leave() {
    if (!m_joined) {
        return;
    }
    m_joined = false;
    // m_next is handed over so the platform can relink the chain past this viewer; it is not
    // reset, so nextViewer() still reports it afterwards.
    m_platform.ChangeClipboardChain(m_self, m_next);
}

MessageResult ClipboardViewer::onChangeCbChain(WindowHandle leaving, WindowHandle after) {
    // Chain self → A → B, A leaves with after = B: m_next becomes B and 0 is returned; any other
    // leaving window goes on down the chain unchanged.
    if (leaving == m_next) {
        m_next = after;
        return 0;
    }
    return m_platform.SendMessage(m_next, kWmChangeCbChain, leaving,
                                  static_cast<std::intptr_t>(after));
}

MessageResult ClipboardViewer::onDrawClipboard(const ClipboardLinkState& state,
                                               ClipboardTextSink& sink) {
    // The notice is passed on before anything else and its result is returned on every path, so
    // later viewers hear of every change even when no lookup follows.
    const MessageResult result = m_platform.SendMessage(m_next, kWmDrawClipboard, 0, 0);
    const bool announcesOnFocus = m_platform.announcesOnFocus();
    const bool lookUp = !state.isStarting && state.linkOn;
    // m_busy drops a nested notice that arrives while one is handled; when neither a lookup nor
    // focus tracking needs the text, the clipboard is not read at all.
    if (m_busy || (!lookUp && !announcesOnFocus)) {
        return result;
    }
    m_busy = true;
    // Resets m_busy on every return below, and also when a call below throws.
    struct ClearBusy {
        bool& flag;
        ~ClearBusy() { flag = false; }
    } clearBusy{m_busy};

    const std::optional<ClipboardText> text = m_platform.readClipboardText();
    if (announcesOnFocus) {
        // The first notice tells what the clipboard held before the window
        // first had the focus; a notice with the previous one's text tells
        // the same copy again.
        const bool first = !m_toldBefore;
        // Both optionals must hold equal text; an unreadable clipboard (no text) never counts as
        // told again.
        const bool toldAgain = !first && text && m_announced == text;
        m_toldBefore = true;
        // Recorded even when the link is off, so switching it on later does not look up a copy
        // already announced.
        m_announced = text;
        if (first || toldAgain) {
            return result;
        }
    }
    if (!lookUp || !text) {
        return result;
    }
    // defaultCodeIndex matters only for bytes of unknown encoding; Unicode text ignores it.
    const std::optional<SjisBytes> converted =
        text->unicode ? decodeUnicodeLinkText(text->bytes, state.ignoreAscii)
                      : decodeLinkText(text->bytes, state.defaultCodeIndex, state.ignoreAscii);
    // Text that does not convert is dropped without telling the sink.
    if (converted) {
        sink.clipboardTextArrived(*converted, *text);
    }
    return result;
}

} // namespace lexi::input
