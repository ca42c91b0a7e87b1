/*
 * Keeps file-status values as text in the FileStatus section of the settings store. Integers are
 * converted to and from decimal strings.
 */
#include "app/ini_file_status.h"

#include "settings/settings_keys.h"

#include <charconv>
#include <string>

namespace lexi::app {

namespace keys = settings::keys;

std::int64_t IniFileStatusStore::readInteger(std::string_view ident,
                                             std::int64_t defaultValue) const {
    const std::string text = m_ini.ReadString(keys::kFileStatus, ident, "");
    std::int64_t value = 0;
    const char* end = text.data() + text.size();
    const auto [ptr, ec] = std::from_chars(text.data(), end, value);
    // The whole text must parse. "42" gives 42, but "", "42x", " 42" and values out of the 64-bit
    // range all give the default.
    if (text.empty() || ec != std::errc() || ptr != end) {
        return defaultValue;
    }
    return value;
}

void IniFileStatusStore::writeInteger(std::string_view ident, std::int64_t value) {
    m_ini.WriteString(keys::kFileStatus, ident, std::to_string(value));
}

std::string IniFileStatusStore::readString(std::string_view ident,
                                           std::string_view defaultValue) const {
    return m_ini.ReadString(keys::kFileStatus, ident, defaultValue);
}

void IniFileStatusStore::writeString(std::string_view ident, std::string_view value) {
    m_ini.WriteString(keys::kFileStatus, ident, value);
}

} // namespace lexi::app
