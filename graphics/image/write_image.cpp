// writeimagefile: the save dialog before any lock, then under the window's
// draw_mutex the clamped rectangle of the active or visual page copied into a
// scratch bitmap and written, as a BMP file or, for a name ending in .png, as PNG
// (a viewer rejects BMP bytes in a file of that name).
#include "image/write_image.h"

#include <cctype>
#include <cstdint>
#include <cstring>
#include <string>

#include "graphics.h"
#include "image/image_dialogs.h"
#include "image/page_rect.h"
#include "dibutil.h"
#include "image/dib_objects.h"
#include "platform/picture/png_writer.h"
#include "window/window_table.h"

namespace gravo {

bool namesPngFile(const char* fileName) {
    const std::size_t n = std::strlen(fileName);
    if (n < 4) return false;
    const char* tail = fileName + n - 4;
    return tail[0] == '.' && std::tolower(static_cast<unsigned char>(tail[1])) == 'p' &&
           std::tolower(static_cast<unsigned char>(tail[2])) == 'n' &&
           std::tolower(static_cast<unsigned char>(tail[3])) == 'g';
}

int writeImageFile(const char* fileName, int left, int top, int right, int bottom, bool active,
                   platform::WindowHandle window) {
    std::string chosen;
    if (!fileName) {
        auto asked = askBitmapToSave();
        if (!asked) return 0;
        chosen = std::move(*asked);
        fileName = chosen.c_str();
    }
    WindowData* w = GRAVO__GetWindowDataPtr(window);  // null window: the current one
    if (!w) return 0;
    gravo_dib dib = nullptr;
    {
        DrawLock lock(*w);
        if (!lock) return 1;  // the page could not be had: nothing is written

        const gdi::DrawingContext& source = w->page_dc[static_cast<std::size_t>(
            active ? w->active_page.load() : w->visual_page.load())];
        // A window closed while its save dialog was open has no pages left to save.
        if (!source.bitmap()) return 1;
        const image::PageRect c =
            image::heldToPage({left, top, right, bottom}, w->width, w->height);
        const int width = c.width();
        const int height = c.height();

        auto scratchBitmap = gdi::Bitmap::create(width, height);
        if (!scratchBitmap) return 1;
        gdi::DrawingContext scratch;
        scratch.select(*scratchBitmap);
        // Right and down from (left, top) in the page's logical coordinates; what lies
        // past the page stays black.
        scratch.bitBlt({0, 0}, {width, height}, source, {c.left, c.top}, gdi::RasterOp::SrcCopy);

        if (namesPngFile(fileName)) {
            platform::writePng(*scratchBitmap, fileName);
        } else {
            dib = image::bitmapToDib(*scratchBitmap, nullptr);
            SaveDIB(dib, fileName);
        }
    }
    if (dib) DestroyDIB(dib);
    return 1;
}

}  // namespace gravo

int writeimagefile(const char* filename, int left, int top, int right, int bottom, bool active,
                   HWND hwnd) {
    return gravo::writeImageFile(filename, left, top, right, bottom, active,
                                 reinterpret_cast<gravo::platform::WindowHandle>(hwnd));
}
