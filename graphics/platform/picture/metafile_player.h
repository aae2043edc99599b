// Playing WMF and EMF records on a drawing context: the picture's frame is mapped
// onto a device rectangle, and each record we draw becomes the drawing layer's
// primitive with the metafile's own objects and state. Records we do not draw are
// skipped by their size; a record that runs past the end stops the picture.
#pragma once

#include <cstdint>
#include <span>

#include "platform/gdi/drawing_context.h"
#include "platform/gdi/wide_rect.h"
#include "platform/picture/picture.h"

namespace gravo::platform {

// dc is a context of the player's own (its pen, brush and colors are changed); its
// clip stays as it was given.
void playWmf(std::span<const std::uint8_t> bytes, gdi::DrawingContext& dc, const gdi::WideRect& device);
void playEmf(std::span<const std::uint8_t> bytes, gdi::DrawingContext& dc, const gdi::WideRect& device);
void playMetafile(PictureKind kind, std::span<const std::uint8_t> bytes, gdi::DrawingContext& dc,
                  const gdi::WideRect& device);

}  // namespace gravo::platform
