// The recently used study list files.

#include "study/recent_files.h"

#include "settings/ini_plus.h"
#include "settings/settings_keys.h"

#include <algorithm>

namespace lexi::study {

namespace keys = settings::keys;

namespace {

// Key names are 0-based, so load and save agree on F0 as the most recent path.
std::string ident(std::size_t i) {
    std::string name = "F";
    name += std::to_string(i);
    return name;
}

} // namespace

void RecentFiles::add(std::string_view path) {
    if (path.empty()) {
        return;
    }
    // Removing the path first turns a re-add into a move to the top instead of a duplicate.
    remove(path);
    m_items.insert(m_items.begin(), std::string(path));
    // Only the last entry can overflow, since one path was inserted at the top, so the oldest is
    // dropped.
    if (m_items.size() > kMaxItems) {
        m_items.resize(kMaxItems);
    }
}

bool RecentFiles::remove(std::string_view path) {
    const auto it = std::find(m_items.begin(), m_items.end(), path);
    if (it == m_items.end()) {
        return false;
    }
    m_items.erase(it);
    return true;
}

void RecentFiles::load(const settings::SettingsStore& store) {
    m_items.clear();
    // The store may hold more than we keep; read on until a value is missing.
    for (std::size_t i = 0; m_items.size() < kMaxItems; ++i) {
        // Reading stops at the first missing key, so entries after a gap (F0, F2) are not read.
        if (!store.ValueExists(keys::kMruSection, ident(i))) {
            break;
        }
        const std::string path = store.ReadString(keys::kMruSection, ident(i), "");
        // Empty and repeated values are skipped without stopping the loop, and they do not count
        // toward kMaxItems.
        if (!path.empty() && std::find(m_items.begin(), m_items.end(), path) == m_items.end()) {
            m_items.push_back(path);
        }
    }
}

void RecentFiles::save(settings::SettingsStore& store) const {
    // Erasing first keeps entries of an older, longer list (say F4) from staying behind when fewer
    // paths are written.
    store.EraseSection(keys::kMruSection);
    for (std::size_t i = 0; i < m_items.size(); ++i) {
        store.WriteString(keys::kMruSection, ident(i), m_items[i]);
    }
}

} // namespace lexi::study
