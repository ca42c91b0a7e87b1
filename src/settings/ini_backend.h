#pragma once
// Where the settings store keeps its values: sections holding named values.
// Every value is a byte string, kept byte for byte (Shift-JIS text such as
// the characters to strip must come back unchanged). SettingsStore (ini_plus.h)
// builds the typed reads and writes and the font format on top of it.

#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "jtext/result.h"

namespace lexi::settings {

class IniBackend {
  public:
    IniBackend() = default;
    IniBackend(const IniBackend&) = delete;
    IniBackend& operator=(const IniBackend&) = delete;
    virtual ~IniBackend() = default;

    // The stored bytes of the value, or nothing when the section or the
    // value is missing.
    [[nodiscard]] virtual std::optional<std::string> readValue(std::string_view section,
                                                               std::string_view ident) const = 0;
    // Stores the value, creating the section when missing.
    virtual void writeValue(std::string_view section, std::string_view ident,
                            std::string_view value) = 0;
    // The names of the sections present (order unspecified).
    [[nodiscard]] virtual std::vector<std::string> sections() const = 0;
    // The idents of the values in the section; empty when it is missing.
    [[nodiscard]] virtual std::vector<std::string> idents(std::string_view section) const = 0;
    // Removes the section with all its values; nothing when missing.
    virtual void eraseSection(std::string_view section) = 0;
    // Removes one value; nothing when missing.
    virtual void deleteValue(std::string_view section, std::string_view ident) = 0;
    // Puts pending writes into permanent storage; an error with a message
    // when that failed (the store stays usable).
    [[nodiscard]] virtual Status flush() { return success(); }
};

// A store held in memory only: for tests and tools that want defaults
// without touching the user's settings. Names are case-sensitive.
class MemoryIniBackend final : public IniBackend {
  public:
    using SectionMap =
        std::map<std::string, std::map<std::string, std::string, std::less<>>, std::less<>>;

    MemoryIniBackend() = default;
    explicit MemoryIniBackend(SectionMap contents) : m_sections(std::move(contents)) {}

    [[nodiscard]] std::optional<std::string> readValue(std::string_view section,
                                                       std::string_view ident) const override;
    void writeValue(std::string_view section, std::string_view ident,
                    std::string_view value) override;
    [[nodiscard]] std::vector<std::string> sections() const override;
    [[nodiscard]] std::vector<std::string> idents(std::string_view section) const override;
    void eraseSection(std::string_view section) override;
    void deleteValue(std::string_view section, std::string_view ident) override;

    // Everything stored, for inspection.
    [[nodiscard]] const SectionMap& contents() const { return m_sections; }

  private:
    SectionMap m_sections;
};

} // namespace lexi::settings
