#pragma once
// Helpers shared by the Study List's GoogleTest tests: Shift-JIS from UTF-8
// literals, a temporary folder, and the scripted prompts.

#include "jtext/unicode_bridge.h"
#include "study_scripted_prompts.h"
#include "support/temp_folder.h"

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
    [[nodiscard]] fs::path path(std::string_view name) const { return m_folder / name; }
    static void write(const fs::path& p, std::string_view bytes) {
        lexi::test::writeBytes(p, bytes);
    }
    static std::string read(const fs::path& p) { return lexi::test::readBytes(p); }
    [[nodiscard]] std::size_t entries() const { return m_folder.entries(); }

    lexi::test::TempFolder m_folder{"lexi-study"};
    const fs::path& m_dir = m_folder.path();
};

} // namespace lexi::study::test
