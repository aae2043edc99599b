// Holding a wide integer to a narrower range: the one saturating conversion of the
// library, for logical points plus an origin, repaint rectangles, clip boxes and
// the bounds of sector cuts, where a wrapped value would turn a shape inside out.
#pragma once

#include <limits>

namespace gravo::gdi {

// value held to [lo, hi] and converted to To; by default the whole range of To.
template <class To = int, class From>
constexpr To saturate(From value, To lo = std::numeric_limits<To>::min(),
                      To hi = std::numeric_limits<To>::max()) {
    return static_cast<To>(value < From{lo} ? From{lo} : (value > From{hi} ? From{hi} : value));
}

}  // namespace gravo::gdi
