// Win32Window: creation, the system's messages turned into input, waiting and
// waking, presenting, and the window menu.
#include "window.h"

#include <windowsx.h>

#include <algorithm>

#include "platform/messages.h"
#include "platform/win32/pixel_info.h"
#include "platform/win32/system_error_text.h"

namespace gravo::platform::win32 {

namespace {

constexpr const char* kSystemClass = "GRAVOWin32Window";

bool registerSystemClass() {
    static const bool registered = [] {
        WNDCLASSEXA c{};
        c.cbSize = sizeof c;
        // No CS_DBLCLKS: double clicks are told apart by the shared window, as on
        // every backend, so the system must report second presses as presses.
        c.style = 0;
        c.lpfnWndProc = &Win32Window::procedure;
        c.hInstance = GetModuleHandleA(nullptr);
        c.hCursor = LoadCursor(nullptr, IDC_ARROW);
        c.hbrBackground = nullptr;  // the library paints every pixel
        c.lpszClassName = kSystemClass;
        return RegisterClassExA(&c) != 0;
    }();
    return registered;
}

// The system's own commands are 0xF000 and above; a program's menu entries below.
bool isLibraryCommand(std::uintptr_t id) {
    return id < 0xF000;
}

}  // namespace

std::unique_ptr<Win32Window> Win32Window::create(const WindowClass& windowClass,
                                                 const WindowParams& params,
                                                 const SystemMetrics& metrics, std::string& error) {
    std::unique_ptr<Win32Window> window(new Win32Window(windowClass, params, metrics));
    if (!window->init(params, error)) return nullptr;
    return window;
}

Win32Window::Win32Window(const WindowClass& windowClass, const WindowParams& params,
                         const SystemMetrics& metrics)
    : Window(windowClass, params, metrics) {}

bool Win32Window::init(const WindowParams& params, std::string& error) {
    if (!registerSystemClass()) {
        error = systemErrorText(GetLastError());
        return false;
    }
    wakeEvent_ = CreateEventA(nullptr, FALSE, FALSE, nullptr);  // auto-reset
    if (!wakeEvent_) {
        error = systemErrorText(GetLastError());
        return false;
    }

    // The picture painting draws into: a top-down DIB section of the client size,
    // whose pixels are the drawing layer's format (blue, green, red, unused).
    const gdi::Size client = clientSize();
    const BITMAPINFO info = pixelInfo(std::max(client.width, 1), std::max(client.height, 1));
    void* bits = nullptr;
    memoryDc_ = CreateCompatibleDC(nullptr);
    dibSection_ = memoryDc_ ? CreateDIBSection(memoryDc_, &info, DIB_RGB_COLORS, &bits, nullptr, 0)
                            : nullptr;
    if (!dibSection_ || !bits) {
        error = systemErrorText(GetLastError());
        return false;
    }
    previousBitmap_ = SelectObject(memoryDc_, dibSection_);
    const gdi::PixelView view{static_cast<gdi::Pixel*>(bits), client.width, client.height,
                              std::max(client.width, 1)};
    setSurface(gdi::Bitmap::wrap(view, nullptr));

    // The outer size that gives exactly the client area the shared window computed.
    const DWORD style = params.style & ~WS_VISIBLE;
    RECT outer{0, 0, client.width, client.height};
    AdjustWindowRectEx(&outer, style, FALSE, 0);
    hwnd_ = CreateWindowExA(0, kSystemClass, title().c_str(), style, params.position.x,
                            params.position.y, outer.right - outer.left, outer.bottom - outer.top,
                            nullptr, nullptr, GetModuleHandleA(nullptr), this);
    if (!hwnd_) {
        error = systemErrorText(GetLastError());
        return false;
    }
    updateClientOrigin();
    return true;
}

Win32Window::~Win32Window() {
    if (hwnd_) {
        SetWindowLongPtrA(hwnd_, GWLP_USERDATA, 0);
        DestroyWindow(hwnd_);
    }
    if (memoryDc_) {
        if (previousBitmap_) SelectObject(memoryDc_, previousBitmap_);
        DeleteDC(memoryDc_);
    }
    if (dibSection_) DeleteObject(dibSection_);
    if (wakeEvent_) CloseHandle(wakeEvent_);
}

LRESULT CALLBACK Win32Window::procedure(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam) {
    if (message == WM_NCCREATE) {
        // The first message of a new window: from here on its messages reach it,
        // before CreateWindowExA has returned its handle.
        const auto* create = reinterpret_cast<const CREATESTRUCTA*>(lParam);
        auto* created = static_cast<Win32Window*>(create->lpCreateParams);
        created->hwnd_ = hwnd;
        SetWindowLongPtrA(hwnd, GWLP_USERDATA, reinterpret_cast<LONG_PTR>(created));
    }
    auto* window = reinterpret_cast<Win32Window*>(GetWindowLongPtrA(hwnd, GWLP_USERDATA));
    if (!window) return DefWindowProcA(hwnd, message, wParam, lParam);
    return window->handle(message, wParam, lParam);
}

LRESULT Win32Window::handle(UINT message, WPARAM wParam, LPARAM lParam) {
    switch (message) {
        case WM_PAINT: {
            // An exposure: ask for the library's own paint of that part, erased first
            // as the system's repaints are.
            PAINTSTRUCT ps;
            BeginPaint(hwnd_, &ps);
            const gdi::Rect part{ps.rcPaint.left, ps.rcPaint.top, ps.rcPaint.right,
                                 ps.rcPaint.bottom};
            EndPaint(hwnd_, &ps);
            if (!part.empty()) invalidate(part, true);
            return 0;
        }
        case WM_ERASEBKGND:
            return 1;
        case WM_CLOSE:
            // The close box: the system command that the window procedure may refuse.
            post(wm::SysCommand, sc::Close, 0);
            return 0;
        case WM_SYSCOMMAND: {
            // The library's entries and the close box go to the window procedure,
            // which may refuse to close; the system moves, sizes and minimises.
            const std::uintptr_t command = isLibraryCommand(wParam) ? wParam : wParam & 0xFFF0;
            if (isLibraryCommand(command) || command == sc::Close) {
                post(wm::SysCommand, command, 0);
                return 0;
            }
            if (command == sc::KeyMenu) return 0;  // F10 and Alt are the shared window's
            return DefWindowProcA(hwnd_, message, wParam, lParam);
        }
        case WM_MOVE:
            updateClientOrigin();
            return 0;
        case WM_SETFOCUS:
            post(wm::SetFocus, 0, 0);
            return 0;
        case WM_KILLFOCUS:
            post(wm::KillFocus, 0, 0);
            return 0;
        case WM_MOUSEMOVE:
        case WM_LBUTTONDOWN:
        case WM_LBUTTONUP:
        case WM_RBUTTONDOWN:
        case WM_RBUTTONUP:
        case WM_MBUTTONDOWN:
        case WM_MBUTTONUP:
        case WM_MOUSEWHEEL:
            handlePointer(message, wParam, lParam);
            return 0;
        default:
            return DefWindowProcA(hwnd_, message, wParam, lParam);
    }
}

void Win32Window::pumpEvents() {
    MSG msg;
    while (PeekMessageA(&msg, nullptr, 0, 0, PM_REMOVE)) {
        switch (msg.message) {
            case WM_KEYDOWN:
            case WM_SYSKEYDOWN:
                handleKey(msg, true);
                break;
            case WM_KEYUP:
            case WM_SYSKEYUP:
                handleKey(msg, false);
                break;
            case WM_CHAR:
            case WM_SYSCHAR:
            case WM_DEADCHAR:
            case WM_SYSDEADCHAR:
                break;  // taken with their key-down
            default:
                DispatchMessageA(&msg);
        }
    }
}

void Win32Window::handleKey(const MSG& msg, bool down) {
    KeyEvent k;
    k.virtualKey = static_cast<std::uint32_t>(msg.wParam);
    k.down = down;
    k.repeat = down && (msg.lParam & (1 << 30)) != 0;
    k.alt = (msg.lParam & (1 << 29)) != 0;
    k.extended = (msg.lParam & (1 << 24)) != 0;
    k.scanCode = static_cast<std::uint8_t>(msg.lParam >> 16);
    if (down) {
        // The character this press types, as the system's translation makes it.
        TranslateMessage(&msg);
        MSG ch;
        if (PeekMessageA(&ch, msg.hwnd, WM_CHAR, WM_CHAR, PM_REMOVE) ||
            PeekMessageA(&ch, msg.hwnd, WM_SYSCHAR, WM_SYSCHAR, PM_REMOVE))
            k.character = static_cast<std::uint8_t>(ch.wParam);
        PeekMessageA(&ch, msg.hwnd, WM_DEADCHAR, WM_SYSDEADCHAR, PM_REMOVE);
    }
    // Our own key routing does what Delete typing DEL would otherwise add.
    if (k.virtualKey == vk::Delete) k.character.reset();
    keyInput(k);
}

void Win32Window::handlePointer(UINT message, WPARAM wParam, LPARAM lParam) {
    PointerEvent p;
    POINT at{GET_X_LPARAM(lParam), GET_Y_LPARAM(lParam)};
    if (message != WM_MOUSEWHEEL) ClientToScreen(hwnd_, &at);  // the wheel's is on the screen
    p.screen = {at.x, at.y};
    p.time = messageTime();
    const auto keys = message == WM_MOUSEWHEEL ? GET_KEYSTATE_WPARAM(wParam) : wParam;
    p.shift = (keys & MK_SHIFT) != 0;
    p.control = (keys & MK_CONTROL) != 0;
    switch (message) {
        case WM_MOUSEMOVE:
            p.kind = PointerEvent::Kind::Move;
            break;
        case WM_MOUSEWHEEL:
            p.kind = PointerEvent::Kind::Wheel;
            p.wheelNotches = GET_WHEEL_DELTA_WPARAM(wParam) / WHEEL_DELTA;
            if (p.wheelNotches == 0) return;
            break;
        default: {
            const bool down = message == WM_LBUTTONDOWN || message == WM_RBUTTONDOWN ||
                              message == WM_MBUTTONDOWN;
            p.kind = down ? PointerEvent::Kind::Press : PointerEvent::Kind::Release;
            p.button = message == WM_LBUTTONDOWN || message == WM_LBUTTONUP   ? PointerEvent::Button::Left
                       : message == WM_RBUTTONDOWN || message == WM_RBUTTONUP ? PointerEvent::Button::Right
                                                                              : PointerEvent::Button::Middle;
            // Keep the pointer while a button is down, as a drag expects.
            if (down)
                SetCapture(hwnd_);
            else if ((wParam & (MK_LBUTTON | MK_RBUTTON | MK_MBUTTON)) == 0)
                ReleaseCapture();
        }
    }
    pointerInput(p);
}

void Win32Window::waitForEvents() {
    MsgWaitForMultipleObjectsEx(1, &wakeEvent_, INFINITE, QS_ALLINPUT, MWMO_INPUTAVAILABLE);
}

void Win32Window::wake() {
    SetEvent(wakeEvent_);
}

void Win32Window::present(std::span<const gdi::Rect> parts) {
    HDC dc = GetDC(hwnd_);
    if (!dc) return;
    GdiFlush();
    for (const gdi::Rect& r : parts)
        BitBlt(dc, r.left, r.top, r.width(), r.height(), memoryDc_, r.left, r.top, SRCCOPY);
    ReleaseDC(hwnd_, dc);
}

void Win32Window::addLibraryMenuEntries() {
    if (menuSynced_) return;
    menuSynced_ = true;
    HMENU menu = GetSystemMenu(hwnd_, FALSE);
    if (!menu) return;
    for (const MenuEntry& e : systemMenu()) {
        if (e.kind == MenuEntry::Kind::Command && !isLibraryCommand(e.id)) continue;
        if (e.kind == MenuEntry::Kind::Separator)
            AppendMenuA(menu, MF_SEPARATOR, 0, nullptr);
        else
            AppendMenuA(menu, MF_STRING, e.id, e.text.c_str());
    }
}

void Win32Window::onShow() {
    // The library has appended its entries by the time it shows the window.
    addLibraryMenuEntries();
    ShowWindow(hwnd_, SW_SHOW);
    UpdateWindow(hwnd_);
    updateClientOrigin();
}

void Win32Window::onMove(gdi::Point clientOrigin) {
    RECT outer{0, 0, 0, 0};
    AdjustWindowRectEx(&outer, static_cast<DWORD>(GetWindowLongPtrA(hwnd_, GWL_STYLE)), FALSE, 0);
    SetWindowPos(hwnd_, nullptr, clientOrigin.x + outer.left, clientOrigin.y + outer.top, 0, 0,
                 SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE);
    updateClientOrigin();
}

void Win32Window::beginMoveDrag(gdi::Point screen, PointerEvent::Button button) {
    (void)screen;
    if (button != PointerEvent::Button::Left) return;
    // The system moves the window as if its caption had been taken.
    ReleaseCapture();
    SendMessageA(hwnd_, WM_NCLBUTTONDOWN, HTCAPTION, 0);
    updateClientOrigin();
}

void Win32Window::openWindowMenu() {
    addLibraryMenuEntries();
    HMENU menu = GetSystemMenu(hwnd_, FALSE);
    if (!menu) return;
    const gdi::Point at = clientOrigin();
    SetForegroundWindow(hwnd_);
    const int chosen = TrackPopupMenu(menu, TPM_RETURNCMD | TPM_NONOTIFY, at.x, at.y, 0, hwnd_, nullptr);
    if (chosen) post(wm::SysCommand, static_cast<std::uintptr_t>(chosen), 0);
}

void Win32Window::minimize() {
    ShowWindow(hwnd_, SW_MINIMIZE);
}

void Win32Window::updateClientOrigin() {
    POINT origin{0, 0};
    if (ClientToScreen(hwnd_, &origin)) setClientOrigin({origin.x, origin.y});
}

}  // namespace gravo::platform::win32
