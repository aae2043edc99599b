// Drawing a picture stretched onto a rectangle of a context. GIF and JPEG pictures
// drawn at their own size go row by row onto the page; stretched, they are made into
// pixels first and drawn as those. Opaque pictures are the drawing layer's stretchBlt. Pictures with transparency are stretched twice onto
// scratch bitmaps the size of the visible part, their colors premultiplied by their
// alpha and the alpha itself, so that the filter never blends in the color of a
// transparent pixel; the two are then laid over the page. Metafiles are played at
// the rectangle's size.
#include <algorithm>

#include "platform/gdi/wide_rect.h"
#include "platform/picture/picture_rows.h"
#include "platform/picture/metafile_player.h"
#include "platform/picture/picture.h"

namespace gravo::platform {

namespace {

// The device pixels of dst that the context may write.
std::optional<gdi::Rect> visibleArea(const gdi::DrawingContext& dc, gdi::Rect dst) {
    const gdi::PixelView target = dc.bitmap().pixels();
    const gdi::Point origin = dc.viewportOrigin();
    gdi::WideRect area = intersect(gdi::WideRect::of(dst).shifted(origin.x, origin.y),
                                   gdi::WideRect::of(target.bounds()));
    if (dc.clip()) area = intersect(area, gdi::WideRect::of(*dc.clip()));
    if (area.empty()) return std::nullopt;
    return area.narrow();
}

// pixels premultiplied by alpha, and alpha as gray pixels.
std::optional<std::pair<gdi::Bitmap, gdi::Bitmap>> premultiplied(const RasterPicture& picture) {
    const gdi::PixelView source = picture.pixels.pixels();
    auto color = gdi::Bitmap::create(source.width, source.height);
    auto alpha = gdi::Bitmap::create(source.width, source.height);
    if (!color || !alpha) return std::nullopt;
    const gdi::PixelView c = color->pixels(), a = alpha->pixels();
    for (int y = 0; y < source.height; ++y) {
        const gdi::Pixel* from = source.row(y);
        const std::uint8_t* coverage = picture.alpha.data() + static_cast<std::size_t>(y) * source.width;
        gdi::Pixel* toColor = c.row(y);
        gdi::Pixel* toAlpha = a.row(y);
        for (int x = 0; x < source.width; ++x) {
            const unsigned k = coverage[x];
            const gdi::Pixel p = from[x];
            auto scale = [k](unsigned v) { return (v * k + 127) / 255; };
            toColor[x] = scale(p >> 16 & 0xFF) << 16 | scale(p >> 8 & 0xFF) << 8 | scale(p & 0xFF);
            toAlpha[x] = k << 16 | k << 8 | k;
        }
    }
    return std::pair{*color, *alpha};
}

void drawTransparent(gdi::DrawingContext& dc, gdi::Rect dst, const RasterPicture& picture) {
    const auto area = visibleArea(dc, dst);
    if (!area) return;
    const auto layers = premultiplied(picture);
    if (!layers) return;
    auto stretched = [&](const gdi::Bitmap& layer) -> std::optional<gdi::Bitmap> {
        auto scratch = gdi::Bitmap::create(area->width(), area->height());
        if (!scratch) return std::nullopt;
        gdi::DrawingContext onto;
        onto.select(*scratch);
        const gdi::Point origin = dc.viewportOrigin();
        onto.setViewportOrigin({origin.x - area->left, origin.y - area->top});
        onto.stretchBlt(dst, layer);
        return scratch;
    };
    const auto color = stretched(layers->first);
    const auto alpha = stretched(layers->second);
    if (!color || !alpha) return;
    const gdi::PixelView target = dc.bitmap().pixels();
    const gdi::PixelView c = color->pixels(), a = alpha->pixels();
    for (int y = 0; y < area->height(); ++y) {
        gdi::Pixel* out = target.row(area->top + y) + area->left;
        const gdi::Pixel* from = c.row(y);
        const gdi::Pixel* coverage = a.row(y);
        for (int x = 0; x < area->width(); ++x) {
            const unsigned k = coverage[x] & 0xFF;
            if (k == 0) continue;
            if (k == 255) {
                out[x] = from[x];
                continue;
            }
            const gdi::Pixel d = out[x], s = from[x];
            auto mix = [&](int shift) {
                const unsigned v = (s >> shift & 0xFF) + ((d >> shift & 0xFF) * (255 - k) + 127) / 255;
                return std::min(v, 255u) << shift;
            };
            out[x] = mix(16) | mix(8) | mix(0);
        }
    }
}

void drawRaster(gdi::DrawingContext& dc, gdi::Rect dst, const RasterPicture& raster) {
    if (raster.alpha.empty()) {
        dc.stretchBlt(dst, raster.pixels);
    } else {
        drawTransparent(dc, dst, raster);
    }
}

// Where the rows of a picture of the given size go when dst is that size and some
// of it shows; nothing otherwise.
[[maybe_unused]] std::optional<RowTarget> unstretched(const gdi::DrawingContext& dc, gdi::Rect dst, gdi::Size size) {
    const gdi::WideRect wide = gdi::WideRect::of(dst);
    if (wide.width() != size.width || wide.height() != size.height) return std::nullopt;
    const auto area = visibleArea(dc, dst);
    if (!area) return std::nullopt;
    // With some of it showing, the rectangle's corner is near the page.
    const gdi::Point origin = dc.viewportOrigin();
    const gdi::WideRect place = gdi::WideRect::of(dst).shifted(origin.x, origin.y);
    return RowTarget{dc.bitmap().pixels(), *area,
                     {static_cast<int>(place.left), static_cast<int>(place.top)}};
}

bool drawGif(gdi::DrawingContext& dc, gdi::Rect dst, const IndexedPicture& gif) {
    if constexpr (kGifRowsWhenDrawn) {
        if (const auto target = unstretched(dc, dst, gif.screen)) {
            drawGifRows(gif, *target);
            return true;
        }
        if (!visibleArea(dc, dst)) return true;
        const auto raster = expandGif(gif);
        if (!raster) return false;
        drawRaster(dc, dst, *raster);
        return true;
    } else {
        return false;
    }
}

// decode is decodeJpeg or decodePng, read readJpeg or readPng.
template <class Decode, class Read>
bool drawEncoded(gdi::DrawingContext& dc, gdi::Rect dst, const EncodedPicture& file, Decode decode,
                 Read read) {
    if (const auto target = unstretched(dc, dst, file.natural)) {
        return decode(file.bytes, [&](gdi::Size size) -> std::optional<RowTarget> {
            if (size != file.natural) return std::nullopt;
            return target;
        });
    }
    if (!visibleArea(dc, dst)) return true;
    const auto raster = read(file.bytes);
    if (!raster) return false;
    drawRaster(dc, dst, *raster);
    return true;
}

bool drawEncoded(gdi::DrawingContext& dc, gdi::Rect dst, PictureKind kind, const EncodedPicture& file) {
    if (kind == PictureKind::Jpeg) {
        if constexpr (kJpegRowsWhenDrawn) return drawEncoded(dc, dst, file, decodeJpeg, readJpeg);
    } else if (kind == PictureKind::Png) {
        if constexpr (kPngRowsWhenDrawn) return drawEncoded(dc, dst, file, decodePng, readPng);
    }
    return false;
}

}  // namespace

bool Picture::decodeUnlessDrawnAt(std::int64_t width, std::int64_t height) {
    const gdi::Size natural = naturalSize();
    if (width == natural.width && height == natural.height) return true;
    std::optional<RasterPicture> pixels;
    if (const auto* gif = std::get_if<IndexedPicture>(&content)) {
        if constexpr (kGifRowsWhenDrawn) pixels = expandGif(*gif);
    } else if (const auto* file = std::get_if<EncodedPicture>(&content)) {
        pixels = kind == PictureKind::Jpeg ? readJpeg(file->bytes) : readPng(file->bytes);
    } else {
        return true;
    }
    if (!pixels) return false;
    content = std::move(*pixels);
    return true;
}

bool Picture::draw(gdi::DrawingContext& dc, gdi::Rect dst) const {
    if (dst.empty()) return true;
    if (const auto* raster = std::get_if<RasterPicture>(&content)) {
        drawRaster(dc, dst, *raster);
        return true;
    }
    if (const auto* gif = std::get_if<IndexedPicture>(&content)) return drawGif(dc, dst, *gif);
    if (const auto* file = std::get_if<EncodedPicture>(&content)) return drawEncoded(dc, dst, kind, *file);
    const auto& metafile = std::get<MetafilePicture>(content);
    const auto area = visibleArea(dc, dst);
    if (!area) return true;
    // Played on a context of its own over the same pixels, clipped to the visible
    // part of the rectangle: the page's own pen, brush and colors stay as they were.
    gdi::DrawingContext player;
    player.select(dc.bitmap());
    player.setClip(*area);
    const gdi::Point origin = dc.viewportOrigin();
    playMetafile(kind, metafile.bytes, player, gdi::WideRect::of(dst).shifted(origin.x, origin.y));
    return true;
}

}  // namespace gravo::platform
