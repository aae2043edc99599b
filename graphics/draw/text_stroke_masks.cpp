// Drawing stroked glyphs into masks with the drawing layer's own pen, and the
// process-wide store of the masks made so far.
#include "draw/text_stroke_masks.h"

#include <algorithm>
#include <map>
#include <mutex>
#include <tuple>

#include "platform/gdi/drawing_context.h"

namespace gravo::draw::text {
namespace {

// Past this a glyph's mask is not kept, nor more than this many sets of masks or
// bytes of runs in all (older sets are dropped all at once).
constexpr int kMaxMaskSide = 256;
constexpr std::size_t kMaxSets = 16;
constexpr std::size_t kMaxBytes = std::size_t{16} << 20;

using Key = std::tuple<int, std::int64_t, std::int64_t, std::int64_t, std::int64_t, int>;

// Calls stroke(points) for each stroke of glyph c, in pixels from the glyph's origin.
template <class StrokeFn>
void glyphStrokes(const fonts::StrokeFontData& font, unsigned char c, const StrokeScale& scale,
                  StrokeFn&& stroke) {
    const auto& g = strokeGlyph(font, c);
    const auto coords = font.points.subspan(std::size_t{g.first} * 2, std::size_t{g.count} * 2);
    std::vector<gdi::Point> points;
    for (std::size_t k = 0; k + 1 < coords.size(); k += 2) {
        if (coords[k] == fonts::kPenUp) {
            if (!points.empty()) stroke(points);
            points.clear();
            continue;
        }
        points.push_back({static_cast<int>(scale.x.of(coords[k] - g.left)),
                          static_cast<int>(scale.y.of(coords[k + 1] - kTopLine))});
    }
    if (!points.empty()) stroke(points);
}

// The glyph drawn on a bitmap of its own and packed into bits; false when too large.
bool drawMask(const fonts::StrokeFontData& font, unsigned char c, const StrokeScale& scale,
              int penWidth, StrokeMask& out) {
    int left = 0, top = 0, right = -1, bottom = -1;
    bool any = false;
    glyphStrokes(font, c, scale, [&](const std::vector<gdi::Point>& points) {
        for (const gdi::Point& p : points) {
            left = any ? std::min(left, p.x) : p.x;
            right = any ? std::max(right, p.x) : p.x;
            top = any ? std::min(top, p.y) : p.y;
            bottom = any ? std::max(bottom, p.y) : p.y;
            any = true;
        }
    });
    if (!any) return true;  // no ink
    const int margin = penWidth;
    const std::int64_t w = std::int64_t{right} - left + 1 + 2 * margin;
    const std::int64_t h = std::int64_t{bottom} - top + 1 + 2 * margin;
    if (w > kMaxMaskSide || h > kMaxMaskSide) return false;
    auto bitmap = gdi::Bitmap::create(static_cast<int>(w), static_cast<int>(h));
    if (!bitmap) return false;
    gdi::DrawingContext dc;
    dc.select(*bitmap);
    dc.select(gdi::Pen::geometric(0x00FFFFFF, penWidth, {}));
    dc.setViewportOrigin({margin - left, margin - top});
    glyphStrokes(font, c, scale, [&](const std::vector<gdi::Point>& points) {
        if (points.size() == 1) {
            const gdi::Point dot[] = {points[0], points[0]};
            dc.polyline(dot);
        } else {
            dc.polyline(points);
        }
    });
    // Trim to the ink and pack it, row by row.
    const gdi::PixelView view = bitmap->pixels();
    int inkLeft = view.width, inkTop = view.height, inkRight = 0, inkBottom = 0;
    for (int y = 0; y < view.height; ++y)
        for (int x = 0; x < view.width; ++x)
            if (view.row(y)[x] != 0) {
                inkLeft = std::min(inkLeft, x);
                inkRight = std::max(inkRight, x + 1);
                inkTop = std::min(inkTop, y);
                inkBottom = std::max(inkBottom, y + 1);
            }
    if (inkRight <= inkLeft) return true;
    out.offset = {left - margin + inkLeft, top - margin + inkTop};
    out.width = inkRight - inkLeft;
    out.height = inkBottom - inkTop;
    const int stride = (out.width + 7) / 8;
    std::vector<std::uint8_t> bits(static_cast<std::size_t>(stride) * static_cast<std::size_t>(out.height));
    for (int y = 0; y < out.height; ++y)
        for (int x = 0; x < out.width; ++x)
            if (view.row(inkTop + y)[inkLeft + x] != 0)
                bits[static_cast<std::size_t>(y * stride + x / 8)] |= static_cast<std::uint8_t>(0x80u >> (x % 8));
    out.upright = gdi::glyphRuns({bits, out.width, stride}, 1, gdi::Turn::Upright);
    out.turned = gdi::glyphRuns({bits, out.width, stride}, 1, gdi::Turn::QuarterCounterClockwise);
    return true;
}

std::shared_ptr<const StrokeMasks> makeMasks(int font, const StrokeScale& scale, int penWidth) {
    auto masks = std::make_shared<StrokeMasks>();
    const auto& data = strokeFont(font);
    for (int c = fonts::kFirstStrokeChar; c <= fonts::kLastStrokeChar; ++c) {
        if (!drawMask(data, static_cast<unsigned char>(c), scale, penWidth,
                      (*masks)[static_cast<std::size_t>(c - fonts::kFirstStrokeChar)]))
            return nullptr;
    }
    return masks;
}

std::size_t bytesOf(const StrokeMasks* masks) {
    std::size_t bytes = sizeof(StrokeMasks);
    if (masks)
        for (const StrokeMask& m : *masks)
            bytes += (m.upright.runs.size() + m.turned.runs.size()) * sizeof(gdi::InkRun);
    return bytes;
}

}  // namespace

std::shared_ptr<const StrokeMasks> strokeMasks(int font, const StrokeScale& scale, int penWidth) {
    static std::mutex mutex;
    static std::map<Key, std::shared_ptr<const StrokeMasks>> sets;
    static std::size_t held = 0;  // bytes of the sets
    // Sizes that cannot fit are known without drawing: the font's ink spans about
    // 40 units each way.
    if (scale.x.of(40) > kMaxMaskSide || scale.y.of(40) > kMaxMaskSide || penWidth > kMaxMaskSide / 4)
        return nullptr;
    const Key key{font, scale.x.num, scale.x.den, scale.y.num, scale.y.den, penWidth};
    std::lock_guard lock(mutex);
    if (const auto found = sets.find(key); found != sets.end()) return found->second;
    auto made = makeMasks(font, scale, penWidth);
    const std::size_t bytes = bytesOf(made.get());
    if (sets.size() >= kMaxSets || held + bytes > kMaxBytes) {
        sets.clear();
        held = 0;
    }
    sets.emplace(key, made);
    held += bytes;
    return made;
}

void placeStrokeGlyphs(const Style& style, const gdi::Rect& box, std::string_view s,
                       const StrokeMasks& masks, std::vector<gdi::PlacedRuns>& out) {
    const auto& font = strokeFont(style.settings.font);
    const StrokeScale scale = strokeScale(style);
    const bool vertical = style.settings.direction == VERT_DIR;
    out.reserve(s.size());
    std::int64_t pen = 0;  // font units from the start of the text
    for (const char c : s) {
        const auto& g = strokeGlyph(font, static_cast<unsigned char>(c));
        const auto index = static_cast<std::size_t>(&g - font.glyphs.data());
        const StrokeMask& m = masks[index];
        const std::int64_t u0 = scale.x.of(pen);
        pen += g.right - g.left;
        if (m.width == 0) continue;
        // Turned, the mask's left column lands at the bottom, its top row at the left.
        const gdi::Point topLeft =
            vertical ? gdi::Point{saturate(std::int64_t{box.left} + m.offset.y),
                                  saturate(std::int64_t{box.bottom} - u0 - m.offset.x - m.width)}
                     : gdi::Point{saturate(std::int64_t{box.left} + u0 + m.offset.x),
                                  saturate(std::int64_t{box.top} + m.offset.y)};
        out.push_back({topLeft, (vertical ? m.turned : m.upright).view()});
    }
}

}  // namespace gravo::draw::text
