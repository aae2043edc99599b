// GRAVO__ThreadInitWindow: the life of a window on its own thread.
#include "window/window_thread.h"

#include <cstdint>
#include <memory>
#include <mutex>

#include "graphics.h"
#include "platform/backend.h"
#include "platform/gdi/saturate.h"
#include "platform/last_error.h"
#include "window/class_registration.h"
#include "window/system_menu.h"
#include "window/window_table.h"

namespace {

namespace p = gravo::platform;
namespace gdi = gravo::gdi;

p::WindowParams windowParams(const gravo::WindowData& w) {
    const p::SystemMetrics m = p::systemMetrics();
    const bool titled = !w.caption.empty();
    const int captionHeight = titled ? m.captionHeight : 0;
    p::WindowParams params;
    params.className = kGravoWindowClass;
    params.title = w.caption;
    params.style = titled ? (p::ws::Caption | p::ws::SysMenu | p::ws::MinimizeBox)
                          : (p::ws::Popup | p::ws::DialogFrame);
    params.position = {w.pos_left, w.pos_top};
    params.size = {
        gdi::saturate(std::int64_t{w.width} + 2 * std::int64_t{m.dialogFrameX}),
        gdi::saturate(std::int64_t{w.height} + captionHeight + 2 * std::int64_t{m.dialogFrameY})};
    return params;
}

void extendSystemMenu(p::Window& window) {
    window.appendMenu(p::MenuEntry::separator());
    for (const auto& e : gravo::kSystemMenuEntries)
        window.appendMenu({p::MenuEntry::Kind::Command, static_cast<std::uint32_t>(e.id), e.text});
    window.appendMenu(p::MenuEntry::separator());
}

// Makes the four pages; false (with the last error set) when a page bitmap cannot
// be had, with the pages made so far released again.
bool createPages(gravo::WindowData& w) {
    for (std::size_t i = 0; i < gravo::kPageCount; ++i) {
        auto bitmap = gdi::Bitmap::create(w.width, w.height);
        if (!bitmap) {
            p::setLastError(w.width < 0 || w.height < 0 ? p::kErrorInvalidParameter
                                                        : p::kErrorNotEnoughMemory);
            for (std::size_t j = 0; j < i; ++j) {
                w.page_dc[j].select(std::move(w.page_saved_bitmap[j]));
                w.page_dc[j] = gdi::DrawingContext{};
            }
            return false;
        }
        w.page_dc[i] = gdi::DrawingContext{};
        w.page_pixels[i] = bitmap->pixels();
        w.page_saved_bitmap[i] = w.page_dc[i].select(std::move(*bitmap));
    }
    return true;
}

}  // namespace

std::uint32_t GRAVO__ThreadInitWindow(gravo::WindowData* record) {
    gravo::WindowData& w = *record;
    std::unique_ptr<p::Window> window = p::createWindow(windowParams(w));
    if (!window) {
        showerrorbox(nullptr);
        return 0;
    }
    extendSystemMenu(*window);
    w.hwnd = window.get();
    window->setUserData(record);
    w.visual_page = 0;
    w.active_page = 0;
    for (auto& h : w.mouse_handlers) h = nullptr;
    for (auto& k : w.keep_all_clicks) k = false;

    bool pagesMade = false;
    {
        gravo::DrawLock lock(w);  // nobody else can hold it yet
        pagesMade = createPages(w);
    }
    if (!pagesMade) {
        // A size the pages cannot have is a failure to create the window.
        window->setUserData(nullptr);
        w.hwnd = nullptr;
        showerrorbox(nullptr);
        return 0;
    }

    window->show();
    window->update();
    w.ready_event.signal();

    p::Message msg;
    while (window->getMessage(msg)) {
        window->translate(msg);
        window->dispatch(msg);
    }
    const auto exitCode = static_cast<std::uint32_t>(msg.wParam);

    // The window disappears with this thread; operations of other threads that still
    // hold the record find it without a window from here on.
    window->setUserData(nullptr);
    w.detachWindow();
    return exitCode;
}
