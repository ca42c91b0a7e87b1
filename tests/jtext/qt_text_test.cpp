// Shift-JIS <-> QString and QString <-> path, as every window converts them.

#include "jtext/qt_text.h"
#include "test_bytes.h"

#include <gtest/gtest.h>

#include <QFile>
#include <QTemporaryDir>

#include <filesystem>
#include <string>
#include <vector>

namespace lexi::jtext {
namespace {

using test::hex;

const std::string kGeta = "\x81\xAC";
const QChar kReplacement(0xFFFD);

// Turns the UTF-8 literals of this source into QString, so expected text can be written as it
// reads.
QString u(const char* utf8) {
    return QString::fromUtf8(utf8);
}

struct TextCase {
    const char* name;
    SjisBytes sjis;
    QString text;
};

// Both directions agree on text code page 932 holds.
TEST(QtText, ConvertsBothWays) {
    // Each row is checked both ways, and the Shift-JIS side is compared as hex pairs so a failure
    // shows the bytes. The NUL row is built with explicit lengths so the NUL stays in both
    // strings.
    const std::vector<TextCase> cases = {
        {"empty", "", QString()},
        {"ASCII with backslash and tilde", "a\\b~c", u("a\\b~c")},
        {"hiragana and kanji", "\x82\xA0\x93\xFA\x96\x7B", u("あ日本")},
        {"half-width katakana", "\xB6\xDE", u("ｶﾞ")},
        {"full-width tilde", "\x81\x60", u("～")},
        {"NUL inside", std::string("a\0\x82\xA0", 4), QString(u("a")) + QChar(0) + u("あ")},
        {"line breaks", "a\r\nb\nc", u("a\r\nb\nc")},
    };
    for (const TextCase& c : cases) {
        EXPECT_EQ(toQString(c.sjis), c.text) << c.name;
        EXPECT_EQ(hex(toSjis(c.text)), hex(c.sjis)) << c.name;
    }
}

TEST(QtText, BytesCodePage932LeavesUndefinedBecomeReplacementCharacters) {
    // Two single bytes with no mapping and a lead byte with nothing after it. Each must keep the
    // leading 'a' and yield at least one U+FFFD.
    for (const SjisBytes& sjis : {SjisBytes("a\xA0"), SjisBytes("a\xFD"), SjisBytes("a\x82")}) {
        const QString text = toQString(sjis);
        EXPECT_TRUE(text.startsWith(QLatin1Char('a'))) << hex(sjis);
        EXPECT_TRUE(text.contains(kReplacement)) << hex(sjis);
    }
}

TEST(QtText, CharactersCodePage932CannotHoldBecomeBaseLettersOrGeta) {
    // é loses its accent to give plain e, while the emoji, which has no base letter, becomes the
    // two-byte geta mark.
    EXPECT_EQ(hex(toSjis(u("caf\u00E9"))), hex("cafe"));
    EXPECT_EQ(hex(toSjis(u("a\U0001F600b"))), hex("a" + kGeta + "b"));
}

TEST(QtText, FileNamesKeepTheirBytes) {
    // Qt takes file names on Unix as UTF-8.
    const QString name = u("辞書/日本語 list.bfg");
    // On Unix native() is the byte string, so the path must hold the UTF-8 bytes of the name and
    // come back unchanged.
    EXPECT_EQ(toPath(name).native(), std::string("辞書/日本語 list.bfg"));
    EXPECT_EQ(fromPath(toPath(name)), name);
    EXPECT_EQ(fromPath(std::filesystem::path("単語帳.csv")), u("単語帳.csv"));
    EXPECT_TRUE(toPath(QString()).empty());
    EXPECT_TRUE(fromPath(std::filesystem::path()).isEmpty());
}

TEST(QtText, PathsNameTheFilesQtNames) {
    QTemporaryDir folder;
    ASSERT_TRUE(folder.isValid());
    const QString name = folder.filePath(u("漢字リスト.bfg"));
    QFile file(name);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.close();

    EXPECT_TRUE(std::filesystem::is_regular_file(toPath(name)));
    std::vector<QString> listed;
    // The new temporary folder holds only the file Qt made, so listing it through std::filesystem
    // must give back exactly that one name.
    for (const auto& entry : std::filesystem::directory_iterator(toPath(folder.path()))) {
        listed.push_back(fromPath(entry.path()));
    }
    EXPECT_EQ(listed, std::vector<QString>{name});
}

} // namespace
} // namespace lexi::jtext
