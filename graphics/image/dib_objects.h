// The DIB utilities on the drawing layer's own objects, for the library's other
// parts (image files, the window menu): the same operations as dibutil.h without
// wrapping a page copy in a public handle first.
#pragma once

#include <optional>
#include <string>

#include "dibutil.h"
#include "platform/gdi/bitmap.h"
#include "platform/gdi/palette.h"

namespace gravo::image {

// BitmapToDIB of a drawing-layer bitmap; palette null for the default palette.
gravo_dib bitmapToDib(const gdi::Bitmap& bitmap, const gdi::Palette* palette);

// DIBToBitmap to a drawing-layer bitmap; palette null for none.
std::optional<gdi::Bitmap> dibToBitmap(gravo_dib dib, const gdi::Palette* palette);

// SaveDIB with, when the file was not written, the reason (writeimagefile says it).
struct SavedDib {
    int code = 0;  // SaveDIB's
    std::string failure;
};
SavedDib saveDib(gravo_dib dib, const char* fileName);

}  // namespace gravo::image
