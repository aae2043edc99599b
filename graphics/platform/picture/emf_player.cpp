// Enhanced metafiles: a header record (the picture's frame in hundredths of a
// millimetre, the reference device's size in pixels and millimetres), then records
// of a type and a size in bytes. Logical coordinates reach the reference device
// through the records' own map mode, window and viewport; the frame on that device
// is mapped onto the picture's rectangle.
#include <cmath>

#include "platform/gdi/saturate.h"
#include "platform/picture/byte_reader.h"
#include "platform/picture/dib_decoder.h"
#include "platform/picture/emf_records.h"
#include "platform/picture/metafile_canvas.h"
#include "platform/picture/metafile_player.h"

namespace gravo::platform {

namespace {

// The header fields that sizing and placing the picture need. The two rectangles hold left, top,
// right, bottom, the pairs x before y; bounds counts in pixels of the reference device, frame in
// physical units.
struct EmfHeader {
    std::int32_t bounds[4] = {};
    std::int32_t frame[4] = {};  // 0.01 mm
    std::int32_t devicePixels[2] = {};
    std::int32_t deviceMillimetres[2] = {};
};

// Reads the fixed start of the file field by field and refuses it unless it opens with a header
// record of at least 88 bytes that fits in the data and carries the signature. Both readEmf and
// playEmf go through here, so the two accept the same files.
std::optional<EmfHeader> headerOf(std::span<const std::uint8_t> bytes) {
    ByteReader in(bytes);
    EmfHeader h;
    const auto type = static_cast<EmfRecord>(in.u32());
    const std::uint32_t size = in.u32();
    for (auto& v : h.bounds) v = in.i32();
    for (auto& v : h.frame) v = in.i32();
    const std::uint32_t signature = in.u32();
    if (!in.ok() || type != EmfRecord::Header || size < 88 || size > bytes.size() ||
        signature != 0x464D4520)
        return std::nullopt;
    // The fields between the signature and byte 72 are not needed. The two pairs read here fill
    // bytes 72 to 87, which is why a header under 88 bytes was refused above.
    in.seek(72);
    for (auto& v : h.devicePixels) v = in.i32();
    for (auto& v : h.deviceMillimetres) v = in.i32();
    if (!in.ok()) return std::nullopt;
    return h;
}

// A view into the file's bytes, not a copy: it is valid only while they are. Offsets stored inside
// a record count from the start of this span.
struct Record {
    EmfRecord type{};
    std::span<const std::uint8_t> bytes;  // the whole record, type and size included
};

// Walks the records from byte 0, so the header record is visited too, and so is the end record
// before the walk stops. Damaged data ends the walk quietly, and what was visited before it stays
// drawn.
template <class Visit>
void forEachRecord(std::span<const std::uint8_t> bytes, Visit visit) {
    std::size_t at = 0;
    while (at + 8 <= bytes.size()) {
        ByteReader in(bytes, at);
        const auto type = static_cast<EmfRecord>(in.u32());
        const std::uint32_t size = in.u32();
        // A size under 8 could not hold the type and size themselves, and 0 would keep the loop at
        // the same place forever. Comparing with the bytes left, rather than adding size to at,
        // cannot overflow.
        if (size < 8 || size % 4 != 0 || size > bytes.size() - at) return;
        visit(Record{type, bytes.subspan(at, size)});
        if (type == EmfRecord::EndOfFile) return;
        at += size;
    }
}

LogicalPoint pointl(ByteReader& in) {
    const double x = in.i32();
    const double y = in.i32();
    return {x, y};
}

// Reads count points of two 16-bit or two 32-bit numbers. A count that the rest of the record
// cannot hold gives an empty list.
std::vector<LogicalPoint> pointList(ByteReader& in, std::uint64_t count, bool small) {
    std::vector<LogicalPoint> out;
    // Checked before reserve, so that a wild count cannot ask for huge memory; dividing avoids the
    // overflow of count * 8. With 20 bytes left, 32-bit points may number 2, and a count of 3 is
    // turned away.
    if (count > in.remaining() / (small ? 4 : 8)) return out;
    out.reserve(count);
    for (std::uint64_t i = 0; i < count; ++i) {
        if (small) {
            const double x = in.i16();
            const double y = in.i16();
            out.push_back({x, y});
        } else {
            out.push_back(pointl(in));
        }
    }
    return out;
}

// The DIB a record carries at offsets of its own (header and bits), if they fit.
std::optional<RasterPicture> recordDib(std::span<const std::uint8_t> record, std::uint32_t offBmi,
                                       std::uint32_t cbBmi, std::uint32_t offBits, std::uint32_t cbBits) {
    // 12 bytes is the smallest DIB header. Each length is compared with what is left after its
    // offset, so no 32-bit sum can wrap here, and offBits + cbBits below is known to lie within
    // the record.
    if (cbBmi < 12 || offBmi > record.size() || cbBmi > record.size() - offBmi ||
        offBits > record.size() || cbBits > record.size() - offBits)
        return std::nullopt;
    DibDecodeOptions options;
    options.rowsAt = offBits;
    // The span is cut at the end of the bits but still starts at the record's first byte, so
    // offBmi and rowsAt keep their meaning as offsets into the record.
    auto dib = decodeDib(record.first(offBits + cbBits), offBmi, options);
    if (!dib) return std::nullopt;
    return std::move(dib->picture);
}

// Tells the row order from the header itself, since the decoded picture no longer shows it. A
// 12-byte core header has no signed height and is always bottom-up; in the larger ones the height
// follows the width, and a positive one means bottom-up.
bool bottomUpDib(std::span<const std::uint8_t> record, std::uint32_t offBmi) {
    ByteReader in(record, offBmi);
    if (in.u32() == 12) return true;
    in.u32();
    return in.i32() > 0;
}

// The source rectangle of a DIB transfer, y counting from the bottom of a bottom-up
// DIB. The record's numbers may be anything: the sums are held to int.
gdi::Rect dibSourceRect(std::span<const std::uint8_t> record, std::uint32_t offBmi, const RasterPicture& dib,
                        std::int64_t x, std::int64_t y, std::int64_t w, std::int64_t h) {
    // Turns y into a row counted from the top. For a bottom-up DIB 100 rows high, y = 10 and h =
    // 20 give top = 70, so rows 70 to 89 are taken. The callers pass 32-bit numbers, so the 64-bit
    // sums cannot overflow.
    const std::int64_t top = bottomUpDib(record, offBmi) ? dib.pixels.height() - (y + h) : y;
    return {gdi::saturate(x), gdi::saturate(top), gdi::saturate(x + w), gdi::saturate(top + h)};
}

// Polygon, Polyline and PolylineTo, with points of 32 or 16 bits.
void playPoints(const Record& r, MetafileCanvas& canvas) {
    using enum EmfRecord;
    ByteReader in(r.bytes, 8);
    in.skip(16);  // bounds
    const bool small = r.type == Polygon16 || r.type == Polyline16 || r.type == PolylineTo16;
    const auto pts = pointList(in, in.u32(), small);
    // A short record or a count that did not fit draws nothing, rather than part of the shape.
    if (!in.ok() || pts.empty()) return;
    if (r.type == Polygon || r.type == Polygon16) canvas.polygon(pts);
    else canvas.polyline(pts, r.type == PolylineTo || r.type == PolylineTo16);
}

// PolyPolygon and PolyPolyline: the point counts of each ring, then all the points.
void playRings(const Record& r, MetafileCanvas& canvas) {
    using enum EmfRecord;
    ByteReader in(r.bytes, 8);
    in.skip(16);  // bounds
    const std::uint32_t polys = in.u32();
    const std::uint32_t total = in.u32();
    // Each count takes 4 bytes, so this bounds the list of counts by the record's own length
    // before it is filled.
    if (polys > in.remaining() / 4) return;
    std::vector<std::uint32_t> counts;
    std::uint64_t sum = 0;
    // The sum is 64 bits wide so that large counts cannot wrap around to match total. Counts of 3
    // and 4 pass only with a total of 7.
    for (std::uint32_t i = 0; i < polys; ++i) sum += counts.emplace_back(in.u32());
    if (sum != total) return;
    const bool small = r.type == PolyPolyline16 || r.type == PolyPolygon16;
    std::vector<std::vector<LogicalPoint>> rings;
    // The rings' points lie one after another, so the same reader carries on from ring to ring in
    // the order of the counts.
    for (auto n : counts) rings.push_back(pointList(in, n, small));
    if (!in.ok()) return;
    if (r.type == PolyPolygon || r.type == PolyPolygon16) {
        // The rings of a polygon go over in one call, because the fill mode decides across all of
        // them together what is inside; lines have no such tie and go one by one.
        canvas.polyPolygon(rings);
    } else {
        for (const auto& ring : rings) canvas.polyline(ring);
    }
}

void playArc(const Record& r, MetafileCanvas& canvas) {
    ByteReader in(r.bytes, 8);
    // Declarators are evaluated left to right, so the points are read in file order: the two
    // corners of the ellipse's box, then the start and end. Reading them inside the call's
    // arguments would leave the order open.
    const LogicalPoint a = pointl(in), b = pointl(in), start = pointl(in), end = pointl(in);
    const auto kind = r.type == EmfRecord::Arc   ? MetafileCanvas::ArcKind::Arc
                      : r.type == EmfRecord::Pie ? MetafileCanvas::ArcKind::Pie
                                                 : MetafileCanvas::ArcKind::Chord;
    canvas.arc(kind, a, b, start, end);
}

// CreatePen: a cosmetic pen, its width in logical units.
void playCreatePen(const Record& r, MetafileCanvas& canvas) {
    ByteReader in(r.bytes, 8);
    const std::uint32_t slot = in.u32();
    const std::uint32_t style = in.u32();
    const double width = in.i32();
    // The width is stored as a point, of which x counts; y is read to reach the color behind it.
    in.i32();
    const gdi::ColorRef color = in.u32() & 0xFFFFFF;
    canvas.setObject(slot, PenSpec{penStyleFromRecord(style), std::abs(width), color});
}

// ExtCreatePen: only a geometric pen has a width of its own.
void playExtCreatePen(const Record& r, MetafileCanvas& canvas) {
    ByteReader in(r.bytes, 8);
    const std::uint32_t slot = in.u32();
    in.skip(16);  // the pattern DIB of the pen: drawn in its color
    const std::uint32_t style = in.u32();
    const double width = in.u32();
    in.u32();  // brush style
    const gdi::ColorRef color = in.u32() & 0xFFFFFF;
    const bool geometric = (style & 0x00010000) != 0;
    // Pens without the geometric bit get width 0, whatever number the record holds.
    canvas.setObject(slot, PenSpec{penStyleFromRecord(style), geometric ? width : 0, color});
}

// Sets the slot even when no brush could be made, then with a default Object, so that the index is
// still accounted for when later records name it.
void setBrush(MetafileCanvas& canvas, std::uint32_t slot, const std::optional<BrushSpec>& brush) {
    canvas.setObject(slot, brush ? MetafileCanvas::Object{*brush} : MetafileCanvas::Object{});
}

void playCreateBrush(const Record& r, MetafileCanvas& canvas) {
    ByteReader in(r.bytes, 8);
    const std::uint32_t slot = in.u32();
    const std::uint32_t style = in.u32();
    const std::uint32_t color = in.u32();
    setBrush(canvas, slot, brushFromRecord(style, color, in.u32()));
}

// CreateMonoBrush and CreateDibPatternBrush: the pattern is the record's DIB.
void playCreatePatternBrush(const Record& r, MetafileCanvas& canvas) {
    ByteReader in(r.bytes, 8);
    const std::uint32_t slot = in.u32();
    in.u32();  // color usage
    const std::uint32_t offBmi = in.u32(), cbBmi = in.u32(), offBits = in.u32(), cbBits = in.u32();
    // The offsets count from the record's start, so the whole record is passed on, not what the
    // reader has left. A DIB that cannot be decoded becomes an empty slot through setBrush.
    const auto dib = recordDib(r.bytes, offBmi, cbBmi, offBits, cbBits);
    setBrush(canvas, slot, dib ? patternBrushFromDib(*dib) : std::nullopt);
}

// BitBlt and StretchBlt: a raster operation on the destination, with a source DIB
// or (an operation without a source) none.
void playBlt(const Record& r, MetafileCanvas& canvas) {
    ByteReader in(r.bytes, 8);
    in.skip(16);  // bounds
    const LogicalPoint at = pointl(in), size = pointl(in);
    const auto rop = static_cast<gdi::RasterOp>(in.u32());
    const std::int32_t sx = in.i32(), sy = in.i32();
    in.skip(24 + 4 + 4);  // source transform, background color, usage
    const std::uint32_t offBmi = in.u32(), cbBmi = in.u32(), offBits = in.u32(), cbBits = in.u32();
    // A BitBlt record has no source size: the source is as large as the destination. The doubles
    // came from 32-bit integers, so converting them back is exact. StretchBlt has its own size
    // after the DIB's offsets.
    std::int32_t sw = static_cast<std::int32_t>(size.x), sh = static_cast<std::int32_t>(size.y);
    if (r.type == EmfRecord::StretchBlt) sw = in.i32(), sh = in.i32();
    if (!in.ok()) return;
    // No DIB header means an operation without a source, which is still drawn. A DIB that is
    // present but cannot be decoded is different: that record is skipped.
    if (cbBmi == 0) {
        canvas.stretchDib(at, size, nullptr, {}, rop);
        return;
    }
    if (const auto dib = recordDib(r.bytes, offBmi, cbBmi, offBits, cbBits)) {
        const gdi::Rect source = dibSourceRect(r.bytes, offBmi, *dib, sx, sy, sw, sh);
        canvas.stretchDib(at, size, &*dib, source, rop);
    }
}

// SetDibitsToDevice (copied at the source's size) and StretchDibits.
void playDibits(const Record& r, MetafileCanvas& canvas) {
    ByteReader in(r.bytes, 8);
    in.skip(16);  // bounds
    const LogicalPoint at = pointl(in);
    const std::int32_t sx = in.i32(), sy = in.i32(), sw = in.i32(), sh = in.i32();
    const std::uint32_t offBmi = in.u32(), cbBmi = in.u32(), offBits = in.u32(), cbBits = in.u32();
    in.u32();  // usage
    auto rop = gdi::RasterOp::SrcCopy;
    // The source's size serves as the destination's, in logical units, unless the record is a
    // StretchDibits, which brings its own operation and size.
    LogicalPoint size{double(sw), double(sh)};
    if (r.type == EmfRecord::StretchDibits) {
        rop = static_cast<gdi::RasterOp>(in.u32());
        size = pointl(in);
    }
    if (!in.ok()) return;
    if (const auto dib = recordDib(r.bytes, offBmi, cbBmi, offBits, cbBits)) {
        const gdi::Rect source = dibSourceRect(r.bytes, offBmi, *dib, sx, sy, sw, sh);
        canvas.stretchDib(at, size, &*dib, source, rop);
    }
}

// Sends one record to the canvas. State set by earlier records lives in the canvas, so records
// must come in file order.
void play(const Record& r, MetafileCanvas& canvas) {
    using enum EmfRecord;
    // Starts behind the type and size. The play functions open a reader of their own on the
    // record, so this one serves the cases handled right here.
    ByteReader in(r.bytes, 8);
    switch (r.type) {
        case SetWindowExtent: canvas.setWindowExtent(pointl(in)); break;
        case SetWindowOrigin: canvas.setWindowOrigin(pointl(in)); break;
        case SetViewportExtent: canvas.setViewportExtent(pointl(in)); break;
        case SetViewportOrigin: canvas.setViewportOrigin(pointl(in)); break;
        case SetMapMode: canvas.setMapMode(in.u32()); break;
        case SetBackgroundMode: canvas.setBackgroundMode(in.u32()); break;
        case SetPolyFillMode: canvas.setPolyFillMode(in.u32()); break;
        case SetRop2: canvas.setRop2(in.u32()); break;
        case SetTextColor: canvas.setTextColor(in.u32() & 0xFFFFFF); break;
        case SetBackgroundColor: canvas.setBackgroundColor(in.u32() & 0xFFFFFF); break;
        case MoveTo: canvas.moveTo(pointl(in)); break;
        case LineTo: canvas.lineTo(pointl(in)); break;
        case SaveState: canvas.save(); break;
        // Read as signed: the format names a saved state relative to the current one by a negative
        // number, -1 being the latest.
        case RestoreState: canvas.restore(in.i32()); break;
        case SetPixel: {
            // Read into a variable first, so that the point is taken before the color; as two
            // arguments of one call their order would not be fixed.
            const LogicalPoint p = pointl(in);
            canvas.setPixel(p, in.u32());
            break;
        }
        case Polygon: case Polyline: case PolylineTo:
        case Polygon16: case Polyline16: case PolylineTo16:
            playPoints(r, canvas);
            break;
        case PolyPolyline: case PolyPolygon: case PolyPolyline16: case PolyPolygon16:
            playRings(r, canvas);
            break;
        case Ellipse: case Rectangle: {
            const LogicalPoint a = pointl(in), b = pointl(in);
            if (r.type == Ellipse) canvas.ellipse(a, b); else canvas.rectangle(a, b);
            break;
        }
        case RoundRect: {
            const LogicalPoint a = pointl(in), b = pointl(in), corner = pointl(in);
            canvas.roundRect(a, b, corner);
            break;
        }
        case Arc: case Chord: case Pie: playArc(r, canvas); break;
        case SelectObject: canvas.selectObject(in.u32()); break;
        case DeleteObject: canvas.deleteObject(in.u32()); break;
        case CreatePen: playCreatePen(r, canvas); break;
        case ExtCreatePen: playExtCreatePen(r, canvas); break;
        case CreateBrush: playCreateBrush(r, canvas); break;
        case CreateMonoBrush: case CreateDibPatternBrush: playCreatePatternBrush(r, canvas); break;
        case CreatePalette: case CreateFont: case CreateColorSpace: case CreateColorSpaceWide:
            canvas.setObject(in.u32(), {});  // not drawn: slots only
            break;
        case BitBlt: case StretchBlt: playBlt(r, canvas); break;
        case SetDibitsToDevice: case StretchDibits: playDibits(r, canvas); break;
        default:
            break;  // not drawn: skipped by its size
    }
}

}  // namespace

// Checks the header and works out the natural size; the records themselves are not looked at until
// playEmf walks them.
std::optional<MetafilePicture> readEmf(std::span<const std::uint8_t> bytes) {
    const auto h = headerOf(bytes);
    if (!h) return std::nullopt;
    MetafilePicture out;
    // The differences are taken in double, as two 32-bit edges can lie further apart than an int
    // holds. The absolute value accepts a frame with its edges swapped.
    const double w = std::abs(double(h->frame[2]) - h->frame[0]), hh = std::abs(double(h->frame[3]) - h->frame[1]);
    // 2540 units of 0.01 mm make an inch, counted as 96 pixels: a frame 21000 wide gives 793.7,
    // cut to 793. Sides are capped at a million pixels.
    out.natural = {static_cast<int>(std::min(w * 96 / 2540, 1e6)), static_cast<int>(std::min(hh * 96 / 2540, 1e6))};
    out.bytes.assign(bytes.begin(), bytes.end());
    return out;
}

// Sets up the canvas from the header and then plays the records. The resolution and the reference
// frame are set first, as the records draw through them.
void playEmf(std::span<const std::uint8_t> bytes, gdi::DrawingContext& dc, const gdi::WideRect& device) {
    const auto h = headerOf(bytes);
    if (!h) return;
    MetafileCanvas canvas(dc, device);
    // Pixels per millimetre of the reference device: 1920 pixels over 480 mm give 4. When either
    // number is not positive, 96 pixels per inch stand in, about 3.78, which also avoids dividing
    // by zero.
    const double ppmmX = h->deviceMillimetres[0] > 0 && h->devicePixels[0] > 0
                             ? double(h->devicePixels[0]) / h->deviceMillimetres[0] : 96 / 25.4;
    const double ppmmY = h->deviceMillimetres[1] > 0 && h->devicePixels[1] > 0
                             ? double(h->devicePixels[1]) / h->deviceMillimetres[1] : 96 / 25.4;
    canvas.setDeviceResolution(ppmmX, ppmmY);
    // The frame (inclusive, 0.01 mm) on the reference device; without one, the bounds.
    // One past the last unit is summed in double: a frame may end at the largest int.
    if (h->frame[2] > h->frame[0] && h->frame[3] > h->frame[1]) {
        // Hundredths of a millimetre become device pixels: at 4 pixels per millimetre, a right
        // edge of 2539 ends at 2540 * 4 / 100 = 101.6.
        canvas.setReferenceFrame(h->frame[0] * ppmmX / 100, h->frame[1] * ppmmY / 100,
                                 (h->frame[2] + 1.0) * ppmmX / 100, (h->frame[3] + 1.0) * ppmmY / 100);
    } else {
        // The bounds are in device pixels already, so they are not scaled; they are inclusive as
        // well, hence the added 1.
        canvas.setReferenceFrame(h->bounds[0], h->bounds[1], h->bounds[2] + 1.0, h->bounds[3] + 1.0);
    }
    forEachRecord(bytes, [&](const Record& r) { play(r, canvas); });
}

}  // namespace gravo::platform
