// The one picture type of the tests: what a window shows (headless, on an X server
// or on Windows), a page, a printed sheet. It owns its pixels, compares by value and
// is what the golden pictures (golden.h) and the text pictures (text_picture.h) take.
#pragma once

#include <cstddef>
#include <cstdio>
#include <ostream>
#include <string>
#include <vector>

#include "platform/gdi/pixel_view.h"

namespace gravo::test {

// Pixels 0x00RRGGBB (gdi::Pixel), rows top to bottom.
struct Picture {
    int width = 0;
    int height = 0;
    std::vector<gdi::Pixel> pixels;

    // A copy of the view's pixels.
    static Picture of(const gdi::PixelView& view) {
        Picture p{view.width, view.height, {}};
        p.pixels.reserve(static_cast<std::size_t>(view.width) * static_cast<std::size_t>(view.height));
        for (int y = 0; y < view.height; ++y)
            p.pixels.insert(p.pixels.end(), view.row(y), view.row(y) + view.width);
        return p;
    }

    gdi::Pixel at(int x, int y) const {
        return pixels[static_cast<std::size_t>(y) * static_cast<std::size_t>(width) +
                      static_cast<std::size_t>(x)];
    }
    gdi::Rect bounds() const { return {0, 0, width, height}; }
    // A copy of the pixels of r, which lies inside the picture.
    Picture part(gdi::Rect r) const {
        const gdi::PixelView v = view();
        return of({v.row(r.top) + r.left, r.right - r.left, r.bottom - r.top, v.stride});
    }

    // The pixels as a view, for readers of views; none writes through it.
    gdi::PixelView view() const {
        return {const_cast<gdi::Pixel*>(pixels.data()), width, height, width};
    }

    // A binary PPM (P6), for a test to leave behind what it saw.
    bool writePpm(const std::string& path) const {
        std::FILE* f = std::fopen(path.c_str(), "wb");
        if (!f) return false;
        std::fprintf(f, "P6\n%d %d\n255\n", width, height);
        for (gdi::Pixel p : pixels) {
            const unsigned char rgb[3] = {static_cast<unsigned char>(p >> 16),
                                          static_cast<unsigned char>(p >> 8),
                                          static_cast<unsigned char>(p)};
            std::fwrite(rgb, 1, 3, f);
        }
        return std::fclose(f) == 0;
    }

    bool operator==(const Picture&) const = default;
};

// How a failed comparison names a picture (its pixels would fill the log).
inline void PrintTo(const Picture& p, std::ostream* os) {
    *os << p.width << " x " << p.height << " picture";
}

}  // namespace gravo::test
