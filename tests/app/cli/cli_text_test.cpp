// lexidori-cli kana, katakana, romaji and terms, run as a separate process.

#include "cli_run.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

using lexi::cli::testing::CliRun;
using lexi::cli::testing::runCli;

// One run of the tool: its arguments, the exit code it must give and the exact text it must print
// on stdout; stderr is not compared.
struct CliCase {
    std::vector<std::string> args;
    int exitCode;
    std::string out;
};

// Exit code 2 comes from a wrong number of arguments: "kana" alone, "kana a b" and "romaji --x y
// z" each fail with nothing on stdout. An input that gives no kana still exits 0 with an empty
// line, as "matcha" and "katakana a" show.
TEST(CliText, Conversions) {
    const std::vector<CliCase> cases = {
        {{"kana", "jisyo"}, 0, "じしょ\n"},
        {{"kana", "kon'nichiwa"}, 0, "こんにちわ\n"},
        {{"kana", "matcha"}, 0, "\n"},
        {{"katakana", "ひーたー"}, 0, "ヒーター\n"},
        {{"katakana", "a"}, 0, "\n"},
        {{"romaji", "ちょっと"}, 0, "cyot-to\n"},
        {{"romaji", "ラーメン"}, 0, "ra-men\n"},
        {{"kana"}, 2, ""},
        {{"kana", "a", "b"}, 2, ""},
        {{"romaji", "--x", "y", "z"}, 2, ""},
    };
    // Each failure is labelled with the subcommand, args[0].
    for (const auto& c : cases) {
        const CliRun run = runCli(c.args);
        EXPECT_EQ(run.exitCode, c.exitCode) << c.args[0];
        EXPECT_EQ(run.out, c.out) << c.args[0];
    }
}

// Each line printed is a one-letter kind, a number and the term, separated by tabs. A query with
// no terms ("** 。") prints nothing and still exits 0, while a bad option value ("--romaji yes") or
// an unknown option exits 2.
TEST(CliText, TermsListsEveryTermWithListAndKind) {
    const std::vector<CliCase> cases = {
        {{"terms", "コーヒーを飲む"}, 0, "J\t1\tコーヒー\nJ\t7\tを飲む\n"},
        {{"terms", "自？車"}, 0, "J\t6\t自??車\n"},
        {{"terms", "--romaji", "on", "*Hi-ta-"}, 0, "J\t1\t*ヒーター\n"},
        {{"terms", "--romaji", "on", "xyz"}, 0, "O\t3\txyz\n"},
        {{"terms", "jisyo"}, 0, "O\t3\tjisyo\n"}, // romaji off by default
        {{"terms", "green black +tea"}, 0, "R\t3\ttea\nO\t3\tgreen\nO\t3\tblack\n"},
        {{"terms", "#G1"}, 0, "O\t8\tG1\n"}, // case sensitive by default
        {{"terms", "--case", "off", "+#S10 Tea"}, 0, "R\t8\ts10\nO\t3\ttea\n"},
        {{"terms", "\"green tea\" \"black tea\""}, 0, "O\t3\tgreen tea\nO\t3\tblack tea\n"},
        {{"terms", "** 。"}, 0, ""},
        // Options of lookup are accepted.
        {{"terms", "--match", "anywhere", "--max", "5", "--data-dir", "/nonexistent", "water"},
         0,
         "O\t3\twater\n"},
        {{"terms", "--romaji", "yes", "x"}, 2, ""},
        {{"terms", "--unknown", "1", "x"}, 2, ""},
        {{"terms"}, 2, ""},
    };
    // Failures are labelled with the last argument, the query text, because args[0] is "terms" in
    // every case.
    for (const auto& c : cases) {
        const CliRun run = runCli(c.args);
        EXPECT_EQ(run.exitCode, c.exitCode) << c.args.back();
        EXPECT_EQ(run.out, c.out) << c.args.back();
    }
}

} // namespace
