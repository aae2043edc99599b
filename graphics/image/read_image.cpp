// readipicture and readimagefile: the open dialog before any lock, the picture read
// before the current window is looked up, then drawn stretched into the active page
// under draw_mutex and the whole window repainted.
#include <cstdint>
#include <cstdlib>
#include <string>

#include "draw/drawing_frame.h"
#include "graphics.h"
#include "image/image_dialogs.h"
#include "image/read_picture.h"
#include "platform/picture/file_bytes.h"
#include "window/refresh.h"

namespace gravo {

std::optional<platform::Picture> readipicture(const char* fileName) {
    using Status = platform::FileBytes::Status;
    const platform::FileBytes file = platform::readFileBytes(fileName);
    if (file.status == Status::TooLarge) {
        showerrorbox("Insufficient memory to read image");
        return std::nullopt;
    }
    if (file.status != Status::Ok) return std::nullopt;
    return platform::loadPicture(file.bytes);
}

}  // namespace gravo

namespace {

// The destination: x = left, y = top, |right - left| + 1 wide and |bottom - top| + 1
// high, the far edge held inside the int range.
gravo::gdi::Rect destination(int left, int top, int right, int bottom) {
    const std::int64_t width = std::llabs(std::int64_t{right} - left) + 1;
    const std::int64_t height = std::llabs(std::int64_t{bottom} - top) + 1;
    return {left, top, gravo::draw::saturate(left + width), gravo::draw::saturate(top + height)};
}

}  // namespace

void readimagefile(const char* filename, int left, int top, int right, int bottom) {
    std::string chosen;
    if (!filename) {
        auto asked = gravo::askPictureToOpen();
        if (!asked) return;
        chosen = std::move(*asked);
        filename = chosen.c_str();
    }
    const auto picture = gravo::readipicture(filename);
    if (!picture) return;
    gravo::WindowData& w = gravo::draw::currentWindow();
    {
        gravo::draw::PageLock page(w);
        if (!page) return;
        picture->draw(page.dc(), destination(left, top, right, bottom));
    }
    RefreshWindow(std::nullopt);
}
