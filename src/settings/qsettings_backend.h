#pragma once
// The settings store kept by QSettings (QtCore only).
//
// A store is opened by key name, like a key below the current user:
// - on Windows the registry key HKEY_CURRENT_USER\<key>, each section a subkey;
// - elsewhere an INI file <root>/<key>.ini, each section an INI group, where
//   <root> is "Lexidori" in the user's configuration folder (for example
//   ~/.config/Lexidori) and a "\" in the key name is a sub-folder:
//   "lexidori" -> ~/.config/Lexidori/lexidori.ini,
//   "Lexidori\elstKanji" -> ~/.config/Lexidori/Lexidori/elstKanji.ini.
//
// Values are byte strings. Text that is valid UTF-8 is stored as that text;
// any other bytes (Shift-JIS, for one) are stored as a QByteArray (QSettings
// writes it as "@ByteArray(...)"), and come back byte for byte.

#include <memory>
#include <optional>
#include <string>
#include <string_view>

#include <QString>
#include <QVariant>

#include "settings/ini_backend.h"
#include "settings/ini_plus.h"

class QSettings;

namespace lexi::settings {

class QSettingsBackend final : public IniBackend {
  public:
    // Uses the given QSettings; it must not be null.
    explicit QSettingsBackend(std::unique_ptr<QSettings> settings);
    ~QSettingsBackend() override; // writes pending changes

    // Opens the store of `keyName` as described above. A non-empty `iniRoot`
    // replaces the folder of the INI files (tests pass a temporary folder)
    // and makes Windows use INI files there instead of the registry.
    [[nodiscard]] static std::unique_ptr<QSettingsBackend> open(std::string_view keyName,
                                                                const QString& iniRoot = {});

    // The INI file or registry path behind this store.
    [[nodiscard]] QString location() const;

    [[nodiscard]] std::optional<std::string> readValue(std::string_view section,
                                                       std::string_view ident) const override;
    void writeValue(std::string_view section, std::string_view ident,
                    std::string_view value) override;
    [[nodiscard]] std::vector<std::string> sections() const override;
    [[nodiscard]] std::vector<std::string> idents(std::string_view section) const override;
    void eraseSection(std::string_view section) override;
    void deleteValue(std::string_view section, std::string_view ident) override;
    [[nodiscard]] Status flush() override;

  private:
    std::unique_ptr<QSettings> m_settings;
};

// The default folder of the INI files: "Lexidori" in the user's
// configuration folder.
[[nodiscard]] QString defaultIniRoot();

// A SettingsStore over QSettingsBackend::open(keyName, iniRoot).
[[nodiscard]] std::unique_ptr<SettingsStore> openSettingsStore(std::string_view keyName,
                                                               const QString& iniRoot = {});

// The settings key named after the running executable
// (settingsKeyForExecutable of QCoreApplication::applicationFilePath()).
[[nodiscard]] std::string executableSettingsKey();

// What a value's bytes are stored as: a QString when they are valid UTF-8
// without NUL, else a QByteArray.
[[nodiscard]] QVariant encodeStoredValue(std::string_view bytes);
// The bytes of a stored value: a QString as UTF-8, a QByteArray as is, a
// string list (an unquoted INI value with commas, edited by hand) joined by
// ",", other types as their text; nothing for an invalid or unconvertible
// QVariant.
[[nodiscard]] std::optional<std::string> decodeStoredValue(const QVariant& stored);

} // namespace lexi::settings
