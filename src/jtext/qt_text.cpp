/*
 * Converts between the Shift-JIS bytes the program holds and Qt's QString by passing through UTF-8
 * with the Unicode bridge. File names go between QString and std::filesystem::path as the raw
 * bytes of QFile::encodeName and QFile::decodeName.
 */
#include "jtext/qt_text.h"

#include "jtext/unicode_bridge.h"

#include <QByteArray>
#include <QFile>

namespace lexi::jtext {

QString toQString(SjisView sjis) {
    const std::string utf8 = SjisToUtf8(sjis);
    // The size is passed explicitly, so a NUL byte inside the converted text is kept rather than
    // ending the string.
    return QString::fromUtf8(utf8.data(), static_cast<qsizetype>(utf8.size()));
}

SjisBytes toSjis(const QString& text) {
    const QByteArray utf8 = text.toUtf8();
    return Utf8ToSjis(std::string_view(utf8.constData(), static_cast<std::size_t>(utf8.size())));
}

std::filesystem::path toPath(const QString& fileName) {
    const QByteArray bytes = QFile::encodeName(fileName);
    return std::filesystem::path(
        std::string(bytes.constData(), static_cast<std::size_t>(bytes.size())));
}

QString fromPath(const std::filesystem::path& path) {
    const std::string& bytes = path.native();
    return QFile::decodeName(QByteArray(bytes.data(), static_cast<qsizetype>(bytes.size())));
}

} // namespace lexi::jtext
