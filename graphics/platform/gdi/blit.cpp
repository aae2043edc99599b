// Bit-block transfers between drawing contexts: the plain transfer combined by a
// raster operation (also from pixel rows a caller holds as bytes), and the
// stretched copy of a whole bitmap onto a rectangle.
// Both clip once, in 64-bit coordinates, against the destination bitmap, the
// destination's clip and (for the plain transfer) the source bitmap; the source
// context's own clip does not limit what is read. Operations that need the brush
// (the pattern) are not carried out here and draw nothing.
#include <algorithm>
#include <cstring>
#include <functional>
#include <vector>

#include "blit_rows.h"
#include "compiler_types.h"
#include "drawing_context.h"
#include "resample.h"
#include "wide_rect.h"

namespace gravo::gdi {

namespace {

WideRect clipOf(const PixelView& target, const std::optional<Rect>& clip) {
    WideRect area = WideRect::of(target.bounds());
    if (clip) area = intersect(area, WideRect::of(*clip));
    return area;
}

// Whether two rectangles of pixel memory share any byte: a transfer within one
// bitmap (scrolling) must not read what it has already written.
bool overlaps(const PixelView& a, const Rect& ra, const PixelView& b, const Rect& rb) {
    const std::less<const Pixel*> before;
    const Pixel* aFirst = a.row(ra.top) + ra.left;
    const Pixel* aLast = a.row(ra.bottom - 1) + ra.right;
    const Pixel* bFirst = b.row(rb.top) + rb.left;
    const Pixel* bLast = b.row(rb.bottom - 1) + rb.right;
    return before(aFirst, bLast) && before(bFirst, aLast);
}

// The source pixels of area, copied out into a view of their own whose (0, 0) is
// area's top left corner.
PixelView copyOut(const PixelView& source, const Rect& area, std::vector<Pixel>& storage) {
    const auto width = static_cast<std::size_t>(area.width());
    storage.resize(width * static_cast<std::size_t>(area.height()));
    for (int y = 0; y < area.height(); ++y) {
        blit::copyPixels(storage.data() + width * static_cast<std::size_t>(y),
                         source.row(area.top + y) + area.left, width);
    }
    return {storage.data(), area.width(), area.height(), static_cast<std::ptrdiff_t>(width)};
}

// Pixels to read from: the source itself, or a copy of its rectangle when writing
// the target rectangle would change what is still to be read.
struct Readable {
    PixelView view;
    Rect area;
};

Readable readable(const PixelView& target, const Rect& to, const PixelView& source,
                  const Rect& from, std::vector<Pixel>& scratch) {
    if (!overlaps(target, to, source, from)) return {source, from};
    const PixelView copy = copyOut(source, from, scratch);
    return {copy, copy.bounds()};
}

// Whether the rows of area are one unbroken stretch of memory in view.
bool contiguous(const PixelView& view, const Rect& area) {
    return area.left == 0 && area.width() == view.width && view.stride == view.width;
}

// Combines source rows into the target rectangle by a source/destination function:
// rowAt(y) gives the pixels for target row to.top + y (any alignment). oneStretch:
// the source rows follow each other in memory without gaps, so that a copy onto a
// target whose rows do too is one copy.
template <class RowAt>
void transfer(unsigned function, const PixelView& target, const Rect& to, bool oneStretch,
              RowAt&& rowAt) {
    const auto width = static_cast<std::size_t>(to.width());
    if (function == 0xC) {
        // A whole page onto a whole page: one copy.
        if (oneStretch && contiguous(target, to))
            return blit::copyPixels(target.row(to.top) + to.left, rowAt(0),
                                    width * static_cast<std::size_t>(to.height()));
        for (int y = 0; y < to.height(); ++y)
            blit::copyPixels(target.row(to.top + y) + to.left, rowAt(y), width);
        return;
    }
    blit::withFunction(function, [&](auto combine) {
        for (int y = 0; y < to.height(); ++y)
            blit::combineRow(target.row(to.top + y) + to.left, rowAt(y), width, combine);
    });
}

void transferView(unsigned function, const PixelView& target, const Rect& to, const Readable& in) {
    transfer(function, target, to, contiguous(in.view, in.area),
             [&](int y) { return in.view.row(in.area.top + y) + in.area.left; });
}

}  // namespace

void DrawingContext::bitBlt(Point dst, Size size, const DrawingContext& src, Point srcPoint,
                            RasterOp op) {
    const std::optional<unsigned> function = blit::sourceDestFunction(op);
    if (!function || *function == 0xA || size.width <= 0 || size.height <= 0) return;
    const bool withSource = blit::readsSource(*function);

    const PixelView target = bitmap_.pixels();
    const WideRect wanted = WideRect{0, 0, size.width, size.height}.shifted(
        std::int64_t{dst.x} + origin_.x, std::int64_t{dst.y} + origin_.y);
    WideRect area = intersect(wanted, clipOf(target, clip_));

    // Source pixel = destination pixel + shift.
    const std::int64_t shiftX = std::int64_t{srcPoint.x} + src.origin_.x - wanted.left;
    const std::int64_t shiftY = std::int64_t{srcPoint.y} + src.origin_.y - wanted.top;
    const PixelView source = src.bitmap_.pixels();
    if (withSource) area = intersect(area, WideRect::of(source.bounds()).shifted(-shiftX, -shiftY));
    if (area.empty()) return;

    const Rect to = area.narrow();
    std::vector<Pixel> scratch;
    // Functions that ignore the source read the target instead: any pixels do.
    const Readable in =
        withSource ? readable(target, to, source, area.shifted(shiftX, shiftY).narrow(), scratch)
                   : Readable{target, to};
    transferView(*function, target, to, in);
}

void DrawingContext::bitBlt(Point dst, const PixelBytes& src, RasterOp op) {
    const std::optional<unsigned> function = blit::sourceDestFunction(op);
    if (!function || *function == 0xA || src.width <= 0 || src.height <= 0) return;

    const PixelView target = bitmap_.pixels();
    const WideRect wanted = WideRect{0, 0, src.width, src.height}.shifted(
        std::int64_t{dst.x} + origin_.x, std::int64_t{dst.y} + origin_.y);
    const WideRect area = intersect(wanted, clipOf(target, clip_));
    if (area.empty()) return;
    const Rect to = area.narrow();
    if (!blit::readsSource(*function))
        return transfer(*function, target, to, false,
                        [&](int y) { return target.row(to.top + y) + to.left; });

    // The area's rows as bytes of src: row y is [first + y * rowBytes, + rowLength),
    // exact in 128 bits whatever the block claims.
    const std::int64_t rowLength = std::int64_t{to.width()} * std::int64_t{sizeof(Pixel)};
    const Int128 first = Int128{to.top - wanted.top} * src.rowBytes +
                         (to.left - wanted.left) * std::int64_t{sizeof(Pixel)};
    const auto size = static_cast<std::int64_t>(src.bytes.size());
    const Int128 last = first + Int128{to.height() - 1} * src.rowBytes;
    const bool allThere = first >= 0 && last >= 0 && last + rowLength <= size;
    std::vector<Pixel> partial;  // a row that src's bytes end within, or before
    auto rowAt = [&](int y) -> const void* {
        const Int128 start = first + Int128{y} * src.rowBytes;
        if (allThere) return src.bytes.data() + static_cast<std::int64_t>(start);
        partial.assign(static_cast<std::size_t>(to.width()), 0);
        const Int128 from = std::clamp<Int128>(start, 0, size);
        const Int128 until = std::clamp<Int128>(start + rowLength, 0, size);
        if (from < until)
            std::memcpy(reinterpret_cast<std::uint8_t*>(partial.data()) +
                            static_cast<std::int64_t>(from - start),
                        src.bytes.data() + static_cast<std::int64_t>(from),
                        static_cast<std::size_t>(until - from));
        return partial.data();
    };
    transfer(*function, target, to, allThere && src.rowBytes == rowLength, rowAt);
}

void DrawingContext::stretchBlt(Rect dst, const Bitmap& src) {
    const PixelView source = src.pixels();
    if (!src || source.width <= 0 || source.height <= 0 || dst.empty()) return;

    const PixelView target = bitmap_.pixels();
    const WideRect place = WideRect::of(dst).shifted(origin_.x, origin_.y);
    const WideRect area = intersect(place, clipOf(target, clip_));
    if (area.empty()) return;
    const Rect visible = area.narrow();

    std::vector<Pixel> scratch;
    if (place.width() == source.width && place.height() == source.height) {
        const WideRect from = area.shifted(-place.left, -place.top);
        return transferView(0xC, target, visible,
                            readable(target, visible, source, from.narrow(), scratch));
    }

    // Scaling a bitmap onto itself would read pixels it has already written.
    resample(target, visible, place,
             readable(target, visible, source, source.bounds(), scratch).view);
}

}  // namespace gravo::gdi
