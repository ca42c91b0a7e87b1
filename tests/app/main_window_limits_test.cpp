// The main window against absurd input on the offscreen platform: stored
// window bounds and font sizes no screen can show, input text over the Input
// Area's limit (files and pasted text), and a command-line argument that
// names no regular file.

#include "app/main_window.h"
#include "dictionary_folder.h"
#include "input/input_area_widget.h"
#include "input/input_commands_widget.h"
#include "input/input_files.h"
#include "main_fixture.h"
#include "settings/qsettings_backend.h"
#include "settings/settings_keys.h"
#include "window_test_support.h"

#include <QGuiApplication>
#include <QScreen>
#include <QTemporaryDir>
#include <QTest>

#include <sys/stat.h>

#include <filesystem>
#include <fstream>
#include <limits>
#include <memory>
#include <optional>

using namespace lexi;
using app::MainWindow;
using lexi::test::sjis;
namespace fs = std::filesystem;

namespace {

// Input Area prompts with a scripted file and append answer; errors recorded.
class ScriptedInputPrompts final : public input::InputPrompts {
  public:
    // Hands back whatever file the current case stored, so each case sets `file` before calling
    // `openInputFile()`.
    std::optional<QString> chooseInputFile() override { return file; }
    Answer askAppend() override { return append; }
    // The save and strip-character prompts always answer "no choice", so nothing in these tests
    // can open them.
    std::optional<SaveChoice> chooseSaveFile() override { return std::nullopt; }
    std::optional<jtext::SjisBytes> editStripChars(jtext::SjisView) override {
        return std::nullopt;
    }
    // Input Area errors are collected here, apart from the window's own `showError` list, so each
    // case counts only the messages it caused.
    void showError(const QString& message) override { errors << message; }

    std::optional<QString> file;
    // Yes is the default answer, and `init()` restores it by resetting the whole object.
    Answer append = Answer::Yes;
    QStringList errors;
};

} // namespace

class MainWindowLimitsTest : public QObject {
    Q_OBJECT

  private slots:
    void init();
    void cleanup();

    void storedBoundsAndFontSizesAreHeldToTheScreen();
    void inputOverTheLimitIsRefusedWithAMessage();
    void argumentThatIsNoRegularFileIsSaid();

  private:
    // Starts the window with its settings under the temporary folder's "cfg", which is the same
    // folder the bounds test writes to. It returns nullptr when `runStartup()` fails, so the
    // caller's `QVERIFY` on the pointer fails the case.
    std::unique_ptr<MainWindow> startWindow(QStringList arguments = {});
    [[nodiscard]] QString path(const char* name) const {
        return m_dir->filePath(QString::fromLatin1(name));
    }

    std::unique_ptr<QTemporaryDir> m_dir;
    QString m_oldCwd;
    lexi::test::CountingProgress m_progress;
    ScriptedInputPrompts m_inputPrompts;
    // Filled by the window environment's `showError`, which carries the messages about a
    // command-line argument.
    QStringList m_errors;
};

// Every test gets a fresh temporary folder, and `enterDictionaryFolder` makes it the current
// directory. The old directory comes back from that call, and an empty result means the folder
// could not be set up.
void MainWindowLimitsTest::init() {
    m_dir = std::make_unique<QTemporaryDir>();
    QVERIFY(m_dir->isValid());
    m_oldCwd = test::enterDictionaryFolder(*m_dir, QStringLiteral(LEXI_TEST_DATA),
                                           QStringLiteral(LEXI_RADICAL_DATA));
    QVERIFY(!m_oldCwd.isEmpty());
    m_inputPrompts = {};
    m_errors.clear();
}

// The old directory is restored before the temporary folder is deleted, so the process never sits
// in a removed folder.
void MainWindowLimitsTest::cleanup() {
    QDir::setCurrent(m_oldCwd);
    m_dir.reset();
}

std::unique_ptr<MainWindow> MainWindowLimitsTest::startWindow(QStringList arguments) {
    app::MainWindowEnvironment env;
    env.arguments = std::move(arguments);
    env.settingsRoot = m_dir->filePath(QStringLiteral("cfg"));
    env.indexProgress = &m_progress;
    env.inputPrompts = &m_inputPrompts;
    // The lambda captures `this`, so the window must be destroyed before the fixture.
    env.showError = [this](const QString& m) { m_errors << m; };
    auto w = std::make_unique<MainWindow>(env);
    if (!w->runStartup()) {
        qWarning() << "start-up failed" << m_errors;
        return nullptr;
    }
    return w;
}

void MainWindowLimitsTest::storedBoundsAndFontSizesAreHeldToTheScreen() {
    const QRect area = QGuiApplication::primaryScreen()->availableGeometry();
    struct Case {
        const char* what;
        int left, top, width, height;
        int inputFont, dictFont; // stored sizes (negative: pixels)
        int inputPoints, dictPixels;
    };
    // `intMax` is used for the bounds and the input font, and negated for the pixel font size.
    const int intMax = std::numeric_limits<int>::max();
    const Case cases[] = {
        {"a huge window and huge fonts", 0, 0, 100000, 100000, 10000, -intMax,
         settings::kMaxFontPoints, settings::kMaxFontPixels},
        {"the largest values", intMax, intMax, intMax, intMax, intMax,
         std::numeric_limits<int>::min(), settings::kMaxFontPoints, settings::kMaxFontPixels},
        {"far off to the upper left", -50000, -50000, 300, 200, 1, -1, settings::kMinFontPoints,
         settings::kMinFontPixels},
        {"sane values are kept", 10, 10, 500, 400, 12, -16, 12, 16},
    };
    // Each case writes the settings and then starts a new window that reads them back.
    for (const Case& c : cases) {
        {
            // The store lives in its own block, so `UpdateFile()` has written the file and the
            // store is gone before `startWindow()` reads it.
            auto store = settings::openSettingsStore("lexidori", path("cfg"));
            store->WriteInteger(settings::keys::frmLeft, c.left);
            store->WriteInteger(settings::keys::frmTop, c.top);
            store->WriteInteger(settings::keys::frmWidth, c.width);
            store->WriteInteger(settings::keys::frmHeight, c.height);
            settings::FontSpec input{"DejaVu Sans", c.inputFont};
            store->WriteFont(settings::keys::memoInputFont, input);
            settings::FontSpec dict{"DejaVu Sans", c.dictFont};
            store->WriteFont(settings::keys::elstDictFont, dict);
            QVERIFY(store->UpdateFile().ok());
        }
        auto w = startWindow();
        QVERIFY2(w, c.what);
        const QRect frame = w->frameGeometry();
        // Whatever is stored, the frame's top-left corner lands inside the available area; for
        // example, -50000, -50000 is brought back onto the screen.
        QVERIFY2(area.contains(frame.topLeft()), c.what);
        QVERIFY2(w->width() <= area.width() && w->height() <= area.height(), c.what);
        // The stored width is kept exactly only when it fits the screen and the left edge is not
        // off to the left. Even then it is raised to the minimum size hint; for example, 500 stays
        // 500 unless the hint is wider. The "far off" case skips this check because its left value
        // is -50000.
        if (c.width <= area.width() && c.left >= area.left()) {
            QVERIFY2(w->width() == std::max(c.width, w->minimumSizeHint().width()), c.what);
        }
        // Point sizes are clamped to the kept range: 10000 and `intMax` become `kMaxFontPoints`,
        // and 1 becomes `kMinFontPoints`.
        QVERIFY2(w->findChild<QWidget*>(QStringLiteral("memoInput"))->font().pointSize() ==
                     c.inputPoints,
                 c.what);
        // Pixel sizes are clamped the same way: `-intMax` and `INT_MIN` become `kMaxFontPixels`,
        // -1 becomes `kMinFontPixels`, and -16 stays 16.
        QVERIFY2(w->findChild<QWidget*>(QStringLiteral("elstDict"))->font().pixelSize() ==
                     c.dictPixels,
                 c.what);
        // A search lays the lists out at those sizes.
        w->show();
        QVERIFY(QTest::qWaitForWindowExposed(w.get()));
        w->RunSearch(sjis("人"), false, search::SearchTarget::Dictionary);
        QVERIFY2(!w->dictList().empty(), c.what);
    }
}

void MainWindowLimitsTest::inputOverTheLimitIsRefusedWithAMessage() {
    auto w = startWindow();
    QVERIFY(w);
    auto* area = w->findChild<input::InputAreaWidget*>(QStringLiteral("memoInput"));
    input::InputCommands* commands = w->inputCommands();
    (void)area->consumeHelpText(); // the text set below is the user's
    // A sparse file one byte over the limit costs no disk.
    const QString big = path("big.txt");
    // Writing one byte and then resizing the file to the limit plus one leaves the rest
    // unallocated.
    std::ofstream(big.toStdString()).put('x');
    fs::resize_file(big.toStdString(), input::kMaxInputTextBytes + 1);
    const QString small = path("small.txt");
    std::ofstream(small.toStdString()) << "def";

    using Answer = input::InputPrompts::Answer;
    struct Case {
        const char* what;
        QString file;
        Answer append;
        const char* after;
        bool refused;
    };
    const Case cases[] = {
        {"a file over the limit, added", big, Answer::Yes, "abc", true},
        {"a file over the limit in place of the text", big, Answer::No, "abc", true},
        {"a small file, added", small, Answer::Yes, "abc\r\ndef", false},
        {"a small file in place of the text", small, Answer::No, "def", false},
    };
    for (const Case& c : cases) {
        // Every case starts from "abc", so a refused file must leave exactly that text.
        area->setSjisText(sjis("abc"));
        m_inputPrompts.errors.clear();
        m_inputPrompts.file = c.file;
        m_inputPrompts.append = c.append;
        commands->openInputFile();
        QVERIFY2(area->sjisText() == sjis(c.after), c.what);
        QVERIFY2(m_inputPrompts.errors.size() == (c.refused ? 1 : 0), c.what);
        if (c.refused) {
            // A refused file gives one message that names the limit.
            QVERIFY2(m_inputPrompts.errors[0].contains(QStringLiteral("at most 16 MB")),
                     qPrintable(m_inputPrompts.errors[0]));
        }
    }

    // Pasted text: over the limit on its own, and with the text already
    // there.
    const auto limit = qsizetype(input::kMaxInputTextBytes);
    struct Paste {
        const char* what;
        const char* before;
        QString pasted;
        const char* message; // nullptr: pasted
    };
    // Each refused paste ends at least one byte over the limit. The first is limit+1 ASCII bytes.
    // The second is 3 + (limit−2) = limit+1 with the existing text. The third is limit/2+1 kanji
    // at two bytes each, at least limit+1 in total.
    const Paste pastes[] = {
        {"over the limit on its own", "", QString(limit + 1, QLatin1Char('a')), "16.0 MB"},
        {"over the limit with the text there", "abc", QString(limit - 2, QLatin1Char('a')),
         "with the text already there"},
        {"kanji count two bytes each", "", QString(limit / 2 + 1, QChar(0x4EBA)), "16.0 MB"},
        {"a short text", "abc", QStringLiteral("def"), nullptr},
    };
    for (const Paste& p : pastes) {
        area->setSjisText(sjis(p.before));
        // A zero-length selection at the end of the text makes the paste an append, so "abc" plus
        // "def" becomes "abcdef".
        area->setSelection(area->sjisText().size(), 0);
        m_inputPrompts.errors.clear();
        // Emitting the signal directly stands in for a user's paste and reaches the same size
        // check.
        emit area->insertRequested(p.pasted);
        if (p.message) {
            // A refused paste leaves the text as it was, down to the last byte.
            QVERIFY2(area->sjisText() == sjis(p.before), p.what);
            QVERIFY2(m_inputPrompts.errors.size() == 1, p.what);
            QVERIFY2(m_inputPrompts.errors[0].contains(QString::fromLatin1(p.message)),
                     qPrintable(m_inputPrompts.errors[0]));
        } else {
            QVERIFY2(area->sjisText() == sjis("abcdef"), p.what);
            QVERIFY2(m_inputPrompts.errors.isEmpty(), p.what);
        }
    }
}

void MainWindowLimitsTest::argumentThatIsNoRegularFileIsSaid() {
    fs::create_directory(path("folder").toStdString());
    fs::create_directory(path("folder.bfg").toStdString());
    // The ".bfg" copies of the folder and the pipe show that a list-style name does not change how
    // a non-regular file is reported.
    QVERIFY(::mkfifo(path("pipe").toLocal8Bit().constData(), 0600) == 0);
    QVERIFY(::mkfifo(path("pipe.bfg").toLocal8Bit().constData(), 0600) == 0);
    std::ofstream(path("text.txt").toStdString()) << "abc";
    struct Case {
        const char* what;
        QString argument;
        const char* problem; // nullptr: opened without a word
    };
    // /dev/null stands for a device, and "gone" paths are never created, so they stand for a
    // missing file.
    const Case cases[] = {
        {"a missing file", path("gone.txt"), "there is no such file"},
        {"a missing list", path("gone.bfg"), "there is no such file"},
        {"a folder", path("folder"), "it is a folder"},
        {"a folder named as a list", path("folder.bfg"), "it is a folder"},
        {"a named pipe", path("pipe"), "it is a named pipe"},
        {"a named pipe named as a list", path("pipe.bfg"), "it is a named pipe"},
        {"a device", QStringLiteral("/dev/null"), "it is a device"},
        {"a text file", path("text.txt"), nullptr},
    };
    for (const Case& c : cases) {
        m_errors.clear();
        // The path is passed as the only command-line argument.
        auto w = startWindow({c.argument});
        // A bad argument must not stop start-up; it only adds one message.
        QVERIFY2(w, c.what); // start-up goes on
        if (c.problem) {
            QVERIFY2(m_errors.size() == 1, c.what);
            // The message has to name both the argument's path and the kind of problem.
            QVERIFY2(m_errors[0].contains(c.argument) &&
                         m_errors[0].contains(QString::fromLatin1(c.problem)),
                     qPrintable(m_errors.join(QLatin1Char('\n'))));
        } else {
            QVERIFY2(m_errors.isEmpty(), qPrintable(m_errors.join(QLatin1Char('\n'))));
            // A regular text file is read into the Input Area, so its three bytes "abc" appear
            // there.
            QVERIFY2(
                w->findChild<input::InputAreaWidget*>(QStringLiteral("memoInput"))->sjisText() ==
                    "abc",
                c.what);
        }
    }
}

// `QTEST_MAIN` creates the application and runs each private slot, with `init()` before it and
// `cleanup()` after it.
QTEST_MAIN(MainWindowLimitsTest)
#include "main_window_limits_test.moc"
