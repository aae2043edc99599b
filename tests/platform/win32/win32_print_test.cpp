// Printing on Windows: without a printer nothing is asked or printed, and a page is
// drawn on a device context in dots as the layout places it, the picture stretched
// without smoothing. (Wine's printers are the host's; a fresh prefix on a machine
// without a printing system has none.)
#include <gtest/gtest.h>

#include <windows.h>

#include <cstring>
#include <vector>

#include "graphics.h"
#include "image/print_layout.h"
#include "platform/print/printers.h"
#include "platform/win32/pixel_info.h"
#include "platform/win32/print_page.h"
#include "support/headless_window.h"

namespace gravo::test {
namespace {

namespace pr = platform::print;

TEST(Win32Printing, WithoutAPrinterNothingIsPrinted) {
    ASSERT_FALSE(pr::defaultPrinter()) << "this test needs a system without printers";
    EXPECT_TRUE(pr::printers().empty());
    setheadlessgravo(true);
    ASSERT_EQ(initwindow(60, 40, "no printer"), 0);
    EXPECT_EQ(printimage(nullptr, 2.0, 0.75, 0.75, 0, 0, 59, 39, false, nullptr), 0);
    closegraph(WIN_ALL);
}

// A memory device context stands in for the printer: its pixels are read back.
class DotSheet {
public:
    DotSheet(int width, int height) : dc_(CreateCompatibleDC(nullptr)) {
        const BITMAPINFO info = platform::win32::pixelInfo(width, height);
        void* bits = nullptr;
        bitmap_ = CreateDIBSection(dc_, &info, DIB_RGB_COLORS, &bits, nullptr, 0);
        bits_ = static_cast<std::uint32_t*>(bits);
        width_ = width;
        old_ = SelectObject(dc_, bitmap_);
        std::memset(bits_, 0xFF, static_cast<std::size_t>(width) * height * 4);  // paper
    }
    ~DotSheet() {
        SelectObject(dc_, old_);
        DeleteObject(bitmap_);
        DeleteDC(dc_);
    }
    DotSheet(const DotSheet&) = delete;
    DotSheet& operator=(const DotSheet&) = delete;
    HDC dc() const { return dc_; }
    std::uint32_t at(int x, int y) const {
        GdiFlush();
        return bits_[static_cast<std::size_t>(y) * width_ + x] & 0xFFFFFFu;
    }

private:
    HDC dc_;
    HBITMAP bitmap_ = nullptr;
    HGDIOBJ old_ = nullptr;
    std::uint32_t* bits_ = nullptr;
    int width_ = 0;
};

TEST(Win32Printing, ThePageIsDrawnInDotsWithoutSmoothing) {
    // A 4 x 2 picture of distinct colours, 2 inches wide at 100 dpi with a title.
    auto picture = gdi::Bitmap::create(4, 2);
    ASSERT_TRUE(picture);
    const gdi::Pixel colours[2][4] = {{0xFF0000, 0x00FF00, 0x0000FF, 0x808080},
                                      {0x000000, 0xFFFF00, 0x00FFFF, 0xFF00FF}};
    for (int y = 0; y < 2; ++y)
        for (int x = 0; x < 4; ++x) picture->pixels().row(y)[x] = colours[y][x];
    const image::PrintLayout layout =
        image::layoutPrintedPage({100, 100}, 2.0, 0.5, 0.5, true, 4, 2);
    ASSERT_EQ(layout.title, (gdi::Point{50, 50}));
    ASSERT_EQ(layout.picture, (gdi::Rect{50, 75, 250, 175}));

    DotSheet sheet(300, 200);
    pr::PageContent page;
    page.title = pr::PageText{"Title", layout.title};
    page.picture = pr::PagePicture{*picture, layout.picture};
    ASSERT_EQ(pr::drawPage(sheet.dc(), page, true), "");
    // Every dot of a picture pixel's 50 x 50 block has its colour, edges included.
    for (int y = 0; y < 2; ++y)
        for (int x = 0; x < 4; ++x)
            for (const auto& [dx, dy] : {std::pair{0, 0}, {49, 0}, {0, 49}, {49, 49}, {25, 25}})
                EXPECT_EQ(sheet.at(50 + 50 * x + dx, 75 + 50 * y + dy), colours[y][x])
                    << x << ", " << y;
    EXPECT_EQ(sheet.at(49, 75), 0xFFFFFFu) << "nothing left of the picture";
    EXPECT_EQ(sheet.at(250, 174), 0xFFFFFFu) << "nothing right of it";
    // The title is dark ink between its corner and the picture, none above its corner.
    int ink = 0;
    for (int y = 50; y < 75; ++y)
        for (int x = 50; x < 120; ++x) ink += sheet.at(x, y) != 0xFFFFFFu;
    EXPECT_GT(ink, 20);
    for (int x = 0; x < 300; ++x) EXPECT_EQ(sheet.at(x, 45), 0xFFFFFFu) << x;

    DotSheet titleOnly(300, 200);
    ASSERT_EQ(pr::drawPage(titleOnly.dc(), page, false), "");
    EXPECT_EQ(titleOnly.at(75, 100), 0xFFFFFFu)
        << "a printer without pictures gets the title alone";
}

}  // namespace
}  // namespace gravo::test
