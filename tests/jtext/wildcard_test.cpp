#include "jtext/wildcard.h"

#include <gtest/gtest.h>

#include <cstring>
#include <random>
#include <string>
#include <vector>

namespace lexi::jtext {
namespace {

// The matcher's rules written out literally as a recursion over two
// zero-terminated strings: slow (exponential with many stars) but plainly
// right, used to cross-check the fast matcher.
bool referenceMatch(const char* t, const char* p) {
    if (p[0] == '*' && p[1] == '\0')
        return true;
    if (*t == '\0')
        return *p == '\0';
    if (*p == '*')
        return referenceMatch(t, p + 1) || referenceMatch(t + 1, p);
    if (*p == '?')
        return referenceMatch(t + 1, p + 1);
    return *p == *t && referenceMatch(t + 1, p + 1);
}

bool referenceWildcardMatch(const std::string& pattern, const std::string& text) {
    if (pattern.empty() || text.empty())
        return false;
    return referenceMatch(text.c_str(), pattern.c_str());
}

TEST(PrepareWildcardPattern, RewritesWildcards) {
    const std::string ji = "\x8E\xA9";  // 自
    const std::string sha = "\x8E\xD4"; // 車
    const std::string fwq = "\x81\x48"; // ？
    const std::string fwa = "\x81\x96"; // ＊
    const std::string aa = "\x82\xA0";  // あ
    struct Case {
        std::string in, out;
    };
    const std::vector<Case> cases = {
        {ji + fwq + sha, ji + "??" + sha},
        {fwa + ji, "*" + ji},
        {ji + fwa, ji + "*"},
        {"a?b*", "a??b*"},
        {"", ""},
        {aa + "?", aa + "??"},
        {"\x81", "\x81"}, // lone lead byte at the end is copied
        {"x\x81\x48", "x??"},
        {"\x82?", "\x82?"}, // '?' as second byte of a character is not a wildcard
    };
    for (const auto& c : cases)
        EXPECT_EQ(PrepareWildcardPattern(c.in), c.out) << c.in;
}

struct MatchCase {
    std::string pattern, text;
    bool expected;
};

TEST(WildcardMatch, Rules) {
    const std::string aa = "\x82\xA0"; // あ
    const std::vector<MatchCase> cases = {
        {"??", aa, true},
        {"?", aa, false},
        {"a*", "a", true},
        {"a**", "a", false}, // a rest of "**" fails at the end of the text
        {"a**", "ab", true},
        {"**", "a", true},
        {"*", "", false},
        {"", "", false},
        {"", "a", false},
        {"*", "anything", true},
        {"a*c", "abbbc", true},
        {"a*c", "abbbd", false},
        {"*b*", "abc", true},
        {"*b", "abc", false},
        {"abc", "abc", true},
        {"abc", "ab", false},
        {"ab", "abc", false},
        {"A", "a", false}, // case-sensitive
        {"a?c", "abc", true},
        {"*?", "", false},
        {"*a**", "a", false},
        {"*a**", "ab", true},
        {"a*b**", "ab", false},
        {"a*b**", "abb", true},
        {"*", std::string("\0", 1), true}, // a 0 byte ends the text
        {"**", std::string("\0", 1), false},
        {std::string("a\0b", 3), "a", true}, // ... and the pattern
        {"a", std::string("a\0b", 3), true},
        {std::string("\0", 1), std::string("\0", 1), true},
        {"*", "*", true},
        {"\\*", "\\x", true}, // no escape character
    };
    for (const auto& c : cases) {
        EXPECT_EQ(WildcardMatch(c.pattern, c.text), c.expected) << c.pattern << " / " << c.text;
        EXPECT_EQ(referenceWildcardMatch(c.pattern, c.text), c.expected)
            << "reference: " << c.pattern << " / " << c.text;
    }
}

// Every pattern and text over a small alphabet up to a few bytes, plus
// random longer ones, agree with the literal recursion.
TEST(WildcardMatch, AgreesWithTheRecursiveDefinition) {
    const std::string patternAlphabet = "ab*?";
    const std::string textAlphabet = "ab*";
    auto all = [](const std::string& alphabet, int maxLen) {
        std::vector<std::string> out{""};
        std::vector<std::string> level{""};
        for (int len = 1; len <= maxLen; ++len) {
            std::vector<std::string> next;
            for (const auto& s : level)
                for (char c : alphabet)
                    next.push_back(s + c);
            out.insert(out.end(), next.begin(), next.end());
            level = std::move(next);
        }
        return out;
    };
    const auto patterns = all(patternAlphabet, 5);
    const auto texts = all(textAlphabet, 5);
    for (const auto& p : patterns)
        for (const auto& t : texts)
            ASSERT_EQ(WildcardMatch(p, t), referenceWildcardMatch(p, t)) << p << " / " << t;

    std::mt19937 rng(12345);
    const std::string alphabet = "ab*?\x82\xA0";
    auto randomString = [&](std::size_t maxLen, const std::string& from) {
        std::string s(std::uniform_int_distribution<std::size_t>(0, maxLen)(rng), 'a');
        for (char& c : s)
            c = from[std::uniform_int_distribution<std::size_t>(0, from.size() - 1)(rng)];
        return s;
    };
    for (int i = 0; i < 20000; ++i) {
        std::string p = randomString(9, alphabet);
        std::string t = randomString(12, "ab\x82\xA0");
        ASSERT_EQ(WildcardMatch(p, t), referenceWildcardMatch(p, t)) << p << " / " << t;
    }
}

// A pattern full of stars against a long text that almost matches would take
// astronomically long with plain backtracking; the matcher must answer.
TEST(WildcardMatch, ManyStarsStayCheap) {
    std::string pattern;
    for (int i = 0; i < 40; ++i)
        pattern += "*a";
    pattern += "*b";
    const std::string text(4000, 'a');
    EXPECT_FALSE(WildcardMatch(pattern, text));
    EXPECT_TRUE(WildcardMatch(pattern, text + "b"));
    EXPECT_FALSE(WildcardMatch(std::string(200, '*') + "b", text));
}

} // namespace
} // namespace lexi::jtext
