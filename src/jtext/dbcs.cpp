#include "dbcs.h"

#include <cstring>

namespace lexi::jtext {

namespace {

// True when byte c is one of the bytes of set.
[[nodiscard]] inline bool inSet(char c, std::string_view set) noexcept {
    if (set.size() == 1)
        return set[0] == c;
    return set.find(c) != std::string_view::npos;
}

// Index of the first byte of text that is one of the delimiters and stands
// on a character boundary, or text.size().
[[nodiscard]] std::size_t findDelimiter(SjisView text, std::string_view delimiters) noexcept {
    const std::size_t n = text.size();
    std::size_t i = 0;
    while (i < n) {
        const char c = text[i];
        if (IsSjisLeadByte(c) && i + 1 < n) {
            i += 2;
            continue;
        }
        if (inSet(c, delimiters))
            return i;
        ++i;
    }
    return n;
}

} // namespace

std::size_t DbcsPos(SjisView needle, SjisView text) noexcept {
    if (needle.empty() || text.empty() || needle.size() > text.size())
        return 0;
    // Let the library find byte-wise candidates; accept one only when the
    // character walk lands on it. `boundary` is the next character start not
    // yet passed, so the walk costs one pass over the text in total.
    std::size_t boundary = 0;
    std::size_t from = 0;
    for (;;) {
        const std::size_t hit = text.find(needle, from);
        if (hit == SjisView::npos)
            return 0;
        while (boundary < hit)
            boundary += IsSjisLeadByte(text[boundary]) ? 2 : 1;
        if (boundary == hit)
            return hit + 1;
        // The candidate is the second byte of a two-byte character.
        from = boundary;
    }
}

SjisBytes DbcsSplitToken(SjisBytes& text, std::string_view delimiters) {
    SjisBytes token;
    if (text.empty())
        return token;
    if (delimiters.empty()) {
        token.swap(text);
        return token;
    }
    const std::size_t d = findDelimiter(text, delimiters);
    if (d == text.size()) {
        token.swap(text);
        return token;
    }
    token.assign(text, 0, d);
    text.erase(0, d + 1);
    return token;
}

SjisView DbcsSplitToken(SjisView& text, std::string_view delimiters) noexcept {
    if (text.empty())
        return {};
    const std::size_t d = delimiters.empty() ? text.size() : findDelimiter(text, delimiters);
    const SjisView token = text.substr(0, d);
    text.remove_prefix(d == text.size() ? d : d + 1);
    return token;
}

void DbcsLowerCase(SjisView text, SjisBytes& out) {
    out.assign(text.data(), text.size());
    const std::size_t n = out.size();
    for (std::size_t i = 0; i < n; ++i) {
        const std::uint8_t b = ubyte(out[i]);
        if (IsSjisLeadByte(b))
            ++i; // the second byte stays as it is
        else if (b >= 'A' && b <= 'Z')
            out[i] = static_cast<char>(b + 0x20);
    }
}

SjisBytes DbcsLowerCase(SjisView text) {
    SjisBytes out;
    DbcsLowerCase(text, out);
    return out;
}

SjisBytes DbcsStripChars(SjisView text, SjisView set) {
    SjisBytes out;
    out.reserve(text.size());
    const std::size_t n = text.size();
    std::size_t i = 0;
    while (i < n) {
        const std::size_t len = charLength(text, i);
        const SjisView ch = text.substr(i, len);
        if (DbcsPos(ch, set) == 0)
            out.append(ch);
        i += len;
    }
    return out;
}

SjisBytes StripSingleByteChars(SjisView text, std::string_view set) {
    SjisBytes out;
    out.reserve(text.size());
    const std::size_t n = text.size();
    std::size_t i = 0;
    while (i < n) {
        if (charLength(text, i) == 2) {
            out.append(text.substr(i, 2));
            i += 2;
            continue;
        }
        if (set.find(text[i]) == std::string_view::npos)
            out.push_back(text[i]);
        ++i;
    }
    return out;
}

} // namespace lexi::jtext
