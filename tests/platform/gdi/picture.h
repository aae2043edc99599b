// Drawing fixtures on top of the text pictures: a context on a fresh black bitmap,
// and what it shows as one multi-line string, so that a failing comparison prints
// both pictures row under row.
#pragma once

#include <initializer_list>
#include <string>

#include "platform/gdi/drawing_context.h"
#include "text_picture.h"

namespace gravo::gdi::testing {

inline DrawingContext canvas(int width, int height) {
    DrawingContext dc;
    // The result of create is dereferenced unchecked, so the size must be one that Bitmap::create
    // accepts.
    dc.select(*Bitmap::create(width, height));
    return dc;
}

inline DrawingContext canvas(const Picture& start) {
    DrawingContext dc;
    dc.select(bitmapOf(start));
    return dc;
}

inline std::string text(const Picture& rows) {
    std::string out = "\n";
    for (const std::string& r : rows) out += r + "\n";
    return out;
}

inline std::string shown(const DrawingContext& dc) {
    return text(pictureOf(dc.bitmap()));
}

inline std::string rows(std::initializer_list<const char*> lines) {
    // The range constructor turns each C string into a std::string, which gives the Picture that
    // text() takes.
    Picture p(lines.begin(), lines.end());
    return text(p);
}

inline constexpr ColorRef kRed = rgb(255, 0, 0);
inline constexpr ColorRef kGreen = rgb(0, 255, 0);
inline constexpr ColorRef kBlue = rgb(0, 0, 255);
inline constexpr ColorRef kWhite = rgb(255, 255, 255);
inline constexpr ColorRef kYellow = rgb(255, 255, 0);

inline Pen solidPen(ColorRef color, int width = 1) {
    // An empty dash list means an unbroken line.
    return Pen::geometric(color, width, {});
}

}  // namespace gravo::gdi::testing
