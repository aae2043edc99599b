// Fixture of the drawing tests: one headless window per test, opened as a program
// would, and read-outs of its pages (under draw_mutex) as device colors and as
// text pictures ("..##..", one string per row).
#pragma once

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "graphics.h"
#include "platform/gdi/color.h"
#include "support/text_picture.h"
#include "window/window_table.h"

namespace gravo::test {

class DrawWindow : public ::testing::Test {
protected:
    static constexpr int kWidth = 640;
    static constexpr int kHeight = 480;

    void SetUp() override { open(false); }
    void TearDown() override { closegraph(); }

    void open(bool doubleBuffered) {
        setheadlessgravo(true);
        ASSERT_GE(initwindow(kWidth, kHeight, "draw test", 0, 0, doubleBuffered), 0);
    }
};

inline WindowData& record() {
    return *GRAVO__GetWindowDataPtr(nullptr);
}

// Device color (0x00BBGGRR) of page pixel (x, y); the active page by default.
inline gdi::ColorRef pagePixel(int x, int y, int page = -1) {
    auto& w = record();
    DrawLock lock(w);
    const auto& dc = w.page_dc[static_cast<std::size_t>(page < 0 ? getactivepage() : page)];
    const auto view = dc.bitmap().pixels();
    return gdi::toColorRef(view.row(y)[x]);
}

// Page pixels [left, right) x [top, bottom), one char each from legend.
inline std::vector<std::string> picture(int left, int top, int right, int bottom,
                                        const Legend& legend, int page = -1) {
    auto& w = record();
    DrawLock lock(w);
    const auto& dc = w.page_dc[static_cast<std::size_t>(page < 0 ? getactivepage() : page)];
    return textPicture(dc.bitmap().pixels(), {left, top, right, bottom}, legend);
}

// Every page pixel, for comparing whole pages.
inline std::vector<gdi::Pixel> pageCopy(int page = -1) {
    auto& w = record();
    DrawLock lock(w);
    const auto& dc = w.page_dc[static_cast<std::size_t>(page < 0 ? getactivepage() : page)];
    const auto view = dc.bitmap().pixels();
    std::vector<gdi::Pixel> out;
    for (int y = 0; y < view.height; ++y)
        out.insert(out.end(), view.row(y), view.row(y) + view.width);
    return out;
}

// How many pixels of [left, right) x [top, bottom) have this device color.
inline int countColor(int left, int top, int right, int bottom, gdi::ColorRef color,
                      int page = -1) {
    int n = 0;
    for (int y = top; y < bottom; ++y) {
        for (int x = left; x < right; ++x) n += pagePixel(x, y, page) == color ? 1 : 0;
    }
    return n;
}

inline constexpr gdi::ColorRef kWhite = 0x00FFFFFF;
inline constexpr gdi::ColorRef kRed = 0x00000080;
inline constexpr gdi::ColorRef kBlue = 0x00800000;
inline constexpr gdi::ColorRef kYellow = 0x0000FFFF;
inline constexpr gdi::ColorRef kGreen = 0x00008000;

}  // namespace gravo::test
