// Color values and device colors: the palette table shared by all windows and the
// two conversions between an interface color value (palette number 0..15 or a
// direct color) and a device color (0x00BBGGRR). No window, no lock.
#pragma once

#include <array>
#include <cstdint>

#include "platform/gdi/color.h"
#include "platform/gdi/standard_colors.h"

// Device colors of palette numbers 0..15; all zero until the first graphdefaults.
extern std::array<gravo::gdi::ColorRef, 16> GRAVO__Colors;

namespace gravo::draw {

// Marks a direct color so that one below 16 stays apart from the palette numbers.
inline constexpr std::uint32_t kDirectColorMark = 0x03000000u;

// The sixteen entries graphdefaults writes into GRAVO__Colors.
inline constexpr std::array<gdi::ColorRef, 16> kPaletteColors = gdi::kStandardColors;

// Color value to device color: palette numbers (unsigned 0..15) through the table,
// anything else keeps its low 24 bits.
inline gdi::ColorRef toDeviceColor(int color) {
    const auto value = static_cast<std::uint32_t>(color);
    return value <= 15 ? GRAVO__Colors[value] : value & 0x00FFFFFFu;
}

// Device color to color value: the first palette entry equal to it, else the
// device color with the direct mark.
inline int toColorValue(gdi::ColorRef device) {
    for (int i = 0; i < 16; ++i) {
        if (GRAVO__Colors[static_cast<std::size_t>(i)] == device) return i;
    }
    return static_cast<int>(device | kDirectColorMark);
}

// A pixel read back from a page: the read's failure value gives -1.
inline int pixelToColorValue(gdi::ColorRef device) {
    return device == gdi::kInvalidColor ? -1 : toColorValue(device);
}

}  // namespace gravo::draw
