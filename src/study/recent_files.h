#pragma once
// The recently used study list files of the File menu: at most five paths,
// most recent first, kept in the settings store under section "MRU Items" as
// "F0", "F1", ...

#include "settings/settings_keys.h"

#include <string>
#include <string_view>
#include <vector>

namespace lexi::settings {
class SettingsStore;
}

namespace lexi::study {

class RecentFiles {
  public:
    static constexpr std::size_t kMaxItems = settings::keys::kMruMaxItems;

    // The paths, most recent first.
    [[nodiscard]] const std::vector<std::string>& items() const noexcept { return m_items; }

    // Puts path at the top: a path already listed moves there, a new one is
    // inserted and the oldest beyond kMaxItems is dropped. An empty path is
    // ignored.
    void add(std::string_view path);
    // Removes path; false when it was not listed.
    bool remove(std::string_view path);

    // Replaces the paths by those stored under "MRU Items" in store, in the
    // order F0, F1, ...; empty values and repeats are skipped, at most
    // kMaxItems are taken.
    void load(const settings::SettingsStore& store);
    // Writes the paths as F0, F1, ... after removing the section's old values.
    void save(settings::SettingsStore& store) const;

  private:
    std::vector<std::string> m_items;
};

} // namespace lexi::study
