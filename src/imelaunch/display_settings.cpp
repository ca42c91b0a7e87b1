// Reading and writing the display-system settings.

#include "imelaunch/display_settings.h"

#include "settings/settings_keys.h"

namespace lexi::imelaunch {

namespace keys = settings::keys;

// Each field is read from the same key that writeDisplaySystemSettings writes it to.
DisplaySystemSettings readDisplaySystemSettings(const settings::SettingsStore& ini) {
    DisplaySystemSettings s;
    s.IMEpath = ini.ReadString(keys::IMEpath);
    s.IMEwindow = ini.ReadString(keys::IMEwindow);
    s.IMEautoClose = ini.ReadBool(keys::IMEautoClose);
    s.chkAutoRunIME = ini.ReadBool(keys::chkAutoRunIME);
    return s;
}

// Every field is written, including empty texts and false flags; nothing here decides whether a
// value is worth storing.
void writeDisplaySystemSettings(settings::SettingsStore& ini, const DisplaySystemSettings& s) {
    ini.WriteString(keys::IMEpath, s.IMEpath);
    ini.WriteString(keys::IMEwindow, s.IMEwindow);
    ini.WriteBool(keys::IMEautoClose, s.IMEautoClose);
    ini.WriteBool(keys::chkAutoRunIME, s.chkAutoRunIME);
}

} // namespace lexi::imelaunch
