// Test fixtures: bitmaps written as text pictures, one character per pixel, and
// bitmaps read back as text, so that a failing comparison shows the picture.
#pragma once

#include <map>
#include <string>
#include <vector>

#include "platform/gdi/bitmap.h"

namespace gravo::gdi::testing {

using Picture = std::vector<std::string>;

// Characters and the pixels (0x00RRGGBB) they stand for.
inline const std::map<char, Pixel>& legend() {
    static const std::map<char, Pixel> colors{
        {'.', 0x000000}, {'#', 0xFFFFFF}, {'r', 0xFF0000}, {'g', 0x00FF00},
        {'b', 0x0000FF}, {'y', 0xFFFF00}, {'c', 0x00FFFF}, {'m', 0xFF00FF},
    };
    return colors;
}

inline Bitmap bitmapOf(const Picture& rows) {
    const int height = static_cast<int>(rows.size());
    const int width = height ? static_cast<int>(rows[0].size()) : 0;
    Bitmap bitmap = *Bitmap::create(width, height);
    for (int y = 0; y < height; ++y) {
        for (int x = 0; x < width; ++x) {
            bitmap.pixels().row(y)[x] =
                legend().at(rows[static_cast<std::size_t>(y)][static_cast<std::size_t>(x)]);
        }
    }
    return bitmap;
}

// Pixels outside the legend show as '?'.
inline Picture pictureOf(const Bitmap& bitmap) {
    Picture rows;
    for (int y = 0; y < bitmap.height(); ++y) {
        std::string row;
        for (int x = 0; x < bitmap.width(); ++x) {
            char shown = '?';
            for (const auto& [c, p] : legend()) {
                if (p == bitmap.pixels().row(y)[x]) shown = c;
            }
            row += shown;
        }
        rows.push_back(row);
    }
    return rows;
}

}  // namespace gravo::gdi::testing
