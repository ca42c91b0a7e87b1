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
        const unsigned h = ((a * 0x9E3779B1u) ^ (b * 0x85EBCA77u)) >> 25; // 0..127
        sig[h >> 6] |= std::uint64_t{1} << (h & 63);
    }
    return sig;
}

void GlossFilterCache::update(const dictdata::EdictIndex& index, const dictdata::DataSource& src) {
    const std::size_t n = index.size();
    bool same = m_offsets.size() == n;
    for (std::size_t i = 0; same && i < n; ++i)
        same = m_offsets[i] == index[i].lineOffset;
    if (same)
        return;
    m_offsets.resize(n);
    m_signatures.resize(n);
    jtext::SjisBytes scratch;
    for (std::size_t i = 0; i < n; ++i) {
        const dictdata::EdictIndexRecord& rec = index[i];
        m_offsets[i] = rec.lineOffset;
        jtext::SjisView gloss = dictdata::edictGlossPart(src, rec, scratch);
        if (!gloss.empty())
            gloss.remove_suffix(1);
        m_signatures[i] = SignatureOf(gloss);
    }
}

} // namespace lexi::search
