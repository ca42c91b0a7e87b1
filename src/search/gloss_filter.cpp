/*
 * Builds the 128-bit byte-pair signatures of glosses, with ASCII letters folded, and fills the
 * per-entry cache with them through EntrySummaries.
 */
#include "gloss_filter.h"

#include "dictdata/dict_lines.h"

namespace lexi::search {

namespace {

constexpr unsigned char fold(unsigned char c) noexcept {
    return (c >= 'A' && c <= 'Z') ? static_cast<unsigned char>(c + ('a' - 'A')) : c;
}

} // namespace

GlossSignature SignatureOf(jtext::SjisView text) noexcept {
    GlossSignature sig{0, 0};
    for (std::size_t i = 0; i + 1 < text.size(); ++i) {
        const unsigned a = fold(jtext::ubyte(text[i]));
        const unsigned b = fold(jtext::ubyte(text[i + 1]));
        // The top 7 bits pick one of 128 bits: h >> 6 chooses the word and h & 63 the bit. A text
        // under two bytes sets no bits, so it is covered by every signature.
        const unsigned h = ((a * 0x9E3779B1u) ^ (b * 0x85EBCA77u)) >> 25; // 0..127
        sig[h >> 6] |= std::uint64_t{1} << (h & 63);
    }
    return sig;
}

void GlossFilterCache::update(dictdata::EdictIndex& index, const dictdata::DataSource& src) {
    m_cache.update(index, src,
                   [](const dictdata::EdictIndexRecord& rec, const dictdata::DataSource& source,
                      jtext::SjisBytes& scratch) {
                       jtext::SjisView gloss = dictdata::edictGlossPart(source, rec, scratch);
                       // The last byte of the gloss part is dropped before the signature is taken.
                       if (!gloss.empty())
                           gloss.remove_suffix(1);
                       return SignatureOf(gloss);
                   });
}

} // namespace lexi::search
