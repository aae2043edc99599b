// Our own PNG encoder (the browser build's) read back by this build's PNG reader:
// every pixel as given, over pictures whose rows repeat, vary and run past the
// deflate window.
#include <gtest/gtest.h>

#include <cstdint>
#include <vector>

#include "platform/picture/png_deflate_encoder.h"
#include "platform/picture/picture.h"

namespace gravo::test {
namespace {

struct Rows {
    int width;
    int height;
    std::vector<std::uint8_t> bgr;
};

Rows picture(int width, int height, std::uint32_t (*color)(int x, int y)) {
    Rows r{width, height, {}};
    for (int y = 0; y < height; ++y)
        for (int x = 0; x < width; ++x) {
            const std::uint32_t c = color(x, y);  // 0xRRGGBB
            r.bgr.insert(r.bgr.end(), {static_cast<std::uint8_t>(c), static_cast<std::uint8_t>(c >> 8),
                                       static_cast<std::uint8_t>(c >> 16)});
        }
    return r;
}

TEST(DeflatePng, ReadsBackAsEveryPixelWasGiven) {
    const Rows cases[] = {
        picture(1, 1, [](int, int) { return 0x123456u; }),
        picture(640, 480, [](int, int) { return 0u; }),  // one colour: long matches
        picture(300, 200, [](int x, int y) { return static_cast<std::uint32_t>(x * 7 + y * 131) * 2654435761u; }),
        picture(257, 3, [](int x, int y) { return (x / 16 + y) % 2 ? 0xFFFFFFu : 0x0000A8u; }),
        // Rows of 30,000 bytes: matches reach back past nothing and up to the window.
        picture(10000, 5, [](int x, int y) { return static_cast<std::uint32_t>((x % 997) * 65537 + y); }),
    };
    for (const Rows& r : cases) {
        SCOPED_TRACE(std::to_string(r.width) + "x" + std::to_string(r.height));
        const platform::EncodedPng png = platform::deflatePng(r.bgr, r.width, r.height);
        ASSERT_TRUE(png.failure.empty()) << png.failure;
        const auto read = platform::readPng(png.bytes);
        ASSERT_TRUE(read);
        const gdi::PixelView px = read->pixels.pixels();
        ASSERT_EQ(px.width, r.width);
        ASSERT_EQ(px.height, r.height);
        int wrong = 0;
        for (int y = 0; y < r.height; ++y)
            for (int x = 0; x < r.width; ++x) {
                const std::uint8_t* bgr = &r.bgr[(static_cast<std::size_t>(y) * r.width + x) * 3];
                const std::uint32_t want = (std::uint32_t{bgr[2]} << 16) | (bgr[1] << 8) | bgr[0];
                wrong += (px.row(y)[x] & 0xFFFFFFu) != want;
            }
        EXPECT_EQ(wrong, 0);
    }
    // A page of one colour is small.
    EXPECT_LT(platform::deflatePng(cases[1].bgr, 640, 480).bytes.size(), 10000u);
}

TEST(DeflatePng, RefusesAPictureWithoutPixels) {
    EXPECT_FALSE(platform::deflatePng({}, 0, 10).failure.empty());
    const std::vector<std::uint8_t> short_rows(5);
    EXPECT_FALSE(platform::deflatePng(short_rows, 2, 2).failure.empty());
}

}  // namespace
}  // namespace gravo::test
