// Mouse recording: per kind either the newest position only or every position, the
// last position of any kind, and the kind's handler.
#include "window/mouse.h"

#include "platform/messages.h"

namespace gravo {

void recordMouseMessage(WindowData& w, std::uint32_t message, std::intptr_t lParam) {
    const auto i = static_cast<std::size_t>(message - platform::wm::MouseFirst);
    const auto bits = static_cast<std::uintptr_t>(lParam);
    const MousePosition at{static_cast<std::int16_t>(platform::loWord(bits)),
                           static_cast<std::int16_t>(platform::hiWord(bits))};
    auto& queue = w.click_queues[i];
    if (!w.keep_all_clicks[i].load()) {
        queue.replaceAll(at);
    } else {
        queue.push(at);
    }
    w.mouse_x = at.x;
    w.mouse_y = at.y;
    if (const MouseHandler handler = w.mouse_handlers[i].load()) handler(at.x, at.y);
}

}  // namespace gravo
