/*
 * Converts between Shift-JIS bytes and QString by going through UTF-8 with the jtext bridge in
 * both directions.
 */
#include "app/qt_text.h"

#include "jtext/unicode_bridge.h"

namespace lexi::app {

QString toQString(jtext::SjisView sjis) {
    const std::string utf8 = jtext::SjisToUtf8(sjis);
    return QString::fromUtf8(utf8.data(), static_cast<qsizetype>(utf8.size()));
}

jtext::SjisBytes toSjis(const QString& text) {
    const QByteArray utf8 = text.toUtf8();
    return jtext::Utf8ToSjis(
        std::string_view(utf8.constData(), static_cast<std::size_t>(utf8.size())));
}

} // namespace lexi::app
