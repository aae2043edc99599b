// Dash styles of the line pens and the built-in 8 x 8 fill patterns, as constant
// data, and the conversion of a 16-bit user line pattern into a dash style.
// Building pens and brushes from them is pens_brushes.cpp's job.
#pragma once

#include <array>
#include <cstdint>
#include <span>

namespace gravo::draw {

// Lengths alternate dash, gap, dash, gap..., starting with a dash, in logical units;
// count entries are in use and repeat along a line.
struct PenStyle {
    int count = 0;
    std::array<std::uint32_t, 16> lengths{};

    std::span<const std::uint32_t> inUse() const {
        return {lengths.data(), static_cast<std::size_t>(count)};
    }
    friend constexpr bool operator==(const PenStyle&, const PenStyle&) = default;
};

// The pen's square caps add half its width at both ends of every dash: with a
// one-pixel pen DOTTED draws 4 and leaves 3, DASHED draws 8 and leaves 3.
inline constexpr PenStyle SOLID{2, {16, 0}};
inline constexpr PenStyle DOTTED{2, {3, 4}};
inline constexpr PenStyle CENTER{4, {3, 4, 7, 4}};
inline constexpr PenStyle DASHED{2, {7, 4}};

// Bit 0 is the first unit along the line, bit 15 the sixteenth; bits 16..31 are
// ignored. Every run of n 1 bits becomes a dash of n - 1 and every run of m 0 bits a
// gap of m + 1, the caps making up the difference; the 0 bits below the lowest 1
// bit move to the end of the pattern, so the lengths always add up to 16.
PenStyle userStyleFromPattern(unsigned upattern);

// One row per byte from the top, most significant bit leftmost, 1 bits painted
// in the fill color.
using FillPattern = std::array<std::uint8_t, 8>;

inline constexpr FillPattern kSlashPattern{0xE0, 0xC1, 0x83, 0x07, 0x0E, 0x1C, 0x38, 0x70};
inline constexpr FillPattern kBackslashPattern{0x07, 0x83, 0xC1, 0xE0, 0x70, 0x38, 0x1C, 0x0E};
inline constexpr FillPattern kInterleavePattern{0xCC, 0x33, 0xCC, 0x33, 0xCC, 0x33, 0xCC, 0x33};
inline constexpr FillPattern kWideDotPattern{0x80, 0x00, 0x08, 0x00, 0x80, 0x00, 0x08, 0x00};
inline constexpr FillPattern kCloseDotPattern{0x88, 0x00, 0x22, 0x00, 0x88, 0x00, 0x22, 0x00};

// The rows of the monochrome brush bitmap for a pattern: each row complemented,
// since a pattern brush paints its 0 bits in the text color (the fill ink) and its
// 1 bits in the background color.
constexpr FillPattern brushRows(const FillPattern& pattern) {
    FillPattern rows{};
    for (std::size_t i = 0; i < rows.size(); ++i) {
        rows[i] = static_cast<std::uint8_t>(~pattern[i]);
    }
    return rows;
}

}  // namespace gravo::draw
