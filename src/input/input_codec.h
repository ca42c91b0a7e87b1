#pragma once
// Turning incoming bytes (pasted or copied clipboard text, input files) into
// the Input Area's Shift-JIS, and the Input Area's lines into the bytes of a
// saved file.

#include "jtext/encoding.h"
#include "jtext/sjis.h"

#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace lexi::input {

using jtext::SjisBytes;
using jtext::SjisView;

// The encoding chosen for "Save Input As...", by filter entry.
enum class SaveEncoding { Sjis, Jis, Euc, Utf8 };

struct DecodedText {
    jtext::EncodingCode code = jtext::encAscii; // as detected (6 already resolved)
    bool utf8 = false; // recognised as UTF-8 (files only) and converted through the bridge
    SjisBytes text;    // Shift-JIS; binary text is left unconverted
};

// Bytes of unknown encoding (a file's text, clipboard bytes that did not
// arrive as Unicode). Detects the encoding, resolves the undecided code with
// the default input type (0 "SJIS", 1 "EUC") and converts to Shift-JIS.
// ASCII and binary text come back unchanged.
[[nodiscard]] DecodedText decodePastedText(std::string_view cfText, int defaultCodeIndex);

// Clipboard bytes for the Clipboard Link: as decodePastedText, but nothing
// for binary text, and nothing for text without anything Japanese (code 0)
// while ignoreAscii is on.
[[nodiscard]] std::optional<SjisBytes> decodeLinkText(std::string_view cfText, int defaultCodeIndex,
                                                      bool ignoreAscii);

// Clipboard text that arrived as Unicode (UTF-8), for the Clipboard Link:
// converted through the Unicode bridge, never detected. Nothing for text
// holding a control character below U+0008 (not text), and nothing for text
// whose conversion holds no byte above 0x7F (nothing Japanese) while
// ignoreAscii is on.
[[nodiscard]] std::optional<SjisBytes> decodeUnicodeLinkText(std::string_view utf8,
                                                             bool ignoreAscii);

// The text of an input file, lines already joined with CR LF. Binary text
// (a control byte below 0x08 or 0xFF early on) is left unconverted. Then
// UTF-8 (a byte order mark, or valid UTF-8 holding a multi-byte sequence) is
// recognised and converted through the Unicode bridge, the mark dropped;
// other text is detected and converted as decodePastedText does.
[[nodiscard]] DecodedText decodeFileText(std::string_view bytes, int defaultCodeIndex);

// The target of "Save Input As..." for the chosen filter entry (1-based):
// 2 JIS, 3 EUC, 4 UTF-8, anything else Shift-JIS.
[[nodiscard]] SaveEncoding saveEncodingForFilter(int filterIndex) noexcept;

// The bytes of a file saved as UTF-8 from Unicode text (UTF-8): its lines
// (CR LF, LF or CR ends one), each followed by CR LF. Empty text gives no
// bytes.
[[nodiscard]] std::string utf8TextForSave(std::string_view utf8);

// The bytes of a saved input file: every line followed by CR LF, converted
// from Shift-JIS to the target. In JIS every line that holds two-byte
// characters leaves two-byte mode (ESC ( J) before its line break. No lines
// give no bytes.
[[nodiscard]] std::string encodeLinesForSave(const std::vector<SjisBytes>& lines,
                                             SaveEncoding target);

} // namespace lexi::input
