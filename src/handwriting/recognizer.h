#pragma once
// What a recognizer answers for a handwritten character, and the interface
// the drawing pad and lexidori-cli ask it through (tests give a scripted
// one).

#include "handwriting/strokes.h"
#include "jtext/result.h"
#include "jtext/sjis.h"

#include <optional>
#include <string_view>
#include <vector>

namespace lexi::handwriting {

// One answer: a character in Shift-JIS and the recognizer's score for it
// (higher is better; the scale is the recognizer's own and may be negative).
struct Candidate {
    jtext::SjisBytes kanji;
    double score = 0.0;
    friend bool operator==(const Candidate&, const Candidate&) = default;
};

using Candidates = std::vector<Candidate>;

class StrokeRecognizer {
  public:
    virtual ~StrokeRecognizer() = default;

    // The best candidates for strokes, best first, at most maxCandidates.
    // No strokes, or maxCandidates 0, give an empty list. An error when the
    // recognizer cannot be used (its message names what to install).
    [[nodiscard]] virtual Result<Candidates> recognize(const Strokes& strokes,
                                                       std::size_t maxCandidates) = 0;
};

// A recognizer's answer (UTF-8) in Shift-JIS for the rest of the program;
// nullopt when it is empty or Shift-JIS cannot hold it exactly (it must
// convert to Shift-JIS and back to the same UTF-8), so that no candidate is
// shown or inserted as a look-alike or as the geta mark.
[[nodiscard]] std::optional<jtext::SjisBytes> CandidateText(std::string_view utf8);

} // namespace lexi::handwriting
