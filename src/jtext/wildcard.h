#pragma once
// The wildcard matcher used on dictionary headwords and readings.

#include "sjis.h"

namespace lexi::jtext {

// Rewrites wildcards for the byte-wise matcher: "？" and "?" become "??" (one
// Japanese character is two bytes), the full-width asterisk becomes "*".
[[nodiscard]] SjisBytes PrepareWildcardPattern(SjisView text);

// True when pattern matches the whole text: "*" any run of bytes, "?" any one
// byte, everything else itself. Empty pattern or text: false. A 0 byte ends
// either string. A pattern ending in "**" does not match when the text is used
// up at that point. Cost is bounded by pattern length x text length; no
// memory is allocated.
[[nodiscard]] bool WildcardMatch(SjisView pattern, SjisView text);

} // namespace lexi::jtext
