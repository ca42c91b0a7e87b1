// The main window against absurd input on the offscreen platform: stored
// window bounds and font sizes no screen can show.

#include "app/jdic_window.h"
#include "dictionary_folder.h"
#include "input/input_area_widget.h"
#include "input/input_commands_widget.h"
#include "input/input_files.h"
#include "jdic_fixture.h"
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
using app::TfrmJdic;
using lexi::test::sjis;
namespace fs = std::filesystem;

namespace {

// Input Area prompts with a scripted file and append answer; errors recorded.
class ScriptedInputPrompts final : public input::InputPrompts {
  public:
    // Returns whatever `file` holds, which is nothing until a test sets it. The save and
    // strip-character prompts below always answer nothing.
    std::optional<QString> chooseInputFile() override { return file; }
    Answer askAppend() override { return append; }
    std::optional<SaveChoice> chooseSaveFile() override { return std::nullopt; }
    std::optional<jtext::SjisBytes> editStripChars(jtext::SjisView) override {
        return std::nullopt;
    }
    // Each error message is kept so a test can inspect it.
    void showError(const QString& message) override { errors << message; }

    std::optional<QString> file;
    Answer append = Answer::Yes;
    QStringList errors;
};

} // namespace

// QtTest calls init before each private slot and cleanup after it, so every case starts from a
// fresh temporary dictionary folder.
class JdicWindowLimitsTest : public QObject {
    Q_OBJECT

  private slots:
    void init();
    void cleanup();

    void storedBoundsAndFontSizesAreHeldToTheScreen();

  private:
    std::unique_ptr<TfrmJdic> startWindow(QStringList arguments = {});
    [[nodiscard]] QString path(const char* name) const {
        return m_dir->filePath(QString::fromLatin1(name));
    }

    std::unique_ptr<QTemporaryDir> m_dir;
    QString m_oldCwd;
    lexi::test::CountingProgress m_progress;
    ScriptedInputPrompts m_inputPrompts;
    QStringList m_errors;
};

// An empty old working folder means a fixture copy failed, and then the folder was not entered.
// The prompts and errors are reset so that scripts and messages do not carry over from an earlier
// slot.
void JdicWindowLimitsTest::init() {
    m_dir = std::make_unique<QTemporaryDir>();
    QVERIFY(m_dir->isValid());
    m_oldCwd = test::enterDictionaryFolder(*m_dir, QStringLiteral(LEXI_TEST_DATA),
                                           QStringLiteral(LEXI_RADICAL_DATA));
    QVERIFY(!m_oldCwd.isEmpty());
    m_inputPrompts = {};
    m_errors.clear();
}

// The working folder is restored before the temporary folder is deleted, because until then that
// folder is the working folder.
void JdicWindowLimitsTest::cleanup() {
    QDir::setCurrent(m_oldCwd);
    m_dir.reset();
}

// The settings root is the same "cfg" folder the test writes into through path("cfg"). A failed
// start-up logs the collected errors and returns null.
std::unique_ptr<TfrmJdic> JdicWindowLimitsTest::startWindow(QStringList arguments) {
    app::JdicEnvironment env;
    env.arguments = std::move(arguments);
    env.settingsRoot = m_dir->filePath(QStringLiteral("cfg"));
    env.indexProgress = &m_progress;
    env.inputPrompts = &m_inputPrompts;
    env.showError = [this](const QString& m) { m_errors << m; };
    auto w = std::make_unique<TfrmJdic>(env);
    if (!w->runStartup()) {
        qWarning() << "start-up failed" << m_errors;
        return nullptr;
    }
    return w;
}

void JdicWindowLimitsTest::storedBoundsAndFontSizesAreHeldToTheScreen() {
    const QRect area = QGuiApplication::primaryScreen()->availableGeometry();
    struct Case {
        const char* what;
        int left, top, width, height;
        // A negative stored size is in pixels, so -16 is read as a 16-pixel font.
        int inputFont, dictFont; // stored sizes (negative: pixels)
        int inputPoints, dictPixels;
    };
    const int intMax = std::numeric_limits<int>::max();
    // Oversized values must be cut to kMaxFontPoints and kMaxFontPixels, and tiny ones raised to
    // the minimums. The last case must come through unchanged: 12 points and 16 pixels.
    const Case cases[] = {
        {"a huge window and huge fonts", 0, 0, 100000, 100000, 10000, -intMax,
         settings::kMaxFontPoints, settings::kMaxFontPixels},
        {"the largest values", intMax, intMax, intMax, intMax, intMax,
         std::numeric_limits<int>::min(), settings::kMaxFontPoints, settings::kMaxFontPixels},
        {"far off to the upper left", -50000, -50000, 300, 200, 1, -1, settings::kMinFontPoints,
         settings::kMinFontPixels},
        {"sane values are kept", 10, 10, 500, 400, 12, -16, 12, 16},
    };
    // The store is written and dropped inside the inner block, so the window that starts next
    // reads these values from the file.
    for (const Case& c : cases) {
        {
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
        QVERIFY2(area.contains(frame.topLeft()), c.what);
        QVERIFY2(w->width() <= area.width() && w->height() <= area.height(), c.what);
        // The width is compared exactly only when the stored width fits the screen and the left
        // edge is not off it. For "sane values" that gives 500, or minimumSizeHint().width() if
        // that is larger.
        if (c.width <= area.width() && c.left >= area.left()) {
            QVERIFY2(w->width() == std::max(c.width, w->minimumSizeHint().width()), c.what);
        }
        QVERIFY2(w->findChild<QWidget*>(QStringLiteral("memoInput"))->font().pointSize() ==
                     c.inputPoints,
                 c.what);
        QVERIFY2(w->findChild<QWidget*>(QStringLiteral("elstDict"))->font().pixelSize() ==
                     c.dictPixels,
                 c.what);
        // A search lays the lists out at those sizes.
        w->show();
        QVERIFY(QTest::qWaitForWindowExposed(w.get()));
        w->RunSearch(sjis("人"), false, search::stDictionary);
        QVERIFY2(!w->dictList().empty(), c.what);
    }
}

// Creates the application object and runs the slots in order.
QTEST_MAIN(JdicWindowLimitsTest)
#include "jdic_window_limits_test.moc"
