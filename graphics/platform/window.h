// A window of the window system and the message queue of the thread that owns it.
//
// The part every backend shares lives here: the queue of posted, sent and input
// messages, the quit flag, the update region and the paint messages it produces,
// character translation, the default handling (hit test, moving by the frame, the
// system commands, the window menu keys), double clicks and the system menu
// entries. A backend derives from Window and supplies the window system's side:
// reading its events (turned into input with pointerInput/keyInput), waiting for
// them, bringing painted pixels to the screen, showing, moving and the menu popup.
//
// Threads: the thread that creates a window owns it (one window per thread) and is
// the only one that may call the "owner thread" functions; the "any thread"
// functions may be called from anywhere while the window exists. A handle is valid
// until its owner thread destroys the window.
#pragma once

#include <atomic>
#include <chrono>
#include <condition_variable>
#include <cstdint>
#include <deque>
#include <functional>
#include <memory>
#include <mutex>
#include <optional>
#include <span>
#include <string>
#include <thread>
#include <variant>
#include <vector>

#include "gdi/drawing_context.h"
#include "gdi/geometry.h"
#include "messages.h"
#include "system_metrics.h"
#include "update_region.h"
#include "window_class.h"

namespace gravo::platform {

// What a window is created with. position and size are the outer window (frame
// and title bar included), in screen pixels; the client area is what is left
// inside the frame and title bar that style asks for (see Window::clientSize).
struct WindowParams {
    std::string className;
    std::string title;
    std::uint32_t style = 0;  // ws:: flags
    gdi::Point position{};
    gdi::Size size{};
};

// One entry of the window menu: a command that arrives as wm::SysCommand with
// wParam = id, or a separator line.
struct MenuEntry {
    enum class Kind { Command, Separator };
    Kind kind = Kind::Command;
    std::uint32_t id = 0;
    std::string text;
    static MenuEntry separator() { return {Kind::Separator, 0, {}}; }
    friend bool operator==(const MenuEntry&, const MenuEntry&) = default;
};

// Pointer input as the window system reports it, before it becomes messages.
struct PointerEvent {
    enum class Kind { Move, Press, Release, Wheel };
    enum class Button { Left, Right, Middle };
    Kind kind = Kind::Move;
    Button button = Button::Left;  // Press and Release
    int wheelNotches = 0;          // Wheel: positive away from the user
    gdi::Point screen{};           // pointer position on the screen
    std::uint32_t time = 0;        // milliseconds (same clock as messageTime())
    bool shift = false;
    bool control = false;
};

// A key as the window system reports it.
struct KeyEvent {
    std::uint32_t virtualKey = 0;  // vk:: code
    bool down = true;
    bool repeat = false;    // an auto-repeat of a key already down
    bool alt = false;       // Alt held (and not as AltGr)
    bool extended = false;  // a key of the grey block (arrows, Insert...) or right Ctrl/Alt
    std::uint8_t scanCode = 0;
    std::optional<std::uint8_t> character;  // down only: the Latin-1 byte it types, if any
};

// What beginPaint hands the window procedure.
struct PaintStruct {
    gdi::DrawingContext* dc = nullptr;  // the window's picture, client-sized, device = logical
    gdi::Rect paint{};                  // bounding box of the parts to paint, client pixels
    std::vector<gdi::Rect> parts;       // exactly what endPaint brings to the screen
};

// The client area left inside the frame and title bar of a window of that outer
// size and style (never negative).
gdi::Size clientSizeOf(const WindowParams& params, const SystemMetrics& metrics);

// Milliseconds of the steady clock that message and event times use.
std::uint32_t messageTime();

class Window {
    struct SentMessage;

public:
    virtual ~Window();
    Window(const Window&) = delete;
    Window& operator=(const Window&) = delete;

    // ---- any thread ----
    void post(std::uint32_t message, std::uintptr_t wParam, std::intptr_t lParam);
    void post(Message m);
    // From the owner thread: calls the window procedure at once. From another
    // thread: queues it, wakes the owner and waits until the procedure has returned
    // (0 when the window goes away before it is handled).
    std::intptr_t send(std::uint32_t message, std::uintptr_t wParam, std::intptr_t lParam);
    // Adds a rectangle of the client area (or the whole of it) to the update region.
    // Requests merge; the owner thread gets one wm::Paint when its queue is empty.
    // erase: fill it with the class background before painting (the system's own
    // repaints, such as an uncovered area, ask for this; the library's never do).
    void invalidate(std::optional<gdi::Rect> clientRect = std::nullopt, bool erase = false);

    // Input as the window system would report it, from any thread. It is queued and
    // turned into messages one event at a time, when the messages before it have
    // been taken, so that what a message's handling starts (moving the window by its
    // frame) sees the input that follows it. Backends report their events so; a
    // scripted run (run/session.h) plays its script so.
    void pointerInput(const PointerEvent& e);
    void keyInput(const KeyEvent& e);

    // A task that the owner thread runs before any message queued after it, as it
    // handles a sent message. The caller waits on it (the window need not outlive it).
    class OwnerTask {
    public:
        // True once the task has run; false when the window went away first or the
        // wait timed out.
        bool wait(std::chrono::milliseconds timeout) const;

    private:
        friend class Window;
        std::shared_ptr<SentMessage> sent_;
    };
    OwnerTask queueOnOwner(std::function<void()> task);

    // Waits until the owner thread has handled everything queued, painted what was
    // marked and is waiting for more (what tests and automation synchronise on).
    // False on time-out, or once the owner has left its message loop.
    bool waitForIdle(std::chrono::milliseconds timeout);
    // The same, asked without waiting: true when idle or past its message loop.
    bool isIdle() const;
    // Whether the calling thread owns this window (and runs its message loop).
    bool isOwnerThread() const { return std::this_thread::get_id() == owner_; }

    void setUserData(void* data) { userData_.store(data, std::memory_order_release); }
    void* userData() const { return userData_.load(std::memory_order_acquire); }

    const std::string& title() const { return title_; }
    std::uint32_t style() const { return style_; }
    bool hasCaption() const { return (style_ & ws::Caption) == ws::Caption; }
    gdi::Size clientSize() const { return clientSize_; }
    gdi::Point clientOrigin() const;  // screen position of client pixel (0, 0)
    gdi::Rect frameRect() const;      // the outer window on the screen
    bool visible() const;
    std::vector<MenuEntry> systemMenu() const;

    // The window the calling thread owns, or null (one window per thread).
    static Window* ofCallingThread();

    // ---- owner thread ----
    // Takes the next message, waiting for one: sent messages are handled inside; then
    // posted and input messages in order; then the quit request (result false, and
    // out.wParam holds the exit code); then a paint message when the window is
    // visible and something is marked.
    bool getMessage(Message& out);
    // Key-down messages that type a byte queue their character message next
    // (wm::Char, or wm::SysChar with Alt). True when one was queued.
    bool translate(const Message& m);
    std::intptr_t dispatch(const Message& m);
    void postQuit(int exitCode);
    // The platform's handling of a message the window procedure passes on.
    std::intptr_t defaultProcedure(std::uint32_t message, std::uintptr_t wParam,
                                   std::intptr_t lParam);
    void show();    // shows the window; the system asks for a full paint
    void update();  // paints at once if something is marked
    // From now on the window paints only when update() is called: a window that
    // nobody sees (a scripted run's headless window) paints when its picture is taken.
    void holdPaints();
    PaintStruct beginPaint();
    void endPaint(const PaintStruct& ps);
    // Instead of painting into ps.dc and endPaint: brings these parts of a
    // client-sized picture (client coordinates) straight to the screen, where the
    // backend can without the window's picture. False when it cannot (nothing done).
    bool presentDirectly(const gdi::PixelView& picture, std::span<const gdi::Rect> parts) {
        return parts.empty() || presentFrom(picture, parts);
    }
    // Instead of painting the whole window: the screen shows a client-sized picture
    // by reading it itself, until stopShowing or the next paint. False where the
    // backend cannot (nothing done).
    virtual bool showDirectly(const gdi::PixelView& picture) {
        (void)picture;
        return false;
    }
    // ---- any thread ----
    // The screen stops reading the picture it shows directly: it shows replacement
    // directly instead, or keeps a copy of what it shows. True when it shows
    // replacement directly now.
    virtual bool stopShowing(std::optional<gdi::PixelView> replacement) {
        (void)replacement;
        return false;
    }
    void appendMenu(MenuEntry entry);
    // A copy of the window's picture: what its screen shows once painting is done
    // (a backend whose screen may show a page directly gives that).
    virtual std::optional<gdi::Bitmap> shownPicture() const;
    std::intptr_t hitTest(gdi::Point screen) const;  // the default rule

protected:
    Window(const WindowClass& windowClass, const WindowParams& params,
           const SystemMetrics& metrics);

    // The window's picture: painting draws into it, present() brings parts of it to
    // the screen. Set by the backend's constructor (client-sized).
    void setSurface(gdi::Bitmap bitmap);
    gdi::DrawingContext& surface() { return surface_; }

    void setClientOrigin(gdi::Point screen);  // the window was moved (by anyone)

    // ---- backend hooks ----
    // Owner thread, never blocks: turn pending window-system events into input.
    virtual void pumpEvents() {}
    // Owner thread: block until wake() was called (since the last return) or a
    // window-system event is pending. The default waits for wake() only.
    virtual void waitForEvents();
    // Any thread: make waitForEvents return. Called with the window's queue locked:
    // it must not call back into the window.
    virtual void wake();
    // Owner thread: copy these client rectangles of surface() to the screen.
    virtual void present(std::span<const gdi::Rect> parts) = 0;
    // Owner thread: the same from another picture of the client's size, or false.
    virtual bool presentFrom(const gdi::PixelView& picture, std::span<const gdi::Rect> parts) {
        (void)picture, (void)parts;
        return false;
    }
    virtual void onShow() {}
    // Owner thread: move the window so that its client origin is at this point.
    virtual void onMove(gdi::Point clientOrigin) { (void)clientOrigin; }
    // Owner thread: the user pressed a button on the part of the frame that moves
    // the window. The default follows the pointer until the button is released.
    virtual void beginMoveDrag(gdi::Point screen, PointerEvent::Button button);
    // Owner thread: the user chose Move in the window menu. The default moves the
    // window with the arrow keys until Enter or a click; Escape puts it back.
    virtual void beginKeyboardMove();
    virtual void openWindowMenu() {}
    virtual void minimize() {}

private:
    // A message to this window: made now at no pointer position, unless input gives
    // its time and place; no character.
    Message newMessage(std::uint32_t message, std::uintptr_t wParam = 0, std::intptr_t lParam = 0,
                       std::uint32_t time = messageTime(), gdi::Point point = {});
    void arrivedLocked();
    void queueInput(std::variant<PointerEvent, KeyEvent> e);
    void routePointer(const PointerEvent& e);
    void routeKey(const KeyEvent& e);
    void handleDrag(const PointerEvent& e);
    bool routeKeyboardMove(const KeyEvent& e);
    void destroy();
    std::uintptr_t keyState(const PointerEvent& e) const;

    const WindowClass class_;
    const std::string title_;
    const std::uint32_t style_;
    const SystemMetrics metrics_;
    const gdi::Size clientSize_;
    const std::thread::id owner_;
    std::atomic<void*> userData_{nullptr};
    gdi::DrawingContext surface_;

    mutable std::mutex mutex_;  // everything below up to the wake state
    std::deque<Message> posted_;
    std::deque<std::shared_ptr<SentMessage>> sent_;
    std::deque<std::variant<PointerEvent, KeyEvent>> input_;
    std::optional<int> quitCode_;
    UpdateRegion region_;
    bool eraseRequested_ = false;
    bool visible_ = false;
    bool closed_ = false;
    gdi::Point clientOrigin_{};
    std::vector<MenuEntry> menu_;
    std::uint64_t activity_ = 0;  // counts arrivals, for the idle state
    bool idle_ = false;
    bool loopEnded_ = false;  // the owner took the quit request
    bool paintsHeld_ = false;
    std::condition_variable idleCv_;

    std::mutex wakeMutex_;
    std::condition_variable wakeCv_;
    bool rung_ = false;

    // Owner thread only.
    struct LastPress {
        PointerEvent::Button button = PointerEvent::Button::Left;
        std::uint32_t time = 0;
        gdi::Point screen{};
        bool valid = false;
    } lastPress_;
    std::uintptr_t buttonsDown_ = 0;
    std::uint32_t lastKeyDown_ = 0;  // the key pressed last: was Alt released alone?
    struct Drag {
        PointerEvent::Button button = PointerEvent::Button::Left;
        gdi::Point anchor{};
        gdi::Point originAtStart{};
    };
    std::optional<Drag> drag_;
    std::optional<gdi::Point> keyboardMoveFrom_;  // client origin when Move was chosen
};

}  // namespace gravo::platform
