// A window of the Win32 window system: a real window owned by the window thread,
// whose messages become the shared window's input (keys with the characters that
// TranslateMessage makes of them, the pointer, the close box, exposures), and
// whose painted picture, a DIB section, is brought to the screen with BitBlt.
// Pixels are the drawing layer's: the system only presents them.
#pragma once

#include <windows.h>

#include <memory>
#include <string>

#include "platform/window.h"

namespace gravo::platform::win32 {

class Win32Window final : public Window {
public:
    // Creates the window on the calling thread, hidden. Null on failure, with the
    // system's text in error.
    static std::unique_ptr<Win32Window> create(const WindowClass& windowClass,
                                               const WindowParams& params,
                                               const SystemMetrics& metrics, std::string& error);
    ~Win32Window() override;

    HWND hwnd() const { return hwnd_; }

    // The system's window procedure of every window of this backend.
    static LRESULT CALLBACK procedure(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam);

protected:
    void pumpEvents() override;
    void waitForEvents() override;
    void wake() override;
    void present(std::span<const gdi::Rect> parts) override;
    void onShow() override;
    void onMove(gdi::Point clientOrigin) override;
    void beginMoveDrag(gdi::Point screen, PointerEvent::Button button) override;
    void openWindowMenu() override;
    void minimize() override;

private:
    Win32Window(const WindowClass& windowClass, const WindowParams& params,
                const SystemMetrics& metrics);
    bool init(const WindowParams& params, std::string& error);
    LRESULT handle(UINT message, WPARAM wParam, LPARAM lParam);
    void handleKey(const MSG& msg, bool down);
    void handlePointer(UINT message, WPARAM wParam, LPARAM lParam);
    void addLibraryMenuEntries();
    void updateClientOrigin();

    HWND hwnd_ = nullptr;
    HANDLE wakeEvent_ = nullptr;
    HDC memoryDc_ = nullptr;
    HBITMAP dibSection_ = nullptr;
    HGDIOBJ previousBitmap_ = nullptr;
    bool menuSynced_ = false;
};

}  // namespace gravo::platform::win32
