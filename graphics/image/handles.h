// What the opaque handles of dibutil.h hold, and owning forms of them for the
// library's own failure paths. A DIB handle is a movable block; a bitmap or palette
// handle holds a drawing-layer object (which shares its pixels or entries by handle).
#pragma once

#include <memory>

#include "dibutil.h"
#include "platform/gdi/bitmap.h"
#include "platform/gdi/palette.h"
#include "platform/memory/movable_block.h"
#include "platform/screen_context.h"

struct gravo_dib_block {
    gravo::platform::MovableBlock block;
};

struct gravo_bitmap_object {
    gravo::gdi::Bitmap bitmap;
};

struct gravo_palette_object {
    gravo::gdi::Palette palette;
};

struct gravo_context_object {
    gravo::platform::DeviceCaps caps;
};

namespace gravo::image {

struct DibDeleter {
    void operator()(gravo_dib dib) const { DestroyDIB(dib); }
};
using UniqueDib = std::unique_ptr<gravo_dib_block, DibDeleter>;
using UniqueBitmap = std::unique_ptr<gravo_bitmap_object>;
using UniquePalette = std::unique_ptr<gravo_palette_object>;

// A new DIB handle owning a movable block of size bytes; null when memory runs out.
UniqueDib allocateDib(std::size_t size, platform::BlockFill fill);

// New handles of drawing-layer objects; null when memory runs out.
UniqueBitmap makeBitmapHandle(gdi::Bitmap bitmap);
UniquePalette makePaletteHandle(gdi::Palette palette);

// Holds a DIB locked for the object's lifetime; false when it could not be locked.
class DibLock {
public:
    explicit DibLock(gravo_dib dib) : dib_(dib), bytes_(dib ? dib->block.lock() : nullptr) {}
    ~DibLock() {
        if (bytes_) dib_->block.unlock();
    }
    DibLock(const DibLock&) = delete;
    DibLock& operator=(const DibLock&) = delete;

    explicit operator bool() const { return bytes_ != nullptr; }
    std::uint8_t* bytes() const { return bytes_; }
    std::size_t size() const { return dib_->block.size(); }
    // Ends the lock early (before a resize).
    void release() {
        if (bytes_) dib_->block.unlock();
        bytes_ = nullptr;
    }

private:
    gravo_dib dib_;
    std::uint8_t* bytes_;
};

}  // namespace gravo::image
