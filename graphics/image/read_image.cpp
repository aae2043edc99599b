// readipicture and readimagefile: the open dialog before any lock, the picture read
// before the current window is looked up, then drawn stretched into the active page
// under draw_mutex and the whole window repainted. A GIF, JPEG or PNG picture to be
// stretched is decoded before the lock; one drawn at its own size is decoded onto
// the page under it, and a JPEG or PNG whose rows turn out not to decode fails
// there, as if unread.
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string>

#include "draw/drawing_frame.h"
#include "graphics.h"
#include "image/image_dialogs.h"
#include "image/read_picture.h"
#include "platform/gdi/wide_rect.h"
#include "platform/picture/file_bytes.h"
#include "window/refresh.h"

namespace gravo {

namespace {

constexpr const char* kNoPicture = "holds no picture this library reads";

std::nullopt_t failed(int code, int* error, const char* fileName, const char* why) {
    if (why) std::fprintf(stderr, "readimagefile: %s %s\n", fileName, why);
    if (error) *error = code;
    return std::nullopt;
}

}  // namespace

std::optional<platform::Picture> readipicture(const char* fileName, int* error) {
    using Status = platform::FileBytes::Status;
    platform::FileBytes file = platform::readFileBytes(fileName);
    switch (file.status) {
        case Status::Ok:
            break;
        case Status::TooLarge:
            showerrorbox("Insufficient memory to read image");
            return failed(grNoLoadMem, error, fileName, nullptr);
        case Status::CannotOpen:
            return failed(grFileNotFound, error, fileName,
                          "cannot be opened (no such file, not a file, or not readable)");
        case Status::ReadFailed:
            return failed(grIOerror, error, fileName, "could not be read");
    }
    auto picture = platform::openPicture(std::move(file.bytes));
    if (!picture) return failed(grIOerror, error, fileName, kNoPicture);
    return picture;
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
    int error = grOk;
    auto picture = gravo::readipicture(filename, &error);
    const gravo::gdi::Rect dst = destination(left, top, right, bottom);
    const auto wide = gravo::gdi::WideRect::of(dst);
    if (picture && !picture->decodeUnlessDrawnAt(wide.width(), wide.height())) {
        picture.reset();
        gravo::failed(grIOerror, &error, filename, gravo::kNoPicture);
    }
    if (!picture) {
        // Nothing is drawn, and the program can learn why from graphresult.
        if (const auto current = GRAVO__WindowTable.current()) current->error_code = error;
        return;
    }
    gravo::WindowData& w = gravo::draw::currentWindow();
    bool drawn = false;
    {
        gravo::PageLock page(w);
        if (!page) return;
        drawn = picture->draw(page.dc(), dst);
    }
    if (!drawn) {
        gravo::failed(grIOerror, nullptr, filename, gravo::kNoPicture);
        w.error_code = grIOerror;
        return;
    }
    RefreshWindow(std::nullopt);
}
