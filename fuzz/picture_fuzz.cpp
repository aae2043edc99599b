// Fuzz target fuzz_picture_<kind>: the reader of one kind of picture on the input,
// the kind named by the build (GRAVO_PICTURE_KIND, an enumerator of PictureKind),
// and a picture it gives drawn into a small page, stretched and partly outside it,
// so that the drawing of every kind (the metafile players above all) meets the
// bytes too. GIF, JPEG and PNG files are also opened as readimagefile opens them,
// their rows decoded as they are drawn, and drawn at their own size as well. Pictures of more than a million pixels are decoded but not drawn:
// drawing them runs the same loops over more pixels, and would make one input take
// seconds.
#include <cstddef>
#include <cstdint>
#include <optional>
#include <span>
#include <utility>

#include "platform/gdi/drawing_context.h"
#include "platform/picture/picture.h"

namespace {

namespace gdi = gravo::gdi;
namespace platform = gravo::platform;
using platform::PictureKind;

constexpr PictureKind kKind = PictureKind::GRAVO_PICTURE_KIND;

// What the reader of kKind makes of the bytes.
std::optional<platform::Picture> read(std::span<const std::uint8_t> bytes) {
    const auto picture = [](auto content) -> std::optional<platform::Picture> {
        if (!content) return std::nullopt;
        return platform::Picture{kKind, std::move(*content)};
    };
    switch (kKind) {
        case PictureKind::Bmp:
            return picture(platform::readBmp(bytes));
        case PictureKind::Png:
            return picture(platform::readPng(bytes));
        case PictureKind::Jpeg:
            return picture(platform::readJpeg(bytes));
        case PictureKind::Gif:
            return picture(platform::readGif(bytes));
        case PictureKind::Icon:
            return picture(platform::readIcon(bytes));
        case PictureKind::Wmf:
            return picture(platform::readWmf(bytes));
        case PictureKind::Emf:
            return picture(platform::readEmf(bytes));
    }
    return std::nullopt;
}

// Draws the picture into a small page stretched twice, and at its own size partly
// outside the page; nothing for a raster picture of more than a million pixels.
void draw(const platform::Picture& picture) {
    const gdi::Size natural = picture.naturalSize();
    if (kKind != PictureKind::Wmf && kKind != PictureKind::Emf &&
        std::int64_t{natural.width} * natural.height > (1 << 20))
        return;
    static auto page = gdi::Bitmap::create(48, 36);
    if (!page) return;
    gdi::DrawingContext dc;
    dc.select(*page);
    dc.setViewportOrigin({3, 2});
    picture.draw(dc, {-7, -5, 40, 30});
    picture.draw(dc, {0, 0, 3, 2});
    if (kKind != PictureKind::Wmf && kKind != PictureKind::Emf)
        picture.draw(dc, {-9, -4, natural.width - 9, natural.height - 4});
    volatile gdi::Pixel sink = page->pixels().row(7)[9];
    (void)sink;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    if (const auto picture = read({data, size})) draw(*picture);
    if (kKind == PictureKind::Png || kKind == PictureKind::Jpeg || kKind == PictureKind::Gif) {
        if (const auto opened = platform::openPicture({data, data + size})) draw(*opened);
    }
    return 0;
}
