// The rectangle of a page that writeimagefile and printimage copy. Its corners are
// held to the page (left to 0 .. width - 1, right to 0 .. width, top and bottom to
// 0 .. height), and the copy runs right and down from (left, top), |right - left| + 1
// pixels wide and |bottom - top| + 1 high, whichever way round the corners came;
// each caller says what stands where the copy reaches past the page.
#pragma once

#include <algorithm>
#include <cstdlib>

namespace gravo::image {

struct PageRect {
    int left = 0;
    int top = 0;
    int right = 0;
    int bottom = 0;

    int width() const { return std::abs(right - left) + 1; }
    int height() const { return std::abs(bottom - top) + 1; }
};

constexpr PageRect heldToPage(PageRect r, int pageWidth, int pageHeight) {
    return {std::clamp(r.left, 0, std::max(pageWidth - 1, 0)), std::clamp(r.top, 0, pageHeight),
            std::clamp(r.right, 0, pageWidth), std::clamp(r.bottom, 0, pageHeight)};
}

}  // namespace gravo::image
