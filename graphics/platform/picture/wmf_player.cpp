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
#include "platform/picture/wmf_records.h"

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

struct Record {
    WmfRecord function{};
    std::span<const std::uint8_t> params;
};

// Calls visit for each record until the end record or the first one that does not
// fit.
template <class Visit>
void forEachRecord(std::span<const std::uint8_t> bytes, std::size_t at, Visit visit) {
    while (at + 6 <= bytes.size()) {
        ByteReader in(bytes, at);
        const std::uint64_t size = std::uint64_t{in.u32()} * 2;
        const auto function = static_cast<WmfRecord>(in.u16());
        if (size < 6 || size > bytes.size() - at || function == WmfRecord::EndOfFile) return;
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

// PolyPolygon: the number of rings, the point count of each, then all the points.
void playPolyPolygon(const Record& r, MetafileCanvas& canvas) {
    ByteReader in(r.params);
    const std::uint16_t count = in.u16();
    std::vector<std::uint16_t> sizes;
    for (int i = 0; i < count && in.ok(); ++i) sizes.push_back(in.u16());
    std::vector<std::vector<LogicalPoint>> rings;
    for (auto n : sizes) rings.push_back(points(in, n));
    if (in.ok()) canvas.polyPolygon(rings);
}

void playArc(const Record& r, MetafileCanvas& canvas) {
    ByteReader in(r.params);
    const LogicalPoint end = point(in), start = point(in), b = point(in), a = point(in);
    const auto kind = r.function == WmfRecord::Arc   ? MetafileCanvas::ArcKind::Arc
                      : r.function == WmfRecord::Pie ? MetafileCanvas::ArcKind::Pie
                                                     : MetafileCanvas::ArcKind::Chord;
    canvas.arc(kind, a, b, start, end);
}

void addBrush(MetafileCanvas& canvas, const std::optional<BrushSpec>& brush) {
    canvas.addObject(brush ? MetafileCanvas::Object{*brush} : MetafileCanvas::Object{});
}

// DibBitBlt (copied at the destination's size), DibStretchBlt and StretchDib: a
// raster operation, the source and destination rectangles, then the DIB, which an
// operation without a source leaves out (with a reserved word in its place).
void playDibTransfer(const Record& r, MetafileCanvas& canvas) {
    ByteReader in(r.params);
    const auto rop = static_cast<gdi::RasterOp>(in.u32());
    if (r.function == WmfRecord::StretchDib) in.u16();  // color usage
    int sx = 0, sy = 0, sw = 0, sh = 0;
    if (r.function == WmfRecord::DibBitBlt) {
        sy = in.i16(), sx = in.i16();
    } else {
        sh = in.i16(), sw = in.i16(), sy = in.i16(), sx = in.i16();
    }
    // Without a DIB, a reserved word and the destination end the record.
    const bool withDib = r.params.size() > in.position() + 10;
    if (!withDib) in.u16();  // reserved
    const double dh = in.i16(), dw = in.i16(), dy = in.i16(), dx = in.i16();
    if (r.function == WmfRecord::DibBitBlt) sw = static_cast<int>(dw), sh = static_cast<int>(dh);
    if (!in.ok()) return;
    if (!withDib) {
        canvas.stretchDib({dx, dy}, {dw, dh}, nullptr, {}, rop);
        return;
    }
    if (const auto dib = dibAt(r.params, in.position()))
        canvas.stretchDib({dx, dy}, {dw, dh}, &*dib,
                          sourceRect(*dib, r.params, in.position(), sx, sy, sw, sh), rop);
}

void play(const Record& r, MetafileCanvas& canvas) {
    using enum WmfRecord;
    ByteReader in(r.params);
    switch (r.function) {
        case SetBackgroundColor: canvas.setBackgroundColor(in.u32() & 0xFFFFFF); break;
        case SetBackgroundMode: canvas.setBackgroundMode(in.u16()); break;
        case SetMapMode: canvas.setMapMode(in.u16()); break;
        case SetRop2: canvas.setRop2(in.u16()); break;
        case SetPolyFillMode: canvas.setPolyFillMode(in.u16()); break;
        case SetTextColor: canvas.setTextColor(in.u32() & 0xFFFFFF); break;
        case SetWindowOrigin: canvas.setWindowOrigin(point(in)); break;
        case SetWindowExtent: canvas.setWindowExtent(point(in)); break;
        case OffsetWindowOrigin: canvas.offsetWindowOrigin(point(in)); break;
        case ScaleWindowExtent: {
            const double yDen = in.i16(), yNum = in.i16(), xDen = in.i16(), xNum = in.i16();
            canvas.scaleWindowExtent(xNum, xDen, yNum, yDen);
            break;
        }
        case SaveState: canvas.save(); break;
        case RestoreState: canvas.restore(in.i16()); break;
        case MoveTo: canvas.moveTo(point(in)); break;
        case LineTo: canvas.lineTo(point(in)); break;
        case Polyline:
        case Polygon: {
            const auto pts = points(in, in.u16());
            if (r.function == Polyline) canvas.polyline(pts); else canvas.polygon(pts);
            break;
        }
        case PolyPolygon: playPolyPolygon(r, canvas); break;
        case Rectangle:
        case Ellipse: {
            const LogicalPoint b = point(in), a = point(in);
            if (r.function == Rectangle) canvas.rectangle(a, b); else canvas.ellipse(a, b);
            break;
        }
        case RoundRect: {
            const LogicalPoint corner = point(in), b = point(in), a = point(in);
            canvas.roundRect(a, b, corner);
            break;
        }
        case Arc: case Pie: case Chord: playArc(r, canvas); break;
        case SetPixel: {
            const std::uint32_t color = in.u32();
            canvas.setPixel(point(in), color);
            break;
        }
        case CreatePen: {
            const std::uint16_t style = in.u16();
            const double width = in.i16();
            in.i16();
            const gdi::ColorRef color = in.u32() & 0xFFFFFF;
            canvas.addObject(PenSpec{penStyleFromRecord(style), std::abs(width), color});
            break;
        }
        case CreateBrush: {
            const std::uint16_t style = in.u16();
            const std::uint32_t color = in.u32();
            addBrush(canvas, brushFromRecord(style, color, in.u16()));
            break;
        }
        case CreateDibPatternBrush: {
            const auto dib = dibAt(r.params, 4);
            addBrush(canvas, dib ? patternBrushFromDib(*dib) : std::nullopt);
            break;
        }
        case CreatePalette: case CreatePatternBrush: case CreateFont: case CreateRegion:
            canvas.addObject({});  // not drawn: slots only
            break;
        case SelectObject: canvas.selectObject(in.u16()); break;
        case DeleteObject: canvas.deleteObject(in.u16()); break;
        case DibBitBlt: case DibStretchBlt: case StretchDib: playDibTransfer(r, canvas); break;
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
        const double inch = layout->unitsPerInch ? layout->unitsPerInch : 1440;
        out.natural = {static_cast<int>(std::abs(layout->right - layout->left) * 96 / inch),
                       static_cast<int>(std::abs(layout->bottom - layout->top) * 96 / inch)};
    } else {
        forEachRecord(bytes, layout->recordsAt, [&](const Record& r) {
            if (r.function != WmfRecord::SetWindowExtent || r.params.size() < 4) return;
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
