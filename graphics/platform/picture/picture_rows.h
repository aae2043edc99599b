// Rows of GIF, JPEG and PNG pictures made straight onto a target: what drawing them
// at their own size uses, and the JPEG reader itself.
#pragma once

#include <cstdint>
#include <span>

#include "platform/picture/picture.h"
#include "platform/picture/row_target.h"

namespace gravo::platform {

// Whether this build reads GIF and JPEG files with giflib and libjpeg (else through
// the system's codecs, or not at all): only then are their rows made as they are
// drawn, and only then do the functions below exist.
#if defined(GRAVO_SYSTEM_CODEC_GIF) || defined(GRAVO_WITHOUT_GIF)
inline constexpr bool kGifRowsWhenDrawn = false;
#else
inline constexpr bool kGifRowsWhenDrawn = true;
#endif
#if defined(GRAVO_SYSTEM_CODEC_JPEG) || defined(GRAVO_WITHOUT_JPEG)
inline constexpr bool kJpegRowsWhenDrawn = false;
#else
inline constexpr bool kJpegRowsWhenDrawn = true;
#endif
#if defined(GRAVO_SYSTEM_CODEC_PNG) || defined(GRAVO_WITHOUT_PNG)
inline constexpr bool kPngRowsWhenDrawn = false;
#else
inline constexpr bool kPngRowsWhenDrawn = true;
#endif

// A JPEG file's rows decoded onto the target made for its size once that is known:
// false when the file gives no picture, and then nothing was written.
bool decodeJpeg(std::span<const std::uint8_t> bytes, const TargetForSize& targetFor);

// An opaque, not interlaced PNG file's rows onto the target made for its size: false
// when the file gives no picture, and then the rows decoded before the fault stay.
bool decodePng(std::span<const std::uint8_t> bytes, const TargetForSize& targetFor);

// A GIF frame's pixels through its palette, those of the transparent index left out.
void drawGifRows(const IndexedPicture& picture, const RowTarget& target);

}  // namespace gravo::platform
