/*
 * Rewrites the ToUnicode maps inside a finished PDF so that a code whose text reads back as one
 * character maps to the character that was actually drawn. WithFixedTextMaps finds the maps
 * through the last cross-reference table (replacements), hands each one to FixTextMap, and appends
 * the changed streams as an incremental update. FixTextMap tokenizes a CMap body, expands its
 * bfchar and bfrange entries into single mappings, and swaps texts through TextFixes::drawnFor.
 * TextFixes must be sorted and unique by readBack for that lookup, which its constructor ensures.
 * DrawnCharacters records the characters painted, and SharedGlyphFixes and DrawnTextFixes build
 * the fixes from it.
 */
#include "printing/pdf_text_maps.h"

#include "printing/radical_ideographs.h"

#include <algorithm>
#include <charconv>
#include <cstdint>
#include <cstdio>
#include <utility>
#include <vector>

namespace lexi::printing {

namespace {

// replacements() treats a stream as a CMap only when its data starts with exactly this text right
// after the "stream" line.
constexpr std::string_view kCMapStart = "/CIDInit /ProcSet findresource begin";
// The PDF limit of entries in one bfchar section.
constexpr std::size_t kMaxEntriesPerSection = 100;

// One code of a CMap and the UTF-16 text it reads back as; bfrange entries are expanded into one
// of these per code.
struct Mapping {
    std::uint32_t code;
    std::u16string text;
};

// The tokens of a CMap that matter here: hex strings (without their angle
// brackets), "[", "]" and words.
std::vector<std::string_view> tokens(std::string_view text) {
    std::vector<std::string_view> out;
    std::size_t i = 0;
    while (i < text.size()) {
        const char c = text[i];
        if (c == ' ' || c == '\n' || c == '\r' || c == '\t') {
            ++i;
        } else if (c == '<' && i + 1 < text.size() && text[i + 1] != '<') {
            const std::size_t end = text.find('>', i);
            if (end == std::string_view::npos) {
                return {};
            }
            out.push_back(text.substr(i, end - i + 1));
            i = end + 1;
        } else if (c == '[' || c == ']') {
            out.push_back(text.substr(i, 1));
            ++i;
        } else {
            std::size_t end = i;
            while (end < text.size() && text[end] != ' ' && text[end] != '\n' &&
                   text[end] != '\r' && text[end] != '\t' && text[end] != '[' && text[end] != ']' &&
                   !(text[end] == '<' && end > i)) {
                ++end;
            }
            out.push_back(text.substr(i, end - i));
            i = end;
        }
    }
    return out;
}

// Only the brackets are checked; callers check the digits.
bool isHex(std::string_view token) {
    return token.size() >= 2 && token.front() == '<' && token.back() == '>';
}

std::optional<std::uint32_t> hexNumber(std::string_view token) {
    // More than 10 characters means more than 8 hex digits, which could not fit in 32 bits;
    // "<0041>" gives 0x41.
    if (!isHex(token) || token.size() > 10) {
        return std::nullopt;
    }
    const std::string_view digits = token.substr(1, token.size() - 2);
    std::uint32_t value = 0;
    const auto [end, ec] = std::from_chars(digits.data(), digits.data() + digits.size(), value, 16);
    if (ec != std::errc{} || end != digits.data() + digits.size() || digits.empty()) {
        return std::nullopt;
    }
    return value;
}

// UTF-16BE text written as hex digits, 4 per unit.
std::optional<std::u16string> hexText(std::string_view token) {
    // At least one unit and a whole number of 4-digit units are required. For "<00410042>" (size
    // 10) the loop reads at 1 and 5 and stops at 9, giving two units.
    if (!isHex(token) || (token.size() - 2) % 4 != 0 || token.size() == 2) {
        return std::nullopt;
    }
    std::u16string text;
    for (std::size_t i = 1; i + 4 < token.size(); i += 4) {
        std::uint16_t unit = 0;
        const char* first = token.data() + i;
        const auto [end, ec] = std::from_chars(first, first + 4, unit, 16);
        if (ec != std::errc{} || end != first + 4) {
            return std::nullopt;
        }
        text.push_back(static_cast<char16_t>(unit));
    }
    return text;
}

// Tokens outside bfchar and bfrange sections, such as the counts before them, are skipped. Any
// malformed entry fails the whole map, so a map is never rewritten from a partial reading.
std::optional<std::vector<Mapping>> readMappings(const std::vector<std::string_view>& t) {
    std::vector<Mapping> out;
    for (std::size_t i = 0; i < t.size(); ++i) {
        if (t[i] == "beginbfchar") {
            // bfchar tokens come in code/text pairs; a code with no text after it fails.
            for (++i; i < t.size() && t[i] != "endbfchar"; i += 2) {
                const auto code = hexNumber(t[i]);
                const auto text = i + 1 < t.size() ? hexText(t[i + 1]) : std::nullopt;
                if (!code || !text) {
                    return std::nullopt;
                }
                out.push_back({*code, *text});
            }
        } else if (t[i] == "beginbfrange") {
            for (++i; i < t.size() && t[i] != "endbfrange";) {
                const auto first = hexNumber(t[i]);
                const auto last = i + 1 < t.size() ? hexNumber(t[i + 1]) : std::nullopt;
                // Codes are two bytes here; a range past them is no map of
                // ours (and one up to 0xFFFFFFFF would never end).
                if (!first || !last || *last < *first || *last > 0xFFFF || i + 2 >= t.size()) {
                    return std::nullopt;
                }
                i += 2;
                // The array form gives each code in the range its own text.
                if (t[i] == "[") {
                    // One text per code.
                    std::uint32_t code = *first;
                    for (++i; i < t.size() && t[i] != "]"; ++i, ++code) {
                        const auto text = hexText(t[i]);
                        // More texts than codes in the range fail; fewer are accepted and leave
                        // the last codes unmapped.
                        if (!text || code > *last) {
                            return std::nullopt;
                        }
                        out.push_back({code, *text});
                    }
                    ++i;
                } else {
                    // Consecutive codes, the text's last unit counting up.
                    auto text = hexText(t[i]);
                    if (!text) {
                        return std::nullopt;
                    }
                    for (std::uint32_t code = *first; code <= *last; ++code) {
                        out.push_back({code, *text});
                        ++text->back();
                    }
                    // Steps past the text to the next range's first code.
                    ++i;
                }
            }
        }
    }
    return out;
}

// The one character a text holds (a surrogate pair counts as one).
std::optional<char32_t> singleCharacter(const std::u16string& text) {
    // A lone surrogate unit is returned as itself. For D842 DFB7: 0x10000 + (0x42 << 10) + 0x3B7 =
    // 0x20BB7.
    if (text.size() == 1) {
        return static_cast<char32_t>(text[0]);
    }
    if (text.size() == 2 && text[0] >= 0xD800 && text[0] < 0xDC00 && text[1] >= 0xDC00 &&
        text[1] < 0xE000) {
        return 0x10000 + ((static_cast<char32_t>(text[0]) - 0xD800) << 10) +
               (static_cast<char32_t>(text[1]) - 0xDC00);
    }
    return std::nullopt;
}

// The inverse of singleCharacter: 0x20BB7 − 0x10000 = 0x10BB7, whose top ten bits 0x42 give D842
// and whose low ten bits 0x3B7 give DFB7.
std::u16string utf16(char32_t c) {
    if (c < 0x10000) {
        return std::u16string(1, static_cast<char16_t>(c));
    }
    c -= 0x10000;
    return {static_cast<char16_t>(0xD800 + (c >> 10)), static_cast<char16_t>(0xDC00 + (c & 0x3FF))};
}

// Uppercase hex, zero-padded to at least `digits`; 16 bytes hold any 32-bit value.
std::string hex(std::uint32_t value, int digits) {
    char buf[16];
    std::snprintf(buf, sizeof buf, "%0*X", digits, value);
    return buf;
}

// One bfchar line, such as "<0003> <4E00>"; the code is padded to four digits and each text unit
// is written as four digits.
std::string entry(const Mapping& m) {
    std::string out = "<";
    out += hex(m.code, 4);
    out += "> <";
    for (const char16_t unit : m.text) {
        out += hex(unit, 4);
    }
    out += ">\n";
    return out;
}

// The number written just after `at` (after blanks and line breaks).
std::optional<std::size_t> numberAfter(std::string_view pdf, std::size_t at) {
    // Only spaces, LF and CR are skipped here, and the number must be unsigned decimal.
    while (at < pdf.size() && (pdf[at] == ' ' || pdf[at] == '\n' || pdf[at] == '\r')) {
        ++at;
    }
    std::size_t value = 0;
    const auto [p, ec] = std::from_chars(pdf.data() + at, pdf.data() + pdf.size(), value);
    if (ec != std::errc{} || p == pdf.data() + at) {
        return std::nullopt;
    }
    return value;
}

// A stream object to replace: its number and the whole new CMap text it is to hold.
struct Replacement {
    std::size_t object;
    std::string cmap;
};

// The PDF white-space characters.
bool isBlank(char c) {
    return c == ' ' || c == '\n' || c == '\r' || c == '\t' || c == '\f' || c == '\0';
}

std::size_t skipBlanks(std::string_view pdf, std::size_t at) {
    while (at < pdf.size() && isBlank(pdf[at])) {
        ++at;
    }
    return at;
}

// The end (one past ">>") of the dictionary starting at `at` ("<<"), with
// nested dictionaries, literal strings (escapes and nested parentheses) and
// hex strings stepped over; npos when it does not end.
std::size_t dictionaryEnd(std::string_view pdf, std::size_t at) {
    // Called at "<<", so depth becomes 1 first and the matching ">>" brings it back to 0. Hex and
    // literal strings are skipped so that brackets inside them are not counted.
    int depth = 0;
    while (at < pdf.size()) {
        const char c = pdf[at];
        if (c == '<' && at + 1 < pdf.size() && pdf[at + 1] == '<') {
            ++depth;
            at += 2;
        } else if (c == '>' && at + 1 < pdf.size() && pdf[at + 1] == '>') {
            at += 2;
            if (--depth == 0) {
                return at;
            }
        } else if (c == '<') {
            at = pdf.find('>', at);
            if (at == std::string_view::npos) {
                return at;
            }
            ++at;
        } else if (c == '(') {
            int parens = 0;
            for (; at < pdf.size(); ++at) {
                if (pdf[at] == '\\') {
                    ++at;
                } else if (pdf[at] == '(') {
                    ++parens;
                } else if (pdf[at] == ')' && --parens == 0) {
                    break;
                }
            }
            // A literal string with no closing parenthesis leaves the dictionary without an end.
            if (at >= pdf.size()) {
                return std::string_view::npos;
            }
            ++at;
        } else {
            ++at;
        }
    }
    return std::string_view::npos;
}

// The direct /Length of a stream dictionary; nothing when it is missing or
// an indirect reference ("12 0 R").
std::optional<std::size_t> directLength(std::string_view dict) {
    // Each occurrence of "/Length" is tried; only one followed by white space (or by the end) is
    // read.
    constexpr std::string_view kLength = "/Length";
    for (std::size_t at = dict.find(kLength); at != std::string_view::npos;
         at = dict.find(kLength, at + 1)) {
        std::size_t p = at + kLength.size();
        if (p < dict.size() && !isBlank(dict[p])) {
            continue; // a longer name such as /Length1
        }
        p = skipBlanks(dict, p);
        std::size_t value = 0;
        const auto [end, ec] = std::from_chars(dict.data() + p, dict.data() + dict.size(), value);
        if (ec != std::errc{}) {
            return std::nullopt;
        }
        const std::size_t next = skipBlanks(dict, static_cast<std::size_t>(end - dict.data()));
        // A number followed by another number is taken to be the start of an indirect reference.
        if (next < dict.size() && dict[next] >= '0' && dict[next] <= '9') {
            return std::nullopt; // "n g R"
        }
        return value;
    }
    return std::nullopt;
}

// The objects in use that the cross-reference table at `xref` lists: their
// numbers and offsets. Nothing when the table is not a classic one.
std::optional<std::vector<std::pair<std::size_t, std::size_t>>>
crossReferences(std::string_view pdf, std::size_t xref) {
    // Only a classic "xref" keyword at that offset is read; anything else gives nothing.
    if (pdf.substr(xref, 4) != "xref") {
        return std::nullopt;
    }
    std::vector<std::pair<std::size_t, std::size_t>> out;
    std::size_t at = skipBlanks(pdf, xref + 4);
    // Subsections ("first count" followed by entries) are read until the trailer.
    while (at < pdf.size() && pdf.substr(at, 7) != "trailer") {
        const auto first = numberAfter(pdf, at);
        if (!first) {
            return std::nullopt;
        }
        at = pdf.find_first_not_of("0123456789", skipBlanks(pdf, at));
        const auto count = numberAfter(pdf, at);
        // Each entry takes 20 bytes, so a count above the file size / 20 could not fit and is
        // refused before the loop runs.
        if (!count || *count > pdf.size() / 20) {
            return std::nullopt;
        }
        at = pdf.find_first_not_of("0123456789", skipBlanks(pdf, at));
        for (std::size_t i = 0; i < *count; ++i) {
            // "oooooooooo ggggg n" with a two-character end of line.
            at = skipBlanks(pdf, at);
            // The 18 significant characters are a 10-digit offset, a space, a 5-digit generation,
            // a space and the kind; the end of line is skipped by skipBlanks on the next pass.
            if (at + 18 > pdf.size()) {
                return std::nullopt;
            }
            const auto offset = numberAfter(pdf, at);
            const char kind = pdf[at + 17];
            if (!offset || (kind != 'n' && kind != 'f')) {
                return std::nullopt;
            }
            // Free entries ('f') are skipped. Object numbers count up from the subsection's first
            // number, so "0 3" lists objects 0, 1 and 2.
            if (kind == 'n') {
                out.emplace_back(*first + i, *offset);
            }
            at += 18;
        }
        at = skipBlanks(pdf, at);
    }
    return out;
}

// The ToUnicode streams that need another map: their object numbers and
// new texts. Only the stream objects the cross-reference table lists are
// looked at, so the marker text elsewhere (a title in the metadata, say)
// is never taken for a map. Nothing when the table cannot be read.
std::optional<std::vector<Replacement>> replacements(std::string_view pdf, const TextFixes& fixes) {
    // The last startxref is used, the one that applies to a file that was already updated; 9 is
    // the length of "startxref".
    const std::size_t startxref = pdf.rfind("startxref");
    if (startxref == std::string_view::npos) {
        return std::nullopt;
    }
    const auto xref = numberAfter(pdf, startxref + 9);
    if (!xref || *xref >= pdf.size()) {
        return std::nullopt;
    }
    const auto objects = crossReferences(pdf, *xref);
    if (!objects) {
        return std::nullopt;
    }
    std::vector<Replacement> out;
    for (const auto& [number, offset] : *objects) {
        // The listed offset must start with the object's own number, as in "12 0 obj".
        if (offset >= pdf.size() || numberAfter(pdf, offset) != number) {
            continue;
        }
        const std::size_t obj = pdf.find("obj", offset);
        // "obj" must follow within 32 bytes, so a match far away in another object is not taken.
        if (obj == std::string_view::npos || obj > offset + 32) {
            continue;
        }
        const std::size_t dictStart = skipBlanks(pdf, obj + 3);
        if (pdf.substr(dictStart, 2) != "<<") {
            continue;
        }
        const std::size_t dictEnd = dictionaryEnd(pdf, dictStart);
        if (dictEnd == std::string_view::npos) {
            continue;
        }
        std::size_t at = skipBlanks(pdf, dictEnd);
        if (pdf.substr(at, 6) != "stream") {
            continue;
        }
        at += 6;
        // The stream keyword must be followed by CRLF or LF, which is where the data begins.
        if (pdf.substr(at, 2) == "\r\n") {
            at += 2;
        } else if (pdf.substr(at, 1) == "\n") {
            at += 1;
        } else {
            continue;
        }
        if (pdf.substr(at, kCMapStart.size()) != kCMapStart) {
            continue;
        }
        const auto size = directLength(pdf.substr(dictStart, dictEnd - dictStart));
        // The length must be direct, fit in the file, and be followed by "endstream" within 12
        // bytes. A stream whose extent cannot be trusted is left alone.
        if (!size || *size > pdf.size() - at ||
            pdf.substr(at + *size, 12).find("endstream") == std::string_view::npos) {
            continue;
        }
        // Only maps that FixTextMap actually changed are kept.
        if (auto cmap = FixTextMap(pdf.substr(at, *size), fixes)) {
            out.push_back({number, std::move(*cmap)});
        }
    }
    return out;
}

} // namespace

// The stable sort followed by unique keeps the first fix given for each readBack, so earlier
// entries win. drawnFor's binary search depends on this order.
TextFixes::TextFixes(std::vector<TextFix> fixes) : m_fixes(std::move(fixes)) {
    std::stable_sort(m_fixes.begin(), m_fixes.end(),
                     [](const TextFix& a, const TextFix& b) { return a.readBack < b.readBack; });
    m_fixes.erase(
        std::unique(m_fixes.begin(), m_fixes.end(),
                    [](const TextFix& a, const TextFix& b) { return a.readBack == b.readBack; }),
        m_fixes.end());
}

// Every radical/ideograph pair, whatever was drawn.
TextFixes TextFixes::Radicals() {
    std::vector<TextFix> fixes;
    for (const RadicalIdeograph& r : RadicalIdeographs()) {
        fixes.push_back({r.radical, r.ideograph});
    }
    return TextFixes(std::move(fixes));
}

// Binary search over the fixes sorted by readBack.
std::optional<char32_t> TextFixes::drawnFor(char32_t readBack) const {
    const auto it = std::lower_bound(m_fixes.begin(), m_fixes.end(), readBack,
                                     [](const TextFix& f, char32_t c) { return f.readBack < c; });
    if (it == m_fixes.end() || it->readBack != readBack) {
        return std::nullopt;
    }
    return it->drawn;
}

// A surrogate pair is recorded as its one character, and a lone surrogate as itself. The bitset
// holds 64 characters per word and grows to the highest one seen; U+4E00 (19968) sets bit 0 of
// word 312.
void DrawnCharacters::add(std::u16string_view text) {
    for (std::size_t i = 0; i < text.size(); ++i) {
        char32_t c = text[i];
        if (c >= 0xD800 && c < 0xDC00 && i + 1 < text.size() && text[i + 1] >= 0xDC00 &&
            text[i + 1] < 0xE000) {
            c = 0x10000 + ((c - 0xD800) << 10) + (static_cast<char32_t>(text[i + 1]) - 0xDC00);
            ++i;
        }
        const std::size_t word = c / 64;
        if (word >= m_bits.size()) {
            m_bits.resize(word + 1);
        }
        m_bits[word] |= std::uint64_t{1} << (c % 64);
    }
}

// Characters beyond the stored words were never added.
bool DrawnCharacters::contains(char32_t c) const noexcept {
    const std::size_t word = c / 64;
    return word < m_bits.size() && ((m_bits[word] >> (c % 64)) & 1U) != 0;
}

// bits &= bits − 1 clears the lowest set bit each pass, and counting trailing zeros gives its
// index, so the list comes out in ascending order.
std::vector<char32_t> DrawnCharacters::list() const {
    std::vector<char32_t> out;
    for (std::size_t word = 0; word < m_bits.size(); ++word) {
        for (std::uint64_t bits = m_bits[word]; bits != 0; bits &= bits - 1) {
            out.push_back(
                static_cast<char32_t>(word * 64 + static_cast<std::size_t>(__builtin_ctzll(bits))));
        }
    }
    return out;
}

// bmpGlyphs is indexed by character, with glyph 0 meaning none. If character A was drawn with
// glyph 7 and character B, which was not drawn, maps to glyph 7 too, text that reads back as B is
// fixed to read A.
std::vector<TextFix>
SharedGlyphFixes(const std::vector<std::uint32_t>& bmpGlyphs,
                 const std::vector<std::pair<char32_t, std::uint32_t>>& drawnGlyphs,
                 const DrawnCharacters& drawn) {
    // The drawn character of each glyph (the first one drawn with it).
    std::vector<std::pair<std::uint32_t, char32_t>> byGlyph;
    for (const auto& [c, glyph] : drawnGlyphs) {
        if (glyph != 0) {
            byGlyph.emplace_back(glyph, c);
        }
    }
    // The stable sort keeps, for each glyph, the character listed first in drawnGlyphs in front,
    // and lower_bound finds that one.
    std::stable_sort(byGlyph.begin(), byGlyph.end(),
                     [](const auto& a, const auto& b) { return a.first < b.first; });
    std::vector<TextFix> out;
    if (byGlyph.empty()) {
        return out;
    }
    for (std::size_t c = 0; c < bmpGlyphs.size(); ++c) {
        const std::uint32_t glyph = bmpGlyphs[c];
        // A character that was drawn itself must keep reading as itself, so it gets no fix.
        if (glyph == 0 || drawn.contains(static_cast<char32_t>(c))) {
            continue;
        }
        const auto it =
            std::lower_bound(byGlyph.begin(), byGlyph.end(), glyph,
                             [](const auto& e, std::uint32_t g) { return e.first < g; });
        if (it != byGlyph.end() && it->first == glyph) {
            out.push_back({static_cast<char32_t>(c), it->second});
        }
    }
    return out;
}

// A radical is mapped to its ideograph only when the ideograph was drawn and the radical itself
// was not. The font fixes come first, so they win for the same readBack when TextFixes removes
// duplicates.
TextFixes DrawnTextFixes(const DrawnCharacters& drawn, std::vector<TextFix> fontFixes) {
    for (const RadicalIdeograph& r : RadicalIdeographs()) {
        if (drawn.contains(r.ideograph) && !drawn.contains(r.radical)) {
            fontFixes.push_back({r.radical, r.ideograph});
        }
    }
    return TextFixes(std::move(fontFixes));
}

// Uses every radical pair, regardless of what was drawn.
std::optional<std::string> MapRadicalsToIdeographs(std::string_view cmap) {
    return FixTextMap(cmap, TextFixes::Radicals());
}

std::string WithIdeographTextMaps(std::string pdf) {
    return WithFixedTextMaps(std::move(pdf), TextFixes::Radicals());
}

// The head up to "endcodespacerange" and the tail from "endcmap" are kept verbatim. Everything
// between is rewritten as bfchar sections of at most 100 entries, so 250 mappings give sections of
// 100, 100 and 50, with ranges expanded. Nothing is returned when the map cannot be read or no
// mapping changes.
std::optional<std::string> FixTextMap(std::string_view cmap, const TextFixes& fixes) {
    constexpr std::string_view kCodespaceEnd = "endcodespacerange";
    constexpr std::string_view kCMapEnd = "endcmap";
    const std::size_t bodyStart = cmap.find(kCodespaceEnd);
    const std::size_t bodyEnd = cmap.find(kCMapEnd);
    if (bodyStart == std::string_view::npos || bodyEnd == std::string_view::npos ||
        bodyEnd < bodyStart) {
        return std::nullopt;
    }
    const std::size_t headEnd = bodyStart + kCodespaceEnd.size();
    auto mappings = readMappings(tokens(cmap.substr(headEnd, bodyEnd - headEnd)));
    if (!mappings) {
        return std::nullopt;
    }
    bool changed = false;
    for (Mapping& m : *mappings) {
        const auto shown = singleCharacter(m.text);
        // Only texts of exactly one character are looked up; texts of several characters stay as
        // they are.
        if (const auto drawnChar = shown ? fixes.drawnFor(*shown) : std::nullopt) {
            m.text = utf16(*drawnChar);
            changed = true;
        }
    }
    if (!changed) {
        return std::nullopt;
    }
    std::string out(cmap.substr(0, headEnd));
    out += '\n';
    for (std::size_t i = 0; i < mappings->size(); i += kMaxEntriesPerSection) {
        const std::size_t n = std::min(kMaxEntriesPerSection, mappings->size() - i);
        out += std::to_string(n);
        out += " beginbfchar\n";
        for (std::size_t k = i; k < i + n; ++k) {
            out += entry((*mappings)[k]);
        }
        out += "endbfchar\n";
    }
    out += cmap.substr(bodyEnd);
    return out;
}

// Appends an incremental update: a new copy of each changed stream under its old object number, a
// cross-reference section with one single-entry subsection per object, and a trailer that copies
// the last one and adds /Prev. The input comes back unchanged whenever any step cannot be read.
std::string WithFixedTextMaps(std::string pdf, const TextFixes& fixes) {
    if (fixes.empty()) {
        return pdf;
    }
    const auto changes = replacements(pdf, fixes);
    if (!changes || changes->empty()) {
        return pdf;
    }
    // The last trailer and cross-reference offset, which the update follows.
    const std::size_t trailer = pdf.rfind("trailer");
    const std::size_t startxref = pdf.rfind("startxref");
    if (trailer == std::string::npos || startxref == std::string::npos || startxref < trailer) {
        return pdf;
    }
    const std::size_t dictStart = pdf.find("<<", trailer);
    const std::size_t dictEnd = pdf.rfind(">>", startxref);
    const auto previous = numberAfter(pdf, startxref + 9);
    if (dictStart == std::string::npos || dictEnd == std::string::npos || dictEnd < dictStart ||
        !previous) {
        return pdf;
    }
    std::string dict = pdf.substr(dictStart + 2, dictEnd - dictStart - 2);
    // A trailer that already has /Prev or /XRefStm is left alone, so this writes at most one
    // update on top of a plain file.
    if (dict.find("/Prev") != std::string::npos || dict.find("/XRefStm") != std::string::npos) {
        return pdf; // already updated, or a layout this does not write
    }
    // The appended objects must start on a line of their own.
    if (pdf.back() != '\n') {
        pdf += '\n';
    }
    std::vector<std::pair<std::size_t, std::size_t>> offsets; // object, offset
    for (const Replacement& r : *changes) {
        // The offset is taken before the object is written, so it points at "n 0 obj".
        offsets.emplace_back(r.object, pdf.size());
        pdf += std::to_string(r.object);
        pdf += " 0 obj\n<< /Length ";
        pdf += std::to_string(r.cmap.size());
        pdf += " >>\nstream\n";
        pdf += r.cmap;
        pdf += "\nendstream\nendobj\n";
    }
    const std::size_t xref = pdf.size();
    pdf += "xref\n";
    for (const auto& [object, offset] : offsets) {
        pdf += std::to_string(object);
        pdf += " 1\n";
        char line[32];
        // Each entry is exactly 20 bytes: the 10-digit offset, a space, the 5-digit generation, a
        // space, 'n', a space and LF.
        std::snprintf(line, sizeof line, "%010zu 00000 n \n", offset);
        pdf += line;
    }
    pdf += "trailer\n<<";
    // The previous trailer's entries carry over unchanged, and /Prev points at the cross-reference
    // table that was read.
    pdf += dict;
    pdf += "/Prev ";
    pdf += std::to_string(*previous);
    pdf += "\n>>\nstartxref\n";
    pdf += std::to_string(xref);
    pdf += "\n%%EOF\n";
    return pdf;
}

} // namespace lexi::printing
