// The colours the tests draw with and look for, each named once: the sixteen
// standard colours as device colours (0x00BBGGRR, what pages and contexts hold), the
// same as pixels (0x00RRGGBB, what a Picture holds: a screen read back, a printed
// sheet), and the pure primaries the drawing layer's tests use beside them.
#pragma once

#include "platform/gdi/color.h"
#include "platform/gdi/standard_colors.h"

namespace gravo::test {

inline constexpr gdi::ColorRef kBlack = gdi::kStandardColors[0];
inline constexpr gdi::ColorRef kBlue = gdi::kStandardColors[1];
inline constexpr gdi::ColorRef kGreen = gdi::kStandardColors[2];
inline constexpr gdi::ColorRef kCyan = gdi::kStandardColors[3];
inline constexpr gdi::ColorRef kRed = gdi::kStandardColors[4];
inline constexpr gdi::ColorRef kMagenta = gdi::kStandardColors[5];
inline constexpr gdi::ColorRef kBrown = gdi::kStandardColors[6];
inline constexpr gdi::ColorRef kLightGray = gdi::kStandardColors[7];
inline constexpr gdi::ColorRef kDarkGray = gdi::kStandardColors[8];
inline constexpr gdi::ColorRef kLightBlue = gdi::kStandardColors[9];
inline constexpr gdi::ColorRef kLightGreen = gdi::kStandardColors[10];
inline constexpr gdi::ColorRef kLightCyan = gdi::kStandardColors[11];
inline constexpr gdi::ColorRef kLightRed = gdi::kStandardColors[12];
inline constexpr gdi::ColorRef kLightMagenta = gdi::kStandardColors[13];
inline constexpr gdi::ColorRef kYellow = gdi::kStandardColors[14];
inline constexpr gdi::ColorRef kWhite = gdi::kStandardColors[15];

// As pixels.
namespace rgb {
inline constexpr gdi::Pixel kBlack = gdi::toPixel(test::kBlack);
inline constexpr gdi::Pixel kBlue = gdi::toPixel(test::kBlue);
inline constexpr gdi::Pixel kGreen = gdi::toPixel(test::kGreen);
inline constexpr gdi::Pixel kCyan = gdi::toPixel(test::kCyan);
inline constexpr gdi::Pixel kRed = gdi::toPixel(test::kRed);
inline constexpr gdi::Pixel kMagenta = gdi::toPixel(test::kMagenta);
inline constexpr gdi::Pixel kBrown = gdi::toPixel(test::kBrown);
inline constexpr gdi::Pixel kLightGray = gdi::toPixel(test::kLightGray);
inline constexpr gdi::Pixel kDarkGray = gdi::toPixel(test::kDarkGray);
inline constexpr gdi::Pixel kLightBlue = gdi::toPixel(test::kLightBlue);
inline constexpr gdi::Pixel kLightGreen = gdi::toPixel(test::kLightGreen);
inline constexpr gdi::Pixel kLightCyan = gdi::toPixel(test::kLightCyan);
inline constexpr gdi::Pixel kLightRed = gdi::toPixel(test::kLightRed);
inline constexpr gdi::Pixel kLightMagenta = gdi::toPixel(test::kLightMagenta);
inline constexpr gdi::Pixel kYellow = gdi::toPixel(test::kYellow);
inline constexpr gdi::Pixel kWhite = gdi::toPixel(test::kWhite);
}  // namespace rgb

// Device colours outside the palette, at full strength.
inline constexpr gdi::ColorRef kPureRed = gdi::rgb(255, 0, 0);
inline constexpr gdi::ColorRef kPureGreen = gdi::rgb(0, 255, 0);
inline constexpr gdi::ColorRef kPureBlue = gdi::rgb(0, 0, 255);
inline constexpr gdi::ColorRef kPureCyan = gdi::rgb(0, 255, 255);
inline constexpr gdi::ColorRef kPureMagenta = gdi::rgb(255, 0, 255);

}  // namespace gravo::test
