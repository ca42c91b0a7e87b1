/*
 * Builds typed settings reads and writes on an IniBackend that SettingsStore owns and that must
 * not be null. Every value is stored as text. Integers parse with parseDecimalInt and fonts with
 * StringToFont, and a missing or unparsable value falls back to the caller's default. Fonts are
 * stored as "name,size,BIUS,colour": four style digits for bold, italic, underline and strike-out,
 * then the colour text of colourToText. The overloads taking key structs forward their section and
 * ident to the plain ones.
 */
#include "settings/ini_plus.h"

#include <cassert>
#include <limits>
#include <utility>

namespace lexi::settings {
namespace {

// Every font parse failure returns this same error text.
Status fontConversionError() {
    return Error{std::string(kFontConversionError)};
}

// Only ASCII A-Z is folded, which is all that matching ".exe" needs.
constexpr bool endsWithExeIgnoringCase(std::string_view name) noexcept {
    constexpr std::string_view kExe = ".exe";
    if (name.size() < kExe.size()) {
        return false;
    }
    const std::string_view tail = name.substr(name.size() - kExe.size());
    for (std::size_t i = 0; i < kExe.size(); ++i) {
        char c = tail[i];
        if (c >= 'A' && c <= 'Z') {
            c = static_cast<char>(c - 'A' + 'a');
        }
        if (c != kExe[i]) {
            return false;
        }
    }
    return true;
}

} // namespace

std::optional<int> parseDecimalInt(std::string_view text) {
    bool negative = false;
    // One leading sign is allowed. A space anywhere makes the text invalid.
    if (!text.empty() && (text.front() == '-' || text.front() == '+')) {
        negative = text.front() == '-';
        text.remove_prefix(1);
    }
    if (text.empty()) {
        return std::nullopt;
    }
    // Accumulate as a negative number so that the minimum int fits.
    constexpr long long kMin = std::numeric_limits<int>::min();
    constexpr long long kMax = std::numeric_limits<int>::max();
    long long value = 0;
    for (const char c : text) {
        if (c < '0' || c > '9') {
            return std::nullopt;
        }
        value = value * 10 + (c - '0');
        // The magnitude may reach kMax + 1 = 2147483648 so that "-2147483648" survives the loop.
        // Any larger value stops here before it can grow further.
        if (value > kMax + 1) {
            return std::nullopt;
        }
    }
    if (negative) {
        value = -value;
    }
    // This rejects "2147483648" and "+2147483648", which pass the loop but lie above the int range
    // once the sign is applied.
    if (value < kMin || value > kMax) {
        return std::nullopt;
    }
    return static_cast<int>(value);
}

std::string settingsKeyForExecutable(std::string_view fileName) {
    const std::size_t slash = fileName.find_last_of("/\\");
    if (slash != std::string_view::npos) {
        fileName.remove_prefix(slash + 1);
    }
    // Example: "C:\tools\dict.EXE" gives "dict". A bare ".exe" is kept whole instead of becoming
    // empty.
    if (endsWithExeIgnoringCase(fileName) && fileName.size() > 4) {
        fileName.remove_suffix(4);
    }
    return std::string(fileName);
}

SettingsStore::SettingsStore(std::unique_ptr<IniBackend> backend) : m_backend(std::move(backend)) {
    // The assert checks only in debug builds; every method dereferences m_backend without a check.
    assert(m_backend != nullptr);
}

std::string SettingsStore::ReadString(std::string_view section, std::string_view ident,
                                      std::string_view defaultValue) const {
    if (auto value = m_backend->readValue(section, ident)) {
        return std::move(*value);
    }
    return std::string(defaultValue);
}

int SettingsStore::ReadInteger(std::string_view section, std::string_view ident,
                               int defaultValue) const {
    const auto value = m_backend->readValue(section, ident);
    if (!value) {
        return defaultValue;
    }
    // A stored value that is not a plain decimal int, such as " 12" or "abc", gives defaultValue.
    return parseDecimalInt(*value).value_or(defaultValue);
}

bool SettingsStore::ReadBool(std::string_view section, std::string_view ident,
                             bool defaultValue) const {
    // Any non-zero integer reads as true. A non-numeric value gives defaultValue, because the
    // default is passed on as 1 or 0.
    return ReadInteger(section, ident, defaultValue ? 1 : 0) != 0;
}

void SettingsStore::WriteString(std::string_view section, std::string_view ident,
                                std::string_view value) {
    m_backend->writeValue(section, ident, value);
}

void SettingsStore::WriteInteger(std::string_view section, std::string_view ident, int value) {
    m_backend->writeValue(section, ident, std::to_string(value));
}

void SettingsStore::WriteBool(std::string_view section, std::string_view ident, bool value) {
    m_backend->writeValue(section, ident, value ? "1" : "0");
}

bool SettingsStore::SectionExists(std::string_view section) const {
    // A linear scan of every section name, compared byte for byte.
    for (const std::string& name : m_backend->sections()) {
        if (name == section) {
            return true;
        }
    }
    return false;
}

bool SettingsStore::ValueExists(std::string_view section, std::string_view ident) const {
    return m_backend->readValue(section, ident).has_value();
}

std::vector<std::string> SettingsStore::ReadSections() const {
    return m_backend->sections();
}

std::vector<std::string> SettingsStore::ReadSection(std::string_view section) const {
    return m_backend->idents(section);
}

void SettingsStore::EraseSection(std::string_view section) {
    m_backend->eraseSection(section);
}

void SettingsStore::DeleteKey(std::string_view section, std::string_view ident) {
    m_backend->deleteValue(section, ident);
}

Status SettingsStore::UpdateFile() {
    return m_backend->flush();
}

std::string SettingsStore::FontToString(const FontSpec& font) {
    std::string text = font.name;
    text += ',';
    text += std::to_string(font.size);
    text += ',';
    // The styles go out as a fixed block of four 0/1 characters, and StringToFont depends on that
    // width.
    text += font.bold ? '1' : '0';
    text += font.italic ? '1' : '0';
    text += font.underline ? '1' : '0';
    text += font.strikeOut ? '1' : '0';
    text += ',';
    text += colourToText(font.colour);
    return text;
}

Status SettingsStore::StringToFont(std::string_view text, FontSpec& font) {
    // 1. The face name, up to the first comma.
    std::size_t comma = text.find(',');
    if (comma == std::string_view::npos) {
        return fontConversionError();
    }
    // font changes as parsing goes. After a later failure it holds the fields read so far, which
    // is why ReadFont parses into a copy.
    font.name = std::string(text.substr(0, comma));
    text.remove_prefix(comma + 1);

    // 2. The size, up to the next comma.
    comma = text.find(',');
    if (comma == std::string_view::npos) {
        return fontConversionError();
    }
    const auto size = parseDecimalInt(text.substr(0, comma));
    if (!size) {
        return fontConversionError();
    }
    // The size is kept as read, without SaneFontSize; toQFont clamps it when the font is built.
    font.size = *size;
    text.remove_prefix(comma + 1);

    // 3. Exactly four style characters, then a comma.
    if (text.find(',') != 4) {
        return fontConversionError();
    }

    // 4. The styles: each a digit, non-zero sets the style.
    font.bold = font.italic = font.underline = font.strikeOut = false;
    bool* const styles[4] = {&font.bold, &font.italic, &font.underline, &font.strikeOut};
    for (std::size_t i = 0; i < 4; ++i) {
        const char c = text[i];
        if (c < '0' || c > '9') {
            return fontConversionError();
        }
        *styles[i] = c != '0';
    }
    // Skips the four styles and their comma. All of the rest must be a colour text. Example:
    // "Sans,-12,1000,clRed" gives name "Sans", size -12 (pixels), bold only, and colour clRed.
    text.remove_prefix(5);

    // 5. The colour text.
    const auto colour = colourFromText(text);
    if (!colour) {
        return fontConversionError();
    }
    font.colour = *colour;
    return success();
}

void SettingsStore::ReadFont(std::string_view section, std::string_view ident, FontSpec& font,
                             const FontSpec& defaultFont) const {
    // Copy first: `font` and `defaultFont` may be the same object.
    const FontSpec atStart = defaultFont;
    // The default goes in as its formatted text, so a missing value takes the same parse as a
    // stored one.
    const std::string text = ReadString(section, ident, FontToString(atStart));
    FontSpec parsed = font;
    if (StringToFont(text, parsed).ok()) {
        font = std::move(parsed);
    } else {
        // An unparsable stored font is replaced by the whole default, not merged with it.
        font = atStart;
    }
}

void SettingsStore::WriteFont(std::string_view section, std::string_view ident,
                              const FontSpec& font) {
    WriteString(section, ident, FontToString(font));
}

bool SettingsStore::ReadBool(const BoolKey& key) const {
    return ReadBool(key.section, key.ident, key.defaultValue);
}

int SettingsStore::ReadInteger(const IntKey& key) const {
    return ReadInteger(key.section, key.ident, key.defaultValue);
}

int SettingsStore::ReadInteger(const CallerIntKey& key, int defaultValue) const {
    return ReadInteger(key.section, key.ident, defaultValue);
}

std::string SettingsStore::ReadString(const StringKey& key) const {
    return ReadString(key.section, key.ident, key.defaultValue);
}

void SettingsStore::ReadFont(const FontKey& key, FontSpec& font,
                             const FontSpec& defaultFont) const {
    ReadFont(key.section, key.ident, font, defaultFont);
}

void SettingsStore::WriteBool(const BoolKey& key, bool value) {
    WriteBool(key.section, key.ident, value);
}

void SettingsStore::WriteInteger(const IntKey& key, int value) {
    WriteInteger(key.section, key.ident, value);
}

void SettingsStore::WriteInteger(const CallerIntKey& key, int value) {
    WriteInteger(key.section, key.ident, value);
}

void SettingsStore::WriteString(const StringKey& key, std::string_view value) {
    WriteString(key.section, key.ident, value);
}

void SettingsStore::WriteFont(const FontKey& key, const FontSpec& font) {
    WriteFont(key.section, key.ident, font);
}

std::unique_ptr<SettingsStore> makeMemoryStore() {
    // The base flush is not overridden, so UpdateFile on this store always reports success.
    return std::make_unique<SettingsStore>(std::make_unique<MemoryIniBackend>());
}

} // namespace lexi::settings
