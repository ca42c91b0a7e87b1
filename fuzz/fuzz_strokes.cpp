// fuzz-libs: lexi_handwriting
// The stroke text reader on any bytes: within the limits and on the canvas
// when it reads, the same from a stream as from the text, written back and
// read again unchanged, and an error that names a line.

#include "handwriting/stroke_text.h"

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <sstream>
#include <string>
#include <string_view>

namespace {

using namespace lexi::handwriting;

void check(bool ok) {
    if (!ok) {
        std::abort();
    }
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string_view text(reinterpret_cast<const char*>(data), size);
    const auto parsed = ParseStrokeText(text);

    std::istringstream stream{std::string(text)};
    const auto read = ReadStrokeText(stream);
    check(read.ok() == parsed.ok());

    if (!parsed.ok()) {
        check(parsed.error().rfind("line ", 0) == 0);
        check(read.error() == parsed.error());
        return 0;
    }
    const Strokes& strokes = parsed.value();
    check(read.value() == strokes);
    check(strokes.size() <= kMaxStrokes);
    check(pointCount(strokes) <= kMaxPoints);
    for (const Stroke& s : strokes) {
        check(!s.empty());
        for (const Point& p : s) {
            check(onCanvas(p.x) && onCanvas(p.y));
        }
    }
    const auto again = ParseStrokeText(FormatStrokeText(strokes));
    check(again.ok() && again.value() == strokes);
    return 0;
}
