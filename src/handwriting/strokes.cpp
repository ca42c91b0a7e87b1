/*
 * Adds up the sizes of all strokes; an empty list gives 0.
 */
#include "handwriting/strokes.h"

namespace lexi::handwriting {

std::size_t pointCount(const Strokes& strokes) noexcept {
    std::size_t n = 0;
    for (const Stroke& s : strokes) {
        n += s.size();
    }
    return n;
}

} // namespace lexi::handwriting
