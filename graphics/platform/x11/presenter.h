// Brings a window's picture (a client-sized bitmap that painting draws into) to its
// X window: from a shared-memory segment when the server runs on this machine and
// offers MIT-SHM, else by plain image transfer. Screens of other depths than 24 get
// the pixels converted on the way.
//
// Owner thread only, like the connection it uses. Knows nothing of messages.
#pragma once

#include <X11/Xlib.h>

#include <memory>
#include <span>
#include <vector>

#include "platform/gdi/bitmap.h"
#include "platform/gdi/geometry.h"
#include "platform/x11/present_method.h"

namespace gravo::platform::x11 {

class Connection;
struct SharedSegment;

class Presenter {
public:
    using Method = PresentMethod;

    // Null when the picture cannot be allocated. allowSharedMemory false forces
    // plain transfers (benchmarks compare the two).
    static std::unique_ptr<Presenter> create(Connection& connection, ::Window target,
                                             gdi::Size size, bool allowSharedMemory = true);
    ~Presenter();
    Presenter(const Presenter&) = delete;
    Presenter& operator=(const Presenter&) = delete;

    Method method() const { return method_; }
    const gdi::Bitmap& picture() const { return picture_; }

    // Copies these rectangles of the picture to the window, each at offset plus its
    // own position. Returns once the pixels are on their way (sent, or read by the
    // server from shared memory), so the picture may be drawn into again at once.
    void present(std::span<const gdi::Rect> parts, gdi::Point offset);

private:
    Presenter(Connection& connection, ::Window target, gdi::Size size);
    bool attachSharedMemory();
    bool makePlainImage();
    void convert(const gdi::Rect& r);

    Connection& connection_;
    Display* display_;
    ::Window target_;
    gdi::Size size_;
    GC gc_ = nullptr;
    Visual* visual_ = nullptr;
    int depth_ = 0;
    bool direct_ = false;  // the screen's pixel layout is the picture's own
    Method method_ = Method::PutImage;
    gdi::Bitmap picture_;
    XImage* image_ = nullptr;      // describes what is sent to the server
    std::vector<char> converted_;  // image_'s pixels when not direct
    std::unique_ptr<SharedSegment> shm_;
};

}  // namespace gravo::platform::x11
