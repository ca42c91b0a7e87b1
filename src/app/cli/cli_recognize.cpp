// lexidori-cli recognize: the kanji the drawing pad offers for a character
// drawn in a file.
//
//   recognize [--max N] FILE
//     FILE, or standard input for "-", holds one character: one stroke per
//     line, its points as x,y (whole numbers 0 to 299 on a 300 x 300 canvas,
//     origin top-left) separated by blanks; a blank line or the end of the
//     file ends the character. Prints one candidate per line, best first, at
//     most N (1 to 100, default 10): the kanji in UTF-8, a tab, and the
//     recognizer's score with four decimals (higher is better).
//
// Exit 2 (bad usage) for a malformed line (its number named), more than 100
// strokes or 10000 points, or no stroke at all; exit 1 when the file cannot
// be read or the recognizer or its model is missing (the package named).

#include "cli_support.h"

#include "handwriting/stroke_text.h"
#include "handwriting/zinnia_recognizer.h"
#include "jtext/unicode_bridge.h"

#include <charconv>
#include <iostream>
#include <ostream>

namespace lexi::cli {

namespace {

namespace hw = lexi::handwriting;

constexpr int kDefaultCandidates = 10;
constexpr int kMostCandidates = 100;

// A score with four decimals, the same in every locale ("-0.0000" is 0).
std::string scoreText(double score) {
    char buffer[64];
    const auto [end, ec] =
        std::to_chars(buffer, buffer + sizeof buffer, score, std::chars_format::fixed, 4);
    std::string text = ec == std::errc() ? std::string(buffer, end) : std::string("nan");
    if (text == "-0.0000") {
        text = "0.0000";
    }
    return text;
}

int recognizeCommand(const std::vector<std::string>& argv, Io io) {
    const Args args(argv, {"max"});
    const int max = args.integer("max", kDefaultCandidates, 1, kMostCandidates);
    if (args.positional().size() != 1) {
        throw UsageError{"needs one FILE (or - for standard input)"};
    }
    const std::string& file = args.positional()[0];

    Result<hw::Strokes> strokes = Error{};
    std::string name = file;
    if (file == "-") {
        name = "standard input";
        strokes = hw::ReadStrokeText(std::cin);
    } else {
        const auto bytes = readFileBytes(file, io.err);
        if (!bytes) {
            return kExitData;
        }
        strokes = hw::ParseStrokeText(*bytes);
    }
    if (!strokes) {
        throw UsageError{name + ": " + strokes.error()};
    }
    if (strokes.value().empty()) {
        throw UsageError{name + " holds no stroke"};
    }

    hw::ZinniaRecognizer recognizer(hw::ZinniaSetupFromEnvironment());
    const auto candidates = recognizer.recognize(strokes.value(), std::size_t(max));
    if (!candidates) {
        io.err << "lexidori-cli recognize: " << candidates.error() << '\n';
        return kExitData;
    }
    for (const hw::Candidate& c : candidates.value()) {
        io.out << jtext::SjisToUtf8(c.kanji) << '\t' << scoreText(c.score) << '\n';
    }
    return kExitOk;
}

const CliCommand kRecognize("recognize", "recognize [--max N] FILE|-", recognizeCommand);

} // namespace

} // namespace lexi::cli
