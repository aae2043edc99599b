// Bitmap creation: zero-filled pixel storage, or a view of pixels owned elsewhere.
// Does not draw; see drawing_context.cpp and raster/ for that.
#include "bitmap.h"

#include <cstddef>
#include <cstdint>
#include <cstdlib>

namespace gravo::gdi {

std::optional<Bitmap> Bitmap::create(int width, int height) { return allocate(width, height, true); }

std::optional<Bitmap> Bitmap::createForOverwrite(int width, int height) {
    return allocate(width, height, false);
}

std::optional<Bitmap> Bitmap::allocate(int width, int height, bool zeroed) {
    if (width < 0 || height < 0) return std::nullopt;
    const auto count = static_cast<std::size_t>(width) * static_cast<std::size_t>(height);
    // Pixel offsets are ptrdiff_t: a bitmap must be addressable as one array.
    if (count > static_cast<std::size_t>(PTRDIFF_MAX) / sizeof(Pixel)) return std::nullopt;
    // calloc: zeroed, overflow-checked, and lazily backed for large pages. At least
    // one pixel so that a 0 x 0 bitmap is still a valid handle.
    const std::size_t pixels = count ? count : 1;
    void* memory = zeroed ? std::calloc(pixels, sizeof(Pixel)) : std::malloc(pixels * sizeof(Pixel));
    if (!memory) return std::nullopt;
    Bitmap bitmap;
    bitmap.storage_ = std::shared_ptr<void>(memory, std::free);
    bitmap.view_ = {static_cast<Pixel*>(memory), width, height, width};
    return bitmap;
}

Bitmap Bitmap::wrap(PixelView pixels, std::shared_ptr<void> keepAlive) {
    Bitmap bitmap;
    // A handle needs an owner to count; without one, an empty token stands in.
    bitmap.storage_ = keepAlive ? std::move(keepAlive) : std::make_shared<std::uint8_t>(0);
    bitmap.view_ = pixels;
    return bitmap;
}

}  // namespace gravo::gdi
