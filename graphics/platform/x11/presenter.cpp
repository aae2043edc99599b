// Shared-memory and plain image transfers of a window's picture.
#include "platform/x11/presenter.h"

#include <X11/Xutil.h>
#include <X11/extensions/XShm.h>
#include <sys/ipc.h>
#include <sys/shm.h>

#include <bit>

#include "platform/x11/connection.h"
#include "platform/x11/pixel_color.h"
#include "platform/x11/x_errors.h"

namespace gravo::platform::x11 {

// Carries a window's bitmap to the X server by one of two routes picked once in create().
// attachSharedMemory() puts the picture in a segment that the server maps too; makePlainImage()
// keeps it in ordinary memory, with a second buffer when the screen's pixel layout differs. Both
// leave picture_ for painting and image_ describing what is sent, and present() then clips,
// converts if needed and transfers. Once the connection is lost, neither present() nor the
// destructor sends anything more to the server.
struct SharedSegment {
    XShmSegmentInfo info{};
    bool attached = false;
};

namespace {

constexpr int kNativeByteOrder = std::endian::native == std::endian::little ? LSBFirst : MSBFirst;

// Whether the server's pixels for this visual are 32-bit 0x00RRGGBB, as ours are.
bool sameLayout(Display* d, Visual* visual, int depth) {
    if (visual->c_class != TrueColor || visual->red_mask != 0xFF0000 ||
        visual->green_mask != 0x00FF00 || visual->blue_mask != 0x0000FF)
        return false;
    int count = 0;
    // The masks say where the colors sit in a pixel, not how wide a stored pixel is: depth 24 may
    // be kept in 24 or 32 bits. Only 32 matches our rows.
    XPixmapFormatValues* formats = XListPixmapFormats(d, &count);
    bool found = false;
    for (int i = 0; i < count; ++i)
        if (formats[i].depth == depth) found = formats[i].bits_per_pixel == 32;
    if (formats) XFree(formats);
    return found;
}

}  // namespace

std::unique_ptr<Presenter> Presenter::create(Connection& connection, ::Window target,
                                             gdi::Size size, bool allowSharedMemory) {
    if (size.width < 0 || size.height < 0) return nullptr;
    std::unique_ptr<Presenter> p(new Presenter(connection, target, size));
    // An empty picture gets no image: image_ stays null, and present() returns at once because of
    // it.
    if (size.width == 0 || size.height == 0) {
        p->picture_ = gdi::Bitmap::create(size.width, size.height).value_or(gdi::Bitmap{});
        return p;
    }
    // The server reads the segment's bytes as they are, with no step for converting them, so the
    // layouts must match. A failed attempt leaves the members as they were, and the plain route
    // starts from the same state.
    if (allowSharedMemory && p->direct_ && connection.isLocal() && p->attachSharedMemory())
        return p;
    if (!p->makePlainImage()) return nullptr;
    return p;
}

Presenter::Presenter(Connection& connection, ::Window target, gdi::Size size)
    : connection_(connection), display_(connection.display()), target_(target), size_(size) {
    XGCValues values{};
    values.graphics_exposures = False;
    gc_ = XCreateGC(display_, target_, GCGraphicsExposures, &values);
    visual_ = DefaultVisual(display_, connection.screen());
    depth_ = DefaultDepth(display_, connection.screen());
    direct_ = sameLayout(display_, visual_, depth_);
}

Presenter::~Presenter() {
    if (!connection_.lost()) {
        // Only the server's side is detached here. Our own mapping goes with the last owner of the
        // picture's memory.
        if (shm_ && shm_->attached) {
            XShmDetach(display_, &shm_->info);
            XSync(display_, False);
        }
        XFreeGC(display_, gc_);
    } else {
        Connection::park(gc_);
    }
    // XDestroyImage would free the pixels together with the structure, so the pointer is cleared
    // first.
    if (image_) {
        image_->data = nullptr;  // the pixels belong to the picture or to converted_
        XDestroyImage(image_);
    }
}

bool Presenter::attachSharedMemory() {
    int major, minor;
    Bool pixmaps;
    if (!XShmQueryVersion(display_, &major, &minor, &pixmaps)) return false;
    // On the heap because the image made below keeps a pointer to info; moving the unique_ptr into
    // shm_ later leaves that address unchanged.
    auto segment = std::make_unique<SharedSegment>();
    XImage* image = XShmCreateImage(display_, visual_, static_cast<unsigned>(depth_), ZPixmap,
                                    nullptr, &segment->info, static_cast<unsigned>(size_.width),
                                    static_cast<unsigned>(size_.height));
    if (!image) return false;
    // Sized by the image's own row length: 300 pixels of 4 bytes give 1200 bytes a row, and 200
    // rows give 240000.
    std::size_t bytes =
        static_cast<std::size_t>(image->bytes_per_line) * static_cast<std::size_t>(size_.height);
    segment->info.shmid = shmget(IPC_PRIVATE, bytes, IPC_CREAT | 0600);
    if (segment->info.shmid < 0) {
        XDestroyImage(image);
        return false;
    }
    void* address = shmat(segment->info.shmid, nullptr, 0);
    if (address == reinterpret_cast<void*>(-1)) {
        // A System V segment outlives the process unless it is removed, so this failure path must
        // do so itself.
        shmctl(segment->info.shmid, IPC_RMID, nullptr);
        XDestroyImage(image);
        return false;
    }
    segment->info.shmaddr = static_cast<char*>(address);
    // Read-only for the server; painting still writes through our own mapping.
    segment->info.readOnly = True;
    image->data = segment->info.shmaddr;

    bool attached;
    {
        // A server on this machine may still refuse, for instance from another IPC
        // namespace: then plain transfers do.
        ErrorTrap trap(display_);
        // A refusal comes back as an X error, hence the trap. This must come before IPC_RMID, as
        // some systems let nobody attach to a segment already marked for removal.
        XShmAttach(display_, &segment->info);
        attached = !trap.failed();
    }
    // Marked for removal now, so that the segment goes when both sides detach, even if
    // this program ends abruptly.
    shmctl(segment->info.shmid, IPC_RMID, nullptr);
    if (!attached) {
        shmdt(address);
        image->data = nullptr;
        XDestroyImage(image);
        return false;
    }
    segment->attached = true;

    // The view's stride counts pixels, not bytes: 1200 bytes per line become 300.
    gdi::PixelView view{reinterpret_cast<gdi::Pixel*>(address), size_.width, size_.height,
                        image->bytes_per_line / 4};
    // From here the deleter does the shmdt, so a bitmap still sharing the mapping keeps the pixels
    // valid after the presenter is gone.
    std::shared_ptr<void> mapping(address, [](void* a) { shmdt(a); });
    picture_ = gdi::Bitmap::wrap(view, std::move(mapping));
    image_ = image;
    shm_ = std::move(segment);
    method_ = Method::SharedMemory;
    return true;
}

bool Presenter::makePlainImage() {
    auto picture = gdi::Bitmap::create(size_.width, size_.height);
    if (!picture) return false;
    picture_ = *picture;
    char* data;
    int bytesPerLine = 0;
    // With equal layouts the image points straight at the picture's memory, and no second copy has
    // to be kept up to date.
    if (direct_) {
        data = reinterpret_cast<char*>(picture_.pixels().data);
        bytesPerLine = static_cast<int>(picture_.pixels().stride * 4);
    } else {
        // The server's layout: let Xlib size the rows, then give it our buffer.
        XImage* probe = XCreateImage(display_, visual_, static_cast<unsigned>(depth_), ZPixmap, 0,
                                     nullptr, static_cast<unsigned>(size_.width),
                                     static_cast<unsigned>(size_.height), 32, 0);
        if (!probe) return false;
        bytesPerLine = probe->bytes_per_line;
        XDestroyImage(probe);
        converted_.assign(
            static_cast<std::size_t>(bytesPerLine) * static_cast<std::size_t>(size_.height), 0);
        data = converted_.data();
    }
    image_ = XCreateImage(display_, visual_, static_cast<unsigned>(depth_), ZPixmap, 0, data,
                          static_cast<unsigned>(size_.width), static_cast<unsigned>(size_.height),
                          32, bytesPerLine);
    if (!image_) return false;
    // XCreateImage assumes the server's byte order, but our pixels are integers in this machine's
    // order; naming it lets Xlib swap when the two differ. Converted images keep the server's
    // order, which XPutPixel follows.
    if (direct_) image_->byte_order = kNativeByteOrder;
    method_ = Method::PutImage;
    return true;
}

// Updates only r within converted_. It does no bounds check, so r must already be clipped to the
// picture, as present() does.
void Presenter::convert(const gdi::Rect& r) {
    const gdi::PixelView src = picture_.pixels();
    for (int y = r.top; y < r.bottom; ++y) {
        const gdi::Pixel* row = src.row(y);
        for (int x = r.left; x < r.right; ++x) {
            // The top byte is dropped before conversion. On a 5-6-5 screen 0xFF8040 becomes red
            // 31, green 32 and blue 8, which is 0xFC08.
            XPutPixel(image_, x, y, pixelColor(visual_, row[x] & 0xFFFFFF));
        }
    }
}

void Presenter::present(std::span<const gdi::Rect> parts, gdi::Point offset) {
    if (!image_ || connection_.lost()) return;
    const gdi::Rect bounds{0, 0, size_.width, size_.height};
    for (const gdi::Rect& part : parts) {
        // Clipping moves source and destination together: a part from x -5 to 10 becomes 0 to 10
        // and lands at offset.x, so nothing outside the image is read.
        gdi::Rect r = intersect(part, bounds);
        if (r.empty()) continue;
        auto w = static_cast<unsigned>(r.width());
        auto h = static_cast<unsigned>(r.height());
        if (method_ == Method::SharedMemory) {
            // The last argument asks for no completion event; the single XSync after the loop
            // waits for all parts together.
            XShmPutImage(display_, target_, gc_, image_, r.left, r.top, offset.x + r.left,
                         offset.y + r.top, w, h, False);
        } else {
            if (!direct_) convert(r);
            XPutImage(display_, target_, gc_, image_, r.left, r.top, offset.x + r.left,
                      offset.y + r.top, w, h);
        }
    }
    // Shared memory is read by the server when it handles the request: wait for that
    // before the picture changes again. Plain transfers have copied the pixels already.
    if (method_ == Method::SharedMemory)
        XSync(display_, False);
    else
        XFlush(display_);
}

}  // namespace gravo::platform::x11
