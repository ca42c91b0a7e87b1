// The QSettings backend (INI files in a temporary folder) and the
// QFont/QColor layer.

#include <QDateTime>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>
#include <QTest>

#include <limits>
#include <memory>
#include <string>

#include "settings/font_qt.h"
#include "settings/qsettings_backend.h"
#include "settings/settings_keys.h"

using namespace lexi::settings;

// Registers std::string with Qt's meta-type system so it can serve as a QTest data column and be
// read back by QFETCH.
Q_DECLARE_METATYPE(std::string)

namespace {

// The length is passed explicitly so embedded NUL bytes are kept, and QCOMPARE then compares every
// byte.
QByteArray bytesOf(std::string_view s) {
    return QByteArray(s.data(), static_cast<qsizetype>(s.size()));
}

// Returns the 128 bytes 0x80 to 0xFF in order. None is ASCII, so each must survive storage without
// any text conversion.
std::string allHighBytes() {
    std::string bytes;
    for (int b = 0x80; b <= 0xFF; ++b) {
        bytes += static_cast<char>(b);
    }
    return bytes;
}

} // namespace

class SettingsQtTest : public QObject {
    Q_OBJECT

  private slots:
    // Every test function gets a fresh settings folder.
    void init() {
        // Replacing the pointer deletes the previous QTemporaryDir, which removes its folder
        // together with the INI files written there.
        m_dir = std::make_unique<QTemporaryDir>();
        QVERIFY(m_dir->isValid());
    }

    void valuesSurviveAReopen_data();
    void valuesSurviveAReopen();
    void storeLivesInAnIniFileNamedAfterTheKey();
    void fixedComponentKeysStayBelowTheRoot();
    void sectionsAreGroups();
    void handEditedUnquotedFontIsRead();
    void flushReportsAnUnwritableStore();
    void unchangedValuesLeaveTheFileAlone();

    void fontSpecToQFontAndBack();
    void storedFontSizesAreHeldToASaneRange();
    void coloursResolveThroughThePalette_data();
    void coloursResolveThroughThePalette();

  private:
    // Opens the store for key with the current temporary folder as its root.
    [[nodiscard]] std::unique_ptr<SettingsStore> open(std::string_view key) const {
        return openSettingsStore(key, m_dir->path());
    }

    std::unique_ptr<QTemporaryDir> m_dir;
    // Filled by coloursResolveThroughThePalette_data and read by coloursResolveThroughThePalette,
    // so the expected colours and the palette under test come from the same object.
    QPalette m_palette;
};

// The rows use bytes that carry meaning in INI text, such as commas, "@", ";", "=", "#", blanks at
// both ends, control characters and NUL. They also include a lone lead byte and an empty value.
void SettingsQtTest::valuesSurviveAReopen_data() {
    QTest::addColumn<std::string>("bytes");
    QTest::newRow("default characters to strip")
        << std::string(keys::charsToStripSJIS.defaultValue);
    QTest::newRow("bytes 0x80-0xFF") << allHighBytes();
    // 0x5C as the second byte of a pair (Shift-JIS "ソ表") and alone (a backslash).
    QTest::newRow("0x5C trail byte and backslash") << std::string("\x83\x5C\x95\x5C\\x\\\\");
    QTest::newRow("lead byte at the end") << std::string("abc\x82");
    QTest::newRow("ascii") << std::string("edict");
    QTest::newRow("utf-8 japanese") << std::string("\xE8\xBE\x9E\xE6\x9B\xB8.bfg");
    QTest::newRow("font string with commas") << std::string("Arial,12,1010,clRed");
    QTest::newRow("spaces at both ends") << std::string("  padded  ");
    QTest::newRow("at sign") << std::string("@ByteArray(not really)");
    QTest::newRow("semicolon and equals") << std::string("a;b=c#d");
    QTest::newRow("control characters") << std::string("tab\there\nline\r\x01\x1F\x7F");
    QTest::newRow("nul byte") << std::string("a\0b", 3);
    QTest::newRow("utf-8 bom") << std::string("\xEF\xBB\xBFtext");
    QTest::newRow("empty") << std::string();
}

void SettingsQtTest::valuesSurviveAReopen() {
    QFETCH(std::string, bytes);
    {
        // The writing store lives in its own block, so it is flushed and destroyed before the file
        // is opened again. The read then has to come from disk.
        auto ini = open("lexidori");
        ini->WriteString(keys::charsToStripSJIS, bytes);
        QVERIFY(ini->UpdateFile().ok());
    }
    const auto reopened = open("lexidori");
    QVERIFY(reopened->ValueExists("Config", "charsToStripSJIS"));
    QCOMPARE(bytesOf(reopened->ReadString(keys::charsToStripSJIS)), bytesOf(bytes));
}

void SettingsQtTest::storeLivesInAnIniFileNamedAfterTheKey() {
    {
        auto ini = open("lexi2");
        ini->WriteInteger(keys::frmWidth, 570);
        ini->WriteInteger(keys::frmTop, -20);
        ini->WriteBool(keys::mnuShowInput, true);
        ini->WriteInteger(keys::edictSize, 123);
        QVERIFY(ini->UpdateFile().ok());
    }
    // The file is the key plus ".ini" in the root folder, with integers in plain decimal and "1"
    // for true.
    QFile file(m_dir->filePath(QStringLiteral("lexi2.ini")));
    QVERIFY(file.open(QIODevice::ReadOnly));
    const QByteArray text = file.readAll();
    QVERIFY2(text.contains("[Config]"), text.constData());
    QVERIFY2(text.contains("frmWidth=570"), text.constData());
    QVERIFY2(text.contains("frmTop=-20"), text.constData());
    QVERIFY2(text.contains("mnuShowInput=1"), text.constData());
    QVERIFY2(text.contains("[FileStatus]"), text.constData());

    // Another key starts from defaults.
    const auto other = open("lexidori");
    // frmWidth's default is also 570, so frmTop carries the proof: it was written as -20 and
    // defaults to 20, showing the other key reads a separate file.
    QCOMPARE(other->ReadInteger(keys::frmWidth), 570);
    QCOMPARE(other->ReadInteger(keys::frmTop), 20);
    QCOMPARE(other->ReadInteger(keys::edictSize), 0);
}

// A fixed key may name a subfolder, which is created below the root. A key with "..\\" parts still
// lands directly in the root as outside.ini.
void SettingsQtTest::fixedComponentKeysStayBelowTheRoot() {
    const struct {
        std::string_view key;
        const char* file;
    } cases[] = {
        {keys::kKanjiListKey, "Lexidori/elstKanji.ini"},
        {keys::kMruKey, "Lexidori.ini"},
        {keys::kListPrintKey, "Lexidori/ListPrint.ini"},
        {"..\\..\\outside", "outside.ini"},
    };
    for (const auto& c : cases) {
        auto ini = open(c.key);
        ini->WriteString("Section", "v", "1");
        QVERIFY(ini->UpdateFile().ok());
        QVERIFY2(QFile::exists(m_dir->filePath(QString::fromLatin1(c.file))), c.file);
    }
}

// DeleteKey removes one ident and EraseSection the whole section, while FlashcardConfig keeps its
// value through both.
void SettingsQtTest::sectionsAreGroups() {
    auto ini = open("lexidori");
    ini->WriteString(keys::kMruSection, "F0", "/home/u/a.bfg");
    ini->WriteString(keys::kMruSection, "F1", "/home/u/b.bfg");
    ini->WriteInteger(keys::flashcardWidth, 300);
    QVERIFY(ini->SectionExists("MRU Items"));
    QVERIFY(ini->SectionExists("FlashcardConfig"));
    QCOMPARE(ini->ReadSection("MRU Items").size(), std::size_t{2});
    ini->DeleteKey("MRU Items", "F0");
    QVERIFY(!ini->ValueExists("MRU Items", "F0"));
    QVERIFY(ini->ValueExists("MRU Items", "F1"));
    ini->EraseSection("MRU Items");
    QVERIFY(!ini->SectionExists("MRU Items"));
    QCOMPARE(ini->ReadInteger(keys::flashcardWidth, 1), 300);
}

void SettingsQtTest::handEditedUnquotedFontIsRead() {
    {
        // The file is written by hand with the font unquoted. QSettings reads an unquoted value
        // with commas as a string list, yet the font must come back as the whole text. The
        // non-numeric spnMatchCnt falls back to its key default of 20.
        QFile file(m_dir->filePath(QStringLiteral("lexidori.ini")));
        QVERIFY(file.open(QIODevice::WriteOnly));
        file.write("[Config]\nmemoInputFont=Arial,12,1010,clRed\nspnMatchCnt=oops\n");
    }
    const auto ini = open("lexidori");
    FontSpec f;
    ini->ReadFont(keys::memoInputFont, f, FontSpec{});
    QCOMPARE(QString::fromStdString(SettingsStore::FontToString(f)),
             QStringLiteral("Arial,12,1010,clRed"));
    QCOMPARE(ini->ReadInteger(keys::spnMatchCnt), 20);
}

void SettingsQtTest::flushReportsAnUnwritableStore() {
    // The root is a plain file, so no folder can be made below it.
    const QString blocker = m_dir->filePath(QStringLiteral("blocker"));
    {
        QFile file(blocker);
        QVERIFY(file.open(QIODevice::WriteOnly));
    }
    // UpdateFile must return a failed status whose message names the root path.
    SettingsStore ini(QSettingsBackend::open("lexidori", blocker));
    ini.WriteInteger(keys::frmWidth, 1);
    const lexi::Status status = ini.UpdateFile();
    QVERIFY(!status.ok());
    QVERIFY(QString::fromStdString(status.error()).contains(QStringLiteral("blocker")));
}

// Writing back what is stored (start-up does so for every located data file)
// leaves the file as it is; a changed value is written.
void SettingsQtTest::unchangedValuesLeaveTheFileAlone() {
    // Each pass makes the same three writes, varying only the width.
    const std::string sjis = allHighBytes();
    const auto writeAll = [&](SettingsStore& ini, int width) {
        ini.WriteInteger(keys::frmWidth, width);
        ini.WriteString(keys::charsToStripSJIS, sjis);
        ini.WriteString(keys::kanjidicPath, "/data/kanjidic");
        QVERIFY(ini.UpdateFile().ok());
    };
    writeAll(*open("lexidori"), 570);
    const QString path = m_dir->filePath(QStringLiteral("lexidori.ini"));
    // The file's modification time is set an hour back, so any rewrite, even of identical content,
    // would move it.
    const QDateTime past = QDateTime::currentDateTime().addSecs(-3600);
    const auto age = [&] {
        QFile file(path);
        QVERIFY(file.open(QIODevice::ReadWrite));
        QVERIFY(file.setFileTime(past, QFileDevice::FileModificationTime));
    };
    age();
    // Writing the same values again must not touch the file.
    writeAll(*open("lexidori"), 570);
    QCOMPARE(QFileInfo(path).lastModified(), past);

    // A changed width must rewrite the file, and the reopened store then holds the new width next
    // to the unchanged bytes.
    writeAll(*open("lexidori"), 571);
    QVERIFY(QFileInfo(path).lastModified() != past);
    const auto reopened = open("lexidori");
    QCOMPARE(reopened->ReadInteger(keys::frmWidth), 571);
    QCOMPARE(bytesOf(reopened->ReadString(keys::charsToStripSJIS)), bytesOf(sjis));
}

// A positive size is a point size. The colour is passed separately to fontSpecFromQFont because a
// QFont holds none.
void SettingsQtTest::fontSpecToQFontAndBack() {
    FontSpec fontSpec;
    fontSpec.name = "DejaVu Sans";
    fontSpec.size = 12;
    fontSpec.bold = true;
    fontSpec.underline = true;
    fontSpec.colour = colours::clRed;
    const QFont font = toQFont(fontSpec);
    QCOMPARE(font.family(), QStringLiteral("DejaVu Sans"));
    QCOMPARE(font.pointSize(), 12);
    QVERIFY(font.bold());
    QVERIFY(!font.italic());
    QVERIFY(font.underline());
    QVERIFY(!font.strikeOut());
    QVERIFY(fontSpecFromQFont(font, colours::clRed) == fontSpec);

    // A negative size is a pixel height of its magnitude, here 16.
    fontSpec.size = -16; // a pixel height
    fontSpec.bold = false;
    fontSpec.italic = fontSpec.strikeOut = true;
    const QFont pixel = toQFont(fontSpec);
    QCOMPARE(pixel.pixelSize(), 16);
    QVERIFY(fontSpecFromQFont(pixel, colours::clRed) == fontSpec);
}

// Positive sizes are clamped to kMinFontPoints..kMaxFontPoints, and negative ones, as pixel
// heights, to kMinFontPixels..kMaxFontPixels. 0 keeps QFont's default point size, and QFont
// reports -1 for whichever unit is not in use. The int minimum, whose magnitude does not fit an
// int, must still clamp to kMaxFontPixels.
void SettingsQtTest::storedFontSizesAreHeldToASaneRange() {
    struct Case {
        int stored;
        int points; // the QFont's point size, or -1 when sized in pixels
        int pixels; // the QFont's pixel size, or -1 when sized in points
    };
    // Taken from a fresh QFont so the 0 row follows the platform's default.
    const int defaultPoints = QFont().pointSize();
    const Case cases[] = {
        {12, 12, -1},
        {kMaxFontPoints, kMaxFontPoints, -1},
        {10000, kMaxFontPoints, -1},
        {std::numeric_limits<int>::max(), kMaxFontPoints, -1},
        {1, kMinFontPoints, -1},
        {0, defaultPoints, -1},
        {-16, -1, 16},
        {-100000, -1, kMaxFontPixels},
        {std::numeric_limits<int>::min(), -1, kMaxFontPixels},
        {-1, -1, kMinFontPixels},
    };
    for (const Case& c : cases) {
        FontSpec spec;
        spec.name = "DejaVu Sans";
        spec.size = c.stored;
        const QFont font = toQFont(spec);
        const QByteArray what = QByteArray::number(c.stored);
        QVERIFY2(font.pointSize() == c.points, what.constData());
        QVERIFY2(font.pixelSize() == c.pixels, what.constData());
    }
}

void SettingsQtTest::coloursResolveThroughThePalette_data() {
    QTest::addColumn<quint32>("colour");
    QTest::addColumn<QColor>("expected");

    // A palette with a different colour in every role and group.
    QPalette palette;
    // Every role gets its own shade. Active and Inactive share a red shade while Disabled uses the
    // same number in green, so a resolved colour identifies both the role and the group.
    int shade = 1;
    for (int role = 0; role < QPalette::NColorRoles; ++role) {
        if (role == QPalette::NoRole) {
            continue;
        }
        const auto r = static_cast<QPalette::ColorRole>(role);
        palette.setColor(QPalette::Active, r, QColor(shade, 0, 0));
        palette.setColor(QPalette::Inactive, r, QColor(shade, 0, 0));
        palette.setColor(QPalette::Disabled, r, QColor(0, shade, 0));
        ++shade;
    }
    m_palette = palette;

    QTest::newRow("clRed") << quint32{colours::clRed} << QColor(255, 0, 0);
    // Colour keeps red in its low byte: 0x00123456 gives red 0x56, green 0x34 and blue 0x12.
    QTest::newRow("$00123456") << quint32{0x00123456} << QColor(0x56, 0x34, 0x12);
    QTest::newRow("clWindowText") << quint32{colours::clWindowText}
                                  << palette.color(QPalette::WindowText);
    QTest::newRow("clWindow") << quint32{colours::clWindow} << palette.color(QPalette::Base);
    QTest::newRow("clHighlight") << quint32{colours::clHighlight}
                                 << palette.color(QPalette::Highlight);
    QTest::newRow("clHighlightText")
        << quint32{colours::clHighlightText} << palette.color(QPalette::HighlightedText);
    QTest::newRow("clBtnFace") << quint32{colours::clBtnFace} << palette.color(QPalette::Button);
    QTest::newRow("clBtnText") << quint32{colours::clBtnText}
                               << palette.color(QPalette::ButtonText);
    QTest::newRow("clInfoBk") << quint32{colours::clInfoBk} << palette.color(QPalette::ToolTipBase);
    QTest::newRow("clInfoText") << quint32{colours::clInfoText}
                                << palette.color(QPalette::ToolTipText);
    // clGrayText resolves to the Disabled group's Text colour, which is green in this palette.
    QTest::newRow("clGrayText") << quint32{colours::clGrayText}
                                << palette.color(QPalette::Disabled, QPalette::Text);
    // An unknown system index and clDefault both fall back to WindowText, while clNone gives an
    // invalid QColor.
    QTest::newRow("unknown system index")
        << quint32{0x80000040} << palette.color(QPalette::WindowText);
    QTest::newRow("clDefault") << quint32{colours::clDefault}
                               << palette.color(QPalette::WindowText);
    QTest::newRow("clNone") << quint32{colours::clNone} << QColor();
}

void SettingsQtTest::coloursResolveThroughThePalette() {
    QFETCH(quint32, colour);
    QFETCH(QColor, expected);
    QCOMPARE(resolveColour(colour, m_palette), expected);

    // applyFontColour sets the Text role to the resolved colour. For clNone, which resolves to an
    // invalid colour, Text keeps the palette's own colour.
    QPalette applied = m_palette;
    applyFontColour(applied, colour);
    const QColor text = expected.isValid() ? expected : m_palette.color(QPalette::Text);
    QCOMPARE(applied.color(QPalette::Text), text);

    // System colours and clDefault resolve to whatever the palette holds, so only plain values are
    // checked to convert back to the same number.
    if (expected.isValid() && !isSystemColour(colour) && colour != colours::clDefault) {
        QCOMPARE(colourFromQColor(expected), colour);
    }
}

// QTEST_MAIN supplies main. The moc include that follows is needed because the Q_OBJECT class is
// declared in this .cpp file.
QTEST_MAIN(SettingsQtTest)
#include "settings_qt_test.moc"
