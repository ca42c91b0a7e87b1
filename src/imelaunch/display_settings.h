#pragma once
// The four display-system settings, read and written together by the setup
// dialog's command.

#include "settings/ini_plus.h"

#include <string>

namespace lexi::imelaunch {

struct DisplaySystemSettings {
    std::string IMEpath;   // the program to start (UTF-8 file name)
    std::string IMEwindow; // comma-separated title fragments (UTF-8)
    bool IMEautoClose = false;
    bool chkAutoRunIME = false;
};

// The four keys of section "Config" with their defaults (empty, empty, off,
// off).
[[nodiscard]] DisplaySystemSettings readDisplaySystemSettings(const settings::SettingsStore& ini);

// Writes the four keys as they are (texts not trimmed). The caller stores
// them with UpdateFile.
void writeDisplaySystemSettings(settings::SettingsStore& ini, const DisplaySystemSettings& s);

} // namespace lexi::imelaunch
