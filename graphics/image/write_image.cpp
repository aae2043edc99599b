// writeimagefile: the save dialog before any lock, then under the window's
// draw_mutex the clamped rectangle of the active or visual page copied into a
// scratch bitmap, which is written once the lock is released, as a BMP file or, for
// a name ending in .png, as PNG (a viewer rejects BMP bytes in a file of that name).
// The file is written whole or not at all; a call that writes none returns 0 and
// says why on standard error.
#include "image/write_image.h"

#include <cctype>
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <optional>
#include <string>

#include "dibutil.h"
#include "graphics.h"
#include "image/dib_objects.h"
#include "image/handles.h"
#include "image/image_dialogs.h"
#include "image/page_rect.h"
#include "platform/picture/png_writer.h"
#include "window/window_table.h"

namespace gravo {

namespace {

// The clamped rectangle of the page as a bitmap of its own, copied under draw_mutex;
// the file is made from the copy after the lock is released, so that drawing goes
// on while it is written (and flushed to the disk). Null, with the reason, when
// there is nothing to copy.
std::optional<gdi::Bitmap> copyRectangle(WindowData& w, image::PageRect corners, bool active,
                                         std::string& failure) {
    DrawLock lock(w);
    if (!lock) {
        failure = "the window's pages could not be had";
        return std::nullopt;
    }
    const gdi::DrawingContext& source =
        w.page_dc[static_cast<std::size_t>(active ? w.active_page.load() : w.visual_page.load())];
    // A window closed while its save dialog was open has no pages left to save.
    if (!source.bitmap()) {
        failure = "the window is closed";
        return std::nullopt;
    }
    const image::PageRect c = image::heldToPage(corners, w.width, w.height);
    const int width = c.width();
    const int height = c.height();
    auto copy = gdi::Bitmap::create(width, height);
    if (!copy) {
        failure = "not enough memory for the picture";
        return std::nullopt;
    }
    gdi::DrawingContext scratch;
    scratch.select(*copy);
    // Right and down from (left, top) in the page's logical coordinates; what lies
    // past the page stays black.
    scratch.bitBlt({0, 0}, {width, height}, source, {c.left, c.top}, gdi::RasterOp::SrcCopy);
    return copy;
}

int notWritten(const char* fileName, const std::string& why) {
    const std::string line =
        std::string("writeimagefile: ") + fileName + " not written: " + why + "\n";
    std::fwrite(line.data(), 1, line.size(), stderr);
    std::fflush(stderr);
    return 0;
}

// The picture as a BMP file; the failure's reason, empty when written.
std::string writeBitmapFile(const gdi::Bitmap& picture, const char* fileName) {
    const image::UniqueDib dib(image::bitmapToDib(picture, nullptr));
    if (!dib) return "not enough memory for the bitmap";
    return image::saveDib(dib.get(), fileName).failure;
}

}  // namespace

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
    if (!w) return notWritten(fileName, "no such window");
    std::string failure;
    const auto picture = copyRectangle(*w, {left, top, right, bottom}, active, failure);
    if (!picture) return notWritten(fileName, failure);
    failure = namesPngFile(fileName) ? platform::writePng(*picture, fileName).failure
                                     : writeBitmapFile(*picture, fileName);
    if (!failure.empty()) return notWritten(fileName, failure);
    return 1;
}

}  // namespace gravo

int writeimagefile(const char* filename, int left, int top, int right, int bottom, bool active,
                   HWND hwnd) {
    return gravo::writeImageFile(filename, left, top, right, bottom, active,
                                 reinterpret_cast<gravo::platform::WindowHandle>(hwnd));
}
