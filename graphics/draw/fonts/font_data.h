// The glyph tables of the text output: the 8 x 8 bitmap font and the ten stroked
// fonts, generated from Debian font data by tools/fonts/make_font_tables.py (see
// README.md beside this file for their sources and licences). Data only.
#pragma once

#include <array>
#include <cstdint>
#include <limits>
#include <span>

namespace gravo::draw::fonts {

// Eight rows, top first; the most significant bit is the leftmost pixel.
using BitmapGlyph = std::array<std::uint8_t, 8>;
using BitmapFont = std::array<BitmapGlyph, 256>;  // by Latin-1 byte

extern const BitmapFont kDefaultFont;
extern const BitmapGlyph kDefaultFontReplacement;

// A stroked glyph: its advance runs from left to right (font units, relative to
// the glyph's centre line), and its strokes are points [first, first + count) of
// the font's point list, x then y (y down, 0 the font's centre), with a kPenUp
// pair between strokes.
inline constexpr std::int8_t kPenUp = std::numeric_limits<std::int8_t>::min();

struct StrokeGlyph {
    std::int8_t left;
    std::int8_t right;
    std::uint16_t first;
    std::uint16_t count;
};

struct StrokeFontData {
    std::span<const StrokeGlyph> glyphs;  // bytes 32 to 126
    std::span<const std::int8_t> points;
};

inline constexpr int kStrokeFontCount = 10;
inline constexpr int kFirstStrokeChar = 32;
inline constexpr int kLastStrokeChar = 126;

// In the order of font_names, from TRIPLEX_FONT (1) to BOLD_FONT (10).
extern const std::array<StrokeFontData, kStrokeFontCount> kStrokeFonts;

}  // namespace gravo::draw::fonts
