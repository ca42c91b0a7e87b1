#pragma once
// Helpers shared by the jtext tests.

#include "jtext/sjis.h"

#include <string>
#include <string_view>

namespace lexi::jtext::test {

// Bytes as spaced hex pairs ("82 A0"), for readable failure messages.
inline std::string hex(std::string_view s) {
    static constexpr char kDigits[] = "0123456789ABCDEF";
    std::string out;
    for (const char c : s) {
        if (!out.empty())
            out += ' ';
        out += kDigits[ubyte(c) >> 4];
        out += kDigits[ubyte(c) & 15];
    }
    return out;
}

} // namespace lexi::jtext::test
