#pragma once
// The one bridge between Shift-JIS (code page 932) and Unicode (UTF-8).
// The window and the command-line tool convert only through here.

#include "result.h"
#include "sjis.h"

#include <string>
#include <string_view>

namespace lexi::jtext {

// Shift-JIS bytes (code page 932) to UTF-8. Bytes that code page 932 does not
// define become U+FFFD.
[[nodiscard]] std::string SjisToUtf8(SjisView sjis);

// A UTF-8 text as a JSON string literal: quotes, backslashes and control
// characters escaped, everything else as it stands.
[[nodiscard]] std::string JsonQuote(std::string_view utf8);

// UTF-8 to Shift-JIS (code page 932). A character that code page 932 cannot
// hold is written as its base letters by canonical decomposition ("ō" -> "o");
// when nothing of it can be held it becomes the geta mark 〓 (0x81 0xAC),
// never "?". Malformed UTF-8 sequences also become 〓. A leading byte-order
// mark is dropped. Where the Windows mapping has a one-way fallback (U+301C
// wave dash, U+2212 minus, U+00A5 yen sign, ...) that fallback is used.
// Every lead byte written is one IsSjisLeadByte accepts, so the text routines
// walk the result in step: the IBM extensions (髙 U+9AD9, 﨑 U+FA11, ⅰ U+2170,
// ...), which code page 932 writes with a lead byte 0xFA-0xFC, are written as
// the NEC-selected code of the same character (0xED/0xEE lead: 髙 0xEE 0xE0);
// the user-defined characters (U+E000-U+E757, lead 0xF0-0xF9) become 〓.
[[nodiscard]] SjisBytes Utf8ToSjis(std::string_view utf8);

// EUC-JP (JIS X 0208 and JIS X 0212) decoded to Unicode and written as code
// page 932 with the same fallbacks and lead bytes as Utf8ToSjis. Used to
// prepare the dictionaries.
[[nodiscard]] SjisBytes EucJpToSjisViaUnicode(std::string_view euc);

// The length of the longest prefix of text that is well-formed UTF-8 (no
// overlong forms, surrogates or code points above U+10FFFF); text.size()
// when all of it is.
[[nodiscard]] std::size_t Utf8ValidLength(std::string_view text) noexcept;

// True when text is valid UTF-8 holding at least one multi-byte sequence, or
// starts with a UTF-8 byte-order mark.
[[nodiscard]] bool LooksLikeUtf8(std::string_view text) noexcept;

} // namespace lexi::jtext
