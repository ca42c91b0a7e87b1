/*
 * Forwards every call to a private MemoryIniBackend, so reads see what was written. Tests hold the
 * WriteLog and inspect it after a save; values, deletions and erased sections never reach it.
 */
#pragma once
// A settings backend for tests that keeps its values in memory and records
// every write as (section, ident), in the order written.

#include "settings/ini_backend.h"

#include <string>
#include <utility>
#include <vector>

namespace lexi::settings::test {

using WriteLog = std::vector<std::pair<std::string, std::string>>;

class RecordingBackend final : public IniBackend {
  public:
    // Only a reference to log is kept, so the log must outlive this backend.
    explicit RecordingBackend(WriteLog& log) : m_log(log) {}
    std::optional<std::string> readValue(std::string_view section,
                                         std::string_view ident) const override {
        return m_memory.readValue(section, ident);
    }
    void writeValue(std::string_view section, std::string_view ident,
                    std::string_view value) override {
        // The key is logged before the value is stored, and the value itself is not logged.
        m_log.emplace_back(std::string(section), std::string(ident));
        m_memory.writeValue(section, ident, value);
    }
    std::vector<std::string> sections() const override { return m_memory.sections(); }
    std::vector<std::string> idents(std::string_view s) const override {
        return m_memory.idents(s);
    }
    void eraseSection(std::string_view s) override { m_memory.eraseSection(s); }
    void deleteValue(std::string_view s, std::string_view i) override {
        m_memory.deleteValue(s, i);
    }

  private:
    WriteLog& m_log;
    MemoryIniBackend m_memory;
};

} // namespace lexi::settings::test
