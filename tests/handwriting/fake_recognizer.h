#pragma once
// A recognizer for tests: remembers what it was asked and answers from a
// script (by default one candidate per stroke: 一, 二, 三, ... so that the
// answer shows how many strokes were asked about).

#include "handwriting/recognizer.h"
#include "jtext/unicode_bridge.h"

#include <functional>
#include <vector>

namespace lexi::handwriting::testing {

class FakeRecognizer final : public StrokeRecognizer {
  public:
    using Answer = std::function<Result<Candidates>(const Strokes&, std::size_t)>;

    explicit FakeRecognizer(Answer answer = countingAnswer) : m_answer(std::move(answer)) {}

    Result<Candidates> recognize(const Strokes& strokes, std::size_t maxCandidates) override {
        calls.push_back(strokes);
        maxAsked.push_back(maxCandidates);
        return m_answer(strokes, maxCandidates);
    }

    // The kanji numeral of 1 to 10 strokes first, then as many further
    // candidates as asked for (the numerals again).
    static Result<Candidates> countingAnswer(const Strokes& strokes, std::size_t max) {
        static const char* const kNumerals[] = {"一", "二", "三", "四", "五",
                                                "六", "七", "八", "九", "十"};
        Candidates out;
        const std::size_t first = (strokes.size() - 1) % 10;
        for (std::size_t i = 0; i < max; ++i) {
            out.push_back({jtext::Utf8ToSjis(kNumerals[(first + i) % 10]), 1.0 - double(i) / 10.0});
        }
        return out;
    }

    std::vector<Strokes> calls;
    std::vector<std::size_t> maxAsked;

  private:
    Answer m_answer;
};

} // namespace lexi::handwriting::testing
