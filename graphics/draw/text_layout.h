// Where text goes: the size of a string in a text style, the box that
// justification gives it on the page, and the points of stroked glyphs. Arithmetic
// on the font tables only; drawing is in text_output.cpp, the glyphs' runs in
// text_bitmap_runs.cpp and text_stroke_masks.cpp, the settings in text_settings.cpp.
#pragma once

#include <cstdint>
#include <span>
#include <string_view>
#include <vector>

#include "draw/fonts/font_data.h"
#include "draw/int_range.h"
#include "graphics.h"
#include "platform/gdi/compiler_types.h"
#include "platform/gdi/geometry.h"
#include "window/window_data.h"

namespace gravo::draw::text {

struct Style {
    textsettingstype settings{};
    UserCharSize user{};
};

inline Style styleOf(const WindowData& w) {
    return {w.text_settings.load(), w.user_char_size.load()};
}

// The largest charsize; larger ones draw at this size.
inline constexpr int kMaxCharSize = 10;

inline bool isStroked(int font) {
    return font >= TRIPLEX_FONT && font <= BOLD_FONT;
}

// The glyph a byte draws: its own, or the font's replacement.
const fonts::BitmapGlyph& bitmapGlyph(unsigned char c);
const fonts::StrokeGlyph& strokeGlyph(const fonts::StrokeFontData& font, unsigned char c);

// The whole multiple of the 8 x 8 font (charsize 0 draws as 1).
int bitmapScale(const Style& style);

// Pixels per font unit of a stroked font, across and down the text, as exact
// fractions so that every glyph point rounds the same way on every machine.
struct Ratio {
    std::int64_t num = 1;
    std::int64_t den = 1;
    // v times the ratio, rounded half up; held within +-2^40, far past any page
    // and small enough to add to any coordinate (any int factors fit the 128-bit
    // product).
    std::int64_t of(std::int64_t v) const {
        const gdi::Int128 n = gdi::Int128{2} * v * num + den, d = gdi::Int128{2} * den;
        const gdi::Int128 q = n >= 0 ? n / d : -((-n + d - 1) / d);
        constexpr std::int64_t bound = std::int64_t{1} << 40;
        return gdi::saturate<std::int64_t>(q, -bound, bound);
    }
    double value() const { return static_cast<double>(num) / static_cast<double>(den); }
};
struct StrokeScale {
    Ratio x;
    Ratio y;
};
// Charsize 1 to 10 by the size table (4 is the font's natural size), or the user
// factors.
StrokeScale strokeScale(const Style& style);

// textwidth and textheight: along the text and across it, whatever the direction.
std::int64_t width(const Style& style, std::string_view s);
int height(const Style& style);

// The box the text takes on the page (logical coordinates, turned for VERT_DIR)
// when drawn at reference point p with the style's justification.
gdi::Rect box(const Style& style, gdi::Point p, std::int64_t width, int height);

// Calls stroke(std::span<const gdi::Point>) for each stroke of stroked text laid in
// its box, as logical points.
template <class StrokeFn>
void forEachStroke(const Style& style, const gdi::Rect& box, std::string_view s, StrokeFn&& stroke);

// ---- implementation ----

const fonts::StrokeFontData& strokeFont(int font);
// Stroked text's box, in font units: from the font's top line, where its tallest
// glyphs (brackets) reach, 4 above the capitals, down to the baseline.
inline constexpr int kTopLine = -16;
inline constexpr int kBaseline = 9;

template <class StrokeFn>
void forEachStroke(const Style& style, const gdi::Rect& box, std::string_view s, StrokeFn&& stroke) {
    const auto& font = strokeFont(style.settings.font);
    const StrokeScale scale = strokeScale(style);
    const bool vertical = style.settings.direction == VERT_DIR;
    // A glyph's origin (its left bearing on the top line) and its points are
    // scaled apart, so that every glyph has the same pixels wherever it stands.
    // Pixels along the text (du) and down from the top line (dv) to logical points:
    // as read on the page, or turned to read upwards.
    const std::int64_t left = box.left, top = box.top, last = std::int64_t{box.bottom} - 1;
    auto place = [&](std::int64_t du, std::int64_t dv) {
        return vertical ? gdi::Point{saturate(left + dv), saturate(last - du)}
                        : gdi::Point{saturate(left + du), saturate(top + dv)};
    };
    std::vector<gdi::Point> points;
    std::int64_t pen = 0;  // font units from the start of the text
    for (const char c : s) {
        const auto& g = strokeGlyph(font, static_cast<unsigned char>(c));
        const auto coords = font.points.subspan(std::size_t{g.first} * 2, std::size_t{g.count} * 2);
        const std::int64_t origin = scale.x.of(pen);
        points.clear();
        for (std::size_t k = 0; k + 1 < coords.size(); k += 2) {
            if (coords[k] == fonts::kPenUp) {
                if (!points.empty()) stroke(std::span<const gdi::Point>(points));
                points.clear();
                continue;
            }
            points.push_back(place(origin + scale.x.of(coords[k] - g.left),
                                   scale.y.of(coords[k + 1] - kTopLine)));
        }
        if (!points.empty()) stroke(std::span<const gdi::Point>(points));
        pen += g.right - g.left;
    }
}

}  // namespace gravo::draw::text
