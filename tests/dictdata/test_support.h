#pragma once
// Helpers of the dictionary data tests: a temporary folder that is the
// current folder while it lives, fixture copies, and Shift-JIS literals.

#include "jtext/sjis.h"
#include "jtext/unicode_bridge.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>

namespace lexi::dictdata::test {

namespace fs = std::filesystem;

// Creates a fresh folder under the system's temporary folder and makes it the
// current folder; restores the old current folder and removes the new one
// when destroyed.
class TempCwd {
  public:
    TempCwd() : m_old(fs::current_path()) {
        std::string tmpl = (fs::temp_directory_path() / "lexi-dictdata-XXXXXX").string();
        if (::mkdtemp(tmpl.data()) == nullptr) {
            throw std::runtime_error("mkdtemp failed");
        }
        m_dir = tmpl;
        fs::current_path(m_dir);
    }
    ~TempCwd() {
        std::error_code ec;
        fs::current_path(m_old, ec);
        fs::permissions(m_dir, fs::perms::owner_all, fs::perm_options::add, ec);
        fs::remove_all(m_dir, ec);
    }
    TempCwd(const TempCwd&) = delete;
    TempCwd& operator=(const TempCwd&) = delete;
    [[nodiscard]] const fs::path& path() const { return m_dir; }

  private:
    fs::path m_old;
    fs::path m_dir;
};

inline std::string readFile(const fs::path& p) {
    std::ifstream in(p, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

inline void writeFile(const fs::path& p, std::string_view bytes) {
    std::ofstream out(p, std::ios::binary | std::ios::trunc);
    out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
}

inline void appendFile(const fs::path& p, std::string_view bytes) {
    std::ofstream out(p, std::ios::binary | std::ios::app);
    out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
}

// The bytes of fixture name from tests/data.
inline std::string fixture(const std::string& name) {
    return readFile(fs::path(LEXI_TEST_DATA) / name);
}

// Copies fixture name into the current folder as target.
inline void copyFixture(const std::string& name, const std::string& target) {
    fs::copy_file(fs::path(LEXI_TEST_DATA) / name, target, fs::copy_options::overwrite_existing);
}

// Shift-JIS bytes of a UTF-8 literal.
inline jtext::SjisBytes sj(std::string_view utf8) {
    return jtext::Utf8ToSjis(utf8);
}
// UTF-8 of Shift-JIS bytes (for readable failure messages).
inline std::string u8(std::string_view sjis) {
    return jtext::SjisToUtf8(sjis);
}

} // namespace lexi::dictdata::test
