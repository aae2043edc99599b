// Packed DIBs back to device bitmaps, and logical palettes from a DIB's color table
// or from the system palette.
#include <atomic>
#include <vector>

#include "dib_layout.h"
#include "dib_objects.h"
#include "dib_rows.h"
#include "dibutil.h"
#include "handles.h"
#include "palette_selection.h"
#include "platform/gdi/palette.h"

namespace {

// The palette GetSystemPalette made last; never deleted here.
std::atomic<gravo_palette> hPal{nullptr};

// 2 to the power of bits per pixel times planes, the exponent taken modulo 32.
int paletteEntriesOf(const gravo::platform::DeviceCaps& caps) {
    const auto exponent = static_cast<unsigned>(caps.bitsPerPixel * caps.planes) % 32u;
    return static_cast<int>(1u << exponent);
}

}  // namespace

namespace gravo::image {

std::optional<gdi::Bitmap> dibToBitmap(gravo_dib dib, const gdi::Palette* palette) {
    if (!dib) return std::nullopt;
    DibLock lock(dib);
    if (!lock) return std::nullopt;
    const auto layout = layoutOf(lock.bytes(), lock.size());
    if (!layout) return std::nullopt;
    auto screen = platform::ScreenContext::take();
    if (!screen) return std::nullopt;
    std::optional<ForegroundPalette> selected;
    if (palette) {
        selected.emplace(*screen, *palette, ForegroundPalette::Restore::Foreground);
    } else {
        screen->palettes().realize();
    }
    return bitmapFromLayout(*layout);
}

}  // namespace gravo::image

gravo_bitmap DIBToBitmap(gravo_dib dib, gravo_palette palette) {
    auto bitmap = gravo::image::dibToBitmap(dib, palette ? &palette->palette : nullptr);
    if (!bitmap) return nullptr;
    return gravo::image::makeBitmapHandle(std::move(*bitmap)).release();
}

// Entries past the end of the block give no palette: a header may promise a table
// its block does not hold.
gravo_palette CreateDIBPalette(gravo_dib dib) {
    using namespace gravo::image;
    if (!dib) return nullptr;
    DibLock lock(dib);
    if (!lock || lock.size() < 4) return nullptr;
    const std::uint8_t* bytes = lock.bytes();
    const bool info = hasInfoHeader(bytes);
    const std::size_t headerBytes = info ? kInfoHeaderSize : kCoreHeaderSize;
    if (lock.size() < headerBytes) return nullptr;
    std::size_t count = 0;
    const int bits = bitCountOf(bytes);
    if (info && readInfoHeader(bytes).biClrUsed != 0) {
        count = readInfoHeader(bytes).biClrUsed & 0xFFFF;
    } else if (bits == 1 || bits == 4 || bits == 8) {
        count = std::size_t{1} << bits;
    }
    if (count == 0) return nullptr;
    const std::size_t entrySize = info ? 4 : 3;
    if (count * entrySize > lock.size() - headerBytes) return nullptr;
    std::vector<gravo::gdi::PaletteEntry> entries(count);
    for (std::size_t i = 0; i < count; ++i) {
        const std::uint8_t* e = bytes + headerBytes + i * entrySize;
        entries[i] = {e[2], e[1], e[0], 0};
    }
    auto palette = gravo::gdi::Palette::create(entries);
    if (!palette) return nullptr;
    return makePaletteHandle(std::move(*palette)).release();
}

int PalEntriesOnDevice(gravo_context context) {
    return paletteEntriesOf(context ? context->caps : gravo::platform::DeviceCaps{});
}

gravo_palette GetSystemPalette(void) {
    auto screen = gravo::platform::ScreenContext::take();
    if (!screen) return nullptr;
    const int count = paletteEntriesOf(screen->caps());
    const auto entries = gravo::gdi::systemPaletteEntries(0, count);
    // The system palette has entries to report, however many the count asks for.
    std::vector<gravo::gdi::PaletteEntry> logical(static_cast<std::size_t>(count));
    std::copy(entries.begin(), entries.end(), logical.begin());
    auto palette = gravo::gdi::Palette::create(logical);
    if (!palette) return nullptr;
    gravo_palette made = gravo::image::makePaletteHandle(std::move(*palette)).release();
    if (made) hPal.store(made);
    return made;
}
