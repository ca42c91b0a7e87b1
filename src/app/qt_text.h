#pragma once
// The one place where the window turns Shift-JIS into QString and back,
// built on the Unicode bridge of jtext.

#include "jtext/sjis.h"

#include <QString>

namespace lexi::app {

// Shift-JIS bytes as a QString (bytes code page 932 does not define become
// U+FFFD).
[[nodiscard]] QString toQString(jtext::SjisView sjis);

// A QString as Shift-JIS bytes (characters code page 932 cannot hold become
// their base letters or the geta mark).
[[nodiscard]] jtext::SjisBytes toSjis(const QString& text);

} // namespace lexi::app
