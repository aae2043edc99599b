// Bitmap creation: zero-filled pixel storage, or a view of pixels owned elsewhere.
// Does not draw; see drawing_context.cpp and raster/ for that.
#include "bitmap.h"

#include <atomic>
#include <cstddef>
#include <cstdint>
#include <cstdlib>

namespace gravo::gdi {

namespace {

// Pixel storage starts on a 4 KiB boundary plus a stagger, a multiple of 64 bytes
// that differs from one bitmap to the next. Rows of widths that are multiples of 16
// pixels are then 64-byte aligned, and two bitmaps never lie a few bytes apart
// modulo 4 KiB: the C library's string copy slows down tenfold when a destination
// row sits just past its source row modulo 4 KiB, which plain allocations of one
// size do (their headers put them 16 bytes past the boundary).
constexpr std::size_t kBoundary = 4096;
constexpr std::size_t kStaggerStep = 64;
constexpr std::size_t kStaggerSlots = kBoundary / kStaggerStep;

std::size_t nextStagger() {
    static std::atomic<std::size_t> count{0};
    // 7 is prime to the slot count: 64 bitmaps in a row all get different slots,
    // and neighbours lie 448 bytes apart.
    return (count.fetch_add(1, std::memory_order_relaxed) * 7 % kStaggerSlots) * kStaggerStep;
}

}  // namespace

std::optional<Bitmap> Bitmap::create(int width, int height) { return allocate(width, height, true); }

std::optional<Bitmap> Bitmap::createForOverwrite(int width, int height) {
    return allocate(width, height, false);
}

std::optional<Bitmap> Bitmap::allocate(int width, int height, bool zeroed) {
    if (width < 0 || height < 0) return std::nullopt;
    const auto count = static_cast<std::size_t>(width) * static_cast<std::size_t>(height);
    // Pixel offsets are ptrdiff_t: a bitmap must be addressable as one array.
    constexpr std::size_t kSlack = 2 * kBoundary;
    if (count > (static_cast<std::size_t>(PTRDIFF_MAX) - kSlack) / sizeof(Pixel))
        return std::nullopt;
    // calloc: zeroed and lazily backed for large pages. At least one pixel so that
    // a 0 x 0 bitmap is still a valid handle.
    const std::size_t bytes = (count ? count : 1) * sizeof(Pixel);
    void* memory = zeroed ? std::calloc(bytes + kSlack, 1) : std::malloc(bytes + kSlack);
    if (!memory) return std::nullopt;
    const auto base = reinterpret_cast<std::uintptr_t>(memory);
    const std::uintptr_t start = (base + kBoundary - 1) / kBoundary * kBoundary + nextStagger();
    Bitmap bitmap;
    bitmap.storage_ = std::shared_ptr<void>(memory, std::free);
    bitmap.view_ = {reinterpret_cast<Pixel*>(start), width, height, width};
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
