// Text geometry: font metrics at a style's size, justification, glyph places.
#include "draw/text_layout.h"

#include <cmath>
#include <vector>

#include "draw/int_range.h"

namespace gravo::draw::text {
namespace {

// Stroked glyphs in font units: capitals stand from y = -12 to the baseline y = 9.
constexpr int kCapTop = -12;
constexpr int kCapHeight = 21;

const fonts::StrokeFontData& strokeFont(int font) {
    return fonts::kStrokeFonts[static_cast<std::size_t>(font - TRIPLEX_FONT)];
}

// How much smaller than the others a font is at the same charsize.
double naturalScale(int font) {
    return font == SMALL_FONT ? 0.5 : 1.0;
}

int roundToInt(double v) {
    return static_cast<int>(std::floor(v + 0.5));
}

std::int64_t strokeUnits(const fonts::StrokeFontData& font, std::string_view s) {
    std::int64_t units = 0;
    for (const char c : s) {
        const auto& g = strokeGlyph(font, static_cast<unsigned char>(c));
        units += g.right - g.left;
    }
    return units;
}

}  // namespace

const fonts::BitmapGlyph& bitmapGlyph(unsigned char c) {
    return fonts::kDefaultFont[c];
}

const fonts::StrokeGlyph& strokeGlyph(const fonts::StrokeFontData& font, unsigned char c) {
    const int index = c >= fonts::kFirstStrokeChar && c <= fonts::kLastStrokeChar ? c : '?';
    return font.glyphs[static_cast<std::size_t>(index - fonts::kFirstStrokeChar)];
}

int bitmapScale(const Style& style) {
    return style.settings.charsize < 1 ? 1 : style.settings.charsize;
}

StrokeScale strokeScale(const Style& style) {
    const double natural = naturalScale(style.settings.font);
    if (style.settings.charsize == USER_CHAR_SIZE) {
        return {natural * style.user.multx / style.user.divx,
                natural * style.user.multy / style.user.divy};
    }
    const double s = natural * style.settings.charsize / 4.0;
    return {s, s};
}

std::int64_t width(const Style& style, std::string_view s) {
    if (!isStroked(style.settings.font))
        return std::int64_t{8} * bitmapScale(style) * static_cast<std::int64_t>(s.size());
    if (s.empty()) return 0;
    return static_cast<std::int64_t>(
        std::llround(static_cast<double>(strokeUnits(strokeFont(style.settings.font), s)) *
                     strokeScale(style).x));
}

int height(const Style& style) {
    if (!isStroked(style.settings.font)) return 8 * bitmapScale(style);
    return roundToInt(kCapHeight * strokeScale(style).y) + 1;
}

gdi::Rect box(const Style& style, gdi::Point p, std::int64_t width, int height) {
    const bool vertical = style.settings.direction == VERT_DIR;
    const std::int64_t w = vertical ? height : width;
    const std::int64_t h = vertical ? width : height;
    std::int64_t left = p.x;
    if (style.settings.horiz == CENTER_TEXT) left -= w / 2;
    if (style.settings.horiz == RIGHT_TEXT) left -= w - 1;
    std::int64_t top = p.y;
    if (style.settings.vert == VCENTER_TEXT) top -= h / 2;
    if (style.settings.vert == BOTTOM_TEXT) top -= h - 1;
    return {saturate(left), saturate(top), saturate(left + w), saturate(top + h)};
}

void placeBitmapGlyphs(const Style& style, const gdi::Rect& box, std::string_view s,
                       std::vector<gdi::PlacedGlyph>& out) {
    const std::int64_t cell = std::int64_t{8} * bitmapScale(style);
    const bool vertical = style.settings.direction == VERT_DIR;
    out.reserve(s.size());
    std::int64_t along = 0;
    for (const char c : s) {
        const auto& rows = bitmapGlyph(static_cast<unsigned char>(c));
        // Turned, the text reads upwards: the first cell sits at the bottom of the box.
        const gdi::Point topLeft =
            vertical ? gdi::Point{box.left, saturate(std::int64_t{box.bottom} - along - cell)}
                     : gdi::Point{saturate(std::int64_t{box.left} + along), box.top};
        out.push_back({topLeft, {rows, 8}});
        along += cell;
    }
}

void forEachStroke(const Style& style, const gdi::Rect& box, std::string_view s,
                   const std::function<void(std::span<const gdi::Point>)>& stroke) {
    const auto& font = strokeFont(style.settings.font);
    const StrokeScale scale = strokeScale(style);
    const bool vertical = style.settings.direction == VERT_DIR;
    // Font units (u along the text from its start, v down from the cap line) to
    // logical points: as read on the page, or turned to read upwards.
    auto place = [&](std::int64_t u, int v) {
        const auto du = static_cast<std::int64_t>(std::floor(static_cast<double>(u) * scale.x + 0.5));
        const std::int64_t dv = roundToInt(v * scale.y);
        return vertical ? gdi::Point{saturate(box.left + dv), saturate(box.bottom - 1 - du)}
                        : gdi::Point{saturate(box.left + du), saturate(box.top + dv)};
    };
    std::vector<gdi::Point> points;
    std::int64_t pen = 0;  // font units from the start of the text
    for (const char c : s) {
        const auto& g = strokeGlyph(font, static_cast<unsigned char>(c));
        const auto coords = font.points.subspan(std::size_t{g.first} * 2, std::size_t{g.count} * 2);
        points.clear();
        for (std::size_t k = 0; k + 1 < coords.size(); k += 2) {
            if (coords[k] == fonts::kPenUp) {
                if (!points.empty()) stroke(points);
                points.clear();
                continue;
            }
            points.push_back(place(pen + coords[k] - g.left, coords[k + 1] - kCapTop));
        }
        if (!points.empty()) stroke(points);
        pen += g.right - g.left;
    }
}

}  // namespace gravo::draw::text
