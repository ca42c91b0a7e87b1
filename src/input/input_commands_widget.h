#pragma once
// The Input Area's commands and the Clipboard Link, working on one
// InputAreaWidget. The main window owns the menu items and toolbar buttons:
// it calls these operations from them and follows the change signals to
// keep its buttons, menu checks and the default-type box in step.
//
// Wiring expected from the window:
//  - searchRequested(text, autoSelect) -> RunSearch(text, autoSelect, SearchTarget::Both)
//  - clipboardLinkChanged(on) -> chkClipboardLink down/up, mnuClipboardLink check
//  - defaultCodeIndexChanged(i) -> comboDefaultCodeType item i, mnuSJIS/mnuEUC check
//  - setStarting()/setClosing() mirror IsStarting / IsClosing
//  - start-up step 11: loadCommandLineFile(arg); step 23: joinClipboardChain();
//    shutdown: leaveClipboardChain()
//  - the list views' mouse moves: listMouseMove(...) gives the status-bar hint

#include "input/clipboard_chain.h"
#include "input/input_prompts.h"
#include "jtext/result.h"
#include "jtext/sjis.h"

#include <QObject>
#include <QString>
#include <QTimer>

#include <functional>
#include <memory>
#include <span>
#include <string_view>

namespace lexi::input {

class InputAreaWidget;

// Which result list a mouse move is over.
enum class HintList { Kanji, Dictionary, Study };

class InputCommands : public QObject {
    Q_OBJECT

  public:
    // area and prompts are not owned and must outlive this object. The
    // clipboard is the application's (QGuiApplication::clipboard()).
    InputCommands(InputAreaWidget* area, InputPrompts* prompts, QObject* parent = nullptr);
    ~InputCommands() override;

    // --- Flags of the window ------------------------------------------------
    void setStarting(bool on) noexcept { m_starting = on; }
    [[nodiscard]] bool isStarting() const noexcept { return m_starting; }
    void setClosing(bool on) noexcept { m_closing = on; }
    [[nodiscard]] bool isClosing() const noexcept { return m_closing; }

    // --- Options (menu checks are the window's; these hold the state) --------
    // "A&uto Select All"
    [[nodiscard]] bool autoSelectAll() const noexcept { return m_autoSelectAll; }
    void setAutoSelectAll(bool on) noexcept { m_autoSelectAll = on; }
    // "Wor&d Wrap": also switches the area's word wrap.
    [[nodiscard]] bool wordWrap() const;
    void setWordWrap(bool on);
    // "&On Search Try Removed Match"
    [[nodiscard]] bool tryStripMiscChars() const noexcept { return m_tryStrip; }
    void setTryStripMiscChars(bool on) noexcept { m_tryStrip = on; }
    // "&Show Romaji in Status Bar"
    [[nodiscard]] bool showRomaji() const noexcept { return m_showRomaji; }
    void setShowRomaji(bool on) noexcept { m_showRomaji = on; }
    // The characters to strip (Shift-JIS, setting charsToStripSJIS).
    [[nodiscard]] const jtext::SjisBytes& stripChars() const noexcept { return m_stripChars; }
    void setStripChars(jtext::SjisBytes chars) { m_stripChars = std::move(chars); }
    // Called with the new characters when "&Enter Characters..." changes
    // them: the window writes charsToStripSJIS (section "Config") at once.
    void setStripCharsWriter(std::function<void(jtext::SjisView)> writer) {
        m_stripCharsWriter = std::move(writer);
    }
    // "Ignore &ASCII"
    [[nodiscard]] bool ignoreAscii() const noexcept { return m_ignoreAscii; }
    void setIgnoreAscii(bool on) noexcept { m_ignoreAscii = on; }
    // The default input type: 0 "SJIS", 1 "EUC" (other values are taken as 0).
    // A change emits defaultCodeIndexChanged so that the box and both menu
    // items can follow (a call with the present value emits nothing, so the
    // window may call this from its own handlers without a loop).
    [[nodiscard]] int defaultCodeIndex() const noexcept { return m_defaultCodeIndex; }
    void setDefaultCodeIndex(int index);

    // --- Clipboard Link ----------------------------------------------------------
    [[nodiscard]] bool clipboardLink() const noexcept { return m_linkOn; }
    // Switches the link: the area's read-only look, caret to the start, the
    // area emptied when turned on after the help text is gone; with Auto
    // Select All the whole text is selected. Emits clipboardLinkChanged(on)
    // when the state changed (the window sets chkClipboardLink and
    // mnuClipboardLink from it, or calls this from its own SetClipboardLink).
    void SetClipboardLink(bool on);
    // Start-up step 23: joins the clipboard viewer chain (notifications while
    // isStarting() are passed on and never looked up).
    void joinClipboardChain();
    // Shutdown: leaves the chain (nothing when it was never joined).
    void leaveClipboardChain();
    // The bookkeeping, for inspection.
    [[nodiscard]] const ClipboardViewer& clipboardViewer() const noexcept { return *m_viewer; }
    // The text the delayed search will look up.
    [[nodiscard]] const jtext::SjisBytes& pendingClipboardText() const noexcept {
        return m_pendingText;
    }
    // The one-shot 500 ms timer `doSearchTimer`.
    [[nodiscard]] QTimer& doSearchTimer() noexcept { return m_doSearchTimer; }

    // --- Edit commands (act on the Input Area whatever has the focus) ---------
    void undo();
    void cut();
    void copy();
    // Paste: the clipboard's Unicode text goes in as it is (the help text
    // goes first).
    void paste();
    void selectAll();
    // "&Find Selected": emits searchRequested(selection, false), then focuses
    // the Input Area.
    void findSelected();
    // Clear button: empties the Input Area and focuses it (help-text flag kept).
    void clear();

    // --- Files ---------------------------------------------------------------
    // "Open I&nput File...": dialog, help text, "Append to current Input?", load.
    void openInputFile();
    // Appends the file's lines after the Input Area's last line, converted
    // to Shift-JIS. On a read error shows the system's message and returns
    // false; the Input Area keeps what it holds.
    bool LoadInputFile(const QString& path);
    // Start-up step 11: when path names an existing file, clears the help
    // text and the Input Area and loads the file. Returns whether it loaded,
    // or the read error, which is not shown here: the window shows start-up
    // messages itself (they must not hide behind the splash).
    [[nodiscard]] Result<bool> loadCommandLineFile(const QString& path);
    // "Save &Input As...": nothing for an empty Input Area; else the dialog
    // and the file in the chosen encoding. A write error shows the system's
    // message; the user's old file then stays as it was.
    void saveInputAs();
    // "&Enter Characters...": the characters-to-strip dialog.
    void enterCharacters();

    // --- Mouse-over links between the lists and the Input Area ----------------
    // The status-bar hint (Shift-JIS) for a mouse move over a list; cells is
    // the row under the mouse (caption first, then the sub-items), empty when
    // no row is under the mouse. Marks the row's word (Dictionary: Word, or
    // Reading when the Word is not in the text) or kanji in the Input Area.
    // Nothing (an empty optional) while closing.
    std::optional<jtext::SjisBytes> listMouseMove(HintList list,
                                                  std::span<const jtext::SjisView> cells);
    // The Input Area's mouse move: removes the mark, then selects all (Auto
    // Select All) or puts the caret at the start. Nothing while closing or
    // without a mark.
    void memoInputMouseMove();

  signals:
    // A search of text into both lists; autoSelect as RunSearch takes it.
    void searchRequested(const jtext::SjisBytes& text, bool autoSelect);
    void clipboardLinkChanged(bool on);
    void defaultCodeIndexChanged(int index);

  private:
    class QtClipboardPlatform;
    class LinkSink;

    void onClipboardChanged();
    void onSearchTimer();
    void clipboardTextArrived(const jtext::SjisBytes& sjis, const ClipboardText& copied);
    void insertPasted(const QString& unicodeText);
    // Appends the file's text (LoadInputFile without showing the error).
    Status appendFile(const QString& path);
    // True, with the error box, when text of addedBytes (Shift-JIS) put in
    // place of the selection would make the Input Area hold more than
    // kMaxInputTextBytes; `what` names the text.
    bool refuseOverLimit(std::string_view what, std::size_t addedBytes);

    InputAreaWidget* m_area;
    InputPrompts* m_prompts;
    std::unique_ptr<QtClipboardPlatform> m_platform;
    std::unique_ptr<LinkSink> m_sink;
    std::unique_ptr<ClipboardViewer> m_viewer;
    QTimer m_doSearchTimer;
    QMetaObject::Connection m_clipboardConnection;

    bool m_starting = false;
    bool m_closing = false;
    bool m_autoSelectAll = true;
    bool m_tryStrip = false;
    bool m_showRomaji = true;
    bool m_ignoreAscii = true;
    bool m_linkOn = false;
    int m_defaultCodeIndex = 0;
    jtext::SjisBytes m_stripChars;
    jtext::SjisBytes m_pendingText;
    std::function<void(jtext::SjisView)> m_stripCharsWriter;
};

} // namespace lexi::input
