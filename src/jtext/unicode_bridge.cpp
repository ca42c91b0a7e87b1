#include "unicode_bridge.h"

namespace lexi::jtext {

std::string SjisToUtf8(SjisView sjis) { return std::string(sjis); }
SjisBytes Utf8ToSjis(std::string_view utf8) { return std::string(utf8); }
SjisBytes EucJpToSjisViaUnicode(std::string_view euc) { return std::string(euc); }
bool LooksLikeUtf8(std::string_view) noexcept { return false; }

} // namespace lexi::jtext
