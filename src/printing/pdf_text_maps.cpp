#include "printing/pdf_text_maps.h"

#include "printing/radical_ideographs.h"

#include <algorithm>
#include <charconv>
#include <cstdint>
#include <cstdio>
#include <vector>

namespace lexi::printing {

namespace {

constexpr std::string_view kCMapStart = "/CIDInit /ProcSet findresource begin";
// The PDF limit of entries in one bfchar section.
constexpr std::size_t kMaxEntriesPerSection = 100;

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

bool isHex(std::string_view token) {
    return token.size() >= 2 && token.front() == '<' && token.back() == '>';
}

std::optional<std::uint32_t> hexNumber(std::string_view token) {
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

std::optional<std::vector<Mapping>> readMappings(const std::vector<std::string_view>& t) {
    std::vector<Mapping> out;
    for (std::size_t i = 0; i < t.size(); ++i) {
        if (t[i] == "beginbfchar") {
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
                if (t[i] == "[") {
                    // One text per code.
                    std::uint32_t code = *first;
                    for (++i; i < t.size() && t[i] != "]"; ++i, ++code) {
                        const auto text = hexText(t[i]);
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
                    ++i;
                }
            }
        }
    }
    return out;
}

std::optional<char32_t> ideographOf(const std::u16string& text) {
    if (text.size() != 1) {
        return std::nullopt;
    }
    const auto table = RadicalIdeographs();
    const auto it =
        std::lower_bound(table.begin(), table.end(), static_cast<char32_t>(text[0]),
                         [](const RadicalIdeograph& r, char32_t c) { return r.radical < c; });
    if (it == table.end() || it->radical != text[0]) {
        return std::nullopt;
    }
    return it->ideograph;
}

std::u16string utf16(char32_t c) {
    if (c < 0x10000) {
        return std::u16string(1, static_cast<char16_t>(c));
    }
    c -= 0x10000;
    return {static_cast<char16_t>(0xD800 + (c >> 10)), static_cast<char16_t>(0xDC00 + (c & 0x3FF))};
}

std::string hex(std::uint32_t value, int digits) {
    char buf[16];
    std::snprintf(buf, sizeof buf, "%0*X", digits, value);
    return buf;
}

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

// The number written just before `at` (after blanks), or nothing.
std::optional<std::size_t> numberBefore(std::string_view pdf, std::size_t at) {
    std::size_t end = at;
    while (end > 0 && pdf[end - 1] == ' ') {
        --end;
    }
    std::size_t begin = end;
    while (begin > 0 && pdf[begin - 1] >= '0' && pdf[begin - 1] <= '9') {
        --begin;
    }
    std::size_t value = 0;
    const auto [p, ec] = std::from_chars(pdf.data() + begin, pdf.data() + end, value);
    if (begin == end || ec != std::errc{} || p != pdf.data() + end) {
        return std::nullopt;
    }
    return value;
}

// The number written just after `at` (after blanks and line breaks).
std::optional<std::size_t> numberAfter(std::string_view pdf, std::size_t at) {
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

struct Replacement {
    std::size_t object;
    std::string cmap;
};

// The ToUnicode streams that need another map: their object numbers and
// new texts. Nothing when a stream is not laid out as expected.
std::optional<std::vector<Replacement>> replacements(std::string_view pdf) {
    std::vector<Replacement> out;
    constexpr std::string_view kStream = "stream\n";
    for (std::size_t at = pdf.find(kCMapStart); at != std::string_view::npos;
         at = pdf.find(kCMapStart, at + 1)) {
        if (at < kStream.size() || pdf.substr(at - kStream.size(), kStream.size()) != kStream) {
            return std::nullopt;
        }
        const std::size_t obj = pdf.rfind(" 0 obj", at);
        const std::size_t length = pdf.rfind("/Length ", at);
        if (obj == std::string_view::npos || length == std::string_view::npos || length < obj) {
            return std::nullopt;
        }
        const auto objectNumber = numberBefore(pdf, obj);
        const auto size = numberAfter(pdf, length + 8);
        if (!objectNumber || !size || at + *size > pdf.size() ||
            pdf.substr(at + *size, 12).find("endstream") == std::string_view::npos) {
            return std::nullopt;
        }
        if (auto cmap = MapRadicalsToIdeographs(pdf.substr(at, *size))) {
            out.push_back({*objectNumber, std::move(*cmap)});
        }
    }
    return out;
}

} // namespace

std::optional<std::string> MapRadicalsToIdeographs(std::string_view cmap) {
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
        if (const auto ideograph = ideographOf(m.text)) {
            m.text = utf16(*ideograph);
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

std::string WithIdeographTextMaps(std::string pdf) {
    const auto changes = replacements(pdf);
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
    if (dict.find("/Prev") != std::string::npos || dict.find("/XRefStm") != std::string::npos) {
        return pdf; // already updated, or a layout this does not write
    }
    if (pdf.back() != '\n') {
        pdf += '\n';
    }
    std::vector<std::pair<std::size_t, std::size_t>> offsets; // object, offset
    for (const Replacement& r : *changes) {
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
        std::snprintf(line, sizeof line, "%010zu 00000 n \n", offset);
        pdf += line;
    }
    pdf += "trailer\n<<";
    pdf += dict;
    pdf += "/Prev ";
    pdf += std::to_string(*previous);
    pdf += "\n>>\nstartxref\n";
    pdf += std::to_string(xref);
    pdf += "\n%%EOF\n";
    return pdf;
}

} // namespace lexi::printing
