// Where text goes: the size of a string in a text style, the box that
// justification gives it on the page, and the places of its glyphs (bitmap cells,
// or the points of stroked glyphs). Arithmetic on the font tables only; drawing is
// in text_output.cpp, the settings in text_settings.cpp.
#pragma once

#include <cstdint>
#include <functional>
#include <span>
#include <string_view>

#include "draw/fonts/font_data.h"
#include "graphics.h"
#include "platform/gdi/geometry.h"
#include "window/window_data.h"

namespace gravo::draw::text {

struct Style {
    textsettingstype settings{};
    UserCharSize user{};
};

inline Style styleOf(const WindowData& w) {
    return {w.text_settings, w.user_char_size};
}

inline bool isStroked(int font) {
    return font >= TRIPLEX_FONT && font <= BOLD_FONT;
}

// The glyph a byte draws: its own, or the font's replacement.
const fonts::BitmapGlyph& bitmapGlyph(unsigned char c);
const fonts::StrokeGlyph& strokeGlyph(const fonts::StrokeFontData& font, unsigned char c);

// The whole multiple of the 8 x 8 font (charsize 0 draws as 1).
int bitmapScale(const Style& style);

// Pixels per font unit of a stroked font, across and down the text.
struct StrokeScale {
    double x = 1;
    double y = 1;
};
StrokeScale strokeScale(const Style& style);

// textwidth and textheight: along the text and across it, whatever the direction.
std::int64_t width(const Style& style, std::string_view s);
int height(const Style& style);

// The box the text takes on the page (logical coordinates, turned for VERT_DIR)
// when drawn at reference point p with the style's justification.
gdi::Rect box(const Style& style, gdi::Point p, std::int64_t width, int height);

// The cells of bitmap text laid in its box, one per byte, in the turn of the style.
void placeBitmapGlyphs(const Style& style, const gdi::Rect& box, std::string_view s,
                       std::vector<gdi::PlacedGlyph>& out);

// Each stroke of stroked text laid in its box, as logical points.
void forEachStroke(const Style& style, const gdi::Rect& box, std::string_view s,
                   const std::function<void(std::span<const gdi::Point>)>& stroke);

}  // namespace gravo::draw::text
