#pragma once
// The data layer's FileStatusStore (data file paths and index sizes) kept in
// section "FileStatus" of the settings store.

#include "dictdata/index_files.h"
#include "settings/ini_plus.h"

namespace lexi::app {

class IniFileStatusStore final : public dictdata::FileStatusStore {
  public:
    // ini must outlive the store.
    explicit IniFileStatusStore(settings::SettingsStore& ini) : m_ini(ini) {}

    // A value that is not a decimal 64-bit integer reads as the default.
    [[nodiscard]] std::int64_t readInteger(std::string_view ident,
                                           std::int64_t defaultValue) const override;
    // Stored as decimal text.
    void writeInteger(std::string_view ident, std::int64_t value) override;
    [[nodiscard]] std::string readString(std::string_view ident,
                                         std::string_view defaultValue) const override;
    void writeString(std::string_view ident, std::string_view value) override;

  private:
    settings::SettingsStore& m_ini;
};

} // namespace lexi::app
