/*
 * Turns the two radical files into what the radical panel uses. The radkanji.dat bytes are checked
 * against the built-in table and sliced by its offsets and counts. The radimi.txt text becomes one
 * meaning per radical ordinal, which RadicalHint turns into button hints. RadicalDataSize feeds
 * CheckRadicalKanji, while RadicalList bounds each slice by the bytes that are actually present.
 */
#include "radical_data.h"

#include "dictdata/data_source.h"
#include "jtext/ascii.h"
#include "jtext/encoding.h"

#include <algorithm>

namespace lexi::radicals {

jtext::SjisBytes RadicalKanjiFromFile(std::string_view fileBytes) {
    return jtext::JisWordsToSjis(jtext::TrimBlanks(fileBytes, jtext::Blanks::SpaceOrControl));
}

std::size_t RadicalDataSize() noexcept {
    std::size_t end = 0;
    for (const RadicalEntry& e : kRadicalTable) {
        // Entries that are not radicals, or have count 0, own no bytes and are skipped; an entry
        // at offset 100 with count 5 ends at byte 110.
        if (isRadical(e) && e.count > 0)
            end = std::max(end, std::size_t{e.offset} + std::size_t{2} * e.count);
    }
    return end;
}

Status CheckRadicalKanji(jtext::SjisView radicalKanji) {
    const std::size_t needed = RadicalDataSize();
    if (radicalKanji.size() >= needed)
        return success();
    return Error{"the radical data holds " + std::to_string(radicalKanji.size()) +
                 " bytes where the radical table needs " + std::to_string(needed) +
                 ": radkanji.dat is cut short or is not the radical data of this program"};
}

jtext::SjisView RadicalList(jtext::SjisView radicalKanji, const RadicalEntry& e) noexcept {
    const std::size_t offset = e.offset;
    // Returning early when offset is at or past the end also keeps the subtraction below from
    // wrapping.
    if (!isRadical(e) || e.count == 0 || offset >= radicalKanji.size())
        return {};
    std::size_t length = std::size_t{2} * e.count;
    const std::size_t left = radicalKanji.size() - offset;
    // A list running past the end is cut to whole characters: offset 10 and count 5 in 15 bytes
    // leaves 5 bytes, trimmed to 4.
    if (length > left)
        length = left - left % 2;
    return radicalKanji.substr(offset, length);
}

std::string_view MeaningOfLine(std::string_view line) noexcept {
    const std::size_t open = line.find('"');
    if (open == std::string_view::npos)
        return line;
    const std::string_view rest = line.substr(open + 1);
    return rest.substr(0, rest.find('"'));
}

RadicalMeanings ParseRadicalMeanings(std::string_view text) {
    RadicalMeanings out;
    std::size_t pos = 0;
    // Stops at kRadicalCount lines because meanings has exactly that many slots.
    while (pos < text.size() && out.lines < kRadicalCount) {
        std::size_t end = text.find_first_of("\r\n", pos);
        if (end == std::string_view::npos)
            end = text.size();
        out.meanings[static_cast<std::size_t>(out.lines)] =
            std::string(MeaningOfLine(text.substr(pos, end - pos)));
        ++out.lines;
        pos = end;
        // CR LF counts as one break, and a blank line still takes its own slot with an empty
        // meaning.
        if (pos < text.size() && text[pos] == '\r')
            ++pos;
        if (pos < text.size() && text[pos] == '\n')
            ++pos;
    }
    return out;
}

Result<RadicalMeanings> LoadRadicalMeanings(const std::string& path) {
    auto file = dictdata::FileDataSource::open(path);
    if (!file)
        return Error{file.error()};
    auto bytes = file.value()->readAll();
    if (!bytes)
        return Error{bytes.error()};
    return ParseRadicalMeanings(bytes.value());
}

std::string RadicalHint(std::string_view meaning) {
    std::string hint = "Meaning: \"";
    hint.append(meaning);
    hint += '"';
    return hint;
}

} // namespace lexi::radicals
