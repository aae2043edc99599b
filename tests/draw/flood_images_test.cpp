// Flood fill, and memory images: block sizes and layout, round trips through the
// five put operations, unsorted corners, viewports and the page's edges.
#include <cstring>
#include <memory>
#include <vector>

#include "draw/image_block.h"
#include "draw_window.h"

namespace gravo::test {
namespace {

using Flood = DrawWindow;

TEST_F(Flood, FillsInsideTheBorderOnly) {
    setcolor(WHITE);
    rectangle(10, 10, 50, 50);
    setcolor(GREEN);
    setfillstyle(SOLID_FILL, RED);
    floodfill(30, 30, WHITE);
    EXPECT_EQ(countColor({11, 11, 50, 50}, kRed), 39 * 39);
    EXPECT_EQ(countColor({0, 0, 640, 480}, kRed), 39 * 39);
    EXPECT_EQ(countColor({0, 0, 640, 480}, kWhite), 4 * 40);
    EXPECT_EQ(getcolor(), GREEN);
    EXPECT_EQ(record().page_dc[0].textColor(), kGreen);
}

TEST_F(Flood, SeedOnTheBorderFillsNothing) {
    rectangle(10, 10, 50, 50);
    setfillstyle(SOLID_FILL, RED);
    const auto before = pageCopy();
    floodfill(10, 30, WHITE);
    EXPECT_EQ(pageCopy(), before);
}

TEST_F(Flood, PaletteNumberBorderMeansItsDeviceColor) {
    setcolor(0x0080FF80);  // a direct color equal to LIGHTGREEN's device color
    rectangle(10, 10, 50, 50);
    setfillstyle(SOLID_FILL, RED);
    floodfill(30, 30, LIGHTGREEN);
    EXPECT_EQ(countColor({0, 0, 640, 480}, kRed), 39 * 39);
}

TEST_F(Flood, PatternFillUsesTheFillColor) {
    rectangle(10, 10, 50, 50);
    setcolor(GREEN);
    setbkcolor(BLUE);
    setfillstyle(CLOSE_DOT_FILL, RED);
    floodfill(30, 30, WHITE);
    EXPECT_GT(countColor({11, 11, 50, 50}, kRed), 0);
    EXPECT_EQ(countColor({11, 11, 50, 50}, kRed) + countColor({11, 11, 50, 50}, kBlue), 39 * 39);
}

TEST_F(Flood, ViewportClipStopsTheFill) {
    rectangle(10, 10, 50, 50);
    setviewport(0, 0, 30, 30, 1);
    setfillstyle(SOLID_FILL, RED);
    floodfill(20, 20, WHITE);
    EXPECT_EQ(countColor({0, 0, 640, 480}, kRed), 19 * 19);
    EXPECT_EQ(countColor({11, 11, 30, 30}, kRed), 19 * 19);
}

class Images : public DrawWindow {
protected:
    // A 10 x 10 block of distinct colors with its top left corner at (x, y).
    static void paintSource(int x, int y) {
        for (int j = 0; j < 10; ++j) {
            for (int i = 0; i < 10; ++i) putpixel(x + i, y + j, COLOR(20 * i + 5, 20 * j + 3, 77));
        }
    }
    static std::vector<unsigned char> grab(int left, int top, int right, int bottom) {
        std::vector<unsigned char> block(
            static_cast<std::size_t>(imagesize(left, top, right, bottom)));
        getimage(left, top, right, bottom, block.data());
        return block;
    }
    std::vector<gdi::ColorRef> region(int x, int y, int w, int h) const {
        std::vector<gdi::ColorRef> out;
        for (int j = 0; j < h; ++j) {
            for (int i = 0; i < w; ++i) out.push_back(pagePixel(x + i, y + j));
        }
        return out;
    }
};

TEST_F(Images, SizesDependOnWidthAndHeightOnly) {
    const int header = static_cast<int>(draw::kImageHeaderSize);
    EXPECT_EQ(imagesize(0, 0, 9, 9), header + 40 * 10);
    EXPECT_EQ(imagesize(10, 10, 1, 1), imagesize(0, 0, 9, 9));
    EXPECT_EQ(imagesize(100, 50, 109, 59), imagesize(0, 0, 9, 9));
    EXPECT_EQ(imagesize(5, 5, 5, 5), header + 4);
}

TEST_F(Images, BlockHeaderDescribesThePixels) {
    auto block = grab(0, 0, 6, 2);
    draw::ImageHeader h;
    std::memcpy(&h, block.data(), sizeof h);
    EXPECT_EQ(h.bmType, 0);
    EXPECT_EQ(h.bmWidth, 7);
    EXPECT_EQ(h.bmHeight, 3);
    EXPECT_EQ(h.bmWidthBytes, 28);
    EXPECT_EQ(h.bmPlanes, 1);
    EXPECT_EQ(h.bmBitsPixel, 32);
    EXPECT_EQ(h.bmBits, block.data() + draw::kImageHeaderSize);
}

TEST_F(Images, PutOperationsCombineWithThePage) {
    paintSource(20, 20);
    const auto source = region(20, 20, 10, 10);
    auto block = grab(20, 20, 29, 29);
    struct Case {
        int op;
        gdi::ColorRef (*combine)(gdi::ColorRef d, gdi::ColorRef s);
    };
    const Case cases[] = {
        {COPY_PUT, [](gdi::ColorRef, gdi::ColorRef s) { return s; }},
        {XOR_PUT, [](gdi::ColorRef d, gdi::ColorRef s) { return d ^ s; }},
        {OR_PUT, [](gdi::ColorRef d, gdi::ColorRef s) { return d | s; }},
        {AND_PUT, [](gdi::ColorRef d, gdi::ColorRef s) { return d & s; }},
        {NOT_PUT, [](gdi::ColorRef, gdi::ColorRef s) { return ~s & 0x00FFFFFFu; }},
    };
    for (const auto& c : cases) {
        // A destination of two colors, so that every operation shows on both.
        setfillstyle(SOLID_FILL, COLOR(0x5A, 0xC3, 0x0F));
        bar(200, 200, 210, 205);
        setfillstyle(SOLID_FILL, WHITE);
        bar(200, 205, 210, 210);
        const auto dest = region(200, 200, 10, 10);
        putimage(200, 200, block.data(), c.op);
        const auto got = region(200, 200, 10, 10);
        for (std::size_t i = 0; i < got.size(); ++i) {
            ASSERT_EQ(got[i], c.combine(dest[i], source[i])) << "op " << c.op << " pixel " << i;
        }
    }
}

TEST_F(Images, RoundTrips) {
    paintSource(20, 20);
    const auto page = pageCopy();
    auto block = grab(20, 20, 29, 29);
    putimage(20, 20, block.data(), COPY_PUT);
    EXPECT_EQ(pageCopy(), page);
    putimage(20, 20, block.data(), XOR_PUT);
    EXPECT_EQ(countColor({20, 20, 30, 30}, 0), 100);
    putimage(20, 20, block.data(), XOR_PUT);
    EXPECT_EQ(pageCopy(), page);
    // White under AND and black under OR give the image itself.
    setfillstyle(SOLID_FILL, WHITE);
    bar(300, 300, 310, 310);
    putimage(300, 300, block.data(), AND_PUT);
    putimage(400, 300, block.data(), OR_PUT);
    EXPECT_EQ(region(300, 300, 10, 10), region(20, 20, 10, 10));
    EXPECT_EQ(region(400, 300, 10, 10), region(20, 20, 10, 10));
}

TEST_F(Images, UnknownOpsDrawNothing) {
    paintSource(20, 20);
    auto block = grab(20, 20, 29, 29);
    const auto page = pageCopy();
    for (int op : {5, -1, 1000}) {
        putimage(25, 25, block.data(), op);
        EXPECT_EQ(pageCopy(), page) << op;
    }
}

TEST_F(Images, CornersAreNotSorted) {
    paintSource(9, 9);
    auto block = grab(9, 9, 0, 0);  // 10 x 10 from (9, 9), not from (0, 0)
    putimage(100, 100, block.data(), COPY_PUT);
    EXPECT_EQ(region(100, 100, 10, 10), region(9, 9, 10, 10));
}

TEST_F(Images, ViewportMovesBothAndClipsOnlyPutting) {
    paintSource(100, 100);
    setviewport(100, 100, 200, 200, 1);
    auto block = grab(0, 0, 9, 9);
    setviewport(300, 300, 305, 305, 1);
    putimage(0, 0, block.data(), COPY_PUT);
    setviewport(0, 0, 640, 480, 0);
    const auto source = region(100, 100, 10, 10);
    const auto put = region(300, 300, 10, 10);
    for (int j = 0; j < 10; ++j) {
        for (int i = 0; i < 10; ++i) {
            const auto k = static_cast<std::size_t>(j * 10 + i);
            EXPECT_EQ(put[k], i < 5 && j < 5 ? source[k] : 0u) << i << "," << j;
        }
    }
    // Reading ignores the clip: a clipped viewport still records what lies outside it.
    setviewport(100, 100, 102, 102, 1);
    auto wide = grab(0, 0, 9, 9);
    setviewport(0, 0, 640, 480, 0);
    putimage(400, 100, wide.data(), COPY_PUT);
    EXPECT_EQ(region(400, 100, 10, 10), source);
}

TEST_F(Images, OutsideThePageReadsBlackAndWritesNothing) {
    putpixel(639, 479, WHITE);
    // A block placed at an odd address: the library must not assume alignment.
    std::vector<unsigned char> storage(static_cast<std::size_t>(imagesize(635, 475, 644, 484)) + 1);
    unsigned char* block = storage.data() + 1;
    getimage(635, 475, 644, 484, block);
    putimage(100, 100, block, COPY_PUT);
    for (int j = 0; j < 10; ++j) {
        for (int i = 0; i < 10; ++i) {
            EXPECT_EQ(pagePixel(100 + i, 100 + j), i == 4 && j == 4 ? kWhite : 0u) << i << "," << j;
        }
    }
    // Putting it partly off the page writes only what lies on it.
    putimage(-5, -5, block, COPY_PUT);
    putimage(636, 476, block, NOT_PUT);
    EXPECT_EQ(pagePixel(0, 0), 0u);
    EXPECT_EQ(pagePixel(639, 479), kWhite);
}

// Past the top left corner too, into a block whose bytes were not black before,
// and with the block wider than the page.
TEST_F(Images, ColumnsAndRowsOffThePageReadBlackOnEverySide) {
    paintSource(0, 0);
    std::vector<unsigned char> block(static_cast<std::size_t>(imagesize(-3, -2, 6, 7)), 0xAB);
    getimage(-3, -2, 6, 7, block.data());
    putimage(200, 200, block.data(), COPY_PUT);
    const auto source = region(0, 0, 7, 8);
    for (int j = 0; j < 10; ++j) {
        for (int i = 0; i < 10; ++i) {
            const gdi::ColorRef expected =
                i < 3 || j < 2 ? 0u : source[static_cast<std::size_t>((j - 2) * 7 + i - 3)];
            EXPECT_EQ(pagePixel(200 + i, 200 + j), expected) << i << "," << j;
        }
    }
    putpixel(639, 10, WHITE);
    const auto wide = grab(-10, 10, 700, 10);
    putimage(0, 20, wide.data(), COPY_PUT);
    EXPECT_EQ(pagePixel(0, 20), 0u);
    EXPECT_EQ(pagePixel(9, 20), 0u);
    EXPECT_EQ(pagePixel(10, 20), pagePixel(0, 10));
    EXPECT_EQ(pagePixel(639, 20), pagePixel(629, 10));
    putimage(-80, 30, wide.data(), COPY_PUT);
    EXPECT_EQ(pagePixel(569, 30), kWhite);
    EXPECT_EQ(pagePixel(570, 30), 0u);
    EXPECT_EQ(pagePixel(630, 30), 0u);
}

// A header that claims fewer bytes than its rows hold (bmWidthBytes x bmHeight)
// puts those bytes and black past them, down to the last byte of a pixel.
TEST_F(Images, BytesPastTheClaimedSizePutBlack) {
    constexpr gdi::Pixel kInk = 0x00112233;
    std::vector<unsigned char> block = grab(0, 0, 9, 2);
    draw::ImageHeader header;
    std::memcpy(&header, block.data(), sizeof header);
    header.bmWidthBytes = 18;  // 54 bytes: one row, three pixels and half of one
    std::memcpy(block.data(), &header, sizeof header);
    for (std::size_t i = draw::kImageHeaderSize; i + 4 <= block.size(); i += 4)
        std::memcpy(&block[i], &kInk, 4);
    const gdi::ColorRef ink = gdi::toColorRef(kInk), half = gdi::toColorRef(kInk & 0xFFFF);
    for (int op : {COPY_PUT, XOR_PUT}) {
        setfillstyle(SOLID_FILL, WHITE);
        bar(100, 100, 120, 120);
        putimage(100, 100, block.data(), op);
        const auto got = region(100, 100, 10, 3);
        for (int j = 0; j < 3; ++j) {
            for (int i = 0; i < 10; ++i) {
                gdi::ColorRef source = 0;
                if (j == 0 || (j == 1 && i < 3)) source = ink;
                if (j == 1 && i == 3) source = half;
                const gdi::ColorRef want = op == COPY_PUT ? source : (kWhite ^ source);
                EXPECT_EQ(got[static_cast<std::size_t>(j * 10 + i)], want)
                    << "op " << op << " at " << i << "," << j;
            }
        }
    }
}

// The block's own rows are drawn: a block copied elsewhere (a growing vector of
// sprites, a block read back from a file) no longer shares pixels with, or reads
// the freed memory of, the block it was copied from.
TEST_F(Images, PuttingDrawsTheBlocksOwnRowsWhereverItWasCopied) {
    paintSource(20, 20);
    const auto expected = region(20, 20, 10, 10);
    auto original = std::make_unique<std::vector<unsigned char>>(grab(20, 20, 29, 29));
    std::vector<std::vector<unsigned char>> sprites;
    for (int i = 0; i < 50; ++i) sprites.push_back(*original);  // grows, reallocating
    // The copies' bmBits point into the original, which changes and then goes.
    std::memset(original->data() + draw::kImageHeaderSize, 0xFF, 10 * 10 * 4);
    putimage(200, 200, sprites.back().data(), COPY_PUT);
    EXPECT_EQ(region(200, 200, 10, 10), expected);
    original.reset();
    putimage(300, 300, sprites.front().data(), COPY_PUT);
    EXPECT_EQ(region(300, 300, 10, 10), expected);
}

}  // namespace
}  // namespace gravo::test
