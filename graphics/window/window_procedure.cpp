// WndProc: painting from the visual page, teardown of the pages, closing, the hit
// test of windows without title, keys, the library's menu commands and the mouse
// recording. Everything else goes to the platform's default handling.
#include "window/window_procedure.h"

#include <cstdlib>
#include <optional>
#include <mutex>

#include "platform/window.h"
#include "window/key_state.h"
#include "window/keyboard.h"
#include "window/mouse.h"
#include "window/system_menu.h"
#include "window/window_table.h"

namespace {

namespace p = gravo::platform;
namespace gdi = gravo::gdi;

std::intptr_t paint(p::WindowHandle hwnd, gravo::WindowData& w) {
    const p::PaintStruct ps = hwnd->beginPaint();
    const gdi::Point corner{ps.paint.left, ps.paint.top};
    const gdi::Size size{ps.paint.width(), ps.paint.height()};
    // The visual page is read without draw_mutex while drawing goes to another
    // page; when the last drawing went to it, the paint reads it under draw_mutex.
    std::optional<gravo::PageInPaint::Copy> copying = w.page_in_paint.tryCopy(w.visual_page.load());
    std::optional<std::lock_guard<gravo::platform::RecursiveTimedMutex>> lock;
    if (!copying) {
        lock.emplace(w.draw_mutex);  // painting waits as long as it takes
        copying = w.page_in_paint.copyHoldingDrawMutex(w.visual_page.load());
    }
    // The page's pixels are the window's: page coordinates are device coordinates.
    const int shown = copying->page();
    const gdi::PixelView page = w.page_pixels[static_cast<std::size_t>(shown)];
    // A whole frame of double buffering is shown as the page itself where the
    // backend can: the next drawing call into it has the screen let go first.
    const gdi::Size client = hwnd->clientSize();
    const bool whole = ps.parts.size() == 1 && ps.paint == gdi::Rect{0, 0, client.width, client.height};
    bool presented = false;
    w.page_in_paint.present([&] {
        if (whole && shown != w.active_page.load() && hwnd->showDirectly(page)) {
            presented = true;
            return shown;
        }
        presented = hwnd->presentDirectly(page, ps.parts);
        return gravo::PageInPaint::kNone;
    });
    if (presented) return 0;
    gdi::DrawingContext source;
    source.select(gdi::Bitmap::wrap(page, nullptr));
    ps.dc->bitBlt(corner, size, source, corner, gdi::RasterOp::SrcCopy);
    // The window's picture is this thread's own: drawing goes on while it travels
    // to the screen.
    copying.reset();
    lock.reset();
    hwnd->endPaint(ps);
    return 0;
}

std::intptr_t destroy(p::WindowHandle hwnd, gravo::WindowData& w) {
    // From here on operations that reach the record draw nothing, and a getch that
    // waits for a key stops waiting.
    w.closed = true;
    w.key_event.signal();
    {
        gravo::DrawLock lock(w);
        // The screen keeps a copy of what it shows before the pages go.
        w.page_in_paint.present([&] {
            hwnd->stopShowing(std::nullopt);
            return gravo::PageInPaint::kNone;
        });
        // Without the lock another thread is still drawing: the pages are then left
        // for the record's own release, after the last operation holding it.
        if (lock) {
            for (int i = 0; i < gravo::kPageCount; ++i) {
                auto& dc = w.page_dc[static_cast<std::size_t>(i)];
                dc.select(gdi::Pen::stockWhite());
                dc.select(gdi::Brush::stockWhite());
                dc.select(std::move(w.page_saved_bitmap[static_cast<std::size_t>(i)]));
                dc = gdi::DrawingContext{};
                w.page_pixels[static_cast<std::size_t>(i)] = {};
            }
        }
    }
    // key_event and ready_event have no system resources behind them: they go with
    // the record when the thread frees it.
    hwnd->postQuit(0);
    return 0;
}

}  // namespace

std::intptr_t WndProc(p::WindowHandle hwnd, std::uint32_t message, std::uintptr_t wParam,
                      std::intptr_t lParam) {
    gravo::WindowData* w = GRAVO__GetWindowDataPtr(hwnd);
    gravo::keyStates().noteMessage(hwnd, message, wParam, lParam);
    const bool mouse = message >= p::wm::MouseFirst && message <= p::wm::MouseLast;
    if (mouse && w) gravo::recordMouseMessage(*w, message, lParam);

    switch (message) {
        case p::wm::Paint:
            if (w) return paint(hwnd, *w);
            break;
        case p::wm::Destroy:
            if (w) return destroy(hwnd, *w);
            break;
        case p::wm::Close:
            if (w && w->close_exits) {
                gravo::platform::run::closedByCloseBox();
                std::exit(0);
            }
            if (w) return 1;  // refused: the window stays open
            break;
        case p::wm::NcHitTest: {
            const std::intptr_t hit = hwnd->defaultProcedure(message, wParam, lParam);
            // A window without title bar is dragged by its frame.
            if (w && hit != p::ht::Client && w->caption.empty()) return p::ht::Caption;
            return hit;
        }
        case p::wm::KeyDown:
            cls_OnKey(hwnd, static_cast<unsigned>(wParam), 1,
                      static_cast<std::int16_t>(p::loWord(static_cast<std::uintptr_t>(lParam))),
                      p::hiWord(static_cast<std::uintptr_t>(lParam)));
            return 0;
        case p::wm::Char:
            cls_OnChar(hwnd, static_cast<std::uint8_t>(wParam & 0xFF),
                       p::loWord(static_cast<std::uintptr_t>(lParam)));
            return 0;
        case p::wm::SysCommand: {
            const unsigned id = p::loWord(wParam);
            if (gravo::isSystemMenuCommand(id)) {
                gravo::runSystemMenuCommand(hwnd, static_cast<int>(id));
                return 0;
            }
            break;
        }
        case p::wm::LButtonDblClk:
            return 1;
        default:
            break;
    }
    return hwnd->defaultProcedure(message, wParam, lParam);
}
