// Browser windows: a table of the windows by number for the page's events, and the
// screen the page takes what its canvas lacks from.
#include "platform/web/window.h"

#include <algorithm>
#include <atomic>
#include <cstdlib>
#include <cstring>
#include <map>
#include <mutex>

#include "platform/web/page.h"

namespace gravo::platform::web {
namespace {

// Keeps in memory what each browser window is to show and hands it to the page on request.
// Painting either copies parts into screen_ or lends a whole picture through shown_, widens
// unshown_, and asks the page once. takePainted later clears that request and returns the pixels.
// tableMutex guards the map of windows and paintedMutex_ one window's screen state; where both are
// held, the table's is taken first.
std::map<int, WebWindow*>& table() {
    static std::map<int, WebWindow*> windows;
    return windows;
}

// Numbers start at 1. The counter is atomic, so windows made on different threads get different
// numbers.
int nextNumber() {
    static std::atomic<int> last{0};
    return ++last;
}

}  // namespace

std::mutex& WebWindow::tableMutex() {
    static std::mutex mutex;
    return mutex;
}

// The caller holds tableMutex, and keeps it for as long as it uses the pointer: the destructor
// needs the same lock to take the window out.
WebWindow* WebWindow::find(int number) {
    const auto it = table().find(number);
    return it == table().end() ? nullptr : it->second;
}

// Testing pageAsked_ is enough to find unshown pixels, since unshown_ only grows under a lock that
// also covers askPageLocked. The painting lock is released before isIdle is called. With no
// windows the answer is true.
bool WebWindow::allIdle() {
    std::lock_guard lock(tableMutex());
    return std::all_of(table().begin(), table().end(), [](const auto& entry) {
        WebWindow& w = *entry.second;
        {
            std::lock_guard painted(w.paintedMutex_);
            if (w.pageAsked_) return false;
        }
        return w.isIdle();
    });
}

WebWindow::WebWindow(const WindowClass& windowClass, const WindowParams& params,
                     const SystemMetrics& metrics, gdi::Bitmap surface, gdi::Bitmap screen)
    : Window(windowClass, params, metrics), number_(nextNumber()), screen_(std::move(screen)) {
    setSurface(std::move(surface));
    page::openWindow(number_, title(), clientSize(), hasCaption());
    std::lock_guard lock(tableMutex());
    // Entered last, so an event finds the window only once its surface is set and the page has
    // been told to open it.
    table()[number_] = this;
}

WebWindow::~WebWindow() {

    {
        std::lock_guard lock(tableMutex());
        // Waits for a withWindow call in progress; after this the number finds nothing, while the
        // members still exist.
        table().erase(number_);
    }
    page::closeWindow(number_);
}

void WebWindow::onShow() {
    page::showWindow(number_);
}

void WebWindow::openWindowMenu() {
    page::openMenu(number_, systemMenu());
}

void WebWindow::present(std::span<const gdi::Rect> parts) {
    putIntoCanvas(surface().bitmap().pixels(), parts);
}

bool WebWindow::presentFrom(const gdi::PixelView& picture, std::span<const gdi::Rect> parts) {
    putIntoCanvas(picture, parts);
    return true;
}

void WebWindow::putIntoCanvas(const gdi::PixelView& picture, std::span<const gdi::Rect> parts) {
    bool ask = false;
    {
        std::lock_guard lock(paintedMutex_);
        // The parts may cover only some of the screen, so the lent picture is first copied whole;
        // otherwise the pixels around the parts would be older ones.
        if (shown_) {
            gdi::copyRect(*shown_, screen_.pixels(), screen_.pixels().bounds());
            shown_.reset();
        }
        for (const gdi::Rect& part : parts) {
            const gdi::Rect r = gdi::intersect(part, screen_.pixels().bounds());
            gdi::copyRect(picture, screen_.pixels(), r);
            unshown_ = gdi::unite(unshown_, r);
        }
        ask = askPageLocked();
    }
    // Called with paintedMutex_ released, because takePainted needs it.
    if (ask) page::paintedReady(number_);
}

// Three paints before the page's next take give true once, then false twice; the later ones only
// widen unshown_.
bool WebWindow::askPageLocked() {
    if (unshown_.empty() || pageAsked_) return false;
    pageAsked_ = true;
    return true;
}

// The page reads the picture itself when it takes what the canvas lacks.
bool WebWindow::showDirectly(const gdi::PixelView& picture) {
    bool ask = false;
    {
        std::lock_guard lock(paintedMutex_);
        shown_ = picture;
        unshown_ = screen_.pixels().bounds();
        ask = askPageLocked();
    }
    if (ask) page::paintedReady(number_);
    return true;
}

// True only when the replacement is now shown. The lock also ensures that takePainted is not still
// reading the old picture on return.
bool WebWindow::stopShowing(std::optional<gdi::PixelView> replacement) {
    bool ask = false;
    bool showing = false;
    {
        std::lock_guard lock(paintedMutex_);
        if (!shown_) return false;
        if (replacement) {
            shown_ = replacement;
            unshown_ = screen_.pixels().bounds();
            ask = askPageLocked();
            showing = true;
        } else {
            // The picture is about to change: the screen keeps its own copy.
            gdi::copyRect(*shown_, screen_.pixels(), screen_.pixels().bounds());
            // unshown_ stays as it is: the same pixels are now read from screen_ instead.
            shown_.reset();
        }
    }
    if (ask) page::paintedReady(number_);
    return showing;
}

std::optional<gdi::Bitmap> WebWindow::shownPicture() const {
    std::lock_guard lock(paintedMutex_);
    auto copy = gdi::Bitmap::create(screen_.width(), screen_.height());
    if (!copy) return std::nullopt;
    gdi::copyRect(screenLocked(), copy->pixels(), copy->pixels().bounds());
    return *copy;
}

WebWindow::Painted WebWindow::takePainted() {
    std::lock_guard lock(paintedMutex_);
    // Cleared before the early returns, so that the next paint can ask again.
    pageAsked_ = false;
    const gdi::Rect r = gdi::intersect(unshown_, screen_.pixels().bounds());
    unshown_ = {};
    if (r.empty()) return {};
    // Rows are packed at four bytes a pixel: a part 10 wide and 5 high takes 200 bytes.
    auto* pixels = static_cast<std::uint32_t*>(
        std::malloc(static_cast<std::size_t>(r.width()) * static_cast<std::size_t>(r.height()) * 4));
    if (!pixels) return {};
    const gdi::PixelView from = screenLocked();
    std::uint32_t* out = pixels;
    for (int y = r.top; y < r.bottom; ++y, out += r.width())
        std::memcpy(out, from.row(y) + r.left, static_cast<std::size_t>(r.width()) * 4);
    return {r, pixels};
}

}  // namespace gravo::platform::web
