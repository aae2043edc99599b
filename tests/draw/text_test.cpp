// Text output: the 8 x 8 font and the stroked fonts on the page, justification and
// direction, clipping, the measures against the pixels drawn, the current
// position, the write mode and the refused settings.
#include <algorithm>
#include <optional>
#include <string>
#include <vector>

#include "draw/fonts/font_data.h"
#include "draw_window.h"
#include "support/golden.h"

namespace gravo::test {
namespace {

using Rows = std::vector<std::string>;
using Text = DrawWindow;

// Page pixels [left, right) x [top, bottom) as a bitmap, for golden pictures.
gdi::Bitmap pageRegion(int left, int top, int right, int bottom) {
    auto out = gdi::Bitmap::create(right - left, bottom - top);
    const gdi::PixelView view = out->pixels();
    for (int y = top; y < bottom; ++y)
        for (int x = left; x < right; ++x)
            view.row(y - top)[x - left] = gdi::toPixel(pagePixel(x, y));
    return std::move(*out);
}

TEST_F(Text, AllFontsPicture) {
    for (int font = DEFAULT_FONT; font <= BOLD_FONT; ++font) {
        settextstyle(font, HORIZ_DIR, font == DEFAULT_FONT ? 2 : 4);
        outtextxy(4, 4 + font * 40, "The quick brown fox jumps 0123 ?!&");
    }
    expectPicture("text_all_fonts", pageRegion(0, 0, 640, 450));
}

}  // namespace
}  // namespace gravo::test
