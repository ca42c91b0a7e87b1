#pragma once
// Helpers shared by the Study List's GoogleTest tests: Shift-JIS from UTF-8
// literals, a temporary folder, and the scripted prompts.

#include "jtext/unicode_bridge.h"
#include "study_scripted_prompts.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

namespace lexi::study::test {

namespace fs = std::filesystem;

inline SjisBytes sjis(std::string_view utf8) {
    return jtext::Utf8ToSjis(utf8);
}

// Bytes as spaced hex pairs, for readable failure messages.
inline std::string hex(std::string_view s) {
    static constexpr char kDigits[] = "0123456789ABCDEF";
    std::string out;
    for (const char c : s) {
        if (!out.empty()) {
            out += ' ';
        }
        out += kDigits[jtext::ubyte(c) >> 4];
        out += kDigits[jtext::ubyte(c) & 15];
    }
    return out;
}

inline std::vector<std::string> captions(const search::ResultList& list) {
    std::vector<std::string> out;
    for (const ResultRow& r : list.rows()) {
        out.push_back(r.caption);
    }
    return out;
}

// 14 March 2024, 09:05:07 under M/d/yyyy and h:mm:ss AP t.
inline FixedStudyLocale usLocale() {
    return FixedStudyLocale("M/d/yyyy", "h:mm:ss AP t", DateTime{2024, 3, 14, 9, 5, 7, 0});
}

class TempDirTest : public ::testing::Test {
  protected:
    void SetUp() override {
        std::string pattern = (fs::temp_directory_path() / "lexi-study-XXXXXX").string();
        ASSERT_NE(::mkdtemp(pattern.data()), nullptr);
        m_dir = pattern;
    }
    void TearDown() override {
        std::error_code ec;
        fs::remove_all(m_dir, ec);
    }
    [[nodiscard]] fs::path path(std::string_view name) const { return m_dir / name; }
    static void write(const fs::path& p, std::string_view bytes) {
        std::ofstream out(p, std::ios::binary);
        out << bytes;
    }
    static std::string read(const fs::path& p) {
        std::ifstream in(p, std::ios::binary);
        std::ostringstream out;
        out << in.rdbuf();
        return out.str();
    }
    [[nodiscard]] std::size_t entries() const {
        return static_cast<std::size_t>(
            std::distance(fs::directory_iterator(m_dir), fs::directory_iterator()));
    }

    fs::path m_dir;
};

} // namespace lexi::study::test
