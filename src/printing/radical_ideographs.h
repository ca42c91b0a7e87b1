#pragma once
// The CJK radicals and strokes that stand for a unified ideograph of the
// same look (Unicode's Equivalent_Unified_Ideograph property), such as
// U+2F3F KANGXI RADICAL HAND for U+624B 手.

#include <span>

namespace lexi::printing {

struct RadicalIdeograph {
    char32_t radical;
    char32_t ideograph;
};

// Every radical and stroke with an equivalent ideograph, in ascending order
// of the radical.
[[nodiscard]] std::span<const RadicalIdeograph> RadicalIdeographs() noexcept;

} // namespace lexi::printing
