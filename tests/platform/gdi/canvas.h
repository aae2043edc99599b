// Drawing fixtures: contexts on fresh bitmaps, bitmaps written as text pictures
// (one character per pixel, see legend()), and what a context shows as one
// multi-line string, so that a failing comparison prints both pictures.
#pragma once

#include <initializer_list>
#include <map>
#include <string>
#include <vector>

#include "platform/gdi/drawing_context.h"
#include "support/colors.h"
#include "support/text_picture.h"

namespace gravo::gdi::testing {

using test::kPureBlue;
using test::kPureCyan;
using test::kPureGreen;
using test::kPureMagenta;
using test::kPureRed;
using test::kWhite;
using test::kYellow;
using test::TextPicture;

// Characters and the device colours they stand for; others show as '?'.
inline const std::map<char, ColorRef>& colors() {
    static const std::map<char, ColorRef> legend{{'.', 0},
                                                 {'#', kWhite},
                                                 {'r', kPureRed},
                                                 {'g', kPureGreen},
                                                 {'b', kPureBlue},
                                                 {'y', kYellow},
                                                 {'c', kPureCyan},
                                                 {'m', kPureMagenta}};
    return legend;
}

inline TextPicture pictureOf(const DrawingContext& dc) {
    return test::textPicture(dc.bitmap().pixels(), [](ColorRef pixel) {
        char c = '?';
        for (const auto& [ch, color] : colors())
            if (color == pixel) c = ch;
        return c;
    });
}

inline DrawingContext canvas(int width, int height) {
    DrawingContext dc;
    dc.select(*Bitmap::create(width, height));
    return dc;
}

inline DrawingContext canvas(const TextPicture& start) {
    const int height = static_cast<int>(start.size());
    DrawingContext dc = canvas(height ? static_cast<int>(start[0].size()) : 0, height);
    for (int y = 0; y < height; ++y)
        for (int x = 0; x < static_cast<int>(start[0].size()); ++x)
            dc.setPixel(
                {x, y},
                colors().at(start[static_cast<std::size_t>(y)][static_cast<std::size_t>(x)]));
    return dc;
}

inline std::string text(const TextPicture& rows) {
    return test::joinedRows(rows);
}

inline std::string shown(const DrawingContext& dc) {
    return text(pictureOf(dc));
}

inline std::string rows(std::initializer_list<const char*> lines) {
    TextPicture p(lines.begin(), lines.end());
    return text(p);
}

inline Pen solidPen(ColorRef color, int width = 1) {
    return Pen::geometric(color, width, {});
}

}  // namespace gravo::gdi::testing
