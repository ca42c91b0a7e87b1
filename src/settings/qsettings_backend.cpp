/*
 * Maps the string-keyed IniBackend onto one owned QSettings object: each value lives under the key
 * "section/ident", so a section is a QSettings group and a value is a key inside it. writeValue
 * passes bytes through encodeStoredValue, which keeps valid UTF-8 as a QString and stores anything
 * else as a QByteArray. readValue passes the stored QVariant through decodeStoredValue to get the
 * same bytes back. open() turns a key name into a registry path or an INI file path. flush() syncs
 * and reports the QSettings status as a Status, and the destructor syncs any pending changes.
 */
#include "settings/qsettings_backend.h"

#include <cassert>

#include <QByteArray>
#include <QCoreApplication>
#include <QFileInfo>
#include <QRegularExpression>
#include <QSettings>
#include <QStandardPaths>
#include <QStringDecoder>
#include <QStringList>

namespace lexi::settings {
namespace {

// The size is passed explicitly, so a view with no terminator, or with embedded NULs, is converted
// in full.
QString fromUtf8(std::string_view s) {
    return QString::fromUtf8(s.data(), static_cast<qsizetype>(s.size()));
}

// For example, section "Options" and ident "Width" give "Options/Width"; QSettings treats the part
// before the slash as the group, which is what sections() and idents() list.
QString keyPath(std::string_view section, std::string_view ident) {
    return fromUtf8(section) + QLatin1Char('/') + fromUtf8(ident);
}

// The parts of a key name split at "\" and "/", without empty, "." and ".."
// parts (a key name never leaves the store's root). "Lexidori" when nothing
// is left.
QStringList keyParts(std::string_view keyName) {
    QStringList parts;
    const QString key = fromUtf8(keyName);
    // Both separators count, so "Lexidori\elstKanji" and "Lexidori/elstKanji" give the same two
    // parts.
    for (const QString& part : key.split(QRegularExpression(QStringLiteral("[\\\\/]")))) {
        if (part.isEmpty() || part == QLatin1String(".") || part == QLatin1String("..")) {
            continue;
        }
        parts.append(part);
    }
    // For example, "..\." leaves no parts and falls back to the single part "Lexidori".
    if (parts.isEmpty()) {
        parts.append(QStringLiteral("Lexidori"));
    }
    return parts;
}

} // namespace

QVariant encodeStoredValue(std::string_view bytes) {
    const QByteArrayView view(bytes.data(), static_cast<qsizetype>(bytes.size()));
    // Any NUL byte sends the value straight to the QByteArray form.
    if (!view.contains('\0')) {
        // ConvertInitialBom keeps a leading byte-order mark as a character in the text, so the
        // comparison below still sees those bytes.
        QStringDecoder decoder(QStringDecoder::Utf8, QStringDecoder::Flag::Stateless |
                                                         QStringDecoder::Flag::ConvertInitialBom);
        const QString text = decoder.decode(view);
        // Text is kept only when re-encoding it gives the same bytes back. Invalid sequences
        // decode to replacement characters, fail this check and are stored as a QByteArray
        // instead.
        if (!decoder.hasError() && text.toUtf8() == view) {
            return text;
        }
    }
    return QByteArray(view.data(), view.size());
}

std::optional<std::string> decodeStoredValue(const QVariant& stored) {
    if (!stored.isValid()) {
        return std::nullopt;
    }
    switch (stored.typeId()) {
    // A QByteArray comes back byte for byte, so a non-UTF-8 value written by encodeStoredValue
    // reads back unchanged.
    case QMetaType::QByteArray: {
        const QByteArray bytes = stored.toByteArray();
        return std::string(bytes.constData(), static_cast<std::size_t>(bytes.size()));
    }
    case QMetaType::QStringList:
        return stored.toStringList().join(QLatin1Char(',')).toStdString();
    default:
        break;
    }
    // Other types, such as numbers parsed from the file, are returned as their text form.
    if (!stored.canConvert<QString>()) {
        return std::nullopt;
    }
    return stored.toString().toStdString();
}

QString defaultIniRoot() {
    return QStandardPaths::writableLocation(QStandardPaths::GenericConfigLocation) +
           QStringLiteral("/Lexidori");
}

std::string executableSettingsKey() {
    const QString fileName = QFileInfo(QCoreApplication::applicationFilePath()).fileName();
    return settingsKeyForExecutable(fileName.toStdString());
}

QSettingsBackend::QSettingsBackend(std::unique_ptr<QSettings> settings)
    : m_settings(std::move(settings)) {
    assert(m_settings != nullptr);
}

QSettingsBackend::~QSettingsBackend() {
    // Without this sync, changes that were never flushed could be lost when the store is
    // destroyed.
    m_settings->sync();
}

std::unique_ptr<QSettingsBackend> QSettingsBackend::open(std::string_view keyName,
                                                         const QString& iniRoot) {
    const QStringList parts = keyParts(keyName);
#ifdef Q_OS_WIN
    // The registry is used only on Windows and only with no root given. For example,
    // "Lexidori\elstKanji" opens HKEY_CURRENT_USER\Lexidori\elstKanji.
    if (iniRoot.isEmpty()) {
        const QString path = QStringLiteral("HKEY_CURRENT_USER\\") + parts.join(QLatin1Char('\\'));
        return std::make_unique<QSettingsBackend>(
            std::make_unique<QSettings>(path, QSettings::NativeFormat));
    }
#endif
    // For example, key "lexidori" with no root gives defaultIniRoot() + "/lexidori.ini".
    const QString root = iniRoot.isEmpty() ? defaultIniRoot() : iniRoot;
    const QString file =
        root + QLatin1Char('/') + parts.join(QLatin1Char('/')) + QStringLiteral(".ini");
    return std::make_unique<QSettingsBackend>(
        std::make_unique<QSettings>(file, QSettings::IniFormat));
}

QString QSettingsBackend::location() const {
    return m_settings->fileName();
}

std::optional<std::string> QSettingsBackend::readValue(std::string_view section,
                                                       std::string_view ident) const {
    return decodeStoredValue(m_settings->value(keyPath(section, ident)));
}

void QSettingsBackend::writeValue(std::string_view section, std::string_view ident,
                                  std::string_view value) {
    // A value that is stored already is not set again: with nothing pending,
    // the next flush leaves the file alone instead of rewriting (and syncing)
    // it, which start-up does for every located data file.
    const QString key = keyPath(section, ident);
    QVariant stored = encodeStoredValue(value);
    // The encoded QVariant is compared, not the raw bytes, so a value only counts as unchanged
    // when it encodes to the same type and content.
    if (m_settings->contains(key) && m_settings->value(key) == stored) {
        return;
    }
    m_settings->setValue(key, std::move(stored));
}

std::vector<std::string> QSettingsBackend::sections() const {
    std::vector<std::string> names;
    for (const QString& group : m_settings->childGroups()) {
        names.push_back(group.toStdString());
    }
    return names;
}

std::vector<std::string> QSettingsBackend::idents(std::string_view section) const {
    std::vector<std::string> names;
    // The group prefix is state shared by the whole QSettings object, so beginGroup and endGroup
    // must stay paired here.
    m_settings->beginGroup(fromUtf8(section));
    for (const QString& key : m_settings->childKeys()) {
        names.push_back(key.toStdString());
    }
    m_settings->endGroup();
    return names;
}

void QSettingsBackend::eraseSection(std::string_view section) {
    // Removing the group key also removes every key under it.
    m_settings->remove(fromUtf8(section));
}

void QSettingsBackend::deleteValue(std::string_view section, std::string_view ident) {
    m_settings->remove(keyPath(section, ident));
}

Status QSettingsBackend::flush() {
    // Sync comes first, so the status reflects the write just attempted.
    m_settings->sync();
    switch (m_settings->status()) {
    case QSettings::NoError:
        return success();
    case QSettings::AccessError:
        return Error{"Cannot write the settings to \"" + location().toStdString() + "\"."};
    case QSettings::FormatError:
        return Error{"The settings in \"" + location().toStdString() + "\" are not readable."};
    }
    // Covers any status value not handled above.
    return success();
}

std::unique_ptr<SettingsStore> openSettingsStore(std::string_view keyName, const QString& iniRoot) {
    return std::make_unique<SettingsStore>(QSettingsBackend::open(keyName, iniRoot));
}

} // namespace lexi::settings
