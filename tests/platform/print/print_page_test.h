// What the printing tests look for in a printed page: bounding boxes of the pixels
// of one kind in the page as pdftoppm renders it at the printer's resolution.
#pragma once

#include <algorithm>
#include <cstdint>
#include <functional>
#include <optional>

#include "support/private_cups.h"

namespace gravo::test {

struct DotBox {
    int left = 0;
    int top = 0;
    int right = 0;   // excluded
    int bottom = 0;  // excluded
};

// Of the pixels wanted among the rows above stopRow (all rows when it is negative).
inline std::optional<DotBox> boundingBox(const Picture& r,
                                         const std::function<bool(std::uint32_t)>& wanted,
                                         int stopRow = -1) {
    std::optional<DotBox> box;
    const int rows = stopRow < 0 ? r.height : std::min(stopRow, r.height);
    for (int y = 0; y < rows; ++y)
        for (int x = 0; x < r.width; ++x) {
            if (!wanted(r.at(x, y))) continue;
            if (!box) box = DotBox{x, y, x + 1, y + 1};
            box->left = std::min(box->left, x);
            box->top = std::min(box->top, y);
            box->right = std::max(box->right, x + 1);
            box->bottom = std::max(box->bottom, y + 1);
        }
    return box;
}

inline int red(std::uint32_t p) { return static_cast<int>(p >> 16 & 0xFF); }
inline int green(std::uint32_t p) { return static_cast<int>(p >> 8 & 0xFF); }
inline int blue(std::uint32_t p) { return static_cast<int>(p & 0xFF); }
// The picture's colors as the page shows them, and the title's ink.
inline bool isBlue(std::uint32_t p) { return red(p) < 60 && green(p) < 60 && blue(p) > 120; }
// Red as it comes out smoothed over the blue around it.
inline bool isRed(std::uint32_t p) { return red(p) > blue(p) && green(p) < 60; }
inline bool isInk(std::uint32_t p) { return red(p) < 140 && green(p) < 140 && blue(p) < 140; }

}  // namespace gravo::test
