#pragma once
// The folder the program keeps its files in, and its preparation at program
// entry.

#include <QString>

#include <functional>

namespace lexi::app {

// ${XDG_DATA_HOME:-~/.local/share}/lexidori.
[[nodiscard]] QString dataFolderPath();

// The folder of the data installed with the program (share/lexidori beside
// the program's bin folder), or an empty text when there is none.
[[nodiscard]] QString sharedDataPath();

// Program entry: makes the data folder (created when missing) the working
// folder, where the data files are looked for and the index files written,
// and prepares in it what the system offers: the system's dictionaries
// converted to Shift-JIS (a progress window shows each conversion) and the
// radical data installed with the program. Each is redone only when its
// source changed, and only while it is the program's own file. A failure,
// and (once) a file of the user's kept in place of the program's, are shown
// with showError; start-up then goes on and asks for what is missing.
void enterDataFolder(const std::function<void(const QString&)>& showError);

} // namespace lexi::app
