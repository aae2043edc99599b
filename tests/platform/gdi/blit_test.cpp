// Bit-block transfers: the raster operations bit by bit, placement and clipping in
// pictures, transfers within one bitmap, and seeded random transfers against a
// per-pixel reference.
#include <gtest/gtest.h>

#include <climits>
#include <optional>
#include <random>
#include <vector>

#include "canvas.h"

namespace gravo::gdi {
namespace {

using testing::canvas;
using testing::TextPicture;
using testing::shown;
using testing::text;

// The truth table in bits 16..23 of the code, applied bit by bit: obviously right.
Pixel referenceCombine(RasterOp op, Pixel s, Pixel d, Pixel pattern = 0) {
    // The code's table has eight entries, one for each combination of pattern, source and
    // destination bit, so a single lookup settles an output bit. A table of 0xCC has entries 2, 3,
    // 6 and 7 set, exactly those with the source bit on, so it copies the source.
    const unsigned table = static_cast<unsigned>(op) >> 16 & 0xFFu;
    Pixel out = 0;
    // Only the 24 colour bits are visited, so the top byte of the result stays zero whatever the
    // table says.
    for (int bit = 0; bit < 24; ++bit) {
        // The pattern bit weighs 4, the source bit 2 and the destination bit 1. With pattern 0,
        // source 1 and destination 0 the index is 2.
        const unsigned index = (pattern >> bit & 1u) << 2 | (s >> bit & 1u) << 1 | (d >> bit & 1u);
        out |= Pixel{table >> index & 1u} << bit;
    }
    return out;
}

// The random test picks from this list and leaves the reference's pattern at 0, so operations that
// depend on the brush do not belong here.
constexpr RasterOp kAllOps[] = {
    RasterOp::SrcCopy,    RasterOp::SrcInvert, RasterOp::SrcPaint,    RasterOp::SrcAnd,
    RasterOp::NotSrcCopy, RasterOp::SrcErase,  RasterOp::NotSrcErase, RasterOp::DstInvert,
    RasterOp::Blackness,  RasterOp::Whiteness,
};

// Gives direct access to bitmap memory in device coordinates, bypassing viewport origin and clip.
// There is no bounds check, so x and y must lie inside the selected bitmap.
Pixel& pixel(const DrawingContext& dc, int x, int y) {
    return dc.bitmap().pixels().row(y)[x];
}

TEST(BitBlt, EachOperationCombinesTheColorBitsAndLeavesTheTopByteZero) {
    const struct {
        RasterOp op;
        // The two inputs meet in all four bit combinations: F0 over FF gives 1/1 and 0/1, CC over
        // 00 gives 1/0 and 0/0. Each operation's whole table for pattern 0 is therefore exercised.
        Pixel expected;  // for S = 0x00F0CC55, D = 0x00FF00AA
    } cases[] = {
        {RasterOp::SrcCopy, 0x00F0CC55},     {RasterOp::SrcInvert, 0x000FCCFF},
        {RasterOp::SrcPaint, 0x00FFCCFF},    {RasterOp::SrcAnd, 0x00F00000},
        {RasterOp::NotSrcCopy, 0x000F33AA},  {RasterOp::SrcErase, 0x0000CC55},
        {RasterOp::NotSrcErase, 0x00003300}, {RasterOp::DstInvert, 0x0000FF55},
        {RasterOp::Blackness, 0x00000000},   {RasterOp::Whiteness, 0x00FFFFFF},
    };
    for (const auto& c : cases) {
        // Both bitmaps are made anew for each case, because the transfer overwrites the
        // destination value that the next case starts from.
        DrawingContext source = canvas(1, 1);
        DrawingContext target = canvas(1, 1);
        pixel(source, 0, 0) = 0x00F0CC55;
        pixel(target, 0, 0) = 0x00FF00AA;
        target.bitBlt({0, 0}, {1, 1}, source, {0, 0}, c.op);
        EXPECT_EQ(pixel(target, 0, 0), c.expected) << std::hex << static_cast<unsigned>(c.op);
        // Holds the reference itself to the handwritten values, so that the random test below can
        // lean on it.
        EXPECT_EQ(c.expected, referenceCombine(c.op, 0x00F0CC55, 0x00FF00AA));
    }
}

TEST(BitBlt, OperationsThatNeedTheBrushDrawNothing) {
    DrawingContext source = canvas(TextPicture{"rr"});
    DrawingContext target = canvas(TextPicture{"gb"});
    // The tables F0, 5A, C0 and FB each differ between their upper and lower four bits, which
    // means the result depends on the pattern bit. The cast is needed because the codes are given
    // as raw numbers.
    for (auto code : {0x00F00021u, 0x005A0049u, 0x00C000CAu, 0x00FB0A09u}) {
        target.bitBlt({0, 0}, {2, 1}, source, {0, 0}, static_cast<RasterOp>(code));
    }
    EXPECT_EQ(shown(target), text(TextPicture{"gb"}));
}

TEST(BitBlt, PlacesTheRectangleAndClipsItToBothBitmapsAndTheClip) {
    DrawingContext source = canvas(TextPicture{
        "rgb",
        "cmy",
    });
    // Cutting an edge off the source moves the destination along with it. In the case that starts
    // at source x = -1, the first column has nothing to read, so 'r' lands at x = 3 rather than 2,
    // and the third row is dropped because the source has only two.
    const struct {
        const char* name;
        Point to;
        Size size;
        Point from;
        // No value means no clip at all, whereas an empty rectangle hides everything; the two
        // cases must not be confused.
        std::optional<Rect> clip;
        TextPicture expected;
    } cases[] = {
        {"inside", {1, 1}, {3, 2}, {0, 0}, std::nullopt, {"......", ".rgb..", ".cmy..", "......"}},
        {"off the top left",
         {-1, -1},
         {3, 2},
         {0, 0},
         std::nullopt,
         {"my....", "......", "......", "......"}},
        {"off the bottom right",
         {4, 3},
         {3, 2},
         {0, 0},
         std::nullopt,
         {"......", "......", "......", "....rg"}},
        {"source point inside the source",
         {0, 0},
         {2, 2},
         {1, 0},
         std::nullopt,
         {"gb....", "my....", "......", "......"}},
        {"source partly left of and below the source",
         {2, 1},
         {3, 3},
         {-1, 0},
         std::nullopt,
         {"......", "...rg.", "...cm.", "......"}},
        {"larger than the source",
         {0, 0},
         {9, 9},
         {0, 0},
         std::nullopt,
         {"rgb...", "cmy...", "......", "......"}},
        {"clip rectangle",
         {1, 1},
         {3, 2},
         {0, 0},
         Rect{2, 0, 6, 2},
         {"......", "..gb..", "......", "......"}},
        {"empty clip",
         {1, 1},
         {3, 2},
         {0, 0},
         Rect{3, 3, 3, 3},
         {"......", "......", "......", "......"}},
        {"zero size",
         {1, 1},
         {0, 2},
         {0, 0},
         std::nullopt,
         {"......", "......", "......", "......"}},
        {"negative size",
         {1, 1},
         {-3, 2},
         {0, 0},
         std::nullopt,
         {"......", "......", "......", "......"}},
    };
    for (const auto& c : cases) {
        // A blank 6 by 4 target for each case, so any letter in the result came from this
        // transfer.
        DrawingContext target = canvas(TextPicture{"......", "......", "......", "......"});
        target.setClip(c.clip);
        target.bitBlt(c.to, c.size, source, c.from, RasterOp::SrcCopy);
        EXPECT_EQ(shown(target), text(c.expected)) << c.name;
    }
}

TEST(BitBlt, UsesBothViewportOriginsButNotTheSourceClip) {
    DrawingContext source = canvas(TextPicture{
        "....",
        ".rgm",
        ".byc",
    });
    // Source point (0, 0) now means bitmap pixel (1, 1), the 'r'.
    source.setViewportOrigin({1, 1});
    // An empty clip would hide everything if it counted for the source; the pixels are still
    // expected to arrive.
    source.setClip(Rect{0, 0, 0, 0});
    DrawingContext target = canvas(TextPicture{"....", "....", "...."});
    // The logical destination (-1, 1) becomes device (1, 1), so the three columns fall on x = 1 to
    // 3 and the clip removes the last.
    target.setViewportOrigin({2, 0});
    target.setClip(Rect{0, 0, 3, 3});  // device pixels: hides the right column
    target.bitBlt({-1, 1}, {3, 2}, source, {0, 0}, RasterOp::SrcCopy);
    EXPECT_EQ(shown(target), text(TextPicture{"....", ".rg.", ".by."}));
}

TEST(BitBlt, HugeAndExtremeCoordinatesClipWithoutOverflow) {
    DrawingContext source = canvas(TextPicture{"rg", "by"});
    // Sums are chosen to leave the range of int or to come back into it. INT_MAX plus an origin of
    // INT_MIN is -1, so only the second source column shows; INT_MIN + 1 plus INT_MAX is 0, so the
    // whole source shows. Starting at INT_MIN, INT_MAX columns end at -2, still short of the
    // source.
    const struct {
        Point to;
        Size size;
        Point from;
        Point origin;
        TextPicture expected;
    } cases[] = {
        {{INT_MAX, INT_MAX}, {INT_MAX, INT_MAX}, {0, 0}, {0, 0}, {"...", "...", "..."}},
        {{INT_MIN, INT_MIN}, {INT_MAX, INT_MAX}, {0, 0}, {0, 0}, {"...", "...", "..."}},
        {{0, 0}, {INT_MAX, INT_MAX}, {INT_MIN, INT_MIN}, {0, 0}, {"...", "...", "..."}},
        {{0, 0}, {INT_MAX, INT_MAX}, {0, 0}, {0, 0}, {"rg.", "by.", "..."}},
        {{INT_MAX, 0}, {2, 2}, {0, 0}, {INT_MIN, 0}, {"g..", "y..", "..."}},
        {{INT_MAX, 0}, {2, 2}, {0, 0}, {INT_MAX, 0}, {"...", "...", "..."}},
        {{INT_MIN + 1, 1}, {2, 2}, {0, 0}, {INT_MAX, 0}, {"...", "rg.", "by."}},
        {{-1, -1}, {INT_MAX, INT_MAX}, {INT_MIN, INT_MIN}, {1, 1}, {"...", "...", "..."}},
    };
    for (const auto& c : cases) {
        DrawingContext target = canvas(TextPicture{"...", "...", "..."});
        target.setViewportOrigin(c.origin);
        target.bitBlt(c.to, c.size, source, c.from, RasterOp::SrcCopy);
        EXPECT_EQ(shown(target), text(c.expected)) << c.to.x << "," << c.to.y;
    }
}

TEST(BitBlt, TransfersWithinOneBitmapReadTheSourceAsItWasBefore) {
    const TextPicture start{
        "rgb..",
        "cmy..",
        "#rg..",
    };
    // Shifts go right, left, down, up and diagonally, since each needs a different copying order.
    // Copying "rgb.." one pixel to the right in ascending order would smear the 'r' along the row
    // instead of giving "rrgb.".
    const struct {
        Point to;
        Point from;
        RasterOp op;
        TextPicture expected;
    } cases[] = {
        {{1, 0}, {0, 0}, RasterOp::SrcCopy, {"rrgb.", "ccmy.", "##rg."}},
        {{0, 0}, {1, 0}, RasterOp::SrcCopy, {"gb...", "my...", "rg..."}},
        {{0, 1}, {0, 0}, RasterOp::SrcCopy, {"rgb..", "rgb..", "cmy.."}},
        {{0, 0}, {0, 1}, RasterOp::SrcCopy, {"cmy..", "#rg..", "#rg.."}},
        {{1, 1}, {0, 0}, RasterOp::SrcPaint, {"rgb..", "cmyb.", "###y."}},
    };
    for (const auto& c : cases) {
        DrawingContext page = canvas(start);
        // The size is the whole page, so part of the source rectangle always lies outside the
        // bitmap. The destination pixels facing that part keep their old value, as the last row
        // does when copying upwards.
        page.bitBlt(c.to, {5, 3}, page, c.from, c.op);
        EXPECT_EQ(shown(page), text(c.expected)) << c.to.x << "," << c.to.y;
    }
}

// Random transfers, against a per-pixel rendition of the same rules.
class RandomTransfers : public ::testing::Test {
protected:
    // A fixed seed repeats the same sequence on each run, so a reported round can be found again.
    // Every test gets its own fixture object and so starts from the beginning of the sequence.
    std::mt19937 random{20240601};
    // Both ends are included, which is why picks from an array must subtract one from its size.
    int between(int lo, int hi) { return std::uniform_int_distribution<int>(lo, hi)(random); }
    DrawingContext randomCanvas(int w, int h) {
        DrawingContext dc = canvas(w, h);
        for (int y = 0; y < h; ++y) {
            // The top byte is masked off because the expected pixels are built from 24 bits only.
            for (int x = 0; x < w; ++x) pixel(dc, x, y) = static_cast<Pixel>(random()) & 0xFFFFFFu;
        }
        return dc;
    }
    // Copies width() pixels from each row and skips any stride padding, so pixel (x, y) is at y *
    // width + x in the result. The copy is independent of the bitmap and serves as a snapshot.
    static std::vector<Pixel> pixelsOf(const Bitmap& b) {
        std::vector<Pixel> out;
        for (int y = 0; y < b.height(); ++y)
            out.insert(out.end(), b.pixels().row(y), b.pixels().row(y) + b.width());
        return out;
    }
};

TEST_F(RandomTransfers, MatchThePerPixelReference) {
    for (int round = 0; round < 3000; ++round) {
        // Zero widths and heights are included on purpose: nothing may be drawn to or read from
        // such a bitmap.
        DrawingContext target = randomCanvas(between(0, 12), between(0, 10));
        const bool sameBitmap = round % 4 == 0;
        DrawingContext other = randomCanvas(between(0, 9), between(0, 8));
        // A reference, so in every fourth round the source is the target itself and shares its
        // viewport origin too.
        const DrawingContext& source = sameBitmap ? target : other;
        target.setViewportOrigin({between(-4, 4), between(-4, 4)});
        other.setViewportOrigin({between(-4, 4), between(-4, 4)});
        // 0 leaves the target unclipped, 1 sets a random rectangle that may be inside out, and 2
        // sets an empty one.
        const int clipKind = between(0, 2);
        if (clipKind == 1)
            target.setClip(Rect{between(-2, 8), between(-2, 8), between(0, 14), between(0, 12)});
        if (clipKind == 2) target.setClip(Rect{5, 5, 5, 5});
        const Point to{between(-14, 14), between(-14, 14)};
        const Size size{between(-1, 14), between(-1, 12)};
        // Within one bitmap, mostly rectangles that overlap, shifted a little.
        const Point from = sameBitmap ? Point{to.x + between(-3, 3), to.y + between(-3, 3)}
                                      : Point{between(-10, 10), between(-10, 10)};
        const RasterOp op = kAllOps[between(0, static_cast<int>(std::size(kAllOps)) - 1)];

        // Both snapshots must be taken before the transfer. The reference reads only from them,
        // which gives overlapping rectangles their old source pixels whatever the loop order.
        const std::vector<Pixel> before = pixelsOf(target.bitmap());
        const std::vector<Pixel> sourceBefore = pixelsOf(source.bitmap());
        const int tw = target.bitmap().width(), sw = source.bitmap().width();
        std::vector<Pixel> expected = before;
        const Point tOrigin = target.viewportOrigin(), sOrigin = source.viewportOrigin();
        const unsigned table = static_cast<unsigned>(op) >> 16 & 0xFFu;
        // Mask 0x33 selects the entries where the source bit is 0, and shifting by 2 lines up
        // those where it is 1. If both halves agree, the source does not matter: 0x55 gives 0x11
        // twice, while 0xCC gives 0x33 against 0x00.
        const bool readsSource = (table >> 2 & 0x33u) != (table & 0x33u);
        for (int j = 0; j < size.height; ++j) {
            for (int i = 0; i < size.width; ++i) {
                const Point d{to.x + tOrigin.x + i, to.y + tOrigin.y + j};
                const Point s{from.x + sOrigin.x + i, from.y + sOrigin.y + j};
                if (!target.bitmap().pixels().bounds().contains(d)) continue;
                if (target.clip() && !target.clip()->contains(d)) continue;
                const bool sourceInside = source.bitmap().pixels().bounds().contains(s);
                // A missing source pixel blocks only operations that read the source. The others,
                // such as DstInvert, paint the full rectangle, and the 0 used below in place of
                // the source has no effect on them.
                if (readsSource && !sourceInside) continue;
                const Pixel sp =
                    sourceInside ? sourceBefore[static_cast<std::size_t>(s.y * sw + s.x)] : 0;
                Pixel& dp = expected[static_cast<std::size_t>(d.y * tw + d.x)];
                dp = referenceCombine(op, sp, before[static_cast<std::size_t>(d.y * tw + d.x)]);
            }
        }
        target.bitBlt(to, size, source, from, op);
        ASSERT_EQ(pixelsOf(target.bitmap()), expected) << "round " << round;
    }
}

// Since (d ^ s) ^ s is d, the second call undoes the first, provided both touch the same pixels.
// Source and target are separate bitmaps, so the source is unchanged between the calls.
TEST_F(RandomTransfers, XorTwiceRestoresTheDestination) {
    for (int round = 0; round < 300; ++round) {
        DrawingContext target = randomCanvas(between(1, 40), between(1, 30));
        DrawingContext source = randomCanvas(between(1, 40), between(1, 30));
        const std::vector<Pixel> before = pixelsOf(target.bitmap());
        const Point to{between(-20, 30), between(-20, 30)};
        const Size size{between(1, 50), between(1, 50)};
        const Point from{between(-5, 20), between(-5, 20)};
        target.bitBlt(to, size, source, from, RasterOp::SrcInvert);
        target.bitBlt(to, size, source, from, RasterOp::SrcInvert);
        ASSERT_EQ(pixelsOf(target.bitmap()), before) << "round " << round;
    }
}

// Pages of two windows, made as a window makes its four, and views of one buffer
// at every pixel offset against another: whole pages and rows copy exactly
// whichever copy loop the distance between them picks.
TEST(BitBlt, PagesOfTwoWindowsCopyExactlyAtEveryAlignment) {
    constexpr int kW = 700, kH = 5;  // rows long enough for the library's bulk copy
    std::vector<Bitmap> pages;
    for (int i = 0; i < 8; ++i) pages.push_back(*Bitmap::create(kW, kH));
    // Every pixel of a page gets a different value, so a copy displaced by any column or row shows
    // up. The largest sum, 699 * 7919 + 4 * 104729 = 5954297, fits in 24 bits and the mask cuts
    // nothing.
    auto pattern = [](int x, int y) { return static_cast<Pixel>((x * 7919 + y * 104729) & 0xFFFFFF); };
    // The list holds copies of the Bitmap objects. The test relies on copies sharing their pixels,
    // because the pattern must reach the pages selected below.
    for (const Bitmap& page : {pages[1], pages[5]})
        for (int y = 0; y < kH; ++y)
            for (int x = 0; x < kW; ++x) page.pixels().row(y)[x] = pattern(x, y);
    // The first two pairs stay within one group of four pages, the last two cross from one group
    // to the other.
    for (const auto& [from, to] : {std::pair{1, 0}, std::pair{5, 4}, std::pair{5, 0}, std::pair{1, 6}}) {
        DrawingContext source, target;
        source.select(pages[static_cast<std::size_t>(from)]);
        target.select(pages[static_cast<std::size_t>(to)]);
        target.bitBlt({0, 0}, {kW, kH}, source, {0, 0}, RasterOp::SrcCopy);
        for (int y = 0; y < kH; ++y)
            for (int x = 0; x < kW; ++x)
                ASSERT_EQ(pages[static_cast<std::size_t>(to)].pixels().row(y)[x], pattern(x, y));
    }

    // One buffer on a 4 KiB boundary; the target rows start 0 to 16 pixels past
    // the source rows modulo 4 KiB, and the transfer starts at 0 to 3 columns in.
    constexpr std::ptrdiff_t kStride = 1024 + 17;
    // The 4096 spare pixels cover the step to the boundary, at most 1023 pixels, and the gap of up
    // to 955 between the two blocks.
    std::vector<Pixel> memory(static_cast<std::size_t>(4096 + 2 * kStride * kH));
    Pixel* base = memory.data();
    while (reinterpret_cast<std::uintptr_t>(base) % 4096) ++base;
    for (int shift = 0; shift <= 16; ++shift) {
        for (int column = 0; column < 4; ++column) {
            // Both blocks use the same stride, so the distance from source to target is equal in
            // all rows, while each row begins 17 pixels further along modulo 4 KiB.
            Pixel* const from = base;
            // Rounds the block length up to whole 4 KiB units: 5205 pixels plus 939 is 6144, or
            // six times 1024. At shift 0 the target therefore starts on a boundary too, and the
            // blocks never overlap.
            Pixel* const to = base + kStride * kH + (1024 - kStride * kH % 1024) + shift;
            for (std::ptrdiff_t i = 0; i < kStride * kH; ++i) {
                // The multiplier is odd, so the low 24 bits differ for every index in the block.
                from[i] = static_cast<Pixel>(i * 2654435761u) & 0xFFFFFF;
                to[i] = 0;
            }
            DrawingContext source, target;
            source.select(Bitmap::wrap({from, kW, kH, kStride}, nullptr));
            target.select(Bitmap::wrap({to, kW, kH, kStride}, nullptr));
            // Three columns fewer than the row, so that even a start at column 3 ends at 700, the
            // row's edge.
            target.bitBlt({column, 0}, {kW - 3, kH}, source, {column, 0}, RasterOp::SrcCopy);
            for (int y = 0; y < kH; ++y)
                for (int x = 0; x < kW; ++x) {
                    // Columns to either side of the transfer must still hold the zeros written
                    // above, which catches a bulk copy that runs over.
                    const bool copied = x >= column && x < column + kW - 3;
                    ASSERT_EQ(to[y * kStride + x], copied ? from[y * kStride + x] : 0u)
                        << "shift " << shift << " column " << column << " at " << x << "," << y;
                }
        }
    }
}

}  // namespace
}  // namespace gravo::gdi
