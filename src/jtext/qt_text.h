#pragma once
// The one place where the windows turn Shift-JIS into QString and back, and
// file names between QString and std::filesystem::path (QtCore only, built on
// the Unicode bridge). Every GUI library links it; the jtext core and the
// command-line tool stay free of Qt.

#include "jtext/sjis.h"

#include <filesystem>

#include <QString>

namespace lexi::jtext {

// Shift-JIS bytes as a QString (bytes code page 932 does not define become
// U+FFFD).
[[nodiscard]] QString toQString(SjisView sjis);

// A QString as Shift-JIS bytes (characters code page 932 cannot hold become
// their base letters or the geta mark).
[[nodiscard]] SjisBytes toSjis(const QString& text);

// A file name from a dialog or the settings as a path: the bytes
// QFile::encodeName gives, which is what the file system is asked for.
[[nodiscard]] std::filesystem::path toPath(const QString& fileName);

// A path as a file name to show or to hand back to Qt (QFile::decodeName of
// its bytes).
[[nodiscard]] QString fromPath(const std::filesystem::path& path);

} // namespace lexi::jtext
