// Pen construction: the stock white pen and geometric pens. Drawing with them is
// the rasterizer's job (raster/).
#include "pen.h"

#include <algorithm>

namespace gravo::gdi {

Pen Pen::stockWhite() {
    return Pen{};
}

Pen Pen::null() {
    Pen pen;
    pen.null_ = true;
    return pen;
}

Pen Pen::geometric(ColorRef color, int width, std::span<const std::uint32_t> dashes) {
    Pen pen;
    pen.color_ = color;
    pen.width_ = std::max(width, 1);
    pen.cosmetic_ = false;
    if (dashes.size() >= 2 && dashes.size() <= static_cast<std::size_t>(kMaxDashes)) {
        pen.dashCount_ = static_cast<int>(dashes.size());
        std::copy(dashes.begin(), dashes.end(), pen.dashes_.begin());
    }
    return pen;
}

bool Pen::solid() const {
    const auto d = dashes();
    if (d.size() < 2) return true;
    // With an odd count the entries swap roles on every other repetition, so every
    // entry is a gap somewhere.
    if (d.size() % 2 != 0) return std::all_of(d.begin(), d.end(), [](auto v) { return v == 0; });
    for (std::size_t i = 1; i < d.size(); i += 2)
        if (d[i] != 0) return false;
    return true;
}

}  // namespace gravo::gdi
