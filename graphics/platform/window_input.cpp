// Input routing of windows: pointer and key events from the window system become
// messages (hit test first, client or frame messages, double clicks by the
// system's rule, key flags), and moving a window by its frame follows the pointer.
#include <cstdlib>

#include "window.h"

namespace gravo::platform {

namespace {

// Puts input events into one queue and turns each, when routed, into at most one posted message. A
// move in progress comes first: while drag_ or keyboardMoveFrom_ is set, pointer events move the
// window, end the move or are dropped, and keyboardMoveFrom_ claims the keys as well. buttonsDown_
// and lastPress_ carry over between events, so these must be routed in the order they happened.
struct ButtonMessages {
    std::uint32_t down, up, doubleClick, ncDown, ncUp;
    std::uintptr_t flag;
};

ButtonMessages messagesFor(PointerEvent::Button b) {
    switch (b) {
        case PointerEvent::Button::Left:
            return {wm::LButtonDown,   wm::LButtonUp,   wm::LButtonDblClk,
                    wm::NcLButtonDown, wm::NcLButtonUp, mk::LButton};
        case PointerEvent::Button::Right:
            return {wm::RButtonDown,   wm::RButtonUp,   wm::RButtonDblClk,
                    wm::NcRButtonDown, wm::NcRButtonUp, mk::RButton};
        case PointerEvent::Button::Middle:
            break;
    }
    return {wm::MButtonDown,   wm::MButtonUp,   wm::MButtonDblClk,
            wm::NcMButtonDown, wm::NcMButtonUp, mk::MButton};
}

}  // namespace

std::uintptr_t Window::keyState(const PointerEvent& e) const {
    return buttonsDown_ | (e.shift ? mk::Shift : 0) | (e.control ? mk::Control : 0);
}

void Window::pointerInput(const PointerEvent& e) {
    queueInput(e);
}

void Window::keyInput(const KeyEvent& e) {
    queueInput(e);
}

void Window::queueInput(std::variant<PointerEvent, KeyEvent> e) {
    {
        std::lock_guard lock(mutex_);
        input_.push_back(std::move(e));
        arrivedLocked();
    }
}

void Window::routePointer(const PointerEvent& e) {
    if (e.kind == PointerEvent::Kind::Press) buttonsDown_ |= messagesFor(e.button).flag;
    if (e.kind == PointerEvent::Kind::Release) buttonsDown_ &= ~messagesFor(e.button).flag;
    if (drag_) {
        handleDrag(e);
        return;
    }
    if (keyboardMoveFrom_) {  // the pointer only ends a move made with the keys
        if (e.kind == PointerEvent::Kind::Press) keyboardMoveFrom_.reset();
        return;
    }
    const std::intptr_t screenParam = makeLParam(e.screen.x, e.screen.y);
    Message m = newMessage(0, keyState(e), 0, e.time, e.screen);

    if (e.kind == PointerEvent::Kind::Wheel) {
        // Goes to the window with the keyboard, at the pointer's screen position.
        m.message = wm::MouseWheel;
        m.wParam = makeWParam(static_cast<int>(keyState(e)), e.wheelNotches * kWheelDelta);
        m.lParam = screenParam;
        post(std::move(m));
        return;
    }

    const std::intptr_t hit = dispatch(newMessage(wm::NcHitTest, 0, screenParam, e.time, e.screen));
    const ButtonMessages b = messagesFor(e.button);
    if (hit == ht::Client) {
        const gdi::Point o = clientOrigin();
        m.lParam = makeLParam(e.screen.x - o.x, e.screen.y - o.y);
        switch (e.kind) {
            case PointerEvent::Kind::Move:
                m.message = wm::MouseMove;
                break;
            case PointerEvent::Kind::Press: {
                const bool quick =
                    lastPress_.valid && lastPress_.button == e.button &&
                    e.time - lastPress_.time <=
                        static_cast<std::uint32_t>(metrics_.doubleClickMs) &&
                    std::abs(e.screen.x - lastPress_.screen.x) * 2 <= metrics_.doubleClickWidth &&
                    std::abs(e.screen.y - lastPress_.screen.y) * 2 <= metrics_.doubleClickHeight;
                const bool doubleClick = quick && (class_.style & cs::DoubleClicks);
                m.message = doubleClick ? b.doubleClick : b.down;
                // A third quick press starts over with a plain press.
                lastPress_ = {e.button, e.time, e.screen, !doubleClick};
                break;
            }
            case PointerEvent::Kind::Release:
                m.message = b.up;
                break;
            case PointerEvent::Kind::Wheel:
                break;
        }
    } else {
        m.wParam = static_cast<std::uintptr_t>(hit);
        m.lParam = screenParam;
        switch (e.kind) {
            case PointerEvent::Kind::Move:
                m.message = wm::NcMouseMove;
                break;
            case PointerEvent::Kind::Press:
                m.message = b.ncDown;
                lastPress_.valid = false;
                break;
            case PointerEvent::Kind::Release:
                m.message = b.ncUp;
                break;
            case PointerEvent::Kind::Wheel:
                break;
        }
    }
    post(std::move(m));
}

void Window::routeKey(const KeyEvent& e) {
    if (routeKeyboardMove(e)) return;
    // Alt combinations and F10 are the window menu's keys: they arrive as system keys.
    const bool system = e.alt || e.virtualKey == vk::F10 || e.virtualKey == vk::Menu;
    if (e.down) lastKeyDown_ = e.virtualKey;
    std::uint32_t flags = 1u | (std::uint32_t{e.scanCode} << 16);
    if (e.extended) flags |= kf::Extended;
    if (e.alt) flags |= kf::AltDown;
    if (e.repeat || !e.down) flags |= kf::WasDown;
    if (!e.down) flags |= kf::Released;
    Message m = newMessage(
        e.down ? (system ? wm::SysKeyDown : wm::KeyDown) : (system ? wm::SysKeyUp : wm::KeyUp),
        e.virtualKey, static_cast<std::intptr_t>(flags), messageTime(), clientOrigin());
    if (e.down) m.character = e.character;
    post(std::move(m));
}

void Window::beginMoveDrag(gdi::Point screen, PointerEvent::Button button) {
    // The anchor and the origin stay fixed for the whole drag; handleDrag measures every position
    // from them.
    drag_ = Drag{button, screen, clientOrigin()};
}

void Window::beginKeyboardMove() {
    keyboardMoveFrom_ = clientOrigin();
}

// While the window is being moved with the keys, they move it and reach nobody else.
bool Window::routeKeyboardMove(const KeyEvent& e) {
    if (!keyboardMoveFrom_) return false;
    // Releases are swallowed as well, so the window procedure gets no key-up for an arrow whose
    // press it never saw.
    if (!e.down) return true;
    constexpr int kStep = 8;
    gdi::Point to = clientOrigin();
    switch (e.virtualKey) {
        case vk::Left:
            to.x -= kStep;
            break;
        case vk::Right:
            to.x += kStep;
            break;
        case vk::Up:
            to.y -= kStep;
            break;
        case vk::Down:
            to.y += kStep;
            break;
        case vk::Return:
            keyboardMoveFrom_.reset();
            return true;
        case vk::Escape:
            // Read before the reset empties it, then moved to by the shared code below: from (100,
            // 50), two steps right reach (116, 50) and Escape returns to (100, 50).
            to = *keyboardMoveFrom_;
            keyboardMoveFrom_.reset();
            break;
        default:
            return true;
    }
    if (to != clientOrigin()) {
        // Stored before onMove, so the next key steps from the new origin without waiting for the
        // window system to report it.
        setClientOrigin(to);
        onMove(to);
    }
    return true;
}

void Window::handleDrag(const PointerEvent& e) {
    // Needs drag_ set. Taken from the start and not from the previous event, so missed moves add
    // no error: origin (100, 80), anchor (150, 70) and pointer (170, 65) give (120, 75).
    const gdi::Point to{drag_->originAtStart.x + e.screen.x - drag_->anchor.x,
                        drag_->originAtStart.y + e.screen.y - drag_->anchor.y};
    // A release moves too, so the window ends under the final pointer position even if no move
    // event reported it.
    if (e.kind == PointerEvent::Kind::Move || e.kind == PointerEvent::Kind::Release) {
        if (to != clientOrigin()) {
            setClientOrigin(to);
            onMove(to);
        }
    }
    // Releasing another button leaves the drag running.
    if (e.kind == PointerEvent::Kind::Release && e.button == drag_->button) drag_.reset();
}

}  // namespace gravo::platform
