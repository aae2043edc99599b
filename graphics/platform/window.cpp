// The backend-independent part of a window: its message queue, update region,
// painting and default handling (input routing is in window_input.cpp).
#include "window.h"

#include "run/session.h"

#include <algorithm>
#include <chrono>
#include <cstdint>
#include <cstdlib>

#include "platform/gdi/saturate.h"

namespace gravo::platform {

namespace {

// Each half is read as a signed 16-bit value, so points left of or above the screen origin
// survive: an lParam of 0xFFF60005 gives x = 5, y = -10.
gdi::Point pointOf(std::intptr_t lParam) {
    return {static_cast<std::int16_t>(loWord(static_cast<std::uintptr_t>(lParam))),
            static_cast<std::int16_t>(hiWord(static_cast<std::uintptr_t>(lParam)))};
}

}  // namespace

// Sizes and positions come from the program and may be any int: here and below,
// sums are made in 64 bits and held to the int range rather than wrapped.
gdi::Size clientSizeOf(const WindowParams& p, const SystemMetrics& m) {
    // The whole mask must be present; a style with only some of the bits of ws::Caption has no
    // title bar.
    const bool caption = (p.style & ws::Caption) == ws::Caption;
    const int w = gdi::saturate(std::int64_t{p.size.width} - 2 * std::int64_t{m.dialogFrameX});
    const int h = gdi::saturate(std::int64_t{p.size.height} - 2 * std::int64_t{m.dialogFrameY} -
                                (caption ? m.captionHeight : 0));
    // A window smaller than its frame gets an empty client area: width 4 with a frame of 3 gives
    // -2, held to 0.
    return {std::max(w, 0), std::max(h, 0)};
}

std::uint32_t messageTime() {
    using namespace std::chrono;
    // Cutting to 32 bits makes the count wrap about every 49.7 days, so compare times by unsigned
    // subtraction, not by which is larger.
    return static_cast<std::uint32_t>(
        duration_cast<milliseconds>(steady_clock::now().time_since_epoch()).count());
}

// One request from another thread, shared by the requester and the owner. The shared pointer keeps
// it alive for whichever side finishes last, for instance when OwnerTask::wait times out while the
// request is still queued.
struct Window::SentMessage {
    Message message;
    std::function<void()> task;  // instead of the message, when set
    std::mutex mutex;
    std::condition_variable done;
    bool finished = false;
    std::intptr_t result = 0;

    // Result and flag change under one lock, so a waiter that sees finished also sees the result.
    // Callers hold their own shared pointer, which keeps the condition variable alive during the
    // notify even if the waiter has already left.
    void finish(std::intptr_t r) {
        {
            std::lock_guard lock(mutex);
            result = r;
            finished = true;
        }
        done.notify_all();
    }
};

namespace {
thread_local Window* t_ownedWindow = nullptr;
}  // namespace

Window* Window::ofCallingThread() {
    return t_ownedWindow;
}

Window::Window(const WindowClass& windowClass, const WindowParams& params,
               const SystemMetrics& metrics)
    : class_(windowClass),
      title_(params.title),
      style_(params.style),
      metrics_(metrics),
      clientSize_(clientSizeOf(params, metrics)),
      owner_(std::this_thread::get_id()),
      region_(clientSize_) {
    const bool caption = hasCaption();
    // The inverse of frameRect: position (100, 50), a frame of 3 and a caption of 20 put client
    // pixel (0, 0) at (103, 73).
    clientOrigin_ = {gdi::saturate(std::int64_t{params.position.x} + metrics.dialogFrameX),
                     gdi::saturate(std::int64_t{params.position.y} + metrics.dialogFrameY +
                                   (caption ? metrics.captionHeight : 0))};
    menu_.push_back({MenuEntry::Kind::Command, static_cast<std::uint32_t>(sc::Move), "Move"});
    if (style_ & ws::MinimizeBox)
        menu_.push_back(
            {MenuEntry::Kind::Command, static_cast<std::uint32_t>(sc::Minimize), "Minimize"});
    menu_.push_back(MenuEntry::separator());
    menu_.push_back({MenuEntry::Kind::Command, static_cast<std::uint32_t>(sc::Close), "Close"});
    // Recorded for the constructing thread, the same one that owner_ names.
    t_ownedWindow = this;
}

Window::~Window() {
    // Cleared only if it still points here, since a window made later on this thread would have
    // taken the slot.
    if (t_ownedWindow == this) t_ownedWindow = nullptr;
    run::windowDestroyed(*this);
    std::deque<std::shared_ptr<SentMessage>> pending;
    {
        std::lock_guard lock(mutex_);
        // Closing and emptying the queue share one lock: a concurrent send is either in pending
        // and answered below, or sees closed_ and returns 0. Otherwise its thread could wait
        // forever.
        closed_ = true;
        pending.swap(sent_);
    }
    for (auto& s : pending) s->finish(0);
}

// ---- any thread ----

// With mutex_ held: wakes the owner while this window certainly still exists (the
// owner cannot take what arrived, end its loop and destroy the window before this
// lock is released).
void Window::arrivedLocked() {
    // getMessage compares this count with an earlier reading to tell whether anything arrived
    // during its pass. The owner needs no wake for its own arrivals, because it is running and not
    // blocked in waitForEvents.
    ++activity_;
    idle_ = false;
    if (std::this_thread::get_id() != owner_) wake();
}

void Window::post(std::uint32_t message, std::uintptr_t wParam, std::intptr_t lParam) {
    post(newMessage(message, wParam, lParam));
}

void Window::post(Message m) {
    // Whatever window the caller put in the message is replaced by this one.
    m.window = this;
    {
        std::lock_guard lock(mutex_);
        posted_.push_back(std::move(m));
        arrivedLocked();
    }
}

Message Window::newMessage(std::uint32_t message, std::uintptr_t wParam, std::intptr_t lParam,
                           std::uint32_t time, gdi::Point point) {
    return Message{this, message, wParam, lParam, time, point, std::nullopt};
}

std::intptr_t Window::send(std::uint32_t message, std::uintptr_t wParam, std::intptr_t lParam) {
    const Message m = newMessage(message, wParam, lParam);
    // The owner would wait for itself if this were queued, so it calls the procedure directly,
    // ahead of anything already posted.
    if (std::this_thread::get_id() == owner_) return dispatch(m);
    auto sent = std::make_shared<SentMessage>();
    sent->message = m;
    {
        std::lock_guard lock(mutex_);
        if (closed_) return 0;
        sent_.push_back(sent);
        arrivedLocked();
    }
    std::unique_lock lock(sent->mutex);
    // There is no time limit here: a caller holding a lock that the window procedure needs would
    // deadlock with the owner.
    sent->done.wait(lock, [&] { return sent->finished; });
    return sent->result;
}

// The result tells the outcome: 1 when the task has run, 0 when it never will. OwnerTask::wait
// turns that into its answer.
Window::OwnerTask Window::queueOnOwner(std::function<void()> task) {
    OwnerTask t;
    t.sent_ = std::make_shared<SentMessage>();
    t.sent_->task = std::move(task);
    if (isOwnerThread()) {
        t.sent_->task();
        t.sent_->finish(1);
        return t;
    }
    std::lock_guard lock(mutex_);
    // After the quit request was taken, the task is refused at once instead of being left in a
    // queue that the loop no longer serves.
    if (closed_ || loopEnded_) {
        t.sent_->finish(0);
        return t;
    }
    sent_.push_back(t.sent_);
    arrivedLocked();
    return t;
}

// A time-out does not cancel the task. It stays queued and may run later, so what it captures must
// outlive this wait.
bool Window::OwnerTask::wait(std::chrono::milliseconds timeout) const {
    std::unique_lock lock(sent_->mutex);
    return sent_->done.wait_for(lock, timeout, [&] { return sent_->finished; }) &&
           sent_->result != 0;
}

std::optional<gdi::Bitmap> Window::shownPicture() const {
    const gdi::Bitmap& shown = surface_.bitmap();
    auto copy = gdi::Bitmap::create(shown.width(), shown.height());
    if (!copy) return std::nullopt;
    for (int y = 0; y < shown.height(); ++y)
        std::copy_n(shown.pixels().row(y), shown.width(), copy->pixels().row(y));
    return copy;
}

void Window::invalidate(std::optional<gdi::Rect> clientRect, bool erase) {
    {
        std::lock_guard lock(mutex_);
        const bool wasEmpty = region_.empty();
        if (clientRect)
            region_.add(*clientRect);
        else
            region_.addAll();
        // The flag belongs to the whole region, not to one rectangle: marking A with erase and
        // then B without it fills both at the next beginPaint. An empty region leaves it unset, so
        // it cannot carry over to an unrelated paint.
        if (erase && !region_.empty()) eraseRequested_ = true;
        // Only the first mark needs to wake the owner: later ones merge into its paint.
        if (wasEmpty && !region_.empty()) arrivedLocked();
    }
}

gdi::Point Window::clientOrigin() const {
    std::lock_guard lock(mutex_);
    return clientOrigin_;
}

gdi::Rect Window::frameRect() const {
    const gdi::Point o = clientOrigin();
    const int caption = hasCaption() ? metrics_.captionHeight : 0;
    // With client origin (103, 73), a client width of 194 and a frame of 3, left is 100 and right
    // is 300, the outer width of 200 again.
    return {gdi::saturate(std::int64_t{o.x} - metrics_.dialogFrameX),
            gdi::saturate(std::int64_t{o.y} - metrics_.dialogFrameY - caption),
            gdi::saturate(std::int64_t{o.x} + clientSize_.width + metrics_.dialogFrameX),
            gdi::saturate(std::int64_t{o.y} + clientSize_.height + metrics_.dialogFrameY)};
}

bool Window::visible() const {
    std::lock_guard lock(mutex_);
    return visible_;
}

std::vector<MenuEntry> Window::systemMenu() const {
    std::lock_guard lock(mutex_);
    return menu_;
}

bool Window::isIdle() const {
    std::lock_guard lock(mutex_);
    return idle_ || loopEnded_;
}

bool Window::waitForIdle(std::chrono::milliseconds timeout) {
    std::unique_lock lock(mutex_);
    // Unlike isIdle, an ended loop wakes the waiter but counts as failure.
    return idleCv_.wait_for(lock, timeout, [this] { return idle_ || loopEnded_; }) && !loopEnded_;
}

// ---- owner thread ----

bool Window::getMessage(Message& out) {
    for (;;) {
        std::uint64_t seen = 0;
        {
            std::lock_guard lock(mutex_);
            // Read before pumping, so that arrivals during the rest of this pass show as a
            // difference at the idle test.
            seen = activity_;
        }
        // Called without mutex_, which is not recursive: a backend that queues input from here
        // needs to lock it.
        pumpEvents();
        std::unique_lock lock(mutex_);
        if (!sent_.empty()) {
            auto sent = sent_.front();
            sent_.pop_front();
            // Released before foreign code runs, because a task or window procedure may post,
            // invalidate or send, and those lock mutex_ too.
            lock.unlock();
            if (sent->task) {
                sent->task();
                sent->finish(1);
            } else {
                sent->finish(dispatch(sent->message));
            }
            continue;
        }
        if (!posted_.empty()) {
            out = std::move(posted_.front());
            posted_.pop_front();
            return true;
        }
        if (!input_.empty()) {
            // One event is copied out and routed, then the loop starts again, so messages posted
            // by the routing are returned before the next event is looked at.
            const auto e = input_.front();
            input_.pop_front();
            lock.unlock();
            if (const auto* pointer = std::get_if<PointerEvent>(&e))
                routePointer(*pointer);
            else
                routeKey(std::get<KeyEvent>(e));
            continue;
        }
        // Reached only with the three queues empty, but ahead of painting: a region still marked
        // at quit gets no paint message from this call.
        if (quitCode_) {
            out = newMessage(wm::Quit, static_cast<std::uintptr_t>(*quitCode_));
            quitCode_.reset();
            // Nothing queued from now on is handled: waiters need not wait.
            loopEnded_ = true;
            idleCv_.notify_all();
            return false;
        }
        // The message is made from the region and never queued. It comes back on each call until
        // beginPaint empties the region, so a procedure that handles wm::Paint must call it or
        // pass the message on.
        if (visible_ && !region_.empty() && !paintsHeld_) {
            out = newMessage(wm::Paint);
            return true;
        }
        // A change of count means something arrived during this pass, even if it left no work,
        // such as a mark on a hidden window. Idle is then not declared yet.
        if (activity_ == seen) {
            idle_ = true;
            idleCv_.notify_all();
        }
        lock.unlock();
        // A wake between the unlock and this wait is not lost, since rung_ remembers it.
        waitForEvents();
    }
}

bool Window::translate(const Message& m) {
    if (!m.character || (m.message != wm::KeyDown && m.message != wm::SysKeyDown)) return false;
    // Time, place and lParam carry over from the key-down; a wm::KeyDown typing 'a' becomes
    // wm::Char with wParam 97.
    Message c = m;
    c.message = m.message == wm::KeyDown ? wm::Char : wm::SysChar;
    c.wParam = *m.character;
    c.character.reset();
    {
        std::lock_guard lock(mutex_);
        posted_.push_front(std::move(c));  // taken right after the key-down
    }
    return true;
}

std::intptr_t Window::dispatch(const Message& m) {
    return class_.procedure(this, m.message, m.wParam, m.lParam);
}

void Window::postQuit(int exitCode) {
    {
        std::lock_guard lock(mutex_);
        // A second call before the request is taken replaces the exit code. Messages and input
        // already queued are still handled first.
        quitCode_ = exitCode;
        arrivedLocked();
    }
}

std::intptr_t Window::defaultProcedure(std::uint32_t message, std::uintptr_t wParam,
                                       std::intptr_t lParam) {
    switch (message) {
        case wm::NcHitTest:
            return hitTest(pointOf(lParam));
        case wm::Paint: {
            // Validates what was marked, so that it is not asked for again.
            endPaint(beginPaint());
            return 0;
        }
        case wm::Close:
            // Sends wm::Destroy but does not delete the object or end the loop; ending it takes a
            // postQuit.
            destroy();
            return 0;
        case wm::NcLButtonDown:
            if (static_cast<std::intptr_t>(wParam) == ht::Caption)
                beginMoveDrag(pointOf(lParam), PointerEvent::Button::Left);
            return 0;
        case wm::SysCommand:
            // The low four bits are ignored, so 0xF012 is treated as 0xF010.
            switch (wParam & 0xFFF0) {
                case sc::Close:
                    // Sent through the class procedure, not straight to destroy, so that the
                    // program sees wm::Close and can decline it.
                    dispatch(newMessage(wm::Close));
                    return 0;
                case sc::Minimize:
                    minimize();
                    return 0;
                case sc::Move:
                    beginKeyboardMove();
                    return 0;
                case sc::KeyMenu:
                    openWindowMenu();
                    return 0;
                default:
                    return 0;
            }
        case wm::SysKeyDown:
            if (wParam == vk::F4 && (static_cast<std::uint32_t>(lParam) & kf::AltDown))
                dispatch(newMessage(wm::SysCommand, sc::Close));
            return 0;
        case wm::SysKeyUp:
            // Alt opens the menu only when released alone, not after Alt+key.
            if (wParam == vk::F10 || (wParam == vk::Menu && lastKeyDown_ == vk::Menu))
                dispatch(newMessage(wm::SysCommand, sc::KeyMenu));
            return 0;
        case wm::SysChar:
            if (wParam == ' ') dispatch(newMessage(wm::SysCommand, sc::KeyMenu, ' '));
            return 0;
        case wm::KeyUp:
            if (wParam == vk::Apps) dispatch(newMessage(wm::SysCommand, sc::KeyMenu));
            return 0;
        default:
            return 0;
    }
}

void Window::show() {
    {
        std::lock_guard lock(mutex_);
        visible_ = true;
        region_.addAll();
        eraseRequested_ = true;
    }
    // Outside the lock, so that a backend's hook can call functions that take mutex_.
    onShow();
}

void Window::holdPaints() {
    // Marks still collect in the region; only getMessage stops turning them into paint messages,
    // while update ignores the flag.
    std::lock_guard lock(mutex_);
    paintsHeld_ = true;
}

void Window::update() {
    bool marked = false;
    {
        std::lock_guard lock(mutex_);
        // Only the test is made under the lock; the paint handler calls beginPaint, which locks
        // mutex_ again.
        marked = visible_ && !region_.empty();
    }
    if (marked) dispatch(newMessage(wm::Paint));
}

PaintStruct Window::beginPaint() {
    PaintStruct ps;
    bool erase = false;
    {
        std::lock_guard lock(mutex_);
        // Taking the region empties it, so marks made while painting collect anew and lead to
        // another paint.
        ps.parts = region_.take();
        erase = eraseRequested_;
        eraseRequested_ = false;
    }
    ps.dc = &surface_;
    if (!ps.parts.empty()) {
        // Grows from the first part to the box around all of them: {0, 0, 10, 10} and {20, 5, 30,
        // 15} give {0, 0, 30, 15}. With no parts it stays empty, though dc is set.
        ps.paint = ps.parts.front();
        for (const auto& r : ps.parts)
            ps.paint = {std::min(ps.paint.left, r.left), std::min(ps.paint.top, r.top),
                        std::max(ps.paint.right, r.right), std::max(ps.paint.bottom, r.bottom)};
    }
    if (erase) {
        const auto background = gdi::Brush::solid(class_.background);
        // Fills the parts, not their bounding box, so pixels between them keep their picture.
        for (const auto& r : ps.parts) surface_.fillRect(r, background);
    }
    return ps;
}

void Window::endPaint(const PaintStruct& ps) {
    if (!ps.parts.empty()) present(ps.parts);
}

void Window::appendMenu(MenuEntry entry) {
    std::lock_guard lock(mutex_);
    menu_.push_back(std::move(entry));
}

std::intptr_t Window::hitTest(gdi::Point screen) const {
    const gdi::Rect frame = frameRect();
    if (!frame.contains(screen)) return ht::Nowhere;
    const gdi::Point o = clientOrigin();
    const gdi::Rect client{o.x, o.y, gdi::saturate(std::int64_t{o.x} + clientSize_.width),
                           gdi::saturate(std::int64_t{o.y} + clientSize_.height)};
    if (client.contains(screen)) return ht::Client;
    // For a client origin of (103, 73), a frame of 3 and a caption of 20, rows 53 to 72 above the
    // client area are the caption; row 51 is border.
    if (hasCaption() && screen.y < client.top &&
        screen.y >= gdi::saturate(std::int64_t{frame.top} + metrics_.dialogFrameY) &&
        screen.x >= client.left && screen.x < client.right)
        return ht::Caption;
    return ht::Border;
}

// ---- for backends ----

void Window::setSurface(gdi::Bitmap bitmap) {
    surface_.select(std::move(bitmap));
}

void Window::setClientOrigin(gdi::Point screen) {
    std::lock_guard lock(mutex_);
    // Only records the place for hit tests and frameRect; moving the real window is onMove's work.
    clientOrigin_ = screen;
}

void Window::destroy() {
    {
        std::lock_guard lock(mutex_);
        // Hidden first, so getMessage makes no more paint messages while the program winds down.
        visible_ = false;
    }
    dispatch(newMessage(wm::Destroy));
}

void Window::waitForEvents() {
    std::unique_lock lock(wakeMutex_);
    // The flag also covers a wake that came before the wait, and several wakes merge into one
    // return.
    wakeCv_.wait(lock, [this] { return rung_; });
    rung_ = false;
}

void Window::wake() {
    {
        // Taken while arrivedLocked holds mutex_. The order is mutex_ before wakeMutex_, so code
        // holding wakeMutex_ must not lock mutex_.
        std::lock_guard lock(wakeMutex_);
        rung_ = true;
    }
    wakeCv_.notify_one();
}

}  // namespace gravo::platform
