// Bookkeeping of the clipboard viewer chain.

#include "input/clipboard_chain.h"

#include <gtest/gtest.h>

#include <functional>
#include <vector>

namespace lexi::input {
namespace {

// The handle this viewer joins the chain with; the platform answers 200 as the next viewer, so the
// two handles can be told apart in every recorded call.
constexpr WindowHandle kSelf = 100;

// One message sent through the platform; the defaulted comparison lets the tests check the exact
// list of sends, field by field.
struct Sent {
    WindowHandle to;
    unsigned message;
    std::uintptr_t wParam;
    std::intptr_t lParam;
    friend bool operator==(const Sent&, const Sent&) = default;
};

// Records each chain call instead of touching a real clipboard: joining stores the handle and
// answers firstNext, leaving and sending append to vectors, and reading returns whatever text the
// test put there.
class FakePlatform : public ClipboardPlatform {
  public:
    WindowHandle SetClipboardViewer(WindowHandle self) override {
        joinedAs = self;
        return firstNext;
    }
    void ChangeClipboardChain(WindowHandle self, WindowHandle next) override {
        left.push_back({self, next});
    }
    // Every send answers 77, so a test can tell the result of a forwarded message apart from the 0
    // the viewer returns when it forwards nothing.
    MessageResult SendMessage(WindowHandle to, unsigned message, std::uintptr_t wParam,
                              std::intptr_t lParam) override {
        sent.push_back({to, message, wParam, lParam});
        return 77;
    }
    // Counts reads and runs duringRead before answering, which lets a test raise a second
    // notification while the first is still reading.
    std::optional<ClipboardText> readClipboardText() override {
        ++reads;
        if (duringRead) {
            duringRead();
        }
        return text;
    }
    bool announcesOnFocus() const override { return onFocus; }

    // The next viewer reported on joining; the tests expect it from nextViewer() and as the
    // recipient of every forwarded message.
    WindowHandle firstNext = 200;
    WindowHandle joinedAs = 0;
    std::vector<std::pair<WindowHandle, WindowHandle>> left;
    std::vector<Sent> sent;
    std::optional<ClipboardText> text;
    std::function<void()> duringRead;
    int reads = 0;
    bool onFocus = false;
};

// Keeps both the converted bytes and the clipboard bytes they came from, so a test can check what
// was shown as well as what was looked up.
class RecordingSink : public ClipboardTextSink {
  public:
    void clipboardTextArrived(const SjisBytes& sjis, const ClipboardText& copied) override {
        texts.push_back(sjis);
        shown.push_back(copied.bytes);
    }
    std::vector<SjisBytes> texts;
    std::vector<std::string> shown;
};

// The cases below flip each field in turn: the first set marks start-up, the second cleared turns
// the link off, the third cleared lets plain ASCII through, and the fourth picks the default for
// text whose encoding is undecided.
const ClipboardLinkState kLinkOn{false, true, true, 0};

// Leaving before joining reaches nothing, and a repeated join or leave reaches the platform only
// once; the one leave names the next viewer remembered from the join.
TEST(ClipboardChain, JoinRemembersTheNextViewerAndLeaveNamesIt) {
    FakePlatform platform;
    ClipboardViewer viewer(platform, kSelf);
    viewer.leave(); // never joined: nothing
    EXPECT_TRUE(platform.left.empty());
    viewer.join();
    viewer.join();
    EXPECT_EQ(platform.joinedAs, kSelf);
    EXPECT_EQ(viewer.nextViewer(), 200u);
    viewer.leave();
    viewer.leave();
    ASSERT_EQ(platform.left.size(), 1u);
    EXPECT_EQ(platform.left[0], std::make_pair(kSelf, WindowHandle{200}));
}

// When another window (300) leaves, the message goes on to 200 and its result 77 comes back; when
// 200 itself leaves, its successor 400 takes its place, nothing more is sent and the result is 0.
TEST(ClipboardChain, ChangeOfChain) {
    FakePlatform platform;
    ClipboardViewer viewer(platform, kSelf);
    viewer.join();
    // Another window leaves: passed on unchanged.
    EXPECT_EQ(viewer.onChangeCbChain(300, 400), 77);
    EXPECT_EQ(platform.sent, (std::vector<Sent>{{200, kWmChangeCbChain, 300, 400}}));
    EXPECT_EQ(viewer.nextViewer(), 200u);
    // The next viewer leaves: its successor becomes the next viewer.
    EXPECT_EQ(viewer.onChangeCbChain(200, 400), 0);
    EXPECT_EQ(viewer.nextViewer(), 400u);
    EXPECT_EQ(platform.sent.size(), 1u);
}

TEST(ClipboardChain, EveryNotificationIsPassedOnButOnlySomeAreLookedUp) {
    struct Case {
        const char* name;
        ClipboardLinkState state;
        std::optional<ClipboardText> text;
        std::vector<SjisBytes> looked;
    };
    // Plain bytes go through encoding detection; text flagged as Unicode is converted without it,
    // as the Unicode cases show.
    const auto bytes = [](std::string b) { return ClipboardText{std::move(b), false}; };
    const auto unicode = [](std::string u) { return ClipboardText{std::move(u), true}; };
    const std::string euc = "\xC6\xFC\xCB\xDC"; // 日本
    const SjisBytes sjis = "\x93\xFA\x96\x7B";
    const Case cases[] = {
        {"looked up and converted", kLinkOn, bytes(euc), {sjis}},
        {"during start-up", {true, true, true, 0}, bytes(euc), {}},
        {"link off", {false, false, true, 0}, bytes(euc), {}},
        {"no text on the clipboard", kLinkOn, std::nullopt, {}},
        {"ASCII ignored", kLinkOn, bytes("tea"), {}},
        {"ASCII taken", {false, true, false, 0}, bytes("tea"), {"tea"}},
        {"binary ignored", {false, true, false, 0}, bytes(std::string("\x02\x93\xFA", 3)), {}},
        {"undecided follows the default", {false, true, true, 1}, bytes("\xA4\xA2"), {"\x82\xA0"}},
        // 髙 (an IBM extension) would read as EUC if it were detected.
        {"Unicode is converted, never detected",
         {false, true, true, 1},
         unicode("髙橋さん"),
         {"\xEE\xE0\x8B\xB4\x82\xB3\x82\xF1"}},
        {"Unicode ASCII ignored", kLinkOn, unicode("tea"), {}},
        {"Unicode ASCII taken", {false, true, false, 0}, unicode("tea"), {"tea"}},
        {"Unicode control text ignored", {false, true, false, 0}, unicode("\x01日本"), {}},
    };
    // Fresh objects for each case keep the sent list down to the one forwarded notification,
    // whatever the lookup decided.
    for (const Case& c : cases) {
        FakePlatform platform;
        platform.text = c.text;
        RecordingSink sink;
        ClipboardViewer viewer(platform, kSelf);
        viewer.join();
        EXPECT_EQ(viewer.onDrawClipboard(c.state, sink), 77) << c.name;
        EXPECT_EQ(platform.sent, (std::vector<Sent>{{200, kWmDrawClipboard, 0, 0}})) << c.name;
        EXPECT_EQ(sink.texts, c.looked) << c.name;
        // What was shown is only compared when something was looked up, since the sink stays empty
        // otherwise.
        if (!c.looked.empty()) {
            EXPECT_EQ(sink.shown, std::vector<std::string>{c.text->bytes}) << c.name;
        }
        // busy() has to be cleared on every path, including those that return without reading.
        EXPECT_FALSE(viewer.busy()) << c.name;
    }
}

TEST(ClipboardChain, NotificationWhileBusyIsOnlyPassedOn) {
    FakePlatform platform;
    platform.text = ClipboardText{"\x93\xFA", false};
    RecordingSink sink;
    ClipboardViewer viewer(platform, kSelf);
    viewer.join();
    bool wasBusy = false;
    bool nested = false;
    // The nested flag makes the lambda act once, so the inner call cannot start another inner
    // call.
    platform.duringRead = [&] {
        if (nested) {
            return;
        }
        nested = true;
        wasBusy = viewer.busy();
        viewer.onDrawClipboard(kLinkOn, sink); // arrives while the first is handled
    };
    viewer.onDrawClipboard(kLinkOn, sink);
    EXPECT_TRUE(wasBusy);
    // One read and two sends: the inner notification was forwarded down the chain but not looked
    // up.
    EXPECT_EQ(platform.reads, 1);
    EXPECT_EQ(platform.sent.size(), 2u);
    EXPECT_EQ(sink.texts.size(), 1u);
    EXPECT_FALSE(viewer.busy());
    // Later notifications are handled again.
    platform.duringRead = nullptr;
    // With busy cleared, a new notification is read and delivered again.
    viewer.onDrawClipboard(kLinkOn, sink);
    EXPECT_EQ(sink.texts.size(), 2u);
}

// Where the window system tells of the clipboard on every focus, the first
// notice is the clipboard as it was before (never looked up, as the content
// present at start-up elsewhere), and a notice with the previous notice's text
// is that copy told again; elsewhere each notice is a copy of its own.
TEST(ClipboardChain, ClipboardToldOnFocus) {
    // Each step is one notice; a missing text means the clipboard holds no text.
    struct Step {
        std::optional<std::string> text; // UTF-8 on the clipboard
        ClipboardLinkState state = kLinkOn;
    };
    struct Case {
        const char* name;
        bool onFocus;
        std::vector<Step> steps;
        std::vector<SjisBytes> looked;
    };
    const ClipboardLinkState off{false, false, true, 0};
    const ClipboardLinkState starting{true, true, true, 0};
    const SjisBytes hi = "\x93\xFA";  // 日
    const SjisBytes hon = "\x96\x7B"; // 本
    // Traced for "focus again": the first 日 is the clipboard at the first focus and is skipped, 本
    // differs from it and is looked up, and the second 本 repeats the previous notice, so only hon
    // is delivered.
    const Case cases[] = {
        {"the clipboard at the first focus", true, {{"日"}}, {}},
        {"the first focus with an empty clipboard", true, {{std::nullopt}, {"日"}}, {hi}},
        {"focus again", true, {{"日"}, {"本"}, {"本"}}, {hon}},
        {"new copies", true, {{"日"}, {"本"}, {"日"}}, {hon, hi}},
        {"copied while the link was off", true, {{"日"}, {"本", off}, {"本"}}, {}},
        {"told while starting", true, {{"日", starting}, {"本", starting}, {"本"}}, {}},
        {"text again after other content",
         true,
         {{std::nullopt}, {"日"}, {std::nullopt}, {"日"}},
         {hi, hi}},
        {"each notice is a copy where only changes are told", false, {{"日"}, {"日"}}, {hi, hi}},
    };
    // Each case starts from a new viewer, so the first step is always the first notice.
    for (const Case& c : cases) {
        FakePlatform platform;
        platform.onFocus = c.onFocus;
        RecordingSink sink;
        ClipboardViewer viewer(platform, kSelf);
        viewer.join();
        for (const Step& step : c.steps) {
            // Every step's text is flagged as Unicode, so encoding detection plays no part here.
            platform.text =
                step.text ? std::optional(ClipboardText{*step.text, true}) : std::nullopt;
            EXPECT_EQ(viewer.onDrawClipboard(step.state, sink), 77) << c.name;
        }
        EXPECT_EQ(sink.texts, c.looked) << c.name;
        // Every notice is forwarded, so the send count equals the step count whatever was looked
        // up.
        EXPECT_EQ(platform.sent.size(), c.steps.size()) << c.name;
    }
}

} // namespace
} // namespace lexi::input
