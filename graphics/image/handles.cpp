// Making and freeing the public handles, and the calls that reach their insides:
// locking a DIB, the size of a bitmap, deleting bitmaps and palettes, the screen's
// context.
#include "handles.h"

#include <new>

namespace gravo::image {

UniqueDib allocateDib(std::size_t size, platform::BlockFill fill) {
    auto block = platform::MovableBlock::allocate(size, fill);
    if (!block) return nullptr;
    return UniqueDib(new (std::nothrow) gravo_dib_block{std::move(*block)});
}

UniqueBitmap makeBitmapHandle(gdi::Bitmap bitmap) {
    return UniqueBitmap(new (std::nothrow) gravo_bitmap_object{std::move(bitmap)});
}

UniquePalette makePaletteHandle(gdi::Palette palette) {
    return UniquePalette(new (std::nothrow) gravo_palette_object{std::move(palette)});
}

}  // namespace gravo::image

int DestroyDIB(gravo_dib dib) {
    delete dib;
    return 0;
}

char* lockdib(gravo_dib dib) {
    return dib ? reinterpret_cast<char*>(dib->block.lock()) : nullptr;
}

void unlockdib(gravo_dib dib) {
    if (dib) dib->block.unlock();
}

int bitmapwidth(gravo_bitmap bitmap) { return bitmap ? bitmap->bitmap.width() : 0; }
int bitmapheight(gravo_bitmap bitmap) { return bitmap ? bitmap->bitmap.height() : 0; }
void deletebitmap(gravo_bitmap bitmap) { delete bitmap; }
void deletepalette(gravo_palette palette) { delete palette; }

gravo_context screencontext(void) {
    static gravo_context_object screen{};
    return &screen;
}
