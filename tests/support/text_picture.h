// Text pictures: a rectangle of pixels as rows of characters, one per pixel, chosen
// by a legend ("..##.."), so that a failing comparison prints both pictures. The
// one reader of pixels into text for every suite; needs the drawing layer's headers
// only. Larger pictures go through golden.h instead.
#pragma once

#include <functional>
#include <string>
#include <vector>

#include "platform/gdi/color.h"
#include "platform/gdi/pixel_view.h"

namespace gravo::test {

using Legend = std::function<char(gdi::ColorRef)>;
using TextPicture = std::vector<std::string>;  // a row a string

// Rows of [r.left, r.right) x [r.top, r.bottom); pixels outside the view show as ' '.
inline TextPicture textPicture(const gdi::PixelView& view, gdi::Rect r, const Legend& legend) {
    TextPicture rows;
    for (int y = r.top; y < r.bottom; ++y) {
        std::string row;
        for (int x = r.left; x < r.right; ++x)
            row += view.bounds().contains({x, y}) ? legend(gdi::toColorRef(view.row(y)[x])) : ' ';
        rows.push_back(row);
    }
    return rows;
}

inline TextPicture textPicture(const gdi::PixelView& view, const Legend& legend) {
    return textPicture(view, view.bounds(), legend);
}

// '.' for black, '#' for ink, '?' for anything else.
inline Legend inkOnBlack(gdi::ColorRef ink) {
    return [ink](gdi::ColorRef c) { return c == 0 ? '.' : c == ink ? '#' : '?'; };
}

// The rows as one string, a row a line, starting on a line of its own.
inline std::string joinedRows(const TextPicture& rows) {
    std::string out = "\n";
    for (const std::string& r : rows) out += r + "\n";
    return out;
}

}  // namespace gravo::test
