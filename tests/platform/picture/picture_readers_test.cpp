// Every reader's variants drawn into a page by readimagefile: at their natural size
// at (0, 0) and stretched three times at (16, 0), over a green page so that what a
// picture leaves transparent shows. Each page is held by a golden picture.
#include <gtest/gtest.h>

#if !defined(_WIN32)
#include <sys/resource.h>
#endif

#include <cstdio>
#include <filesystem>
#include <string>

#include "graphics.h"
#include "support/picture_files.h"
#include "platform/picture/picture.h"
#include "platform/picture/png_writer.h"
#include "support/golden.h"
#include "support/headless_window.h"

namespace gravo::test {
namespace {

class PictureReaders : public HeadlessWindowTest, public ::testing::WithParamInterface<const char*> {
protected:
    WindowOptions options() const override { return {.width = 64, .height = 36}; }
};

TEST_P(PictureReaders, DrawNaturalAndStretched) {
    const std::string name = GetParam();
    setbkcolor(COLOR(0, 96, 0));
    cleardevice();
    readimagefile(pictureFile(name).c_str(), 0, 0, 15, 11);
    readimagefile(pictureFile(name).c_str(), 16, 0, 63, 35);
    settle();
    const std::string stem = name.substr(0, name.find('.'));
    expectPicture("image/" + stem, test::screen(handle()));
}

INSTANTIATE_TEST_SUITE_P(
    Files, PictureReaders,
    ::testing::Values("bmp_1.bmp", "bmp_4.bmp", "bmp_8.bmp", "bmp_24.bmp", "bmp_24_topdown.bmp",
                      "bmp_32.bmp", "bmp_16_555.bmp", "bmp_16_565_bitfields.bmp",
                      "bmp_32_bitfields.bmp", "bmp_32_v4_alpha.bmp", "bmp_32_v5_alpha.bmp",
                      "bmp_8_core.bmp", "bmp_8_rle.bmp", "bmp_4_rle.bmp", "png_rgb.png",
                      "png_rgba.png", "png_palette.png", "png_gray16.png", "jpeg_baseline.jpg",
                      "jpeg_progressive.jpg", "jpeg_gray.jpg", "jpeg_cmyk.jpg", "gif_opaque.gif",
                      "gif_interlaced.gif", "gif_transparent.gif", "gif_frame_offset.gif",
                      "icon_4bit_and_mask.ico", "icon_32bit_alpha.ico", "icon_png_entry.ico"),
    [](const auto& param) {
        std::string n = param.param;
        return n.substr(0, n.find('.'));
    });

// Metafiles are played at the size they are drawn: their frame fills the rectangle.
class MetafilePlayers : public HeadlessWindowTest, public ::testing::WithParamInterface<const char*> {
protected:
    WindowOptions options() const override { return {.width = 200, .height = 150}; }
};

TEST_P(MetafilePlayers, FillTheRectangle) {
    const std::string name = GetParam();
    setbkcolor(COLOR(0, 96, 0));
    cleardevice();
    readimagefile(pictureFile(name).c_str(), 0, 0, 159, 119);
    readimagefile(pictureFile(name).c_str(), 160, 120, 199, 149);
    settle();
    expectPicture("image/" + name.substr(0, name.find('.')), test::screen(handle()));
}

INSTANTIATE_TEST_SUITE_P(Files, MetafilePlayers,
                         ::testing::Values("wmf_placeable.wmf", "wmf_bare.wmf", "emf_shapes.emf"),
                         [](const auto& param) {
                             std::string n = param.param;
                             return n.substr(0, n.find('.'));
                         });

// The kinds are told apart by their bytes: a BMP file called .jpg is a BMP.
TEST(PictureKinds, ToldApartByBytesNotNames) {
    using platform::PictureKind;
    const std::pair<const char*, PictureKind> cases[] = {
        {"bmp_24.bmp", PictureKind::Bmp},          {"png_rgb.png", PictureKind::Png},
        {"jpeg_baseline.jpg", PictureKind::Jpeg},  {"gif_opaque.gif", PictureKind::Gif},
        {"icon_png_entry.ico", PictureKind::Icon}, {"wmf_placeable.wmf", PictureKind::Wmf},
        {"wmf_bare.wmf", PictureKind::Wmf},        {"emf_shapes.emf", PictureKind::Emf},
    };
    for (const auto& [file, kind] : cases) {
        const auto bytes = fileBytes(pictureFile(file));
        const auto picture = platform::loadPicture(bytes);
        ASSERT_TRUE(picture) << file;
        EXPECT_EQ(picture->kind, kind) << file;
        if (kind != PictureKind::Wmf && kind != PictureKind::Emf) {
            EXPECT_EQ(picture->naturalSize(), (gdi::Size{16, 12})) << file;
        }
    }
    // 1600 x 1200 units of 1/1440 inch, and 100 x 75 mm, at 96 pixels per inch.
    EXPECT_EQ(platform::loadPicture(fileBytes(pictureFile("wmf_placeable.wmf")))->naturalSize(),
              (gdi::Size{106, 80}));
    EXPECT_EQ(platform::loadPicture(fileBytes(pictureFile("emf_shapes.emf")))->naturalSize(),
              (gdi::Size{377, 283}));
    EXPECT_FALSE(platform::loadPicture(std::vector<std::uint8_t>{'h', 'e', 'l', 'l', 'o'}));
    EXPECT_FALSE(platform::loadPicture(std::vector<std::uint8_t>{}));
}

// Headers that promise more than a picture may have give nothing, quickly.
TEST(PictureKinds, HugeDeclaredSizesGiveNothing) {
    auto bmp = fileBytes(pictureFile("bmp_24.bmp"));
    bmp[18] = 0xFF, bmp[19] = 0xFF, bmp[20] = 0xFF, bmp[21] = 0x00;  // 16 M pixels wide
    bmp[22] = 0xFF, bmp[23] = 0xFF, bmp[24] = 0x00, bmp[25] = 0x00;
    EXPECT_FALSE(platform::readBmp(bmp));
    // 8000 x 8000 is within the limit, but a file of a few hundred bytes does not
    // hold it: nothing, rather than 256 MiB of black.
    bmp[18] = 0x40, bmp[19] = 0x1F, bmp[20] = 0, bmp[21] = 0;
    bmp[22] = 0x40, bmp[23] = 0x1F;
    EXPECT_FALSE(platform::readBmp(bmp));
    auto rle = fileBytes(pictureFile("bmp_8_rle.bmp"));
    rle[18] = 0x40, rle[19] = 0x1F, rle[22] = 0x40, rle[23] = 0x1F;
    EXPECT_FALSE(platform::readBmp(rle));

    auto gif = fileBytes(pictureFile("gif_opaque.gif"));
    gif[6] = 0xFF, gif[7] = 0xFF, gif[8] = 0xFF, gif[9] = 0xFF;  // 65535 x 65535 screen
    EXPECT_FALSE(platform::readGif(gif));

    auto png = fileBytes(pictureFile("png_rgb.png"));
    // IHDR width and height at 16 and 20 (big-endian); the CRC is then wrong too.
    png[16] = 0x00, png[17] = 0x01, png[18] = 0x00, png[19] = 0x00;
    png[20] = 0x00, png[21] = 0x01, png[22] = 0x00, png[23] = 0x00;
    EXPECT_FALSE(platform::readPng(png));
}

// Bit-field masks of any shape, even one spanning all 32 bits with holes in it.
TEST(PictureKinds, BitFieldMasksOfAnyShape) {
    auto bmp = fileBytes(pictureFile("bmp_32_bitfields.bmp"));
    const std::uint32_t masks[] = {0x80000001u, 0x00F0F000u, 0u};
    for (int i = 0; i < 3; ++i)
        for (int b = 0; b < 4; ++b) bmp[54 + 4 * i + b] = static_cast<std::uint8_t>(masks[i] >> (8 * b));
    const auto picture = platform::readBmp(bmp);
    ASSERT_TRUE(picture);
    EXPECT_EQ(picture->pixels.size(), (gdi::Size{16, 12}));
}

// Truncated files of every kind give nothing or a picture, never a crash.
TEST(PictureKinds, TruncatedFilesAreSafe) {
    for (const char* file : {"bmp_8_rle.bmp", "bmp_4_rle.bmp", "png_rgba.png", "jpeg_progressive.jpg",
                             "gif_interlaced.gif", "icon_4bit_and_mask.ico", "bmp_32_v5_alpha.bmp",
                             "wmf_placeable.wmf", "emf_shapes.emf"}) {
        const auto bytes = fileBytes(pictureFile(file));
        for (std::size_t n = 0; n < bytes.size(); n += 7) {
            const std::vector<std::uint8_t> part(bytes.begin(), bytes.begin() + static_cast<long>(n));
            const auto picture = platform::loadPicture(part);
            if (picture) {
                auto page = gdi::Bitmap::create(40, 30);
                ASSERT_TRUE(page);
                gdi::DrawingContext dc;
                dc.select(*page);
                picture->draw(dc, {-5, -5, 50, 40});
                EXPECT_GT(picture->naturalSize().width, 0) << file << " cut at " << n;
            }
        }
    }
}

// A 30 x 24 page of a pattern, with a picture drawn on it by draw.
template <class Draw>
gdi::Bitmap patternPageWith(Draw draw) {
    auto page = gdi::Bitmap::create(30, 24);
    for (int y = 0; y < 24; ++y)
        for (int x = 0; x < 30; ++x) page->pixels().row(y)[x] = static_cast<gdi::Pixel>(0x006000 + x * 5 + y * 0x50000);
    gdi::DrawingContext dc;
    dc.select(*page);
    draw(dc);
    return *page;
}

// Drawn at their own size, GIF, JPEG and opaque PNG pictures are decoded onto the
// page row by row: the same pixels as their decoded pixels drawn there, wherever
// the page's edges, the clip or the viewport cut them.
TEST(PictureKinds, DrawnAtTheirOwnSizeAsTheirPixelsAre) {
    struct Place {
        gdi::Point at;
        std::optional<gdi::Rect> clip;
        gdi::Point origin;
    };
    const Place places[] = {
        {{0, 0}, std::nullopt, {0, 0}},     {{-5, -3}, std::nullopt, {0, 0}},
        {{20, 18}, std::nullopt, {0, 0}},   {{2, 2}, gdi::Rect{4, 3, 11, 9}, {0, 0}},
        {{-1, 1}, std::nullopt, {3, 2}},    {{40, 0}, std::nullopt, {0, 0}},
        {{0, 0}, gdi::Rect{0, 0, 0, 0}, {0, 0}},
    };
    for (const char* file : {"png_rgb.png", "png_palette.png", "png_gray16.png", "png_rgba.png",
                             "jpeg_baseline.jpg", "jpeg_progressive.jpg", "jpeg_gray.jpg", "jpeg_cmyk.jpg",
                             "gif_opaque.gif", "gif_interlaced.gif", "gif_transparent.gif",
                             "gif_frame_offset.gif"}) {
        const auto bytes = fileBytes(pictureFile(file));
        const auto opened = platform::openPicture(bytes);
        const auto decoded = platform::loadPicture(bytes);
        ASSERT_TRUE(opened && decoded) << file;
        ASSERT_TRUE(std::holds_alternative<platform::RasterPicture>(decoded->content)) << file;
        const gdi::Size size = decoded->naturalSize();
        ASSERT_EQ(opened->naturalSize(), size) << file;
        for (const Place& place : places) {
            const gdi::Rect dst{place.at.x, place.at.y, place.at.x + size.width, place.at.y + size.height};
            auto drawn = [&](const platform::Picture& picture) {
                return patternPageWith([&](gdi::DrawingContext& dc) {
                    dc.setClip(place.clip);
                    dc.setViewportOrigin(place.origin);
                    EXPECT_TRUE(picture.draw(dc, dst)) << file;
                });
            };
            const gdi::Bitmap rows = drawn(*opened), pixels = drawn(*decoded);
            for (int y = 0; y < 24; ++y)
                for (int x = 0; x < 30; ++x)
                    ASSERT_EQ(rows.pixels().row(y)[x], pixels.pixels().row(y)[x])
                        << file << " at " << place.at.x << ", " << place.at.y << ": pixel " << x << ", " << y;
        }
    }
}

// Truncated files, and those the fuzz targets once found faults with, kept as they
// are drawn: drawn at their own size partly off the page and stretched, safely.
TEST(PictureKinds, DamagedFilesDrawnRowByRowAreSafe) {
    std::vector<std::vector<std::uint8_t>> inputs;
    for (const char* file : {"png_rgb.png", "png_gray16.png", "jpeg_baseline.jpg", "jpeg_progressive.jpg",
                             "jpeg_cmyk.jpg", "gif_interlaced.gif", "gif_frame_offset.gif"}) {
        const auto bytes = fileBytes(pictureFile(file));
        for (std::size_t n = 0; n < bytes.size(); n += 5) inputs.emplace_back(bytes.begin(), bytes.begin() + static_cast<long>(n));
    }
    for (const auto& entry : std::filesystem::directory_iterator(GRAVO_TEST_PICTURES))
        if (entry.path().filename().string().find("_found_") != std::string::npos)
            inputs.push_back(fileBytes(entry.path().string()));
    for (const auto& input : inputs) {
        const auto picture = platform::openPicture(input);
        if (!picture) continue;
        const gdi::Size size = picture->naturalSize();
        if (std::int64_t{size.width} * size.height > (1 << 20)) continue;
        patternPageWith([&](gdi::DrawingContext& dc) {
            picture->draw(dc, {-3, -2, size.width - 3, size.height - 2});
            picture->draw(dc, {-5, -5, 50, 40});
        });
    }
}

// Files the fuzz targets once found faults with (named <kind>_found_<fault>): each
// is read and drawn, and the sanitizer builds watch.
TEST(PictureKinds, FilesThatOnceFailedDrawSafely) {
    int files = 0;
    for (const auto& entry : std::filesystem::directory_iterator(GRAVO_TEST_PICTURES)) {
        if (entry.path().filename().string().find("_found_") == std::string::npos) continue;
        ++files;
        if (const auto picture = platform::loadPicture(fileBytes(entry.path().string()))) {
            auto page = gdi::Bitmap::create(40, 30);
            ASSERT_TRUE(page);
            gdi::DrawingContext dc;
            dc.select(*page);
            picture->draw(dc, {-5, -5, 50, 40});
        }
    }
    EXPECT_GT(files, 0);
}

// An EMF frame may end at the largest int: its end, one past the last unit, is still
// mapped onto the rectangle's edge. The file's white rectangle reaches past its
// frame on every side, so all of the rectangle and nothing beside it turns white.
TEST(PictureKinds, EmfFrameEndingAtTheLargestIntFillsTheRectangle) {
    const auto bytes = fileBytes(pictureFile("emf_found_frame_end_at_int_max.emf"));
    const auto picture = platform::loadPicture(bytes);
    ASSERT_TRUE(picture);
    auto page = gdi::Bitmap::create(40, 30);
    ASSERT_TRUE(page);
    gdi::DrawingContext dc;
    dc.select(*page);
    dc.fillRect(page->pixels().bounds(), gdi::Brush::solid(0x006000));
    const gdi::Rect dst{5, 4, 35, 26};
    picture->draw(dc, dst);
    for (int y = 0; y < 30; ++y)
        for (int x = 0; x < 40; ++x) {
            const bool inside = x >= dst.left && x < dst.right && y >= dst.top && y < dst.bottom;
            const gdi::Pixel expected = inside ? 0xFFFFFF : gdi::toPixel(0x006000);
            ASSERT_EQ(page->pixels().row(y)[x], expected) << x << ", " << y;
        }
}

#if !defined(_WIN32)  // libpng and libjpeg; Windows reads these kinds through its codecs
// The most memory the process has held so far, in KiB.
long peakMemoryKib() {
    rusage usage{};
    ::getrusage(RUSAGE_SELF, &usage);
    return usage.ru_maxrss;
}

// 49 bytes whose second chunk claims 2 GiB: nothing, and no memory taken for it.
TEST(PictureKinds, ChunksClaimingGigabytesCostNothing) {
    for (const char* file : {"png_found_huge_splt.png", "png_found_huge_text.png",
                             "png_found_huge_ztxt.png", "png_found_huge_itxt.png"}) {
        const auto bytes = fileBytes(pictureFile(file));
        ASSERT_EQ(bytes.size(), 49u) << file;
        const long before = peakMemoryKib();
        EXPECT_FALSE(platform::readPng(bytes)) << file;
        EXPECT_LT(peakMemoryKib() - before, 256 * 1024) << file;
    }
}

// Kept as their bytes, JPEG and PNG files show a fault in their rows only as they
// are drawn: nothing is drawn then, and the draw says so.
TEST(PictureKinds, RowsThatDoNotDecodeDrawNothing) {
    auto png = fileBytes(pictureFile("png_rgb.png"));
    png.resize(120);  // in the middle of the image data
    const auto picture = platform::openPicture(png);
    ASSERT_TRUE(picture);
    const gdi::Bitmap before = patternPageWith([](gdi::DrawingContext&) {});
    const gdi::Bitmap after = patternPageWith([&](gdi::DrawingContext& dc) {
        EXPECT_FALSE(picture->draw(dc, {0, 0, 16, 12}));
        EXPECT_FALSE(picture->draw(dc, {0, 0, 30, 24}));
    });
    for (int y = 0; y < 24; ++y)
        for (int x = 0; x < 30; ++x) ASSERT_EQ(after.pixels().row(y)[x], before.pixels().row(y)[x]);
}

// The progressive test picture with its last scan header repeated 600 times: each
// scan is decoded over the whole picture, so the file is refused. The picture as it
// was, with its ten scans, reads.
TEST(PictureKinds, ProgressiveFilesWithEndlessScansAreRefused) {
    EXPECT_FALSE(platform::readJpeg(fileBytes(pictureFile("jpeg_found_many_scans.jpg"))));
    EXPECT_TRUE(platform::readJpeg(fileBytes(pictureFile("jpeg_progressive.jpg"))));
}
#endif

// What the PNG writer writes, its reader reads back pixel for pixel (the goldens
// rely on it wherever the library reads PNG).
TEST(PngFiles, WrittenAndReadBack) {
    auto bitmap = gdi::Bitmap::create(37, 5);  // rows of an odd number of bytes
    ASSERT_TRUE(bitmap);
    for (int y = 0; y < 5; ++y)
        for (int x = 0; x < 37; ++x)
            bitmap->pixels().row(y)[x] = static_cast<gdi::Pixel>(x * 7 << 16 | y * 50 << 8 | (x ^ y) * 6);
    const std::string path = ::testing::TempDir() + "png_round_trip.png";
    ASSERT_TRUE(platform::writePng(*bitmap, path));
    const auto picture = platform::readPng(fileBytes(path));
    std::remove(path.c_str());
    ASSERT_TRUE(picture);
    EXPECT_TRUE(picture->alpha.empty());
    ASSERT_EQ(picture->pixels.size(), (gdi::Size{37, 5}));
    for (int y = 0; y < 5; ++y)
        for (int x = 0; x < 37; ++x)
            ASSERT_EQ(picture->pixels.pixels().row(y)[x], bitmap->pixels().row(y)[x]) << x << ", " << y;
}

}  // namespace
}  // namespace gravo::test
