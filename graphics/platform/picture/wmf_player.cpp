// Windows metafiles: an optional 22-byte placeable header (the picture's frame in
// logical units and their units per inch), the 18-byte metafile header, then
// records of a size in 16-bit words, a function number and parameters, most of them
// in reverse order of the call they record. The window the records set (or the
// placeable frame) is mapped onto the picture's rectangle.
#include <cmath>

#include "platform/picture/byte_reader.h"
#include "platform/picture/dib_decoder.h"
#include "platform/picture/metafile_canvas.h"
#include "platform/picture/metafile_player.h"

namespace gravo::platform {

namespace {

// Tells the two layouts apart: a file that begins with this value has the 22-byte placeable header
// before its metafile header. In any other file the same bytes already belong to the metafile
// header.
constexpr std::uint32_t kPlaceableKey = 0x9AC6CDD7;

// What readWmf and playWmf both need to know before they walk the records. The frame and
// unitsPerInch mean something only when placeable is set; recordsAt is the offset of the first
// record from the start of the file.
struct WmfLayout {
    bool placeable = false;
    std::int16_t left = 0, top = 0, right = 0, bottom = 0;
    std::uint16_t unitsPerInch = 0;
    std::size_t recordsAt = 0;
};

std::optional<WmfLayout> layoutOf(std::span<const std::uint8_t> bytes) {
    WmfLayout l;
    ByteReader in(bytes);
    if (in.u32() == kPlaceableKey) {
        l.placeable = true;
        in.u16();  // handle
        l.left = in.i16();
        l.top = in.i16();
        l.right = in.i16();
        l.bottom = in.i16();
        l.unitsPerInch = in.u16();
        in.u32();
        in.u16();  // checksum: not needed to draw
    } else {
        // No placeable header, so the four bytes just tested are read again as the start of the
        // metafile header.
        in.seek(0);
    }
    const std::size_t headerAt = in.position();
    const std::uint16_t type = in.u16();
    const std::uint16_t headerWords = in.u16();
    const std::uint16_t version = in.u16();
    // headerWords counts 16-bit words, so 9 is the 18 bytes added below. ok() is tested here once
    // for all the reads above, so a file cut short in either header is refused.
    if (!in.ok() || (type != 1 && type != 2) || headerWords != 9 ||
        (version != 0x0100 && version != 0x0300))
        return std::nullopt;
    // 18 for a plain file, 22 + 18 = 40 for a placeable one. An offset equal to the file's size
    // passes: such a file simply has no records.
    l.recordsAt = headerAt + 18;
    if (l.recordsAt > bytes.size()) return std::nullopt;
    return l;
}

// One record without its 6-byte head. params is a view into the file's bytes, so it must not
// outlive them.
struct Record {
    std::uint16_t function = 0;
    std::span<const std::uint8_t> params;
};

// Calls visit for each record until the end record or the first one that does not
// fit.
template <class Visit>
void forEachRecord(std::span<const std::uint8_t> bytes, std::size_t at, Visit visit) {
    while (at + 6 <= bytes.size()) {
        ByteReader in(bytes, at);
        // The count is in words; it is widened to 64 bits before doubling so that a huge count
        // cannot wrap round to a small size.
        const std::uint64_t size = std::uint64_t{in.u32()} * 2;
        const std::uint16_t function = in.u16();
        // A size below 6 would not cover the record's own head, and a size of 0 would keep the
        // loop on the same record for ever. Function 0 is the end record.
        if (size < 6 || size > bytes.size() - at || function == 0) return;
        // A record of 7 words is 14 bytes: 6 of head and 8 of parameters.
        visit(Record{function, bytes.subspan(at + 6, static_cast<std::size_t>(size - 6))});
        at += static_cast<std::size_t>(size);
    }
}

LogicalPoint point(ByteReader& in) {  // stored y first, then x
    const double y = in.i16();
    const double x = in.i16();
    return {x, y};
}

std::vector<LogicalPoint> points(ByteReader& in, std::size_t count) {
    std::vector<LogicalPoint> out;
    // Point lists store x before y, 4 bytes a point. A count that the remaining bytes cannot hold
    // gives an empty list before any memory is reserved for it.
    if (count > in.remaining() / 4) return out;
    out.reserve(count);
    for (std::size_t i = 0; i < count; ++i) {
        const double x = in.i16();
        const double y = in.i16();
        out.push_back({x, y});
    }
    return out;
}

// A DIB held in a record from at to its end.
std::optional<RasterPicture> dibAt(std::span<const std::uint8_t> params, std::size_t at) {
    // 12 bytes is the smallest DIB header, the core one, and also as much as sourceRect reads.
    if (at + 12 > params.size()) return std::nullopt;
    auto dib = decodeDib(params, at, {});
    if (!dib) return std::nullopt;
    return std::move(dib->picture);
}

// The source rectangle of a DIB blt: y counts from the bottom of a bottom-up DIB.
gdi::Rect sourceRect(const RasterPicture& dib, std::span<const std::uint8_t> params, std::size_t dibAt,
                     int x, int y, int w, int h) {
    ByteReader in(params, dibAt);
    // A header size of 12 marks a core header, which has no top-down form. In the longer headers a
    // positive height means bottom-up and a negative one top-down.
    const bool core = in.u32() == 12;
    in.u32();  // width
    const bool bottomUp = core || in.i32() > 0;
    const int height = dib.pixels.height();
    // The decoded picture is upright, so y is turned over for a bottom-up DIB: with height 100, y
    // 10 and h 20, top is 100 - 30 = 70 and the rectangle covers rows 70 to 89.
    const int top = bottomUp ? height - (y + h) : y;
    return {x, top, x + w, top + h};
}

// Turns one record into calls on the canvas, which carries the drawing state from record to
// record. All values come from one reader, so the order of the reads below is the stored layout,
// and moving one shifts every value after it.
void play(const Record& r, MetafileCanvas& canvas) {
    ByteReader in(r.params);
    switch (r.function) {
        case 0x0201: canvas.setBackgroundColor(in.u32() & 0xFFFFFF); break;
        case 0x0102: canvas.setBackgroundMode(in.u16()); break;
        case 0x0103: canvas.setMapMode(in.u16()); break;
        case 0x0104: canvas.setRop2(in.u16()); break;
        case 0x0106: canvas.setPolyFillMode(in.u16()); break;
        case 0x0209: canvas.setTextColor(in.u32() & 0xFFFFFF); break;
        case 0x020B: canvas.setWindowOrigin(point(in)); break;
        case 0x020C: canvas.setWindowExtent(point(in)); break;
        case 0x020F: canvas.offsetWindowOrigin(point(in)); break;
        case 0x0410: {
            // The initializers of one declaration run from left to right, which gives the stored
            // order: y before x, and each denominator before its numerator.
            const double yDen = in.i16(), yNum = in.i16(), xDen = in.i16(), xNum = in.i16();
            canvas.scaleWindowExtent(xNum, xDen, yNum, yDen);
            break;
        }
        case 0x001E: canvas.save(); break;
        case 0x0127: canvas.restore(in.i16()); break;
        case 0x0214: canvas.moveTo(point(in)); break;
        case 0x0213: canvas.lineTo(point(in)); break;
        case 0x0325:
        case 0x0324: {
            // The count is taken from the reader before the body of points starts, so the points
            // are read from just behind it.
            const auto pts = points(in, in.u16());
            if (r.function == 0x0325) canvas.polyline(pts); else canvas.polygon(pts);
            break;
        }
        case 0x0538: {
            const std::uint16_t count = in.u16();
            std::vector<std::uint16_t> sizes;
            // All ring sizes are stored ahead of the first point, so they are collected before any
            // ring is read. Testing ok() ends the loop early when the count promises more sizes
            // than the record has.
            for (int i = 0; i < count && in.ok(); ++i) sizes.push_back(in.u16());
            std::vector<std::vector<LogicalPoint>> rings;
            for (auto n : sizes) rings.push_back(points(in, n));
            if (in.ok()) canvas.polyPolygon(rings);
            break;
        }
        case 0x041B:
        case 0x0418: {
            // The bottom right corner is stored first, so b is read before a.
            const LogicalPoint b = point(in), a = point(in);
            if (r.function == 0x041B) canvas.rectangle(a, b); else canvas.ellipse(a, b);
            break;
        }
        case 0x061C: {
            const LogicalPoint corner = point(in), b = point(in), a = point(in);
            canvas.roundRect(a, b, corner);
            break;
        }
        case 0x0817:
        case 0x081A:
        case 0x0830: {
            // Stored last argument first: the end and start points, then the two corners of the
            // bounding box.
            const LogicalPoint end = point(in), start = point(in), b = point(in), a = point(in);
            const auto kind = r.function == 0x0817   ? MetafileCanvas::ArcKind::Arc
                              : r.function == 0x081A ? MetafileCanvas::ArcKind::Pie
                                                     : MetafileCanvas::ArcKind::Chord;
            canvas.arc(kind, a, b, start, end);
            break;
        }
        case 0x041F: {
            const std::uint32_t color = in.u32();
            canvas.setPixel(point(in), color);
            break;
        }
        case 0x02FA: {
            const std::uint16_t style = in.u16();
            const double width = in.i16();
            // The width is stored as a point, of which x is the pen's width; y is skipped to reach
            // the color.
            in.i16();
            canvas.addObject(PenSpec{style & 0x0Fu, std::abs(width), in.u32() & 0xFFFFFF});
            break;
        }
        case 0x02FC: {
            const std::uint16_t style = in.u16();
            const std::uint32_t color = in.u32();
            const auto brush = brushFromRecord(style, color, in.u16());
            // Later records name objects by their index in the order of creation, so a brush that
            // cannot be made still adds an empty object. Without it the indexes after it would
            // select the wrong objects.
            canvas.addObject(brush ? MetafileCanvas::Object{*brush} : MetafileCanvas::Object{});
            break;
        }
        case 0x0142: {
            // The DIB follows two 16-bit words, the style and the color usage.
            const auto dib = dibAt(r.params, 4);
            const auto brush = dib ? patternBrushFromDib(*dib) : std::nullopt;
            canvas.addObject(brush ? MetafileCanvas::Object{*brush} : MetafileCanvas::Object{});
            break;
        }
        case 0x00F7: case 0x01F9: case 0x02FB: case 0x06FF:  // palette, pattern, font, region
            // These kinds are not drawn, but each takes an index as the pens and brushes do.
            canvas.addObject({});
            break;
        case 0x012D: canvas.selectObject(in.u16()); break;
        case 0x01F0: canvas.deleteObject(in.u16()); break;
        case 0x0B41:
        case 0x0F43:
        case 0x0940: {
            const std::uint32_t rop = in.u32();
            if (r.function == 0x0F43) in.u16();  // color usage
            int sx = 0, sy = 0, sw = 0, sh = 0;
            if (r.function == 0x0940) {
                sy = in.i16(), sx = in.i16();
            } else {
                // The stretching records give the source size as well; 0x0940 has just the source
                // position and takes its size from the destination below.
                sh = in.i16(), sw = in.i16(), sy = in.i16(), sx = in.i16();
            }
            const std::size_t fixedWithDib = in.position() + (r.function == 0x0940 ? 8 : 8);
            // For 0x0940 the fixed part is 4 + 4 + 8 = 16 bytes. The form without a DIB has one
            // reserved word more, 18 in all, so only a longer record can hold a DIB.
            const bool withDib = r.params.size() > fixedWithDib + 2;
            if (!withDib) in.u16();  // reserved
            const double dh = in.i16(), dw = in.i16(), dy = in.i16(), dx = in.i16();
            if (r.function == 0x0940) sw = static_cast<int>(dw), sh = static_cast<int>(dh);
            if (!in.ok()) break;
            if (!withDib) {
                // Without a DIB the operation has no source, and the canvas gets just the
                // destination and the raster operation.
                canvas.stretchDib({dx, dy}, {dw, dh}, nullptr, {}, rop);
                break;
            }
            // The reader now stands just behind the fixed parameters, where the DIB starts. One
            // that cannot be decoded skips this record, and the following ones are still played.
            const auto dib = dibAt(r.params, in.position());
            if (dib)
                canvas.stretchDib({dx, dy}, {dw, dh}, &*dib,
                                  sourceRect(*dib, r.params, in.position(), sx, sy, sw, sh), rop);
            break;
        }
        default:
            break;  // not drawn: skipped by its size
    }
}

}  // namespace

std::optional<MetafilePicture> readWmf(std::span<const std::uint8_t> bytes) {
    const auto layout = layoutOf(bytes);
    if (!layout) return std::nullopt;
    MetafilePicture out;
    if (layout->placeable) {
        // A frame 2880 units wide at 1440 units per inch is 2 inches, so 192 pixels at 96 per
        // inch. A stored 0 is replaced by 1440, which also avoids dividing by it.
        const double inch = layout->unitsPerInch ? layout->unitsPerInch : 1440;
        out.natural = {static_cast<int>(std::abs(layout->right - layout->left) * 96 / inch),
                       static_cast<int>(std::abs(layout->bottom - layout->top) * 96 / inch)};
    } else {
        forEachRecord(bytes, layout->recordsAt, [&](const Record& r) {
            // This return leaves just the current record, so the walk goes on and the last window
            // extent in the file decides, one unit counting as one pixel. Extents may be negative
            // to mirror an axis, hence the absolute values.
            if (r.function != 0x020C || r.params.size() < 4) return;
            ByteReader in(r.params);
            const LogicalPoint e = point(in);
            out.natural = {static_cast<int>(std::abs(e.x)), static_cast<int>(std::abs(e.y))};
        });
    }
    out.bytes.assign(bytes.begin(), bytes.end());
    return out;
}

void playWmf(std::span<const std::uint8_t> bytes, gdi::DrawingContext& dc, const gdi::WideRect& device) {
    // The picture keeps its bytes but not their layout, so the layout is worked out again here.
    const auto layout = layoutOf(bytes);
    if (!layout) return;
    MetafileCanvas canvas(dc, device);
    canvas.useViewport(false);
    // A frame without width or height cannot serve as a window and is treated like a missing one.
    // The differences keep their sign, so a frame with right less than left gives a negative
    // extent.
    if (layout->placeable && layout->right != layout->left && layout->bottom != layout->top) {
        canvas.setWindowOrigin({double(layout->left), double(layout->top)});
        canvas.setWindowExtent({double(layout->right - layout->left), double(layout->bottom - layout->top)});
    } else {
        // No frame and, until a record sets one, no window: one unit is one pixel.
        canvas.setWindowExtent({static_cast<double>(device.width()), static_cast<double>(device.height())});
    }
    // The window is set before the first record is played, so the file's own window records can
    // replace or scale it.
    forEachRecord(bytes, layout->recordsAt, [&](const Record& r) { play(r, canvas); });
}

}  // namespace gravo::platform
