#pragma once
// The settings store: sections of named string values over an IniBackend,
// with typed reads and writes and a font kept as one string.
//
// Every value is stored as a string: integers in decimal with a leading "-"
// when negative, booleans as "0"/"1", fonts in the font string format
// "name,size,BIUS,colour" (for example 'MS Sans Serif,8,0000,clWindowText':
// four style digits bold, italic, underline, strike-out; the colour text of
// font_spec.h).

#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "jtext/result.h"
#include "settings/font_spec.h"
#include "settings/ini_backend.h"
#include "settings/settings_keys.h"

namespace lexi::settings {

// The message of a font text that cannot be parsed.
inline constexpr std::string_view kFontConversionError = "Invalid string to font conversion.";

class SettingsStore {
  public:
    // Takes over the backend; it must not be null.
    explicit SettingsStore(std::unique_ptr<IniBackend> backend);

    // ---- Plain values ----

    // The stored string, or `defaultValue` when the section or value is missing.
    [[nodiscard]] std::string ReadString(std::string_view section, std::string_view ident,
                                         std::string_view defaultValue) const;
    // The stored string as a decimal integer (optional sign, digits, within
    // the range of int, nothing else); `defaultValue` when missing or not such
    // a number.
    [[nodiscard]] int ReadInteger(std::string_view section, std::string_view ident,
                                  int defaultValue) const;
    // The integer read with default 0 or 1; any non-zero value is true.
    [[nodiscard]] bool ReadBool(std::string_view section, std::string_view ident,
                                bool defaultValue) const;
    // Store the value as a string, creating the section when missing.
    void WriteString(std::string_view section, std::string_view ident, std::string_view value);
    void WriteInteger(std::string_view section, std::string_view ident, int value);
    void WriteBool(std::string_view section, std::string_view ident, bool value);

    [[nodiscard]] bool SectionExists(std::string_view section) const;
    [[nodiscard]] bool ValueExists(std::string_view section, std::string_view ident) const;
    // Names of the sections present.
    [[nodiscard]] std::vector<std::string> ReadSections() const;
    // Idents of the values in a section (empty when missing).
    [[nodiscard]] std::vector<std::string> ReadSection(std::string_view section) const;
    void EraseSection(std::string_view section);
    void DeleteKey(std::string_view section, std::string_view ident);
    // Puts pending writes into permanent storage; an error when that failed.
    [[nodiscard]] Status UpdateFile();

    // ---- Fonts ----

    // The font string of `font` ("%s,%d,%d%d%d%d,%s").
    [[nodiscard]] static std::string FontToString(const FontSpec& font);
    // Parses `text` into `font`, field by field: name up to the first comma,
    // a decimal size up to the next comma, exactly four style digits and a
    // comma, then a colour text. On failure returns the error
    // kFontConversionError and `font` holds whatever fields were read before
    // the fault (ReadFont never lets such a font survive).
    [[nodiscard]] static Status StringToFont(std::string_view text, FontSpec& font);
    // Reads the font string (default: FontToString of `defaultFont`) into
    // `font`. When it cannot be parsed, `font` becomes `defaultFont` as it was
    // when the read began; `font` and `defaultFont` may be the same object.
    void ReadFont(std::string_view section, std::string_view ident, FontSpec& font,
                  const FontSpec& defaultFont) const;
    // Writes FontToString of `font`.
    void WriteFont(std::string_view section, std::string_view ident, const FontSpec& font);

    // ---- Keys of settings_keys.h ----

    [[nodiscard]] bool ReadBool(const BoolKey& key) const;
    [[nodiscard]] int ReadInteger(const IntKey& key) const;
    [[nodiscard]] int ReadInteger(const CallerIntKey& key, int defaultValue) const;
    [[nodiscard]] std::string ReadString(const StringKey& key) const;
    void ReadFont(const FontKey& key, FontSpec& font, const FontSpec& defaultFont) const;
    void WriteBool(const BoolKey& key, bool value);
    void WriteInteger(const IntKey& key, int value);
    void WriteInteger(const CallerIntKey& key, int value);
    void WriteString(const StringKey& key, std::string_view value);
    void WriteFont(const FontKey& key, const FontSpec& font);

    // The backend, for components that keep their own values.
    [[nodiscard]] IniBackend& backend() { return *m_backend; }
    [[nodiscard]] const IniBackend& backend() const { return *m_backend; }

  private:
    std::unique_ptr<IniBackend> m_backend;
};

// A store kept in memory only (all reads give the defaults until written).
[[nodiscard]] std::unique_ptr<SettingsStore> makeMemoryStore();

// Parses a whole text as a decimal int: optional "+" or "-", one or more
// digits, within the range of int. Nothing for anything else.
[[nodiscard]] std::optional<int> parseDecimalInt(std::string_view text);

// The settings key named after the executable: its file name (anything up to
// the last "/" or "\" removed) without a trailing ".exe" in any letter case;
// a name without ".exe", or that would become empty, is used whole.
// "Lexidori.exe" -> "Lexidori", "lexi2.exe" -> "lexi2", "lexidori" -> "lexidori".
[[nodiscard]] std::string settingsKeyForExecutable(std::string_view fileName);

} // namespace lexi::settings
