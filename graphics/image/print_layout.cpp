// The placement rule of print_layout.h.
#include "image/print_layout.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <limits>

namespace gravo::image {

namespace {

// Truncation toward zero, held to the int range (a huge or absurd size must not
// turn into undefined behaviour); NaN gives 0.
int dots(double value) {
    if (!(value == value)) return 0;
    constexpr double lo = std::numeric_limits<int>::min();
    constexpr double hi = std::numeric_limits<int>::max();
    return static_cast<int>(std::trunc(std::fmin(std::fmax(value, lo), hi)));
}

}  // namespace

PrintLayout layoutPrintedPage(platform::print::Resolution dpi, double widthInches,
                              double leftMargin, double topMargin, bool hasTitle, int w, int h) {
    const double x = dpi.across;
    const double y = dpi.down;
    PrintLayout layout;
    layout.title = {dots(x * leftMargin), dots(y * topMargin)};
    if (hasTitle) topMargin += 0.25;
    const double s = x * widthInches / w;  // dots across per picture pixel
    const int left = dots(x * leftMargin);
    const int top = dots(topMargin * y);
    // A width of zero or less prints no picture (rather than a mirrored one).
    const int across = std::max(0, dots(w * s));
    const int down = across > 0 ? std::max(0, dots(h * (y * s / x))) : 0;
    const auto end = [](int from, int size) {
        return static_cast<int>(std::min<std::int64_t>(std::int64_t{from} + size,
                                                       std::numeric_limits<int>::max()));
    };
    layout.picture = {left, top, end(left, across), end(top, down)};
    return layout;
}

}  // namespace gravo::image
