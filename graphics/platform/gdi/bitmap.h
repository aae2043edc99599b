// Bitmaps: width x height 32-bit pixels, shared by handle between the drawing
// contexts they are selected into. Copying a Bitmap copies the handle, not the pixels.
#pragma once

#include <memory>
#include <optional>

#include "pixel_view.h"

namespace gravo::gdi {

class Bitmap {
public:
    Bitmap() = default;  // the empty 0 x 0 bitmap a fresh context holds

    // A new bitmap with all pixels 0; nullopt for a negative size or when the
    // pixels cannot be allocated. Rows follow each other without padding; the
    // first starts 64-byte aligned at an offset within 4 KiB that differs from
    // the bitmaps made just before (see bitmap.cpp).
    static std::optional<Bitmap> create(int width, int height);
    // The same with pixels left undefined, for a conversion that writes every one.
    static std::optional<Bitmap> createForOverwrite(int width, int height);

    // A bitmap whose pixels live elsewhere (for instance a shared-memory segment);
    // keepAlive is held as long as any handle to the bitmap exists.
    static Bitmap wrap(PixelView pixels, std::shared_ptr<void> keepAlive);

    int width() const { return view_.width; }
    int height() const { return view_.height; }
    Size size() const { return {view_.width, view_.height}; }
    static constexpr int bitsPerPixel() { return 32; }
    int widthBytes() const { return view_.width * 4; }  // bytes of one row in the device format

    PixelView pixels() const { return view_; }
    bool sameAs(const Bitmap& other) const { return storage_ == other.storage_; }
    explicit operator bool() const { return storage_ != nullptr; }

private:
    static std::optional<Bitmap> allocate(int width, int height, bool zeroed);

    std::shared_ptr<void> storage_;
    PixelView view_;
};

}  // namespace gravo::gdi
