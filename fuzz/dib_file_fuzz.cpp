// Fuzz target: the bytes of a bitmap file through ReadDIBFile, then every use of
// the DIB it gives: its palette, DIBToBitmap, the format changes and SaveDIB.
// Pictures of more than kMaxPixels pixels or rows are read but not turned into
// bitmaps, so that a tiny file promising a huge RLE picture (or millions of empty
// rows, which still cost an end-of-row mark each when encoded) does not spend the
// run on allocating and walking it.
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <vector>

#include "dibutil.h"

namespace {

constexpr std::int64_t kMaxPixels = std::int64_t{1} << 16;

struct Request {
    std::uint16_t bits;
    std::uint32_t compression;
};
constexpr Request kRequests[] = {{0, 0}, {0, 1}, {0, 2}, {1, 0}, {4, 2}, {8, 1}, {24, 0}};

// Turning the bitmap into a DIB again reads every pixel it holds.
void touch(gravo_bitmap bitmap) { DestroyDIB(BitmapToDIB(bitmap, nullptr)); }

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    std::vector<std::uint8_t> copy(data, data + size);
    copy.push_back(0);  // fmemopen needs at least one byte
    std::FILE* file = fmemopen(copy.data(), size == 0 ? 1 : size, "rb");
    if (!file) return 0;
    if (size == 0) std::fgetc(file);
    gravo_dib dib = ReadDIBFile(file);
    std::fclose(file);
    if (!dib) return 0;

    const char* bytes = lockdib(dib);
    const std::int64_t width = DIBWidth(bytes);
    const std::int64_t rows = DIBHeight(bytes) < 0 ? -std::int64_t{DIBHeight(bytes)} : DIBHeight(bytes);
    unlockdib(dib);
    if (width * rows <= kMaxPixels && rows <= kMaxPixels) {
        gravo_palette palette = CreateDIBPalette(dib);
        gravo_bitmap bitmap = DIBToBitmap(dib, palette);
        if (bitmap) touch(bitmap);
        deletebitmap(bitmap);
        deletepalette(palette);
        const Request r = kRequests[data[size / 2] % std::size(kRequests)];
        gravo_dib changed = ChangeDIBFormat(dib, r.bits, r.compression);
        if (changed) {
            gravo_bitmap back = DIBToBitmap(changed, nullptr);
            deletebitmap(back);
        }
        DestroyDIB(changed);
    }
    SaveDIB(dib, "/dev/null");
    DestroyDIB(dib);
    return 0;
}
