// Text geometry: font metrics at a style's size, justification.
#include "draw/text_layout.h"

#include <algorithm>
#include <array>

#include "draw/int_range.h"

namespace gravo::draw::text {
namespace {

// Descenders hang below the box.
constexpr int kBoxHeight = kBaseline - kTopLine;

// Charsize 1 to 10 in hundredths of a font's natural size (charsize 4), fitted to
// the lines that programs lay out at charsize 1, 2 and 6 and eased between them:
// the small sizes shrink far less than in proportion (1 is over half of 4, not a
// quarter), each step up adds at least as much as the one before, and from 6 on
// each adds 0.35.
constexpr std::array<std::int64_t, kMaxCharSize> kSizeHundredths{
    57, 60, 75, 100, 127, 160, 195, 230, 265, 300};

// How many times smaller than the others a font is at the same charsize.
std::int64_t naturalDivisor(int font) {
    return font == SMALL_FONT ? 2 : 1;
}

// Advances are summed in unscaled font units, so width() scales and rounds the total once and
// rounding errors of single glyphs do not add up.
std::int64_t strokeUnits(const fonts::StrokeFontData& font, std::string_view s) {
    std::int64_t units = 0;
    for (const char c : s) {
        const auto& g = strokeGlyph(font, static_cast<unsigned char>(c));
        units += g.right - g.left;
    }
    return units;
}

}  // namespace

// The font must satisfy isStroked: the index is its distance from TRIPLEX_FONT and is not range
// checked here.
const fonts::StrokeFontData& strokeFont(int font) {
    return fonts::kStrokeFonts[static_cast<std::size_t>(font - TRIPLEX_FONT)];
}

const fonts::BitmapGlyph& bitmapGlyph(unsigned char c) {
    return fonts::kDefaultFont[c];
}

const fonts::StrokeGlyph& strokeGlyph(const fonts::StrokeFontData& font, unsigned char c) {
    // A byte outside the font's range becomes '?', so it is measured as well as drawn with that
    // glyph. The result is always an element of font.glyphs, which placeStrokeGlyphs relies on
    // when it turns the reference back into an index.
    const int index = c >= fonts::kFirstStrokeChar && c <= fonts::kLastStrokeChar ? c : '?';
    return font.glyphs[static_cast<std::size_t>(index - fonts::kFirstStrokeChar)];
}

int bitmapScale(const Style& style) {
    return style.settings.charsize < 1 ? 1 : style.settings.charsize;
}

StrokeScale strokeScale(const Style& style) {
    const std::int64_t d = naturalDivisor(style.settings.font);
    if (style.settings.charsize == USER_CHAR_SIZE)
        return {{style.user.multx, d * style.user.divx}, {style.user.multy, d * style.user.divy}};
    const int size = std::clamp(style.settings.charsize, 1, kMaxCharSize);
    const Ratio r{kSizeHundredths[static_cast<std::size_t>(size - 1)], 100 * d};
    return {r, r};
}

std::int64_t width(const Style& style, std::string_view s) {
    if (!isStroked(style.settings.font))
        return std::int64_t{8} * bitmapScale(style) * static_cast<std::int64_t>(s.size());
    if (s.empty()) return 0;
    return strokeScale(style).x.of(strokeUnits(strokeFont(style.settings.font), s));
}

int height(const Style& style) {
    if (!isStroked(style.settings.font)) return 8 * bitmapScale(style);
    return saturate(strokeScale(style).y.of(kBoxHeight) + 1);
}

// The right and bottom edges are exclusive, hence the w - 1 and h - 1 below. With p.x = 100 and w
// = 48, RIGHT_TEXT gives left 53 and right 101, so the last column falls on 100; CENTER_TEXT gives
// left 76.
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

}  // namespace gravo::draw::text
