// Enhanced metafiles: a header record (the picture's frame in hundredths of a
// millimetre, the reference device's size in pixels and millimetres), then records
// of a type and a size in bytes. Logical coordinates reach the reference device
// through the records' own map mode, window and viewport; the frame on that device
// is mapped onto the picture's rectangle.
#include <cmath>

#include "platform/gdi/saturate.h"
#include "platform/picture/byte_reader.h"
#include "platform/picture/dib_decoder.h"
#include "platform/picture/metafile_canvas.h"
#include "platform/picture/metafile_player.h"

namespace gravo::platform {

namespace {

// Numbers exactly as the file gives them: headerOf checks only the type, size and signature, so
// extents here may be zero, reversed or negative, and whoever uses them has to test for that.
struct EmfHeader {
    // Left, top, right, bottom in reference device pixels, with right and bottom inclusive;
    // playEmf uses them only when the frame is empty or reversed.
    std::int32_t bounds[4] = {};
    std::int32_t frame[4] = {};  // 0.01 mm
    std::int32_t devicePixels[2] = {};
    std::int32_t deviceMillimetres[2] = {};
};

// Fields are read in stored order and in.ok() is asked afterwards. The minimum of 88 bytes is what
// the last fields need: they start at 72 and take four 4-byte numbers, 72 + 16 = 88.
std::optional<EmfHeader> headerOf(std::span<const std::uint8_t> bytes) {
    ByteReader in(bytes);
    EmfHeader h;
    const std::uint32_t type = in.u32();
    const std::uint32_t size = in.u32();
    for (auto& v : h.bounds) v = in.i32();
    for (auto& v : h.frame) v = in.i32();
    const std::uint32_t signature = in.u32();
    if (!in.ok() || type != 1 || size < 88 || size > bytes.size() || signature != 0x464D4520)
        return std::nullopt;
    // The reader stands at 44 here (8 + 16 + 16 + 4); the 28 bytes up to the device sizes are not
    // used for drawing.
    in.seek(72);
    for (auto& v : h.devicePixels) v = in.i32();
    for (auto& v : h.deviceMillimetres) v = in.i32();
    if (!in.ok()) return std::nullopt;
    return h;
}

// A view into the caller's bytes, valid as long as they are. It starts at the type field because
// the DIB offsets inside a record count from there.
struct Record {
    std::uint32_t type = 0;
    std::span<const std::uint8_t> bytes;  // the whole record, type and size included
};

// Stops quietly at the first record whose size cannot be right; the records visited before it stay
// drawn. The header is visited too and falls into play's default case.
template <class Visit>
void forEachRecord(std::span<const std::uint8_t> bytes, Visit visit) {
    std::size_t at = 0;
    while (at + 8 <= bytes.size()) {
        ByteReader in(bytes, at);
        const std::uint32_t type = in.u32();
        const std::uint32_t size = in.u32();
        // A size below 8 could leave the walk standing still or land it inside the same record.
        // The subtraction cannot wrap, since the loop condition keeps at below bytes.size().
        if (size < 8 || size % 4 != 0 || size > bytes.size() - at) return;
        visit(Record{type, bytes.subspan(at, size)});
        if (type == 14) return;  // end of file
        at += size;
    }
}

// A double holds each 32-bit coordinate exactly, so a case may cast one back to an integer without
// loss.
LogicalPoint pointl(ByteReader& in) {
    const double x = in.i32();
    const double y = in.i32();
    return {x, y};
}

// The count is held against the bytes left before anything is reserved, so a made-up count costs
// no memory: 40 bytes allow 10 small points or 5 wide ones. A count that does not fit gives an
// empty list and leaves the reader where it was.
std::vector<LogicalPoint> pointList(ByteReader& in, std::uint64_t count, bool small) {
    std::vector<LogicalPoint> out;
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
    // Each length is compared with what is left after its offset, because a 32-bit sum could wrap:
    // 0xFFFFFFF0 + 0x20 is 0x10. Passing this test also keeps offBits + cbBits below within the
    // record.
    if (cbBmi < 12 || offBmi > record.size() || cbBmi > record.size() - offBmi ||
        offBits > record.size() || cbBits > record.size() - offBits)
        return std::nullopt;
    DibDecodeOptions options;
    // The rows need not follow the header directly, so their place is given explicitly. It counts
    // from the record's start, as offBmi does, which is why the span handed over starts there too.
    options.rowsAt = offBits;
    auto dib = decodeDib(record.first(offBits + cbBits), offBmi, options);
    if (!dib) return std::nullopt;
    return std::move(dib->picture);
}

// A 12-byte header has an unsigned height and is thus bottom-up. In the longer ones the height is
// signed and follows the width, which is read only to get past it.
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
    // In a bottom-up DIB 100 rows high, y = 10 and h = 20 give top = 100 - 30 = 70, so rows 70 to
    // 90. A negative h leaves top greater than bottom, which keeps the flip.
    const std::int64_t top = bottomUpDib(record, offBmi) ? dib.pixels.height() - (y + h) : y;
    return {gdi::saturate(x), gdi::saturate(top), gdi::saturate(x + w), gdi::saturate(top + h)};
}

// Each record gets a reader of its own, placed after type and size, so a case that breaks off
// early cannot shift the next record. What lasts from one record to the next is kept in the
// canvas. Fields must be read in stored order, even those that are thrown away.
void play(const Record& r, MetafileCanvas& canvas) {
    ByteReader in(r.bytes, 8);
    switch (r.type) {
        case 9: canvas.setWindowExtent(pointl(in)); break;
        case 10: canvas.setWindowOrigin(pointl(in)); break;
        case 11: canvas.setViewportExtent(pointl(in)); break;
        case 12: canvas.setViewportOrigin(pointl(in)); break;
        case 17: canvas.setMapMode(in.u32()); break;
        case 18: canvas.setBackgroundMode(in.u32()); break;
        case 19: canvas.setPolyFillMode(in.u32()); break;
        case 20: canvas.setRop2(in.u32()); break;
        case 24: canvas.setTextColor(in.u32() & 0xFFFFFF); break;
        case 25: canvas.setBackgroundColor(in.u32() & 0xFFFFFF); break;
        case 27: canvas.moveTo(pointl(in)); break;
        case 54: canvas.lineTo(pointl(in)); break;
        case 33: canvas.save(); break;
        case 34: canvas.restore(in.i32()); break;
        case 15: {
            // Read in a statement of its own: the order in which call arguments are evaluated is
            // not fixed, and the point stands before the color.
            const LogicalPoint p = pointl(in);
            canvas.setPixel(p, in.u32());
            break;
        }
        case 3: case 4: case 6: case 86: case 87: case 89: {
            in.skip(16);  // bounds
            // Types from 86 on store their points as 16-bit pairs, the lower ones as 32-bit pairs.
            const bool small = r.type >= 86;
            const auto pts = pointList(in, in.u32(), small);
            if (!in.ok() || pts.empty()) break;
            // Types 6 and 89 are the PolylineTo records, which continue from the current position;
            // the flag passes that on.
            if (r.type == 3 || r.type == 86) canvas.polygon(pts);
            else canvas.polyline(pts, r.type == 6 || r.type == 89);
            break;
        }
        case 7: case 8: case 90: case 91: {
            in.skip(16);
            const std::uint32_t polys = in.u32();
            const std::uint32_t total = in.u32();
            // Each polygon needs a 4-byte count, so this bounds the loop and the vector by the
            // record's own size.
            if (polys > in.remaining() / 4) break;
            std::vector<std::uint32_t> counts;
            // 64 bits wide, so that 32-bit counts cannot wrap around to match total by accident.
            std::uint64_t sum = 0;
            for (std::uint32_t i = 0; i < polys; ++i) sum += counts.emplace_back(in.u32());
            if (sum != total) break;
            const bool small = r.type >= 90;
            std::vector<std::vector<LogicalPoint>> rings;
            for (auto n : counts) rings.push_back(pointList(in, n, small));
            if (!in.ok()) break;
            // Filled rings go over in one call because the fill mode decides across all of them
            // what is a hole; open lines do not affect each other and are drawn one by one.
            if (r.type == 8 || r.type == 91) {
                canvas.polyPolygon(rings);
            } else {
                for (const auto& ring : rings) canvas.polyline(ring);
            }
            break;
        }
        case 42: case 43: {
            const LogicalPoint a = pointl(in), b = pointl(in);
            if (r.type == 42) canvas.ellipse(a, b); else canvas.rectangle(a, b);
            break;
        }
        case 44: {
            const LogicalPoint a = pointl(in), b = pointl(in), corner = pointl(in);
            canvas.roundRect(a, b, corner);
            break;
        }
        case 45: case 46: case 47: {
            const LogicalPoint a = pointl(in), b = pointl(in), start = pointl(in), end = pointl(in);
            const auto kind = r.type == 45   ? MetafileCanvas::ArcKind::Arc
                              : r.type == 47 ? MetafileCanvas::ArcKind::Pie
                                             : MetafileCanvas::ArcKind::Chord;
            canvas.arc(kind, a, b, start, end);
            break;
        }
        case 37: canvas.selectObject(in.u32()); break;
        case 40: canvas.deleteObject(in.u32()); break;
        case 38: {
            const std::uint32_t slot = in.u32();
            const std::uint32_t style = in.u32();
            // The width is stored as a point of which only x counts; y is read to reach the color
            // behind it.
            const double width = in.i32();
            in.i32();
            canvas.setObject(slot, PenSpec{style & 0x0F, std::abs(width), in.u32() & 0xFFFFFF});
            break;
        }
        case 95: {
            const std::uint32_t slot = in.u32();
            in.skip(16);  // the pattern DIB of the pen: drawn in its color
            const std::uint32_t style = in.u32();
            const double width = in.u32();
            in.u32();  // brush style
            const std::uint32_t color = in.u32();
            // A cosmetic pen's width is not in logical units, so it is passed as 0 instead of
            // being scaled with the picture.
            const bool geometric = (style & 0x00010000) != 0;
            canvas.setObject(slot, PenSpec{style & 0x0F, geometric ? width : 0, color & 0xFFFFFF});
            break;
        }
        case 39: {
            const std::uint32_t slot = in.u32();
            const std::uint32_t style = in.u32();
            const std::uint32_t color = in.u32();
            const auto brush = brushFromRecord(style, color, in.u32());
            // The slot is set even when no brush can be made, then to an empty object.
            canvas.setObject(slot, brush ? MetafileCanvas::Object{*brush} : MetafileCanvas::Object{});
            break;
        }
        case 93: case 94: {
            const std::uint32_t slot = in.u32();
            in.u32();  // color usage
            const std::uint32_t offBmi = in.u32(), cbBmi = in.u32(), offBits = in.u32(), cbBits = in.u32();
            const auto dib = recordDib(r.bytes, offBmi, cbBmi, offBits, cbBits);
            const auto brush = dib ? patternBrushFromDib(*dib) : std::nullopt;
            canvas.setObject(slot, brush ? MetafileCanvas::Object{*brush} : MetafileCanvas::Object{});
            break;
        }
        case 49: case 82: case 99: case 122:  // palette, font, color spaces: slots only
            canvas.setObject(in.u32(), {});
            break;
        case 76: case 77: {
            in.skip(16);
            const LogicalPoint at = pointl(in), size = pointl(in);
            const std::uint32_t rop = in.u32();
            const std::int32_t sx = in.i32(), sy = in.i32();
            in.skip(24 + 4 + 4);  // source transform, background color, usage
            const std::uint32_t offBmi = in.u32(), cbBmi = in.u32(), offBits = in.u32(), cbBits = in.u32();
            // Type 76 has no source size and copies one to one, so the destination's size serves.
            // Type 77 keeps its own at the very end, hence the read after the offsets.
            std::int32_t sw = static_cast<std::int32_t>(size.x), sh = static_cast<std::int32_t>(size.y);
            if (r.type == 77) sw = in.i32(), sh = in.i32();
            if (!in.ok()) break;
            // No DIB is a valid record: the raster operation then works without a source, for
            // instance filling with the brush. A DIB that is present but does not decode draws
            // nothing.
            if (cbBmi == 0) {
                canvas.stretchDib(at, size, nullptr, {}, rop);
                break;
            }
            if (const auto dib = recordDib(r.bytes, offBmi, cbBmi, offBits, cbBits)) {
                canvas.stretchDib(at, size, &*dib, dibSourceRect(r.bytes, offBmi, *dib, sx, sy, sw, sh), rop);
            }
            break;
        }
        case 80: case 81: {
            in.skip(16);
            const LogicalPoint at = pointl(in);
            const std::int32_t sx = in.i32(), sy = in.i32(), sw = in.i32(), sh = in.i32();
            const std::uint32_t offBmi = in.u32(), cbBmi = in.u32(), offBits = in.u32(), cbBits = in.u32();
            in.u32();  // usage
            // Type 80 names neither an operation nor a destination size: it is a plain copy at the
            // source's size. Type 81 brings both after the usage field.
            std::uint32_t rop = 0x00CC0020;
            LogicalPoint size{double(sw), double(sh)};
            if (r.type == 81) {
                rop = in.u32();
                size = pointl(in);
            }
            if (!in.ok()) break;
            if (const auto dib = recordDib(r.bytes, offBmi, cbBmi, offBits, cbBits)) {
                canvas.stretchDib(at, size, &*dib, dibSourceRect(r.bytes, offBmi, *dib, sx, sy, sw, sh), rop);
            }
            break;
        }
        default:
            break;  // not drawn: skipped by its size
    }
}

}  // namespace

// Only the header is checked here; damage in the records shows up when they are played. The bytes
// are copied, so the result does not depend on the caller's buffer.
std::optional<MetafilePicture> readEmf(std::span<const std::uint8_t> bytes) {
    const auto h = headerOf(bytes);
    if (!h) return std::nullopt;
    MetafilePicture out;
    const double w = std::abs(double(h->frame[2]) - h->frame[0]), hh = std::abs(double(h->frame[3]) - h->frame[1]);
    // An inch is 2540 hundredths of a millimetre, so a frame 5080 wide becomes 192 pixels at 96
    // per inch. The cap keeps the cast within int.
    out.natural = {static_cast<int>(std::min(w * 96 / 2540, 1e6)), static_cast<int>(std::min(hh * 96 / 2540, 1e6))};
    out.bytes.assign(bytes.begin(), bytes.end());
    return out;
}

void playEmf(std::span<const std::uint8_t> bytes, gdi::DrawingContext& dc, const gdi::WideRect& device) {
    const auto h = headerOf(bytes);
    if (!h) return;
    MetafileCanvas canvas(dc, device);
    // Pixels per millimetre, for each axis on its own: 1920 pixels over 480 mm give 4. Sizes that
    // are not positive fall back to 96 per inch, about 3.78.
    const double ppmmX = h->deviceMillimetres[0] > 0 && h->devicePixels[0] > 0
                             ? double(h->devicePixels[0]) / h->deviceMillimetres[0] : 96 / 25.4;
    const double ppmmY = h->deviceMillimetres[1] > 0 && h->devicePixels[1] > 0
                             ? double(h->devicePixels[1]) / h->deviceMillimetres[1] : 96 / 25.4;
    canvas.setDeviceResolution(ppmmX, ppmmY);
    // The frame (inclusive, 0.01 mm) on the reference device; without one, the bounds.
    if (h->frame[2] > h->frame[0] && h->frame[3] > h->frame[1]) {
        // With 4 pixels per millimetre, a frame from 0 to 9999 ends at 10000 * 4 / 100 = 400
        // pixels.
        canvas.setReferenceFrame(h->frame[0] * ppmmX / 100, h->frame[1] * ppmmY / 100,
                                 (h->frame[2] + 1) * ppmmX / 100, (h->frame[3] + 1) * ppmmY / 100);
    } else {
        canvas.setReferenceFrame(h->bounds[0], h->bounds[1], h->bounds[2] + 1.0, h->bounds[3] + 1.0);
    }
    forEachRecord(bytes, [&](const Record& r) { play(r, canvas); });
}

}  // namespace gravo::platform
