// The body of the picture fuzz targets: one reader on the input, and a picture it
// gives drawn into a small page, stretched and partly outside it, so that the
// drawing of every kind (the metafile players above all) meets the bytes too.
// Pictures of more than a million pixels are decoded but not drawn: drawing them
// runs the same loops over more pixels, and would make one input take seconds.
#pragma once

#include <cstddef>
#include <cstdint>
#include <span>

#include "platform/gdi/drawing_context.h"
#include "platform/picture/picture.h"

namespace gravo::fuzz {

template <class Reader>
int fuzzPicture(platform::PictureKind kind, Reader reader, const std::uint8_t* data, std::size_t size) {
    auto content = reader(std::span<const std::uint8_t>(data, size));
    if (!content) return 0;
    const platform::Picture picture{kind, std::move(*content)};
    const gdi::Size natural = picture.naturalSize();
    if (kind != platform::PictureKind::Wmf && kind != platform::PictureKind::Emf &&
        std::int64_t{natural.width} * natural.height > (1 << 20))
        return 0;
    static auto page = gdi::Bitmap::create(48, 36);
    if (!page) return 0;
    gdi::DrawingContext dc;
    dc.select(*page);
    dc.setViewportOrigin({3, 2});
    picture.draw(dc, {-7, -5, 40, 30});
    picture.draw(dc, {0, 0, 3, 2});
    volatile gdi::Pixel sink = page->pixels().row(7)[9];
    (void)sink;
    return 0;
}

}  // namespace gravo::fuzz
