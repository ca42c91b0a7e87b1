/*
 * Implements the in-memory backend on a map from section names to maps from idents to values. Each
 * method looks up the section first and treats a missing one as empty. Both maps are ordered, so
 * sections() and idents() return names in byte order, not insertion order.
 */
#include "settings/ini_backend.h"

namespace lexi::settings {

std::optional<std::string> MemoryIniBackend::readValue(std::string_view section,
                                                       std::string_view ident) const {
    // The std::less<> comparator lets find take a string_view without building a std::string.
    const auto s = m_sections.find(section);
    if (s == m_sections.end()) {
        return std::nullopt;
    }
    const auto v = s->second.find(ident);
    if (v == s->second.end()) {
        return std::nullopt;
    }
    return v->second;
}

void MemoryIniBackend::writeValue(std::string_view section, std::string_view ident,
                                  std::string_view value) {
    auto s = m_sections.find(section);
    if (s == m_sections.end()) {
        // A missing section is created empty just before its first value goes in.
        s = m_sections.emplace(std::string(section), SectionMap::mapped_type{}).first;
    }
    // An existing value with the same ident is overwritten.
    s->second.insert_or_assign(std::string(ident), std::string(value));
}

std::vector<std::string> MemoryIniBackend::sections() const {
    std::vector<std::string> names;
    names.reserve(m_sections.size());
    for (const auto& [name, values] : m_sections) {
        names.push_back(name);
    }
    return names;
}

std::vector<std::string> MemoryIniBackend::idents(std::string_view section) const {
    std::vector<std::string> names;
    const auto s = m_sections.find(section);
    if (s != m_sections.end()) {
        for (const auto& [ident, value] : s->second) {
            names.push_back(ident);
        }
    }
    return names;
}

void MemoryIniBackend::eraseSection(std::string_view section) {
    const auto s = m_sections.find(section);
    if (s != m_sections.end()) {
        m_sections.erase(s);
    }
}

void MemoryIniBackend::deleteValue(std::string_view section, std::string_view ident) {
    const auto s = m_sections.find(section);
    if (s == m_sections.end()) {
        return;
    }
    const auto v = s->second.find(ident);
    if (v != s->second.end()) {
        // The section stays, even when this was its last value.
        s->second.erase(v);
    }
}

} // namespace lexi::settings
