// Keyboard input: the window thread's handlers fill the key queue, kbhit and getch
// drain it on the caller's thread. A special key is 0 followed by its code.
#include "window/keyboard.h"

#include <array>
#include <thread>
#include <utility>

#include "graphics.h"
#include "platform/run/session.h"
#include "platform/window.h"
#include "window/window_table.h"

namespace gravo {

namespace {

namespace vk = platform::vk;

constexpr std::array<std::pair<unsigned, int>, 20> kSpecialKeys{{
    {vk::Clear, 76},       {vk::Prior, 73},       {vk::Next, 81},        {vk::End, 79},
    {vk::Home, 71},        {vk::Left, 75},        {vk::Up, 72},          {vk::Right, 77},
    {vk::Down, 80},        {vk::Insert, 82},      {vk::Delete, 83},      {vk::function(1), 59},
    {vk::function(2), 60}, {vk::function(3), 61}, {vk::function(4), 62}, {vk::function(5), 63},
    {vk::function(6), 64}, {vk::function(7), 65}, {vk::function(8), 66}, {vk::function(9), 67},
}};

}  // namespace

int specialKeyCode(unsigned virtualKey) {
    for (const auto& [key, code] : kSpecialKeys)
        if (key == virtualKey) return code;
    return 0;
}

}  // namespace gravo

void cls_OnKey(gravo::platform::WindowHandle hwnd, unsigned virtualKey, int /*down*/, int repeat,
               unsigned flags) {
    namespace p = gravo::platform;
    if (gravo::WindowData* w = GRAVO__GetWindowDataPtr(hwnd)) {
        if (const int code = gravo::specialKeyCode(virtualKey)) {
            // Both bytes, then one signal: a reader never sees the code without the 0.
            w->key_queue.pushSpecial(static_cast<std::uint8_t>(code));
            w->key_event.signal();
        }
    }
    const auto lParam = static_cast<std::intptr_t>((static_cast<std::uintptr_t>(flags) << 16) +
                                                   static_cast<std::uint16_t>(repeat));
    hwnd->defaultProcedure(p::wm::KeyDown, virtualKey, lParam);
}

void cls_OnChar(gravo::platform::WindowHandle hwnd, std::uint8_t character, int repeat) {
    namespace p = gravo::platform;
    if (gravo::WindowData* w = GRAVO__GetWindowDataPtr(hwnd)) {
        w->key_queue.pushChar(character);
        w->key_event.signal();
    }
    const auto asSigned = static_cast<std::intptr_t>(static_cast<std::int8_t>(character));
    hwnd->defaultProcedure(p::wm::Char, static_cast<std::uintptr_t>(asSigned),
                           static_cast<std::intptr_t>(repeat & 0xFFFF));
}

int kbhit() {
    gravo::WindowData& w = *GRAVO__GetWindowDataPtr(nullptr);
    const auto self = std::this_thread::get_id();
    if (w.key_queue.hasFor(self)) return 1;
    gravo::platform::run::inputPolled(w.window());
    return w.key_queue.hasFor(self) ? 1 : 0;
}

// Several threads may read one window's keys: each byte goes to one of them, and
// the code of a special key to the thread that took its 0.
int getch() {
    gravo::WindowData& w = *GRAVO__GetWindowDataPtr(nullptr);
    const auto self = std::this_thread::get_id();
    for (bool waited = false;; waited = true) {
        // Taken in one step: another reader may empty the queue at any moment.
        if (const auto byte = w.key_queue.takeFor(self)) {
            // A signal left by the bytes read now must not let a later call skip its
            // wait; but bytes left for others must not let a waiting reader sleep,
            // since signals while the event is set do not add up.
            if (!waited) w.key_event.reset();
            if (w.key_queue.hasShared()) w.key_event.signal();
            return static_cast<std::int8_t>(*byte);
        }
        if (w.closed) {
            w.key_event.signal();  // for the next reader that waits here
            gravo::failNoCurrentWindow();
        }
        // A scripted run plays its events now; then the queue is tried again.
        if (gravo::platform::run::waitingForInput(w.window())) continue;
        // Every append is followed by a signal, so trying the queue before each wait
        // loses no wake-up.
        w.key_event.wait();
    }
}
